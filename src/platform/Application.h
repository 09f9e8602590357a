#pragma once
// Our stand-in for the form library's application object: it creates and
// owns the forms, runs the message loop until the main form closes, keeps the
// hint under the mouse pointer and shows the standard error box.
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class HintTracker;
class TForm;

class TApplication : public QObject {
  Q_OBJECT

 public:
  // The title is derived from the program file's name once, here.
  explicit TApplication(const QString& programFile = DefaultProgramFile());
  // Destroys the forms, the one created last first.
  ~TApplication() override;

  static QString DefaultProgramFile();

  // No initialisation procedures are registered; kept for the start-up
  // sequence's shape.
  void Initialize() {}

  // Constructs a form of the given class and stores it in the reference.
  // The first form created becomes the main form. If the constructor throws,
  // the reference is left null and the error goes on to the caller.
  template <typename FormClass>
  void CreateForm(FormClass*& reference) {
    reference = nullptr;
    auto form = std::make_unique<FormClass>();
    reference = form.get();
    Adopt(std::move(form), [&reference] { reference = nullptr; });
  }

  // Shows the main form and processes messages until Terminate.
  void Run();
  void Terminate();

  TForm* MainForm() const { return mainForm_; }
  const QString& Title() const { return title_; }
  const QString& ExeName() const { return exeName_; }

  // The hint of the control under the mouse pointer, or of its nearest
  // enclosing control that has one; empty where there is none.
  const QString& Hint() const { return hint_; }
  // Called, inside the message guard, each time Hint changes.
  void SetOnHint(std::function<void()> handler) { onHint_ = std::move(handler); }
  const std::function<void()>& OnHint() const { return onHint_; }

  // The standard error box for an error with this message (UTF-8).
  void ShowException(std::string_view message);
  // An error that escaped a handler: a drag or a pressed button is let go,
  // then the error's message goes to the standard box. A std::exception
  // shows what(); anything else shows the empty message.
  void HandleException(std::exception_ptr error);
  // A handler that ends with the standard box showing this text (UTF-8, its
  // full stop already added), as HandleException ends one: a run that an
  // error ended (RunToItsEnd).
  void EndHandlerWithErrorBox(std::string_view text);

  // Looks at what lies under the pointer now and updates Hint.
  void UpdateHint();

 private:
  void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
  void SetHint(const QString& hint);
  void ShowErrorBox(std::string_view text);

  struct OwnedForm {
    std::unique_ptr<TForm> form;
    std::function<void()> clearReference;  // of the global that names it
  };

  QString exeName_;
  QString title_;
  QString hint_;
  std::function<void()> onHint_;
  std::vector<OwnedForm> forms_;
  TForm* mainForm_ = nullptr;
  QEventLoop loop_;
  bool terminated_ = false;
  std::unique_ptr<HintTracker> hintTracker_;
};

// The single application object, present while one exists.
extern TApplication* Application;
