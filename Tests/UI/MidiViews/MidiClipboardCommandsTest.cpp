// The clipboard and velocity commands of the MIDI views on their part or track: where a paste
// starts, paste special in the piano roll and the overview, Delete recorded as "Cut", failures
// that record nothing; on a score's mirror the cut, the paste into another part and the halved
// velocities, each one step that keeps the notation in step; and on the mido song the piano
// roll's copy, paste at the edit mark and delete as mido reads the written file.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/MidiClipboard.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/DialogControls.h"
#include "Support/FileMidiDocument.h"
#include "Support/MidiModelDump.h"
#include "Support/MirroredScore.h"
#include "Support/ModalDriver.h"
#include "Support/NotationDump.h"
#include "UI/MidiDialogs/MidiPasteDialog.h"
#include "UI/MidiDialogs/MidiVelocityDurationDialog.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// The mix-ins on a part or a track given to them, as a view gives its own.
class PartShell : public CMidiPerPartView
{
public:
    explicit PartShell(CMidiPart* pPart) : m_pPart(pPart) {}
    CMidiPart* GetDisplayedPart() const override { return m_pPart; }
    void SetDisplayedPart(CMidiPart* pPart) override { m_pPart = pPart; }

private:
    CMidiPart* m_pPart;
};

class TrackShell : public CMidiPerTrackView
{
public:
    explicit TrackShell(CMidiTrack* pTrack) : m_pTrack(pTrack) {}
    CMidiTrack* GetDisplayedTrack() const override { return m_pTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { m_pTrack = pTrack; }

private:
    CMidiTrack* m_pTrack;
};

// The first pieces of the track's notes, in time order.
std::vector<CMidiNote*> Notes(const CMidiTrack* pTrack)
{
    std::vector<CMidiNote*> notes;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure())
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote != nullptr
                                                                && pNote->GetEventType() == CMidiTrackEvent::kNoteOn
                                                                && pNote->GetPrevTiedNote() == nullptr)
                notes.push_back(pNote);
    return notes;
}

size_t CountNotes(const CMidiTrack* pTrack)
{
    return Notes(pTrack).size();
}

class MidiClipboardCommandsTest : public MidiPianoRollFixture
{
protected:
    void SetUp() override
    {
        MidiPianoRollFixture::SetUp();
        ASSERT_NE(GetMidiClipboard(), nullptr);
        GetMidiClipboard()->Clear();
    }
    void TearDown() override
    {
        if (CMidiClipboard* pClipboard = GetMidiClipboard())
            pClipboard->Clear();
        MidiPianoRollFixture::TearDown();
    }

    // The mido song read into a document of its own, with an undo history.
    void ReadSong(FileMidiDocument& document)
    {
        const std::string path = PathOf("song.mid");
        ASSERT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_song.py '" + path + "'"), "");
        CMidiFileReader reader(CString(path.c_str()));
        ASSERT_TRUE(reader.ReadFromDisk(&document.Midi()));
        ASSERT_EQ(document.Midi().GetNumParts(), 1);
        ASSERT_EQ(document.Midi().GetPart(0)->GetNumTracks(false), 3) << "tempo, melody, chords";
    }

    static CMidiClipboard& Clipboard() { return *GetMidiClipboard(); }
};

