// The chart on a canvas, drawn by the window program's rules: title, axes
// scaled to take in every point of both series, the points' labels along
// the bottom axis (thinned where they would overlap), a legend with the
// series' titles and a three-dimensional frame 15 per cent deep. Painting
// costs what the canvas's size costs, not what the number of points does.
import { ChartExtremes, Include, NoExtremes } from './chartExtremes.js';
import { DrawnRange, LabelStep, NiceTickIncrement } from './chartScale.js';

const kMargin = 4;
const kTickLength = 4;
const kLegendSwatch = 16;
const kLegendPadding = 4;
const kDepthShare = 0.15;

// One line through its points in the order of their positions; a new
// point stands at position x = the number of points before it.
export class LineSeries {
  constructor(chart, title, color) {
    this.chart = chart;
    this.title = title;
    this.color = color;
    this.values = [];
    this.labels = [];
    this.colors = [];
    this.extremes = new ChartExtremes();
  }

  Count() {
    return this.values.length;
  }

  // Appends a point at x = Count() and returns its index.
  Add(value, label, color) {
    const index = this.values.length;
    this.values.push(value);
    this.labels.push(label);
    this.colors.push(color);
    this.extremes.Append(value);
    this.chart.PointAdded(this, index);
    return index;
  }
}

export class Chart {
  constructor(width, height, { title, font, backWallColor, backWallClear, valueText }) {
    this.width = width;
    this.height = height;
    this.title = title;
    this.font = font;
    this.backWallColor = backWallColor;
    this.backWallClear = backWallClear;
    this.valueText = valueText;
    this.series = [];
    this.values = NoExtremes();
    this.positions = 0;
    this.widestLabel = 0;
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'chart';
    this.context = this.canvas.getContext('2d');
    this.FollowPixelRatio();
    this.context.font = font;
    const metrics = this.context.measureText('Xg');
    this.lineHeight = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    this.dirty = true;
  }

  // The canvas has as many pixels as the screen shows of it, at loading and
  // whenever the device pixels per pixel change (a zoom, another screen):
  // then the chart is drawn again at the new resolution.
  FollowPixelRatio() {
    const ratio = window.devicePixelRatio || 1;
    this.canvas.width = Math.round(this.width * ratio);
    this.canvas.height = Math.round(this.height * ratio);
    this.context.setTransform(ratio, 0, 0, ratio, 0, 0);
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener(
      'change',
      () => {
        this.FollowPixelRatio();
        this.dirty = true;
        this.Paint();
      },
      { once: true },
    );
  }

  AddSeries(title, color) {
    const series = new LineSeries(this, title, color);
    this.series.push(series);
    this.dirty = true;
    return series;
  }

  PointAdded(series, index) {
    Include(this.values, series.extremes.Over(index, index + 1));
    this.positions = Math.max(this.positions, index + 1);
    this.context.font = this.font;
    this.widestLabel = Math.max(this.widestLabel, this.context.measureText(series.labels[index]).width);
    this.dirty = true;
  }

  LeftAxisData() {
    if (this.values.Minimum > this.values.Maximum) return { Minimum: 0, Maximum: 0 };
    return { Minimum: this.values.Minimum, Maximum: this.values.Maximum };
  }

  BottomAxisData() {
    if (this.positions === 0) return { Minimum: 0, Maximum: 0 };
    return { Minimum: 0, Maximum: this.positions - 1 };
  }

  // The label shown at a position: that of the first series reaching it.
  LabelAt(position) {
    for (const series of this.series) {
      if (position < series.Count()) return series.labels[position];
    }
    return '';
  }

  TextWidth(text) {
    return this.context.measureText(text).width;
  }

