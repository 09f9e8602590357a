#pragma once
// For window tests: records every message box that opens while it lives
// and closes each with a real Return key press, as a user would.
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool applicationModal = false;
};

class ModalBoxCloser : public QObject {
 public:
  ModalBoxCloser() {
    connect(&poll_, &QTimer::timeout, this, [this] { CloseOpenBox(); });
    poll_.start(5);
  }

  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                     box->windowModality() == Qt::ApplicationModal});
    QTest::keyClick(box, Qt::Key_Return);
  }

  QTimer poll_;
  std::vector<SeenBox> seen_;
};
