// Where a memo's lines break into rows, by the window's rule: the page
// measures its text in the memo's font, and the module says where each row
// ends once the longest run that fits is known. The browser wraps nothing
// itself, as its rules (a hyphen, a closing bracket) are not the window's.
export class RowBreaker {
  constructor(core) {
    this.core = core;
    this.context = document.createElement('canvas').getContext('2d');
    this.font = '';
    this.advances = new Map();
  }

  // The width of a text in `font`, the memo's CSS font, as the browser
  // draws it.
  Width(text, font) {
    this.Use(font);
    return this.context.measureText(text).width;
  }

  // Whether a line surely fits `width` without measuring it: a line of
  // plain ASCII is at most its characters' own advances wide and a pixel
  // (its pairs can only be kerned closer, by this font's tables), which
  // saves measuring each of a long paste's short lines.
  SurelyFits(line, width, font) {
    this.Use(font);
    let sum = 1;
    for (let k = 0; k < line.length; ++k) {
      const code = line.charCodeAt(k);
      if (code > 0x7e) return false;
      let advance = this.advances.get(code);
      if (advance === undefined) {
        advance = this.context.measureText(line[k]).width;
        this.advances.set(code, advance);
      }
      sum += advance;
      if (sum > width) return false;
    }
    return true;
  }

  Use(font) {
    if (this.font === font) return;
    this.context.font = font;
    this.font = font;
    this.advances.clear();
  }

  // Where the rows of `line` end, the last row's end left out, in rows
  // `width` pixels wide: nothing for a line that fits. `lineWidth` is the
  // whole line's width.
  Breaks(line, width, font, lineWidth = this.Width(line, font)) {
    const breaks = [];
    if (!(width > 0) || line.length < 2 || lineWidth <= width) return breaks;
    let start = 0;
    while (start < line.length && (start === 0 || this.Width(line.slice(start), font) > width)) {
      // The longest run from `start` that fits, a character at least; the
      // blanks after it go on its row, past the edge, as the window's do.
      let fit = start + 1;
      let beyond = line.length;
      while (beyond - fit > 1) {
        const middle = (fit + beyond) >> 1;
        if (this.Width(line.slice(start, middle), font) <= width) fit = middle;
        else beyond = middle;
      }
      while (fit < line.length && line[fit] === ' ') ++fit;
      if (fit >= line.length) break;
      const end = this.core.RowEnd(line, start, fit);
      breaks.push(end);
      start = end;
    }
    return breaks;
  }
}
