// The windows as a screen reader gets them through Qt's accessibility
// interfaces, and what a keyboard alone reaches, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTest>

#include "FloatingPointSetting.h"
#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "UrlRecorder.h"

namespace {

QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class AccessibilityTest : public MainWindowTest {
 protected:
  void Press(std::vector<ModalScript::Action> actions) {
    ModalScript script(std::move(actions));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(script.ActionsLeft(), 0);
    EXPECT_EQ(script.Unexpected(), 0);
  }
};

const char* const kHeadings[] = {"Year",         "Morbane",        "Y=a+bxi",    "delta I=Yi-(a+bxi)",
                                 "The equation", "Rate of growth", "Conclusions"};

TEST_F(AccessibilityTest, ColumnsAreNamedByTheirHeadingsAndDescribedByTheirHints) {
  const auto memos = Form1->Memos();
  for (std::size_t k = 0; k < memos.size(); ++k) {
    QAccessibleInterface* memo = Interface(memos[k]);
    EXPECT_EQ(memo->text(QAccessible::Name), kHeadings[k]) << k;
    EXPECT_EQ(memo->text(QAccessible::Description), memos[k]->Hint()) << k;
  }
  EXPECT_EQ(Interface(Form1->Memo2)->text(QAccessible::Description), "Here the information on real morbane");
  EXPECT_EQ(Interface(Form2->Memo1)->text(QAccessible::Name), "Help");
}

TEST_F(AccessibilityTest, WindowsAreWindowsAndTheHeaderHasAColumnHeaderPerSection) {
  EXPECT_EQ(Interface(Form1)->role(), QAccessible::Window);
  EXPECT_EQ(Interface(Form1)->text(QAccessible::Name), "Morbane v 1.0");
  EXPECT_EQ(Interface(Form2)->role(), QAccessible::Window);
  QAccessibleInterface* header = Interface(Form1->HeaderControl1);
  ASSERT_EQ(header->childCount(), 7);
  for (int k = 0; k < 7; ++k) {
    QAccessibleInterface* section = header->child(k);
    EXPECT_EQ(section->role(), QAccessible::ColumnHeader) << k;
    EXPECT_EQ(section->text(QAccessible::Name), kHeadings[k]) << k;
    EXPECT_EQ(header->indexOfChild(section), k);
    EXPECT_EQ(section->parent(), header);
  }
  // The Russian hint describes the header; it names nothing.
  EXPECT_EQ(header->text(QAccessible::Description), Form1->HeaderControl1->Hint());
  // A section's place follows its width.
  Form1->HeaderControl1->Sections()->Items(0)->SetWidth(80);
  EXPECT_EQ(header->child(0)->rect().width(), 80);
  EXPECT_EQ(header->child(1)->rect().left(), header->child(0)->rect().left() + 80);
}

TEST_F(AccessibilityTest, TheChartIsATableOfItsPointsNamedByItsTitle) {
  morbane::ApplyFloatingPointSetting();
  QAccessibleInterface* chart = Interface(Form1->Chart1);
  EXPECT_EQ(chart->role(), QAccessible::Table);
  EXPECT_EQ(chart->text(QAccessible::Name), "Comparison of an actual level of morbane with the tendency");
  QAccessibleTableInterface* table = chart->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 0);
  Press({Type("2000"), Type("2002"), Type("10"), Type("12.3"), Type("15")});
  ASSERT_EQ(table->rowCount(), 3);
  ASSERT_EQ(table->columnCount(), 3);
  const char* const rows[3][3] = {{"2000", "10", "9.9333324432373"},
                                  {"2001", "12.3000001907349", "12.4333324432373"},
                                  {"2002", "15", "14.9333324432373"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(table->cellAt(r, c)->text(QAccessible::Name), rows[r][c]) << r << "," << c;
  const char* const columns[] = {"Year", "Actual", "The tendency"};
  for (int c = 0; c < 3; ++c) {
    const QList<QAccessibleInterface*> headers = table->cellAt(1, c)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), columns[c]);
    EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
  }
  // The children are the headers, then the cells row by row.
  EXPECT_EQ(chart->childCount(), 12);
  EXPECT_EQ(chart->child(7), table->cellAt(1, 1));
  EXPECT_EQ(chart->indexOfChild(table->cellAt(2, 0)), 9);
  EXPECT_EQ(table->cellAt(2, 2)->tableCellInterface()->table(), chart);
  // The cells of a second run's rows follow the first run's.
  Press({Type("2003"), Type("2004"), Type("1"), Type("2")});
  EXPECT_EQ(table->rowCount(), 5);
  EXPECT_EQ(table->cellAt(3, 0)->text(QAccessible::Name), "2003");
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "2000");
}

