// The editing controller's hit search and selections on a laid-out score: the symbol under a
// point and its highlight, the staff searches and their edge cases, the rubber band held inside
// the view, selections from a band, from the model's marks and of whole parts and staves, and
// a re-layout between hover and click.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/DravikFace.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace vq::test {
namespace {

constexpr uint32_t kMiddleLine = 0x88004;
constexpr double kZoom = 10.0;

// One part of two staves over four wide measures with a quarter on the middle line of the
// upper staff in the second and third measure, and an empty second part.
struct HitScore
{
    HitScore()
    {
        auto& grid = builder.AddPart(2, 4, "Upper");
        for (int i = 0; i < 4; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        pFirst = grid.Chord(0, 1, 0, 0, 4, 0, {kMiddleLine});
        pSecond = grid.Chord(0, 2, 0, 0, 4, 0, {kMiddleLine});
        auto& empty = builder.AddPart(1, 2, "Empty");
        empty.Width(0, 15000).Width(1, 15000);
        builder.PageTemplate(0, 77724, 100584);
        builder.PageTemplate(1, 77724, 100584);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
    }
    CNoteChunk* Note(CStemChunk* pStem) const { return pStem->GetNotes().GetNoteOnPos(0); }

    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
    CStemChunk* pFirst = nullptr;
    CStemChunk* pSecond = nullptr;
};

// The settings the controller and the drawing read.
class HitSettings : public IPropertiesOwner
{
public:
    static constexpr uint32_t kPropDefaultColour = 1552;
    static constexpr uint32_t kPropHighlightColour = 1565;
    static constexpr uint32_t kPropPageColour = 1566;

    HitSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        // The score's colours the drawing shows: ink, highlight and paper.
        CreateItem_dword(kPropDefaultColour, false, 0x000000);
        CreateItem_dword(kPropHighlightColour, false, 0x6DA4F4);
        CreateItem_dword(kPropPageColour, false, 0xFFFFFF);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~HitSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

bool g_bShiftHeld = false;

bool HitKeys(int nVirtKey)
{
    return nVirtKey == CEMFPalettes::kKeyShift && g_bShiftHeld;
}

// The controller at the tests' zoom, laid out, the staves' edges from a paint, the select tool on.
void StartSelecting(CScoreContext& context)
{
    LoadDravikFace();
    context.SetZoom(kZoom);
    ASSERT_TRUE(context.Validate_Correct());
    PaintOnce(context);
    ScopedPalettes::Palettes().m_nFlags = 0x100;
}

class ScoreContextHitSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSelecting(m_context);
        if (HasFatalFailure())
            return;
        m_pHead = FirstArea(m_fixture.Note(m_fixture.pFirst));
        ASSERT_NE(m_pHead, nullptr) << "the note has its area";
        m_head = AreaPoint(m_context, *m_pHead, kMiddleLine);
    }
    // Whether the hovered area is the first chord's (the head's area allows no operation of
    // its own; the chord's covers it).
    bool HoversFirstChord() const
    {
        return m_context.GetHilightRect() != nullptr && m_context.GetHilightRect()->GetChunk() == m_fixture.pFirst;
    }
    CZAZStaff* Staff(int nIndex) const
    {
        return m_context.GetCurrentSystem()->GetStaves()[static_cast<size_t>(nIndex)];
    }
    // A point at the head's x, at a pitch of a staff of the current line.
    CPointEx At(int nStaff, uint32_t nPitch)
    {
        m_context.GetDC().SetCurrentStaff(Staff(nStaff));
        return ContextPoint(m_context, m_head.logical.x, m_context.GetDC().GetScaledPosForPitch(nPitch));
    }
    // Halfway between the upper staff's bottom line and the lower staff's top line.
    CPointEx BetweenStaves()
    {
        const int yUpper = At(0, 0x88000).logical.y;
        const int yLower = At(1, 0x88008).logical.y;
        return ContextPoint(m_context, m_head.logical.x, (yUpper + yLower) / 2);
    }

