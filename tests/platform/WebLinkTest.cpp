// Web pages are handed on for http and https addresses only.
#include <gtest/gtest.h>

#include <QUrl>

#include "UrlRecorder.h"
#include "WebLink.h"

namespace {

class WebLinkTest : public ::testing::Test {
 protected:
  UrlRecorder recorder{{"http", "https", "file", "ftp", "mailto"}};
};

TEST_F(WebLinkTest, HttpAndHttpsAddressesAreHandedOnUnchanged) {
  EXPECT_TRUE(OpenWebPage(QUrl("https://www.example.org")));
  EXPECT_TRUE(OpenWebPage(QUrl("http://www.example.org/page")));
  EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl("https://www.example.org"), QUrl("http://www.example.org/page")}));
}

TEST_F(WebLinkTest, NothingElseIsOpened) {
  for (const char* address : {"file:///etc/passwd", "ftp://www.example.org", "mailto:a@example.org", "/usr/bin/xterm",
                              "https://", "xterm -e sh"})
    EXPECT_FALSE(OpenWebPage(QUrl(address))) << address;
  EXPECT_TRUE(recorder.opened.isEmpty());
}

}  // namespace