TEST_F(AccessibilityTest, TheEndOfARunIsAnnouncedWithItsPeriodAndVerdictsOrTheErrorBoxsText) {
  morbane::ApplyFloatingPointSetting();
  QAccessibleInterface* status = Interface(Form1->findChild<QWidget*>(QStringLiteral("Announcement")));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  Press(std::vector<ModalScript::Action>(6, Accept()));
  EXPECT_EQ(status->text(QAccessible::Name), "1999 to 2002: Morbane tends to increase, The tendency stable.");
  Press({Type("abc"), Accept()});
  EXPECT_EQ(status->text(QAccessible::Name), "'abc' is not a valid integer value.");
  EXPECT_TRUE(Form1->findChild<QWidget*>(QStringLiteral("Announcement"))->size().isEmpty()) << "it shows nothing";
}

TEST_F(AccessibilityTest, TheErrorBoxShowsItsMessageAsText) {
  QString name;
  QAccessible::Role role = QAccessible::NoRole;
  bool shown = false;
  Press({Type("abc"), [&](QWidget& box) {
           QAccessibleInterface* text = Interface(box.findChild<QWidget*>(QStringLiteral("StopBoxText")));
           name = text->text(QAccessible::Name);
           role = text->role();
           shown = !text->state().invisible;
           Accept()(box);
         }});
  EXPECT_EQ(name, "'abc' is not a valid integer value.");
  EXPECT_EQ(role, QAccessible::StaticText);
  EXPECT_TRUE(shown);
}

TEST_F(AccessibilityTest, TabReachesTheChartAfterTheColumnsAndTheLinkAfterTheButtons) {
  Form1->activateWindow();
  Form1->Memo7->setFocus();
  const QWidget* expected[] = {Form1->Chart1, Form1->Button1, Form1->Button2, Form1->Label1, Form1->Memo1};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

TEST_F(AccessibilityTest, TheLinkIsALinkThatEnterAndItsPressActionOpen) {
  UrlRecorder browser({QStringLiteral("http"), QStringLiteral("https")});
  QAccessibleInterface* link = Interface(Form1->Label1);
  EXPECT_EQ(link->role(), QAccessible::Link);
  EXPECT_EQ(link->text(QAccessible::Name), Form1->Label1->Caption());
  EXPECT_TRUE(link->state().focusable);
  EXPECT_EQ(Interface(Form1->Label2)->role(), QAccessible::StaticText);
  EXPECT_EQ(Form1->Label2->focusPolicy(), Qt::NoFocus);

  Form1->activateWindow();
  Form1->Label1->setFocus();
  QTest::keyClick(Form1->Label1, Qt::Key_Return);
  ASSERT_EQ(browser.opened.size(), 1);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(browser.opened.size(), 2);
  EXPECT_EQ(browser.opened[1].toString(), "https://" + Form1->Label1->Caption());
}

TEST_F(AccessibilityTest, TheHelpWindowTakesTheFocusAndEscapeGivesItBackToTheButton) {
  Form1->activateWindow();
  Form1->Button2->setFocus();
  QTest::keyClick(Form1->Button2, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
  EXPECT_EQ(QApplication::focusWidget(), Form2->Memo1);
  QTest::keyClick(Form2->Memo1, Qt::Key_Escape);
  EXPECT_FALSE(Form2->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  EXPECT_EQ(QApplication::focusWidget(), Form1->Button2);
}

}  // namespace
