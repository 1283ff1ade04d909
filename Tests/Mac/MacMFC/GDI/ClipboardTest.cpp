/*
 * Drives the Win32-style clipboard functions and compares them with what Qt's own clipboard holds.
 * Text travels in handles from VQ_LocalAlloc, which two helpers fill and read between opening and
 * closing; images travel as QPixmap pointers. All calls share the pasteboard object sClipboard,
 * which opening or asking for a format creates and closing keeps. The system clipboard is shared
 * too, so the fixture empties it around each test.
 */
#include "Mac/MacMFC/GDI/Clipboard.h"

#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacOthers/System/Gui/MacPasteboard.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Puts text on the clipboard the way the system's code does.
void* PutTextTheSystemsWay(const std::string& utf8)
{
    EXPECT_EQ(vq::OpenClipboard(nullptr), 1);
    EXPECT_EQ(vq::EmptyClipboard(), 1);
    // One byte more than the text makes room for the NUL, which the copy below takes along.
    void* hMem = VQ_LocalAlloc(0x40, utf8.size() + 1);
    std::memcpy(VQ_LocalLock(hMem), utf8.c_str(), utf8.size() + 1);
    VQ_LocalUnlock(hMem);
    void* result = vq::SetClipboardData(vq::kClipboardText, hMem);
    // Compared before the block is freed. The pointer returned at the end is therefore only a sign
    // of success and must not be locked or read.
    const bool taken = result == hMem;
    // Freeing the handle straight away is part of the test: the clipboard must not depend on the
    // caller's memory, as the text is read afterwards.
    VQ_LocalFree(hMem);
    EXPECT_EQ(vq::CloseClipboard(), 1);
    return taken ? hMem : nullptr;
}

// Reads the clipboard's text the way the system's code does; "(none)" without text.
std::string ReadTextTheSystemsWay(uint32_t* pSize = nullptr)
{
    EXPECT_EQ(vq::OpenClipboard(nullptr), 1);
    void* hMem = vq::GetClipboardData(vq::kClipboardText);
    std::string text = "(none)";
    if (hMem) {
        const auto* data = static_cast<const char*>(VQ_LocalLock(hMem));
        if (pSize)
            *pSize = VQ_LocalSize(hMem);
        // The text is measured by its NUL, so the handle from GetClipboardData has to end with
        // one.
        text = std::string(data, std::strlen(data));
        VQ_LocalUnlock(hMem);
        // The handle that GetClipboardData returns belongs to the caller, who frees it.
        VQ_LocalFree(hMem);
    }
    EXPECT_EQ(vq::CloseClipboard(), 1);
    return text;
}

QPixmap TestPixmap()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    return QPixmap::fromImage(image);
}

class ClipboardTest : public testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(ClipboardTest, TextGoesOverAsNulTerminatedUtf8)
{
    struct Case
    {
        const char* text;
        uint32_t size; // bytes in the handle, NUL included
    };
    // Sizes count UTF-8 bytes, not characters: the second text has 12 characters, one of them two
    // bytes long, which makes 13 and the NUL 14.
    const Case cases[] = {
        {"\xC3\xA4", 3}, // ä: two bytes and the NUL
        {"Flöte & Oboe", 14},
        {"a", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(PutTextTheSystemsWay(c.text), nullptr);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.text));
        uint32_t size = 0;
        EXPECT_EQ(ReadTextTheSystemsWay(&size), c.text);
        EXPECT_EQ(size, c.size);
    }
}

TEST_F(ClipboardTest, TextFromAnotherProgramIsReadAsUtf8)
{
    // Sets the text through Qt, past SetClipboardData, so no handle of this process exists and the
    // read has to build one.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xC3\xA4"));
    uint32_t size = 0;
    EXPECT_EQ(ReadTextTheSystemsWay(&size), "\xC3\xA4");
    EXPECT_EQ(size, 3u);
}

