#include "HeaderControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <vector>

#include "AccessibleFactory.h"
#include "HeaderDividers.h"
#include "MessageGuard.h"

void THeaderSection::SetText(const QString& text) {
  text_ = text;
  header_.update();
}

void THeaderSection::SetWidth(int width) {
  width = morbane::forms::KeptWidth(width, minWidth_, maxWidth_);
  if (width == width_) return;
  width_ = width;
  header_.update();
}

int THeaderSection::Left() const {
  int left = 0;
  for (int k = 0; k < index_; ++k) left += header_.Sections()->Items(k)->Width();
  return left;
}

THeaderSection* THeaderSections::Add() {
  sections_.push_back(std::unique_ptr<THeaderSection>(new THeaderSection(header_, Count())));
  header_.update();
  return sections_.back().get();
}

THeaderControl::THeaderControl(QWidget* parent) : TControl<QWidget>(parent), sections_(*this) {
  InstallAccessibleFactory();
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

THeaderControl::~THeaderControl() = default;

QSize THeaderControl::sizeHint() const { return {100, 17}; }

THeaderSection* THeaderControl::DividerAt(int x) const {
  std::vector<int> widths;
  for (int k = 0; k < sections_.Count(); ++k) widths.push_back(sections_.Items(k)->Width());
  const int index = morbane::forms::DividerAt(widths, x);
  return index < 0 ? nullptr : sections_.Items(index);
}

void THeaderControl::RaiseSectionTrack(THeaderSection* section, int width, TSectionTrackState state) {
  CallGuarded(onSectionTrack_, this, section, width, state);
}

void THeaderControl::ReportTracking(int x, TSectionTrackState state) {
  THeaderSection* section = tracked_;
  section->SetWidth(drag_.TrackedWidth(x));
  drag_.Reported(x, section->Width());
  RaiseSectionTrack(section, drag_.reportedWidth, state);
}

void THeaderControl::StopTracking() {
  tracked_ = nullptr;
  unsetCursor();
}

void THeaderControl::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || tracked_ != nullptr) return;
  THeaderSection* section = DividerAt(event->position().toPoint().x());
  if (section == nullptr) return;
  tracked_ = section;
  drag_ = morbane::forms::DividerDrag::Pressed(event->position().toPoint().x(), section->Width());
  RaiseSectionTrack(section, drag_.reportedWidth, tsTrackBegin);
}

void THeaderControl::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const int x = event->position().toPoint().x();
  // A drag that lost its button (an error box took the release) is over.
  if (tracked_ != nullptr && !(event->buttons() & Qt::LeftButton)) StopTracking();
  if (tracked_ == nullptr) {
    if (DividerAt(x) != nullptr)
      setCursor(Qt::SplitHCursor);
    else
      unsetCursor();
    return;
  }
  if (fullDrag_) RaiseSectionTrack(tracked_, drag_.ProposedWidth(x), tsTrackMove);
  if (tracked_ != nullptr) ReportTracking(x, tsTrackMove);
}

void THeaderControl::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || tracked_ == nullptr) return;
  ReportTracking(event->position().toPoint().x(), tsTrackEnd);
  StopTracking();
}

void THeaderControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionHeader option;
  option.initFrom(this);
  option.orientation = Qt::Horizontal;
  option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  int left = 0;
  for (int k = 0; k < sections_.Count(); ++k) {
    const THeaderSection* section = sections_.Items(k);
    option.rect = QRect(left, 0, section->Width(), height());
    option.text = section->Text();
    option.section = k;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    left += section->Width();
  }
  // The rest of the row, past the last section, is an empty header.
  if (left < width()) {
    option.rect = QRect(left, 0, width() - left, height());
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
  }
}
