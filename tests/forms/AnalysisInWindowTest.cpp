// An analysis in the main window: Button1 pressed with the mouse, every
// prompt answered with keys, the results read back from the columns and the
// chart, the errors read back from the boxes they appear in.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisRun.h"
#include "Application.h"
#include "DecimalSeparator.h"
#include "FloatingPointSetting.h"
#include "ModalScript.h"
#include "StopBox.h"
#include "Unit1.h"
#include "WrappedText.h"

namespace {

using Lines = std::vector<std::string>;

const QString kProgramFile = QStringLiteral("C:\\Tools\\TREND.EXE");
const std::string kTitle = "Trend";            // caption of the standard box
const std::string kProgramName = "TREND.EXE";  // caption of the math-error box

Lines LinesOf(const TMemo* memo) {
  Lines lines;
  for (int i = 0; i < memo->Lines()->Count(); ++i) lines.push_back(memo->Lines()->Strings(i).toStdString());
  return lines;
}

Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct Point {
  double x, y;
  std::string label;
  QColor color;
  friend bool operator==(const Point&, const Point&) = default;
};

std::vector<Point> PointsOf(const TLineSeries* series) {
  std::vector<Point> points;
  for (int i = 0; i < series->Count(); ++i) {
    points.push_back({series->XValue(i), series->YValue(i), series->Label(i).toStdString(), series->SeriesColor()});
  }
  return points;
}

std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.label << ", " << p.color.name().toStdString() << ")";
}

// Everything the window shows that a run can change.
struct WindowContent {
  std::vector<Lines> memos;
  std::vector<Point> series1, series2;
  friend bool operator==(const WindowContent&, const WindowContent&) = default;
};

class AnalysisInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    morbane::ApplyFloatingPointSetting();
    application_ = std::make_unique<TApplication>(kProgramFile);
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  void TearDown() override { application_.reset(); }

  // Presses Button1 and answers the windows that open, in turn.
  const std::vector<SeenModal>& Press(std::vector<ModalScript::Action> actions) {
    script_ = std::make_unique<ModalScript>(std::move(actions));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(script_->ActionsLeft(), 0) << "fewer windows opened than answers were given";
    EXPECT_EQ(script_->Unexpected(), 0) << "more windows opened than answers were given";
    return script_->Seen();
  }

  static WindowContent Content() {
    WindowContent content;
    for (const TMemo* memo :
         {Form1->Memo1, Form1->Memo2, Form1->Memo3, Form1->Memo4, Form1->Memo5, Form1->Memo6, Form1->Memo7}) {
      content.memos.push_back(LinesOf(memo));
    }
    content.series1 = PointsOf(Form1->Series1);
    content.series2 = PointsOf(Form1->Series2);
    return content;
  }

  // The standard box as it should show an error.
  static void ExpectStandardBox(const SeenModal& box, const std::string& text) {
    EXPECT_EQ(box.ClassName, "QMessageBox");
    EXPECT_EQ(box.Caption.toStdString(), kTitle);
    EXPECT_EQ(box.Text.toStdString(), text);
  }

  std::unique_ptr<TApplication> application_;
  std::unique_ptr<ModalScript> script_;
};

std::vector<ModalScript::Action> Answers(const std::vector<QString>& texts) {
  std::vector<ModalScript::Action> actions;
  for (const QString& text : texts) actions.push_back(Type(text));
  return actions;
}

std::vector<ModalScript::Action> With(std::vector<ModalScript::Action> actions, ModalScript::Action last) {
  actions.push_back(std::move(last));
  return actions;
}

const Lines kEmpty{""};
const Lines kEquationHead{"y=a+bx"};
const Lines kRateHead{"Last year rate of ", "growth="};

