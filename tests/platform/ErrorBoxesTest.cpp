// Both error boxes: the standard box's text with its full stop, the
// captions, and an error escaping a handler, after which the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "Application.h"
#include "Button.h"
#include "MathErrorBox.h"
#include "ModalScript.h"
#include "StandardErrorBox.h"

namespace {

class ErrorBoxTest : public ::testing::Test {
 protected:
  // A shown window with one button whose click handler is given.
  void ShowButton(std::function<void()> onClick) {
    button.resize(100, 25);
    button.SetOnClick(std::move(onClick));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  TApplication application{QStringLiteral("C:\\Tools\\TREND.EXE")};
  // Every message box is closed with Return, as a user would.
  ModalScript closer{{}, Accept()};
  QWidget window;
  TButton button{&window};
};

TEST_F(ErrorBoxTest, StandardBoxShowsMessageWithFullStopUnderTheTitle) {
  application.ShowException("'abc' is not a valid integer value");
  ASSERT_EQ(closer.Seen().size(), 1u);
  const SeenModal& box = closer.Seen()[0];
  EXPECT_EQ(box.Caption, "Trend");
  EXPECT_EQ(box.Text, "'abc' is not a valid integer value.");
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, 1);
  EXPECT_TRUE(box.ApplicationModal);
}

TEST_F(ErrorBoxTest, MarkupInAMessageIsShownAsTyped) {
  application.ShowException("'<b>1</b>' is not a valid integer value");
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].Text, "'<b>1</b>' is not a valid integer value.");
}

TEST_F(ErrorBoxTest, MathErrorBoxShowsTextAsFormedUnderTheFileName) {
  ShowMathErrorBox(QStringLiteral("pow: DOMAIN error"));
  ASSERT_EQ(closer.Seen().size(), 1u);
  const SeenModal& box = closer.Seen()[0];
  EXPECT_EQ(box.Caption, "TREND.EXE");
  EXPECT_EQ(box.Text, "pow: DOMAIN error");
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, 1);
}

TEST_F(ErrorBoxTest, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  int clicks = 0;
  ShowButton([&clicks] {
    ++clicks;
    throw std::runtime_error("Floating point division by zero");
  });

  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].Caption, "Trend");
  EXPECT_EQ(closer.Seen()[0].Text, "Floating point division by zero.");
  EXPECT_FALSE(button.isDown());

  // The next press runs the handler again and shows the next error.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(closer.Seen().size(), 2u);
}

TEST_F(ErrorBoxTest, ReturnOnTheFocusedButtonPressesIt) {
  int clicks = 0;
  ShowButton([&clicks] { ++clicks; });
  button.setFocus();
  QTest::keyClick(&button, Qt::Key_Return);
  QTest::keyClick(&button, Qt::Key_Space);
  // Return animates the press and clicks a moment later.
  for (int wait = 0; wait < 200 && clicks < 2; ++wait) QTest::qWait(10);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(closer.Seen().empty());
}

TEST_F(ErrorBoxTest, ObjectThatIsNoExceptionShowsTheEmptyMessage) {
  ShowButton([] { throw 42; });
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].Text, "");
  EXPECT_EQ(closer.Seen()[0].Caption, "Trend");
}

}  // namespace
