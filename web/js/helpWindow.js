// The help window (Form2): one window with its text; closing it only
// hides it, so its place and its memo's text, edits included, stay.
import { ApplyFont, ApplyTabAndHint, Place } from './designed.js';
import { Memo } from './memo.js';
import { WindowFrame } from './windowFrame.js';

export class HelpWindow {
  constructor(definition) {
    this.frame = new WindowFrame(definition, { closeBox: () => this.Hide(), className: 'help-window' });
    ApplyFont(this.frame.client, definition.font);
    for (const component of definition.components) {
      if (component.kind !== 'Memo') continue;
      const memo = new Memo(component.lines);
      Place(memo.element, component);
      ApplyTabAndHint(memo.element, component);
      // After the main window's Tab stops.
      memo.element.tabIndex = 0;
      memo.element.setAttribute('aria-label', definition.caption);
      this.frame.client.append(memo.element);
      this[component.name] = memo;
    }
    this.element = this.frame.element;
    this.element.hidden = true;
    document.getElementById('desktop').append(this.element);
  }

  // Visible, and in front of the other windows.
  Show() {
    this.element.hidden = false;
    this.frame.BringToFront();
  }

  Hide() {
    this.element.hidden = true;
  }
}