TEST_F(AnalysisInWindow, AcceptingEveryDefaultAnalysesTheYearsThemselves) {
  const auto& seen = Press(std::vector<ModalScript::Action>(6, Accept()));
  ASSERT_EQ(seen.size(), 6u);
  const char* const prompts[] = {"Enter since what year to make the analysis",
                                 "Enter on what year to make the analysis"};
  const char* const defaults[] = {"1999", "2002", "1999", "2000", "2001", "2002"};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Caption, "Enter") << i;
    EXPECT_EQ(seen[i].Text.toStdString(), i < 2 ? prompts[i] : "Enter morbane for the next year") << i;
    EXPECT_EQ(seen[i].Field.toStdString(), defaults[i]) << i;
    EXPECT_EQ(seen[i].Selected, seen[i].Field) << "default wholly selected in box " << i;
  }
  EXPECT_EQ(seen[0].FieldDescription, "");
  EXPECT_EQ(seen[3].FieldDescription, "Year 2000, 2 of 4");
  const Lines years{"1999", "2000", "2001", "2002"};
  const WindowContent content = Content();
  EXPECT_EQ(content.memos[0], Concat(kEmpty, years));
  EXPECT_EQ(content.memos[1], Concat(kEmpty, years));
  EXPECT_EQ(content.memos[2], Concat(kEmpty, years));
  EXPECT_EQ(content.memos[3], Concat(kEmpty, {"0", "0", "0", "0"}));
  EXPECT_EQ(content.memos[4], Concat(kEquationHead, {"a=1998", "b=1"}));
  EXPECT_EQ(content.memos[5], Concat(kRateHead, {"1.00049999958319", "Rate of a gain =", "0.0499999597668648"}));
  EXPECT_EQ(content.memos[6], Concat(kEmpty, {"Morbane tends to increase", "The tendency stable"}));
  std::vector<Point> red, green;
  for (int i = 0; i < 4; ++i) {
    red.push_back({double(i), 1999.0 + i, years[i], QColor(255, 0, 0)});
    green.push_back({double(i), 1999.0 + i, years[i], QColor(0, 128, 0)});
  }
  EXPECT_EQ(content.series1, red);
  EXPECT_EQ(content.series2, green);
}

TEST_F(AnalysisInWindow, ThreeYearsShowTheFittedLineInColumnsAndChart) {
  Press(Answers({"2000", "2002", "10", "12", "15"}));
  const WindowContent content = Content();
  EXPECT_EQ(content.memos[0], Concat(kEmpty, {"2000", "2001", "2002"}));
  EXPECT_EQ(content.memos[1], Concat(kEmpty, {"10", "12", "15"}));
  EXPECT_EQ(content.memos[2], Concat(kEmpty, {"9.83333396911621", "12.3333339691162", "14.8333339691162"}));
  EXPECT_EQ(content.memos[3], Concat(kEmpty, {"0.166666030883789", "-0.333333969116211", "0.166666030883789"}));
  EXPECT_EQ(content.memos[4], Concat(kEquationHead, {"a=7.33333349227905", "b=2.5"}));
  EXPECT_EQ(content.series1, (std::vector<Point>{{0, 10, "2000", QColor(255, 0, 0)},
                                                 {1, 12, "2001", QColor(255, 0, 0)},
                                                 {2, 15, "2002", QColor(255, 0, 0)}}));
  ASSERT_EQ(content.series2.size(), 3u);
  EXPECT_EQ(content.series2[0].y, 9.83333396911621094);
  EXPECT_EQ(content.series2[2].label, "2002");
  // What the window shows is exactly what the run produced.
  struct Recorder : morbane::ResultSink, morbane::AnswerSource {
    std::vector<Lines> memos = std::vector<Lines>(7);
    std::vector<std::string> answers{"2000", "2002", "10", "12", "15"};
    std::size_t next = 0;
    std::string Ask(std::string_view, std::string_view, std::string_view, std::string_view) override {
      return answers.at(next++);
    }
    void AddLine(morbane::ResultColumn c, std::string_view t) override { memos[int(c) - 1].emplace_back(t); }
    void AddPoint(morbane::ResultSeries, double, std::string_view) override {}
    void ShowMathError(std::string_view) override {}
  } core;
  morbane::RunTrendAnalysis(core, core, {});
  EXPECT_EQ(content.memos[5], Concat(kRateHead, core.memos[5]));
  EXPECT_EQ(content.memos[6], Concat(kEmpty, core.memos[6]));
  EXPECT_EQ(core.memos[6].front(), "Morbane tends to increase");
}

TEST_F(AnalysisInWindow, CancelEscapeAndCloseAreTheSameAsAcceptingTheDefault) {
  Press(std::vector<ModalScript::Action>(6, Accept()));
  const WindowContent byDefault = Content();
  application_.reset();
  SetUp();
  Press({ClickButton("Cancel"), Type("2010", Qt::Key_Escape), CloseWindow(), Type("5", Qt::Key_Escape),
         ClickButton("Cancel"), PressKey(Qt::Key_Escape)});
  EXPECT_EQ(Content(), byDefault);
}

struct RefusedAnswer {
  const char* name;
  std::vector<QString> answers;
  std::string boxText;
};

