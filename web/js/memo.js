// A memo: an editable text area whose lines only ever grow. Lines a run
// adds are gathered and written in one go when the page shows them
// (Flush), so a run's display costs one edit per column however long the
// column has grown.
export class Memo {
  constructor(lines) {
    this.element = document.createElement('textarea');
    this.element.className = 'memo';
    this.element.spellcheck = false;
    this.element.value = lines.join('\n');
    this.pending = [];
  }

  // Appends a line below everything the memo holds, typed text included.
  Add(text) {
    this.pending.push(text);
  }

  Flush() {
    if (this.pending.length === 0) return;
    const area = this.element;
    const end = area.value.length;
    // The user's selection stays where it is; only the end grows.
    area.setRangeText(`\n${this.pending.join('\n')}`, end, end, 'preserve');
    this.pending.length = 0;
    area.scrollTop = area.scrollHeight;
  }

  // A memo narrower than its frame and margins shows what fits of them, down
  // to nothing at width 0.
  SetWidth(width) {
    const style = this.element.style;
    style.width = `${width}px`;
    const border = Math.min(1, width / 2);
    style.borderLeftWidth = style.borderRightWidth = `${border}px`;
    const padding = Math.max(0, Math.min(4, (width - 2 * border) / 2));
    style.paddingLeft = style.paddingRight = `${padding}px`;
  }

  Lines() {
    return this.element.value.split('\n');
  }
}
