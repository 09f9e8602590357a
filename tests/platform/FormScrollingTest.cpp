// A form's automatic scrolling: bars only when free controls reach past the
// client area, aligned controls stretched across the scrolled surface.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "AutoScroll.h"
#include "Form.h"

namespace {

TEST(AutoScrollTest, BarsAppearOnlyWhereTheRangeExceedsTheRoomLeft) {
  struct Case {
    QSize range;
    bool horizontal, vertical;
    QSize surface;
  } cases[] = {
      {{770, 527}, false, false, {770, 527}},
      {{799, 500}, true, false, {799, 513}},  // the horizontal bar leaves 513 high
      {{799, 524}, true, true, {799, 524}},   // ... which then is too low
      {{760, 600}, true, true, {760, 600}},   // the vertical bar leaves 756 wide
      {{750, 600}, false, true, {756, 600}},
  };
  for (const Case& c : cases) {
    const AutoScrollLayout layout = ComputeAutoScroll({770, 527}, c.range, 14, 14);
    EXPECT_EQ(layout.horizontalBar, c.horizontal) << c.range.width() << "x" << c.range.height();
    EXPECT_EQ(layout.verticalBar, c.vertical) << c.range.width() << "x" << c.range.height();
    EXPECT_EQ(layout.surface, c.surface) << c.range.width() << "x" << c.range.height();
  }
}

class FormScrollingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header = new QWidget(form.Surface());
    header->setGeometry(0, 0, 400, 17);
    form.SetAlign(header, TAlign::alTop);
    bar = new QWidget(form.Surface());
    bar->setGeometry(0, 280, 400, 19);
    form.SetAlign(bar, TAlign::alBottom);
    column = new QWidget(form.Surface());
    column->setGeometry(0, 24, 100, 100);
    form.SetDesignedPlace(10, 10, 300, 299);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  TForm form;
  QWidget* header = nullptr;
  QWidget* bar = nullptr;
  QWidget* column = nullptr;
};

TEST_F(FormScrollingTest, TopAlignedControlDoesNotCountForHorizontalScrolling) {
  EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(form.verticalScrollBar()->isVisible());
  EXPECT_EQ(header->geometry(), QRect(0, 0, 300, 17));
  EXPECT_EQ(bar->geometry(), QRect(0, 280, 300, 19));
}

TEST_F(FormScrollingTest, ControlPastTheEdgeScrollsTheWholeSurface) {
  column->setGeometry(250, 24, 100, 100);
  EXPECT_TRUE(form.horizontalScrollBar()->isVisible());
  EXPECT_EQ(form.Surface()->width(), 350);
  // The aligned controls stretch to the scrolled width.
  EXPECT_EQ(header->width(), 350);
  EXPECT_EQ(bar->width(), 350);

  form.horizontalScrollBar()->setValue(form.horizontalScrollBar()->maximum());
  EXPECT_EQ(column->mapTo(&form, QPoint(0, 0)).x() + column->width(), form.viewport()->width());
  EXPECT_EQ(header->mapTo(&form, QPoint(0, 0)).x(), column->mapTo(&form, QPoint(0, 0)).x() - 250);

  column->setGeometry(0, 24, 100, 100);
  EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
  EXPECT_EQ(header->width(), 300);
}

TEST_F(FormScrollingTest, ResizingTheWindowMovesNoFreeControl) {
  form.resize(500, 400);
  EXPECT_EQ(column->geometry(), QRect(0, 24, 100, 100));
  EXPECT_EQ(header->width(), 500);
  EXPECT_EQ(bar->geometry(), QRect(0, 381, 500, 19));
}

}  // namespace