TEST_F(AnalysisInWindow, RefusedAnswersShowTheStandardBoxAndLeaveTheWindowUnchanged) {
  const RefusedAnswer cases[] = {
      {"year abc", {"abc"}, "'abc' is not a valid integer value."},
      {"value with blanks", {"1999", "2002", "  12x"}, "'  12x' is not a valid floating point value."},
      {"1e39 overflows single precision", {"1999", "2002", "1e39"}, "Floating point overflow."},
      {"31 years before any value box",
       {"2000", "2030"},
       "The period from 2000 to 2030 has 31 years; at most 30 years can be analysed."},
  };
  const WindowContent before = Content();
  for (const RefusedAnswer& c : cases) {
    const auto& seen = Press(With(Answers(c.answers), Accept()));
    ASSERT_EQ(seen.size(), c.answers.size() + 1) << c.name << ": no further box opened before the error";
    for (std::size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(seen[i].Caption, "Enter") << c.name;
    ExpectStandardBox(seen.back(), c.boxText);
    EXPECT_EQ(Content(), before) << c.name;
  }
  // The window goes on: the next press runs normally.
  Press(std::vector<ModalScript::Action>(6, Accept()));
  EXPECT_EQ(LinesOf(Form1->Memo5), Concat(kEquationHead, {"a=1998", "b=1"}));
}

TEST_F(AnalysisInWindow, NegativeRatioShowsTheMathErrorThenEndsWithInvalidOperation) {
  const auto& seen = Press(With(With(Answers({"2000", "2002", "10", "4", "0"}), Accept()), Accept()));
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[5].ClassName, "QMessageBox");
  EXPECT_EQ(seen[5].Caption.toStdString(), kProgramName);
  EXPECT_EQ(seen[5].Text, "pow: DOMAIN error");
  ExpectStandardBox(seen[6], "Invalid floating point operation.");
  const WindowContent content = Content();
  EXPECT_EQ(content.memos[0], Concat(kEmpty, {"2000", "2001", "2002"}));
  EXPECT_EQ(content.memos[4].size(), 3u) << "a= and b= shown";
  EXPECT_EQ(content.memos[5], Concat(kRateHead, {"NAN", "Rate of a gain =", "NAN"}));
  EXPECT_EQ(content.memos[6], kEmpty);
  EXPECT_EQ(content.series1.size(), 3u);
  EXPECT_EQ(content.series2.size(), 3u);
}

TEST_F(AnalysisInWindow, TwoRunsAccumulateInEveryColumnAndBothSeries) {
  Press(std::vector<ModalScript::Action>(6, Accept()));
  Press(Answers({"2000", "2002", "10", "12", "15"}));
  const WindowContent content = Content();
  EXPECT_EQ(content.memos[0], (Lines{"", "1999", "2000", "2001", "2002", "2000", "2001", "2002"}));
  EXPECT_EQ(content.memos[1], (Lines{"", "1999", "2000", "2001", "2002", "10", "12", "15"}));
  EXPECT_EQ(content.memos[3].size(), 8u);
  EXPECT_EQ(content.memos[4], (Lines{"y=a+bx", "a=1998", "b=1", "a=7.33333349227905", "b=2.5"}));
  EXPECT_EQ(content.memos[5].size(), 2u + 3 + 3);
  EXPECT_EQ(content.memos[6].size(), 1u + 2 + 2);
  for (const auto* series : {&content.series1, &content.series2}) {
    ASSERT_EQ(series->size(), 7u);
    for (std::size_t i = 0; i < series->size(); ++i) EXPECT_EQ((*series)[i].x, double(i));
    EXPECT_EQ((*series)[3].label, "2002");
    EXPECT_EQ((*series)[4].label, "2000");
  }
  EXPECT_EQ(content.series1[6].y, 15);
}

// A locale announced while the program runs; the system's again at the end.
class AnnouncedLocale {
 public:
  explicit AnnouncedLocale(const QLocale& locale) {
    Announce([locale] { return locale; });
  }
  ~AnnouncedLocale() {
    Announce([] { return QLocale::system(); });
  }

 private:
  static void Announce(std::function<QLocale()> source) {
    SetDecimalSeparatorLocaleSource(std::move(source));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
};

TEST_F(AnalysisInWindow, CommaLocaleReadsAndWritesDecimalCommas) {
  AnnouncedLocale comma(QLocale(QLocale::German, QLocale::Germany));
  Press(Answers({"2000", "2001", "12,5", " 13,25 "}));
  EXPECT_EQ(LinesOf(Form1->Memo2), (Lines{"", "12,5", "13,25"}));
  EXPECT_EQ(LinesOf(Form1->Memo5), (Lines{"y=a+bx", "a=11,75", "b=0,75"}));
  const WindowContent before = Content();
  const auto& seen = Press(With(Answers({"2000", "2001", "12.5"}), Accept()));
  ASSERT_EQ(seen.size(), 4u);
  ExpectStandardBox(seen.back(), "'12.5' is not a valid floating point value.");
  EXPECT_EQ(Content(), before);
}

}  // namespace

