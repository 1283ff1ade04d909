// Span symbols through an offscreen score window: a rubber band over notes and then a palette
// command draws the symbol, one undo step that undoes to the bytes before; the same triplet
// entered twice asks to apply it everywhere; clicks tie notes, pair stems in tremolos and put
// steps into pedal lines, and take ties and tremolos off again.

#include "Support/ScoreViewHitFixture.h"

#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/ScriptedCheckedMessageBox.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kMiddleLine = 0x88004;
constexpr uint64_t kSelectTool = 0x100;

class ScoreViewSpansTest : public ScoreViewHitTest
{
protected:
    CZAZStaff* Staff(int nRow) const { return m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[nRow]; }
    CMeasure* Measure(int nRow, int nColumn) const { return Staff(nRow)->GetMeasures()[nColumn]; }
    std::vector<CStemChunk*> Stems(int nColumn, int nRow = 0) const
    {
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : Measure(nRow, nColumn)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)))
                    stems.push_back(pStem);
            }
        }
        return stems;
    }
    template <class Span>
    std::vector<Span*> Spans(int nRow) const
    {
        std::vector<Span*> spans;
        for (CLongChunkData* pSpan : Measure(nRow, 0)->GetStaff()->GetLongSymbols()) {
            if (auto* pFound = dynamic_cast<Span*>(pSpan))
                spans.push_back(pFound);
        }
        return spans;
    }
    // The content point at a fraction of a measure's inside on a staff (the upper one unless
    // told), at a pitch.
    CPointEx At(int nColumn, double fraction, uint32_t nPitch, int nRow = 0)
    {
        m_pContext->ValidateIfStale();
        CZAZStaff* pStaff = Staff(nRow);
        int64_t x = 0;
        for (int i = 0; i < nColumn; ++i)
            x += Measure(nRow, i)->GetCurrentWidth();
        CMeasure* pMeasure = Measure(nRow, nColumn);
        x += pMeasure->GetCurrentBeginZoneWidth() + static_cast<int64_t>(fraction * pMeasure->GetCurrentInsideWidth());
        CScoreDC& dc = m_pContext->GetDC();
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        const int nX = static_cast<int>((dc.GetStaffOriginX() + x) * m_pContext->GetZoom() / 100.0) + 1;
        return ContextPoint(*m_pContext, nX, dc.GetScaledPosForPitch(nPitch));
    }
    void Click(const CPointEx& point)
    {
        m_pView->OnMouseMove(0, Client(point.logical));
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(point.logical));
        m_pView->OnLButtonUp(0, Client(point.logical));
        QCoreApplication::processEvents();
    }
    // Quarters (eighths) entered on the middle line of the upper staff by clicks.
    void Enter(uint32_t nTool, int nColumn, std::initializer_list<double> fractions)
    {
        CEMFPalettes& palettes = ScopedPalettes::Palettes();
        palettes.m_nFlags = CEMFPalettes::kFlagInsert;
        palettes.UpdateCommandsState(nTool);
        for (double fraction : fractions)
            Click(At(nColumn, fraction, kMiddleLine));
    }
    // A rubber band with the select tool from one content point to another.
    void Band(const CPoint& from, const CPoint& to)
    {
        ScopedPalettes::Palettes().m_nFlags = kSelectTool;
        m_pView->OnMouseMove(0, Client(from));
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(from));
        m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
        m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(to));
        m_pView->OnLButtonUp(0, Client(to));
        QCoreApplication::processEvents();
    }
    // A band around the measure's inside from one fraction to another, well above and below
    // the upper staff's notes; upward when asked.
    void BandOver(int nColumn, double from, double to, bool bUpward = false)
    {
        const CPointEx a = At(nColumn, from, kMiddleLine + 10);
        const CPointEx b = At(nColumn, to, kMiddleLine - 10);
        if (bUpward)
            Band(CPoint(a.logical.x, b.logical.y), CPoint(b.logical.x, a.logical.y));
        else
            Band(a.logical, b.logical);
    }
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }
    // The action is one step (named so, unless the name is 0) that undoes to the bytes before;
    // it is redone after.
    void ExpectOneStep(const std::function<void()>& action, uint32_t nName)
    {
        const Bytes before = Save();
        const int32_t steps = History().GetUndoStackLength();
        action();
        QCoreApplication::processEvents();
        EXPECT_EQ(History().GetUndoStackLength(), steps + 1);
        ASSERT_NE(History().GetLastOperation(), nullptr);
        if (nName != 0) {
            EXPECT_EQ(History().GetLastOperation()->GetNameID(), nName);
        }
        EXPECT_EQ(m_pDocument->GetOperator()->GetDepth(), 0);
        EXPECT_NE(Save(), before);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(History().Redo());
    }
    // The command runs as the palette sends it.
    void ExpectOneStep(uint32_t nCommand, uint32_t nName)
    {
        SCOPED_TRACE(nCommand);
        ExpectOneStep([&] { m_pView->OnRangeEMFPaletteCommands(nCommand); }, nName);
    }
    // The areas as the window has laid them out now.
    void LayOut()
    {
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
    }
    // A click with a tool (insert or delete) and a palette command on the middle of an area, at
    // a pitch.
    void ClickWith(uint64_t nTool, uint32_t nCommand, CChunk* pChunk, uint32_t nPitch)
    {
        LayOut();
        // A stem's own area, not those of its marks above and below.
        CStaffRect* pArea = nullptr;
        for (const int nIndex : pChunk->GetRectIndexes()) {
            CStaffRect& area = (*pChunk->GetRectPool())[nIndex];
            if (pArea == nullptr && (area.m_nKindFlags & 0x600) == 0)
                pArea = &area;
        }
        ASSERT_NE(pArea, nullptr);
        CEMFPalettes& palettes = ScopedPalettes::Palettes();
        // Choosing the active command again would put it down.
        if (palettes.GetActiveCommand() != nCommand)
            palettes.UpdateCommandsState(nCommand);
        palettes.m_nFlags = nTool;
        Click(AreaPoint(*m_pContext, *pArea, nPitch));
    }
};

