// The title of a document window: the document's name, the window number when the document
// has several windows, and the text a view adds; long titles cut on a character boundary, and
// the main window's title updated alone when the flag is false.

#include "UI/ChildFrame.h"

#include "Support/FrameFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMdiSubWindow>

#include <string>
#include <vector>

namespace vq::test {
namespace {

class ChildFrameTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (CChildFrame* pFrame : m_frames)
            pFrame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CChildFrame* Open(FrameTestDocument& document)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(TestScrollView);
        context.m_pCurrentDoc = &document;
        auto* pFrame = new CChildFrame;
        if (!pFrame->Create(nullptr, "Child", CFrameWnd::kFwsAddToTitle, CRect(0, 0, 400, 300), &m_mdi.Main(),
                            &context)) {
            delete pFrame;
            return nullptr;
        }
        auto* pSubWindow = static_cast<QMdiSubWindow*>(pFrame->m_hWnd);
        m_mdi.Area().addSubWindow(pSubWindow);
        pFrame->InitialUpdateFrame(&document, true);
        m_mdi.Area().setActiveSubWindow(pSubWindow);
        m_frames.push_back(pFrame);
        return pFrame;
    }
    static std::string Title(const CWnd* pWnd) { return pWnd->m_hWnd->windowTitle().toStdString(); }

    MdiFixture m_mdi;
    FrameTestDocument m_sonata{"Sonata"};
    std::vector<CChildFrame*> m_frames;
};

TEST_F(ChildFrameTest, TitlesNumberTheWindowsOfADocumentAndCarryTheViewText)
{
    CChildFrame* pFirst = Open(m_sonata);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Title(pFirst), "Sonata") << "one window, no number";

    CChildFrame* pSecond = Open(m_sonata);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(Title(pFirst), "Sonata:1");
    EXPECT_EQ(Title(pSecond), "Sonata:2");

    // As the document sets a view text: the whole suffix, then the title update.
    pSecond->m_strViewTitle = " : Piano";
    pSecond->OnUpdateFrameTitle(true);
    EXPECT_EQ(Title(pSecond), "Sonata:2 : Piano");
    pSecond->m_strViewTitle = "";
    pSecond->OnUpdateFrameTitle(true);
    EXPECT_EQ(Title(pSecond), "Sonata:2");
}

TEST_F(ChildFrameTest, ALongTitleIsCutOnACharacterBoundaryAndLosesItsNumber)
{
    struct Case
    {
        const char* pszName;
        std::string title;
        int nWindow;
        std::string viewTitle;
        std::string expected;
    };
    std::string twoByte;
    for (int i = 0; i < 300; ++i)
        twoByte += "\xC3\xA4"; // 600 bytes
    const std::string exact(515, 'a');
    const std::string fits(513, 'a');
    const Case cases[] = {
        {"two-byte characters", twoByte, 2, " : Piano", twoByte.substr(0, 514) + " : Piano"},
        {"number that just fits", fits, 2, "", fits + ":2"},
        {"number that does not fit", exact, 2, "", exact},
        {"one byte too long", exact + "b", 0, "", exact},
        {"no number at 0", "Sonata", 0, " : Piano", "Sonata : Piano"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CChildFrame::ComposeTitle(c.title, c.nWindow, c.viewTitle), c.expected) << c.pszName;

    // The same through a window: the cut title stays valid text and the number is dropped.
    m_sonata.SetTitle(twoByte.c_str());
    Open(m_sonata);
    CChildFrame* pSecond = Open(m_sonata);
    ASSERT_NE(pSecond, nullptr);
    const QString title = pSecond->m_hWnd->windowTitle();
    EXPECT_EQ(title.size(), 257);
    EXPECT_EQ(title, QString::fromUtf8(twoByte.substr(0, 514).c_str()));
}

TEST_F(ChildFrameTest, WithoutTheFlagOnlyTheMainWindowsTitleChanges)
{
    CChildFrame* pFrame = Open(m_sonata);
    ASSERT_NE(pFrame, nullptr);
    pFrame->OnUpdateFrameTitle(true);
    EXPECT_EQ(Title(&m_mdi.Main()), "Sonata - T");

    pFrame->m_strViewTitle = " : Piano";
    pFrame->OnUpdateFrameTitle(false);
    EXPECT_EQ(Title(pFrame), "Sonata") << "the document window keeps its title";
    EXPECT_EQ(Title(&m_mdi.Main()), "T");

    pFrame->OnUpdateFrameTitle(true);
    EXPECT_EQ(Title(pFrame), "Sonata : Piano");
    EXPECT_EQ(Title(&m_mdi.Main()), "Sonata - T");
}

} // namespace
} // namespace vq::test
