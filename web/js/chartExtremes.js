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

// A growing list of (minimum, maximum) pairs in one typed array.
class Pairs {
  constructor() {
    this.data = new Float64Array(64);
    this.length = 0;
  }

  Push(minimum, maximum) {
    if (2 * this.length === this.data.length) {
      const larger = new Float64Array(this.data.length * 2);
      larger.set(this.data);
      this.data = larger;
    }
    this.data[2 * this.length] = minimum;
    this.data[2 * this.length + 1] = maximum;
    ++this.length;
  }
}

export class ChartExtremes {
  constructor() {
    // levels[k] holds the points j * 2^k .. (j + 1) * 2^k - 1, complete
    // blocks only.
    this.levels = [];
  }

  // Amortised constant time, like a binary counter.
  Append(value) {
    const finite = Number.isFinite(value);
    if (this.levels.length === 0) this.levels.push(new Pairs());
    this.levels[0].Push(finite ? value : Infinity, finite ? value : -Infinity);
    for (let k = 0; this.levels[k].length % 2 === 0; ++k) {
      if (k + 1 === this.levels.length) this.levels.push(new Pairs());
      const d = this.levels[k].data;
      const at = 2 * (this.levels[k].length - 2);
      this.levels[k + 1].Push(Math.min(d[at], d[at + 2]), Math.max(d[at + 1], d[at + 3]));
    }
  }

  Size() {
    return this.levels.length === 0 ? 0 : this.levels[0].length;
  }

  // The points [begin, end), in time logarithmic in Size(), into `result`
  // (a new object when none is given).
  Over(begin, end, result = NoExtremes()) {
    let minimum = Infinity;
    let maximum = -Infinity;
    end = Math.min(end, this.Size());
    for (let k = 0; begin < end; ++k) {
      const d = this.levels[k].data;
      if (begin & 1) {
        minimum = Math.min(minimum, d[2 * begin]);
        maximum = Math.max(maximum, d[2 * begin + 1]);
        ++begin;
      }
      if (end & 1) {
        --end;
        minimum = Math.min(minimum, d[2 * end]);
        maximum = Math.max(maximum, d[2 * end + 1]);
      }
      begin >>= 1;
      end >>= 1;
    }
    result.Minimum = minimum;
    result.Maximum = maximum;
    return result;
  }
}
