// A staff turned into a tablature, percussion or melody staff as one undo step, its voice
// instruments and its names with the track-name chunk that mirrors them.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <set>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Converts staves between melody, tablature and percussion and checks what each change does to
// clefs, keys, staff lines, pitches and the instrument template; further tests cover pan, names
// and the instruments of single voices. The document tests build a staff, call Finish, run the
// edit through ExpectUndoRedoBytes and then inspect the edited staff. Cases that need no undo work
// on a bare ScoreBuilder with a null operator. The helpers up front read the first measure or
// gather pitches, so that staves of different kinds can be compared.
const int kGuitarTuning[] = {64, 59, 55, 50, 45, 40};

// Answers 0 when no clef applies, so a missing clef shows up as a failed comparison and not as a
// null access.
int FirstClefType(const CStaff& staff)
{
    const CClefChunk* pClef = staff.GetMeasureRef(0)->GetBeginingClef();
    return pClef ? pClef->GetClefType() : 0;
}

// Reads the first slot only; a difference in later measures would go unnoticed.
int32_t Param(const CStaff& staff, int nParam)
{
    return staff.GetMeasureRef(0)->GetFavouriteMeasureParam(nParam);
}

// Gathers the sounding pitches of either kind of staff, so that the contents before and after a
// conversion can be compared. A multiset ignores the order of notes in a chord but still counts a
// pitch that occurs twice.
std::multiset<int> StaffPitches(const CStaff& staff)
{
    std::multiset<int> pitches;
    // Null starts the walk at the first stem, and the chunk just visited is the cursor for the
    // next. Stems of both kinds come from the same walk, hence the casts.
    for (CDurationChunk* pChunk = staff.GetNextStem(nullptr); pChunk; pChunk = staff.GetNextStem(pChunk)) {
        if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk)) {
            for (const CNoteChunk* pNote : pStem->GetNotes())
                pitches.insert(pNote->GetMidiPitch(false));
        } else if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pChunk)) {
            for (const CTabulatureNoteChunk* pNote : pTab->GetNotes())
                pitches.insert(pNote->GetMidiPitch());
        }
    }
    return pitches;
}

// One staff of two systems with a treble clef and two chords.
void BuildMelody(OperationTestDocument& doc)
{
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    grid.Clef(0, 0, CLEF_TREBLE);
    grid.Chord(0, 0, 100, 0, 4, 0, {0x88000, 0x88004});
    grid.Chord(0, 1, 100, 0, 5, 0, {0x88002});
    doc.Finish();
}

// Clefs, a key and a controller, whose removal the atoms restore. The staff carries its track
// name ahead of its clef: a clef that undo brings back goes behind the chunks at its position.
void BuildUndoableStaff(OperationTestDocument& doc)
{
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    CMetaEvChunk::CreateText(nullptr, grid.Measure(0, 0), grid.Generator().GetNewID(), CMetaEvChunk::kTrackName, 0,
                             CString());
    // The second clef and the key stand in measure 1, which lets the tests check that a conversion
    // also cleans the measures behind the first.
    grid.Clef(0, 0, CLEF_TREBLE).Clef(0, 1, CLEF_BASS, 9000).Key(0, 1, 3);
    CControlEvChunk::Create(nullptr, grid.Measure(0, 1), grid.Generator().GetNewID(), 0, 1, 7, 90);
    doc.Finish();
}