// Where a paste of the part starts, Delete's step name, and the failures that record nothing.
TEST_F(MidiClipboardCommandsTest, PartPastesStartAtTheFirstCopiedTrackAndFailuresRecordNothing)
{
    FileMidiDocument document(true);
    ReadSong(document);
    CMidiPart* pPart = document.Midi().GetPart(0);
    CMidiTrack* pMelody = pPart->GetTrack(1);
    CMidiTrack* pChords = pPart->GetTrack(2);
    PartShell part(pPart);
    CUndoManager& undo = document.UndoManager();

    const std::string untouched = DumpMidiModel(document.Midi());
    EXPECT_FALSE(part.OnPaste(0)) << "nothing copied yet";
    EXPECT_FALSE(PartShell(nullptr).OnCut()) << "no part";
    EXPECT_FALSE(TrackShell(nullptr).OnDelete()) << "no track";
    EXPECT_TRUE(part.OnCut()) << "nothing selected: nothing to do";
    EXPECT_TRUE(TrackShell(pMelody).OnDelete()) << "nothing selected: nothing to do";
    EXPECT_EQ(undo.GetUndoStackLength(), 0);
    EXPECT_EQ(DumpMidiModel(document.Midi()), untouched);

    const struct
    {
        const char* pszCopy;
        CMidiTrack* pCopied;
        bool bTrackCopy;
        size_t nMelodyAdded;
        size_t nChordsAdded;
    } rows[] = {
        {"a track copy of the chords", pChords, true, 0, 2},
        {"then a part copy of the melody", pMelody, false, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCopy);
        document.Midi().UnselectAll(true);
        row.pCopied->SelectAll(true);
        ASSERT_TRUE(row.bTrackCopy ? TrackShell(row.pCopied).CopyTrackToClipboard() : part.CopyPartToClipboard());
        EXPECT_EQ(Clipboard().GetFirstTrackIndex(), static_cast<uint32_t>(row.pCopied->GetIndex()));
        const size_t nMelody = CountNotes(pMelody);
        const size_t nChords = CountNotes(pChords);
        const int nSteps = undo.GetUndoStackLength();
        ASSERT_TRUE(part.OnPaste(3 * 288));
        EXPECT_EQ(CountNotes(pMelody), nMelody + row.nMelodyAdded);
        EXPECT_EQ(CountNotes(pChords), nChords + row.nChordsAdded);
        ASSERT_EQ(undo.GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CMidiClipboard::kPasteOperationID);
    }

    document.Midi().UnselectAll(true);
    Notes(pMelody).front()->Select();
    const size_t nMelody = CountNotes(pMelody);
    ASSERT_TRUE(TrackShell(pMelody).OnDelete());
    EXPECT_EQ(CountNotes(pMelody), nMelody - 1);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CMidiClipboard::kCutOperationID) << "Delete is named Cut";
    EXPECT_EQ(Clipboard().GetFirstTrackIndex(), 1U) << "the clipboard keeps what it held";
}

// Paste special in the overview: an index beyond the last track preselects the last; Cancel
// answers true and changes nothing; OK with no track chosen pastes from the part's first.
TEST_F(MidiClipboardCommandsTest, OverviewPasteSpecialPreselectsTheLastTrackAndPastesWithoutAChoice)
{
    FileMidiDocument document(true);
    ReadSong(document);
    CMidiPart* pPart = document.Midi().GetPart(0);
    CMidiTrack* pMelody = pPart->GetTrack(1);
    pPart->GetTrack(2)->SelectAll(true);
    ASSERT_TRUE(TrackShell(pPart->GetTrack(2)).CopyTrackToClipboard());
    PartShell part(pPart);
    const std::string last(pPart->GetTrack(2)->GetDisplayName(false).GetString());
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            auto* pCombo = Named<QComboBox>(pDialog, "comboBoxTrack");
            EXPECT_TRUE(pCombo->isEnabled());
            EXPECT_EQ(pCombo->currentText().toStdString(), last);
            EXPECT_TRUE(Named<QRadioButton>(pDialog, "radioButtonStartFrom")->isChecked());
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
        EXPECT_TRUE(part.OnPasteSpecial(0, 99, nullptr));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 0);
    const size_t nMelody = CountNotes(pMelody);
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            Named<QComboBox>(pDialog, "comboBoxTrack")->setCurrentIndex(-1);
            Press(pDialog, QDialogButtonBox::Ok);
        }});
        EXPECT_TRUE(part.OnPasteSpecial(0, 99, nullptr));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(CountNotes(pMelody), nMelody + 2) << "from the first track, the tempo track's neighbour";
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 1);
}

