// The help window (Form2): one window with its text; closing it only
// hides it, so its place and its memo's text, edits included, stay. Shown,
// it takes the focus; Escape closes it and gives the focus back to the
// control that showed it.
import { Description } from './accessible.js';
import { ApplyFont, ApplyTabAndHint, Place } from './designed.js';
import { Memo } from './memo.js';
import { WindowFrame } from './windowFrame.js';

export class HelpWindow {
  // `rows` breaks its memo's lines into rows (a RowBreaker).
  constructor(definition, rows) {
    this.frame = new WindowFrame(definition, { closeBox: () => this.Hide(), className: 'help-window', level: 2 });
    ApplyFont(this.frame.client, definition.font);
    for (const component of definition.components) {
      if (component.kind !== 'Memo') continue;
      const memo = new Memo(component.lines, rows);
      Place(memo.element, component);
      ApplyTabAndHint(memo.element, component);
      // After the main window's Tab stops.
      memo.element.tabIndex = 0;
      memo.element.setAttribute('aria-label', definition.caption);
      this.frame.client.append(memo.element);
      if (component.hint !== '') this.frame.client.append(Description(memo.element, component.hint));
      this[component.name] = memo;
    }
    this.element = this.frame.element;
    this.element.hidden = true;
    this.element.addEventListener('keydown', event => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      this.Hide();
      if (this.opener?.isConnected) this.opener.focus();
    });
    document.getElementById('desktop').append(this.element);
  }

  // Visible, in front of the other windows, with the focus in its text.
  Show(opener = null) {
    this.opener = opener;
    const shown = this.element.hidden;
    this.element.hidden = false;
    // Its rows are laid out once it is first shown, as a hidden memo has no width.
    if (shown && !this.laidOut) {
      this.Memo1.LayOutRows();
      this.laidOut = true;
    }
    this.frame.BringToFront();
    this.Memo1.element.focus();
  }

  Hide() {
    this.element.hidden = true;
  }
}