TEST(StaffKindsTest, SixStringTablatureTakesTheTuningLinesAndGuitarTemplate)
{
    OperationTestDocument doc;
    BuildUndoableStaff(doc);
    // This pointer is used again after undo and redo have run, so those steps must keep the same
    // staff object.
    CStaff* pStaff = doc.Staff(0);
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Staff(0)->MakeTabulature(&op, 6, kGuitarTuning, false, nullptr);
        },
        "melody to tablature");
    EXPECT_TRUE(pStaff->IsTabulature());
    EXPECT_EQ(doc.Measure(0, 1)->GetFirstChunk(CClefChunk::kTag), nullptr);
    EXPECT_EQ(doc.Measure(0, 1)->GetKeySignature(), nullptr);
    EXPECT_EQ(Param(*pStaff, CMeasure::kLineCount), 6);
    EXPECT_EQ(Param(*pStaff, CMeasure::kLineDistance), 487);
    EXPECT_EQ(Param(*pStaff, CMeasure::kBottomLineStep), 32767);
    const CClefChunk* pClef = pStaff->GetMeasureRef(0)->GetBeginingClef();
    // The tuning lists the highest string first, while the clef counts strings from the lowest:
    // entry 0 (64) becomes string 5, and entry 5 (40) becomes string 0.
    EXPECT_EQ(pClef->GetMidiPitchForTabulatureString(5), 64);
    EXPECT_EQ(pClef->GetMidiPitchForTabulatureString(0), 40);
    EXPECT_EQ(pStaff->GetTemplateIndex(), 9);
    // Voice 3 is the last of the four; it has to follow the new template as well.
    EXPECT_TRUE(pStaff->IsTemplateInstrument(3));

    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->MakeMelodyStaff(&op, nullptr); },
        "tablature back to melody");
    EXPECT_EQ(FirstClefType(*pStaff), CLEF_TREBLE);
    EXPECT_EQ(Param(*pStaff, CMeasure::kLineCount), 5);
    // Going back widens the distance by five quarters in integer arithmetic: 5 * 487 = 2435, and
    // 2435 / 4 = 608.
    EXPECT_EQ(Param(*pStaff, CMeasure::kLineDistance), 5 * 487 / 4);
}

TEST(StaffKindsTest, MelodyTablatureMelodyKeepsThePitches)
{
    OperationTestDocument doc;
    BuildMelody(doc);
    CStaff* pStaff = doc.Staff(0);
    const std::multiset<int> pitches = StaffPitches(*pStaff);
    // Two notes in the first chord and one in the second. Without this check, two empty sets would
    // compare equal and the test would prove nothing.
    ASSERT_EQ(pitches.size(), 3u);
    // Undo gives the notation events back to the byte, their records included.
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Staff(0)->MakeTabulature(&op, 6, kGuitarTuning, false, nullptr);
        },
        "chords to tablature");
    // The type of the first stem shows that a conversion took place; equal pitches alone would
    // also hold for a staff left untouched.
    EXPECT_NE(dynamic_cast<CTabulatureStemChunk*>(pStaff->GetNextStem(nullptr)), nullptr);
    EXPECT_EQ(StaffPitches(*pStaff), pitches);
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->MakeMelodyStaff(&op, nullptr); },
        "tablature back to chords");
    EXPECT_NE(dynamic_cast<CStemChunk*>(pStaff->GetNextStem(nullptr)), nullptr);
    // Compared with the set taken before the first conversion, so a loss in either direction
    // shows.
    EXPECT_EQ(StaffPitches(*pStaff), pitches);
}

TEST(StaffKindsTest, StringCountsDecideStepAndTemplateAndFewerThanTwoAreRefused)
{
    struct Case
    {
        int strings;
        int32_t step;
        int templateIndex;
    };
    // The step falls by one for each string added, which in all three rows equals 32773 minus the
    // count: 32769 for 4, 32767 for 6 and 32766 for 7. Template 9 belongs to six strings alone; 4
    // and 7 share 13.
    const Case cases[] = {{4, 32769, 13}, {6, 32767, 9}, {7, 32766, 13}};
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 1);
        grid.Clef(0, 0, CLEF_TREBLE);
        // A null tuning is accepted here; line step and template depend on the string count alone.
        grid.Staff(0)->MakeTabulature(nullptr, c.strings, nullptr, false, nullptr);
        EXPECT_EQ(Param(*grid.Staff(0), CMeasure::kBottomLineStep), c.step) << c.strings;
        EXPECT_EQ(grid.Staff(0)->GetTemplateIndex(), c.templateIndex) << c.strings;
    }
    // One string is the largest count refused; zero and a negative count check that the test is a
    // lower bound and not a comparison with 1.
    for (int strings : {1, 0, -3}) {
        OperationTestDocument doc;
        BuildMelody(doc);
        const test::Bytes before = doc.Save();
        doc.Staff(0)->MakeTabulature(&doc.Operator(), strings, kGuitarTuning, false, nullptr);
        EXPECT_EQ(doc.Save(), before) << strings;
        // A refusal must not leave an empty undo step behind either, which the saved bytes would
        // not reveal.
        EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0) << strings;
    }
}