// Paste special in the piano roll: the choice disabled on the shown track with "All to
// track:", and each mode into that track; "Create New Track and Paste" makes one new track.
TEST_F(MidiClipboardCommandsTest, PianoRollPasteSpecialPutsEachModeIntoItsTrack)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidi* pMidi = m_pDocument->GetMidi();
    CMidiTrack* pMelody = pRoll->GetDisplayedTrack();
    ASSERT_EQ(pMelody->GetIndex(), 1);
    CMidiPart* pPart = pMelody->GetPart();
    CMidiTrack* pChords = pPart->GetTrack(2);
    EXPECT_FALSE(Trigger(cmd::kEditPasteSpecial)) << "the clipboard is empty";
    pChords->SelectAll(true);
    ASSERT_TRUE(TrackShell(pChords).CopyTrackToClipboard());
    pMidi->UnselectAll(true);
    const int64_t nLength = Clipboard().GetLength();
    ASSERT_GT(nLength, 96);
    const int nTracks = pPart->GetNumTracks(false);
    const struct
    {
        const char* pszRadio;
        int nTracks;
        size_t nMelodyNotes;
        // Where the melody's last note, at 288, stands after the paste.
        int64_t nLastNoteAt;
    } rows[] = {
        {"radioButtonNew", nTracks + 1, 3, 288},
        {"radioButtonAdd", nTracks, 5, 288},
        {"radioButtonReplace", nTracks, 3, 288},
        {"radioButtonMove", nTracks, 5, 288 + nLength},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszRadio);
        pMidi->SetEditMarkTime(-5);
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_FALSE(Named<QComboBox>(pDialog, "comboBoxTrack")->isEnabled());
            EXPECT_FALSE(Named<QRadioButton>(pDialog, "radioButtonStartFrom")->isEnabled());
            EXPECT_TRUE(Named<QRadioButton>(pDialog, "radioButtonAllToTrack")->isChecked());
            EXPECT_EQ(Named<QLineEdit>(pDialog, "lineEditStartTime")->text().toStdString(), "1:1:0000")
                << "a mark before the start pastes at 0";
            QTest::mouseClick(Named<QRadioButton>(pDialog, row.pszRadio), Qt::LeftButton);
            Press(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(Trigger(cmd::kEditPasteSpecial));
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(pPart->GetNumTracks(false), row.nTracks);
        const std::vector<CMidiNote*> melody = Notes(pMelody);
        EXPECT_EQ(melody.size(), row.nMelodyNotes);
        auto last = std::find_if(melody.begin(), melody.end(), [](CMidiNote* p) { return p->GetPitch() == 76; });
        ASSERT_NE(last, melody.end());
        EXPECT_EQ((*last)->GetAbsTime(), row.nLastNoteAt);
        EXPECT_EQ(std::count_if(melody.begin(), melody.end(), [](CMidiNote* p) { return p->GetPitch() == 72; }),
                  std::string(row.pszRadio) == "radioButtonReplace" ? 0 : 1);
        EXPECT_EQ(CountNotes(pChords), 2U) << "the source track stays";
        ASSERT_TRUE(Trigger(cmd::kEditUndo));
        EXPECT_EQ(pPart->GetNumTracks(false), nTracks);
        EXPECT_EQ(CountNotes(pMelody), 3U);
    }
}

// The overview's commands on its part: Copy with a selection, Paste Special preselecting the
// track the clipboard's copy came from, Delete of the selection as one step, and the commands
// that change events disabled in play time.
TEST_F(MidiClipboardCommandsTest, TheOverviewsCommandsActOnItsPart)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    auto* pView = ViewOf<CMidiOverView>(m_pDocument);
    ASSERT_NE(pView, nullptr);
    for (QMdiSubWindow* pWindow : Windows())
        pWindow->showMaximized();
    QCoreApplication::processEvents();
    CMidiPart* pPart = pView->GetDisplayedPart();
    ASSERT_NE(pPart, nullptr);
    CMidiTrack* pChords = pPart->GetTrack(2);
    m_pDocument->GetMidi()->UnselectAll(true);
    EXPECT_FALSE(Trigger(cmd::kEditCopy)) << "nothing selected";
    EXPECT_FALSE(Trigger(cmd::kEditPaste)) << "nothing copied";
    pChords->SelectAll(true);
    ASSERT_TRUE(Trigger(cmd::kEditCopy));
    EXPECT_EQ(Clipboard().GetFirstTrackIndex(), 2U);
    const std::string chords(pChords->GetDisplayName(false).GetString());
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxTrack")->currentText().toStdString(), chords);
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
        ASSERT_TRUE(Trigger(cmd::kEditPasteSpecial));
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    pView->SetTimeType(kMidiPlayTime);
    EXPECT_FALSE(Trigger(cmd::kEditClear)) << "play time";
    EXPECT_FALSE(Trigger(cmd::kEditPaste)) << "play time";
    EXPECT_TRUE(Trigger(cmd::kEditCopy)) << "a copy changes nothing";
    pView->SetTimeType(kMidiDisplayTime);
    ASSERT_TRUE(Trigger(cmd::kEditClear));
    EXPECT_EQ(CountNotes(pChords), 0U);
    ASSERT_TRUE(Trigger(cmd::kEditUndo));
    EXPECT_EQ(CountNotes(pChords), 2U);
}

