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

// The element to which a component's Tab order and tooltip belong.
export function ApplyTabAndHint(element, component) {
  // Positive tab indices give the designed order; the page has no other
  // Tab stops while the window takes input.
  element.tabIndex = component.tabIndex >= 0 ? component.tabIndex + 1 : -1;
  if (component.hint !== '') element.dataset.hint = component.hint;
  if (component.showHint && component.hint !== '') element.title = component.hint;
}