TEST(StaffKindsTest, MelodyClefFollowsWhatTheStaffWas)
{
    struct Case
    {
        const char* name;
        int strings; // 0: a percussion staff
        int32_t clef;
    };
    // Every staff starts with a treble clef, so the bass clef in the first row can only come from
    // the conversions: a four-string tablature returns as a bass staff, the two others as treble
    // staves.
    const Case cases[] = {
        {"four-line tablature", 4, CLEF_BASS}, {"six-line tablature", 6, CLEF_TREBLE}, {"percussion", 0, CLEF_TREBLE}};
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 2);
        grid.Clef(0, 0, CLEF_TREBLE);
        if (c.strings)
            grid.Staff(0)->MakeTabulature(nullptr, c.strings, nullptr, false, nullptr);
        else
            grid.Staff(0)->MakePercussionStaff(nullptr, nullptr);
        grid.Staff(0)->MakeMelodyStaff(nullptr, nullptr);
        EXPECT_EQ(FirstClefType(*grid.Staff(0)), c.clef) << c.name;
        // The line count is set back to 5 whether the staff came with four lines or six.
        EXPECT_EQ(Param(*grid.Staff(0), CMeasure::kLineCount), 5) << c.name;
    }
}

TEST(StaffKindsTest, PercussionStaffIsMadeOnceAndKeepsItsLines)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    grid.Clef(0, 0, CLEF_TREBLE).Clef(0, 1, CLEF_BASS).Key(0, 1, 2);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->MakePercussionStaff(&op, nullptr); },
        "melody to percussion");
    EXPECT_TRUE(doc.Staff(0)->IsPercussionStaff());
    EXPECT_EQ(doc.Measure(0, 1)->GetFirstChunk(CClefChunk::kTag), nullptr);
    EXPECT_EQ(doc.Measure(0, 1)->GetKeySignature(), nullptr);
    EXPECT_EQ(Param(*doc.Staff(0), CMeasure::kLineCount), 5);
    // Taken after the first conversion. The second call gets a real operator, so any edit it made
    // would add a step; an equal count shows that it returned early.
    const int32_t steps = doc.UndoManager().GetUndoStackLength();
    doc.Staff(0)->MakePercussionStaff(&doc.Operator(), nullptr);
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), steps);
}

TEST(StaffKindsTest, PanGivesFourControllerChunksAsOneStep)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 1);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->SetPan(&op, 64); }, "pan");
    int found = 0;
    for (CMeasureChunk* pChunk : doc.Measure(0, 0)->GetChunks()) {
        auto* pControl = dynamic_cast<CControlEvChunk*>(pChunk);
        // Each chunk in the measure has to be a controller, so SetPan may add nothing else. The
        // assertion also ends the test before a null pointer is used.
        ASSERT_NE(pControl, nullptr);
        // Controller 10 is pan in the MIDI standard. The value is stored in 14 bits, so 64 becomes
        // 64 * 128 = 8192, the centre.
        EXPECT_EQ(pControl->GetControllerNumber(0), 10);
        EXPECT_EQ(pControl->GetValue(0), 8192);
        // The running count doubles as the expected voice: the chunks must come in the order of
        // voices 0, 1, 2, 3.
        EXPECT_EQ(pControl->GetControllerVoice(0), found);
        ++found;
    }
    EXPECT_EQ(found, 4);
}