// Velocity/Duration confirmed with 100 and 100 records nothing.
TEST_F(MidiClipboardCommandsTest, VelocityAndDurationOfAHundredRecordNothing)
{
    FileMidiDocument document(true);
    ReadSong(document);
    CMidiPart* pPart = document.Midi().GetPart(0);
    pPart->SelectAll(true);
    const std::string before = DumpMidiModel(document.Midi());
    for (bool bPart : {true, false}) {
        ModalDriver driver({[](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Ok); }});
        EXPECT_TRUE(bPart ? PartShell(pPart).OnVelocityDuration(nullptr)
                          : TrackShell(pPart->GetTrack(1)).OnVelocityDuration(nullptr));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 0);
    EXPECT_EQ(DumpMidiModel(document.Midi()), before);
}

// ---------------------------------------------------------------------------------------------
// On a score's mirror

// Two parts of one staff and four 4/4 measures of quarters C D E F; the piano's velocities 100,
// 127, 1 and 64.
std::unique_ptr<MirroredScore> TwoPartMirror()
{
    WholeScoreBuilder builder;
    for (int nPart = 0; nPart < 2; ++nPart) {
        ScoreBuilder& grid = builder.AddPart(1, 4);
        grid.Time(0, 4, 4);
        for (int column = 0; column < 4; ++column) {
            const uint32_t pitches[] = {kC4, kD4, kE4, kF4};
            const int velocities[] = {100, 127, 1, 64};
            for (int beat = 0; beat < 4; ++beat) {
                CStemChunk* pStem =
                    grid.Chord(0, column, 1000 * (beat + 1), 0, CDurationChunk::kQuarter, 0, {pitches[beat]});
                for (CNoteChunk* pNote : pStem->GetNotes())
                    pNote->SetBaseVelocityDirect(velocities[beat]);
            }
        }
    }
    return LoadMirrored(builder);
}

std::string Notation(MirroredScore& mirrored)
{
    std::string text;
    for (CPart* pPart : mirrored.score->GetParts()) {
        CSystemManager* pManager = pPart->GetSystemManager();
        for (int i = 0; i < pManager->GetNumOfStaffs(); ++i)
            text += DumpStaffNotation(*pManager->GetStaffRef(i)) + "--\n";
    }
    return text;
}

// The track of the staff: the part's first track after its tempo track.
CMidiTrack* StaffTrack(MirroredScore& mirrored, int nPart)
{
    CMidiPart* pPart = mirrored.Midi().GetPart(nPart);
    return pPart->GetTrack(static_cast<unsigned int>(pPart->GetNumTracks(false) - 1));
}

// A cut of the selected notes of two measures is one step of the score: undo and redo give
// in turn the notation, the score's bytes and the model of before and after.
TEST_F(MidiClipboardCommandsTest, OnAMirrorACutIsOneStepOfTheScore)
{
    std::unique_ptr<MirroredScore> mirrored = TwoPartMirror();
    CMidiTrack* pTrack = StaffTrack(*mirrored, 0);
    ASSERT_NE(pTrack->GetCorrespondingStaff(), nullptr);
    const std::vector<CMidiNote*> notes = Notes(pTrack);
    ASSERT_EQ(notes.size(), 16U);
    // Nothing selected: the edit succeeds with no measure listed, and the score is left alone.
    const Bytes untouched = SaveScore(*mirrored->score);
    ASSERT_TRUE(TrackShell(pTrack).OnCut());
    EXPECT_EQ(Clipboard().GetChangedMeasures().size(), 0U);
    EXPECT_EQ(mirrored->document->UndoManager().GetUndoStackLength(), 0);
    EXPECT_EQ(SaveScore(*mirrored->score), untouched);
    notes[1]->Select();
    notes[2]->Select();
    notes[9]->Select();
    // The mirror's events are made anew from the notation, so their ids are left out.
    const auto state = [&] {
        static const std::regex ids(R"((\b\d+:)|(end\(\d+\)))");
        return std::make_tuple(Notation(*mirrored), SaveScore(*mirrored->score),
                               std::regex_replace(DumpMidiModel(mirrored->Midi()), ids, "#"));
    };
    const auto before = state();
    ASSERT_TRUE(TrackShell(pTrack).OnCut());
    Settle(*mirrored);
    const auto after = state();
    EXPECT_NE(std::get<0>(after), std::get<0>(before)) << "the notation follows";
    EXPECT_EQ(CountNotes(pTrack), 13U);
    CUndoManager& undo = mirrored->document->UndoManager();
    EXPECT_EQ(undo.GetUndoStackLength(), 1);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(undo.Undo());
        Settle(*mirrored);
        EXPECT_EQ(std::get<0>(state()), std::get<0>(before));
        EXPECT_EQ(std::get<1>(state()), std::get<1>(before));
        EXPECT_EQ(std::get<2>(state()), std::get<2>(before));
        ASSERT_TRUE(undo.Redo());
        Settle(*mirrored);
        EXPECT_EQ(std::get<0>(state()), std::get<0>(after));
        EXPECT_EQ(std::get<1>(state()), std::get<1>(after));
        EXPECT_EQ(std::get<2>(state()), std::get<2>(after));
    }
}