TEST_F(ClipboardTest, TextWithoutNulIsReadOnlyToTheEndOfItsHandle)
{
    ASSERT_EQ(vq::OpenClipboard(nullptr), 1);
    // A larger block holds "abcdef" without its NUL; after shrinking to 3 bytes the text
    // must end at the handle's end.
    void* hMem = VQ_LocalAlloc(0, 6);
    std::memcpy(VQ_LocalLock(hMem), "abcdef", 6);
    VQ_LocalReAlloc(hMem, 3, 0);
    EXPECT_EQ(vq::SetClipboardData(vq::kClipboardText, hMem), hMem);
    VQ_LocalFree(hMem);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
}

TEST_F(ClipboardTest, FormatsAvailableFollowTheContent)
{
    struct Case
    {
        const char* name;
        void (*fill)();
        int text, image;
    };
    const Case cases[] = {
        {"empty", [] {}, 0, 0},
        {"text", [] { QGuiApplication::clipboard()->setText("x"); }, 1, 0},
        {"image", [] { QGuiApplication::clipboard()->setPixmap(TestPixmap()); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the content of the case before, so each row sees only what its own function puts
        // there.
        QGuiApplication::clipboard()->clear();
        c.fill();
        EXPECT_EQ(vq::IsClipboardFormatAvailable(vq::kClipboardText), c.text);
        EXPECT_EQ(vq::IsClipboardFormatAvailable(vq::kClipboardImage), c.image);
        // Format 2 is neither of the two supported ones: it is never available and never gives
        // data, whatever the clipboard holds.
        EXPECT_EQ(vq::IsClipboardFormatAvailable(2), 0);
        EXPECT_EQ(vq::GetClipboardData(2), nullptr);
        if (!c.text) {
            EXPECT_EQ(vq::GetClipboardData(vq::kClipboardText), nullptr);
        }
    }
}

TEST_F(ClipboardTest, ImagesGoOverAsPixmaps)
{
    ASSERT_EQ(vq::OpenClipboard(nullptr), 1);
    QPixmap pixmap = TestPixmap();
    EXPECT_EQ(vq::SetClipboardData(vq::kClipboardImage, &pixmap), &pixmap);
    // The returned pixmap is a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<QPixmap> copy(static_cast<QPixmap*>(vq::GetClipboardData(vq::kClipboardImage)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->size(), pixmap.size());
    EXPECT_EQ(copy->toImage().pixelColor(1, 1), QColor(10, 200, 30));
    EXPECT_EQ(vq::EmptyClipboard(), 1);
    EXPECT_EQ(vq::GetClipboardData(vq::kClipboardImage), nullptr);
}

TEST_F(ClipboardTest, RefusedHandlesFormatsAndMissingPasteboard)
{
    ASSERT_EQ(vq::OpenClipboard(nullptr), 1);
    void* hMem = VQ_LocalAlloc(0x40, 4);
    // A null handle or an unsupported format is refused with null. The refused block stays with
    // the test, which frees it at the end.
    EXPECT_EQ(vq::SetClipboardData(vq::kClipboardText, nullptr), nullptr);
    EXPECT_EQ(vq::SetClipboardData(2, hMem), nullptr);

    // Without the pasteboard object, emptying, setting and getting fail quietly and do not create
    // it.
    vq::CMacPasteboard::sClipboard.reset();
    EXPECT_EQ(vq::EmptyClipboard(), 0);
    EXPECT_EQ(vq::SetClipboardData(vq::kClipboardText, hMem), nullptr);
    EXPECT_EQ(vq::GetClipboardData(vq::kClipboardText), nullptr);
    // Asking for a format makes the pasteboard, as opening does.
    EXPECT_EQ(vq::IsClipboardFormatAvailable(vq::kClipboardText), 0);
    EXPECT_NE(vq::CMacPasteboard::sClipboard, nullptr);
    // Dropped a second time, so that opening alone has to make the object again.
    vq::CMacPasteboard::sClipboard.reset();
    EXPECT_EQ(vq::OpenClipboard(nullptr), 1);
    EXPECT_NE(vq::CMacPasteboard::sClipboard, nullptr);
    EXPECT_EQ(vq::CloseClipboard(), 1);
    EXPECT_NE(vq::CMacPasteboard::sClipboard, nullptr);
    VQ_LocalFree(hMem);
}

} // namespace
