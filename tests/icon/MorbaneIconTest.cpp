// The icon the window shows: present among the resources, and drawn by
// Qt's svg plugin as our rounded square (corners clear, middle painted).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "MorbaneIcon.h"

TEST(MorbaneIconTest, IsAResourceOfTheProgram) {
  EXPECT_TRUE(QFile::exists(QString::fromLatin1(kMorbaneIconPath))) << kMorbaneIconPath;
}

TEST(MorbaneIconTest, RendersAsARoundedSquare) {
  const QImage image = MorbaneIcon().pixmap(64, 64).toImage();
  ASSERT_FALSE(image.isNull()) << "the icon did not render; is Qt's svg plugin (libqt6svg6) installed?";
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a corner of the rounded square is painted";
  EXPECT_EQ(qAlpha(image.pixel(63, 63)), 0) << "a corner of the rounded square is painted";
  EXPECT_EQ(qAlpha(image.pixel(32, 20)), 255) << "the middle of the icon is not painted";
}
