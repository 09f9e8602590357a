// The start-up sequence: the main window first and shown, the help window
// hidden, the loop until the main window closes, and start-up failures
// reported once through the standard box.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "Application.h"
#include "Errors.h"
#include "ModalScript.h"
#include "StartUp.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

class StartUpTest : public ::testing::Test {
 protected:
  TApplication application{QStringLiteral("/usr/local/bin/morbane")};
  // Every message box is closed with Return, as a user would.
  ModalScript closer{{}, Accept()};
};

TEST_F(StartUpTest, MainWindowShowsAndItsCloseEndsTheProgram) {
  bool mainShown = false, helpShown = true, ranOnAfterHelpClosed = false;
  QTimer::singleShot(50, [&] {
    mainShown = Form1->isVisible();
    helpShown = Form2->isVisible();
    Form2->show();
    Form2->close();
    QTimer::singleShot(50, [&] {
      ranOnAfterHelpClosed = true;
      Form1->close();
    });
  });
  EXPECT_EQ(StartMorbane(), 0);
  EXPECT_TRUE(mainShown);
  EXPECT_FALSE(helpShown);
  EXPECT_TRUE(ranOnAfterHelpClosed);
  EXPECT_EQ(application.MainForm(), Form1);
  EXPECT_TRUE(closer.Seen().empty());
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheProgramWhileHelpIsOpen) {
  QTimer::singleShot(50, [] {
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    Form1->close();
  });
  EXPECT_EQ(StartMorbane(), 0);
  EXPECT_TRUE(Form2->isVisible());
}

struct FailureCase {
  const char* name;
  std::function<void()> raise;
  const char* shown;
};

TEST_F(StartUpTest, FailureIsReportedOnceAndTheSequenceEnds) {
  const FailureCase cases[] = {
      {"program error", [] { throw morbane::EConvertError("'x' is not a valid integer value"); },
       "'x' is not a valid integer value."},
      {"platform error", [] { throw std::runtime_error("Out of memory"); }, "Out of memory."},
      {"no error object", [] { throw 42; }, ""},
  };
  for (const FailureCase& c : cases) {
    const std::size_t before = closer.Seen().size();
    bool ranOn = false;
    EXPECT_EQ(RunGuardedStartUp([&] {
                c.raise();
                ranOn = true;
              }),
              0);
    EXPECT_FALSE(ranOn) << c.name;
    ASSERT_EQ(closer.Seen().size(), before + 1) << c.name;
    EXPECT_EQ(closer.Seen().back().Text, c.shown) << c.name;
    EXPECT_EQ(closer.Seen().back().Caption, "morbane") << c.name;
    EXPECT_EQ(closer.Seen().back().Icon, QMessageBox::Critical) << c.name;
  }
}

class FailingForm : public TForm {
 public:
  FailingForm() { throw std::runtime_error("The window could not be created"); }
};

TEST_F(StartUpTest, FormThatFailsToConstructLeavesItsReferenceEmptyAndNothingLaterRuns) {
  FailingForm* failing = nullptr;
  EXPECT_EQ(RunGuardedStartUp([&] {
              application.CreateForm(failing);
              application.CreateForm(Form2);
            }),
            0);
  EXPECT_EQ(failing, nullptr);
  EXPECT_EQ(Form2, nullptr);
  EXPECT_EQ(application.MainForm(), nullptr);
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].Text, "The window could not be created.");
}

}  // namespace
