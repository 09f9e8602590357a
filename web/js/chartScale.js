// The arithmetic of the chart's axes, as the window program's chart does
// it: the range an axis is drawn over, a readable step between value
// ticks, and how far apart the position labels must be.

// The data's range, widened when it has no extent (one point, or all
// points level) so the points sit inside it.
export function DrawnRange(data) {
  if (data.Maximum > data.Minimum) return data;
  const centre = data.Minimum;
  const half = centre === 0 ? 1 : Math.abs(centre) * 0.1;
  return { Minimum: centre - half, Maximum: centre + half };
}

// A step of 1, 2 or 5 times a power of ten that splits `span` into at most
// `maxTicks` parts.
export function NiceTickIncrement(span, maxTicks) {
  if (!(span > 0) || !Number.isFinite(span)) return 1;
  const rough = span / Math.max(1, maxTicks);
  const power = Math.pow(10, Math.floor(Math.log10(rough)));
  for (const factor of [1, 2, 5, 10]) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

// How many positions apart labels `widestLabel` pixels wide, `gap` pixels
// apart, must stand so they do not overlap.
export function LabelStep(pixelsPerPosition, widestLabel, gap) {
  if (!(pixelsPerPosition > 0)) return Number.MAX_SAFE_INTEGER;
  const step = Math.ceil((widestLabel + gap) / pixelsPerPosition);
  if (!(step < Number.MAX_SAFE_INTEGER)) return Number.MAX_SAFE_INTEGER;
  return Math.max(1, step);
}