// A paste of the piano's second measure into the flute's second, a beat late, writes the
// notation of exactly the measures the clipboard lists: the second and the third.
TEST_F(MidiClipboardCommandsTest, OnAMirrorAPasteReconvertsTheListedMeasures)
{
    std::unique_ptr<MirroredScore> mirrored = TwoPartMirror();
    CMidiTrack* pPiano = StaffTrack(*mirrored, 0);
    CMidiTrack* pFlute = StaffTrack(*mirrored, 1);
    for (CMidiNote* pNote : Notes(pPiano))
        if (pNote->GetAbsTime() >= 480 && pNote->GetAbsTime() < 960)
            pNote->Select();
    ASSERT_TRUE(TrackShell(pPiano).CopyTrackToClipboard());
    std::vector<CMeasure*> measures;
    for (CMidiMeasure* pMeasure = pFlute->GetFirstMeasure(); pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure())
        measures.push_back(pMeasure->GetCorrespondingScoreMeasure());
    ASSERT_EQ(measures.size(), 4U);
    std::map<CMeasure*, std::string> before;
    for (CMeasure* pMeasure : measures)
        before[pMeasure] = DumpMeasureNotation(*pMeasure);
    const int64_t nBar = pFlute->GetPart()->GetSystem(1)->GetStartTime();
    ASSERT_TRUE(TrackShell(pFlute).PasteClipboardToTrack(nBar + nBar / 4, 1, kMidiPasteMerge, false));
    std::set<CMeasure*> listed;
    for (CMidiMeasure* pMeasure : Clipboard().GetChangedMeasures())
        listed.insert(pMeasure->GetCorrespondingScoreMeasure());
    EXPECT_FALSE(listed.empty());
    std::set<CMeasure*> changed;
    for (CMeasure* pMeasure : measures)
        if (DumpMeasureNotation(*pMeasure) != before[pMeasure])
            changed.insert(pMeasure);
    EXPECT_EQ(changed, listed);
    EXPECT_EQ(changed, (std::set<CMeasure*>{measures[1], measures[2]}));
}

