// Dragging the header's dividers with the mouse: the columns follow their
// sections, and the window scrolls to the last one.
#include <QScrollBar>

#include "MainWindowFixture.h"

namespace {

struct Column {
  int left;
  int width;
  friend bool operator==(const Column&, const Column&) = default;
};

void PrintTo(const Column& c, std::ostream* os) { *os << "{left " << c.left << ", width " << c.width << "}"; }

std::vector<Column> Columns() {
  std::vector<Column> columns;
  for (TMemo* memo :
       {Form1->Memo1, Form1->Memo2, Form1->Memo3, Form1->Memo4, Form1->Memo5, Form1->Memo6, Form1->Memo7}) {
    EXPECT_EQ(memo->y(), 24);
    EXPECT_EQ(memo->height(), 193);
    columns.push_back({memo->x(), memo->width()});
  }
  return columns;
}

void DragDivider(int fromX, int toX) {
  THeaderControl* header = Form1->HeaderControl1;
  QTest::mousePress(header, Qt::LeftButton, {}, QPoint(fromX, 8));
  if (toX != fromX) QTest::mouseMove(header, QPoint((fromX + toX) / 2, 8));
  if (toX != fromX) QTest::mouseMove(header, QPoint(toX, 8));
  QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(toX, 8));
}

TEST_F(MainWindowTest, WideningYearGivesEveryColumnItsSectionsPlace) {
  DragDivider(58, 80);
  const std::vector<Column> expected{{0, 80}, {80, 125}, {205, 125}, {330, 125}, {455, 100}, {555, 116}, {671, 150}};
  EXPECT_EQ(Columns(), expected);
  EXPECT_EQ(Form1->HeaderControl1->Sections()->Items(0)->Width(), 80);
}

TEST_F(MainWindowTest, FirstTrackEventAlignsTheDesignedColumnsEvenWithoutAChange) {
  EXPECT_EQ(Columns()[1], (Column{56, 129}));
  DragDivider(58, 58);
  const std::vector<Column> expected{{0, 58}, {58, 125}, {183, 125}, {308, 125}, {433, 100}, {533, 116}, {649, 150}};
  EXPECT_EQ(Columns(), expected);
}

TEST_F(MainWindowTest, DraggingPastTheLeftEdgeClosesTheColumnAndTheOthersCloseUp) {
  DragDivider(183, 20);
  const std::vector<Column> expected{{0, 58}, {58, 0}, {58, 125}, {183, 125}, {308, 100}, {408, 116}, {524, 150}};
  EXPECT_EQ(Columns(), expected);
}

TEST_F(MainWindowTest, AlignedLastColumnMakesTheWindowScrollWithTheHeader) {
  EXPECT_FALSE(Form1->horizontalScrollBar()->isVisible());
  DragDivider(58, 58);
  ASSERT_TRUE(Form1->horizontalScrollBar()->isVisible());
  EXPECT_EQ(Form1->HeaderControl1->width(), 799);
  EXPECT_EQ(Form1->StatusBar1->width(), 799);

  Form1->horizontalScrollBar()->setValue(Form1->horizontalScrollBar()->maximum());
  const int memoLeft = Form1->Memo7->mapTo(Form1, QPoint(0, 0)).x();
  const int sectionLeft = Form1->HeaderControl1->mapTo(Form1, QPoint(0, 0)).x() + 649;
  EXPECT_EQ(memoLeft, sectionLeft);
  EXPECT_EQ(memoLeft + 150, Form1->viewport()->width());
}

TEST_F(MainWindowTest, WideColumnsLeaveTheStatusBarWholeInViewAboveTheBar) {
  DragDivider(58, 208);
  QScrollBar* vertical = Form1->verticalScrollBar();
  ASSERT_TRUE(Form1->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(vertical->isVisible()) << "the horizontal bar leaves too little room for the chart and the status bar";
  const auto statusInView = [] {
    const int top = Form1->StatusBar1->mapTo(Form1->viewport(), QPoint(0, 0)).y();
    return top >= 0 && top + Form1->StatusBar1->height() <= Form1->viewport()->height();
  };
  EXPECT_TRUE(statusInView()) << "at the top";
  vertical->setValue(vertical->maximum());
  EXPECT_TRUE(statusInView()) << "at the bottom";
  // Scrolled to the end, it stands below everything else, as at design.
  EXPECT_EQ(Form1->StatusBar1->y(), Form1->Chart1->geometry().bottom() + 1);
  EXPECT_EQ(Form1->StatusBar1->width(), 949);
}

TEST_F(MainWindowTest, ResizingTheWindowMovesNoColumn) {
  const std::vector<Column> before = Columns();
  Form1->resize(1000, 600);
  EXPECT_EQ(Columns(), before);
  Form1->resize(500, 400);
  EXPECT_EQ(Columns(), before);
  EXPECT_EQ(Form1->Chart1->geometry(), QRect(8, 224, 609, 281));
}

}  // namespace