  // Where the parts go at the chart's size, worked out in one place so
  // that painting and the readers of the chart agree.
  Geometry() {
    this.context.font = this.font;
    const g = {};
    const lineHeight = this.lineHeight;
    let top = kMargin;
    g.TitleArea = null;
    if (this.title !== '') {
      g.TitleArea = { left: kMargin, top, width: this.width - 2 * kMargin, height: lineHeight };
      top += lineHeight + kMargin;
    }
    let right = this.width - kMargin;
    g.Legend = null;
    if (this.series.length > 0) {
      const widestTitle = Math.max(...this.series.map(s => Math.ceil(this.TextWidth(s.title))));
      const legendWidth = kLegendSwatch + kLegendPadding * 3 + widestTitle;
      const legendHeight = lineHeight * this.series.length + kLegendPadding * 2;
      const legendTop = top + Math.max(0, (this.height - kMargin - top - legendHeight) / 2);
      g.Legend = { left: right - legendWidth, top: legendTop, width: legendWidth, height: legendHeight };
      right = g.Legend.left - 2 * kMargin;
    }
    const bottom = this.height - kMargin - lineHeight - kTickLength;
    g.Depth = Math.floor(kDepthShare * Math.max(0, Math.min(right - kMargin, bottom - top)));
    g.Y = DrawnRange(this.LeftAxisData());
    g.X = DrawnRange(this.BottomAxisData());
    const plotTop = top + g.Depth;
    const maxTicks = Math.max(1, Math.trunc((bottom - plotTop) / (lineHeight * 1.5)));
    const increment = NiceTickIncrement(g.Y.Maximum - g.Y.Minimum, maxTicks);
    g.YTicks = [];
    g.YTickTexts = [];
    let widestTick = 0;
    // Counted from a whole multiple of the step, and never more ticks than fit.
    const first = Math.ceil(g.Y.Minimum / increment);
    for (let k = 0; k <= maxTicks + 1; ++k) {
      const value = (first + k) * increment;
      if (value > g.Y.Maximum) break;
      g.YTicks.push(value);
      const text = this.valueText(value);
      g.YTickTexts.push(text);
      widestTick = Math.max(widestTick, Math.ceil(this.TextWidth(text)));
    }
    const plotLeft = kMargin + widestTick + kTickLength + 2;
    g.Front = { left: plotLeft, top: plotTop, right: right - g.Depth, bottom };
    const frontWidth = g.Front.right - g.Front.left;
    g.HasPlot = frontWidth > 1 && g.Front.bottom - g.Front.top > 1;
    g.LabelStep = LabelStep(frontWidth / (g.X.Maximum - g.X.Minimum), this.widestLabel, this.TextWidth('  '));
    g.XPixel = x => g.Front.left + ((x - g.X.Minimum) * frontWidth) / (g.X.Maximum - g.X.Minimum);
    g.YPixel = y => g.Front.bottom - ((y - g.Y.Minimum) * (g.Front.bottom - g.Front.top)) / (g.Y.Maximum - g.Y.Minimum);
    return g;
  }

  // The positions whose labels the bottom axis shows; only those are visited.
  ShownLabelPositions(g) {
    const shown = [];
    if (!g.HasPlot) return shown;
    for (let position = 0; position < this.positions; position += g.LabelStep) shown.push(position);
    return shown;
  }

  // Draws the chart when something changed since it was last drawn.
  Paint() {
    if (!this.dirty) return;
    this.dirty = false;
    const c = this.context;
    c.save();
    c.clearRect(0, 0, this.width, this.height);
    c.font = this.font;
    c.textBaseline = 'middle';
    const g = this.Geometry();
    c.fillStyle = '#000';
    if (g.TitleArea) {
      c.textAlign = 'center';
      c.fillText(this.title, g.TitleArea.left + g.TitleArea.width / 2, g.TitleArea.top + g.TitleArea.height / 2);
    }
    if (g.HasPlot) {
      const labelled = this.ShownLabelPositions(g).map(position => ({ position, text: this.LabelAt(position) }));
      this.DrawWalls(g);
      this.DrawGrid(g, labelled);
      for (const series of this.series) this.DrawSeries(g, series);
      this.DrawAxes(g, labelled);
    }
    this.DrawLegend(g);
    c.restore();
  }

  Line(x1, y1, x2, y2) {
    const c = this.context;
    c.beginPath();
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
    c.stroke();
  }

  Polygon(points, fill) {
    const c = this.context;
    c.beginPath();
    c.moveTo(points[0][0], points[0][1]);
    for (const [x, y] of points.slice(1)) c.lineTo(x, y);
    c.closePath();
    if (fill) {
      c.fillStyle = fill;
      c.fill();
    }
    c.stroke();
  }

  // The side wall, the floor and the back wall; a clear back wall is an
  // outline through which the chart's own colour shows.
  DrawWalls(g) {
    const c = this.context;
    const f = g.Front;
    const d = g.Depth;
    c.strokeStyle = '#808080';
    c.lineWidth = 1;
    const side = this.backWallClear ? null : '#ececec';
    this.Polygon(
      [
        [f.left, f.top],
        [f.left + d, f.top - d],
        [f.left + d, f.bottom - d],
        [f.left, f.bottom],
      ],
      side,
    );
    this.Polygon(
      [
        [f.left, f.bottom],
        [f.left + d, f.bottom - d],
        [f.right + d, f.bottom - d],
        [f.right, f.bottom],
      ],
      side,
    );
    this.Polygon(
      [
        [f.left + d, f.top - d],
        [f.right + d, f.top - d],
        [f.right + d, f.bottom - d],
        [f.left + d, f.bottom - d],
      ],
      this.backWallClear ? null : this.backWallColor,
    );
  }

  DrawGrid(g, labelled) {
    const c = this.context;
    const f = g.Front;
    const d = g.Depth;
    c.strokeStyle = '#a0a0a4';
    c.setLineDash([1, 2]);
    for (const value of g.YTicks) {
      const y = g.YPixel(value);
      this.Line(f.left, y, f.left + d, y - d);
      this.Line(f.left + d, y - d, f.right + d, y - d);
    }
    for (const label of labelled) {
      const x = g.XPixel(label.position);
      this.Line(x, f.bottom, x + d, f.bottom - d);
      this.Line(x + d, f.bottom - d, x + d, f.top - d);
    }
    c.setLineDash([]);
  }

