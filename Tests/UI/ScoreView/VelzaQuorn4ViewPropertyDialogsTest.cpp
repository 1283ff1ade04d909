// The property dialogs as the running program opens them, in a score window of two staves: the
// properties tool clicked on a slur, crescendo and decrescendo words, a hairpin, dynamic marks,
// accelerando, descelerando and ritenuto spans and a tempo word brings up the range dialog as
// its opener sets it up; each OK is one undo step whose undo gives back the saved bytes. The
// status bar's Add Empty Pages command opens its dialog on the current page's counts, and the
// Format Score and header commands their dialogs. An expression mark opens the expression
// dialog on its text; notes, rests, metronome marks, trills, time signatures and tuplets open
// their own dialogs.

#include "Support/ScoreViewCommandFixture.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Setup/GuchMainDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace vq::test {
namespace {

// The kind of the dynamic mark, compared with GetSubType() by SymbolOf. It also leads to the
// mark's stored default: the Cancel test reads property 1031 + 7 = 1038.
constexpr int kMezzoForte = 7;
constexpr int kAndante = 4;

// With the properties tool set, a plain mouse click on a symbol brings up its dialog. A test finds
// the symbol with Find(), gives a ModalDriver the steps for the dialog, calls ClickOn() and
// compares Save() and History() with their state before. Derived classes add symbols through
// AddSymbols() or build a score of their own.
class ScoreViewPropertyDialogs : public ScoreViewCommandTest
{
protected:
    // A violin over a cello, a whole note in every bar, and one symbol of each kind the range
    // dialog edits in a bar of the violin's own.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, 10, "Duo");
        for (int i = 0; i < 10; ++i) {
            grid.Width(i, 3000);
            grid.Chord(0, i, 0, 0, CDurationChunk::kWhole, 0, {0x88004});
            grid.Chord(1, i, 0, 0, CDurationChunk::kWhole, 0, {0x88002});
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        grid.Slur(0, 0, 0, 1, 0);
        // The mark is given the value 0, which means no tempo of its own. The range dialog
        // therefore opens with its "Back to default" box checked, as the andante case expects.
        grid.Place<CTempoSymbolChunk>(0, 9, 2048, kAndante)->SetValue(0);
        // The spans from here on start and end within one bar, and no two symbols of the same type
        // share a bar, so a column and a type are enough for Find(). Column 8, the ninth bar, gets
        // no symbol here; derived classes put theirs there.
        grid.Spanning<CCrescendoChunkData>(0, 1, 4096, 1, 28000, CDynamicCommonChunkData::kCrescendo);
        grid.Spanning<CCrescendoChunkData>(0, 2, 4096, 2, 28000, CDynamicCommonChunkData::kDecrescendo);
        grid.Spanning<CHairpinChunkData>(0, 3, 4096, 3, 28000, CDynamicCommonChunkData::kCrescendo);
        grid.Place<CDynaSymbolChunk>(0, 4, 2048, kMezzoForte);
        // One class serves three kinds, told apart by the last number: 3 is accelerando, 4
        // descelerando and 9 ritenuto, as the cases of the range dialog look them up.
        grid.Spanning<CAccelerandoChunkData>(0, 5, 4096, 5, 28000, 3);
        grid.Spanning<CAccelerandoChunkData>(0, 6, 4096, 6, 28000, 4);
        grid.Spanning<CAccelerandoChunkData>(0, 7, 4096, 7, 28000, 9);
        AddSymbols(grid);
        builder.PageTemplate(0, 77724, 100584);
    }
    // Called from BuildScore before the page template is set. A class that replaces BuildScore as
    // a whole, as ScoreViewSymbolDialogs does, does not get this call.
    virtual void AddSymbols(ScoreBuilder&) {}
    void SetUp() override
    {
        ScoreViewCommandTest::SetUp();
        // Set after the base's SetUp and needed by ClickOn(): it makes the click a properties
        // click instead of one of some other tool.
        ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties;
    }
    // The column picks the system reference and the row the staff within it, so the arguments are
    // swapped on the way: Measure(0, 8) is the violin's ninth bar.
    CMeasure* Measure(int nRow, int nColumn) const
    {
        return m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetSystemRef(nColumn)->GetMeasureRef(
            nRow);
    }
    // The first symbol of the measure the test accepts.
    CChunk* Find(int nRow, int nColumn, const std::function<bool(CChunk*)>& accept) const
    {
        for (CMeasureChunk* pChunk : Measure(nRow, nColumn)->GetChunks()) {
            if (accept(pChunk))
                return pChunk;
        }
        // No match gives null, and the tests assert on that before they click.
        return nullptr;
    }
    // A click of the properties tool in the middle of the symbol's first area.
    void ClickOn(CChunk* pChunk)
    {
        // The order matters: the layout is brought up to date, then the symbols' areas are made
        // from it, and only then is the area looked up. After an undo or redo an area made earlier
        // could belong to an old layout.
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        CStaffRect* pArea = FirstArea(pChunk);
        ASSERT_NE(pArea, nullptr);
        const CRect& rect = pArea->GetRect();
        // The division binds before the shift, so the middle is found first and then divided by
        // 256. With top 25600 and bottom 26624 the middle is 26112, and 102 is passed on.
        const CPointEx point = AreaPoint(*m_pContext, *pArea, static_cast<uint32_t>((rect.top + rect.bottom) / 2 >> 8));
        // The pointer is moved to the spot before the button goes down, as with a real mouse, so
        // that the view has the symbol under the pointer when the press arrives. All three events
        // use the same point, which makes it a click and not a drag.
        m_pView->OnMouseMove(0, Client(point.logical));
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(point.logical));
        m_pView->OnLButtonUp(0, Client(point.logical));
        QCoreApplication::processEvents();
    }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }
};

// Makes a test for Find(). A span stands in a bar as a CLongChunk piece, and its type and kind are
// those of the data behind the piece, hence two casts. A negative kind accepts any:
// SpanOf<CSlurChunkData>(-1) takes the first slur piece, while SpanOf<CAccelerandoChunkData>(4)
// passes over an accelerando of kind 3.
template <class Data>
std::function<bool(CChunk*)> SpanOf(int nSubType)
{
    return [nSubType](CChunk* pChunk) {
        auto* pPiece = dynamic_cast<CLongChunk*>(pChunk);
        auto* pData = pPiece != nullptr ? dynamic_cast<Data*>(pPiece->GetLongChunkData()) : nullptr;
        return pData != nullptr && (nSubType < 0 || pData->GetSubType() == nSubType);
    };
}

