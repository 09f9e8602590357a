// The link label: red with the hand pointer under the mouse, blue again
// over the bare window only, and a click that opens the maker's page.
#include <QColor>
#include <QUrl>

#include "MainWindowFixture.h"
#include "UrlRecorder.h"

namespace {

void ExpectRed() {
  EXPECT_EQ(Form1->Label1->FontColor(), QColor(255, 0, 0));
  EXPECT_EQ(Form1->Label1->Cursor(), crHandPoint);
  EXPECT_EQ(Form1->Label1->cursor().shape(), Qt::PointingHandCursor);
}

void ExpectBlue() {
  EXPECT_EQ(Form1->Label1->FontColor(), QColor(0, 0, 255));
  EXPECT_EQ(Form1->Label1->Cursor(), crDefault);
}

TEST_F(MainWindowTest, LabelTurnsRedUnderTheMouseAndBlueOverTheBareWindow) {
  ExpectBlue();
  MoveTo(Form1->Label1, {20, 8});
  ExpectRed();
  MoveTo(Form1->Surface(), {700, 300});
  ExpectBlue();
}

TEST_F(MainWindowTest, LeavingTheLabelOntoAnotherControlKeepsItRed) {
  MoveTo(Form1->Label1, {20, 14});
  // Straight down onto Label2, which touches it, then onto other controls.
  MoveTo(Form1->Label2, {20, 1});
  ExpectRed();
  MoveTo(Form1->Label3, {20, 5});
  MoveTo(Form1->Memo7, {20, 20});
  MoveTo(Form1->Chart1, {300, 100});
  MoveTo(Form1->Button1, {20, 10});
  MoveTo(Form1->StatusBar1, {300, 10});
  MoveTo(Form1->HeaderControl1, {300, 8});
  ExpectRed();
  MoveTo(Form1->Surface(), {700, 300});
  ExpectBlue();
}

TEST_F(MainWindowTest, MovesOverTheOtherLabelsChangeNothing) {
  MoveTo(Form1->Label2, {20, 8});
  MoveTo(Form1->Label3, {20, 5});
  ExpectBlue();
}

TEST_F(MainWindowTest, ClickOnTheLabelOpensTheMakersPageByHttps) {
  UrlRecorder recorder{{"https", "http", "file"}};
  MoveTo(Form1->Label1, {20, 8});
  QTest::mouseClick(Form1->Label1, Qt::LeftButton, {}, QPoint(20, 8));
  EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl("https://" + Form1->Label1->Caption())});
  EXPECT_EQ(recorder.opened.value(0).toString(), "https://www.example.org");
  ExpectRed();
}

}  // namespace
