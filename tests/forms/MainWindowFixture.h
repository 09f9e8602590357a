#pragma once
// Both windows as the program creates them, with the main window shown.
#include <gtest/gtest.h>

#include <QTest>

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  // A move with no button held, over a point of a control of the window.
  static void MoveTo(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QCoreApplication::processEvents();
  }

  TApplication application{QStringLiteral("/usr/local/bin/morbane")};
};