// The counterpart of SpanOf for symbols that are chunks themselves. The kind is always compared,
// so -1 is no wildcard here.
template <class Symbol>
std::function<bool(CChunk*)> SymbolOf(int nKind)
{
    return [nKind](CChunk* pChunk) {
        auto* pSymbol = dynamic_cast<Symbol*>(pChunk);
        return pSymbol != nullptr && pSymbol->GetSubType() == nKind;
    };
}

} // namespace

TEST_F(ScoreViewPropertyDialogs, EachSymbolOpensTheRangeDialogAsItsOpenerSetsItUp)
{
    // A case holds first what finds the symbol, then what the dialog must show on opening, and
    // last what the test enters and the name of the step expected from it. A null pszNone means
    // that the None box must be hidden; bNoneChecked is then not looked at.
    struct Case
    {
        const char* label;
        int nRow;
        int nColumn;
        std::function<bool(CChunk*)> accept;
        const char* pszTitle;
        const char* pszStartCaption;
        const char* pszEndCaption;
        int nMinimum;
        int nMaximum;
        // Both rows shown, the "%" signs, the uncommon name, None (its text when shown).
        bool bStartShown;
        bool bPercent;
        bool bName;
        const char* pszNone;
        bool bNoneChecked;
        const char* pszApplyToAll;
        bool bApplyToAllChecked;
        // What "Back to default" shows: start (both rows) and end.
        int nDefaultStart;
        int nDefaultEnd;
        // The end the test sets, and the step OK makes.
        int nNewEnd;
        uint32_t nStep;
    };
    // Rows that mirror each other help to read the table: a crescendo goes by default from 70 to
    // 130 and a decrescendo from 130 to 70. An accelerando's end may lie between 100 and 400, that
    // of the two slowing spans between 15 and 100. Where the start row is hidden, the default
    // start 0 is a filler and is not compared.
    const Case cases[] = {
        {"slur",
         0,
         0,
         SpanOf<CSlurChunkData>(-1),
         "Slur Properties",
         "",
         "Extend duration:",
         10,
         50,
         false,
         true,
         false,
         "None",
         false,
         "Apply extended duration (legato) to all slurs?",
         true,
         0,
         25,
         40,
         44105},
        {"crescendo",
         0,
         1,
         SpanOf<CCrescendoChunkData>(CDynamicCommonChunkData::kCrescendo),
         "Crescendo Properties",
         "Start:",
         "Ending:",
         10,
         200,
         true,
         true,
         true,
         nullptr,
         false,
         "Apply this velocity range to all crescendos?",
         false,
         70,
         130,
         150,
         44104},
        {"decrescendo",
         0,
         2,
         SpanOf<CCrescendoChunkData>(CDynamicCommonChunkData::kDecrescendo),
         "Decrescendo Properties",
         "Start:",
         "Ending:",
         10,
         200,
         true,
         true,
         true,
         nullptr,
         false,
         "Apply this velocity range to all decrescendos?",
         false,
         130,
         70,
         50,
         44104},
        {"hairpin",
         0,
         3,
         SpanOf<CHairpinChunkData>(CDynamicCommonChunkData::kCrescendo),
         "Hairpin Properties",
         "Start:",
         "Ending:",
         10,
         200,
         true,
         true,
         false,
         nullptr,
         false,
         "Apply this velocity range to all Hairpins?",
         false,
         70,
         130,
         160,
         44104},
        {"mezzo forte",
         0,
         4,
         SymbolOf<CDynaSymbolChunk>(kMezzoForte),
         "Dynamic Marking Properties",
         "",
         "Volume",
         10,
         127,
         false,
         false,
         true,
         nullptr,
         false,
         "Apply this volume to all dynamic markings of this type?",
         true,
         0,
         80,
         100,
         44109},
        {"accelerando",
         0,
         5,
         SpanOf<CAccelerandoChunkData>(3),
         "Accelerando Properties",
         "Start:",
         "Ending:",
         100,
         400,
         true,
         true,
         true,
         nullptr,
         false,
         "Apply this tempo range to all tempo markings of this type? ",
         false,
         100,
         150,
         300,
         44108},
        {"descelerando",
         0,
         6,
         SpanOf<CAccelerandoChunkData>(4),
         "Descelerando Properties",
         "Start:",
         "Ending:",
         15,
         100,
         true,
         true,
         true,
         nullptr,
         false,
         "Apply this tempo range to all tempo markings of this type? ",
         false,
         100,
         35,
         50,
         44108},
        {"ritenuto",
         0,
         7,
         SpanOf<CAccelerandoChunkData>(9),
         "Ritenuto Properties",
         "Start:",
         "Ending:",
         15,
         100,
         true,
         true,
         true,
         nullptr,
         false,
         "Apply this tempo range to all tempo markings of this type? ",
         false,
         100,
         50,
         60,
         44108},
        {"andante holding no tempo",
         0,
         9,
         SymbolOf<CTempoSymbolChunk>(kAndante),
         "Tempo Marking Properties",
         "",
         "Tempo:",
         20,
         400,
         false,
         false,
         true,
         "Back to default",
         true,
         "Apply this tempo setting to all tempo markings of this type? ",
         true,
         0,
         90,
         150,
         44111},
    };
    // The redo at the end of a pass leaves its change in force, so the history grows by one with
    // each case and the next one works on the changed score. The symbol, the bytes and the stack
    // length are therefore taken afresh in every pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CChunk* pChunk = Find(c.nRow, c.nColumn, c.accept);
        ASSERT_NE(pChunk, nullptr);
        const Bytes before = Save();
        const int32_t nSteps = History().GetUndoStackLength();
        ModalDriver driver({[&c](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CDynaChunkPropDlg"));
            EXPECT_EQ(pDialog->windowTitle(), QString::fromLatin1(c.pszTitle));
            EXPECT_EQ(Named<QLabel>(pDialog, "slider1Name")->text(), QString::fromLatin1(c.pszStartCaption));
            EXPECT_EQ(Named<QLabel>(pDialog, "slider2Name")->text(), QString::fromLatin1(c.pszEndCaption));
            auto* pEnd = Named<QSlider>(pDialog, "slider2");
            EXPECT_EQ(pEnd->minimum(), c.nMinimum);
            EXPECT_EQ(pEnd->maximum(), c.nMaximum);
            EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxEnd")->maximum(), c.nMaximum);
            // isVisibleTo asks whether the widget would be seen once its dialog is, so the answer
            // does not depend on the dialog being on the screen at that moment.
            EXPECT_EQ(Named(pDialog, "slider1")->isVisibleTo(pDialog), c.bStartShown);
            EXPECT_EQ(Named(pDialog, "labelEnd")->isVisibleTo(pDialog), c.bPercent);
            EXPECT_EQ(Named(pDialog, "edit1")->isVisibleTo(pDialog), c.bName);
            auto* pNone = Named<QCheckBox>(pDialog, "none");
            EXPECT_EQ(pNone->isVisibleTo(pDialog), c.pszNone != nullptr);
            if (c.pszNone != nullptr) {
                EXPECT_EQ(pNone->text(), QString::fromLatin1(c.pszNone));
                EXPECT_EQ(pNone->isChecked(), c.bNoneChecked);
            }
            auto* pApplyToAll = Named<QCheckBox>(pDialog, "check1");
            EXPECT_EQ(pApplyToAll->text(), QString::fromLatin1(c.pszApplyToAll));
            EXPECT_EQ(pApplyToAll->isChecked(), c.bApplyToAllChecked);
            // Only this symbol changes.
            pApplyToAll->setChecked(false);
            // The defaults are checked through the button before the new value is entered, because
            // the button overwrites what the rows show. For a crescendo it must bring 70 and 130.
            Named<QPushButton>(pDialog, "btnDefault")->click();
            if (c.bStartShown) {
                EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxStart")->value(), c.nDefaultStart);
            }
            EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxEnd")->value(), c.nDefaultEnd);
            // Andante opens with this box checked because it holds no tempo. It is cleared before
            // the slider is moved, so that the 150 set next becomes the mark's own tempo.
            if (pNone->isChecked())
                pNone->click();
            pEnd->setSliderPosition(c.nNewEnd);
            Named<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        }});
        ClickOn(pChunk);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
        ASSERT_EQ(History().GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(History().GetLastOperation()->GetNameID(), c.nStep);
        const Bytes after = Save();
        // Without this check a dialog that recorded a step but changed nothing would still pass
        // the comparisons after undo and redo.
        EXPECT_NE(after, before);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Save(), after);
    }
}

