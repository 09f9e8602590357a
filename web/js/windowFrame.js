// A window of the program on the page: a frame with its caption bar and a
// client area that scrolls when its controls reach past it.
import { UniqueId } from './accessible.js';

let topmost = 10;

// The caption bar's close button; the mouse's only, as in a window's frame.
export function CloseBox(onClick) {
  const close = document.createElement('button');
  close.className = 'close-box';
  close.type = 'button';
  close.tabIndex = -1;
  close.setAttribute('aria-label', 'Close');
  close.textContent = '\u00d7';
  close.addEventListener('click', onClick);
  return close;
}

export class WindowFrame {
  // closeBox: called when the caption's close button is pressed. The
  // caption is the heading of the window's part of the page, at `level`.
  constructor(definition, { closeBox, className, level }) {
    this.element = document.createElement('section');
    this.element.className = `window ${className}`;
    this.element.setAttribute('aria-label', definition.caption);
    this.element.style.left = `${definition.left}px`;
    this.element.style.top = `${definition.top}px`;

    const captionBar = document.createElement('div');
    captionBar.className = 'caption-bar';
    const caption = document.createElement(`h${level}`);
    caption.className = 'caption';
    caption.id = UniqueId('caption');
    caption.textContent = definition.caption;
    this.caption = caption;
    captionBar.append(caption);
    if (closeBox) captionBar.append(CloseBox(closeBox));

    this.client = document.createElement('div');
    this.client.className = 'client';
    this.client.style.width = `${definition.clientWidth}px`;
    this.client.style.height = `${definition.clientHeight}px`;
    this.element.append(captionBar, this.client);
    this.element.addEventListener('pointerdown', () => this.BringToFront(), true);
  }

  BringToFront() {
    this.element.style.zIndex = String(++topmost);
  }
}
