// From the score window to the drum pattern's own document in the started program: the
// automatic drum track's "Modify" hands the chosen pattern to the application, and the new
// MIDI document that follows shows that pattern, one system a pattern measure.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumEvent.h"
#include "Support/ModalDriver.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/ScoreFileFixture.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/SelectAutoDrumPtrn.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QDir>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

using DrumPatternFromScoreTest = ScoreFileFixture;

// The MIDI documents of the piano-roll template.
std::vector<CVelzaQuorn4Doc*> PatternDocuments(CVelzaQuorn4App& app)
{
    std::vector<CVelzaQuorn4Doc*> documents;
    POSITION pos = app.m_pPianoRollTemplate->GetFirstDocPosition();
    while (pos != nullptr)
        documents.push_back(dynamic_cast<CVelzaQuorn4Doc*>(app.m_pPianoRollTemplate->GetNextDoc(pos)));
    return documents;
}

TEST_F(DrumPatternFromScoreTest, ModifyOpensThePatternInItsOwnMidiDocument)
{
    CVelzaQuorn4Doc* pScoreDocument = Open(WriteScore("score.zaz"));
    ASSERT_NE(pScoreDocument, nullptr);
    CVelzaQuorn4View* pView = ScorePane(pScoreDocument);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(PatternDocuments(App()).empty());

    // A pattern of the user's (built-in ones cannot be modified): two measures of three beats, a bass drum
    // on the first beat of each.
    const char* pszPattern = "Waltz Two";
    CDrumData saved;
    saved.SetName(pszPattern);
    saved.m_nBeats = 3;
    saved.SetMeasuresNumber(2);
    for (uint8_t measure = 0; measure < 2; ++measure)
        saved.AddEvent(CDrumEvent{.m_nMeasure = measure, .m_nKey = 36, .m_nDuration = 500, .m_nVelocity = 100});
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString())));
    ASSERT_TRUE(saved.Save());
    ModalDriver modify({[pszPattern](QDialog* pDialog) {
        auto* pTable = qobject_cast<QTableWidget*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdPatterns));
        ASSERT_NE(pTable, nullptr);
        const auto items = pTable->findItems(QString::fromUtf8(pszPattern), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        pTable->selectRow(items.front()->row());
        qobject_cast<QPushButton*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdModify))->click();
    }});
    pView->OnAutomaticDrumTrack();

    const std::vector<CVelzaQuorn4Doc*> documents = PatternDocuments(App());
    ASSERT_EQ(documents.size(), 1u);
    CVelzaQuorn4Doc* pPattern = documents.front();
    EXPECT_FALSE(pPattern->HasScore());
    EXPECT_STREQ(pPattern->m_drumData.GetName(), pszPattern);
    EXPECT_EQ(pPattern->m_drumData.GetEvents(), saved.GetEvents());
    EXPECT_EQ(App().m_nAppFlags & (CVelzaQuorn4Doc::kFlagNewMidi | CVelzaQuorn4Doc::kFlagDrumPattern), 0u);

    CMidi* pMidi = pPattern->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    ASSERT_EQ(pMidi->GetNumParts(), 1);
    const CMidiPart* pPart = pMidi->GetPart(0);
    ASSERT_EQ(pPart->GetNumSystems(), 2);
    for (const CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem != nullptr; pSystem = pSystem->GetNextSystem())
        EXPECT_EQ(pSystem->GetSignature(), (CMidiTimeSignatureData{3, 4, 120, 8}));

    // The score itself is untouched by the pattern's document.
    EXPECT_FALSE(pScoreDocument->IsModified());
}

} // namespace
} // namespace vq::test
