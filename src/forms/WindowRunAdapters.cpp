#include "WindowRunAdapters.h"

#include <QString>

#include "Chart.h"
#include "ChartAccessible.h"
#include "InputBox.h"
#include "MathErrorBox.h"
#include "Memo.h"
#include "Unit1.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::string InputBoxAnswers::Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                                 std::string_view description) {
  return InputBox(FromUtf8(caption), FromUtf8(prompt), FromUtf8(defaultText), FromUtf8(description))
      .toUtf8()
      .toStdString();
}

void WindowResults::AddLine(morbane::ResultColumn column, std::string_view text) {
  Column(column).Lines()->Add(FromUtf8(text));
}

void WindowResults::AddPoint(morbane::ResultSeries series, double value, std::string_view label) {
  TLineSeries& line = Series(series);
  NotifyChartPointAdded(*form_.Chart1, line, line.Add(value, FromUtf8(label)));
}

void WindowResults::ShowMathError(std::string_view text) { ShowMathErrorBox(FromUtf8(text)); }

TMemo& WindowResults::Column(morbane::ResultColumn column) const { return form_.Memo(column); }

TLineSeries& WindowResults::Series(morbane::ResultSeries series) const {
  return series == morbane::ResultSeries::Series1 ? *form_.Series1 : *form_.Series2;
}
