#pragma once
// Our stand-in for the form library's push button. Its click handler runs
// inside the message guard; Space, Enter and Return press it when focused.
#include <QPushButton>
#include <QString>
#include <functional>

#include "Control.h"

class TButton : public TControl<QPushButton> {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent);

  void SetCaption(const QString& caption) { setText(caption); }
  QString Caption() const { return text(); }

  void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> onClick_;
};
