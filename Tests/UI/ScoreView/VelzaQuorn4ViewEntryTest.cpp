// Notes entered and deleted by clicks in an offscreen score window: the quarter tool on the
// middle line makes quarters with downward stems, the delete tool takes them again, and undo
// gives back the score's bytes.

#include "Support/ModalDriver.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedCheckedMessageBox.h"

#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kMiddleLine = 0x88004;
// The hide toggle's setter records its own step, which has no name of its own.
constexpr uint32_t kUnnamedStep = UINT32_MAX;

class ScoreViewEntryTest : public ScoreViewHitTest
{
protected:
    CZAZStaff* UpperStaff() const { return m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[0]; }
    // The empty third measure of the upper staff.
    CMeasure* Target() const { return UpperStaff()->GetMeasures()[2]; }
    std::vector<CStemChunk*> Stems() const
    {
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : Target()->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)))
                    stems.push_back(pStem);
            }
        }
        return stems;
    }
    // The content point at a fraction of the target measure's inside, on the middle line.
    CPointEx MiddleLineAt(double fraction)
    {
        m_pContext->ValidateIfStale();
        CZAZStaff* pStaff = UpperStaff();
        int64_t x = 0;
        for (CMeasure* pMeasure : pStaff->GetMeasures()) {
            if (pMeasure == Target())
                break;
            x += pMeasure->GetCurrentWidth();
        }
        x += Target()->GetCurrentBeginZoneWidth() + static_cast<int64_t>(fraction * Target()->GetCurrentInsideWidth());
        CScoreDC& dc = m_pContext->GetDC();
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        const double dZoom = m_pContext->GetZoom();
        const int nX = static_cast<int>((dc.GetStaffOriginX() + x) * dZoom / 100.0) + 1;
        return ContextPoint(*m_pContext, nX, dc.GetScaledPosForPitch(kMiddleLine));
    }
    void Click(const CPointEx& point)
    {
        m_pView->OnMouseMove(0, Client(point.logical));
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(point.logical));
        m_pView->OnLButtonUp(0, Client(point.logical));
        QCoreApplication::processEvents();
    }
    // A key pressed and released in the top-level window while the score pane has the focus.
    void PressKey(Qt::Key nKey)
    {
        QWidget* pTop = m_pView->m_hWnd->window();
        pTop->winId();
        QWindow* pWindow = pTop->windowHandle();
        ASSERT_NE(pWindow, nullptr);
        m_pView->m_hWnd->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pWindow, nKey);
        QCoreApplication::processEvents();
    }
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
};

TEST_F(ScoreViewEntryTest, QuarterClicksEnterNotesAndChordsDeleteClicksTakeThemAndUndoRestores)
{
    const Bytes before = Save();
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    for (double fraction : {0.2, 0.45, 0.7})
        Click(MiddleLineAt(fraction));
    std::vector<CStemChunk*> stems = Stems();
    ASSERT_EQ(stems.size(), 3u);
    for (CStemChunk* pStem : stems) {
        EXPECT_EQ(pStem->GetDuration(), CDurationChunk::kQuarter);
        EXPECT_TRUE(pStem->IsStemDown());
        EXPECT_EQ(pStem->GetFirstNote()->GetPosition(), kMiddleLine);
    }

    // The same value on a stem at a new pitch adds a note to it.
    m_pContext->ValidateIfStale();
    m_pDocument->GetScore()->CreateAllChunkRectangles();
    CStaffRect* pStemArea = FirstArea(Stems().front());
    ASSERT_NE(pStemArea, nullptr);
    Click(AreaPoint(*m_pContext, *pStemArea, 0x88002));
    ASSERT_EQ(Stems().size(), 3u);
    EXPECT_EQ(Stems().front()->GetNotes().GetCount(), 2u) << "a chord";

    // Delete mode takes every head, the chord's one by one; the last head takes stem and event.
    palettes.m_nFlags = CEMFPalettes::kFlagDelete;
    for (int i = 0; i < 4; ++i) {
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        stems = Stems();
        ASSERT_FALSE(stems.empty());
        CNoteChunk* pHead = stems.front()->GetFirstNote();
        CStaffRect* pArea = FirstArea(pHead);
        ASSERT_NE(pArea, nullptr);
        Click(AreaPoint(*m_pContext, *pArea, pHead->GetPosition()));
    }
    EXPECT_TRUE(Stems().empty());

    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(pUndo->Undo()) << i;
    EXPECT_EQ(Save(), before);
}

