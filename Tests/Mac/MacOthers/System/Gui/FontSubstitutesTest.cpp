// The text faces the program names resolve to their Liberation stand-ins, in every style the
// text font slots use (the test environment installs the stand-ins, as the application does).

#include "Mac/MacMFC/GDI/Font.h"

#include <gtest/gtest.h>

#include <QtGui/QFontInfo>

namespace vq {
namespace {

TEST(FontSubstitutes, TimesAndArialResolveToLiberationInEveryStyle)
{
    struct Case
    {
        const char* pszFace;
        const char* pszStandIn;
    };
    for (const Case& c : {Case{"Times New Roman", "Liberation Serif"}, Case{"Arial", "Liberation Sans"}}) {
        for (const bool bBold : {false, true}) {
            for (const bool bItalic : {false, true}) {
                CFont font;
                font.CreateFont(-20, 0, 0, 0, bBold ? FW_BOLD : 0, bItalic ? 1 : 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                c.pszFace);
                const QFontInfo info(font.GetQFont(nullptr));
                const std::string strCase =
                    std::string(c.pszFace) + (bBold ? " bold" : "") + (bItalic ? " italic" : "");
                EXPECT_EQ(info.family().toStdString(), c.pszStandIn) << strCase;
                EXPECT_EQ(info.bold(), bBold) << strCase;
                EXPECT_EQ(info.italic(), bItalic) << strCase;
            }
        }
    }
}

} // namespace
} // namespace vq
