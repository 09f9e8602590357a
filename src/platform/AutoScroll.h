#pragma once
// A form's automatic scrolling: which scroll bars it shows and how large its
// scrolled surface is, given what its controls reach.
#include <QSize>

struct AutoScrollLayout {
  bool horizontalBar = false;
  bool verticalBar = false;
  QSize surface;  // never smaller than the part of the window it fills
};

// frame: the window's client area without scroll bars. range: the right and
// bottom edges that the controls reach (see TForm). barWidth: the width of a
// vertical bar; barHeight: the height of a horizontal one.
AutoScrollLayout ComputeAutoScroll(QSize frame, QSize range, int barWidth, int barHeight);
