// The modal boxes: in-page dialogs. While one is open nothing else on the
// page takes input; when it closes, the focus goes back where it was.
import { CloseBox } from './windowFrame.js';

function BoxFrame(caption, className, closeBox) {
  const dialog = document.createElement('dialog');
  dialog.className = `box ${className}`;
  const bar = document.createElement('div');
  bar.className = 'caption-bar';
  const title = document.createElement('span');
  title.className = 'caption';
  title.id = `box-caption-${Math.random().toString(36).slice(2)}`;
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

// Shows the dialog until `settle` is called with its result. The box
// stands on a layer over the whole page that takes every pointer event,
// and keeps the keyboard focus among its own controls: Tab and Shift+Tab
// go round them, and focus that leaves the box is brought back. (The
// browser's own modal dialog makes the page inert instead, which costs a
// new layout of every column at each box once the columns have grown.)
function RunModal(dialog, focus, onCancel) {
  const before = document.activeElement;
  const layer = document.createElement('div');
  layer.className = 'modal-layer';
  dialog.setAttribute('aria-modal', 'true');
  if (!dialog.hasAttribute('role')) dialog.setAttribute('role', 'dialog');
  layer.append(dialog);
  return new Promise((resolve) => {
    let settled = false;
    const keepFocus = (event) => {
      if (!dialog.contains(event.target)) focus();
    };
    const settle = (value) => {
      if (settled) return;
      settled = true;
      document.removeEventListener('focusin', keepFocus);
      dialog.close();
      layer.remove();
      if (before && before.isConnected && typeof before.focus === 'function') before.focus();
      resolve(value);
    };
    dialog.addEventListener('keydown', (event) => {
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
    document.body.append(layer);
    dialog.show();
    document.addEventListener('focusin', keepFocus);
    focus();
    dialog.settle = settle;
  });
}

const kMaxAnswerLength = 255;

// The input box: caption, prompt, an edit field that starts with the
// default wholly selected, OK (also Enter) and Cancel (also Escape and the
// close button). Cancelling returns the default unchanged.
export function InputBox(caption, prompt, defaultText) {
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
  label.append(edit);
  const ok = PushButton('OK', true, () => settle(edit.value));
  const cancel = PushButton('Cancel', false, () => settle(defaultText));
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  buttons.append(ok, cancel);
  body.append(label, buttons);
  // Enter in the field is OK; on a button, Enter presses that button.
  edit.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    settle(edit.value);
  });
  const shown = RunModal(dialog, () => {
    edit.focus();
    edit.select();
  }, () => defaultText);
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
  message.id = `box-message-${Math.random().toString(36).slice(2)}`;
  dialog.setAttribute('aria-describedby', message.id);
  const row = document.createElement('div');
  row.className = 'message-row';
  row.append(sign, message);
  const ok = PushButton('OK', true, () => settle());
  const buttons = document.createElement('div');
  buttons.className = 'buttons centred';
  buttons.append(ok);
  body.append(row, buttons);
  const shown = RunModal(dialog, () => ok.focus(), () => undefined);
  settle = dialog.settle;
  return shown;
}