// Velocity 50 % on the selected notes of one track halves them, rounded, from the piano roll's
// track and from the overview's part alike (the notes change from every view), and one
// undo gives them back; the other part's notes stay.
TEST_F(MidiClipboardCommandsTest, OnAMirrorHalvedVelocitiesAreOneStep)
{
    const auto velocities = [](const CMidiTrack* pTrack) {
        std::vector<int> values;
        for (CMidiNote* pNote : Notes(pTrack))
            values.push_back(pNote->GetVelocity());
        return values;
    };
    for (bool bPart : {false, true}) {
        SCOPED_TRACE(bPart ? "the part's command" : "the track's command");
        std::unique_ptr<MirroredScore> mirrored = TwoPartMirror();
        CMidiTrack* pPiano = StaffTrack(*mirrored, 0);
        CMidiTrack* pFlute = StaffTrack(*mirrored, 1);
        const std::vector<int> pianoBefore = velocities(pPiano);
        ASSERT_EQ(std::vector<int>(pianoBefore.begin(), pianoBefore.begin() + 4), (std::vector<int>{100, 127, 1, 64}));
        const std::vector<int> fluteBefore = velocities(pFlute);
        for (CMidiNote* pNote : Notes(pPiano))
            if (pNote->GetAbsTime() < 480)
                pNote->Select();
        ModalDriver driver({[](QDialog* pDialog) {
            auto* pEdit = Named<QLineEdit>(pDialog, "editVelocity");
            pEdit->selectAll();
            pEdit->insert("50");
            Press(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(bPart ? PartShell(pPiano->GetPart()).OnVelocityDuration(nullptr)
                          : TrackShell(pPiano).OnVelocityDuration(nullptr));
        EXPECT_FALSE(driver.TimedOut());
        Settle(*mirrored);
        std::vector<int> expected = pianoBefore;
        const int halved[] = {50, 64, 1, 32};
        std::copy(std::begin(halved), std::end(halved), expected.begin());
        EXPECT_EQ(velocities(pPiano), expected);
        EXPECT_EQ(velocities(pFlute), fluteBefore);
        CUndoManager& undo = mirrored->document->UndoManager();
        ASSERT_EQ(undo.GetUndoStackLength(), 1);
        EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CMidiPerPartView::kChangeVDOperationID);
        ASSERT_TRUE(undo.Undo());
        Settle(*mirrored);
        EXPECT_EQ(velocities(pPiano), pianoBefore);
    }
}

// ---------------------------------------------------------------------------------------------
// The piano roll's commands on the mido song, as mido reads the written file

using MidoLines = std::vector<std::vector<std::pair<int64_t, std::string>>>;

MidoLines ParseDump(const std::string& dump)
{
    MidoLines tracks;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("track ", 0) == 0) {
            tracks.emplace_back();
            continue;
        }
        const size_t nSpace = line.find(' ');
        if (!tracks.empty() && nSpace != std::string::npos)
            tracks.back().emplace_back(std::stoll(line.substr(0, nSpace)), line.substr(nSpace + 1));
    }
    return tracks;
}

std::string PrintDump(MidoLines tracks)
{
    std::string out;
    for (size_t t = 0; t < tracks.size(); ++t) {
        std::sort(tracks[t].begin(), tracks[t].end());
        out += "track " + std::to_string(t) + '\n';
        for (const auto& [tick, text] : tracks[t])
            out += std::to_string(tick) + ' ' + text + '\n';
    }
    return out;
}

// The lines of a track for a note of the channel and pitch: its on and its off.
bool IsNoteLine(const std::string& text, int nPitch)
{
    const std::string pitch = ' ' + std::to_string(nPitch);
    return (text.rfind("on ", 0) == 0 || text.rfind("off ", 0) == 0) && text.find(pitch + ' ') != std::string::npos;
}

TEST_F(MidiClipboardCommandsTest, ThePianoRollsCopyPasteAndDeleteAsMidoReadsTheFile)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidi* pMidi = m_pDocument->GetMidi();
    CMidiTrack* pMelody = pRoll->GetDisplayedTrack();
    const std::string written = PathOf("written.mid");
    const auto read = [&] {
        CMidiFileWriter writer(pMidi);
        EXPECT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(written.c_str()), CMidiFileWriter::kDocumentFormat));
        return MidoDump(written, false);
    };
    const MidoLines before = ParseDump(read());
    ASSERT_GE(before.size(), 2U);

    pMidi->UnselectAll(true);
    EXPECT_FALSE(Trigger(cmd::kEditCopy)) << "nothing selected";
    Notes(pMelody).front()->Select();
    ASSERT_TRUE(Trigger(cmd::kEditCopy));
    constexpr int64_t kMark = 576;
    pMidi->SetEditMarkTime(kMark);
    ASSERT_TRUE(Trigger(cmd::kEditPaste));
    MidoLines pasted = before;
    for (const auto& [tick, text] : before[1])
        if (tick <= 96 && IsNoteLine(text, 72))
            pasted[1].emplace_back(tick + kMark, text);
    EXPECT_EQ(read(), PrintDump(pasted));

    pMidi->UnselectAll(true);
    for (CMidiNote* pNote : Notes(pMelody))
        if (pNote->GetPitch() == 74)
            pNote->Select();
    ASSERT_TRUE(Trigger(cmd::kEditClear));
    MidoLines deleted = pasted;
    std::erase_if(deleted[1], [](const auto& line) { return IsNoteLine(line.second, 74); });
    EXPECT_EQ(read(), PrintDump(deleted));
    ASSERT_TRUE(Trigger(cmd::kEditUndo));
    EXPECT_EQ(read(), PrintDump(pasted));
}

} // namespace
} // namespace vq::test
