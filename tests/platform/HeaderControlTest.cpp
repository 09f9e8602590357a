// The header control: section widths kept within their limits, left edges
// derived, and the track events a real drag of a divider raises.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "HeaderControl.h"

namespace {

struct TrackEvent {
  int section;
  int width;
  TSectionTrackState state;
  friend bool operator==(const TrackEvent&, const TrackEvent&) = default;
};

void PrintTo(const TrackEvent& e, std::ostream* os) {
  *os << "{section " << e.section << ", width " << e.width << ", state " << e.state << "}";
}

class HeaderControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header.setGeometry(0, 0, 400, 17);
    for (int width : {58, 125, 125}) header.Sections()->Add()->SetWidth(width);
    header.SetOnSectionTrack(
        [this](THeaderControl* sender, THeaderSection* section, int width, TSectionTrackState state) {
          EXPECT_EQ(sender, &header);
          events.push_back({section->Index(), width, state});
        });
    header.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
  }

  void Drag(int fromX, std::initializer_list<int> throughX) {
    QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(fromX, 8));
    int lastX = fromX;
    for (int x : throughX) {
      QTest::mouseMove(&header, QPoint(x, 8));
      lastX = x;
    }
    QTest::mouseRelease(&header, Qt::LeftButton, {}, QPoint(lastX, 8));
  }

  THeaderControl header{nullptr};
  std::vector<TrackEvent> events;
};

TEST_F(HeaderControlTest, WidthIsKeptWithinItsLimitsAndLeftIsDerived) {
  THeaderSection* section = header.Sections()->Items(1);
  for (auto [proposed, kept] : {std::pair{80, 80}, {-18, 0}, {0, 0}, {10000, 10000}, {10001, 10000}, {125, 125}}) {
    section->SetWidth(proposed);
    EXPECT_EQ(section->Width(), kept) << proposed;
  }
  EXPECT_EQ(header.Sections()->Items(0)->Left(), 0);
  EXPECT_EQ(header.Sections()->Items(2)->Left(), 183);
  header.Sections()->Items(0)->SetWidth(80);
  EXPECT_EQ(header.Sections()->Items(2)->Left(), 205);
}

TEST_F(HeaderControlTest, DragRaisesBeginEachMoveTwiceAndEnd) {
  Drag(58, {70, 80});
  const std::vector<TrackEvent> expected{
      {0, 58, tsTrackBegin}, {0, 70, tsTrackMove},
      {0, 70, tsTrackMove},  // the mouse move, then the tracking notification
      {0, 80, tsTrackMove},  {0, 80, tsTrackMove},
      {0, 80, tsTrackEnd},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(header.Sections()->Items(0)->Width(), 80);
}

TEST_F(HeaderControlTest, DragPastTheLeftEdgeProposesANegativeWidthOnTheMouseMove) {
  Drag(183, {100, 40});
  const std::vector<TrackEvent> expected{
      {1, 125, tsTrackBegin}, {1, 42, tsTrackMove}, {1, 42, tsTrackMove},
      {1, -18, tsTrackMove},  {1, 0, tsTrackMove},  {1, 0, tsTrackEnd},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(header.Sections()->Items(1)->Width(), 0);
  EXPECT_EQ(header.Sections()->Items(2)->Left(), 58);
}

TEST_F(HeaderControlTest, WithoutFullDragOnlyTheNotificationsArrive) {
  header.SetFullDrag(false);
  Drag(58, {70});
  const std::vector<TrackEvent> expected{{0, 58, tsTrackBegin}, {0, 70, tsTrackMove}, {0, 70, tsTrackEnd}};
  EXPECT_EQ(events, expected);
}

TEST_F(HeaderControlTest, PressAwayFromADividerTracksNothing) {
  Drag(30, {50});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(header.Sections()->Items(0)->Width(), 58);
}

TEST_F(HeaderControlTest, ClosedSectionOpensAgainFromTheRightOfItsDivider) {
  header.Sections()->Items(1)->SetWidth(0);
  EXPECT_EQ(header.DividerAt(57), header.Sections()->Items(0));
  EXPECT_EQ(header.DividerAt(59), header.Sections()->Items(1));
  Drag(59, {89});
  EXPECT_EQ(header.Sections()->Items(1)->Width(), 30);
  EXPECT_EQ(header.Sections()->Items(0)->Width(), 58);
}

}  // namespace
