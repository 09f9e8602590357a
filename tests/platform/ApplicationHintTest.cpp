// The application's Hint follows the pointer: the hint of the widget under
// it or of its nearest enclosing widget with one, OnHint only on a change.
#include <gtest/gtest.h>

#include <QTest>

#include "Application.h"
#include "ControlHint.h"

namespace {

class ApplicationHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application.SetOnHint([this] { seen.push_back(application.Hint()); });
    window.setGeometry(50, 50, 300, 200);
    panel = new QWidget(&window);
    panel->setGeometry(0, 0, 150, 200);
    SetControlHint(panel, "panel hint");
    inner = new QWidget(panel);
    inner->setGeometry(10, 10, 50, 50);
    twin = new QWidget(&window);
    twin->setGeometry(150, 0, 50, 200);
    SetControlHint(twin, "panel hint");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void MoveTo(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QCoreApplication::processEvents();
  }

  TApplication application{QStringLiteral("/usr/bin/morbane")};
  QWidget window;
  QWidget* panel = nullptr;
  QWidget* inner = nullptr;
  QWidget* twin = nullptr;
  std::vector<QString> seen;
};

TEST_F(ApplicationHintTest, HintComesFromTheNearestWidgetThatHasOne) {
  MoveTo(inner, {20, 20});
  EXPECT_EQ(application.Hint(), "panel hint");
  MoveTo(&window, {250, 100});
  EXPECT_EQ(application.Hint(), "");
  EXPECT_EQ(seen, (std::vector<QString>{"panel hint", ""}));
}

TEST_F(ApplicationHintTest, MovingBetweenPlacesWithTheSameHintCallsOnHintOnce) {
  MoveTo(panel, {100, 100});
  MoveTo(inner, {20, 20});
  MoveTo(twin, {20, 100});
  MoveTo(panel, {120, 150});
  EXPECT_EQ(seen, (std::vector<QString>{"panel hint"}));
}

}  // namespace
