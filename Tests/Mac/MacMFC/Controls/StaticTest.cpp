/*
 * Checks labels made by the wrapper's own Create, and labels and colour swatches that are wrapped
 * when looked up by ID. The fixture attaches a CWnd to a plain widget to serve as the parent, and
 * detaches it before that widget is destroyed. Outlines are judged by the pixels that OnDraw
 * leaves on a test canvas.
 */
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Controls/StaticColor.h"
#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace vq::test_static {

class StaticTest : public ::testing::Test
{
protected:
    StaticTest() { m_parent.Attach(&m_parentWidget); }
    ~StaticTest() override { m_parent.Detach(); }

    QWidget m_parentWidget;
    CWnd m_parent;
};

TEST_F(StaticTest, CreateAlignsTheTextByStyle)
{
    struct Case
    {
        uint32_t dwStyle;
        Qt::Alignment alignment;
    };
    // The text styles set a horizontal flag alone, without the vertical centring of Qt's default.
    // The frame style leaves the alignment as it was, so its expected value is read from a fresh
    // label.
    const Case cases[] = {
        {CStatic::kSsLeft, Qt::AlignLeft},
        {CStatic::kSsCenter, Qt::AlignHCenter},
        {CStatic::kSsRight, Qt::AlignRight},
        {CStatic::kSsBlackFrame, QLabel().alignment()},
    };
    for (const Case& c : cases) {
        CStatic label;
        ASSERT_TRUE(label.Create("Tempo \xE2\x99\xA9", c.dwStyle, CRect(0, 0, 80, 20), &m_parent, 30));
        auto* pLabel = qobject_cast<QLabel*>(label.m_hWnd);
        ASSERT_NE(pLabel, nullptr) << "style " << c.dwStyle;
        EXPECT_EQ(pLabel->alignment(), c.alignment) << "style " << c.dwStyle;
        // The last three bytes form one UTF-8 character; a conversion that took each byte as a
        // character would fail.
        EXPECT_EQ(pLabel->text(), QString::fromUtf8("Tempo \xE2\x99\xA9"));
        ControlID identity;
        ASSERT_EQ(GetControlID(pLabel, &identity), 0);
        EXPECT_EQ(identity.kind, kControlKindStatic);
        EXPECT_EQ(identity.id, 30);
    }
}

TEST_F(StaticTest, OnlyTheBlackFrameStyleDrawsItsOutline)
{
    struct Case
    {
        uint32_t dwStyle;
        bool bOutlined;
    };
    // 0x0107 has a bit set above the low byte and still has to draw, so the style cannot be
    // compared as a whole.
    const Case cases[] = {{CStatic::kSsBlackFrame, true}, {CStatic::kSsCenter, false}, {0x0107, true}};
    for (const Case& c : cases) {
        CStatic frame;
        ASSERT_TRUE(frame.Create("", c.dwStyle, CRect(0, 0, 20, 10), &m_parent, 31));
        frame.m_hWnd->resize(20, 10);
        // Larger than the 20 x 10 frame, so that drawing beyond its edges would show in the ink
        // bounds.
        test::PaintCanvas canvas(30, 20);
        frame.OnDraw(&canvas.DC());
        if (c.bOutlined) {
            EXPECT_EQ(canvas.InkBounds(), QRect(0, 0, 20, 10)) << "style " << c.dwStyle;
            EXPECT_EQ(canvas.Pixel(0, 0), 0xFF000000u) << "style " << c.dwStyle;
            // The middle stays empty: the style draws an outline, not a filled box.
            EXPECT_FALSE(canvas.IsInk(10, 5)) << "style " << c.dwStyle;
        } else {
            EXPECT_TRUE(canvas.InkBounds().isEmpty()) << "style " << c.dwStyle;
        }
        // A null device context has to be tolerated, whatever the style.
        frame.OnDraw(nullptr);
    }
}

TEST_F(StaticTest, GetDlgItemWrapsLabelsAndSwatches)
{
    auto* pLabel = new QLabel(&m_parentWidget);
    auto* pSwatch = new VQQtStaticColor(&m_parentWidget);
    CWnd::SetControlID(pLabel, 1, 0);
    CWnd::SetControlID(pSwatch, 2, 0);
    EXPECT_NE(dynamic_cast<CStatic*>(m_parent.GetDlgItem(1)), nullptr);
    // A plain label must not get the more specific swatch wrapper.
    EXPECT_EQ(dynamic_cast<CStaticColor*>(m_parent.GetDlgItem(1)), nullptr);
    auto* pColor = dynamic_cast<CStaticColor*>(m_parent.GetDlgItem(2));
    ASSERT_NE(pColor, nullptr);

    pColor->SetColor(0x000080FF); // COLORREF: red 255, green 128, blue 0
    // Without this flag Qt would not paint the palette's window brush behind a child widget.
    EXPECT_TRUE(pSwatch->autoFillBackground());
    // All three groups are set, so the swatch keeps its colour when its window is inactive or the
    // control is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush brush = pSwatch->palette().brush(group, QPalette::Window);
        EXPECT_EQ(brush.color(), QColor(255, 128, 0)) << "group " << group;
        EXPECT_EQ(brush.style(), Qt::SolidPattern) << "group " << group;
    }
}

} // namespace vq::test_static
