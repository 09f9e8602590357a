// The help window: its text and place, shown by Button2, one window only,
// hidden on close with its text kept.
#include <QApplication>

#include "MainWindowFixture.h"

namespace {

int VisibleHelpWindows() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && qobject_cast<TForm2*>(window) != nullptr) ++count;
  return count;
}

TEST_F(MainWindowTest, HelpWindowHoldsItsTextAtItsPlace) {
  EXPECT_EQ(Form2->Caption(), "Help");
  EXPECT_EQ(Form2->frameGeometry().topLeft(), QPoint(230, 120));
  EXPECT_EQ(Form2->size(), QSize(410, 138));
  EXPECT_EQ(Form2->Memo1->geometry(), QRect(8, 8, 393, 121));
  EXPECT_EQ(Form2->font().pixelSize(), 11);
  const QStringList expected{
      "The program calculates the analysis much? Years (summer) dynamics (changes).",
      "Though she  is possible for using and for annual dynamics (changes) of morbane.",
      "For the beginning jobs it is necessary to press the button To start (begin) the ",
      "analysis, and an input (entrance)",
      "dialogue questions to enter the necessary information.",
      "The program is constructed on a principle of calculation linear dependences.",
      "Except for it there is a Rate of growth, rate gain - which show on",
      "degree expressivenesses tendencies.",
      "Technical support and questions on to the address: " + Form1->Label1->Caption(),
      "",
  };
  ASSERT_EQ(Form2->Memo1->Lines()->Count(), expected.size());
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Form2->Memo1->Lines()->Strings(i), expected[i]) << "line " << i + 1;
}

TEST_F(MainWindowTest, Button2ShowsTheOneHelpWindowInFront) {
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
  EXPECT_EQ(VisibleHelpWindows(), 1);
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  EXPECT_EQ(VisibleHelpWindows(), 1);
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(MainWindowTest, ClosedHelpWindowComesBackAsTheUserLeftIt) {
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
  Form2->Memo1->setFocus();
  QTest::keyClick(Form2->Memo1, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(Form2->Memo1, "my note");
  Form2->setGeometry(300, 200, 500, 300);
  const QString text = Form2->Memo1->Lines()->Text();
  const QRect place = Form2->geometry();

  Form2->close();
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(Form1->isVisible());

  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
  EXPECT_TRUE(text.endsWith("my note"));
  EXPECT_EQ(Form2->Memo1->Lines()->Text(), text);
  EXPECT_EQ(Form2->geometry(), place);
}

}  // namespace
