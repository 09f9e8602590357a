// The browser's decimal symbol, read at start and again whenever the
// browser's language changes; the module's rule turns it into the
// separator in force. The symbol is that of the user's preferred
// languages, which is what languagechange announces a change of.
export function BrowserDecimalSymbol() {
  let format;
  try {
    format = new Intl.NumberFormat(navigator.languages);
  } catch {
    // A language tag the browser cannot use: its own default.
    format = new Intl.NumberFormat();
  }
  const parts = format.formatToParts(1.5);
  const decimal = parts.find(part => part.type === 'decimal');
  return decimal ? decimal.value : '';
}

export class DecimalSeparatorWatcher {
  constructor(core) {
    this.core = core;
    this.Read();
    window.addEventListener('languagechange', () => this.Read());
  }

  Read() {
    this.current = this.core.DecimalSeparator(BrowserDecimalSymbol());
  }

  Current() {
    return this.current;
  }
}