    HitSettings m_settings;
    ScopedPalettes m_palettes;
    HitScore m_fixture;
    ContextCanvasView m_view;
    CScoreContext m_context{m_fixture.pScore, nullptr, &m_view};
    CStaffRect* m_pHead = nullptr;
    CPointEx m_head;
};

TEST_F(ScoreContextHitSearch, APointOnAHeadFindsItsAreaAndThePaintShowsItHighlighted)
{
    CScoreDC& dc = m_context.GetDC();
    dc.SetCurrentStaff(m_pHead->GetStaff());
    ASSERT_EQ(kMiddleLine, dc.GetStaffPitchNumber(m_head.logical.y)) << "the point lies on the middle line";

    m_context.FindActiveOnPage(m_head, false, 0);
    EXPECT_EQ(m_context.GetCurrentStaff(), m_pHead->GetStaff());
    ASSERT_TRUE(HoversFirstChord());
    EXPECT_TRUE(m_fixture.pFirst->IsHighlighted());
    EXPECT_FALSE(m_view.m_invalidated.empty()) << "the area is asked to repaint";

    // The same point again changes nothing.
    m_view.m_invalidated.clear();
    EXPECT_FALSE(m_context.FindActiveOnPage(m_head, false, 0));
    EXPECT_TRUE(m_view.m_invalidated.empty());
}

TEST_F(ScoreContextHitSearch, StaffSearchesBetweenStavesLockedAndClosest)
{
    m_context.FindActiveOnPage(m_head, false, 0);
    ASSERT_TRUE(HoversFirstChord());
    CZAZStaff* pUpper = Staff(0);
    CZAZStaff* pLower = Staff(1);

    // The exact search finds no staff between the staves: the upper staff stays and is searched
    // at the point's pitch, which the chord does not reach, so its highlight goes.
    EXPECT_FALSE(m_context.FindActiveOnPage(BetweenStaves(), false, 0));
    EXPECT_EQ(m_context.GetCurrentStaff(), pUpper);
    EXPECT_EQ(m_context.GetHilightRect(), nullptr);
    EXPECT_FALSE(m_fixture.pFirst->IsHighlighted());

    // With the lock and Shift held the staff stays while the mouse is over the other one; the
    // symbols are still searched on the locked staff, where nothing lies at that pitch.
    CEMFPalettes::Hooks hooks;
    hooks.pfnIsKeyDown = HitKeys;
    CEMFPalettes::InstallHooks(hooks);
    g_bShiftHeld = true;
    ScopedPalettes::Palettes().m_nFlags |= CEMFPalettes::kFlagStaffLock;
    EXPECT_FALSE(m_context.FindActiveOnPage(At(1, kMiddleLine), false, 0));
    EXPECT_EQ(m_context.GetCurrentStaff(), pUpper);
    // Shift let go: the lock goes and the staff follows the mouse.
    g_bShiftHeld = false;
    EXPECT_TRUE(m_context.FindActiveOnPage(At(1, kMiddleLine), false, 0));
    EXPECT_EQ(m_context.GetCurrentStaff(), pLower);
    EXPECT_EQ(0u, ScopedPalettes::Palettes().m_nFlags & CEMFPalettes::kFlagStaffLock);
    EXPECT_EQ(m_context.GetHilightRect(), nullptr) << "a staff change drops the highlight";
    EXPECT_FALSE(m_fixture.pFirst->IsHighlighted());

    // The closest search finds the nearer staff from between them.
    const CPointEx nearUpper = ContextPoint(m_context, m_head.logical.x, At(0, 0x88000).logical.y + 3 * 10);
    EXPECT_TRUE(m_context.FindActiveOnPage(nearUpper, true, 0));
    EXPECT_EQ(m_context.GetCurrentStaff(), pUpper);
    // Far below the page's last line it is still the nearest staff.
    EXPECT_TRUE(m_context.FindActiveOnPage(ContextPoint(m_context, m_head.logical.x, 9000), true, 0));
    EXPECT_EQ(m_context.GetCurrentStaff(), m_context.GetCurrentPage()->GetSystems().back()->GetStaves().back());
}

TEST_F(ScoreContextHitSearch, ImagePaneClusterAndOverlay)
{
    // No hit search at all in the image pane.
    m_view.m_bImagePane = true;
    EXPECT_FALSE(m_context.FindActiveOnPage(m_head, false, 0));
    EXPECT_EQ(m_context.GetHilightRect(), nullptr);
    m_view.m_bImagePane = false;

    // Off the symbol on the same staff the highlight goes, unless the cluster tool is active.
    // In the first measure between the time signature and the bar line, on the middle line.
    const CPointEx offSymbol = ContextPoint(m_context, m_head.logical.x - 700, m_head.logical.y);
    struct Case
    {
        const char* name;
        uint64_t nFlags;
        uint8_t nClusterBits;
        bool bKept;
    };
    const Case cases[] = {
        {"select mode", 0x100, 0, false},
        {"insert with the cluster checked and usable", 0x10, 0x60, true},
        {"insert with the cluster checked, not usable", 0x10, 0x20, false},
        {"the cluster outside insert mode", 0x100, 0x60, false},
    };
    for (const Case& c : cases) {
        ScopedPalettes::Palettes().m_nFlags = c.nFlags;
        CEMFPalettes::Entry(CEMFPalettes::kCluster) = static_cast<uint8_t>(0x80 | c.nClusterBits);
        m_context.FindActiveOnPage(m_head, false, 0);
        ASSERT_TRUE(HoversFirstChord()) << c.name;
        EXPECT_EQ(c.bKept, !CScoreContext::GetAutoUnhilightRect()) << c.name;
        m_context.FindActiveOnPage(offSymbol, false, 0);
        EXPECT_EQ(c.bKept, HoversFirstChord()) << c.name;
        EXPECT_EQ(c.bKept, m_fixture.pFirst->IsHighlighted()) << c.name;
    }
    CEMFPalettes::Entry(CEMFPalettes::kCluster) = 0xC0;
    ScopedPalettes::Palettes().m_nFlags = 0x100;
    m_context.FindActiveOnPage(offSymbol, false, 0);

    // An overlay in view: the staff is found, no symbol.
    m_context.SetOverlaysVisible(true, false);
    m_context.FindActiveOnPage(At(1, kMiddleLine), false, 0);
    EXPECT_EQ(m_context.GetCurrentStaff(), Staff(1));
    m_context.FindActiveOnPage(m_head, false, 0);
    EXPECT_EQ(m_context.GetCurrentStaff(), Staff(0));
    EXPECT_EQ(m_context.GetHilightRect(), nullptr);
}

TEST_F(ScoreContextHitSearch, ABandIsHeldInsideTheView)
{
    const CRect client(0, 0, 400, 300);
    struct Case
    {
        const char* name;
        CPoint mouse;
        CPoint end;
    };
    // The content point moves with the client point; a band ends 1 inside the left and top
    // edges and 2 inside the right and bottom ones.
    const Case cases[] = {
        {"inside", CPoint(200, 150), CPoint(200, 150)}, {"left", CPoint(-30, 150), CPoint(1, 150)},
        {"top", CPoint(200, -9), CPoint(200, 1)},       {"right", CPoint(460, 150), CPoint(398, 150)},
        {"bottom", CPoint(200, 300), CPoint(200, 298)}, {"corner", CPoint(999, -5), CPoint(398, 1)},
    };
    const CPoint scroll(1000, 2000);
    for (const Case& c : cases) {
        m_context.BeginSelectionRect(ContextPoint(m_context, 1100, 2100), CScoreContext::kDragBand);
        const CPointEx content = ContextPoint(m_context, c.mouse.x + scroll.x, c.mouse.y + scroll.y);
        m_context.DrawSelectionRectangle(c.mouse, content, client);
        const CPointEx end = m_context.GetSelectionRect()->GetSelEnd();
        EXPECT_EQ(CPoint(c.end.x + scroll.x, c.end.y + scroll.y), end.logical) << c.name;
        EXPECT_EQ(ContextPoint(m_context, end.logical.x, end.logical.y).score, end.score) << c.name;
    }
    // Outside a paint the band's area is left to the next paint.
    EXPECT_FALSE(m_view.m_invalidated.empty());
    m_context.CancelSelectionRect(false);
    EXPECT_EQ(m_context.GetSelectionRect(), nullptr);
    EXPECT_EQ(m_context.GetDragState(), CScoreContext::kDragHover);
    EXPECT_EQ(m_context.GetShadowNote()->m_nEraseSkip, 1);
}

TEST_F(ScoreContextHitSearch, SelectionsFromABandAndFromWholeParts)
{
    const CPointEx second = AreaPoint(m_context, *FirstArea(m_fixture.Note(m_fixture.pSecond)), kMiddleLine);
    const int nStaffHeight = At(0, 0x88000).logical.y - At(0, 0x88008).logical.y;

    // A band around both heads selects both notes, in two measures.
    m_context.BeginSelectionRect(ContextPoint(m_context, m_head.logical.x - 20, m_head.logical.y - nStaffHeight),
                                 CScoreContext::kDragBand);
    m_context.GetSelectionRect()->SetSelEnd(
        ContextPoint(m_context, second.logical.x + 20, second.logical.y + nStaffHeight));
    m_context.UpdateSelectionFromRect(true, false);
    CSelection* pSelection = m_context.GetSelection();
    ASSERT_NE(pSelection, nullptr);
    const auto& chunks = pSelection->GetChunkList();
    for (CStemChunk* pStem : {m_fixture.pFirst, m_fixture.pSecond}) {
        EXPECT_NE(std::find(chunks.begin(), chunks.end(), pStem), chunks.end());
        EXPECT_TRUE(pStem->IsSelected());
    }
    EXPECT_EQ(m_context.GetTempSelection(), nullptr);

    // The same band for measures: the whole block between the measures it meets.
    m_context.CancelSelectionRect(true);
    EXPECT_EQ(m_context.GetSelection(), nullptr);
    EXPECT_FALSE(m_fixture.pFirst->IsSelected());
    m_context.BeginSelectionRect(m_head, CScoreContext::kDragMeasures);
    m_context.GetSelectionRect()->SetSelEnd(ContextPoint(m_context, second.logical.x, At(1, kMiddleLine).logical.y));
    m_context.UpdateSelectionFromRect(false, true);
    ASSERT_NE(m_context.GetSelection(), nullptr);
    EXPECT_EQ(4u, m_context.GetSelection()->GetMeasures().size()) << "two measures of two staves";

    // Select-all of the part, of one staff, and of a part without symbols.
    m_context.CancelSelectionRect(true);
    CSelection* pAll = m_context.SelectAllInCurrPart(-1, -1, -1);
    ASSERT_NE(pAll, nullptr);
    EXPECT_EQ(8u, pAll->GetMeasures().size());
    EXPECT_NE(std::find(pAll->GetChunkList().begin(), pAll->GetChunkList().end(), m_fixture.pSecond),
              pAll->GetChunkList().end());
    m_context.CancelSelectionRect(true);
    CSelection* pLower = m_context.SelectAllInCurrPart(-1, -1, 1);
    ASSERT_NE(pLower, nullptr);
    EXPECT_EQ(4u, pLower->GetMeasures().size());
    EXPECT_EQ(std::find(pLower->GetChunkList().begin(), pLower->GetChunkList().end(), m_fixture.pFirst),
              pLower->GetChunkList().end());
    m_context.CancelSelectionRect(true);
    CSelection* pStaff = m_context.SelectAllMeasuresInCurrentStaff(-1, -1);
    ASSERT_NE(pStaff, nullptr);
    EXPECT_EQ(4u, pStaff->GetMeasures().size());

    m_context.CancelSelectionRect(true);
    m_context.GoTo(kGoToPart, 2);
    ASSERT_EQ(m_context.GetCurrentPartIndex(), 1);
    EXPECT_EQ(m_context.SelectAllInCurrPart(-1, -1, -1), nullptr);
    EXPECT_EQ(m_context.GetSelection(), nullptr);
}

TEST_F(ScoreContextHitSearch, SelectionFromTheModelsMarksAndCopies)
{
    m_fixture.pSecond->Select();
    m_context.UpdateSelectionFromChunks();
    ASSERT_NE(m_context.GetSelection(), nullptr);
    EXPECT_EQ(1u, m_context.GetSelection()->GetChunkList().size());
    m_context.SetSelectionBitmapRectToWholeCurrentPage();
    const CRect page = m_context.GetSelection()->GetBitmapRect();
    EXPECT_FALSE(page.IsRectEmpty());
    // Again: the same selection, the picture's rectangle kept.
    m_context.UpdateSelectionFromChunks();
    EXPECT_EQ(page, m_context.GetSelection()->GetBitmapRect());
    std::unique_ptr<CSelection> pCopy(m_context.GetSelectionCopy());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy.get(), m_context.GetSelection());
    EXPECT_EQ(pCopy->GetChunkList(), m_context.GetSelection()->GetChunkList());
}

