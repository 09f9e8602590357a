// The status bar's simple text and the label's colour and pointer, each
// acting only on a change.
#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include "Label.h"
#include "StatusBar.h"

namespace {

TEST(StatusBarTest, SimpleTextIsShownAndSettingTheSameTextDoesNothing) {
  TStatusBar bar(nullptr);
  QSignalSpy shown(&bar, &QStatusBar::messageChanged);
  bar.SetSimpleText("Here the information on year");
  bar.SetSimpleText("Here the information on year");
  EXPECT_EQ(bar.SimpleText(), "Here the information on year");
  EXPECT_EQ(bar.currentMessage(), "Here the information on year");
  EXPECT_EQ(shown.count(), 1);
  bar.SetSimpleText(QString());
  EXPECT_EQ(bar.currentMessage(), "");
  EXPECT_EQ(shown.count(), 2);
}

class RepaintCounter : public QObject {
 public:
  int paletteChanges = 0;
  int cursorChanges = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) ++paletteChanges;
    if (event->type() == QEvent::CursorChange) ++cursorChanges;
    return false;
  }
};

TEST(LabelTest, ColourAndPointerChangeOnlyWhenTheyDiffer) {
  TLabel label(nullptr);
  label.SetFontColor(QColor(0, 0, 255));
  RepaintCounter counter;
  label.installEventFilter(&counter);

  label.SetFontColor(QColor(0, 0, 255));
  label.SetCursor(crDefault);
  EXPECT_EQ(counter.paletteChanges, 0);
  EXPECT_EQ(counter.cursorChanges, 0);

  label.SetFontColor(QColor(255, 0, 0));
  label.SetCursor(crHandPoint);
  label.SetFontColor(QColor(255, 0, 0));
  label.SetCursor(crHandPoint);
  EXPECT_EQ(counter.paletteChanges, 1);
  EXPECT_EQ(counter.cursorChanges, 1);
  EXPECT_EQ(label.FontColor(), QColor(255, 0, 0));
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(label.Cursor(), -21);
}

TEST(LabelTest, TakesTheWidthOfItsTextAndKeepsItsHeight) {
  TLabel label(nullptr);
  label.resize(10, 16);
  label.SetCaption("www.example.org");
  EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance("www.example.org"));
  EXPECT_EQ(label.height(), 16);
}

}  // namespace