// Before Cancel the step presses the reset button, ticks the box for the library and moves the
// slider to 120. The score and the application's properties are separate stores, so both are
// compared: the bytes for the mark, property 1038 for the default.
TEST_F(ScoreViewPropertyDialogs, CancelLeavesTheScoreAndTheDefaultsAlone)
{
    CChunk* pMark = Find(0, 4, SymbolOf<CDynaSymbolChunk>(kMezzoForte));
    ASSERT_NE(pMark, nullptr);
    const Bytes before = Save();
    const int32_t nDefault = CGProperties::getInstance().m_pApp->GetPropertyValue_int(1031 + kMezzoForte);
    ModalDriver driver({[](QDialog* pDialog) {
        Named<QPushButton>(pDialog, "btnResetDefaults")->click();
        Named<QCheckBox>(pDialog, "applyToLib")->setChecked(true);
        Named<QSlider>(pDialog, "slider2")->setSliderPosition(120);
        Named<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }});
    ClickOn(pMark);
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(History().GetUndoStackLength(), 0);
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(CGProperties::getInstance().m_pApp->GetPropertyValue_int(1031 + kMezzoForte), nDefault);
}

TEST_F(ScoreViewPropertyDialogs, AddEmptyPagesOpensOnThePagesCountsAndAddsInOneStep)
{
    constexpr uint32_t kAddEmptyPages = 906;
    // Brought up to date first, because the counts the dialog must open on are read from the
    // laid-out page: the systems on the current page are its lines, and the references of the
    // current system its measures per line.
    m_pContext->ValidateIfStale();
    const int nLines = static_cast<int>(m_pContext->GetCurrentPage()->GetSystems().size());
    const int nMeasures = static_cast<int>(m_pContext->GetCurrentSystem()->GetReferences().size());
    const Bytes before = Save();
    // Cancel comes first and must leave the score as it was, so the OK pass can start from the
    // same column count and an empty history.
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CAddEmptyPagesDlg"));
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Add empty pages"));
            auto* pSystems = Named<QSpinBox>(pDialog, "spinBoxNSystems");
            auto* pMeasures = Named<QSpinBox>(pDialog, "spinBoxNMeasures");
            EXPECT_EQ(pSystems->value(), nLines);
            EXPECT_EQ(pMeasures->value(), nMeasures);
            EXPECT_EQ(pSystems->minimum(), 1);
            EXPECT_EQ(pSystems->maximum(), 100);
            EXPECT_EQ(pMeasures->minimum(), 1);
            EXPECT_EQ(pMeasures->maximum(), 10);
            // Two lines of three measures make 6 new columns, the difference expected after OK.
            // Both values lie within the limits checked above, 1 to 100 and 1 to 10.
            pSystems->setValue(2);
            pMeasures->setValue(3);
            Named<QDialogButtonBox>(pDialog, "buttonBox")
                ->button(bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        }});
        const size_t nColumns = m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetNumOfSystems();
        ASSERT_TRUE(Trigger(kAddEmptyPages));
        EXPECT_EQ(driver.StepsRun(), 1);
        const size_t nAfter = m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetNumOfSystems();
        if (!bOK) {
            EXPECT_EQ(History().GetUndoStackLength(), 0);
            EXPECT_EQ(nAfter, nColumns);
            EXPECT_EQ(Save(), before);
            continue;
        }
        ASSERT_EQ(History().GetUndoStackLength(), 1);
        EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44165u);
        EXPECT_EQ(nAfter, nColumns + 6) << "two lines of three measures";
        ASSERT_TRUE(History().Undo());
        // Here the undo is judged by the number of columns, not by the saved bytes.
        EXPECT_EQ(m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetNumOfSystems(), nColumns);
    }
}

TEST_F(ScoreViewPropertyDialogs, FormatScoreOpensByItsCommandAndFormatsInOneStep)
{
    constexpr uint32_t kFormatScore = 32947;
    // The name of the step in hexadecimal; in decimal it is 44166, next to the 44165 of Add Empty
    // Pages.
    constexpr uint32_t kFormatScoreStep = 0xAC86;
    const Bytes before = Save();
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        ModalDriver driver({[bOK](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CFormatScoreDlg"));
            // click() turns the box over instead of setting it, so the step relies on the dialog
            // opening with the box unchecked, in the OK pass as well as after the Cancel.
            Named<QCheckBox>(pDialog, "checkBoxScaleScore")->click();
            Named<QSpinBox>(pDialog, "spinBoxScale")->setValue(80);
            Named<QDialogButtonBox>(pDialog, "buttonBox")
                ->button(bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        }});
        ASSERT_TRUE(Trigger(kFormatScore));
        EXPECT_EQ(driver.StepsRun(), 1);
        if (!bOK) {
            EXPECT_EQ(History().GetUndoStackLength(), 0);
            EXPECT_EQ(Save(), before);
            continue;
        }
        ASSERT_EQ(History().GetUndoStackLength(), 1);
        EXPECT_EQ(History().GetLastOperation()->GetNameID(), kFormatScoreStep);
        EXPECT_NE(Save(), before);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(History().GetUndoStackLength(), 0);
    }
}