// With the quarter chosen, a click above or below a quarter at its head's x, where the chord
// is highlighted, adds the head to that chord, though the measure has room left.
TEST_F(ScoreViewEntryTest, AQuarterClickedOnAQuarterChordJoinsIt)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    Click(MiddleLineAt(0.3));
    ASSERT_EQ(Stems().size(), 1u) << "the measure has room left";
    const int32_t steps = pUndo->GetUndoStackLength();
    m_pContext->ValidateIfStale();
    m_pDocument->GetScore()->CreateAllChunkRectangles();
    CNoteChunk* pHead = Stems().front()->GetFirstNote();
    CStaffRect* pArea = FirstArea(pHead);
    ASSERT_NE(pArea, nullptr);
    for (const uint32_t nPitch : {0x88008u, 0x88001u}) {
        SCOPED_TRACE(nPitch);
        Click(AreaPoint(*m_pContext, *pArea, nPitch));
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        pArea = FirstArea(Stems().front()->GetFirstNote());
        ASSERT_NE(pArea, nullptr);
    }
    ASSERT_EQ(Stems().size(), 1u) << "no new chord beside it";
    CStemChunk* pChord = Stems().front();
    EXPECT_EQ(pChord->GetNotes().GetCount(), 3u);
    EXPECT_NE(pChord->FindNote(0x88008), nullptr);
    EXPECT_NE(pChord->FindNote(0x88001), nullptr);
    ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 2);
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44007u);

    // Another value there takes a voice of its own in the same time slot.
    palettes.UpdateCommandsState(16402);
    Click(AreaPoint(*m_pContext, *pArea, 0x8800A));
    ASSERT_EQ(Stems().size(), 1u) << "still one time slot";
    CVerticalEventChunk* pSlot = Stems().front()->GetVE();
    EXPECT_EQ(pSlot->GetVoicesCount(false), 2);
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44010u);
}

// Every accidental tool, chosen while a note value is chosen, puts its sign on the head
// clicked: one step, and the note takes the pitch the sign names.
TEST_F(ScoreViewEntryTest, AccidentalKeysAndToolsMarkTheClickedHead)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    // The first measure's quarter on the middle line of the treble staff: B4.
    constexpr int kB4 = 71;
    const struct
    {
        const char* label;
        uint32_t nTool;
        uint8_t nCode;
        int nPitch;
    } rows[] = {
        {"sharp", 16416, 0x80, kB4 + 1},       {"double sharp", 16417, 0xC0, kB4 + 2}, {"flat", 16418, 0x20, kB4 - 1},
        {"double flat", 16419, 0x30, kB4 - 2}, {"natural", 16420, 0x08, kB4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        palettes.m_nFlags = CEMFPalettes::kFlagInsert;
        palettes.UncheckAll(1);
        palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
        // What the tool's key, its button and the tool search run.
        m_pView->OnRangeEMFPaletteCommands(row.nTool);
        ASSERT_EQ(palettes.GetActiveCommand(), row.nTool);
        const Bytes before = Save();
        const int32_t steps = pUndo->GetUndoStackLength();
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        CNoteChunk* pHead = Head(0);
        ASSERT_NE(pHead, nullptr);
        CStaffRect* pArea = FirstArea(pHead);
        ASSERT_NE(pArea, nullptr);
        Click(AreaPoint(*m_pContext, *pArea, pHead->GetPosition()));
        pHead = Head(0);
        ASSERT_NE(pHead, nullptr);
        EXPECT_EQ(pHead->GetAccidental(), row.nCode);
        EXPECT_EQ(pHead->GetMidiPitch(false), row.nPitch);
        ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 1);
        EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44046u);
        ASSERT_TRUE(pUndo->Undo());
        EXPECT_EQ(Save(), before);
    }
}

// Pictures for review: three quarters entered by clicks in the empty measure, then a sharp,
// a flat and a natural clicked on them; or, with a chord asked for, a head clicked above the
// first quarter, which joins it.
class ScoreViewEntryPictureTest : public ScoreViewEntryTest
{
protected:
    void Take(bool bChord)
    {
        const QString strPath = ScreenshotPath();
        if (strPath.isEmpty())
            GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
        CEMFPalettes& palettes = ScopedPalettes::Palettes();
        palettes.m_nFlags = CEMFPalettes::kFlagInsert;
        palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
        for (double fraction : {0.2, 0.45, 0.7})
            Click(MiddleLineAt(fraction));
        ASSERT_EQ(Stems().size(), 3u);
        const auto areaOf = [this](size_t nStem) {
            m_pContext->ValidateIfStale();
            m_pDocument->GetScore()->CreateAllChunkRectangles();
            return FirstArea(Stems()[nStem]->GetFirstNote());
        };
        if (bChord) {
            CStaffRect* pArea = areaOf(0);
            ASSERT_NE(pArea, nullptr);
            Click(AreaPoint(*m_pContext, *pArea, 0x88008));
            ASSERT_EQ(Stems().size(), 3u);
            ASSERT_EQ(Stems().front()->GetNotes().GetCount(), 2u);
        } else {
            const uint32_t tools[] = {16416, 16418, 16420};
            for (size_t i = 0; i < 3; ++i) {
                m_pView->OnRangeEMFPaletteCommands(tools[i]);
                CStaffRect* pArea = areaOf(i);
                ASSERT_NE(pArea, nullptr);
                Click(AreaPoint(*m_pContext, *pArea, kMiddleLine));
            }
            ASSERT_NE(Stems()[2]->GetFirstNote()->GetAccidental(), 0);
        }
        m_pView->OnMouseMove(0, CPoint(2, 2));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Grab().save(strPath, "PNG"));
    }
};

