// The property dialogs as the running program opens them, in a score window of two staves: the
// properties tool clicked on a slur, crescendo and decrescendo words, a hairpin, dynamic marks,
// accelerando, descelerando and ritenuto spans and a tempo word brings up the range dialog as
// its opener sets it up; each OK is one undo step whose undo gives back the saved bytes. The
// status bar's Add Empty Pages command opens its dialog on the current page's counts, and the
// Format Score and header commands their dialogs.

#include "Support/ScoreViewCommandFixture.h"

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq::test {
namespace {

constexpr int kMezzoForte = 7;
constexpr int kAndante = 4;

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
        grid.Place<CTempoSymbolChunk>(0, 9, 2048, kAndante)->SetValue(0);
        grid.Spanning<CCrescendoChunkData>(0, 1, 4096, 1, 28000, CDynamicCommonChunkData::kCrescendo);
        grid.Spanning<CCrescendoChunkData>(0, 2, 4096, 2, 28000, CDynamicCommonChunkData::kDecrescendo);
        grid.Spanning<CHairpinChunkData>(0, 3, 4096, 3, 28000, CDynamicCommonChunkData::kCrescendo);
        grid.Place<CDynaSymbolChunk>(0, 4, 2048, kMezzoForte);
        grid.Spanning<CAccelerandoChunkData>(0, 5, 4096, 5, 28000, 3);
        grid.Spanning<CAccelerandoChunkData>(0, 6, 4096, 6, 28000, 4);
        grid.Spanning<CAccelerandoChunkData>(0, 7, 4096, 7, 28000, 9);
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        ScoreViewCommandTest::SetUp();
        ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties;
    }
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
        return nullptr;
    }
    // A click of the properties tool in the middle of the symbol's first area.
    void ClickOn(CChunk* pChunk)
    {
        m_pContext->ValidateIfStale();
        m_pDocument->GetScore()->CreateAllChunkRectangles();
        CStaffRect* pArea = FirstArea(pChunk);
        ASSERT_NE(pArea, nullptr);
        const CRect& rect = pArea->GetRect();
        const CPointEx point = AreaPoint(*m_pContext, *pArea, static_cast<uint32_t>((rect.top + rect.bottom) / 2 >> 8));
        m_pView->OnMouseMove(0, Client(point.logical));
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(point.logical));
        m_pView->OnLButtonUp(0, Client(point.logical));
        QCoreApplication::processEvents();
    }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }
};

template <class Data>
std::function<bool(CChunk*)> SpanOf(int nSubType)
{
    return [nSubType](CChunk* pChunk) {
        auto* pPiece = dynamic_cast<CLongChunk*>(pChunk);
        auto* pData = pPiece != nullptr ? dynamic_cast<Data*>(pPiece->GetLongChunkData()) : nullptr;
        return pData != nullptr && (nSubType < 0 || pData->GetSubType() == nSubType);
    };
}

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
            Named<QPushButton>(pDialog, "btnDefault")->click();
            if (c.bStartShown) {
                EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxStart")->value(), c.nDefaultStart);
            }
            EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxEnd")->value(), c.nDefaultEnd);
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
        EXPECT_NE(after, before);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Save(), after);
    }
}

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
    m_pContext->ValidateIfStale();
    const int nLines = static_cast<int>(m_pContext->GetCurrentPage()->GetSystems().size());
    const int nMeasures = static_cast<int>(m_pContext->GetCurrentSystem()->GetReferences().size());
    const Bytes before = Save();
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
        EXPECT_EQ(m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetNumOfSystems(), nColumns);
    }
}

TEST_F(ScoreViewPropertyDialogs, FormatScoreOpensByItsCommandAndFormatsInOneStep)
{
    constexpr uint32_t kFormatScore = 32947;
    constexpr uint32_t kFormatScoreStep = 0xAC86;
    const Bytes before = Save();
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        ModalDriver driver({[bOK](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CFormatScoreDlg"));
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
    constexpr int kTitleStyle = 2;
    constexpr int kComposerStyle = 3;
    CScore& score = *m_pDocument->GetScore();
    CPart& part = *score.GetParts().front();
    part.SetParam(nullptr, CPart::kShowTitle, 1);
    ASSERT_GE(score.GetTextStyles().GetSize(), 4);
    const Bytes before = Save();
    const uint32_t nComposerWeight = static_cast<uint32_t>(score.GetTextStyles().GetAt(kComposerStyle).weight);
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
             QTest::keyClicks(pComposer, QStringLiteral("B"));
             EXPECT_TRUE(pShowComposer->isChecked());
             pComposer->clear();
             EXPECT_TRUE(pShowComposer->isChecked());
             pShowComposer->setChecked(false);
             QTest::keyClicks(pComposer, QStringLiteral("Bach"));
             EXPECT_TRUE(pShowComposer->isChecked());
             Named<QCheckBox>(pDialog, "checkBoxTitle")->setChecked(false);
             Named<QLineEdit>(pDialog, "lineEditTitle")->setText(QStringLiteral("Duo in G"));
             // Clicked after the step: the colour dialog's own loop runs then.
             QMetaObject::invokeMethod(Named<QPushButton>(pDialog, "btnTitleColor"), "click", Qt::QueuedConnection);
         },
         [](QDialog* pColours) {
             auto* pChooser = qobject_cast<QColorDialog*>(pColours);
             ASSERT_NE(pChooser, nullptr);
             pChooser->setCurrentColor(QColor(0x20, 0x40, 0x60));
             pChooser->accept();
         },
         [](QDialog* pDialog) {
             QMetaObject::invokeMethod(Named<QPushButton>(pDialog, "btnComposerFont"), "click", Qt::QueuedConnection);
         },
         [](QDialog* pFonts) {
             auto* pChooser = qobject_cast<QFontDialog*>(pFonts);
             ASSERT_NE(pChooser, nullptr);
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
    EXPECT_NE(static_cast<uint32_t>(score.GetTextStyles().GetAt(kComposerStyle).weight), nComposerWeight);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(History().GetUndoStackLength(), 0);
    EXPECT_EQ(part.GetParam(CPart::kShowTitle), 1);
    (void)before;
}

} // namespace vq::test