TEST_F(ScoreViewPropertyDialogs, TheHeaderOpensByItsCommandAndChangesInOneStep)
{
    constexpr uint32_t kScoreHeader = 32888;
    constexpr uint32_t kChangeHeader = 0xAC47;
    // Places in the score's list of text styles. The composer's is the higher of the two, 3, so
    // the list must have at least 4 entries before they are read; this is asserted below.
    constexpr int kTitleStyle = 2;
    constexpr int kComposerStyle = 3;
    CScore& score = *m_pDocument->GetScore();
    CPart& part = *score.GetParts().front();
    // Switches the title on directly and without an undo step, as the history of length 1 after
    // the dialog shows. The dialog then opens with the title box ticked, the test has something to
    // switch off, and the undo at the end must bring the 1 back.
    part.SetParam(nullptr, CPart::kShowTitle, 1);
    ASSERT_GE(score.GetTextStyles().GetSize(), 4);
    const Bytes before = Save();
    const uint32_t nComposerWeight = static_cast<uint32_t>(score.GetTextStyles().GetAt(kComposerStyle).weight);
    // The five steps alternate between the header dialog and the ones it opens: header, colours,
    // header, fonts, header. A click queued by one step takes effect after that step has returned,
    // so the chooser it opens is met by the next step, and the header dialog is on top again once
    // the chooser closes.
    ModalDriver driver(
        {[](QDialog* pDialog) {
             EXPECT_EQ(pDialog->objectName(), QStringLiteral("CFirstPageDlg"));
             EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Header"));
             EXPECT_TRUE(Named<QCheckBox>(pDialog, "checkBoxTitle")->isChecked());
             EXPECT_TRUE(Named<QCheckBox>(pDialog, "checkBoxPartName")->isChecked());
             EXPECT_EQ(Named<QLineEdit>(pDialog, "lineEditPartName")->text(), QStringLiteral("Duo"));
             // The first character typed into an empty line ticks it; clearing
             // it again leaves the tick.
             auto* pComposer = Named<QLineEdit>(pDialog, "lineEditComposer");
             auto* pShowComposer = Named<QCheckBox>(pDialog, "checkBoxComposer");
             pComposer->clear();
             pShowComposer->setChecked(false);
             // Typed as key events and not put in with setText, because the tick follows the
             // user's typing. A QLineEdit tells the two apart: textEdited is sent for typing but
             // not for setText.
             QTest::keyClicks(pComposer, QStringLiteral("B"));
             EXPECT_TRUE(pShowComposer->isChecked());
             pComposer->clear();
             EXPECT_TRUE(pShowComposer->isChecked());
             pShowComposer->setChecked(false);
             QTest::keyClicks(pComposer, QStringLiteral("Bach"));
             EXPECT_TRUE(pShowComposer->isChecked());
             // The title's text is changed while its box is cleared, to show that the two are
             // stored independently: afterwards the title reads "Duo in G" and is still not shown.
             Named<QCheckBox>(pDialog, "checkBoxTitle")->setChecked(false);
             Named<QLineEdit>(pDialog, "lineEditTitle")->setText(QStringLiteral("Duo in G"));
             // Clicked after the step: the colour dialog's own loop runs then.
             QMetaObject::invokeMethod(Named<QPushButton>(pDialog, "btnTitleColor"), "click", Qt::QueuedConnection);
         },
         [](QDialog* pColours) {
             auto* pChooser = qobject_cast<QColorDialog*>(pColours);
             ASSERT_NE(pChooser, nullptr);
             // Three different parts make a mix-up visible: red 0x20, green 0x40 and blue 0x60
             // must be stored as 0x604020, with red lowest.
             pChooser->setCurrentColor(QColor(0x20, 0x40, 0x60));
             pChooser->accept();
         },
         [](QDialog* pDialog) {
             QMetaObject::invokeMethod(Named<QPushButton>(pDialog, "btnComposerFont"), "click", Qt::QueuedConnection);
         },
         [](QDialog* pFonts) {
             auto* pChooser = qobject_cast<QFontDialog*>(pFonts);
             ASSERT_NE(pChooser, nullptr);
             // Starts from the font the dialog offers and changes its weight alone, so family and
             // size stay as they were.
             QFont font = pChooser->currentFont();
             font.setWeight(QFont::Black);
             pChooser->setCurrentFont(font);
             pChooser->accept();
         },
         [](QDialog* pDialog) {
             Named<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
         }});
    ASSERT_TRUE(Trigger(kScoreHeader));
    EXPECT_EQ(driver.StepsRun(), 5);
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), kChangeHeader);
    EXPECT_EQ(part.GetParam(CPart::kShowTitle), 0);
    EXPECT_EQ(part.GetParam(CPart::kShowComposer), 1);
    EXPECT_STREQ(score.GetTitle().GetString(), "Duo in G");
    EXPECT_STREQ(score.GetComposer().GetString(), "Bach");
    // Colours are stored as Windows colour values: red in the low byte.
    EXPECT_EQ(score.GetTextStyles().GetAt(kTitleStyle).colour, 0x604020u);
    // Only a difference is asked for, since the test does not fix how QFont::Black is expressed in
    // the stored weight.
    EXPECT_NE(static_cast<uint32_t>(score.GetTextStyles().GetAt(kComposerStyle).weight), nComposerWeight);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(History().GetUndoStackLength(), 0);
    EXPECT_EQ(part.GetParam(CPart::kShowTitle), 1);
    (void)before;
}

} // namespace vq::test

