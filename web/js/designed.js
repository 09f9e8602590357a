// How the form definition's values become CSS: fonts with the same stand-ins
// as the window program, and places in designed pixels.
export function FontFamilies(family) {
  return `"${family}", "Liberation Sans", "DejaVu Sans", sans-serif`;
}

export function ApplyFont(element, font) {
  element.style.fontFamily = FontFamilies(font.family);
  element.style.fontSize = `${font.pixelHeight}px`;
  element.style.fontStyle = font.italic ? 'italic' : 'normal';
  element.style.textDecoration = font.underline ? 'underline' : 'none';
}

// The canvas font of a definition's font.
export function CanvasFont(font) {
  return `${font.italic ? 'italic ' : ''}${font.pixelHeight}px ${FontFamilies(font.family)}`;
}

export function Place(element, component) {
  element.style.left = `${component.left}px`;
  element.style.top = `${component.top}px`;
  element.style.width = `${component.width}px`;
  element.style.height = `${component.height}px`;
}

// The element to which a component's Tab stop and tooltip belong. The
// window's Tab stops come in the document in their designed order
// (DocumentOrder), so a Tab stop needs no index of its own.
export function ApplyTabAndHint(element, component) {
  element.tabIndex = component.tabIndex >= 0 ? 0 : -1;
  if (component.hint !== '') element.dataset.hint = component.hint;
  if (component.showHint && component.hint !== '') element.title = component.hint;
}

// The window's components in the order their elements go into the page,
// which is the order a screen reader reads them and Tab visits them: as
// defined, with the Tab stops in their designed order in the places the
// stops take, and the labels (the credits under the buttons) last.
export function DocumentOrder(components) {
  const stops = components.filter(c => c.tabIndex >= 0).sort((a, b) => a.tabIndex - b.tabIndex);
  let nextStop = 0;
  const ordered = components.map(c => (c.tabIndex >= 0 ? stops[nextStop++] : c));
  return [...ordered.filter(c => c.kind !== 'Label'), ...ordered.filter(c => c.kind === 'Label')];
}
