#include "WindowRunAdapters.h"

#include <QColor>
#include <QString>

#include "Chart.h"
#include "InputBox.h"
#include "MathErrorBox.h"
#include "Memo.h"
#include "Unit1.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::string InputBoxAnswers::Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText) {
  return InputBox(FromUtf8(caption), FromUtf8(prompt), FromUtf8(defaultText)).toUtf8().toStdString();
}

void WindowResults::AddLine(morbane::ResultColumn column, std::string_view text) {
  Column(column).Lines()->Add(FromUtf8(text));
}

void WindowResults::AddPoint(morbane::ResultSeries series, double value, std::string_view label,
                             morbane::PointColor color) {
  Series(series).Add(value, FromUtf8(label), QColor(color.Red, color.Green, color.Blue));
}

void WindowResults::ShowMathError(std::string_view text) { ShowMathErrorBox(FromUtf8(text)); }

TMemo& WindowResults::Column(morbane::ResultColumn column) const {
  switch (column) {
    case morbane::ResultColumn::Memo1: return *form_.Memo1;
    case morbane::ResultColumn::Memo2: return *form_.Memo2;
    case morbane::ResultColumn::Memo3: return *form_.Memo3;
    case morbane::ResultColumn::Memo4: return *form_.Memo4;
    case morbane::ResultColumn::Memo5: return *form_.Memo5;
    case morbane::ResultColumn::Memo6: return *form_.Memo6;
    case morbane::ResultColumn::Memo7: return *form_.Memo7;
  }
  return *form_.Memo7;
}

TLineSeries& WindowResults::Series(morbane::ResultSeries series) const {
  return series == morbane::ResultSeries::Series1 ? *form_.Series1 : *form_.Series2;
}
