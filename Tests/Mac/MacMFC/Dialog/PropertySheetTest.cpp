/*
 * Checks a property sheet through its public accessors. The first test reads back the header
 * record that the short and the long form of the constructor fill in. The second shows that a
 * sheet without pages answers its queries with neutral values and still takes a system command.
 */
#include "Mac/MacMFC/Dialog/PropertySheet.h"

#include "Mac/MacMFC/GDI/Bitmap.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(PropertySheetTest, ConstructionFillsTheHeaderRecord)
{
    struct Case
    {
        const char* name;
        bool bWizard;
        uint32_t nFlags;
    };
    const Case cases[] = {
        {"plain", false, 0x00000008},
        {"wizard with watermark and header", true, 0x00198008},
    };
    CWnd parent;
    CBitmap watermark;
    CBitmap header;
    for (const Case& c : cases) {
        // Both rows keep the bit 0x00000008. The wizard row, built with two bitmaps and a null
        // argument between them, adds 0x00198000 to it.
        CPropertySheet sheet = c.bWizard ? CPropertySheet("Settings", &parent, 2, &watermark, nullptr, &header)
                                         : CPropertySheet("Settings", &parent, 2);
        EXPECT_EQ(96u, sheet.GetHeader().dwSize) << c.name;
        EXPECT_EQ(c.nFlags, sheet.GetHeader().dwFlags) << c.name;
        EXPECT_EQ(2u, sheet.GetHeader().nStartPage) << c.name;
        EXPECT_STREQ("Settings", sheet.GetHeader().pszCaption) << c.name;
        EXPECT_EQ(&parent, sheet.GetParent()) << c.name;
        EXPECT_TRUE(sheet.IsStacked()) << c.name;
        EXPECT_FALSE(sheet.IsModeless()) << c.name;
    }
}

TEST(PropertySheetTest, ShowsNothingAndHoldsNoPages)
{
    CPropertySheet sheet("Sheet");
    EXPECT_EQ(0, sheet.DoModal());
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    // A null page must not be stored: the count stays 0, and looking up null gives -1 instead of
    // index 0.
    sheet.AddPage(nullptr);
    EXPECT_EQ(0, sheet.GetPageCount());
    EXPECT_EQ(nullptr, sheet.GetActivePage());
    EXPECT_EQ(-1, sheet.GetPageIndex(nullptr));

    sheet.OnSysCommand(0xF061, 0);
    EXPECT_EQ(2, sheet.GetModalResult());
}

} // namespace
} // namespace vq