// A paint asks for the selection from the marks every time; after a search found none, every
// way of setting a mark is still found by the next one, and so is a mark set earlier in
// another part once that part is shown.
TEST_F(ScoreContextHitSearch, MarksSetAfterASearchThatFoundNoneAreFound)
{
    CMeasure* pMeasure = m_fixture.pScore->GetParts()[0]->GetSystemManager()->GetFirstMeasure(false);
    ASSERT_NE(pMeasure, nullptr);
    struct Case
    {
        const char* pszName;
        std::function<void()> mark;
        std::function<void()> unmark;
    };
    const Case cases[] = {
        {"a chord", [&] { m_fixture.pSecond->Select(); }, [&] { m_fixture.pSecond->Unselect(); }},
        {"a measure", [&] { pMeasure->SelectMeasure(); }, [&] { pMeasure->UnselectMeasure(); }},
    };
    for (const Case& c : cases) {
        m_context.UpdateSelectionFromChunks();
        ASSERT_EQ(m_context.GetSelection(), nullptr) << c.pszName;
        c.mark();
        m_context.UpdateSelectionFromChunks();
        EXPECT_NE(m_context.GetSelection(), nullptr) << c.pszName;
        c.unmark();
        m_context.CancelSelectionRect(true);
    }

    CMeasure* pOther = m_fixture.pScore->GetParts()[1]->GetSystemManager()->GetFirstMeasure(false);
    ASSERT_NE(pOther, nullptr);
    pOther->SelectMeasure();
    m_context.UpdateSelectionFromChunks();
    EXPECT_EQ(m_context.GetSelection(), nullptr) << "the first part has no marks";
    m_context.GoTo(kGoToPart, 2);
    ASSERT_EQ(m_context.GetCurrentPartIndex(), 1);
    m_context.UpdateSelectionFromChunks();
    EXPECT_NE(m_context.GetSelection(), nullptr) << "the second part's measure";
}

