/*
 * SetUp turns a built score into a live window, and the helpers then read geometry and pixels from
 * that window. The builder's score is cloned into a document, the pages are laid out, and a frame
 * creates the view. Pending events and a refresh run before the context is validated and kept.
 * Tests work through the document, view and context pointers, which are null until SetUp fills
 * them. TearDown destroys the frame while the fixture's other members still exist.
 */
#pragma once
// A score window of one part with two staves and a chord or two in each measure, opened
// offscreen with its score view and controller, the select tool on: what the score view's hit,
// band and input tests share.

#include "UI/ScoreView/VelzaQuorn4View.h"

#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

namespace vq::test {

class ScoreViewHitTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 640;

    // The score of the window; a test may build another.
    virtual void BuildScore(WholeScoreBuilder& builder)
    {
        auto& grid = builder.AddPart(2, 4, "Upper");
        for (int i = 0; i < 4; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(0, 1, 0, 0, 4, 0, {0x88006});
        grid.Chord(1, 1, 0, 0, 4, 0, {0x88002});
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        LoadDravikFace();
        // Called from SetUp, not a constructor, so a derived fixture's override takes effect;
        // Finish follows here, after either version.
        BuildScore(m_builder);
        m_builder.Finish();
        m_pDocument = new CVelzaQuorn4Doc;
        // The document holds a clone, so later changes to m_builder do not reach the window; use
        // m_pDocument->GetScore().
        m_pDocument->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(m_pDocument, nullptr)));
        m_pDocument->SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        m_pDocument->GetScore()->RearrangePages(nullptr);

        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CVelzaQuorn4View);
        context.m_pCurrentDoc = m_pDocument;
        m_pFrame = new CEMFFrame;
        // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Score", CFrameWnd::kFwsAddToTitle, CRect(0, 0, kWidth, kHeight),
                                     &m_mdi.Main(), &context));
        m_mdi.Area().addSubWindow(static_cast<QMdiSubWindow*>(m_pFrame->m_hWnd));
        m_pFrame->InitialUpdateFrame(m_pDocument, true);
        m_pView = dynamic_cast<CVelzaQuorn4View*>(m_pFrame->GetSplitter()->GetPane(1, 0));
        ASSERT_NE(m_pView, nullptr);
        QCoreApplication::processEvents();
        m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
        QCoreApplication::processEvents();
        m_pContext = m_pView->GetContext();
        ASSERT_NE(m_pContext, nullptr);
        ASSERT_TRUE(m_pContext->ValidateIfStale());
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        CScoreContext::SetPaletteMode(0x100);
    }
    void TearDown() override
    {
        // The page cache switch is static and outlives the view, so it is turned back on for the
        // tests that follow.
        CVelzaQuorn4View::SetPageCacheEnabled(true);
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        // processEvents does not handle deferred deletes, so widgets released with deleteLater
        // would otherwise linger past this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The client point of a content point.
    CPoint Client(const CPoint& content) const
    {
        // With content x 500 and scroll x 120, the result is kRulerBand + 380.
        const CPoint scroll = m_pView->GetScrollPosition();
        return CPoint(CVelzaQuorn4View::kRulerBand + content.x - scroll.x,
                      CVelzaQuorn4View::kRulerBand + content.y - scroll.y);
    }
    // The first head of the document's upper staff in a measure.
    CNoteChunk* Head(int nMeasure) const
    {
        CZAZStaff* pStaff = m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[0];
        for (const int nIndex : pStaff->GetObjectRects()) {
            CStaffRect& area = (*pStaff->GetRectPool())[nIndex];
            auto* pNote = dynamic_cast<CNoteChunk*>(area.GetChunk());
            // Only note heads lower the counter, so it matches the measure number while each
            // measure from 0 on holds one head. Head(1) passes the first head, taking 1 to 0, and
            // returns the second; too few heads give null.
            if (pNote != nullptr && nMeasure-- == 0)
                return pNote;
        }
        return nullptr;
    }
    QImage Grab() const
    {
        auto* pArea = static_cast<VQQtScrollArea*>(m_pView->m_hWnd);
        // The one fixed format lets pictures be compared pixel by pixel.
        return pArea->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Members are destroyed in reverse order, so the environment, settings and palettes declared
    // first outlast the MDI frame and the builder.
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    ScopedPalettes m_palettes;
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    CEMFFrame* m_pFrame = nullptr;
    CVelzaQuorn4View* m_pView = nullptr;
    CScoreContext* m_pContext = nullptr;
};

} // namespace vq::test
