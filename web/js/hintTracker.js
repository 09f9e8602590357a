// The application's current hint: that of the control under the pointer,
// or of its nearest enclosing control that has one, else the empty text.
// OnHint is called only when it changes.
export class HintTracker {
  constructor(onHint) {
    this.hint = '';
    this.onHint = onHint;
    const follow = event => this.PointerAt(event.target);
    document.addEventListener('pointerover', follow);
    document.addEventListener('pointermove', follow);
    document.documentElement.addEventListener('pointerleave', () => this.Set(''));
  }

  PointerAt(target) {
    const holder = target instanceof Element ? target.closest('[data-hint]') : null;
    this.Set(holder ? holder.dataset.hint : '');
  }

  Hint() {
    return this.hint;
  }

  Set(hint) {
    if (hint === this.hint) return;
    this.hint = hint;
    this.onHint();
  }
}