TEST_F(ScoreViewSpansTest, ABandThenAPaletteCommandDrawsTheSpanInOneStep)
{
    // The hairpin's grand-staff notice comes once the command is over.
    const ScriptedCheckedMessageBox notices;
    Enter(CEMFPalettes::kNoteQuarter, 2, {0.2, 0.5});
    ASSERT_EQ(Stems(2).size(), 2u);
    BandOver(2, 0.05, 0.7);
    ASSERT_NE(m_pContext->GetSelection(), nullptr);
    ExpectOneStep(16436, 44054);
    ASSERT_EQ(Spans<CSlurChunkData>(0).size(), 1u);
    EXPECT_GT(Spans<CSlurChunkData>(0)[0]->GetBeginHeight(), static_cast<int32_t>(kMiddleLine << 8)) << "above";
    EXPECT_FALSE(m_pContext->GetSelection()->GetChunkList().empty()) << "the selection stays";

    BandOver(2, 0.05, 0.7, true);
    ExpectOneStep(16504, 44062);
    ASSERT_EQ(Spans<CHairpinChunkData>(0).size(), 1u);
    EXPECT_LT(Spans<CHairpinChunkData>(0)[0]->GetBasePitchEx(), 0x8800000) << "below the bottom line";

    // A tempo line hangs on the events of the selected stems.
    BandOver(2, 0.05, 0.7);
    ExpectOneStep(16526, 44056);

    // Without a selection the command only becomes the tool.
    m_pContext->CancelSelectionRect(true);
    const int32_t steps = History().GetUndoStackLength();
    m_pView->OnRangeEMFPaletteCommands(16505);
    EXPECT_EQ(History().GetUndoStackLength(), steps);
    EXPECT_EQ(ScopedPalettes::Palettes().GetActiveCommand(), 16505u);
}

