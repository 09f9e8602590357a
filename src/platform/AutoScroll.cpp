#include "AutoScroll.h"

#include <algorithm>

AutoScrollLayout ComputeAutoScroll(QSize frame, QSize range, int barWidth, int barHeight) {
  AutoScrollLayout layout;
  // Each bar takes room from the other direction, so a bar can call for the
  // other one; two passes settle it.
  layout.horizontalBar = range.width() > frame.width();
  layout.verticalBar = range.height() > frame.height() - (layout.horizontalBar ? barHeight : 0);
  if (layout.verticalBar && !layout.horizontalBar) layout.horizontalBar = range.width() > frame.width() - barWidth;
  const QSize viewport(frame.width() - (layout.verticalBar ? barWidth : 0),
                       frame.height() - (layout.horizontalBar ? barHeight : 0));
  layout.surface = QSize(std::max(viewport.width(), range.width()), std::max(viewport.height(), range.height()));
  return layout;
}
