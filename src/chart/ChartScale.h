#pragma once
// The arithmetic of the chart's axes: the range an axis spans, a readable
// step between value ticks, and how far apart the position labels must be.

struct AxisRange {
  double Minimum = 0;
  double Maximum = 0;
};

// The range an axis is drawn over: the data's range, widened when it has no
// extent (one point, or all points level) so the points sit inside it.
AxisRange DrawnRange(AxisRange data);

// A step of 1, 2 or 5 times a power of ten that splits `span` into at most
// `maxTicks` parts (at least one part).
double NiceTickIncrement(double span, int maxTicks);

// How many positions apart the labels go so that labels `widestLabel` pixels
// wide, `gap` pixels apart, do not overlap at `pixelsPerPosition`.
int LabelStep(double pixelsPerPosition, double widestLabel, double gap);