TEST_F(ScoreContextHitSearch, ARelayoutBetweenHoverAndClickReadsNoOldArea)
{
    m_context.FindActiveOnPage(m_head, false, 0);
    ASSERT_TRUE(HoversFirstChord());
    m_context.BeginSelectionRect(m_head, CScoreContext::kDragBand);
    m_context.GetSelectionRect()->SetSelEnd(ContextPoint(m_context, m_head.logical.x + 50, m_head.logical.y + 50));
    m_context.UpdateSelectionFromRect(true, false);
    ASSERT_NE(m_context.GetSelection(), nullptr);
    ASSERT_FALSE(m_context.GetSelection()->GetStaffRects().empty());

    // An edit moves the layout on: every area is made anew.
    m_fixture.pScore->RearrangePages(nullptr);
    ASSERT_TRUE(m_context.IsStale());

    // The click: validation drops the hovered area and the selection's areas unread (under
    // ASan a read of a freed area fails), the symbols stay selected.
    EXPECT_TRUE(m_context.ValidateIfStale());
    EXPECT_EQ(m_context.GetHilightRect(), nullptr);
    EXPECT_TRUE(m_context.GetSelection()->GetStaffRects().empty());
    EXPECT_FALSE(m_context.GetSelection()->GetChunkList().empty());
    EXPECT_FALSE(m_fixture.pFirst->IsHighlighted());
    EXPECT_TRUE(m_fixture.Note(m_fixture.pFirst)->IsSelected());
    // The next hover finds the new area.
    PaintOnce(m_context);
    m_context.FindActiveOnPage(AreaPoint(m_context, *FirstArea(m_fixture.Note(m_fixture.pFirst)), kMiddleLine), false,
                               0);
    EXPECT_TRUE(HoversFirstChord());
}