TEST_F(ScoreViewSpansTest, TheSameTripletTwiceAsksOnceTickedAndNeverAgain)
{
    Enter(CEMFPalettes::kNoteEighth, 2, {0.1, 0.25, 0.4, 0.55, 0.7, 0.85});
    ScriptedCheckedMessageBox boxes({{CCheckedMessageBox::kIdFirstButton, true}});
    BandOver(2, 0.05, 0.47);
    ExpectOneStep(16499, 44081);
    EXPECT_TRUE(boxes.Boxes().empty());
    BandOver(2, 0.5, 0.95);
    const int32_t steps = History().GetUndoStackLength();
    m_pView->OnRangeEMFPaletteCommands(16499);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Auto tuplets");
    EXPECT_EQ(boxes.Boxes()[0].checkText, "Stop attempting to find and replace tuplets in this document.");
    EXPECT_GE(History().GetUndoStackLength(), steps + 1);
    EXPECT_FALSE(m_pDocument->GetPropertyValue_bool(CScoreContext::kPropAskAutoTuplets));

    // The third time nothing asks.
    ASSERT_TRUE(History().Undo());
    BandOver(2, 0.5, 0.95);
    m_pView->OnRangeEMFPaletteCommands(16499);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A band over the chords of both staves of the grand staff links an arpeggio on each.
TEST_F(ScoreViewSpansTest, ABandOverTheGrandStaffGivesLinkedArpeggios)
{
    const CPointEx from = At(0, 0.9, kMiddleLine + 12);
    const CPointEx to = At(1, 0.4, kMiddleLine - 12, 1);
    Band(from.logical, to.logical);
    ExpectOneStep(16556, 44118);
    CVerticalEventChunk* pUpper = Stems(1, 0).at(0)->GetVE();
    CVerticalEventChunk* pLower = Stems(1, 1).at(0)->GetVE();
    ASSERT_NE(pUpper->GetArpeggio(), nullptr);
    ASSERT_NE(pLower->GetArpeggio(), nullptr);
    EXPECT_EQ(pUpper->GetArpeggio()->GetChain().size(), 2u);
    EXPECT_EQ(pUpper->GetArpeggio()->GetType(), 1) << "a band dragged downward";
}

// A band drawn for a pedal gives the line, and a click on the line puts a step into it.
TEST_F(ScoreViewSpansTest, APedalBandThenAStepClickedOntoTheLine)
{
    Enter(CEMFPalettes::kNoteQuarter, 2, {0.2, 0.5});
    BandOver(2, 0.05, 0.7);
    ExpectOneStep(16534, 44131);
    ASSERT_EQ(Spans<CLongPedalChunkData>(0).size(), 1u);
    CLongPedalChunkData* pLine = Spans<CLongPedalChunkData>(0)[0];
    EXPECT_EQ(static_cast<int>(pLine->GetSubType()), 8);
    const size_t nSteps = pLine->GetSteps().size();

    CChunk* pPiece = pLine->GetFirstMeasureAssociation();
    LayOut();
    CStaffRect* pArea = FirstArea(pPiece);
    ASSERT_NE(pArea, nullptr);
    const auto nHeight = static_cast<uint32_t>((pArea->GetRect().top + pArea->GetRect().bottom) / 2) >> 8;
    ExpectOneStep([&] { ClickWith(CEMFPalettes::kFlagInsert, 16534, pPiece, nHeight); }, 44131);
    EXPECT_EQ(pLine->GetSteps().size(), nSteps + 1);
}

// Clicks of the tie, multiple-tie and two-note tremolo tools on two quarters at one pitch:
// each puts its symbol on in one step, and the same tool in delete mode takes it off in one.
TEST_F(ScoreViewSpansTest, ClickRowsPutOnAndTakeOffTiesAndTremolos)
{
    Enter(CEMFPalettes::kNoteQuarter, 2, {0.2, 0.5});
    ASSERT_EQ(Stems(2).size(), 2u);
    struct Case
    {
        uint32_t nCommand;
        uint32_t nInsertName;
        uint32_t nDeleteName;
        std::function<bool(CStemChunk*)> isOn;
    };
    const Case cases[] = {
        {CEMFPalettes::kTie, CNoteChunk::kInsertTieName, 0,
         [](CStemChunk* pStem) { return pStem->GetFirstNote()->GetTie(1) != nullptr; }},
        {CEMFPalettes::kMultipleTie, CStemChunk::kInsertMultipleTieName, CStemChunk::kDeleteMultipleTieName,
         [](CStemChunk* pStem) { return pStem->GetFirstNote()->GetTie(1) != nullptr; }},
        {16564, 44192, CLongTremoloChunkData::kDeleteName,
         [](CStemChunk* pStem) { return pStem->GetLongTremolo() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        const auto target = [&]() -> CChunk* {
            CStemChunk* pStem = Stems(2).at(0);
            return c.nCommand == CEMFPalettes::kTie ? static_cast<CChunk*>(pStem->GetFirstNote()) : pStem;
        };
        ExpectOneStep([&] { ClickWith(CEMFPalettes::kFlagInsert, c.nCommand, target(), kMiddleLine); }, c.nInsertName);
        EXPECT_TRUE(c.isOn(Stems(2).at(0)));
        ExpectOneStep([&] { ClickWith(CEMFPalettes::kFlagDelete, c.nCommand, target(), kMiddleLine); }, c.nDeleteName);
        EXPECT_FALSE(c.isOn(Stems(2).at(0)));
    }
}

// An undo that deletes a selected stem leaves no selection naming it: the span command that
// follows finds nothing to work on and reads nothing that is gone.
TEST_F(ScoreViewSpansTest, ASelectionWhoseStemWentIsForgotten)
{
    Enter(CEMFPalettes::kNoteQuarter, 2, {0.2, 0.5});
    BandOver(2, 0.05, 0.7);
    ASSERT_NE(m_pContext->GetSelection(), nullptr);
    const CChunk* pGone = Stems(2).at(1);
    const auto& selected = m_pContext->GetSelection()->GetChunkList();
    ASSERT_NE(std::find(selected.begin(), selected.end(), pGone), selected.end());
    m_pView->OnEditUndo();
    ASSERT_EQ(Stems(2).size(), 1u);
    if (const CSelection* pSelection = m_pContext->GetSelection()) {
        const auto& left = pSelection->GetChunkList();
        EXPECT_EQ(std::find(left.begin(), left.end(), pGone), left.end());
    }
    const int32_t steps = History().GetUndoStackLength();
    m_pView->OnRangeEMFPaletteCommands(16436);
    EXPECT_EQ(History().GetUndoStackLength(), steps);
}

} // namespace
} // namespace vq::test
