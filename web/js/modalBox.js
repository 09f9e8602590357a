// The modal boxes: in-page dialogs. While one is open nothing else on the
// page takes input or is read by assistive technology.
import { Description, UniqueId } from './accessible.js';
import { CloseBox } from './windowFrame.js';

function BoxFrame(caption, className, closeBox) {
  const dialog = document.createElement('dialog');
  dialog.className = `box ${className}`;
  const bar = document.createElement('div');
  bar.className = 'caption-bar';
  const title = document.createElement('span');
  title.className = 'caption';
  title.id = UniqueId('box-caption');
  title.textContent = caption;
  dialog.setAttribute('aria-labelledby', title.id);
  bar.append(title, CloseBox(closeBox));
  // A plain block rather than a form: every form the page has made slows
  // each later change of the page until the browser collects it, and a run
  // opens a dozen boxes. Enter and the buttons are handled below.
  const body = document.createElement('div');
  body.className = 'box-body';
  dialog.append(bar, body);
  return { dialog, body };
}

function PushButton(text, isDefault, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = text;
  button.className = isDefault ? 'push-button default' : 'push-button';
  button.addEventListener('click', onClick);
  return button;
}

const kFocusable = 'input, button:not([tabindex="-1"])';

// The windows under an open box are hidden from assistive technology and
// their controls leave the Tab order; the layer takes every click meant for
// them. (Making them inert would cost a new style for every line of every
// column at each box once the columns have grown.)
function SetWindowsReachable(reachable) {
  const desktop = document.getElementById('desktop');
  if (!desktop) return;
  if (reachable) desktop.removeAttribute('aria-hidden');
  else desktop.setAttribute('aria-hidden', 'true');
  for (const client of desktop.querySelectorAll(':scope > .window > .client')) {
    for (const control of client.children) {
      if (reachable && 'tabStop' in control.dataset) {
        control.tabIndex = 0;
        delete control.dataset.tabStop;
      } else if (!reachable && control.tabIndex >= 0) {
        control.dataset.tabStop = '';
        control.tabIndex = -1;
      }
    }
  }
}

// Shows the dialog until `settle` is called with its result. The box
// stands on a layer over the whole page that takes every pointer event;
// the windows under it are out of reach until it closes. The box keeps the keyboard: Tab
// and Shift+Tab go round its controls, and a click anywhere but on them
// (the layer, the caption, the box's text) leaves the focus where it is,
// so typing and Enter always reach the box. The focus is not given back
// when the box closes: a run opens its boxes one after another, and its
// caller puts the focus back once the run has ended.
function RunModal(dialog, focus, onCancel) {
  const layer = document.createElement('div');
  layer.className = 'modal-layer';
  dialog.setAttribute('aria-modal', 'true');
  if (!dialog.hasAttribute('role')) dialog.setAttribute('role', 'dialog');
  layer.append(dialog);
  return new Promise(resolve => {
    let settled = false;
    const outside = target => !dialog.contains(target);
    const keepFocus = event => {
      if (outside(event.target)) focus();
    };
    // Before the key is delivered, so that its character lands in the box;
    // Enter and Escape, already on their way elsewhere, are sent again to
    // the box's field.
    const keepKeys = event => {
      if (!outside(document.activeElement)) return;
      focus();
      if (event.key !== 'Enter' && event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: event.key, bubbles: true }));
    };
    const settle = value => {
      if (settled) return;
      settled = true;
      document.removeEventListener('focusin', keepFocus);
      document.removeEventListener('keydown', keepKeys, true);
      // Taken off the page without close(), which would put the focus back
      // where it was before the box.
      layer.remove();
      SetWindowsReachable(true);
      resolve(value);
    };
    layer.addEventListener('mousedown', event => {
      if (!event.target.closest(kFocusable)) event.preventDefault();
      if (outside(document.activeElement)) focus();
    });
    dialog.addEventListener('keydown', event => {
      if (event.key === 'Escape') {
        event.preventDefault();
        settle(onCancel());
      } else if (event.key === 'Tab') {
        const controls = [...dialog.querySelectorAll(kFocusable)];
        const at = controls.indexOf(document.activeElement);
        const next = (at + (event.shiftKey ? -1 : 1) + controls.length) % controls.length;
        event.preventDefault();
        controls[next].focus();
      }
    });
    SetWindowsReachable(false);
    document.body.append(layer);
    dialog.show();
    document.addEventListener('focusin', keepFocus);
    document.addEventListener('keydown', keepKeys, true);
    focus();
    dialog.settle = settle;
  });
}

const kMaxAnswerLength = 255;

// The input box: caption, prompt, an edit field that starts with the
// default wholly selected, OK (also Enter) and Cancel (also Escape and the
// close button). Cancelling returns the default unchanged. A description
// (the module's, empty when the prompt says it all) is read with the field
// and never shown. `singleLine` gives what the field takes of pasted text.
export function InputBox(caption, prompt, defaultText, description = '', singleLine = null) {
  let settle = () => {};
  const { dialog, body } = BoxFrame(caption, 'input-box', () => settle(defaultText));
  const label = document.createElement('label');
  label.className = 'prompt';
  label.textContent = prompt;
  const edit = document.createElement('input');
  edit.type = 'text';
  edit.className = 'answer';
  edit.maxLength = kMaxAnswerLength;
  edit.autocomplete = 'off';
  edit.spellcheck = false;
  edit.value = defaultText;
  // Focused as the box opens, before any other control of it.
  edit.autofocus = true;
  label.append(edit);
  if (description !== '') body.append(Description(edit, description));
  const ok = PushButton('OK', true, () => settle(edit.value));
  const cancel = PushButton('Cancel', false, () => settle(defaultText));
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  buttons.append(ok, cancel);
  body.append(label, buttons);
  // Pasted text goes in up to its first line break, as a copied spreadsheet
  // cell ends with one. Only what the field has room for is looked at: with
  // no break there, the browser's own paste gives the same.
  if (singleLine) {
    edit.addEventListener('paste', event => {
      const line = singleLine(event.clipboardData.getData('text/plain').slice(0, kMaxAnswerLength + 1));
      if (line.length >= kMaxAnswerLength) return;
      event.preventDefault();
      document.execCommand('insertText', false, line);
    });
  }
  // Enter in the field is OK; on a button, Enter presses that button.
  edit.addEventListener('keydown', event => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    settle(edit.value);
  });
  const shown = RunModal(
    dialog,
    () => {
      edit.focus();
      edit.select();
    },
    () => defaultText,
  );
  settle = dialog.settle;
  return shown;
}

// A message box with the stop sign and one OK button; Enter, Escape and
// the close button close it too.
export function StopBox(caption, text, className) {
  let settle = () => {};
  const { dialog, body } = BoxFrame(caption, `stop-box ${className}`, () => settle());
  dialog.setAttribute('role', 'alertdialog');
  const sign = document.createElement('div');
  sign.className = 'stop-sign';
  sign.setAttribute('aria-hidden', 'true');
  sign.textContent = '\u00d7';
  const message = document.createElement('p');
  message.className = 'message';
  message.textContent = text;
  message.id = UniqueId('box-message');
  dialog.setAttribute('aria-describedby', message.id);
  const row = document.createElement('div');
  row.className = 'message-row';
  row.append(sign, message);
  const ok = PushButton('OK', true, () => settle());
  ok.autofocus = true;
  const buttons = document.createElement('div');
  buttons.className = 'buttons centred';
  buttons.append(ok);
  body.append(row, buttons);
  const shown = RunModal(
    dialog,
    () => ok.focus(),
    () => undefined,
  );
  settle = dialog.settle;
  return shown;
}