// A staff of two measures with a dynamic and a tempo word placed apart in the second, a third
// mark added by the score that builds on it; laid out once the marks are in place.
struct MarkStaff
{
    explicit MarkStaff(const char* pszName) : grid(builder.AddPart(1, 2, pszName))
    {
        grid.Width(0, 15000).Width(1, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        pDynamic = grid.Place<CDynaSymbolChunk>(0, 1, 2048, 7);
        pWord = grid.Place<CTempoSymbolChunk>(0, 1, 12288, 5);
    }
    void LayOut()
    {
        builder.PageTemplate(0, 77724, 100584);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
    }

    WholeScoreBuilder builder;
    ScoreBuilder& grid;
    CScore* pScore = nullptr;
    CDynaSymbolChunk* pDynamic = nullptr;
    CTempoSymbolChunk* pWord = nullptr;
};

// The dynamic, the tempo word and a metronome mark on the staff's bottom line: the exact staff
// search finds a staff only within its lines.
struct MarkScore : MarkStaff
{
    static constexpr int32_t kBottomLinePitchEx = 0x8800000;

    MarkScore() : MarkStaff("Marks")
    {
        pMetronome = grid.Place<CTempoMarkChunk>(0, 1, 24576);
        for (CMeasureSimplePosChunk* pMark :
             std::initializer_list<CMeasureSimplePosChunk*>{pDynamic, pWord, pMetronome})
            pMark->SetBasePitchExDirect(kBottomLinePitchEx);
        LayOut();
    }

