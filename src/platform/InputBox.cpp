#include "InputBox.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

#include "SingleLineText.h"

namespace {

constexpr int kMaxAnswerLength = 255;
constexpr int kMinimumWidth = 320;

// The field takes text put into it at once (pasted, dropped, from an input
// method) up to the first line break, as a copied spreadsheet cell ends
// with one. The field never holds a break, so any break in a proposed text
// came with what was just put in, which ends at the caret: that part from
// the break up to the caret goes, and the text after the caret stays.
class SingleLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    for (;;) {
      const QByteArray utf8 = input.toUtf8();
      const std::string_view line = morbane::SingleLineText({utf8.constData(), static_cast<std::size_t>(utf8.size())});
      if (line.size() == static_cast<std::size_t>(utf8.size())) return Acceptable;
      const auto lineBreak =
          static_cast<int>(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).size());
      const int end = pos > lineBreak ? pos : static_cast<int>(input.size());
      input.remove(lineBreak, end - lineBreak);
      pos = lineBreak;
    }
  }
};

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
  edit->setValidator(new SingleLineValidator(edit));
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
