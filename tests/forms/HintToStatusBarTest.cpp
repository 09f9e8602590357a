// The hint under the pointer reaches the status bar's simple text, once
// for each change.
#include <QSignalSpy>

#include "MainWindowFixture.h"

namespace {

TEST_F(MainWindowTest, HintUnderThePointerReachesTheStatusBarOncePerChange) {
  QSignalSpy shown(Form1->StatusBar1, &QStatusBar::messageChanged);
  struct Step {
    QWidget* over;
    QPoint at;
    const char* simpleText;
  } steps[] = {
      {Form1->Memo1, {20, 50}, "Here the information on year"},
      {Form1->Memo1, {30, 120}, "Here the information on year"},
      {Form1->Memo7, {20, 50}, ""},
      {Form1->StatusBar1, {300, 10}, "Here the information on the designed tendency of morbane"},
      {Form1->Memo3, {20, 50}, "Here the information on the designed tendency of morbane"},
      {Form1->HeaderControl1, {300, 8}, "Вы можите перетаскивать ползунок для изменения размеров"},
      {Form1->Button2, {20, 10}, "нажмите для получения справки и продукте"},
      {Form1->Label1, {20, 8}, ""},
      {Form1->Chart1, {300, 100}, ""},
  };
  for (const Step& step : steps) {
    MoveTo(step.over, step.at);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), QString::fromUtf8(step.simpleText))
        << step.over->objectName().toStdString();
  }
  // Same-hint moves (Memo1 to Memo1, status bar to Memo3, Label1 to Chart1)
  // left the text alone.
  EXPECT_EQ(shown.count(), 6);
}

TEST_F(MainWindowTest, DestroyedMainWindowLetsGoOfTheHint) {
  EXPECT_TRUE(application.OnHint());
  // A second main window of its own, destroyed while the application lives.
  auto window = std::make_unique<TForm1>();
  window.reset();
  EXPECT_FALSE(application.OnHint());
  MoveTo(Form1->Memo1, {20, 50});
  EXPECT_EQ(application.Hint(), "Here the information on year");
}

}  // namespace
