// The main window as designed: places, texts, hints, tooltips, fonts and
// the order in which Tab moves through it.
#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>

#include "ControlHint.h"
#include "MainWindowFixture.h"

namespace {

struct ControlCase {
  const char* name;
  QWidget* control;
  QRect place;
  QString hint;
  bool tooltip;
};

std::vector<ControlCase> Controls() {
  return {
      {"HeaderControl1",
       Form1->HeaderControl1,
       {0, 0, 770, 17},
       "Вы можите перетаскивать ползунок для изменения размеров",
       true},
      {"Memo1", Form1->Memo1, {0, 24, 57, 193}, "Here the information on year", true},
      {"Memo2", Form1->Memo2, {56, 24, 129, 193}, "Here the information on real morbane", true},
      {"Memo3", Form1->Memo3, {184, 24, 121, 193}, "Here the information on the designed tendency of morbane", true},
      {"Memo4", Form1->Memo4, {304, 24, 129, 193}, "Difference between real morbane and the tendency", true},
      {"Memo5", Form1->Memo5, {432, 24, 105, 193}, "Value of the equation", true},
      {"Memo6",
       Form1->Memo6,
       {536, 24, 113, 193},
       "Calculation of quantity indicators of a degree of expressiveness of the tendency",
       true},
      {"Memo7", Form1->Memo7, {648, 24, 105, 193}, "", false},
      {"Chart1", Form1->Chart1, {8, 224, 609, 281}, "", false},
      {"Button1", Form1->Button1, {624, 224, 113, 25}, "Press for the beginning the analysis", true},
      {"Button2", Form1->Button2, {624, 256, 113, 25}, "нажмите для получения справки и продукте", true},
      {"StatusBar1",
       Form1->StatusBar1,
       {0, 508, 770, 19},
       "Here the information on the designed tendency of morbane",
       false},
  };
}

QStringList LinesOf(const TMemo* memo) {
  QStringList lines;
  for (int i = 0; i < memo->Lines()->Count(); ++i) lines << memo->Lines()->Strings(i);
  return lines;
}

TEST_F(MainWindowTest, WindowHasItsCaptionPlaceAndSize) {
  EXPECT_EQ(Form1->Caption(), "Morbane v 1.0");
  EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(26, 66));
  EXPECT_EQ(Form1->size(), QSize(770, 527));
  EXPECT_EQ(Form1->font().pixelSize(), 11);
  // A sans-serif that the program's packages install stands in.
  const QString family = QFontInfo(Form1->font()).family();
  EXPECT_TRUE(family == "Liberation Sans" || family == "DejaVu Sans") << family.toStdString();
  EXPECT_FALSE(Form1->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(Form1->verticalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, ControlsStandWhereDesignedWithTheirHintsAndTooltips) {
  for (const ControlCase& c : Controls()) {
    EXPECT_EQ(c.control->geometry(), c.place) << c.name;
    EXPECT_EQ(ControlHint(c.control), c.hint) << c.name;
    EXPECT_EQ(c.control->toolTip(), c.tooltip ? c.hint : QString()) << c.name;
    EXPECT_EQ(c.control->parentWidget(), Form1->Surface()) << c.name;
  }
}

TEST_F(MainWindowTest, LabelsTouchOneAnotherAndKeepInsideTheWindow) {
  struct LabelCase {
    TLabel* label;
    QPoint at;
    int height;
    int pixelHeight;
  } labels[] = {
      {Form1->Label1, {632, 456}, 16, 13}, {Form1->Label2, {632, 472}, 16, 13}, {Form1->Label3, {632, 488}, 13, 11}};
  for (const LabelCase& c : labels) {
    EXPECT_EQ(c.label->pos(), c.at) << c.label->Caption().toStdString();
    EXPECT_EQ(c.label->height(), c.height) << c.label->Caption().toStdString();
    EXPECT_LE(c.label->x() + c.label->width(), 770) << c.label->Caption().toStdString();
    EXPECT_EQ(c.label->font().pixelSize(), c.pixelHeight);
    EXPECT_TRUE(c.label->font().italic());
    EXPECT_TRUE(c.label->font().underline());
    EXPECT_EQ(c.label->FontColor(), QColor(0, 0, 255));
    EXPECT_TRUE(ControlHint(c.label).isEmpty());
    EXPECT_TRUE(c.label->toolTip().isEmpty());
  }
  EXPECT_EQ(Form1->Label1->Caption(), "www.example.org");
  EXPECT_EQ(Form1->Label1->Cursor(), crDefault);
}

TEST_F(MainWindowTest, HeaderHasItsSevenSections) {
  const std::pair<const char*, int> sections[] = {
      {"Year", 58},          {"Morbane", 125},        {"Y=a+bxi", 125},    {"delta I=Yi-(a+bxi)", 125},
      {"The equation", 100}, {"Rate of growth", 116}, {"Conclusions", 150}};
  THeaderSections* header = Form1->HeaderControl1->Sections();
  ASSERT_EQ(header->Count(), 7);
  int left = 0;
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(header->Items(k)->Text(), sections[k].first);
    EXPECT_EQ(header->Items(k)->Width(), sections[k].second);
    EXPECT_EQ(header->Items(k)->Left(), left);
    EXPECT_EQ(header->Items(k)->MinWidth(), 0);
    EXPECT_EQ(header->Items(k)->MaxWidth(), 10000);
    left += sections[k].second;
  }
  EXPECT_EQ(left, 799);
  EXPECT_TRUE(Form1->HeaderControl1->FullDrag());
}

TEST_F(MainWindowTest, ColumnsStartWithTheirDesignedLines) {
  for (TMemo* memo : {Form1->Memo1, Form1->Memo2, Form1->Memo3, Form1->Memo4, Form1->Memo7})
    EXPECT_EQ(LinesOf(memo), QStringList{""});
  EXPECT_EQ(LinesOf(Form1->Memo5), QStringList{"y=a+bx"});
  EXPECT_EQ(LinesOf(Form1->Memo6), (QStringList{"Last year rate of ", "growth="}));
}

TEST_F(MainWindowTest, ChartHasItsTitleAndTwoEmptySeries) {
  EXPECT_EQ(Form1->Chart1->Title(), "Comparison of an actual level of morbane with the tendency");
  EXPECT_EQ(Form1->Chart1->BackWallColor(), QColor(255, 255, 255));
  EXPECT_TRUE(Form1->Chart1->BackWallClear());
  ASSERT_EQ(Form1->Chart1->SeriesCount(), 2);
  EXPECT_EQ(Form1->Chart1->Series(0), Form1->Series1);
  EXPECT_EQ(Form1->Chart1->Series(1), Form1->Series2);
  EXPECT_EQ(Form1->Series1->Title(), "Actual");
  EXPECT_EQ(Form1->Series1->SeriesColor(), QColor(255, 0, 0));
  EXPECT_EQ(Form1->Series2->Title(), "The tendency");
  EXPECT_EQ(Form1->Series2->SeriesColor(), QColor(0, 128, 0));
  EXPECT_EQ(Form1->Series1->Count(), 0);
  EXPECT_EQ(Form1->Series2->Count(), 0);
}

TEST_F(MainWindowTest, ButtonsShowTheirCaptions) {
  EXPECT_EQ(Form1->Button1->Caption(), "To begin the analysis");
  EXPECT_EQ(Form1->Button2->Caption(), "The information");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
}

// The chart, after the columns, and the link label, after the buttons, are
// there for the keyboard and a screen reader; a click never focuses them.
TEST_F(MainWindowTest, TabMovesThroughTheColumnsTheChartTheButtonsAndTheLink) {
  QApplication::setActiveWindow(Form1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  const std::vector<QWidget*> order{Form1->Memo1,   Form1->Memo2,   Form1->Memo3,  Form1->Memo4,
                                    Form1->Memo5,   Form1->Memo6,   Form1->Memo7,  Form1->Chart1,
                                    Form1->Button1, Form1->Button2, Form1->Label1, Form1->Memo1};
  EXPECT_EQ(QApplication::focusWidget(), order[0]);
  for (std::size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << "after Tab number " << i;
  }
  for (QWidget* untabbed :
       std::initializer_list<QWidget*>{Form1->HeaderControl1, Form1->Label2, Form1->Label3, Form1->StatusBar1})
    EXPECT_FALSE(untabbed->focusPolicy() & Qt::TabFocus);
  for (QWidget* tabbedOnly : std::initializer_list<QWidget*>{Form1->Chart1, Form1->Label1})
    EXPECT_EQ(tabbedOnly->focusPolicy(), Qt::TabFocus);
}

// Tab reaching the chart shows on it, and leaving it takes the mark away.
TEST_F(MainWindowTest, ChartShowsAFocusMarkWhileTabHasBroughtTheFocusThere) {
  QApplication::setActiveWindow(Form1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  const QImage unfocused = Form1->Chart1->grab().toImage();
  Form1->Memo7->setFocus();
  QTest::keyClick(Form1->Memo7, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Form1->Chart1);
  const QImage focused = Form1->Chart1->grab().toImage();
  EXPECT_NE(focused, unfocused);
  // The mark keeps to the edge: the drawing inside is unchanged.
  const QRect inside = Form1->Chart1->rect().adjusted(5, 5, -5, -5);
  EXPECT_EQ(focused.copy(inside), unfocused.copy(inside));
  QTest::keyClick(Form1->Chart1, Qt::Key_Tab);
  EXPECT_EQ(Form1->Chart1->grab().toImage(), unfocused);
}

TEST_F(MainWindowTest, OnlyTheMainWindowIsShownAtStart) {
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_EQ(application.MainForm(), Form1);
}

}  // namespace
