// A memo: an editable box of lines that only ever grows. It is a
// multi-line text box made of blocks: the designed lines, then one block
// for each time the page shows what a run added (Flush). Blocks are kept
// in pages of kBlocksPerPage; a full page that is out of view is not laid
// out again (content-visibility), so showing a run costs about the same
// whether the memo holds ten lines or ten thousand.
const kBlocksPerPage = 32;

export class Memo {
  constructor(lines) {
    this.element = document.createElement('div');
    this.element.className = 'memo';
    this.element.contentEditable = 'plaintext-only';
    this.element.spellcheck = false;
    this.element.setAttribute('role', 'textbox');
    this.element.setAttribute('aria-multiline', 'true');
    this.blocks = [];
    this.page = null;
    this.Append(Block(lines));
    this.pending = [];
  }

  Append(block) {
    if (!this.page || this.page.childElementCount === kBlocksPerPage) {
      if (this.page) this.page.classList.add('full');
      this.page = document.createElement('div');
      this.page.className = 'memo-page';
      this.element.append(this.page);
    }
    this.page.append(block);
    this.blocks.push(block);
  }

  // Appends a line below everything the memo holds, typed text included.
  Add(text) {
    this.pending.push(text);
  }

  // Writes the gathered lines; true when there were any. The user's
  // selection stays where it is.
  Flush() {
    if (this.pending.length === 0) return false;
    this.Append(Block(this.pending));
    this.pending = [];
    return true;
  }

  BlockCount() {
    return this.blocks.length;
  }

  // The lines of the blocks from `first` on, as they were added.
  AddedLines(first) {
    return this.blocks.slice(first).flatMap(block => block.textContent.split('\n'));
  }

  // The last lines in view, as the window program's memo follows its added
  // lines. Kept apart from Flush so that several memos are laid out once.
  ScrollToEnd() {
    this.element.scrollTop = this.element.scrollHeight;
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

  // Every line, typed ones included: a block's lines, a typed line break
  // ending a line.
  Lines() {
    return LinesOf(this.element);
  }
}

function Block(lines) {
  const block = document.createElement('div');
  block.className = 'memo-lines';
  block.textContent = lines.join('\n');
  return block;
}

function LinesOf(element) {
  const lines = [];
  let line = '';
  let started = false;
  const walk = node => {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.TEXT_NODE) {
        const parts = child.data.split('\n');
        line += parts[0];
        for (const part of parts.slice(1)) {
          lines.push(line);
          line = part;
        }
        started = true;
      } else if (child.classList?.contains('memo-page')) {
        walk(child);
      } else if (child.nodeName === 'BR') {
        lines.push(line);
        line = '';
        started = false;
      } else {
        if (started) lines.push(line);
        line = '';
        started = true;
        walk(child);
        lines.push(line);
        line = '';
        started = false;
      }
    }
  };
  walk(element);
  if (started) lines.push(line);
  return lines;
}