namespace vq::test {
namespace {

// The same score with an expression mark in the violin's ninth bar.
class ScoreViewExpressionDialog : public ScoreViewPropertyDialogs
{
protected:
    // The mark goes into the ninth bar, which the common score leaves free, at 8192, the second
    // quarter. Its text is set directly, so the history is still empty when the test begins.
    void AddSymbols(ScoreBuilder& grid) override
    {
        grid.Place<CExpressionChunk>(0, 8, 8192)->SetUncommonNameDirect(CString("dolce"));
    }
    // Searches the score at every call instead of keeping a pointer, so it can be used after the
    // dialog has changed the mark. With two marks in the bar it gives the first.
    CExpressionChunk* Expression() const
    {
        return dynamic_cast<CExpressionChunk*>(
            Find(0, 8, [](CChunk* pChunk) { return dynamic_cast<CExpressionChunk*>(pChunk) != nullptr; }));
    }
};

TEST_F(ScoreViewExpressionDialog, AClickChangesTheExpressionInOneStep)
{
    CExpressionChunk* pExpression = Expression();
    ASSERT_NE(pExpression, nullptr);
    const Bytes before = Save();
    // Cancel, and OK on an emptied text, change nothing.
    struct Case
    {
        const char* label;
        QDialogButtonBox::StandardButton button;
        const char* pszTyped;
    };
    // Two ways of changing nothing: a new text that is cancelled, and an empty text that is
    // confirmed. An OK without text must not record a step, so the history stays at 0 for both.
    const Case unchanged[] = {{"cancel", QDialogButtonBox::Cancel, "con brio"}, {"empty", QDialogButtonBox::Ok, ""}};
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.label);
        ModalDriver driver({[&](QDialog* pDialog) {
            Named<QComboBox>(pDialog, "combo1")->setEditText(QString::fromUtf8(c.pszTyped));
            Press(pDialog, c.button);
        }});
        ClickOn(pExpression);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_EQ(History().GetUndoStackLength(), 0);
        EXPECT_EQ(Save(), before);
    }
    // The step copies what the dialog shows into these variables, and the checks follow after the
    // click, when the dialog is gone.
    QString strShown;
    QString strMeaning;
    bool bItalian = false;
    ModalDriver driver({[&](QDialog* pDialog) {
        strShown = Named<QComboBox>(pDialog, "combo1")->currentText();
        strMeaning = Named<QLabel>(pDialog, "definition")->text();
        bItalian = Named<QRadioButton>(pDialog, "radio1")->isChecked();
        // The second button switches the list to another language, so it has to come before the
        // entry is chosen: entry 1 is "ausdrucksvoll" in the list that is then in place.
        Named<QRadioButton>(pDialog, "radio2")->click();
        Named<QComboBox>(pDialog, "combo1")->setCurrentIndex(1);
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    ClickOn(pExpression);
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(strShown, QStringLiteral("dolce"));
    EXPECT_EQ(strMeaning, QStringLiteral("sweetly, softly"));
    EXPECT_TRUE(bItalian);
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44190U);
    EXPECT_STREQ(Expression()->GetUncommonName().GetString(), "ausdrucksvoll");
    const Bytes after = Save();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Save(), after);
}

TEST_F(ScoreViewExpressionDialog, WithoutAnExpressionTheDialogInsertsOne)
{
    CExpressionChunk* pExpression = Expression();
    ASSERT_NE(pExpression, nullptr);
    // A click leaves the expression's staff current; the dialog then answers for a new mark
    // at the same place.
    {
        ModalDriver driver({[](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); }});
        ClickOn(pExpression);
    }
    // The staff's x of the middle of the ninth bar's inside.
    const CZAZStaff* pStaff = m_pContext->GetCurrentStaff();
    ASSERT_NE(pStaff, nullptr);
    // Adds up the widths of the bars that stand before the ninth on this staff line. With the
    // staff's left at 500, two earlier bars of 3000, a begin zone of 200 and an inside of 2800, x
    // is 500 + 6000 + 200 + 1400 = 8100. The begin zone is added apart so that the half counts
    // from where the inside starts.
    int64_t x = pStaff->GetStaffRect().left;
    const CMeasure* pNinth = nullptr;
    for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
        if (pMeasure == Measure(0, 8)) {
            pNinth = pMeasure;
            break;
        }
        x += pMeasure->GetCurrentWidth();
    }
    // Null if the current staff line does not contain the ninth bar; x would then be the end of
    // the line and no place in the bar.
    ASSERT_NE(pNinth, nullptr);
    x += pNinth->GetCurrentBeginZoneWidth() + pNinth->GetCurrentInsideWidth() / 2;
    const Bytes before = Save();
    ModalDriver driver({[](QDialog* pDialog) {
        QTest::keyClicks(Named<QComboBox>(pDialog, "combo1")->lineEdit(), QStringLiteral("subito"));
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    // Called on the controller directly with the staff's x, not through the mouse. The step it
    // leaves, 44189, is another than the 44190 of changing an existing mark.
    m_pContext->InsertExpression(static_cast<int>(x), 0, nullptr);
    EXPECT_EQ(driver.StepsRun(), 1);
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44189U);
    int nExpressions = 0;
    // Counts the marks in the bar and allows just the two texts, so the old mark must not have
    // been replaced and the new one must carry what was typed.
    for (CMeasureChunk* pChunk : Measure(0, 8)->GetChunks())
        if (auto* pMark = dynamic_cast<CExpressionChunk*>(pChunk)) {
            ++nExpressions;
            EXPECT_TRUE(pMark->GetUncommonName() == CString("dolce") || pMark->GetUncommonName() == CString("subito"))
                << pMark->GetUncommonName().GetString();
        }
    EXPECT_EQ(nExpressions, 2);
    const Bytes after = Save();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Save(), after);
}

// The same score with a C major chord symbol over the violin's ninth bar; the chord library
// in a temporary user folder.
class ScoreViewGuitarChordDialog : public ScoreViewPropertyDialogs
{
protected:
    void AddSymbols(ScoreBuilder& grid) override
    {
        // The first number is the root, counted from 1: this chord has root 1, and the dialog
        // shows it as entry 0 of its root list. The data is set directly, without an undo step.
        CGuitarChunkData data;
        data.SetChordData(1, 0, "", "", "");
        data.layout = 0x65;
        data.position = 1;
        grid.Place<CGuitarChordChunk>(0, 8, 8192)->SetDataDirect(data);
    }
    // m_lastguch is static and passes from one test to the next. Emptying it here gives each test
    // the same start; the inserting test then puts in a chord of its own.
    void SetUp() override
    {
        ScoreViewPropertyDialogs::SetUp();
        // A chord was chosen before in this run.
        CGuchMainDlg::m_lastguch.GetData() = CGuitarChunkData();
    }
    CGuitarChordChunk* Chord() const
    {
        return dynamic_cast<CGuitarChordChunk*>(
            Find(0, 8, [](CChunk* pChunk) { return dynamic_cast<CGuitarChordChunk*>(pChunk) != nullptr; }));
    }

