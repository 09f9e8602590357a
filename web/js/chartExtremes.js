// The smallest and largest value over any run of a series' points, without
// visiting each point, so one pixel column can stand for thousands of
// points at the cost of a few look-ups. Values that are not finite take no
// part: they cannot be placed on an axis.
export function NoExtremes() {
  return { Minimum: Infinity, Maximum: -Infinity };
}

export function Include(into, other) {
  into.Minimum = Math.min(into.Minimum, other.Minimum);
  into.Maximum = Math.max(into.Maximum, other.Maximum);
}

export class ChartExtremes {
  constructor() {
    // levels[k][j]: the points j * 2^k .. (j + 1) * 2^k - 1, complete
    // blocks only.
    this.levels = [];
    this.overall = NoExtremes();
  }

  // Amortised constant time, like a binary counter.
  Append(value) {
    const point = Number.isFinite(value) ? { Minimum: value, Maximum: value } : NoExtremes();
    Include(this.overall, point);
    if (this.levels.length === 0) this.levels.push([]);
    this.levels[0].push(point);
    for (let k = 0; this.levels[k].length % 2 === 0; ++k) {
      if (k + 1 === this.levels.length) this.levels.push([]);
      const level = this.levels[k];
      const pair = { ...level[level.length - 2] };
      Include(pair, level[level.length - 1]);
      this.levels[k + 1].push(pair);
    }
  }

  Size() {
    return this.levels.length === 0 ? 0 : this.levels[0].length;
  }

  // The points [begin, end), in time logarithmic in Size().
  Over(begin, end) {
    const result = NoExtremes();
    end = Math.min(end, this.Size());
    for (let k = 0; begin < end; ++k) {
      if (begin & 1) Include(result, this.levels[k][begin++]);
      if (end & 1) Include(result, this.levels[k][--end]);
      begin >>= 1;
      end >>= 1;
    }
    return result;
  }
}
