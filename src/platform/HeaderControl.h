#pragma once
// Our stand-in for the form library's header control: a row of sections
// whose widths the user drags at their right-hand dividers. Sections are
// not reordered. While a divider is dragged the control raises
// OnSectionTrack at the start, at every tracking step and at the end, and,
// with FullDrag on, also at every mouse move with the width last reported
// plus the pointer's travel since then (negative when dragged far left).
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "Control.h"
#include "HeaderDividers.h"

class THeaderControl;

enum TSectionTrackState { tsTrackBegin = 0, tsTrackMove = 1, tsTrackEnd = 2 };

class THeaderSection {
 public:
  static constexpr int kDefaultMaxWidth = 10000;

  const QString& Text() const { return text_; }
  void SetText(const QString& text);

  int Width() const { return width_; }
  // Kept within MinWidth..MaxWidth; the header redraws when it changes.
  void SetWidth(int width);
  int MinWidth() const { return minWidth_; }
  int MaxWidth() const { return maxWidth_; }

  // The sum of the widths of the sections before this one.
  int Left() const;
  int Index() const { return index_; }

 private:
  friend class THeaderSections;
  THeaderSection(THeaderControl& header, int index) : header_(header), index_(index) {}

  THeaderControl& header_;
  int index_;
  QString text_;
  int width_ = 50;
  int minWidth_ = 0;
  int maxWidth_ = kDefaultMaxWidth;
};

class THeaderSections {
 public:
  explicit THeaderSections(THeaderControl& header) : header_(header) {}

  THeaderSection* Add();
  int Count() const { return static_cast<int>(sections_.size()); }
  THeaderSection* Items(int index) const { return sections_.at(static_cast<std::size_t>(index)).get(); }

 private:
  THeaderControl& header_;
  std::vector<std::unique_ptr<THeaderSection>> sections_;
};

class THeaderControl : public TControl<QWidget> {
  Q_OBJECT

 public:
  using SectionTrackHandler =
      std::function<void(THeaderControl* header, THeaderSection* section, int width, TSectionTrackState state)>;

  explicit THeaderControl(QWidget* parent);
  ~THeaderControl() override;

  THeaderSections* Sections() { return &sections_; }

  void SetFullDrag(bool on) { fullDrag_ = on; }
  bool FullDrag() const { return fullDrag_; }

  void SetOnSectionTrack(SectionTrackHandler handler) { onSectionTrack_ = std::move(handler); }

  // The section whose divider lies under x, or null.
  THeaderSection* DividerAt(int x) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void RaiseSectionTrack(THeaderSection* section, int width, TSectionTrackState state);
  // The tracking notification: the width the drag gives the section.
  void ReportTracking(int x, TSectionTrackState state);
  void StopTracking();

  THeaderSections sections_;
  bool fullDrag_ = true;
  SectionTrackHandler onSectionTrack_;

  THeaderSection* tracked_ = nullptr;
  morbane::forms::DividerDrag drag_{};
};