    CTempoMarkChunk* pMetronome = nullptr;
};

// The dynamic and the tempo word at their own place above the staff and a text below it: all of
// them off the staff's lines.
struct OffLinesScore : MarkStaff
{
    static constexpr int32_t kBelowStaffPitchEx = 0x87FFC00;

    OffLinesScore() : MarkStaff("Off the lines")
    {
        pText = grid.Place<CTextChunk>(0, 1, 24576);
        pText->SetData(nullptr, CTextData(U"dolce", 0));
        pText->SetMeasuredSize(300, 1200);
        pText->SetBasePitchExDirect(kBelowStaffPitchEx);
        LayOut();
    }

    CTextChunk* pText = nullptr;
};

template <class Marks>
class MarkHitSearch : public ::testing::Test
{
protected:
    struct Case
    {
        const char* label;
        CMeasureChunk* pMark;
    };

    void SetUp() override { StartSelecting(m_context); }

    // Each mark is found where it is drawn, highlighted, and selected alone by a click there.
    // The staff lock stays off, so the staff search runs at every point.
    void ExpectHoveredAndSelectedAlone(std::initializer_list<Case> cases, bool bOffTheLines)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            CStaffRect* pArea = FirstArea(c.pMark);
            ASSERT_NE(pArea, nullptr) << "laid out with an area";
            const CRect& rect = pArea->GetRect();
            const auto nPitch = static_cast<uint32_t>((rect.top + rect.bottom) / 2 / kPitchExStep);
            const CPointEx point = AreaPoint(m_context, *pArea, nPitch);
            if (bOffTheLines) {
                EXPECT_TRUE(nPitch < kBottomLine || nPitch > kTopLine) << "the point lies off the lines";
            }

            m_context.FindActiveOnPage(point, false, 0);
            ASSERT_NE(m_context.GetHilightRect(), nullptr);
            EXPECT_EQ(m_context.GetHilightRect()->GetChunk(), c.pMark);
            EXPECT_TRUE(c.pMark->IsHighlighted());

            m_context.LButtonClick(point.logical, 0);
            m_context.LButtonUp(point.logical);
            EXPECT_TRUE(c.pMark->IsSelected());
            for (const Case& other : cases) {
                if (other.pMark != c.pMark) {
                    EXPECT_FALSE(other.pMark->IsSelected()) << other.label;
                }
            }
            PaintOnce(m_context);
        }
    }

    static constexpr uint32_t kBottomLine = 0x88000;
    static constexpr uint32_t kTopLine = 0x88008;

    HitSettings m_settings;
    ScopedPalettes m_palettes;
    Marks m_fixture;
    ContextCanvasView m_view;
    CScoreContext m_context{m_fixture.pScore, nullptr, &m_view};
};

using ScoreContextMarkHitSearch = MarkHitSearch<MarkScore>;
using ScoreContextOffLinesHitSearch = MarkHitSearch<OffLinesScore>;

TEST_F(ScoreContextMarkHitSearch, DynamicsTempoWordsAndMetronomeMarksAreHoveredAndSelectedByAClick)
{
    ExpectHoveredAndSelectedAlone(
        {{"mf", m_fixture.pDynamic}, {"Andante", m_fixture.pWord}, {"metronome mark", m_fixture.pMetronome}}, false);
}

// Above or below the staff the exact staff search finds no staff; the current one is searched
// at the point's pitch and gives the mark drawn there.
TEST_F(ScoreContextOffLinesHitSearch, MarksAboveAndBelowTheStaffAreHoveredAndSelectedByAClick)
{
    ExpectHoveredAndSelectedAlone(
        {{"mf above", m_fixture.pDynamic}, {"Andante above", m_fixture.pWord}, {"text below", m_fixture.pText}}, true);
}

} // namespace
} // namespace vq::test