  DrawAxes(g, labelled) {
    const c = this.context;
    const f = g.Front;
    c.strokeStyle = '#000';
    c.fillStyle = '#000';
    this.Line(f.left, f.bottom, f.left, f.top);
    this.Line(f.left, f.bottom, f.right, f.bottom);
    c.textAlign = 'right';
    g.YTicks.forEach((value, i) => {
      const y = g.YPixel(value);
      this.Line(f.left - kTickLength, y, f.left, y);
      c.fillText(g.YTickTexts[i], f.left - 6, y);
    });
    c.textAlign = 'center';
    for (const label of labelled) {
      const x = g.XPixel(label.position);
      this.Line(x, f.bottom, x, f.bottom + kTickLength);
      c.fillText(label.text, x, f.bottom + kTickLength + this.lineHeight / 2);
    }
  }

  DrawSeries(g, series) {
    if (series.Count() <= 2 * Math.floor(g.Front.right - g.Front.left)) this.DrawLine(g, series);
    else this.DrawColumns(g, series);
  }

  // Few points per pixel column: the line through every point in turn,
  // broken where a value cannot be placed.
  DrawLine(g, series) {
    const c = this.context;
    c.strokeStyle = series.color;
    c.fillStyle = series.color;
    c.lineWidth = 1;
    let run = 0;
    c.beginPath();
    for (let i = 0; i < series.Count(); ++i) {
      const value = series.values[i];
      if (!Number.isFinite(value)) {
        run = 0;
        continue;
      }
      const x = g.XPixel(i);
      const y = g.YPixel(value);
      if (run === 0) c.moveTo(x, y);
      else c.lineTo(x, y);
      ++run;
    }
    c.stroke();
    if (series.Count() === 1 && Number.isFinite(series.values[0])) {
      c.fillRect(Math.floor(g.XPixel(0)), Math.floor(g.YPixel(series.values[0])), 1, 1);
    }
  }

  // Many points per pixel column: each column filled from the lowest to
  // the highest of its points, stretched to meet its neighbours' joins;
  // neighbouring columns that cover the same rows are filled as one.
  DrawColumns(g, series) {
    const count = series.Count();
    const columns = Math.floor(g.Front.right - g.Front.left);
    const perPixel = (g.X.Maximum - g.X.Minimum) / (g.Front.right - g.Front.left);
    const low = new Float64Array(columns).fill(Infinity);
    const high = new Float64Array(columns).fill(-Infinity);
    const first = new Float64Array(columns).fill(NaN);
    const last = new Float64Array(columns).fill(NaN);
    const span = NoExtremes();
    for (let col = 0; col < columns; ++col) {
      const begin = Math.min(Math.max(Math.ceil(g.X.Minimum + col * perPixel), 0), count);
      const end = Math.min(Math.max(Math.ceil(g.X.Minimum + (col + 1) * perPixel), 0), count);
      if (begin >= end) continue;
      series.extremes.Over(begin, end, span);
      low[col] = span.Minimum;
      high[col] = span.Maximum;
      first[col] = series.values[begin];
      last[col] = series.values[end - 1];
    }
    for (let col = 0; col + 1 < columns; ++col) {
      if (!(low[col] <= high[col]) || !(low[col + 1] <= high[col + 1])) continue;
      if (!Number.isFinite(last[col]) || !Number.isFinite(first[col + 1])) continue;
      const join = (last[col] + first[col + 1]) / 2;
      low[col] = Math.min(low[col], join);
      high[col] = Math.max(high[col], join);
      low[col + 1] = Math.min(low[col + 1], join);
      high[col + 1] = Math.max(high[col + 1], join);
    }
    const c = this.context;
    c.fillStyle = series.color;
    const left = Math.floor(g.Front.left);
    let runStart = -1;
    let runTop = 0;
    let runBottom = 0;
    const fill = end => {
      if (runStart >= 0) c.fillRect(left + runStart, runTop, end - runStart, runBottom - runTop + 1);
    };
    for (let col = 0; col < columns; ++col) {
      if (!(low[col] <= high[col])) {
        fill(col);
        runStart = -1;
        continue;
      }
      const top = Math.floor(g.YPixel(high[col]));
      const bottom = Math.floor(g.YPixel(low[col]));
      if (runStart >= 0 && top === runTop && bottom === runBottom) continue;
      fill(col);
      runStart = col;
      runTop = top;
      runBottom = bottom;
    }
    fill(columns);
  }

  DrawLegend(g) {
    if (!g.Legend) return;
    const c = this.context;
    const l = g.Legend;
    c.fillStyle = '#fff';
    c.strokeStyle = '#000';
    c.lineWidth = 1;
    c.fillRect(l.left, l.top, l.width, l.height);
    c.strokeRect(l.left + 0.5, l.top + 0.5, l.width - 1, l.height - 1);
    c.textAlign = 'left';
    this.series.forEach((series, s) => {
      const top = l.top + kLegendPadding + s * this.lineHeight;
      const middle = top + this.lineHeight / 2;
      c.strokeStyle = series.color;
      c.lineWidth = 2;
      this.Line(l.left + 4, middle, l.left + 20, middle);
      c.lineWidth = 1;
      c.fillStyle = '#000';
      c.fillText(series.title, l.left + 24, middle);
    });
  }
}