    // The folder must be declared before the variable that points to it: members are built in this
    // order and destroyed in reverse, so the path exists when it is read and the variable is dealt
    // with before the folder goes. As members both are in place before SetUp opens the window.
    const QTemporaryDir m_home;
    const ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST_F(ScoreViewGuitarChordDialog, AClickChangesTheChordInOneStep)
{
    CGuitarChordChunk* pChord = Chord();
    ASSERT_NE(pChord, nullptr);
    const Bytes before = Save();
    CGuitarChunkData chosen;
    int nMode = -1;
    // Both passes enter the same chord. That the second again finds entry 0 in the root list shows
    // that the cancelled choice did not stick.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        ModalDriver driver({[&](QDialog* pDialog) {
            // Leads from the Qt widget to the dialog object behind it, whose m_guch holds the
            // chord being put together. The controls alone would not show the layout.
            auto* pMain = dynamic_cast<CGuchMainDlg*>(qobject_cast<VQQtDialog*>(pDialog)->GetDialog());
            ASSERT_NE(pMain, nullptr);
            EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxRoot")->currentIndex(), 0);
            Named<QComboBox>(pDialog, "comboBoxRoot")->setCurrentIndex(4);
            Named<QComboBox>(pDialog, "comboBoxTonality")->setEditText(QStringLiteral("min"));
            Named<QComboBox>(pDialog, "comboBoxDisplay")->setCurrentIndex(3);
            // Copied before the button is pressed, while the dialog object still exists. After OK
            // the chord in the score must equal this copy.
            chosen = pMain->m_guch.GetData();
            nMode = pMain->m_guch.GetDisplayMode();
            Press(pDialog, button);
        }});
        ClickOn(pChord);
        EXPECT_EQ(driver.StepsRun(), 1);
        if (button == QDialogButtonBox::Cancel) {
            EXPECT_EQ(History().GetUndoStackLength(), 0);
            EXPECT_EQ(Save(), before);
        }
    }
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44066U);
    // Looked up again, because the pointer from before the change need not be the chord now in the
    // bar.
    pChord = Chord();
    ASSERT_NE(pChord, nullptr);
    // Entry 4 of the list is root 5, one more than the index, which is G when C is 1.
    EXPECT_EQ(chosen.root, 5);
    EXPECT_EQ(CGuitarChunkData::GetNormTonality(chosen.kind, true), "min");
    EXPECT_NE(chosen.layout, 0) << "the library's G minor";
    // Compares the data byte for byte, so the layout and the position have to arrive in the score
    // as well as the name.
    EXPECT_EQ(std::memcmp(&pChord->GetData(), &chosen, sizeof(chosen)), 0);
    EXPECT_EQ(pChord->GetDisplayMode(), 3);
    EXPECT_EQ(nMode, 3);
    const Bytes after = Save();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Save(), after);
}

TEST_F(ScoreViewGuitarChordDialog, InsertingAChordTakesTheDialogsChordInOneStep)
{
    // The staff's x of the middle of the fifth bar's inside, as a click of the chord tool gives it.
    const CZAZStaff* pStaff = nullptr;
    {
        // The click is made for its side effect: it leaves the chord's staff as the current one,
        // from which x is measured below. The dialog that comes up with it is cancelled.
        ModalDriver driver({[](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); }});
        ClickOn(Chord());
        pStaff = m_pContext->GetCurrentStaff();
    }
    ASSERT_NE(pStaff, nullptr);
    int64_t x = pStaff->GetStaffRect().left;
    for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
        // Ends at the fifth bar: x is then the sum of the bars before it plus the begin zone and
        // half the inside. The bar is found by its address in the current staff line.
        if (pMeasure == Measure(0, 4)) {
            x += pMeasure->GetCurrentBeginZoneWidth() + pMeasure->GetCurrentInsideWidth() / 2;
            break;
        }
        x += pMeasure->GetCurrentWidth();
    }
    // Root 2 is D, so the dialog must open on Dmin7. It is set after the cancelled dialog above,
    // so that this chord is the last one when the insert dialog opens.
    CGuchMainDlg::m_lastguch.GetData().SetChordData(2, 0, "min", "7", "");
    const Bytes before = Save();
    CGuitarChunkData chosen;
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pMain = dynamic_cast<CGuchMainDlg*>(qobject_cast<VQQtDialog*>(pDialog)->GetDialog());
        ASSERT_NE(pMain, nullptr);
        // The dialog starts from the last chord it showed.
        EXPECT_EQ(Named<QLineEdit>(pDialog, "lineEditPreview")->text(), QStringLiteral("Dmin7"));
        // Emptying the extension takes the 7 away and leaves D minor. The inserted chord must
        // follow this change and not the chord the dialog opened on.
        Named<QComboBox>(pDialog, "comboBoxExtension")->setEditText(QString());
        chosen = pMain->m_guch.GetData();
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    m_pContext->InsertGuitarChord(static_cast<int>(x), 0, false);
    EXPECT_EQ(driver.StepsRun(), 1);
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44066U);
    const CGuitarChordChunk* pInserted = nullptr;
    for (CMeasureChunk* pChunk : Measure(0, 4)->GetChunks())
        if (auto* pFound = dynamic_cast<CGuitarChordChunk*>(pChunk))
            pInserted = pFound;
    ASSERT_NE(pInserted, nullptr);
    EXPECT_STREQ(chosen.degree, "");
    EXPECT_EQ(std::memcmp(&pInserted->GetData(), &chosen, sizeof(chosen)), 0);
    const Bytes after = Save();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Save(), after);
}

} // namespace
} // namespace vq::test

