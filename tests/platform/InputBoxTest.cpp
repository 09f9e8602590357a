// The input box, answered with real keys and clicks the way a user would.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "InputBox.h"
#include "ModalScript.h"

namespace {

struct Answering {
  const char* name;
  ModalScript::Action action;
  QString expected;
};

QString Ask(ModalScript::Action action) {
  ModalScript script({std::move(action)});
  const QString answer = InputBox("First year", "Enter the first year of the period", "1999");
  EXPECT_EQ(script.ActionsLeft(), 0);
  EXPECT_EQ(script.Unexpected(), 0);
  return answer;
}

TEST(InputBoxTest, EachWayOfClosingGivesItsAnswer) {
  const Answering cases[] = {
      {"Enter keeps the default", Accept(), "1999"},
      {"typing replaces the selected default", Type("2005"), "2005"},
      {"typing then Escape keeps the default", Type("2005", Qt::Key_Escape), "1999"},
      {"typing then Cancel keeps the default",
       [](QWidget& box) {
         QTest::keyClicks(box.findChild<QLineEdit*>("InputBoxEdit"), "2005");
         ClickButton("Cancel")(box);
       },
       "1999"},
      {"typing then the close button keeps the default",
       [](QWidget& box) {
         QTest::keyClicks(box.findChild<QLineEdit*>("InputBoxEdit"), "2005");
         CloseWindow()(box);
       },
       "1999"},
      {"typing then clicking OK",
       [](QWidget& box) {
         QTest::keyClicks(box.findChild<QLineEdit*>("InputBoxEdit"), "  12x");
         ClickButton("OK")(box);
       },
       "  12x"},
      {"clearing the field gives an empty answer",
       [](QWidget& box) {
         QLineEdit* edit = box.findChild<QLineEdit*>("InputBoxEdit");
         QTest::keyClick(edit, Qt::Key_Delete);
         QTest::keyClick(edit, Qt::Key_Enter);
       },
       ""},
  };
  for (const Answering& c : cases) EXPECT_EQ(Ask(c.action).toStdString(), c.expected.toStdString()) << c.name;
}

TEST(InputBoxTest, ShowsCaptionPromptAndSelectedDefaultCentredAndModal) {
  QRect geometry;
  QRect screen;
  int maxLength = 0;
  bool wordWrap = false;
  Qt::WindowModality modality = Qt::NonModal;
  ModalScript script({[&](QWidget& box) {
    geometry = box.frameGeometry();
    screen = box.screen()->availableGeometry();
    maxLength = box.findChild<QLineEdit*>("InputBoxEdit")->maxLength();
    wordWrap = box.findChild<QLabel*>()->wordWrap();
    modality = box.windowModality();
    EXPECT_EQ(box.objectName(), "InputBoxDialog");
    Accept()(box);
  }});
  InputBox("Value", "Enter the value of morbane for 2000 year", "2000");
  ASSERT_EQ(script.Seen().size(), 1u);
  const SeenModal& seen = script.Seen()[0];
  EXPECT_EQ(seen.Caption, "Value");
  EXPECT_EQ(seen.Text, "Enter the value of morbane for 2000 year");
  EXPECT_EQ(seen.Field, "2000");
  EXPECT_EQ(seen.Selected, "2000");
  EXPECT_EQ(maxLength, 255);
  EXPECT_TRUE(wordWrap);
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_LE((geometry.center() - screen.center()).manhattanLength(), 4)
      << "box centre " << geometry.center().x() << "," << geometry.center().y() << " screen centre "
      << screen.center().x() << "," << screen.center().y();
}

TEST(InputBoxTest, FieldIsNamedByThePromptAndDescribedForAScreenReader) {
  QString name, description;
  ModalScript script({[&](QWidget& box) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box.findChild<QLineEdit*>("InputBoxEdit"));
    name = field->text(QAccessible::Name);
    description = field->text(QAccessible::Description);
    Accept()(box);
  }});
  InputBox("Enter", "Enter morbane for the next year", "2001", "Year 2001, 3 of 4");
  EXPECT_EQ(name, "Enter morbane for the next year");
  EXPECT_EQ(description, "Year 2001, 3 of 4");
}

TEST(InputBoxTest, FieldTakesAtMost255Characters) {
  const QString typed(300, QChar('7'));
  EXPECT_EQ(Ask(Type(typed)), QString(255, QChar('7')));
}

// Ctrl+V with the clipboard holding `text`, after `keys` were typed.
ModalScript::Action PasteAfter(const QString& typed, const QString& text) {
  return [typed, text](QWidget& box) {
    QLineEdit* edit = box.findChild<QLineEdit*>("InputBoxEdit");
    QTest::keyClicks(edit, typed);
    if (!typed.isEmpty()) QTest::keyClick(edit, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

TEST(InputBoxTest, PastedTextIsTakenUpToItsFirstLineBreak) {
  const struct {
    QString typed, pasted, expected;
  } cases[] = {
      {"", "1.5\n", "1.5"},                                     // a spreadsheet cell, over the selected default
      {"", "1.5\r\n", "1.5"},    {"", "1.5\n2.5\n3.5", "1.5"},  // a column of cells
      {"ab", "1.5\n2", "a1.5b"},                                // the text after the caret stays
      {"ab", "\n2", "ab"},       {"", "1.5\t2", "1.5\t2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ask(PasteAfter(c.typed, c.pasted)).toStdString(), c.expected.toStdString()) << c.pasted.toStdString();
}

TEST(InputBoxTest, OtherWindowsTakeNoInputWhileItIsOpen) {
  QPushButton button("Elsewhere");
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  // Clicks go through the button's window, as the window system delivers them.
  const auto click = [&] { QTest::mouseClick(button.windowHandle(), Qt::LeftButton, {}, button.rect().center()); };
  ModalScript script({[&](QWidget& box) {
    click();
    Accept()(box);
  }});
  InputBox("Caption", "Prompt", "x");
  EXPECT_EQ(clicks, 0);
  click();
  EXPECT_EQ(clicks, 1) << "the window takes input again once the box has closed";
}

}  // namespace
