// Shows a frame with a two-pane splitter and a status bar and saves a picture of it to the
// PNG file named by VQ_SCREENSHOT; skipped when the variable is not set.

#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Splitter/SplitterWnd.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <vector>

namespace vq::test_bars_screenshot {

// A pane that shows its name on a coloured ground.
class LabelPane : public CWnd
{
    DECLARE_DYNCREATE(LabelPane)

public:
    // The splitter makes the panes itself from their runtime class, so each constructor records
    // its object here; the test has no other handle by which to delete them.
    static std::vector<LabelPane*>& Made()
    {
        static std::vector<LabelPane*> s_made;
        return s_made;
    }
    LabelPane() { Made().push_back(this); }

    // The parent, rectangle and style are ignored. The id alone picks the text and the colour:
    // 0xE900 gives the image pane, and other ids give the score pane.
    bool CreateMacView(QWidget*, const CRect&, uint32_t, const char*, uint32_t nID) override
    {
        const bool bTop = nID == 0xE900;
        auto* pLabel = new QLabel(bTop ? QStringLiteral("Image pane (row 0)") : QStringLiteral("Score pane (row 1)"));
        pLabel->setAlignment(Qt::AlignCenter);
        pLabel->setAutoFillBackground(true);
        QPalette palette = pLabel->palette();
        palette.setColor(QPalette::Window, bTop ? QColor(214, 228, 240) : QColor(250, 246, 232));
        pLabel->setPalette(palette);
        m_hControlWidget = pLabel;
        return true;
    }
};
IMPLEMENT_DYNCREATE(LabelPane, CWnd)

class ScreenshotSplitter : public CSplitterWnd
{
public:
    void SetScrollStyle(uint32_t dwStyle) override
    {
        m_bHasHScroll = (dwStyle & kHScrollStyle) != 0 ? 1 : 0;
        m_bHasVScroll = (dwStyle & kVScrollStyle) != 0 ? 1 : 0;
    }
};

TEST(BarsScreenshot, FrameWithSplitterAndStatusBar)
{
    const char* pszPath = std::getenv("VQ_SCREENSHOT");
    if (pszPath == nullptr || *pszPath == '\0')
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";

    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Score 1"));
    frame.resize(720, 480);
    auto* pFrameLayout = new QVBoxLayout(&frame);
    pFrameLayout->setContentsMargins(0, 0, 0, 0);
    pFrameLayout->setSpacing(0);
    auto* pClient = new QWidget;
    // The stretch of 1 lets the client take the height that the status bar leaves over.
    pFrameLayout->addWidget(pClient, 1);

    {
        CWnd client;
        client.Attach(pClient);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LabelPane);
        ScreenshotSplitter splitter;
        ASSERT_TRUE(splitter.Create(&client, 2, 1, tagSIZE{10, 10}, &context, 0x50300001));

        CStatusBarMac statusBar;
        ASSERT_TRUE(statusBar.Create(nullptr, CStatusBarMac::kPaneCount));
        pFrameLayout->addWidget(&statusBar);
        // Entry 0 is only a placeholder: the loop starts at 1, so pane 0 gets no width here.
        const int widths[] = {0, 70, 70, 100, 200, 30, 30, 30, 30, 30, 35};
        for (int i = 1; i < CStatusBarMac::kPaneCount; ++i)
            statusBar.SetPaneSize(i, widths[i]);
        statusBar.SetPaneText(0, "Ready");
        statusBar.SetPaneText(1, "Part 1");
        statusBar.SetPaneText(2, "Page 1");
        statusBar.SetPaneText(3, " 2.5,3.0 cm");
        statusBar.SetPaneText(10, "100%");
        statusBar.SetToolSearchText("slur");

        frame.show();
        // The split below is worked out from the current height, so the layout must have given the
        // splitter its real size first.
        test::PumpEventsUntil([&splitter]() { return splitter.GetSplitterWidget()->height() > 300; });
        // The multiplication comes first because 2 / 5 alone would be 0 in integers: a height of
        // 450 gives 900 / 5 = 180 for the top pane.
        splitter.SplitRow(splitter.GetSplitterWidget()->height() * 2 / 5);
        // The picture must not be taken while the top pane still has no height.
        test::PumpEventsUntil([&splitter]() { return splitter.GetTopViewHeight() > 0; });

        EXPECT_TRUE(frame.grab().save(QString::fromLocal8Bit(pszPath), "PNG")) << pszPath;

        // The bar is a local object, not one made with new, so it leaves the layout and the frame
        // before its scope ends.
        pFrameLayout->removeWidget(&statusBar);
        statusBar.setParent(nullptr);
        splitter.MacDestroy();
        // The splitter's windows are destroyed first, then the pane objects are deleted. The list
        // is static, so it must be cleared or it would keep dangling pointers.
        for (LabelPane* pPane : LabelPane::Made())
            delete pPane;
        LabelPane::Made().clear();
        // The widget remains a child of the frame, which deletes it; the wrapper only lets go of
        // it.
        client.Detach();
    }
}

} // namespace vq::test_bars_screenshot