namespace {

// Reads what a stop box shows while it is open, then closes it with Return.
struct ShownMessage {
  QStringList rows;
  bool rowsFit = true;
  bool insideTheBox = false;
};

ModalScript::Action ReadShownMessage(ShownMessage& shown) {
  return [&shown](QWidget& modal) {
    auto* text = modal.findChild<WrappedText*>(QString::fromLatin1(kStopBoxTextObjectName));
    if (text == nullptr || !text->isVisible()) {
      ADD_FAILURE() << "the box shows no wrapped text";
    } else {
      shown.rows = text->Rows();
      const QFontMetricsF metrics(text->font());
      for (const QString& row : shown.rows) shown.rowsFit &= metrics.horizontalAdvance(row.trimmed()) <= text->width();
      const QRect place(text->mapTo(&modal, QPoint(0, 0)), text->size());
      shown.insideTheBox = modal.rect().contains(place) && text->height() >= text->heightForWidth(text->width());
    }
    QTest::keyClick(&modal, Qt::Key_Return);
  };
}

TEST_F(AnalysisInWindow, ALongAnswerIsShownWholeInTheErrorBox) {
  ShownMessage shown;
  const auto& seen = Press({Type(QString(300, QLatin1Char('9'))), ReadShownMessage(shown)});
  ASSERT_EQ(seen.size(), 2u);
  // The input box takes 255 characters, as the form library's does.
  const std::string message = "'" + std::string(255, '9') + "' is not a valid integer value.";
  ExpectStandardBox(seen.back(), message);
  EXPECT_EQ(shown.rows.join(QString()).toStdString(), message) << "every character shown, the closing quote too";
  EXPECT_GT(shown.rows.size(), 2) << "the digits go on in further rows";
  EXPECT_TRUE(shown.rowsFit) << "no row wider than the text's place";
  EXPECT_TRUE(shown.insideTheBox) << "every row inside the box";
}

std::vector<std::string> ValueAxisTexts() {
  std::vector<std::string> texts;
  for (const QString& text : Form1->Chart1->LeftAxisTexts()) texts.push_back(text.toStdString());
  return texts;
}

TEST_F(AnalysisInWindow, TheValueAxisWritesNumbersAsTheColumnsDo) {
  Press(Answers({"2000", "2001", "1e37", "1e38"}));
  EXPECT_EQ(LinesOf(Form1->Memo2), (Lines{"", "9.99999993381581E36", "9.99999968028569E37"}));
  EXPECT_EQ(ValueAxisTexts(),
            (std::vector<std::string>{"1E37", "2E37", "3E37", "4E37", "5E37", "6E37", "7E37", "8E37", "9E37"}));
}

TEST_F(AnalysisInWindow, TheValueAxisWritesTheDecimalSymbolInForce) {
  AnnouncedLocale comma(QLocale(QLocale::German, QLocale::Germany));
  Press(Answers({"2000", "2001", "0,5", "1,5"}));
  EXPECT_EQ(ValueAxisTexts(),
            (std::vector<std::string>{"0,5", "0,6", "0,7", "0,8", "0,9", "1", "1,1", "1,2", "1,3", "1,4", "1,5"}));
}

TEST_F(AnalysisInWindow, UnderALocaleWithItsOwnDigitsTheValueAxisWritesASCIIDigits) {
  const QLocale pashto(QLocale::Pashto, QLocale::Afghanistan);
  AnnouncedLocale announced(pashto);
  Form1->Chart1->setLocale(pashto);
  const QString separator = pashto.decimalPoint();
  Press(Answers({"2000", "2002", "1", "2", "4"}));
  EXPECT_EQ(LinesOf(Form1->Memo3)[1], "0" + separator.toStdString() + "833333313465118");
  std::vector<std::string> expected;
  for (const char* text : {"1", "1.5", "2", "2.5", "3", "3.5", "4"}) {
    expected.push_back(QString::fromLatin1(text).replace(QLatin1Char('.'), separator).toStdString());
  }
  EXPECT_EQ(ValueAxisTexts(), expected);
}

}  // namespace
