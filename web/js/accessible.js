// What assistive technology reads beside what the page shows: ids to refer
// to, texts that are read and never shown, and the language they are in.
let serial = 0;

export function UniqueId(prefix) {
  serial += 1;
  return `${prefix}-${serial}`;
}

// The program's texts are English, but some hints are Russian: a text in
// Cyrillic letters is marked as Russian so that it is read with a Russian
// voice.
export function LanguageOf(text) {
  return /\p{Script=Cyrillic}/u.test(text) ? 'ru' : '';
}

// A text that is never shown, to be read as the description of the
// element whose aria-describedby names it.
export function Description(element, text) {
  const description = document.createElement('span');
  description.hidden = true;
  description.id = UniqueId('description');
  description.textContent = text;
  const lang = LanguageOf(text);
  if (lang !== '') description.lang = lang;
  element.setAttribute('aria-describedby', description.id);
  return description;
}