namespace vq::test {
namespace {

// Staff positions counted from the bottom line, 0x88000: the violin's note stands four steps above
// it and the cello's two.
constexpr int kViolinNote = 0x88004;
constexpr int kCelloNote = 0x88002;

// A violin over a cello in 4/4, then 3/4 from the fourth bar: four quarters in the violin's
// first bar over a quarter rest and three quarters under a triplet sign, a metronome mark
// (quarter = 96) over whole notes, a trill, and dotted halves in 3/4.
class ScoreViewSymbolDialogs : public ScoreViewPropertyDialogs
{
protected:
    void SetUp() override
    {
        ScoreViewPropertyDialogs::SetUp();
        // The properties tool with no symbol command chosen: metronome marks, trills and tuplets
        // take the properties click only then.
        ScopedPalettes::Palettes().UncheckAll(0);
    }
    // Replaces the common score as a whole, so AddSymbols() is not called. The columns are kept
    // apart by purpose: notes, rest and triplet in the first, the metronome mark in the second,
    // the trill in the third and the change to 3/4 in the fourth.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, 5, "Duo");
        for (int i = 0; i < 5; ++i)
            grid.Width(i, 6000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).Time(3, 3, 4);
        for (int q = 0; q < 4; ++q)
            grid.Chord(0, 0, q * 8192, 0, CDurationChunk::kQuarter, 0, {kViolinNote});
        grid.Rest(1, 0, 0, 0, CDurationChunk::kQuarter);
        for (int q = 1; q < 4; ++q)
            grid.Chord(1, 0, q * 8192, 0, CDurationChunk::kQuarter, 0, {kCelloNote});
        // The sign spans the positions 8192 to 24576, the three quarters after the rest. Its text
        // is "3:2" at first, so that showing one number makes a visible change to "3".
        grid.Tuplet(1, 0, 8192, 0, 24576)->SetData(3, 2, CString("3:2"));
        for (int i = 1; i < 3; ++i) {
            grid.Chord(0, i, 0, 0, CDurationChunk::kWhole, 0, {kViolinNote});
            grid.Chord(1, i, 0, 0, CDurationChunk::kWhole, 0, {kCelloNote});
        }
        grid.Place<CTempoMarkChunk>(0, 1, 16384)->SetData(CDurationChunk::kQuarter, 0, 96, true);
        grid.Trill(0, 2, 4096, 2, 28000, 8);
        for (int i = 3; i < 5; ++i) {
            // A half note with one dot lasts three quarters and so fills the 3/4 bar.
            grid.Chord(0, i, 0, 0, CDurationChunk::kHalf, 1, {kViolinNote});
            grid.Chord(1, i, 0, 0, CDurationChunk::kHalf, 1, {kCelloNote});
        }
        builder.PageTemplate(0, 77724, 100584);
    }
    // The voice chunk of the kind, the index-th of the measure's events that hold one.
    template <class Voice>
    Voice* VoiceOf(int nRow, int nColumn, int nIndex = 0) const
    {
        // The index counts only events whose voice 0 is of the wanted type, because n++ is reached
        // after the null check alone. In the cello's first bar Stem(1, 0, 0) is therefore the note
        // on the second quarter, as the rest before it is not counted.
        int n = 0;
        for (CMeasureChunk* pChunk : Measure(nRow, nColumn)->GetChunks()) {
            auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pChunk);
            auto* pVoice = pEvent != nullptr ? dynamic_cast<Voice*>(pEvent->GetVoiceChunk(0)) : nullptr;
            if (pVoice != nullptr && n++ == nIndex)
                return pVoice;
        }
        return nullptr;
    }
    CStemChunk* Stem(int nRow, int nColumn, int nIndex) const { return VoiceOf<CStemChunk>(nRow, nColumn, nIndex); }
    CRestChunk* RestChunk() const { return VoiceOf<CRestChunk>(1, 0); }
    // A properties click on the symbol. A tuplet's sign lies over its notes, where the mouse
    // finds no area of it (the click only makes its staff the current one); it is then clicked
    // as the controller is, on its area.
    void Open(CChunk* pChunk)
    {
        ClickOn(pChunk);
        if (pChunk->GetTag() != ZAZTag("tup~"))
            return;
        // The first click may have changed the layout, so the areas are made again before one is
        // looked up. The highlighted area is what names the symbol to the controller; the point
        // passed with it is just the origin.
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        m_pContext->SetHilightRect(FirstArea(pChunk));
        CPointEx point = ContextPoint(*m_pContext, 0, 0);
        m_pContext->PropertiesButtonClick(point);
        QCoreApplication::processEvents();
    }
    // The first piece of the span in the measure, and its data.
    template <class Data>
    CChunk* Piece(int nRow, int nColumn) const
    {
        return Find(nRow, nColumn, SpanOf<Data>(-1));
    }
    template <class Data>
    Data* Span(int nRow, int nColumn) const
    {
        // Both steps can fail: no piece in the bar, or data of another type. Either way the result
        // is null.
        auto* pPiece = dynamic_cast<CLongChunk*>(Piece<Data>(nRow, nColumn));
        return pPiece != nullptr ? dynamic_cast<Data*>(pPiece->GetLongChunkData()) : nullptr;
    }
};

void SetSpin(QDialog* pDialog, const char* pszName, int nValue)
{
    Named<QSpinBox>(pDialog, pszName)->setValue(nValue);
}

void Choose(QDialog* pDialog, const char* pszName, int nIndex)
{
    Named<QComboBox>(pDialog, pszName)->setCurrentIndex(nIndex);
}

void Tick(QDialog* pDialog, const char* pszName)
{
    // Sets the tick whatever the box showed before, where a click would turn it over.
    Named<QCheckBox>(pDialog, pszName)->setChecked(true);
}

