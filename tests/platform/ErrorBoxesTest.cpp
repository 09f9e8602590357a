// Both error boxes: the full-stop rule of the standard box, the captions,
// and an error escaping a handler, after which the program goes on.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

#include "Application.h"
#include "Button.h"
#include "MathErrorBox.h"
#include "ModalBoxCloser.h"
#include "StandardErrorBox.h"

namespace {

struct FullStopCase {
  const char* message;
  const char* shown;
};

class FullStopRuleTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRuleTest, FullStopFollowsTheLastByte) {
  EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    LastCharacters, FullStopRuleTest,
    ::testing::Values(FullStopCase{"Floating point overflow", "Floating point overflow."},
                      FullStopCase{"code 7", "code 7."}, FullStopCase{"Note:", "Note:."},
                      FullStopCase{"Why?", "Why?."}, FullStopCase{"Done.", "Done."},
                      FullStopCase{"trailing blank ", "trailing blank "},
                      FullStopCase{"(in brackets)", "(in brackets)"}, FullStopCase{"dash-", "dash-"},
                      FullStopCase{"wow!", "wow!"}, FullStopCase{"slash/", "slash/."},
                      FullStopCase{"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                      FullStopCase{"ends in \xc3\xa9", "ends in \xc3\xa9."}, FullStopCase{"", ""}));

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
  ModalBoxCloser closer;
  QWidget window;
  TButton button{&window};
};

TEST_F(ErrorBoxTest, StandardBoxShowsMessageWithFullStopUnderTheTitle) {
  application.ShowException("'abc' is not a valid integer value");
  ASSERT_EQ(closer.Seen().size(), 1u);
  const SeenBox& box = closer.Seen()[0];
  EXPECT_EQ(box.caption, "Trend");
  EXPECT_EQ(box.text, "'abc' is not a valid integer value.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, 1);
  EXPECT_TRUE(box.applicationModal);
}

TEST_F(ErrorBoxTest, MarkupInAMessageIsShownAsTyped) {
  application.ShowException("'<b>1</b>' is not a valid integer value");
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].text, "'<b>1</b>' is not a valid integer value.");
}

TEST_F(ErrorBoxTest, MathErrorBoxShowsTextAsFormedUnderTheFileName) {
  ShowMathErrorBox(QStringLiteral("pow: DOMAIN error"));
  ASSERT_EQ(closer.Seen().size(), 1u);
  const SeenBox& box = closer.Seen()[0];
  EXPECT_EQ(box.caption, "TREND.EXE");
  EXPECT_EQ(box.text, "pow: DOMAIN error");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, 1);
}

TEST_F(ErrorBoxTest, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  int clicks = 0;
  ShowButton([&clicks] {
    ++clicks;
    throw std::runtime_error("Floating point division by zero");
  });

  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].caption, "Trend");
  EXPECT_EQ(closer.Seen()[0].text, "Floating point division by zero.");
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
  EXPECT_EQ(closer.Seen()[0].text, "");
  EXPECT_EQ(closer.Seen()[0].caption, "Trend");
}

}  // namespace