TEST(StaffKindsTest, NamesFollowTheStaffKindAndTheNameChunkMirrorsThem)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 1);
    // The new row 2 is the bottom ossia of row 1, so the tests below can compare a normal staff
    // with its ossia.
    grid.OssiaRow(2, STAFF_OSSIA_BELOW);
    doc.Finish();
    CStaff* pStaff = doc.Staff(1);
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Staff(1)->SetNameAndNameAbbr(&op, CString("Violin"), CString("Vl."));
        },
        "names");
    EXPECT_EQ(pStaff->GetName(), CString("Violin"));
    EXPECT_EQ(pStaff->GetNameAbbr(), CString("Vl."));
    ASSERT_NE(pStaff->GetNameChunk(), nullptr);
    // The chunk carries the full name; the abbreviation is kept by the staff alone as far as this
    // check goes.
    EXPECT_EQ(pStaff->GetNameChunk()->GetTextData(), CString("Violin"));

    CStaff* pOssia = doc.Staff(2);
    // An ossia was given no name here: its name comes from its kind, and its abbreviation is
    // empty.
    EXPECT_EQ(pOssia->GetName(), CString("Ossia (bottom)"));
    EXPECT_EQ(doc.Staff(0)->GetPrevStaff(), nullptr);
    EXPECT_EQ(pOssia->GetNameAbbr(), CString());
    // A damaged file can give an ossia more than one: all go at once.
    CMetaEvChunk::CreateText(nullptr, pOssia->GetMeasureRef(0), 9000, CMetaEvChunk::kTrackName, 0, CString("x"));
    CMetaEvChunk::CreateText(nullptr, pOssia->GetMeasureRef(0), 9001, CMetaEvChunk::kTrackName, 480, CString("y"));
    ASSERT_NE(pOssia->GetNameChunk(), nullptr);
    // Null means that an ossia has no name chunk. The lookup that follows would find the second
    // text if only the first had been removed.
    EXPECT_EQ(pOssia->UpdateNameChunk(&doc.Operator()), nullptr);
    EXPECT_EQ(pOssia->GetNameChunk(), nullptr);
}

TEST(StaffKindsTest, StaffOutsideAManagerOrTemplateAnswersItsOwnNamesAndProgramZero)
{
    // This staff belongs to no manager, so its name can only come from what was set on it
    // directly, and it is empty until then.
    CStaff loose(1);
    EXPECT_EQ(loose.GetName(), CString());
    loose.SetNameDirect(CString("Flute"));
    EXPECT_EQ(loose.GetName(), CString("Flute"));
    EXPECT_EQ(loose.GetNameAbbr(), CString());

    ScoreBuilder grid(1, 1);
    CStaff* pStaff = grid.Staff(0);
    const int before = pStaff->GetTemplateIndex();
    // An index outside the table is refused and the old one stays, as the comparison below shows.
    EXPECT_FALSE(pStaff->SetTemplateIndexDirect(500)) << "outside the table's slots";
    EXPECT_FALSE(pStaff->SetTemplateIndexDirect(-1));
    EXPECT_EQ(pStaff->GetTemplateIndex(), before);
    // Index 200 is accepted, but the staff then answers with an empty name and program 0. The
    // voice still counts as following its template, since it was given no program of its own.
    ASSERT_TRUE(pStaff->SetTemplateIndexDirect(200));
    EXPECT_EQ(pStaff->GetName(), CString());
    EXPECT_EQ(pStaff->GetInstrumentNumber(0), 0);
    EXPECT_TRUE(pStaff->IsTemplateInstrument(0));
}

TEST(StaffKindsTest, VoiceInstrumentsAreStepsAndVoicesOutsideFourDoNothing)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 1);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->SetInstrumentNumber(&op, 2, 40); },
        "program");
    EXPECT_EQ(doc.Staff(0)->GetInstrumentNumber(2), 40);
    // Giving a voice its own program detaches it from the template of the staff.
    EXPECT_FALSE(doc.Staff(0)->IsTemplateInstrument(2));
    EXPECT_FALSE(doc.Staff(0)->GetInstrumentName(2).IsEmpty());

    const test::Bytes before = doc.Save();
    // Voices end at 3. Outside that range the setter changes nothing, the instrument is null and
    // the number reads 0, so a 0 alone does not tell a bad voice from program 0.
    for (int voice : {4, -1, 255}) {
        doc.Staff(0)->SetInstrumentNumber(&doc.Operator(), voice, 12);
        EXPECT_EQ(doc.Staff(0)->GetInstrument(voice, nullptr), nullptr);
        EXPECT_EQ(doc.Staff(0)->GetInstrumentNumber(voice), 0);
    }
    EXPECT_EQ(doc.Save(), before);
}

} // namespace
} // namespace vq