TEST_F(ScoreViewSymbolDialogs, EachSymbolDialogChangesItsSymbolInOneStep)
{
    // The target is a function and not a pointer, since earlier cases change, undo and redo the
    // score before a later one is reached. The check reads the score while the change is in force,
    // before the undo.
    struct Case
    {
        const char* label;
        std::function<CChunk*()> target;
        ModalDriver::Step step;
        uint32_t nStep;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a metronome mark from quarter 96 to dotted half 60",
         [&] { return Find(0, 1, [](CChunk* pChunk) { return dynamic_cast<CTempoMarkChunk*>(pChunk) != nullptr; }); },
         [](QDialog* pDialog) {
             EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentText(), QStringLiteral("Quarter"));
             EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxBPM")->value(), 96);
             // Entry 2 is the half note, as the check confirms with kHalf; with one dot and 60 all
             // three values of the mark differ from the quarter, no dot and 96 it was built with.
             Choose(pDialog, "combo1", 2);
             SetSpin(pDialog, "spinBoxDots", 1);
             SetSpin(pDialog, "spinBoxBPM", 60);
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44116,
         [&] {
             auto* pMark = dynamic_cast<CTempoMarkChunk*>(
                 Find(0, 1, [](CChunk* pChunk) { return dynamic_cast<CTempoMarkChunk*>(pChunk) != nullptr; }));
             int32_t nUnit = 0;
             int32_t nDots = 0;
             int32_t nBPM = 0;
             pMark->GetData(nUnit, nDots, nBPM);
             EXPECT_EQ(nUnit, CDurationChunk::kHalf);
             EXPECT_EQ(nDots, 1);
             EXPECT_EQ(nBPM, 60);
         }},
        {"a trill's level 12 for all trills", [&] { return Piece<CTrillChunkData>(0, 2); },
         [](QDialog* pDialog) {
             EXPECT_EQ(Named<QSlider>(pDialog, "slider1")->value(), 8);
             // Raises the level from the 8 the trill was built with. The check masks the value
             // with 0x3F, so it compares the low six bits and leaves the others out.
             Named<QSlider>(pDialog, "slider1")->setValue(12);
             Tick(pDialog, "check1");
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44107, [&] { EXPECT_EQ(Span<CTrillChunkData>(0, 2)->GetValue() & 0x3F, 12); }},
        {"3/4 to 6/8 without the courtesy signature",
         [&] {
             return m_pDocument->GetScore()
                 ->GetParts()
                 .front()
                 ->GetSystemManager()
                 ->GetSystemRef(3)
                 ->GetTimeSignature();
         },
         [](QDialog* pDialog) {
             EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxNumerator")->value(), 3);
             SetSpin(pDialog, "spinBoxNumerator", 6);
             // Entry 3 stands for the denominator 8. The box ticked next suppresses the courtesy
             // signature, so GetCourtesy() must then be false.
             Choose(pDialog, "combo1", 3);
             Tick(pDialog, "check1");
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164,
         [&] {
             const CTimeSignatureChunk* pTime =
                 m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetSystemRef(3)->GetTimeSignature();
             EXPECT_EQ(pTime->GetNumerator(), 6);
             EXPECT_EQ(pTime->GetDenominator(), 8);
             EXPECT_FALSE(pTime->GetCourtesy());
         }},
        {"a triplet shown as one number and hidden", [&] { return Piece<CTupletChunkData>(1, 0); },
         [](QDialog* pDialog) {
             EXPECT_FALSE(Named<QCheckBox>(pDialog, "checkOneNumber")->isChecked());
             Tick(pDialog, "checkOneNumber");
             Tick(pDialog, "checkHide");
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164,
         [&] {
             EXPECT_STREQ(Span<CTupletChunkData>(1, 0)->GetText().GetString(), "3");
             EXPECT_TRUE(Span<CTupletChunkData>(1, 0)->IsHidden());
         }},
        {"quarter to dotted eighth with a diamond head for all similar note values",
         [&] { return Stem(0, 0, 0)->GetFirstNote(); },
         [](QDialog* pDialog) {
             EXPECT_TRUE(Named(pDialog, "comboNotehead")->isEnabled());
             EXPECT_EQ(Named<QComboBox>(pDialog, "comboDuration")->currentText(), QStringLiteral("Quarter"));
             // Entry 4 is the eighth and reads back as duration 5. The new notehead has to reach
             // the third quarter of the bar as well, through the box for similar note values.
             Choose(pDialog, "comboDuration", 4);
             SetSpin(pDialog, "spinBoxDots", 1);
             Choose(pDialog, "comboNotehead", 3);
             Tick(pDialog, "checkSimilar");
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164,
         [&] {
             EXPECT_EQ(Stem(0, 0, 0)->GetDuration(), 5);
             EXPECT_EQ(Stem(0, 0, 0)->GetNumDots(), 1);
             EXPECT_EQ(Stem(0, 0, 0)->GetFirstNote()->GetNoteheadType(), 3);
             EXPECT_EQ(Stem(0, 0, 2)->GetFirstNote()->GetNoteheadType(), 3) << "another quarter of the staff";
         }},
        {"accents changed for all and saved", [&] { return Stem(0, 0, 1)->GetFirstNote(); },
         [](QDialog* pDialog) {
             // The spin box shows up as parameter 8 of a stem. The note clicked belongs to the
             // violin, so finding 30 on a cello stem shows that the change crossed the staves; the
             // saved value is read from property 1065.
             SetSpin(pDialog, "spinBoxParam3", 30);
             Tick(pDialog, "checkApplyAll3");
             Tick(pDialog, "checkSave3");
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164,
         [&] {
             EXPECT_EQ(Stem(1, 0, 0)->GetParam(8), 30) << "a cello stem";
             EXPECT_EQ(CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_int(1065), 30);
         }},
        {"the ornament's up accidental made a flat", [&] { return Stem(0, 0, 3)->GetFirstNote(); },
         [](QDialog* pDialog) {
             Choose(pDialog, "comboUp", 2);
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164, [&] { EXPECT_EQ(static_cast<uint8_t>(Stem(0, 0, 3)->GetArticulation().bytes[13]), 32); }},
        {"a rest's fermata", [&] { return RestChunk(); },
         [](QDialog* pDialog) {
             // A rest gets the same dialog with fewer controls: one spin box is hidden and the
             // ornament's accidental is disabled. What remains is shown by the third spin box,
             // which ends up in parameter 4.
             EXPECT_FALSE(Named(pDialog, "spinBoxParam0")->isVisibleTo(pDialog));
             EXPECT_FALSE(Named(pDialog, "comboUp")->isEnabled());
             SetSpin(pDialog, "spinBoxParam2", 5);
             Press(pDialog, QDialogButtonBox::Ok);
         },
         44164, [&] { EXPECT_EQ(RestChunk()->GetParam(4), 5); }},
    };
    // Each symbol takes Cancel without a change, then OK as one step. The notes come last: after
    // a click on a note the next click on a metronome mark finds it selected and opens nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fetched once for both clicks of the pass, which works because the Cancel in between
        // leaves the score alone.
        CChunk* pTarget = c.target();
        ASSERT_NE(pTarget, nullptr);
        const Bytes before = Save();
        const int nSteps = History().GetUndoStackLength();
        {
            // The braces end this driver before the next one is made, so there is one driver at a
            // time to answer dialogs.
            ModalDriver driver({[](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); }});
            Open(pTarget);
            EXPECT_EQ(driver.StepsRun(), 1);
        }
        EXPECT_EQ(History().GetUndoStackLength(), nSteps);
        EXPECT_EQ(Save(), before);
        ModalDriver driver({c.step});
        Open(pTarget);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
        ASSERT_EQ(History().GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(History().GetLastOperation()->GetNameID(), c.nStep);
        // Has to come before the undo, while the change is in force. After the redo the change
        // stays, so the later cases run on a score that carries the earlier ones: the accent case
        // already meets a dotted eighth in place of the first quarter.
        c.check();
        const Bytes after = Save();
        EXPECT_NE(after, before);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Save(), after);
    }
}

} // namespace
} // namespace vq::test