TEST_F(ScoreViewEntryPictureTest, SharpFlatAndNatural)
{
    Take(false);
}

TEST_F(ScoreViewEntryPictureTest, ANoteJoinsAChord)
{
    Take(true);
}

// A clef, a key, a time signature, an "f" and a barline clicked into the empty measure: one
// step each, and undo gives back the bytes.
TEST_F(ScoreViewEntryTest, MeasureSymbolClicksAreOneStepEach)
{
    // The dynamic's grand-staff notice comes once the click is over.
    const ScriptedCheckedMessageBox notices;
    const Bytes before = Save();
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    CMeasure* pTarget = Target();
    const struct
    {
        uint32_t nCommand;
        uint32_t nName;
    } rows[] = {{16448, 44070}, {16484, 44069}, {16478, 44068}, {16513, 44024}, {16457, 44012}};
    int32_t steps = pUndo->GetUndoStackLength();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nCommand);
        palettes.UpdateCommandsState(row.nCommand);
        Click(MiddleLineAt(0.5));
        ASSERT_EQ(pUndo->GetUndoStackLength(), ++steps);
        EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), row.nName);
    }
    EXPECT_NE(pTarget->GetKeySignature(), nullptr);
    EXPECT_NE(pTarget->GetSystem()->GetTimeSignature(), nullptr);
    EXPECT_EQ(notices.Boxes().size(), 1u);
    for (const auto& row : rows)
        ASSERT_TRUE(pUndo->Undo()) << row.nCommand;
    EXPECT_EQ(Save(), before);
}

// A step of the history may take away the tablature note being edited: the window stops the
// editing before it runs.
TEST_F(ScoreViewEntryTest, UndoStopsTheTablatureEditingFirst)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    Click(MiddleLineAt(0.5));
    CTabulatureNoteChunk edited(0, 1, 3);
    m_pContext->StartEditingTabulatureNote(&edited, true);
    ASSERT_EQ(m_pContext->GetEditedTabNote(), &edited);
    m_pView->OnEditUndo();
    EXPECT_EQ(m_pContext->GetEditedTabNote(), nullptr);
    EXPECT_EQ(edited.GetEditState(), CTabulatureNoteChunk::kNotEdited);
    EXPECT_TRUE(Stems().empty()) << "the undo ran";
}

