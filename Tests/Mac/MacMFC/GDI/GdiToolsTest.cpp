/*
 * Checks the clipboard and font helpers against the running Qt application. Clipboard text goes
 * out through SetClipboardText and is read back both from Qt and through GetClipboardText, so an
 * error in either direction shows. The font tests cover the sorted family list and the callback
 * that adds one face name to a list passed as an integer.
 */
#include "Mac/MacMFC/GDI/GdiTools.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstring>
#include <list>

namespace {

// The clipboard outlives a single test, so it is cleared on both sides: text left from before
// would break the check for an empty string, and nothing is left for later tests.
class ClipboardTextTest : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(ClipboardTextTest, TextRoundTripsWithoutItsTerminator)
{
    EXPECT_STREQ(vq::GetClipboardText(), "");
    const char* text = "Tempo \xC3\xA4 120";
    ASSERT_EQ(vq::SetClipboardText(text), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    const vq::CString back = vq::GetClipboardText();
    EXPECT_STREQ(back, text);
    // The length counts UTF-8 bytes without the terminator: 12 here, as the accented letter takes
    // two.
    EXPECT_EQ(back.GetLength(), static_cast<int>(std::strlen(text)));
}

TEST(GdiToolsTest, FontFamiliesReplaceTheListInByteOrder)
{
    std::list<vq::CString> families = {"~stale entry"};
    vq::FontFill(families);
    EXPECT_EQ(std::find(families.begin(), families.end(), vq::CString("~stale entry")), families.end());
    // strcmp compares bytes, so capitals sort before small letters whatever the locale.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                               [](const vq::CString& a, const vq::CString& b) { return std::strcmp(a, b) < 0; }));
}

TEST(GdiToolsTest, EnumFontFamExProcListsFacesButHiddenOnes)
{
    struct Case
    {
        const char* pszFace;
        bool bListed;
    };
    // Only a leading dot hides a face: "A.b" has its dot inside and is listed, and so is an empty
    // name.
    const Case cases[] = {{"Serif Text", true}, {".Hidden UI", false}, {"", true}, {"A.b", true}};
    for (const Case& c : cases) {
        std::list<vq::CString> faces;
        vq::tagLOGFONTA font{};
        std::strncpy(font.lfFaceName, c.pszFace, sizeof(font.lfFaceName) - 1);
        // The callback returns 1 for a hidden face too, because 0 would end a Windows font
        // enumeration early.
        EXPECT_EQ(vq::EnumFontFamExProc(&font, nullptr, 4, reinterpret_cast<int64_t>(&faces)), 1) << c.pszFace;
        ASSERT_EQ(faces.size(), c.bListed ? 1u : 0u) << c.pszFace;
        if (c.bListed) {
            EXPECT_STREQ(faces.front(), c.pszFace);
        }
    }
    // A name that fills the whole field without a terminator is read up to the field's end.
    std::list<vq::CString> faces;
    vq::tagLOGFONTA font{};
    std::memset(font.lfFaceName, 'x', sizeof(font.lfFaceName));
    EXPECT_EQ(vq::EnumFontFamExProc(&font, nullptr, 4, reinterpret_cast<int64_t>(&faces)), 1);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(std::strlen(faces.front()), sizeof(font.lfFaceName));
}

} // namespace
