/*
 * Checks that the preview context sends its text calls to one virtual ExtTextOut and otherwise
 * keeps only a few values. A recording subclass turns each call that arrives there into a string,
 * which the first test compares in order. The second test reads back scale, offset and attribute
 * painter, and shows that colour and origin changes have no effect.
 */
#include "Mac/MacMFC/Print/PreviewDC.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// Records what reaches the preview context's one text-output primitive.
class RecordingPreviewDC : public CPreviewDC
{
public:
    using CPreviewDC::ExtTextOut;
    int ExtTextOut(int x, int y, unsigned int nOptions, const tagRECT* lpRect, const char* lpszString,
                   unsigned int nCount, const int* lpDxWidths) override
    {
        EXPECT_EQ(nOptions, 0u);
        EXPECT_EQ(lpRect, nullptr);
        EXPECT_EQ(lpDxWidths, nullptr);
        // The text is taken by length, not up to a terminator, so a caller that passes 2 for "xyz"
        // is recorded as "xy".
        m_calls.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(lpszString, nCount));
        return 0;
    }
    QPainter* AttribDC() const { return m_hAttribDC; }

    std::vector<std::string> m_calls;
};

TEST(PreviewDC, TextOutputGoesThroughExtTextOut)
{
    RecordingPreviewDC dc;
    dc.TextOut(3, 4, "abc", 3);
    dc.TextOut(5, 6, CString("hello"));
    const char* pszData = "xyz";
    // With no output function given, the data argument is taken as a pointer to the text itself,
    // hence the cast to an integer.
    dc.GrayString(nullptr, nullptr, reinterpret_cast<int64_t>(pszData), 2, 7, 8, 100, 100);
    EXPECT_EQ(dc.m_calls, (std::vector<std::string>{"3,4:abc", "5,6:hello", "7,8:xy"}));
    EXPECT_EQ(dc.TabbedTextOut(1, 1, "a\tb", 3, 0, nullptr, 0), CSize(0, 0));
    EXPECT_EQ(dc.m_calls.size(), 3u) << "tabbed text draws nothing";
}

TEST(PreviewDC, KeepsScaleAndOffsetAndIgnoresDrawingState)
{
    RecordingPreviewDC dc;
    EXPECT_EQ(dc.GetScaleNum(), 1);
    EXPECT_EQ(dc.GetScaleDen(), 1);
    EXPECT_EQ(dc.GetTopLeftOffset(), CSize(8, 8));
    dc.SetScaleRatio(3, 7);
    dc.SetTopLeftOffset(CSize(20, 30));
    EXPECT_EQ(dc.GetScaleNum(), 3);
    EXPECT_EQ(dc.GetScaleDen(), 7);
    EXPECT_EQ(dc.GetTopLeftOffset(), CSize(20, 30));

    const COLORREF crText = dc.GetTextColor();
    dc.SetTextColor(0x0000FF);
    dc.SetViewportOrg(5, 5);
    dc.OffsetViewportOrg(2, 2);
    EXPECT_EQ(dc.GetTextColor(), crText);
    // Had the two calls worked, the origin would be (7, 7).
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.SaveDC(), 0);
    EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);

    auto* pPainter = reinterpret_cast<QPainter*>(&dc); // only stored, never used
    dc.SetAttribDC(pPainter);
    EXPECT_EQ(dc.AttribDC(), pPainter);
}

} // namespace
} // namespace vq
