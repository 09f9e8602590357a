#include "InputBox.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kMaxAnswerLength = 255;
constexpr int kMinimumWidth = 320;

}  // namespace

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const QString& description) {
  QWidget* owner = QApplication::activeWindow();
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("InputBoxDialog"));
  dialog.setWindowTitle(caption);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setMinimumWidth(kMinimumWidth);

  auto* label = new QLabel(prompt, &dialog);
  label->setWordWrap(true);
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("InputBoxEdit"));
  edit->setMaxLength(kMaxAnswerLength);
  edit->setText(defaultText);
  edit->selectAll();
  edit->setAccessibleDescription(description);
  label->setBuddy(edit);

  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addLayout(buttons);

  dialog.adjustSize();
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  edit->setFocus();

  // Escape and the close button reject the box, which keeps the default.
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  return edit->text();
}
