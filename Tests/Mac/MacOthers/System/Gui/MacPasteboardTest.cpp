/*
 * Exercises CMacPasteboard against the Qt application clipboard, filling it sometimes directly and
 * sometimes through the class. The clipboard is shared by the whole process, so the fixture clears
 * it around each test. The copy calls return pointers that the caller owns, or null when the
 * clipboard holds nothing of that kind.
 */
#include "Mac/MacOthers/System/Gui/MacPasteboard.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <memory>

namespace {

class MacPasteboardTest : public testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    static QPixmap SmallPixmap()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        return QPixmap::fromImage(image);
    }
};

TEST_F(MacPasteboardTest, CreateClipboardMakesTheInstanceOnce)
{
    // The instance is static and may be left from earlier code, so it is dropped first; otherwise
    // the first creation could report false.
    vq::CMacPasteboard::sClipboard.reset();
    EXPECT_TRUE(vq::CMacPasteboard::CreateClipboard());
    vq::CMacPasteboard* first = vq::CMacPasteboard::sClipboard.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(vq::CMacPasteboard::CreateClipboard());
    EXPECT_EQ(vq::CMacPasteboard::sClipboard.get(), first);
}

TEST_F(MacPasteboardTest, QueriesLookAgainAtWhatTheClipboardHolds)
{
    vq::CMacPasteboard pasteboard;
    QGuiApplication::clipboard()->setPixmap(SmallPixmap());
    EXPECT_EQ(pasteboard.CopyText(), nullptr);
    EXPECT_TRUE(pasteboard.ContainsImage());

    // Setting text replaces the pixmap behind the wrapper's back, so an answer remembered from the
    // queries above would be wrong here.
    QGuiApplication::clipboard()->setText("changed elsewhere");
    EXPECT_TRUE(pasteboard.ContainsText());
    EXPECT_FALSE(pasteboard.ContainsImage());
    EXPECT_EQ(pasteboard.CopyImage(), nullptr);

    EXPECT_TRUE(pasteboard.Clear());
    EXPECT_FALSE(pasteboard.ContainsText());
}

TEST_F(MacPasteboardTest, PutAndCopyGiveIndependentCopies)
{
    vq::CMacPasteboard pasteboard;
    // The two escaped bytes are the UTF-8 form of one letter, ä, so the comparison also covers
    // text beyond ASCII.
    const QString text = QString::fromUtf8("Kl\xC3\xA4nge");
    EXPECT_TRUE(pasteboard.PutText(&text));
    std::unique_ptr<QString> copy(pasteboard.CopyText());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, text);

    EXPECT_TRUE(pasteboard.PutImage(SmallPixmap()));
    std::unique_ptr<QPixmap> image(pasteboard.CopyImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(2, 2));
}

TEST_F(MacPasteboardTest, NullTextLeavesTheClipboardAlone)
{
    vq::CMacPasteboard pasteboard;
    QGuiApplication::clipboard()->setText("kept");
    EXPECT_FALSE(pasteboard.PutText(nullptr));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

} // namespace