// The Dot quick key, Escape's command and hidden mode through the window: each click is one named step or
// none, and undo gives back the bytes before.
TEST_F(ScoreViewEntryTest, DotKeyEscapeAndHiddenModeClicks)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    Click(MiddleLineAt(0.5));
    ASSERT_EQ(Stems().size(), 1u);
    const auto onStem = [this] {
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        CStaffRect* pArea = FirstArea(Stems().front());
        EXPECT_NE(pArea, nullptr);
        return pArea != nullptr ? AreaPoint(*m_pContext, *pArea, kMiddleLine) : CPointEx{};
    };
    const auto quarter = [&palettes](uint64_t nFlags) {
        palettes.m_nFlags = nFlags;
        palettes.UncheckAll(1);
        palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    };
    const uint64_t hidden = CEMFPalettes::kFlagInsert | CScoreContext::kModeHidden;
    struct Row
    {
        const char* label;
        std::function<void()> prepare;
        std::function<CPointEx()> where;
        uint32_t nName; // 0: no step
        std::function<void()> check;
    };
    const Row rows[] = {
        {"the dot key, then a click on the stem dots it",
         [&] {
             quarter(CEMFPalettes::kFlagInsert);
             m_pView->OnQkDot();
             EXPECT_EQ(palettes.GetActiveCommand(), CEMFPalettes::kDot);
         },
         onStem, 44085, [this] { EXPECT_EQ(Stems().front()->GetNumDots(), 1); }},
        // The key itself, pressed in the window the view has the focus of.
        {"escape, then a click enters nothing",
         [&] {
             quarter(CEMFPalettes::kFlagInsert);
             PressKey(Qt::Key_Escape);
             EXPECT_EQ(palettes.GetActiveCommand(), 0u);
             EXPECT_EQ(palettes.m_nFlags & CScoreContext::kToolMask, CScoreContext::kModeProperties);
         },
         [this] { return MiddleLineAt(0.2); }, 0, [this] { EXPECT_EQ(Stems().size(), 1u); }},
        {"hidden mode: a click on the stem hides it",
         [&] {
             quarter(hidden);
             SetShowHiddenSymbols(true);
         },
         onStem, kUnnamedStep, [this] { EXPECT_TRUE(Stems().front()->IsHidden()); }},
        {"hidden mode: a click on an empty spot enters a hidden note", [&] { quarter(hidden); },
         [this] { return MiddleLineAt(0.2); }, 44009,
         [this] {
             ASSERT_EQ(Stems().size(), 2u);
             EXPECT_TRUE(Stems().front()->IsHidden());
             EXPECT_FALSE(Stems().back()->IsHidden());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const Bytes before = Save();
        const int32_t steps = pUndo->GetUndoStackLength();
        row.prepare();
        Click(row.where());
        row.check();
        if (row.nName == 0) {
            EXPECT_EQ(pUndo->GetUndoStackLength(), steps);
            EXPECT_EQ(Save(), before);
            continue;
        }
        ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 1);
        if (row.nName != kUnnamedStep) {
            EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), row.nName);
        }
        ASSERT_TRUE(pUndo->Undo());
        EXPECT_EQ(Save(), before);
    }
}

TEST_F(ScoreViewEntryTest, CachedAndUncachedPaintsAgreeAfterAnEntry)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    const ScoreViewPaintCheck check(*m_pView);
    check.Paint(true);
    Click(MiddleLineAt(0.5));
    ASSERT_EQ(Stems().size(), 1u);
    EXPECT_TRUE(check.Compare("a quarter entered"));
    palettes.UpdateCommandsState(16448);
    Click(MiddleLineAt(0.7));
    EXPECT_TRUE(check.Compare("a clef entered"));
    m_pView->OnEditUndo();
    QCoreApplication::processEvents();
    EXPECT_TRUE(check.Compare("the clef undone"));
}

// The metronome-mark row opens the tempo dialog in the window: OK places a mark of its values
// in one step, Cancel places nothing.
TEST_F(ScoreViewEntryTest, TheMetronomeMarkRowOpensTheTempoDialog)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    palettes.UpdateCommandsState(16528);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    const Bytes before = Save();
    const int32_t steps = pUndo->GetUndoStackLength();
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        ModalDriver driver(std::deque<ModalDriver::Step>{[button](QDialog* pDialog) {
            pDialog->findChild<QComboBox*>(QStringLiteral("combo1"))->setCurrentIndex(CDurationChunk::kQuarter - 1);
            pDialog->findChild<QSpinBox*>(QStringLiteral("spinBoxDots"))->setValue(1);
            pDialog->findChild<QSpinBox*>(QStringLiteral("spinBoxBPM"))->setValue(96);
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
        }});
        Click(MiddleLineAt(0.5));
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 1) << "Cancel made no step";
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44096u);
    CTempoMarkChunk* pMark = nullptr;
    for (CMeasureChunk* pChunk : Target()->GetChunks()) {
        if (auto* pFound = dynamic_cast<CTempoMarkChunk*>(pChunk))
            pMark = pFound;
    }
    ASSERT_NE(pMark, nullptr);
    int32_t nValue = 0;
    int32_t nDots = 0;
    int32_t nCount = 0;
    pMark->GetData(nValue, nDots, nCount);
    EXPECT_EQ(nValue, CDurationChunk::kQuarter);
    EXPECT_EQ(nDots, 1);
    EXPECT_EQ(nCount, 96);
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_EQ(Save(), before);
}

// A score of several pages: Page Down and Page Up, pressed in the window, turn the pages.
class ScoreViewPageKeysTest : public ScoreViewEntryTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, 60, "Long");
        for (int i = 0; i < 60; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        builder.PageTemplate(0, 77724, 100584);
    }
};

TEST_F(ScoreViewPageKeysTest, PageDownAndPageUpTurnThePages)
{
    CZAZPage* pFirst = m_pContext->GetCurrentPage();
    ASSERT_FALSE(m_pContext->IsCurrentPageLast()) << "the score takes more than a page";
    PressKey(Qt::Key_PageDown);
    EXPECT_NE(m_pContext->GetCurrentPage(), pFirst);
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(m_pContext->GetCurrentPage(), pFirst);
}

} // namespace
} // namespace vq::test
