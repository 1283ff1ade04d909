/*
 * Builds small MusicXML documents from string helpers, imports each into a fresh score and checks
 * the resulting model: staves, measures, events, stems and markers. Most tests list snippet cases
 * whose check runs after the import has succeeded; others import files of the corpus or drive the
 * importer directly. Positions are compared either as exact units right after the import's
 * arithmetic or, where spacing has moved them, only by their order. The model pointers the helpers
 * return are borrowed from the imported score, so that score must outlive them. The last tests
 * feed broken or extreme input and expect either an error or a score that can be saved and loaded
 * again.
 */
#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlImported.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/MessageCapture.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ThreadCpuClock.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::ImportedScore;
using test::ImportMusicXml;

// Pastes its arguments into the markup without escaping, so a name must already be valid XML text.
// The extra markup goes after the part name, which is where the instrument and MIDI elements of a
// part are put.
std::string ScorePart(const std::string& id, const std::string& name, const std::string& extra = "")
{
    return "<score-part id=\"" + id + "\"><part-name>" + name + "</part-name>" + extra + "</score-part>";
}

// Measure numbers follow the position in the list, starting at 1, so an empty string still makes a
// measure. Tests use that to leave a gap between two measures or to lengthen a part.
std::string Part(const std::string& id, const std::vector<std::string>& measures)
{
    std::string text = "<part id=\"" + id + "\">";
    for (size_t i = 0; i < measures.size(); ++i)
        text += "<measure number=\"" + std::to_string(i + 1) + "\">" + measures[i] + "</measure>";
    return text + "</part>";
}

// Puts the part list before the parts. The parts are one ready string of joined Part results, so a
// caller can name the same part id twice or leave a listed part without music.
std::string Document(const std::string& partList, const std::string& parts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>";
}

// One part "P1" of the measures.
std::string OnePart(const std::vector<std::string>& measures, const std::string& extra = "")
{
    // The same id P1 must stand in both the list and the part, since it joins the name and
    // instruments to the measures. The extra markup lands in the part list, not in the music.
    return Document(ScorePart("P1", "Flute", extra), Part("P1", measures));
}

// The start of most snippets. At 4 divisions a quarter the 4/4 measure has 16 divisions, so a
// whole note is written with duration 16, a half with 8, a quarter with 4 and an eighth with 2.
const std::string kFourFour =
    "<attributes><divisions>4</divisions><key><fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type>"
    "</time><clef><sign>G</sign><line>2</line></clef></attributes>";

// Writes one pitched note, with the extra markup split at the first '|': what stands before it
// goes ahead of the pitch, what follows goes after the duration. "<grace/>|<stem>up</stem>" puts
// the grace mark first and the stem behind. Without a '|' the whole text goes ahead of the pitch.
// An empty type leaves the type element out, so the import must work the value out from the
// duration.
std::string Note(const std::string& step, int octave, int duration, const std::string& type,
                 const std::string& extra = "")
{
    // When there is no '|', find gives npos and substr(0, npos) is the whole extra text, which is
    // why only the second half needs a test of its own.
    return "<note>" + extra.substr(0, extra.find('|')) + "<pitch><step>" + step + "</step><octave>"
           + std::to_string(octave) + "</octave></pitch><duration>" + std::to_string(duration) + "</duration>"
           + (extra.find('|') == std::string::npos ? "" : extra.substr(extra.find('|') + 1))
           + (type.empty() ? "" : "<type>" + type + "</type>") + "</note>";
}

// Picks the vertical events out of a measure's mixed chunks, in the measure's order, so an index
// into the result counts notes and rests but not clefs, signatures or markers. The pointers belong
// to the measure.
std::vector<const CVerticalEventChunk*> Events(const CMeasure* pMeasure)
{
    std::vector<const CVerticalEventChunk*> events;
    // A column past the last measure comes in as null and gives no events, so a test then fails on
    // its size check instead of crashing.
    if (!pMeasure)
        return events;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        // The tag is what makes the static_cast below valid; the two must name the same class.
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            events.push_back(static_cast<const CVerticalEventChunk*>(pChunk));
    }
    return events;
}

// One document with the check to run on its import. The name appears in the trace of a failure, so
// it says what the case expects.
struct SnippetCase
{
    const char* name;
    std::string document;
    std::function<void(const ImportedScore&)> check;
};

// Imports the cases one after another, each into a score of its own that lives until its check
// returns. A fatal assertion here ends the remaining cases too, while one inside a check only
// leaves that check's lambda and the next case still runs.
void RunSnippets(const std::vector<SnippetCase>& cases)
{
    for (const SnippetCase& c : cases) {
        // Adds the case's name to each failure reported until the end of this turn, including
        // those raised inside the check. Without it a failing line would not tell which document
        // it was.
        SCOPED_TRACE(c.name);
        const auto imported = ImportMusicXml(c.document);
        // The error is printed as its number because a failed import has no other output here. The
        // checks may then take the score and its system manager for granted.
        ASSERT_TRUE(imported->bImported) << static_cast<int>(imported->importer->GetError());
        ASSERT_NE(imported->Manager(), nullptr);
        c.check(*imported);
    }
}

// Parts share one list of staves, in the order of the part list, and each measure is one system
// across all of them. The cases also cover a part id that comes twice and the conversion of the
// MIDI settings, whose numbers start at 1 in the file and at 0 in the model.
TEST(MusicXMLImportTest, PartsBecomeStavesOfOneScorePartAndMeasuresSystems)
{
    RunSnippets({
        {"the first part's two staves, then the second part's, the first two braced",
         Document(ScorePart("P1", "Piano") + ScorePart("P2", "Cello"),
                  Part("P1", {"<attributes><divisions>1</divisions><staves>2</staves></attributes>"})
                      + Part("P2", {kFourFour})),
         [](const ImportedScore& s) {
             CSystemManager* pManager = s.Manager();
             // Two staves from the first part and one from the second: 2 + 1 = 3. The first two
             // both carry the part's name.
             ASSERT_EQ(pManager->GetNumOfStaffs(), 3);
             EXPECT_EQ(std::string(pManager->GetStaffRef(0)->GetName()), "Piano");
             EXPECT_EQ(std::string(pManager->GetStaffRef(1)->GetName()), "Piano");
             EXPECT_EQ(std::string(pManager->GetStaffRef(2)->GetName()), "Cello");
             // The mask keeps the three bits of the brace. 0x300 and 0x500 share 0x100, the first
             // staff adds 0x200 and the last one 0x400; a part of one staff has none of them.
             EXPECT_EQ(pManager->GetStaffRef(0)->GetBracketing() & 0x700, 0x300u);
             EXPECT_EQ(pManager->GetStaffRef(1)->GetBracketing() & 0x700, 0x500u);
             EXPECT_EQ(pManager->GetStaffRef(2)->GetBracketing() & 0x700, 0u);
         }},
        {"a part of more measures makes systems for every staff; a repeated part reads from the first",
         Document(ScorePart("P1", "A") + ScorePart("P2", "B"),
                  Part("P1", {kFourFour + Note("C", 5, 16, "whole")})
                      + Part("P2", {kFourFour, Note("D", 5, 16, "whole"), Note("E", 5, 16, "whole")})
                      + Part("P1", {Note("G", 4, 8, "half")})),
         [](const ImportedScore& s) {
             // The second part has three measures and the first only one, so the first staff is
             // filled up to three systems. In its text below, the two bars at the end are those
             // measures without events.
             ASSERT_EQ(s.Manager()->GetNumOfSystems(), 3u);
             // The repeated part's half finds the whole's event and the next free slot.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(0), 3), "| clef1 time4/4 [ v0:2,72 v1:3,67 ]||");
             // In the text the number after the voice is the note value, 2 for a whole, 3 for a
             // half, 4 for a quarter and 5 for an eighth, followed by the MIDI pitches. D5 is 74
             // and E5 is 76.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(1), 3), "| clef1 time4/4| [ v0:2,74 ]| [ v0:2,76 ]");
             EXPECT_NE(s.Measure(1, 2), nullptr);
         }},
        {"MIDI settings: volume and pan converted, a drum leaves the instruments",
         Document(ScorePart("P1", "Flute",
                            "<score-instrument id=\"I1\"><instrument-name>Flute</instrument-name></score-instrument>"
                            "<score-instrument id=\"I2\"><instrument-name>Drum</instrument-name></score-instrument>"
                            "<midi-instrument id=\"I1\"><midi-channel>3</midi-channel><midi-program>74</midi-program>"
                            "<volume>80</volume><pan>-90</pan></midi-instrument>"
                            "<midi-instrument id=\"I2\"><midi-unpitched>39</midi-unpitched><volume>10</volume>"
                            "</midi-instrument>"),
                  Part("P1", {kFourFour})),
         [](const ImportedScore& s) {
             // The part's own maps are checked before the staff: the drum I2 has left the
             // instruments and is found by its id among the unpitched keys, with the 39 as
             // written.
             const auto& part = *s.importer->GetXmlParts().front();
             EXPECT_EQ(part.instruments.count("I2"), 0u);
             EXPECT_EQ(part.unpitchedKeys.at("I2"), 39);
             const CMidiInstrument* pInstrument = s.Manager()->GetStaffRef(0)->GetInstrument(0);
             ASSERT_NE(pInstrument, nullptr);
             // Channel 3 and program 74 of the file become 2 and 73. The volume is a percentage
             // brought to the MIDI range: 80 * 127 / 100 = 101.6, cut to 101.
             EXPECT_EQ(pInstrument->GetChannel(), 2);
             EXPECT_EQ(pInstrument->GetBasicInstrument(), 73);
             EXPECT_EQ(pInstrument->GetVolume(), 101);
             EXPECT_EQ(pInstrument->GetPan(), 0);
         }},
    });
    // Pan runs from -90 to 90 in the file and from 0 to 127 in the model. The expected values fit
    // (written + 90) * 127 / 180: -90 gives 0, 0 gives 63.5 cut to 63, and 90 gives 127.
    struct Pan
    {
        int written;
        int expected;
    };
    for (const Pan pan : {Pan{-90, 0}, Pan{0, 63}, Pan{90, 127}}) {
        const auto imported = ImportMusicXml(
            Document(ScorePart("P1", "Flute",
                               "<score-instrument id=\"I1\"><instrument-name>Flute</instrument-name></score-instrument>"
                               "<midi-instrument id=\"I1\"><pan>"
                                   + std::to_string(pan.written) + "</pan></midi-instrument>"),
                     Part("P1", {kFourFour})));
        EXPECT_EQ(imported->importer->GetXmlParts().front()->instruments.at("I1").pan, pan.expected) << pan.written;
    }
}

// The first import into a score without parts replaces what the instrument list held; a second one
// must not, because the staves of the first part still point at their instruments.
TEST(MusicXMLImportTest, AnImportStartsANewInstrumentListUnlessPartsPlayTheOldOne)
{
    const std::string flute =
        Document(ScorePart("P1", "Flute",
                           "<score-instrument id=\"I1\"><instrument-name>Flute</instrument-name></score-instrument>"
                           "<midi-instrument id=\"I1\"><midi-program>74</midi-program></midi-instrument>"),
                 Part("P1", {kFourFour + Note("C", 5, 16, "whole")}));
    // Put together by hand instead of through ImportMusicXml, because the list needs an old
    // instrument and a solo before the importer runs.
    ImportedScore imported;
    CMidiInstrument* pStale = imported.document->GetInstrumentList()->MakeInstrument();
    ASSERT_NE(pStale, nullptr);
    pStale->SetName(CString("Stale"));
    imported.document->GetInstrumentList()->SetSoloInstrument(pStale);
    imported.importer = std::make_unique<CMusicXMLImport>(imported.score.get(), nullptr);
    // One operator serves both imports, so the ids of the second come from the same generator of
    // the document as those of the first.
    CScoreOperator op(nullptr, nullptr, imported.document->GetIDGen());
    ASSERT_TRUE(imported.importer->ImportBytes(&op, reinterpret_cast<const uint8_t*>(flute.data()), flute.size()));
    // Fetched after the import, and the old instrument is looked for by name from here on. Its
    // pointer is not used again, since the import may have ended that object's life.
    const CInstrumentList* pList = imported.document->GetInstrumentList();
    for (const CMidiInstrument* pInstrument : pList->GetInstruments())
        EXPECT_NE(std::string(pInstrument->GetName()), "Stale");
    // The solo was set to the old instrument; left alone it would point at something no longer in
    // the list.
    EXPECT_EQ(pList->GetSoloInstrument(), nullptr);
    CMidiInstrument* pFlute = imported.Manager()->GetStaffRef(0)->GetInstrument(0);
    ASSERT_NE(pFlute, nullptr);
    // The staff's instrument must be in the list itself, not only be reachable from the staff.
    // Program 74 reads as 73, as above.
    EXPECT_TRUE(pList->Contains(pFlute));
    EXPECT_EQ(pFlute->GetBasicInstrument(), 73);

    // A second import into the same score adds a part; the first part's instruments stay.
    CMusicXMLImport again(imported.score.get(), nullptr);
    // The same bytes again, with a new importer on the same score. The part id P1 is the same as
    // before, yet a second part must come out of it.
    ASSERT_TRUE(again.ImportBytes(&op, reinterpret_cast<const uint8_t*>(flute.data()), flute.size()));
    ASSERT_EQ(imported.score->GetParts().size(), 2u);
    // Comparing the pointers shows that the list was kept and not rebuilt with equal contents,
    // which matters because the first staff still holds pFlute.
    EXPECT_EQ(imported.document->GetInstrumentList(), pList);
    EXPECT_TRUE(pList->Contains(pFlute));
    EXPECT_EQ(imported.Manager()->GetStaffRef(0)->GetInstrument(0), pFlute);
}

// Units per division come from a measure of 32768 units: 4/4 at 4 divisions gives 32768 / 16 =
// 2048. The order of the elements counts as well, since a key, clef or staff count may come before
// the staves it applies to exist.
TEST(MusicXMLImportTest, AttributesSetDivisionsSignaturesClefsAndStaffDetails)
{
    // In the second case the time comes with 2 divisions a quarter and the divisions change to 4 a
    // measure later. The units must be worked out again then: 3 beats of 4 divisions are 12, and
    // 32768 / 12 = 2730.67 is cut to 2730.
    RunSnippets({
        {"divisions without a time keep 8 units", OnePart({"<attributes><divisions>4</divisions></attributes>"}),
         [](const ImportedScore& s) { EXPECT_EQ(s.importer->GetUnitsPerDivision(), 8); }},
        {"3/4 in 2 divisions, then 4 divisions",
         OnePart({"<attributes><divisions>2</divisions><time><beats>3</beats><beat-type>4</beat-type></time>"
                  "</attributes>",
                  "<attributes><divisions>4</divisions></attributes>"}),
         [](const ImportedScore& s) { EXPECT_EQ(s.importer->GetUnitsPerDivision(), 2730); }},
        {"a key of three flats on both staves of the part, and a key of none",
         OnePart({"<attributes><divisions>4</divisions><staves>2</staves><key><fifths>-3</fifths></key></attributes>",
                  "<attributes><key><fifths>0</fifths></key></attributes>"}),
         [](const ImportedScore& s) {
             // A key without a staff number goes to each staff of the part, so both rows are
             // checked for the three flats.
             for (int row = 0; row < 2; ++row) {
                 const CKeySignatureChunk* pKey = s.Measure(row, 0)->GetKeySignature();
                 ASSERT_NE(pKey, nullptr) << row;
                 EXPECT_EQ(pKey->GetCount(), 3);
                 EXPECT_EQ(pKey->GetKind(), CKeySignatureChunk::kFlats);
                 // A key of no accidentals still makes a chunk, which is what cancels the three
                 // flats. Its kind reads as flats, so the count has to be looked at before the
                 // kind.
                 EXPECT_EQ(s.Measure(row, 1)->GetKeySignature()->GetCount(), 0);
                 EXPECT_EQ(s.Measure(row, 1)->GetKeySignature()->GetKind(), CKeySignatureChunk::kFlats);
             }
         }},
        {"a second key in a measure changes the one that starts there",
         OnePart({"<attributes><divisions>4</divisions><key><fifths>1</fifths></key><key><fifths>-2</fifths></key>"
                  "</attributes>"}),
         [](const ImportedScore& s) {
             // One sharp and then two flats at the same place leave one signature with the later
             // values, not two in a row.
             const CKeySignatureChunk* pKey = s.Measure(0, 0)->GetKeySignature();
             ASSERT_NE(pKey, nullptr);
             EXPECT_EQ(pKey->GetCount(), 2);
             EXPECT_EQ(pKey->GetKind(), CKeySignatureChunk::kFlats);
         }},
        {"staves after the key: the new staff takes a copy of the key",
         OnePart({"<attributes><divisions>4</divisions><key><fifths>2</fifths></key><staves>2</staves></attributes>"}),
         [](const ImportedScore& s) {
             // The second staff does not exist yet when the key is read, so it can only get the
             // two sharps when it is made. It must also be shown at once.
             ASSERT_EQ(s.Manager()->GetNumOfStaffs(), 2);
             const CKeySignatureChunk* pKey = s.Measure(1, 0)->GetKeySignature();
             ASSERT_NE(pKey, nullptr);
             EXPECT_EQ(pKey->GetCount(), 2);
             EXPECT_EQ(pKey->GetKind(), CKeySignatureChunk::kSharps);
             EXPECT_TRUE(s.Measure(1, 0)->IsShown());
         }},
        {"clefs: G on line 1 is none; number 3 makes the staves before it; F, C and percussion",
         OnePart({"<attributes><divisions>4</divisions><clef><sign>G</sign><line>1</line></clef>"
                  "<clef number=\"3\"><sign>F</sign><line>4</line></clef>"
                  "<clef number=\"2\"><sign>C</sign><line>3</line></clef></attributes>",
                  "<attributes><clef><sign>percussion</sign></clef></attributes>"}),
         [](const ImportedScore& s) {
             // Clef number 3 comes before number 2, so staves 2 and 3 are both made for it, and
             // the C clef then finds its staff already there.
             ASSERT_EQ(s.Manager()->GetNumOfStaffs(), 3);
             EXPECT_EQ(s.Measure(1, 0)->GetBeginingClef()->GetEffectiveType(), CLEF_ALTO);
             EXPECT_EQ(s.Measure(2, 0)->GetBeginingClef()->GetEffectiveType(), CLEF_BASS);
             // This clef comes in the second measure without a number, which means the first
             // staff.
             EXPECT_EQ(s.Measure(0, 1)->GetClefForPos(0)->GetEffectiveType(), CLEF_PERCUSSION);
         }},
        {"a clef after a quarter stands between the quarters",
         OnePart({kFourFour + Note("C", 5, 4, "quarter")
                  + "<attributes><clef><sign>F</sign><line>4</line></clef>"
                    "</attributes>"
                  + Note("C", 3, 4, "quarter")}),
         [](const ImportedScore& s) {
             // Position 20000 lies well into the measure, so the clef in force there is the one
             // that came after the first quarter, not the G clef at the start.
             const CClefChunk* pClef = s.Measure(0, 0)->GetClefForPos(20000);
             ASSERT_NE(pClef, nullptr);
             EXPECT_EQ(pClef->GetEffectiveType(), CLEF_BASS);
             // Spaced with the music: between the two quarters.
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 2u);
             EXPECT_GT(pClef->GetLogicalPos(), events[0]->GetLogicalPos());
             EXPECT_LT(pClef->GetLogicalPos(), events[1]->GetLogicalPos());
             // Under it the C of octave 3 sounds 48.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(0), 1),
                       "| clef1 time4/4 [ v0:4,72 ] clef2 [ v0:4,48 ]");
         }},
        {"staff details hide the part's measures until shown again; their lines",
         OnePart({kFourFour
                      + "<attributes><staff-details print-object=\"no\"><staff-lines>4</staff-lines>"
                        "</staff-details></attributes>",
                  "<note><rest/><duration>16</duration></note>",
                  "<attributes><staff-details print-object=\"yes\"/></attributes>"}),
         [](const ImportedScore& s) {
             EXPECT_FALSE(s.Measure(0, 0)->IsShown());
             // The second measure says nothing about its staff: the hidden state and, below, the
             // four lines carry over from the first until a later measure changes them.
             EXPECT_FALSE(s.Measure(0, 1)->IsShown());
             EXPECT_TRUE(s.Measure(0, 2)->IsShown());
             EXPECT_EQ(s.Measure(0, 1)->GetRealNumStaffLines(), 4);
         }},
        {"a chromatic transposition goes to the first staff's voices only",
         OnePart({"<attributes><divisions>4</divisions><staves>2</staves><transpose><diatonic>-1</diatonic>"
                  "<chromatic>-2</chromatic></transpose></attributes>"}),
         [](const ImportedScore& s) {
             // The staff's four voices each have an instrument to ask, and the written -2 must
             // reach them all. The diatonic -1 does not show in this number.
             for (int voice = 0; voice < 4; ++voice)
                 EXPECT_EQ(s.Manager()->GetStaffRef(0)->GetInstrument(voice)->GetTransposition(), -2) << voice;
             const CMidiInstrument* pOther = s.Manager()->GetStaffRef(1)->GetInstrument(0);
             // The second staff may have no instrument at all or one of its own, but not the
             // transposition of the first.
             EXPECT_TRUE(!pOther || pOther->GetTransposition() != -2);
         }},
        {"a second part's time in the same measure inserts nothing but sets the meter",
         Document(ScorePart("P1", "A") + ScorePart("P2", "B"),
                  Part("P1", {kFourFour})
                      + Part("P2", {"<attributes><time><beats>3</beats><beat-type>4</beat-type></time></attributes>"})),
         [](const ImportedScore& s) {
             int32_t numerator = 0;
             int32_t denominator = 0;
             // The system keeps the 4/4 of the first part, as all staves share one signature. The
             // importer's own meter turns to 3 beats, since it counts the second part's divisions
             // by it.
             s.Manager()->GetSystemRef(0)->GetTimeSignature()->GetNumDenom(numerator, denominator);
             EXPECT_EQ(numerator, 4);
             EXPECT_EQ(s.importer->GetBeats(), 3);
         }},
    });
}

// Each case compares the staff's text or its events, so a note in a wrong slot, a stray empty
// event or a missing rest shows up as a difference.
TEST(MusicXMLImportTest, NotesRestsChordsGraceNotesAndVoicesTakeTheirSlots)
{
    RunSnippets({
        {"positions of a quarter's notes, a chord, a dotted value without a type",
         OnePart({kFourFour + Note("C", 5, 4, "quarter") + Note("E", 5, 4, "quarter")
                  + Note("G", 5, 4, "quarter", "<chord/>") + Note("D", 5, 6, "")
                  + "<note><rest/><duration>2</duration>"
                    "<type>eighth</type></note>"}),
         [](const ImportedScore& s) {
             // 32768 units over 16 divisions. The notes below use up 4 + 4 + 6 + 2 = 16 of them,
             // the chord note taking no time of its own.
             EXPECT_EQ(s.importer->GetUnitsPerDivision(), 2048);
             // The D has no type, so its 6 divisions are read as a quarter and a half, the dotted
             // quarter written 4.1. The G of the chord joins the E in one slot, as 76 and 79, and
             // the r marks the rest.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(0), 1),
                       "| clef1 time4/4 [ v0:4,72 ] [ v0:4,76,79 ] [ v0:4.1,74 ] [ v0:5r ]");
         }},
        {"two grace notes before a quarter, one of them a chord",
         OnePart({kFourFour + Note("C", 5, 4, "quarter") + Note("D", 5, 0, "eighth", "<grace slash=\"yes\"/>")
                  + Note("F", 5, 0, "eighth", "<grace/><chord/>") + Note("E", 5, 0, "eighth", "<grace/>")
                  + Note("C", 5, 4, "quarter")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             // The chord note joins the first grace stem in its event: no empty grace event is
             // left between the grace notes.
             ASSERT_EQ(events.size(), 4u);
             // The slash makes an acciaccatura, its absence an appoggiatura. The F of the chord
             // has no slash, but it joins the stem of the D and so does not change that event's
             // type.
             EXPECT_EQ(events[1]->GetGraceType(), kGraceAcciaccatura);
             EXPECT_EQ(events[2]->GetGraceType(), kGraceAppoggiatura);
             EXPECT_NE(events[2]->GetVoiceChunk(0), nullptr);
             EXPECT_EQ(events[3]->GetGraceType(), kGraceNone);
             // Grace notes have duration 0, so counting divisions alone would put them on the
             // quarter they lead to. Each event must have a place of its own, in the order of the
             // file.
             for (size_t i = 1; i < events.size(); ++i)
                 EXPECT_LT(events[i - 1]->GetLogicalPos(), events[i]->GetLogicalPos()) << i;
             const auto* pGrace = dynamic_cast<const CStemChunk*>(events[1]->GetVoiceChunk(0));
             ASSERT_NE(pGrace, nullptr);
             // D and F on one stem; a count of 1 would mean that the chord mark was lost on a
             // grace note.
             EXPECT_EQ(pGrace->GetNotes().GetCount(), 2u);
         }},
        {"backup to the start: the second voice finds the first event and the next slot; forward with a voice",
         OnePart({kFourFour + Note("C", 5, 16, "whole") + "<backup><duration>16</duration></backup>"
                  + Note("E", 4, 8, "half", "<voice>2</voice>|")
                  + "<forward><duration>8</duration><voice>2</voice></forward>"
                  + "<backup><duration>16</duration></backup><forward><duration>4</duration></forward>"
                  + Note("G", 4, 4, "quarter", "<voice>3</voice>|")}),
         [](const ImportedScore& s) {
             // Slots are not the file's voice numbers: the E4 of voice 2, pitch 64, ends in slot 2
             // and the G4 of voice 3, pitch 67, in slot 1. Slot 1 is full with a quarter rest, a
             // quarter and a half rest.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(0), 1),
                       // Voice 3 enters on the second beat after a hidden quarter rest; the
                       // measure's voices are ordered after.
                       "| clef1 time4/4 [ v0:2,72 v1:4r v2:3,64 ] [ v1:4,67 ] [ v1:3r ]");
         }},
        {"stems: a grace stem up is half as high; a written accidental is drawn as written",
         OnePart(
             {kFourFour + Note("D", 5, 0, "eighth", "<grace/>|<stem>up</stem>")
              + Note("B", 4, 4, "quarter", "|<accidental>natural-flat</accidental>")
              + Note("F", 5, 4, "quarter", "|<accidental>sharp</accidental>")
              + "<note><pitch><step>G</step><alter>1</alter><octave>4</octave></pitch><duration>8</duration></note>"}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 4u);
             const auto* pGrace = dynamic_cast<const CStemChunk*>(events[0]->GetVoiceChunk(0));
             ASSERT_NE(pGrace, nullptr);
             // A positive height is a stem up. The grace stem has half the length of a normal one.
             EXPECT_EQ(pGrace->GetHeight(), CStemChunk::kDefaultHeight / 2);
             const auto* pFlat = dynamic_cast<const CStemChunk*>(events[1]->GetVoiceChunk(0));
             // The code for an accidental written as natural-flat, kept as such instead of being
             // reduced to a plain flat.
             EXPECT_EQ(pFlat->GetFirstNote()->GetAccidental(), 0x20);
             // The G without an accidental sounds its alteration, and gets its sharp.
             EXPECT_EQ(test::StaffText(*s.Manager()->GetStaffRef(0), 1),
                       "| clef1 time4/4 grace[ v0:5,74 ] [ v0:4,70 ] [ v0:4,78 ] [ v0:3,68 ]");
             const auto* pSharp = dynamic_cast<const CStemChunk*>(events[3]->GetVoiceChunk(0));
             // The sharp the import adds to the G, so that the drawn note agrees with the sound.
             EXPECT_EQ(pSharp->GetFirstNote()->GetAccidental(), 0x80);
         }},
        {"a drum on the five-line percussion staff maps its position to the instrument's key",
         Document(ScorePart("P1", "Drums",
                            "<score-instrument id=\"P1-I36\"><instrument-name>Bass Drum</instrument-name>"
                            "</score-instrument><midi-instrument id=\"P1-I36\"><midi-channel>10</midi-channel>"
                            "<midi-unpitched>36</midi-unpitched></midi-instrument>"),
                  Part("P1", {"<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                              "</time><clef><sign>percussion</sign></clef></attributes>"
                              "<note><unpitched><display-step>E</display-step><display-octave>4</display-octave>"
                              "</unpitched><duration>16</duration><instrument id=\"P1-I36\"/><type>whole</type>"
                              "</note>"})),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 1u);
             const auto* pStem = dynamic_cast<const CStemChunk*>(events[0]->GetVoiceChunk(0));
             ASSERT_NE(pStem, nullptr);
             // A percussion note stores a place on the staff and not a pitch; 0x80000 is set on
             // top of the 32768 that the lookup below gives for the display position.
             EXPECT_EQ(pStem->GetFirstNote()->GetPosition(), 32768u | 0x80000u);
             // The same place, flag included, is the key into the staff's drum set. The file's 36
             // counts from 1, hence 35. If the note's position and this entry were made
             // differently, the drum would find no sound.
             EXPECT_EQ(s.Manager()->GetStaffRef(0)->GetDrumSet().GetMidiPitch(5, 32768 | 0x80000), 35);
             EXPECT_EQ(CMusicXMLImport::GetPitchForPercussionLetterOctave(5, 2, 4), 32768);
         }},
    });
}

// Gives null when the slot is empty or holds something other than a stem. The event itself must
// not be null.
const CStemChunk* StemOf(const CVerticalEventChunk* pVE, int nSlot = 0)
{
    return dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(nSlot));
}

// The extra markup follows the text, which is where an extender stands. The syllabic is "single"
// unless given, so only "begin" and the like, which ask for a hyphen, need to be named.
std::string Lyric(int number, const std::string& text, const std::string& syllabic = "single",
                  const std::string& extra = "")
{
    return "<lyric number=\"" + std::to_string(number) + "\"><syllabic>" + syllabic + "</syllabic><text>" + text
           + "</text>" + extra + "</lyric>";
}

// Three eighths in the time of two at 6 divisions a quarter.
std::string TripletEighth(const std::string& step, const std::string& tuplet)
{
    // A plain eighth would be 3 of the 6 divisions; three in the time of two make each 3 * 2 / 3 =
    // 2. The tuplet notation is written only for a type that is given, so a note in the middle
    // carries the ratio alone.
    return Note(step, 5, 2, "eighth",
                "|<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                "</time-modification>"
                    + (tuplet.empty() ? "" : "<notations><tuplet type=\"" + tuplet + "\"/></notations>"));
}

// These objects join several notes, so the checks compare pointers: two stems share a beam, a
// tuplet or a tie only if both lead to the same object.
TEST(MusicXMLImportTest, NotationsMakeBeamsTupletsTiesSlursArticulationsLyricsAndDynamics)
{
    const std::string beam1 = "<beam number=\"1\">";
    RunSnippets({
        {"begin, continue and end over three eighths; the grace note's beam between stays apart",
         OnePart({kFourFour + Note("C", 5, 2, "eighth", "|" + beam1 + "begin</beam>")
                  + Note("E", 5, 0, "eighth", "<grace/>|" + beam1 + "begin</beam>")
                  + Note("D", 5, 2, "eighth", "|" + beam1 + "continue</beam>")
                  + Note("E", 5, 2, "eighth", "|" + beam1 + "end</beam>")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 4u);
             std::vector<const CStemChunk*> normal;
             const CStemChunk* pGrace = nullptr;
             // Sorts the stems by a conditional left side: a grace stem is stored in pGrace, any
             // other in the empty element that emplace_back appends and returns. Only the chosen
             // branch runs, so a grace note adds nothing to the vector.
             for (const CVerticalEventChunk* pVE : events)
                 (pVE->GetGraceType() != kGraceNone ? pGrace : normal.emplace_back()) = StemOf(pVE);
             ASSERT_EQ(normal.size(), 3u);
             ASSERT_NE(normal[0]->GetBeam(), nullptr);
             EXPECT_EQ(normal[0]->GetBeam()->GetNumStems(), 3u);
             EXPECT_EQ(normal[2]->GetBeam(), normal[0]->GetBeam());
             ASSERT_NE(pGrace, nullptr);
             // The grace beam begins while the eighths' beam is still open under the same number
             // 1. The two are kept apart, otherwise the count of three stems above would be wrong.
             EXPECT_NE(pGrace->GetBeam(), normal[0]->GetBeam());
         }},
        {"a backward hook on the second sixteenth and a forward hook on the first keep the primary beam",
         OnePart({kFourFour
                  + Note("C", 5, 1, "16th", "|" + beam1 + "begin</beam><beam number=\"2\">forward hook</beam>")
                  + Note("D", 5, 1, "16th", "|" + beam1 + "end</beam><beam number=\"2\">backward hook</beam>")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 2u);
             // The forward hook sets this parameter to 1 on the first stem, and the backward hook
             // leaves it 0 on the second.
             EXPECT_EQ(StemOf(events[0])->GetParam(5), 1);
             EXPECT_EQ(StemOf(events[1])->GetParam(5), 0);
             ASSERT_NE(StemOf(events[0])->GetBeam(), nullptr);
             EXPECT_EQ(StemOf(events[0])->GetBeam()->GetNumStems(), 2u);
         }},
        {"a triplet with start and stop runs from the first note to the third",
         OnePart({"<attributes><divisions>6</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                  "<clef><sign>G</sign><line>2</line></clef></attributes>"
                  + TripletEighth("C", "start") + TripletEighth("D", "") + TripletEighth("E", "stop")
                  + TripletEighth("F", "")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 4u);
             // The ratio 3 to 2 gives the text "3", the actual count alone.
             const CTupletChunkData* pTuplet = StemOf(events[0])->GetTuplet(0);
             ASSERT_NE(pTuplet, nullptr);
             EXPECT_EQ(std::string(pTuplet->GetText()), "3");
             EXPECT_EQ(pTuplet->GetActual(), 3);
             EXPECT_EQ(pTuplet->GetNormal(), 2);
             // The markers stand one unit outside the notes, before the first and after the third,
             // so the tuplet encloses its events in the order of the measure.
             EXPECT_EQ(pTuplet->GetBeginEnd()->GetLogicalPos(), events[0]->GetLogicalPos() - 1);
             EXPECT_EQ(pTuplet->GetEndEnd()->GetLogicalPos(), events[2]->GetLogicalPos() + 1);
             // The last note refers to the same object as the first, so the notes between start
             // and stop make no tuplets of their own.
             EXPECT_EQ(StemOf(events[2])->GetTuplet(0), pTuplet);
             // After the stop a note of the ratio without a notation starts nothing.
             EXPECT_EQ(StemOf(events[3])->GetNumTuplets(), 0u);
         }},
        {"two open notes of one position across the barline: the earlier is tied first",
         OnePart({kFourFour + Note("C", 5, 8, "half", "|<voice>1</voice><tie type=\"start\"/>")
                      + "<backup><duration>8</duration></backup>"
                      + Note("C", 5, 8, "half", "|<voice>2</voice><tie type=\"start\"/>"),
                  Note("C", 5, 8, "half", "|<voice>1</voice><tie type=\"stop\"/>")
                      + Note("C", 5, 8, "half", "|<voice>1</voice><tie type=\"stop\"/>")}),
         [](const ImportedScore& s) {
             const auto first = Events(s.Measure(0, 0));
             const auto second = Events(s.Measure(0, 1));
             // The backup lets both voices begin in one event, in slots 0 and 1, with the same
             // pitch C5. In the second measure the two notes follow each other in voice 1.
             ASSERT_EQ(first.size(), 1u);
             ASSERT_EQ(second.size(), 2u);
             // Pitch alone cannot tell the two open notes apart, so they are served in the order
             // they were opened: the first stop takes slot 0, the second slot 1. Taking the latest
             // first would cross the ties.
             EXPECT_EQ(StemOf(second[0])->GetFirstNote()->GetPrevTiedNote(), StemOf(first[0], 0)->GetFirstNote());
             EXPECT_EQ(StemOf(second[1])->GetFirstNote()->GetPrevTiedNote(), StemOf(first[0], 1)->GetFirstNote());
         }},
        {"a slur from the lower staff to the upper ends on the lower staff",
         OnePart(
             {"<attributes><divisions>4</divisions><staves>2</staves><time><beats>4</beats><beat-type>4</beat-type>"
              "</time><clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign>"
              "<line>4</line></clef></attributes>"
              + Note("C", 3, 8, "half", "|<staff>2</staff><notations><slur number=\"1\" type=\"start\"/></notations>")
              + Note("C", 5, 8, "half",
                     "|<staff>1</staff><notations><slur number=\"1\" type=\"stop\" placement=\"below\"/>"
                     "</notations>")
              + "<backup><duration>8</duration></backup><note><rest/><duration>8</duration><staff>2</staff></note>"}),
         [](const ImportedScore& s) {
             ASSERT_EQ(s.importer->GetSlurs().size(), 1u);
             const CSlurChunkData* pSlur = s.importer->GetSlurs().front();
             // Both markers are in the measure of row 1, the lower staff, although the stop was
             // read on the upper one.
             EXPECT_EQ(pSlur->GetBeginEnd()->GetParentMeasureObject(), s.Measure(1, 0));
             EXPECT_EQ(pSlur->GetEndEnd()->GetParentMeasureObject(), s.Measure(1, 0));
             // The upper staff's note enters on the third beat, after a hidden half rest; the
             // slur starts at the lower staff's note.
             const auto upper = Events(s.Measure(0, 0));
             ASSERT_EQ(upper.size(), 2u);
             const auto lower = Events(s.Measure(1, 0));
             ASSERT_EQ(lower.size(), 2u);
             // The marker must come before the note it starts at, as checked below, while the slur
             // still knows the stem itself.
             EXPECT_EQ(pSlur->GetFirstStem(), StemOf(lower[0]));
             EXPECT_LT(pSlur->GetBeginEnd()->GetLogicalPos(), lower[0]->GetLogicalPos());
         }},
        {"an extender carries over two notes; the next syllable ends it; line 2 without line 1",
         OnePart({kFourFour + Note("C", 5, 4, "quarter", "|" + Lyric(1, "la", "single", "<extend/>"))
                  + Note("D", 5, 4, "quarter") + Note("E", 5, 4, "quarter")
                  + Note("F", 5, 4, "quarter", "|" + Lyric(1, "lo") + Lyric(3, "ly", "begin"))}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 4u);
             EXPECT_EQ(std::string(events[0]->GetLyric(0).GetText()), "la");
             // The two notes without lyrics get an underscore as text and as separator, which
             // carries the line of "la" across them. The extender stays open until a new syllable
             // comes on the same line.
             for (int i : {1, 2}) {
                 EXPECT_EQ(std::string(events[static_cast<size_t>(i)]->GetLyric(0).GetText()), "_") << i;
                 EXPECT_EQ(events[static_cast<size_t>(i)]->GetLyric(0).GetSeparator(), '_') << i;
             }
             EXPECT_EQ(std::string(events[3]->GetLyric(0).GetText()), "lo");
             // Lyric number 3 is stored at index 2 and leaves index 1 empty, instead of moving up
             // to the next free line.
             EXPECT_TRUE(events[3]->GetLyric(1).IsEmpty());
             EXPECT_EQ(std::string(events[3]->GetLyric(2).GetText()), "ly");
             EXPECT_EQ(events[3]->GetLyric(2).GetSeparator(), '-');
         }},
        {"mf, pppppp and fp inside notations just before the note, sfz not read; staccato above and accent below",
         OnePart({kFourFour + Note("C", 5, 4, "quarter")
                  + Note("D", 5, 4, "quarter",
                         "|<notations><dynamics><mf/><sfz/><pppppp/><fp/></dynamics><articulations><staccato "
                         "placement=\"above\"/>"
                         "<accent placement=\"below\"/></articulations></notations>")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 2u);
             // Pairs of subtype and position. Position is collected too because the three marks
             // come from one note and must stand at one place.
             std::vector<std::pair<int32_t, int32_t>> marks;
             for (const CMeasureChunk* pChunk : s.Measure(0, 0)->GetChunks()) {
                 if (const auto* pMark = dynamic_cast<const CDynaSymbolChunk*>(pChunk))
                     marks.emplace_back(pMark->GetSubType(), pMark->GetLogicalPos());
             }
             // Spacing after the import moves both, the mark staying just before its note.
             std::vector<int32_t> kinds;
             for (const auto& mark : marks) {
                 kinds.push_back(mark.first);
                 EXPECT_EQ(mark.second, marks[0].second);
             }
             std::sort(kinds.begin(), kinds.end());
             // Four marks are written and three arrive, as the sfz is passed over. The subtypes
             // are sorted first because marks at one position have no order of their own worth
             // testing.
             EXPECT_EQ(kinds, (std::vector<int32_t>{7, 13, 15}));
             EXPECT_GT(marks[0].second, events[0]->GetLogicalPos());
             EXPECT_LT(marks[0].second, events[1]->GetLogicalPos());
             const auto& bytes = StemOf(events[1])->GetArticulation().bytes;
             // The sign is the side: -1 puts the staccato, byte 0, above and 1 puts the accent,
             // byte 1, below. Byte 0 as a value means that there is no such mark, which the first
             // note shows for the whole array.
             EXPECT_EQ(bytes[0], -1);
             EXPECT_EQ(bytes[1], 1);
             EXPECT_EQ(StemOf(events[0])->GetArticulation().bytes, CStemArticulation().bytes);
         }},
        {"lyric numbers 0, -5 and 2^31 - 1 and a time modification of 0 make nothing",
         OnePart({kFourFour + Note("C", 5, 4, "quarter", "|" + Lyric(0, "a") + Lyric(-5, "b") + Lyric(2147483647, "c"))
                  + Note("D", 5, 4, "quarter",
                         "|<time-modification><actual-notes>0</actual-notes><normal-notes>2</normal-notes>"
                         "</time-modification><notations><tuplet type=\"start\"/></notations>")}),
         [](const ImportedScore& s) {
             const auto events = Events(s.Measure(0, 0));
             ASSERT_EQ(events.size(), 2u);
             // Line numbers below 1 or far beyond the lines an event can hold are dropped and not
             // brought into range, so no line is made for any of them.
             EXPECT_EQ(events[0]->GetLyricLineCount(), 0u);
             EXPECT_EQ(StemOf(events[1])->GetNumTuplets(), 0u);
         }},
    });
}

// The types go inside one direction-type element, and the extra markup, such as a voice or staff,
// beside it. Several marks in one string therefore share one position.
std::string Direction(const std::string& types, const std::string& extra = "")
{
    return "<direction><direction-type>" + types + "</direction-type>" + extra + "</direction>";
}

// Moves the reading position without a voice, so directions can stand at a chosen division without
// any notes.
std::string Forward(int duration)
{
    return "<forward><duration>" + std::to_string(duration) + "</duration></forward>";
}

// The hairpins of a measure as (subtype, begin, end) of the markers that start in it.
std::vector<std::vector<int32_t>> Hairpins(const CMeasure* pMeasure)
{
    std::vector<std::vector<int32_t>> hairpins;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        const auto* pEnd = dynamic_cast<const CLongChunkEnd*>(pChunk);
        const auto* pHairpin = pEnd ? dynamic_cast<const CHairpinChunkData*>(pEnd->GetLongChunkData()) : nullptr;
        // A hairpin has a marker at each end, and both lead to the same object. Taking only the
        // marker that is its beginning counts it once, in the measure where it starts.
        if (pHairpin && pHairpin->GetBeginEnd() == pEnd)
            hairpins.push_back({pHairpin->GetSubType(), pEnd->GetLogicalPos(), pHairpin->GetEndEnd()->GetLogicalPos()});
    }
    return hairpins;
}

// Finds the chunks of a class, or of one derived from it, in the measure's order. The pointers are
// borrowed from the measure.
template <typename T>
std::vector<const T*> ChunksOf(const CMeasure* pMeasure)
{
    std::vector<const T*> chunks;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (const auto* pFound = dynamic_cast<const T*>(pChunk))
            chunks.push_back(pFound);
    }
    return chunks;
}

// The children are the elements as they stand; with none, the barline is still written and resets
// what its side had.
std::string Barline(const std::string& location, const std::string& children)
{
    return "<barline location=\"" + location + "\">" + children + "</barline>";
}

// A file of the committed corpus imported; none when it cannot be read.
std::unique_ptr<ImportedScore> ImportCorpusFile(const std::string& name)
{
    QFile file(QString::fromStdString(VQ_TESTS_DIR "/Exchange/Corpus/MusicXml/" + name + ".musicxml"));
    // The caller has to test the pointer before looking at bImported, as null here means that the
    // file could not be opened.
    return file.open(QIODevice::ReadOnly) ? ImportMusicXml(file.readAll().toStdString()) : nullptr;
}

// Every stem of a staff's measures with its measure's column and its event's index there, in
// the order of the events and their voices.
void ForEachStem(const ImportedScore& s, int nRow,
                 const std::function<void(int column, size_t event, const CStemChunk& stem)>& visit)
{
    // Ends at the first column without a measure. The event index counts rests too, since only the
    // visit is skipped for a slot without a stem, so "2.3" in a text is the third event and not
    // the third note.
    for (int column = 0; s.Measure(nRow, column); ++column) {
        const auto events = Events(s.Measure(nRow, column));
        for (size_t e = 0; e < events.size(); ++e) {
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                if (const CStemChunk* pStem = StemOf(events[e], slot))
                    visit(column, e, *pStem);
            }
        }
    }
}

// The marks of the imported tune as "measure.event name side", in the order of the events,
// their voices and the articulation bytes.
std::string MarkSides(const ImportedScore& s)
{
    // The articulation bytes that are looked at with their names. Each holds one kind of mark, so
    // a stem may appear several times, once for each mark.
    constexpr std::pair<size_t, const char*> kNames[] = {{0, "staccato"}, {1, "accent"}, {2, "marcato"}, {4, "tenuto"}};
    std::string text;
    ForEachStem(s, 0, [&](int column, size_t e, const CStemChunk& stem) {
        for (const auto& [byte, name] : kNames) {
            const int8_t side = stem.GetArticulation().bytes[byte];
            if (side != 0)
                text += std::to_string(column + 1) + "." + std::to_string(e + 1) + " " + name
                        + (side < 0 ? " above" : " below") + "\n";
        }
    });
    return text;
}

// Most files give a staccato, accent or tenuto no side: it goes to the notehead away from the
// stem the file writes (or the import gives), and to its own stem's side for a voice of two; a
// marcato stays above, and a side the file gives is kept. Drawn, the marks start next to the
// notehead, not beyond the stem's end.
TEST(MusicXMLImportTest, MarksWithoutASideStandAtTheNoteheadAwayFromTheStem)
{
    const auto imported = ImportCorpusFile("articulations");
    // The pointer is tested first, so a missing corpus file fails here instead of being
    // dereferenced.
    ASSERT_TRUE(imported && imported->bImported);
    // Numbers count from 1 as measure and event. At 4.1 two voices share an event, so it appears
    // twice: the upper voice has its mark above and the lower one below, on the side of their own
    // stems.
    EXPECT_EQ(MarkSides(*imported), "1.1 staccato below\n"
                                    "1.2 accent below\n"
                                    "1.3 tenuto above\n"
                                    "1.4 staccato below\n" // placed below by the file
                                    "2.1 staccato above\n"
                                    "2.2 staccato above\n"
                                    "2.3 staccato above\n"
                                    "2.3 accent above\n"
                                    "2.4 tenuto above\n" // a low note the file stems down
                                    "2.5 marcato above\n"
                                    "3.1 staccato below\n" // no stem written: the import's is up
                                    "3.2 accent above\n"   // placed above by the file
                                    "3.3 tenuto below\n"
                                    "4.1 staccato above\n" // the upper voice
                                    "4.1 tenuto below\n"); // the lower voice
    // Kept as text, so that the score read back from the export can be compared with it in one
    // step.
    const std::string sides = MarkSides(*imported);

    // The export writes each side out, as the schema lets it, and reads back as it was.
    const std::string exported = test::ExportedMusicXml(*imported->score);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("articulations.musicxml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the schema check opens the file by its path.
    std::ofstream(path.toStdString(), std::ios::binary) << exported;
    const test::SchemaCheck lint = test::ValidateAgainstSchema({path});
    EXPECT_EQ(lint.exitCode, 0) << lint.messages;
    // The second import reads the sides from the file and no longer works them out, so equal texts
    // mean that the export wrote a side for each mark.
    const auto again = ImportMusicXml(exported);
    ASSERT_TRUE(again->bImported);
    EXPECT_EQ(MarkSides(*again), sides);

    // The staccatos, accents and tenutos of the tune whose side the file leaves open, drawn: the
    // staff step their side's marks start from is three steps off the outer notehead, past the
    // stem's end for a voice of two.
    const std::set<std::pair<int, size_t>> placedByTheFile = {{1, 4}, {3, 2}};
    for (int column = 0; imported->Measure(0, column); ++column) {
        const auto events = Events(imported->Measure(0, column));
        for (size_t e = 0; e < events.size(); ++e) {
            if (placedByTheFile.count({column + 1, e + 1}) != 0)
                continue;
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                // Draw is called on the model's own stem, which the helper returns as const; the
                // cast only gives back the access that the helper took away.
                auto* pStem = const_cast<CStemChunk*>(StemOf(events[e], slot));
                if (!pStem)
                    continue;
                // A new recorder for each stem, so the first articulation call found is that of
                // this stem and not of an earlier one.
                test::RecordingScoreDC dc;
                pStem->Draw(&dc, pStem->GetSingleStaffRect(), 8, true);
                const auto call = std::find_if(dc.calls.begin(), dc.calls.end(), [](const std::string& each) {
                    return each.rfind("DrawStemArticulation(", 0) == 0;
                });
                // A stem without marks draws none, and there is nothing to measure.
                if (call == dc.calls.end())
                    continue;
                // The call is text, its arguments parted by ", ". The second argument lies between
                // the first and second separator, the third between the second and third; both are
                // read as hexadecimal, so "1f" would be 31.
                const size_t first = call->find(", ");
                const size_t second = call->find(", ", first + 2);
                const size_t third = call->find(", ", second + 2);
                const long top = std::stol(call->substr(first + 2, second - first - 2), nullptr, 16);
                const long bottom = std::stol(call->substr(second + 2, third - second - 2), nullptr, 16);
                // Where two voices share the event the marks go beyond the stem's end, so its
                // length counts. 256 units of height are one staff step, and the sign of the
                // height carries the direction, which is why it is added on both sides below.
                const long stem = events[e]->GetVoicesCount(false) > 1 ? pStem->GetHeight() / 256 : 0;
                const std::string where = std::to_string(column + 1) + "." + std::to_string(e + 1) + ": " + *call;
                // Staccato, accent and tenuto. The marcato in byte 2 is left out because it stays
                // above whatever the stem does.
                for (const size_t byte : {size_t{0}, size_t{1}, size_t{4}}) {
                    const int8_t side = pStem->GetArticulation().bytes[byte];
                    if (side < 0) {
                        // With a single voice the mark above starts three steps over the highest
                        // note: a note at step 4 gives 7. Below, it is three steps under the
                        // lowest one.
                        EXPECT_EQ(top, long{pStem->GetNotes().GetHighestPos()} + 3 + stem) << where;
                    } else if (side > 0) {
                        EXPECT_EQ(bottom, long{pStem->GetNotes().GetLowestPos()} - 3 + stem) << where;
                    }
                }
            }
        }
    }
}

// The stems of a staff as "|" and per measure, event by event and voice by voice, "U" up or
// "D" down as they are drawn (a beamed stem to its beam).
std::string StemWays(const ImportedScore& s, int nRow)
{
    std::string text;
    int measures = 0;
    ForEachStem(s, nRow, [&](int column, size_t, const CStemChunk& stem) {
        // Writes the bars up to this stem's measure, so a measure without stems before it still
        // gets its own "|" and the columns stay aligned. Measures after the last stem add nothing.
        for (; measures <= column; ++measures)
            text += "|";
        text += stem.IsStemDown() ? "D" : "U";
    });
    return text;
}

// A file that leaves stems to the reader gets them as engravers point them: away from the
// middle line, a chord by its outer notes, a beamed group by its notes' balance, two voices by
// their voice, in the bass clef by its own middle line. A stem the file points keeps its way,
// and a mark without a side follows the stem the rule gives.
TEST(MusicXMLImportTest, StemsTheFileLeavesOpenPointByTheEngraversRule)
{
    const auto imported = ImportCorpusFile("stems");
    ASSERT_TRUE(imported && imported->bImported);
    // One staff and its expected text, which the comments beside each row spell out note by note,
    // measure by measure.
    const struct
    {
        int row;
        const char* ways;
    } kStaves[] = {
        // D4 F#4 A4 D5 | E5 D5 C#5 B4 beamed, F#5 stemmed up by the file | chords D4-A4 and
        // A4-F#5, B4 | D5 C#5 over F#4 E4 | C#5 A4 F#4 D4
        {0, "|UUUD|DDDDU|UDD|UDUD|DUUU"},
        // D2 A2 | B2 C#3 D3 F#3 | G3 A2 | G2 B2 D3 G3 beamed, A2 | D3 A2 D2
        {1, "|UU|UUDD|DU|UUUUU|DUU"},
    };
    // Steps from the middle line decide. In D4-A4 the outer notes are 5 and 1 steps below B4, so
    // the stem goes up; in A4-F5 they are 1 below and 4 above, so it goes down. In the bass group
    // G2 B2 D3 G3, counted from D3, the notes are 4 and 2 below, on it and 3 above, and the beam's
    // stems go up.
    for (const auto& staff : kStaves)
        EXPECT_EQ(StemWays(*imported, staff.row), staff.ways) << "row " << staff.row;
    // The D5 of the first measure gets its stem from the rule, down, and its staccato then goes
    // above. This needs the stems to be settled before the sides of the marks.
    EXPECT_EQ(MarkSides(*imported), "1.4 staccato above\n");
}

// The rule reads each staff by its own clef's middle line, the two staves of a piano each for
// itself; a beamed group that reaches the other staff keeps the beam the import lays between
// the staves.
TEST(MusicXMLImportTest, StemsTheFileLeavesOpenFollowEachStaffsMiddleLine)
{
    // At 2 divisions a quarter the measure has 8, so a backup of 8 returns to its start for the
    // lower staff.
    const std::string piano = "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                              "</time><staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                              "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>";
    const std::string lower = "|<voice>5</voice><staff>2</staff>";
    // Makes a check that compares the staves from the top with the given texts, one text for each
    // staff.
    const auto ways = [](std::vector<std::string> expected) {
        // The texts are copied into the inner lambda, because it runs inside RunSnippets, long
        // after the parameter of the outer one is gone.
        return [expected](const ImportedScore& s) {
            for (size_t row = 0; row < expected.size(); ++row)
                EXPECT_EQ(StemWays(s, static_cast<int>(row)), expected[row]) << "row " << row;
        };
    };
    // In the last case the G3 written on staff 2 is counted with the upper row, since its beam
    // began there: the four letters are C5, G3, D5 and E5. The lower row has only its own two
    // halves.
    RunSnippets({
        {"a viola in the alto clef: B3 up, C4 on the middle line and E4 down, A3 up",
         OnePart({"<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                  "<clef><sign>C</sign><line>3</line></clef></attributes>"
                  + Note("B", 3, 2, "quarter") + Note("C", 4, 2, "quarter") + Note("E", 4, 2, "quarter")
                  + Note("A", 3, 2, "quarter")}),
         ways({"|UDDU"})},
        {"a piano: E5 down and G4 up above, C3 up and F3 down below",
         OnePart({piano + Note("E", 5, 4, "half") + Note("G", 4, 4, "half") + "<backup><duration>8</duration></backup>"
                  + Note("C", 3, 4, "half", lower) + Note("F", 3, 4, "half", lower)}),
         ways({"|DU", "|UD"})},
        {"a piano: C5 beamed with G3 below, the beam between them; D5 and E5 point down",
         OnePart({piano + Note("C", 5, 1, "eighth", "|<beam number=\"1\">begin</beam>")
                  + Note("G", 3, 1, "eighth", "|<staff>2</staff><beam number=\"1\">end</beam>")
                  + Note("D", 5, 2, "quarter") + Note("E", 5, 4, "half") + "<backup><duration>8</duration></backup>"
                  + Note("C", 3, 4, "half", lower) + Note("F", 3, 4, "half", lower)}),
         ways({"|DUDD", "|UD"})},
    });
}

// Positions here are exact, as no notes take part. They fit one division's units at the start of
// the measure plus the divisions passed, less one or two units so that a mark comes before the
// music at its place.
TEST(MusicXMLImportTest, DirectionsMakeHairpinsDynamicsPedalsAndTempoMarks)
{
    // With 8 divisions a quarter the measure has 32, and 32768 / 32 = 1024 units each.
    const std::string eighthDivisions =
        "<attributes><divisions>8</divisions><time><beats>4</beats><beat-type>4</beat-type>"
        "</time></attributes>";
    RunSnippets({
        {"a crescendo at 0 stopped at 8 divisions of 1024 units; a stop without start and number 7 make nothing",
         OnePart({eighthDivisions + Direction("<wedge type=\"crescendo\"/>") + Forward(8)
                  + Direction("<wedge type=\"stop\"/>") + Direction("<wedge type=\"stop\" number=\"2\"/>")
                  + Direction("<wedge type=\"diminuendo\" number=\"7\"/>") + Forward(8)
                  + Direction("<wedge type=\"stop\" number=\"7\"/>")}),
         [](const ImportedScore& s) {
             // One hairpin of subtype 1. It begins at 1024 - 2 = 1022 and ends at 1024 + 8 * 1024
             // = 9216. The stop for number 2 and the whole wedge 7 leave nothing behind.
             EXPECT_EQ(Hairpins(s.Measure(0, 0)), (std::vector<std::vector<int32_t>>{{1, 1022, 9216}}));
         }},
        {"ff at 4 divisions of 2048 units, a pedal down and up",
         OnePart({kFourFour + Forward(4) + Direction("<dynamics><ff/></dynamics><pedal type=\"start\"/>") + Forward(4)
                  + Direction("<pedal type=\"stop\"/>")}),
         [](const ImportedScore& s) {
             const auto marks = ChunksOf<CDynaSymbolChunk>(s.Measure(0, 0));
             ASSERT_EQ(marks.size(), 1u);
             EXPECT_EQ(marks[0]->GetSubType(), 9);
             // 2048 + 4 * 2048 = 10240 is the place of the music; the dynamic stands two units
             // before it and the pedal, in the same direction, one unit before it.
             EXPECT_EQ(marks[0]->GetLogicalPos(), 10238);
             const auto pedals = ChunksOf<CPedalChunk>(s.Measure(0, 0));
             ASSERT_EQ(pedals.size(), 2u);
             EXPECT_EQ(pedals[0]->GetLogicalPos(), 10239);
             // The release after 8 divisions: 2048 + 8 * 2048 = 18432, less 1.
             EXPECT_EQ(pedals[1]->GetLogicalPos(), 18431);
         }},
        {"a metronome of a dotted half at 40, one at 300, a tempo word exactly as written",
         OnePart({kFourFour
                      + Direction("<metronome><beat-unit>half</beat-unit><beat-unit-dot/><per-minute>40</per-minute>"
                                  "</metronome><words>Allegro</words>"),
                  Direction("<metronome><beat-unit>quarter</beat-unit><per-minute>300</per-minute></metronome>")}),
         [](const ImportedScore& s) {
             const auto first = ChunksOf<CTempoMarkChunk>(s.Measure(0, 0));
             ASSERT_EQ(first.size(), 1u);
             int32_t value = 0, dots = 0, count = 0;
             first[0]->GetData(value, dots, count);
             // Value 3 is the half note, with one dot and the count 40 as written. The codes for
             // values are those of the staff texts.
             EXPECT_EQ(std::vector<int32_t>({value, dots, count}), std::vector<int32_t>({3, 1, 40}));
             const auto words = ChunksOf<CTempoSymbolChunk>(s.Measure(0, 0));
             ASSERT_EQ(words.size(), 1u);
             // The word is found by its exact spelling, capital included; the same word in small
             // letters is refused further down.
             EXPECT_EQ(words[0]->GetSubType(), 5);
             const auto second = ChunksOf<CTempoMarkChunk>(s.Measure(0, 1));
             ASSERT_EQ(second.size(), 1u);
             second[0]->GetData(value, dots, count);
             // The count of 300 is brought down to 200, the quarter staying value 4 without a dot.
             EXPECT_EQ(std::vector<int32_t>({value, dots, count}), std::vector<int32_t>({4, 0, 200}));
         }},
    });
    // What cannot be read is logged and leaves the mark at its defaults, or makes none.
    test::ScopedMessageCapture capture;
    // The capture was set up before the import, as the messages come while the file is read. The
    // second metronome has 40 digits, too many for a number, and no beat unit either.
    const auto imported = ImportMusicXml(OnePart(
        {kFourFour + Direction("<metronome><beat-unit>quarter</beat-unit><per-minute>abc</per-minute></metronome>")
         + Direction("<metronome><per-minute>" + std::string(40, '9') + "</per-minute></metronome>")
         + Direction("<words>allegro</words>")}));
    ASSERT_TRUE(imported->bImported);
    EXPECT_TRUE(capture.Contains("MusicXml import: cannot convert abc to tempo value"));
    EXPECT_TRUE(capture.Contains("MusicXml import: cannot convert " + QString(40, '9') + " to tempo value"));
    EXPECT_TRUE(capture.Contains("MusicXML import: invalid Tempo Symbol word allegro"));
    const auto marks = ChunksOf<CTempoMarkChunk>(imported->Measure(0, 0));
    ASSERT_EQ(marks.size(), 2u);
    for (const CTempoMarkChunk* pMark : marks) {
        int32_t value = 0, dots = 0, count = 0;
        pMark->GetData(value, dots, count);
        // Both marks are made all the same, with 120 and the quarter, so a count that cannot be
        // read does not lose the mark.
        EXPECT_EQ(count, 120);
        EXPECT_EQ(value, 4);
    }
    // A word that is not known makes no symbol, unlike the metronomes.
    EXPECT_TRUE(ChunksOf<CTempoSymbolChunk>(imported->Measure(0, 0)).empty());
}

// A barline's type comes from its style and repeat together: light-heavy is a right repeat with
// the backward repeat and an ending without it. Break settings from print elements are kept on the
// barline at the left of the system.
TEST(MusicXMLImportTest, BarlinesAndPrintMarksSetTypesRepeatsAndBreaks)
{
    const std::string lightHeavy = "<bar-style>light-heavy</bar-style>";
    const std::string backward = "<repeat direction=\"backward\"/>";
    // Neighbouring systems share a barline: the changes below fall on barlines of their own.
    const auto imported = ImportMusicXml(OnePart({
        kFourFour + Barline("right", lightHeavy + backward),
        "",
        Barline("right", lightHeavy),
        "",
        Barline("left", "<bar-style>heavy-light</bar-style><repeat direction=\"forward\" times=\"3\"/>")
            + "<print new-page=\"yes\"/>",
        Barline("left", "<bar-style>heavy-light</bar-style><repeat direction=\"forward\" times=\"100000\"/>")
            + "<print new-system=\"no\"/>",
        Barline("middle", lightHeavy) + "<print new-page=\"no\" new-system=\"yes\"/>" + Barline("right", ""),
    }));
    ASSERT_TRUE(imported->bImported);
    CSystemManager* pManager = imported->Manager();
    ASSERT_EQ(pManager->GetNumOfSystems(), 7u);
    // Both lambdas take the measure counted from 0, while the file counts from 1. They return the
    // barline at the system's beginning and at its end.
    const auto left = [&](int m) { return pManager->GetSystemRef(m)->GetBegBarline(); };
    const auto right = [&](int m) { return pManager->GetSystemRef(m)->GetEndBarline(); };
    EXPECT_EQ(right(0)->GetType(), BARLINE_RIGHT_REPEAT);
    // The same style as in the first measure, but with no repeat element.
    EXPECT_EQ(right(2)->GetType(), BARLINE_ENDING);
    ASSERT_NE(left(4), nullptr);
    EXPECT_EQ(left(4)->GetType(), BARLINE_LEFT_REPEAT);
    EXPECT_EQ(left(4)->GetRepeatCount(), 3);
    // The break modes in the order tested: a new page gives 1, a refused new system 2, and the
    // last measure, with no new page but a new system, 0.
    EXPECT_EQ(left(4)->GetProperty(BARLINE_PARAM_BREAK_MODE), 1);
    // A count beyond what the file keeps in its byte is held there.
    EXPECT_EQ(left(5)->GetRepeatCount(), 255);
    EXPECT_EQ(left(5)->GetProperty(BARLINE_PARAM_BREAK_MODE), 2);
    // The barline in the middle is light-heavy but changes neither side. The right one has no
    // style and is a single line.
    EXPECT_EQ(right(6)->GetType(), BARLINE_SINGLE);
    EXPECT_EQ(left(6)->GetProperty(BARLINE_PARAM_BREAK_MODE), 0);
    // The flag of the system must agree with the page break asked for in the print element of the
    // same measure, and stay off where only the new system is refused.
    EXPECT_TRUE(pManager->GetSystemRef(4)->BreakPageBefore());
    EXPECT_FALSE(pManager->GetSystemRef(5)->BreakPageBefore());
}

// The kind is passed as a whole element, so a case can leave it out or give it attributes. An
// empty alter leaves out its element. The attributes need a leading space, as they follow the tag
// name directly.
std::string Harmony(const std::string& step, const std::string& alter, const std::string& kind,
                    const std::string& rest = "", const std::string& attributes = "")
{
    return "<harmony" + attributes + "><root><root-step>" + step + "</root-step>"
           + (alter.empty() ? "" : "<root-alter>" + alter + "</root-alter>") + "</root>" + kind + rest + "</harmony>";
}

// One change to a chord. The alteration stays a plain number here; whether it is spelled as b, #
// or + is what the tests look at.
std::string Degree(int value, int alter, const std::string& type, const std::string& alterAttributes = "")
{
    return "<degree><degree-value>" + std::to_string(value) + "</degree-value><degree-alter" + alterAttributes + ">"
           + std::to_string(alter) + "</degree-alter><degree-type>" + type + "</degree-type></degree>";
}

// The name of a chord as plain strings, so that an expected one can be written in one line. The
// bass is 0 unless given, which stands for a chord without one.
struct ChordName
{
    int root;
    std::string kind;
    std::string extension;
    std::string addition;
    int bass = 0;
};

// Copies the chord's fixed character fields into strings. The extension, such as 7, comes from the
// field called degree and the added tones from the one called addition.
ChordName NameOf(const CGuitarChordChunk& chord)
{
    const CGuitarChunkData& data = chord.GetData();
    // strnlen stops at the end of the field, so a text that fills it without a closing zero is
    // still read within its bounds.
    const auto text = [](const char* pField, size_t nSize) { return std::string(pField, strnlen(pField, nSize)); };
    return {data.root, text(data.kind, sizeof(data.kind)), text(data.degree, sizeof(data.degree)),
            text(data.addition, sizeof(data.addition)), data.bass};
}

// Roots and basses are coded as the letter counted from C = 1 with a flag: 0x40 for a sharp, 0x80
// for a flat. B flat is 7 | 0x80 and F sharp is 4 | 0x40.
TEST(MusicXMLImportTest, HarmonyMakesChordSymbolsWithNamesFramesAndPlaces)
{
    struct NameCase
    {
        const char* name;
        std::string harmony;
        ChordName expected;
    };
    const std::string dominantInParentheses = "<kind parentheses-degrees=\"yes\">dominant</kind>";
    // Two degrees in parentheses share one pair, "(b9#13)". With plus-minus the raised fifth is
    // "+5" instead of "#5". The degree of 10^9 would need eleven characters as "#1000000000", and
    // nine of them remain.
    const NameCase names[] = {
        {"B flat minor-seventh over F sharp",
         Harmony("B", "-1", "<kind>minor-seventh</kind>",
                 "<bass><bass-step>F</bass-step><bass-alter>1</bass-alter></bass>"),
         {7 | 0x80, "min", "7", "", 4 | 0x40}},
        {"a dominant with (b9), then #13 in the same parentheses",
         Harmony("C", "", dominantInParentheses, Degree(9, -1, "alter") + Degree(13, 1, "alter")),
         {1, "", "7", "(b9#13)"}},
        {"+5",
         Harmony("D", "1", "<kind>major</kind>", Degree(5, 1, "alter", " plus-minus=\"yes\"")),
         {2 | 0x40, "", "", "+5"}},
        {"subtract ignored, add9",
         Harmony("E", "", "<kind>major</kind>", Degree(3, 0, "subtract") + Degree(9, 0, "add")),
         {3, "", "", "add9"}},
        {"pedal", Harmony("G", "", "<kind>pedal</kind>"), {5, "", "", "ped"}},
        {"a degree of 10^9 is cut to the field",
         Harmony("A", "", "<kind>major</kind>", Degree(1000000000, 1, "alter")),
         {6, "", "", "#10000000"}},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        const auto imported = ImportMusicXml(OnePart({kFourFour + c.harmony}));
        ASSERT_TRUE(imported->bImported);
        const auto chords = ChunksOf<CGuitarChordChunk>(imported->Measure(0, 0));
        ASSERT_EQ(chords.size(), 1u);
        const ChordName name = NameOf(*chords[0]);
        // Compared field by field, so a failure tells which part of the name is wrong.
        EXPECT_EQ(name.root, c.expected.root);
        EXPECT_EQ(name.kind, c.expected.kind);
        EXPECT_EQ(name.extension, c.expected.extension);
        EXPECT_EQ(name.addition, c.expected.addition);
        EXPECT_EQ(name.bass, c.expected.bass);
    }
    const std::string major = "<kind>major</kind>";
    const std::string frame =
        "<frame><frame-strings>6</frame-strings><frame-frets>4</frame-frets><first-fret>5</first-fret>"
        "<frame-note><string>1</string><fret>6</fret></frame-note></frame>";
    // The remaining cases share the major kind and look at what else a harmony carries: whether it
    // makes a chord at all, where the chord stands, and how its frame is packed.
    RunSnippets({
        {"another kind, no root or no kind make no chord",
         OnePart({kFourFour + Harmony("C", "", "<kind>other</kind>") + "<harmony><kind>major</kind></harmony>"
                  + Harmony("H", "", major) + Harmony("C", "", "")}),
         [](const ImportedScore& s) { EXPECT_TRUE(ChunksOf<CGuitarChordChunk>(s.Measure(0, 0)).empty()); }},
        {"two, then three chords at one time spread over the second half after the measure's start",
         OnePart({kFourFour + Forward(4) + Harmony("C", "", major) + Harmony("D", "", major),
                  Forward(4) + Harmony("C", "", major) + Harmony("D", "", major) + Harmony("E", "", major)}),
         [](const ImportedScore& s) {
             // Chords written at one time would be drawn over each other. Of n chords the first
             // goes to (n + 1) / 2n of the written position and the last keeps it: for two, 10239
             // * 3 / 4 = 7679.
             std::vector<int32_t> positions;
             for (int m : {0, 1}) {
                 for (const CGuitarChordChunk* pChord : ChunksOf<CGuitarChordChunk>(s.Measure(0, m)))
                     positions.push_back(pChord->GetLogicalPos());
             }
             // E = 10239: 3E/4; then 4E/6, 5E/6 and E.
             EXPECT_EQ(positions, (std::vector<int32_t>{7679, 10239, 6826, 8532, 10239}));
         }},
        {"a chord placed by relative-x is not spread",
         OnePart({kFourFour + Forward(4) + Harmony("C", "", major) + Harmony("D", "", major, "", " relative-x=\"5\"")}),
         [](const ImportedScore& s) {
             std::vector<int32_t> positions;
             for (const CGuitarChordChunk* pChord : ChunksOf<CGuitarChordChunk>(s.Measure(0, 0)))
                 positions.push_back(pChord->GetLogicalPos());
             // One chord with a relative-x is enough to leave both where they were written, as the
             // file then places them itself.
             EXPECT_EQ(positions, (std::vector<int32_t>{10239, 10239}));
         }},
        {"the 6-string 4-fret frame from fret 5; print-object no hides the chord",
         OnePart({kFourFour + Harmony("C", "", major, frame, " print-frame=\"yes\"")
                  + Harmony("D", "", major, "", " print-object=\"no\"")}),
         [](const ImportedScore& s) {
             const auto chords = ChunksOf<CGuitarChordChunk>(s.Measure(0, 0));
             ASSERT_EQ(chords.size(), 2u);
             const CGuitarChunkData& data = chords[0]->GetData();
             // The high digit is the number of strings and the low one the frets plus one: 6
             // strings and 4 frets are 0x65.
             EXPECT_EQ(data.layout, 0x65);
             EXPECT_EQ(data.GetFirstFret(), 5);
             // String 1 of the file is the last in the array, index 5. Its fret 6 in a frame from
             // fret 5 is the second row, 0x10 | 2 = 0x12. The strings without a frame note read
             // 0x20 in their low seven bits.
             for (int string = 0; string < 6; ++string)
                 EXPECT_EQ(data.strings[string] & 0x7f, string == 5 ? 0x12 : 0x20) << string;
             EXPECT_EQ(chords[0]->GetDisplayMode(), 2);
             EXPECT_FALSE(chords[0]->IsHidden());
             EXPECT_TRUE(chords[1]->IsHidden());
             EXPECT_EQ(chords[1]->GetDisplayMode(), 0);
         }},
        {"a barre from the sixth string to the first; a stop with no start refuses its frame note",
         OnePart({kFourFour
                  + Harmony("C", "", major,
                            "<frame><frame-strings>6</frame-strings><frame-frets>4</frame-frets><frame-note><string>6"
                            "</string><fret>1</fret><barre type=\"start\"/></frame-note><frame-note><string>1</string>"
                            "<fret>1</fret><fingering>1</fingering><barre type=\"stop\"/></frame-note></frame>")
                  + Forward(4)
                  + Harmony("D", "", major,
                            "<frame><frame-strings>6</frame-strings><frame-frets>4</frame-frets><frame-note><string>6"
                            "</string><fret>1</fret><barre type=\"stop\"/></frame-note></frame>")}),
         [](const ImportedScore& s) {
             const auto chords = ChunksOf<CGuitarChordChunk>(s.Measure(0, 0));
             ASSERT_EQ(chords.size(), 2u);
             const CGuitarChunkData& barre = chords[0]->GetData();
             // The barre is kept on the string where it starts, the file's string 6 at index 0,
             // together with the index 5 of the string where it ends.
             EXPECT_TRUE(barre.strings[0] & CGuitarChunkData::kBarreStart);
             EXPECT_EQ(barre.strings[0] >> CGuitarChunkData::kBarreEndShift, 5);
             // The last string holds its own press at fret 1, 0x11. The strings between, like
             // index 2 below, stay unmarked, as the barre itself covers them.
             EXPECT_EQ(barre.strings[5] & 0x7f, 0x11);
             EXPECT_EQ(barre.strings[2] & 0x7f, 0x20);
             // The refused note stays pressed; the strings after it are never marked.
             EXPECT_EQ(chords[1]->GetData().strings[0] & 0x7f, 0x11);
             EXPECT_EQ(chords[1]->GetData().strings[1], 0);
         }},
        {"frames of 40 strings, 20 frets or first fret 99 stop where the layout cannot hold them",
         OnePart(
             {kFourFour
              + Harmony("C", "", major, "<frame><frame-strings>40</frame-strings><frame-frets>4</frame-frets></frame>")
              + Forward(4)
              + Harmony("D", "", major, "<frame><frame-strings>4</frame-strings><frame-frets>20</frame-frets></frame>")
              + Forward(4)
              + Harmony("E", "", major,
                        "<frame><frame-strings>4</frame-strings><frame-frets>3</frame-frets><first-fret>99"
                        "</first-fret><frame-note><string>1</string><fret>1</fret></frame-note></frame>")}),
         [](const ImportedScore& s) {
             const auto chords = ChunksOf<CGuitarChordChunk>(s.Measure(0, 0));
             ASSERT_EQ(chords.size(), 3u);
             // 40 strings do not fit, so the layout stays at the default of 6 strings and 4 frets.
             // In the next frame the 4 strings are taken and only the 20 frets are refused, giving
             // 0x45.
             EXPECT_EQ(chords[0]->GetData().layout, 0x65);
             EXPECT_EQ(chords[1]->GetData().layout, 0x45);
             // 4 strings and 3 frets are accepted, 0x44, but the first fret of 99 is not and reads
             // as 0.
             EXPECT_EQ(chords[2]->GetData().layout, 0x44);
             EXPECT_EQ(chords[2]->GetData().GetFirstFret(), 0);
         }},
    });
}

// The reader takes the longest number at the start of the text, after spaces and a sign, and stops
// at the first other character. Text without digits is 0, and a number out of range ends at the
// nearest limit instead of wrapping.
TEST(MusicXMLImportTest, NumbersReadAsWrittenAndSaturate)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {{" 12", 12},
                          {"-3x", -3},
                          {"+7", 7},
                          {"abc", 0},
                          {"4.75", 4},
                          {"2147483647", INT32_MAX},
                          {"2147483648", INT32_MAX},
                          {"-99999999999", INT32_MIN},
                          {"1234567890123456789012345678901234567890", INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(CMusicXMLImport::ReadNumber(c.text), c.expected) << c.text;
}

// Tells apart text that is not XML and XML that is no partwise score. For the second kind the XML
// error must be None, so that a caller can see at which stage the import stopped.
TEST(MusicXMLImportTest, WhatCannotBeReadFailsWithItsReasonAndLeavesTheScore)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        MusicXmlImportError error;
        XmlParseError xmlError;
    };
    // The second case keeps the first 120 bytes, which end inside a closing tag of the part list.
    const Case cases[] = {
        {"no XML", "not xml", MusicXmlImportError::NotRead, XmlParseError::Malformed},
        {"cut in a tag", OnePart({kFourFour}).substr(0, 120), MusicXmlImportError::NotRead, XmlParseError::Malformed},
        {"a timewise score", "<score-timewise version=\"3.1\"><part-list/></score-timewise>",
         MusicXmlImportError::NotPartwise, XmlParseError::None},
        {"a partwise score of nothing", "<score-partwise version=\"3.1\"/>", MusicXmlImportError::EmptyDocument,
         XmlParseError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto imported = ImportMusicXml(c.bytes);
        EXPECT_FALSE(imported->bImported);
        // Both errors are checked for each case, since NotRead alone does not say what was wrong
        // with the XML.
        EXPECT_EQ(imported->importer->GetError(), c.error);
        EXPECT_EQ(imported->importer->GetXmlError(), c.xmlError);
        // XML that is not read changes nothing; another root leaves the empty part made for it.
        EXPECT_EQ(imported->score->GetParts().size(), c.error == MusicXmlImportError::NotRead ? 0u : 1u);
    }
}

// Numbers far out of range must not fail the import, make staves without end or take long. Each
// case also saves and loads the score, because a bad value may be kept quietly in memory and only
// show in the file.
TEST(MusicXMLImportTest, HostileNumbersMakeAScoreThatSavesAndLoadsAgain)
{
    struct Case
    {
        const char* name;
        std::string document;
        // The staves expected after the import. A count or number beyond the limit adds none at
        // all and is not brought down to it, so most cases stay at 1.
        int staves;
    };
    const std::string n40 = "1234567890123456789012345678901234567890";
    // The last case sets the limit: 100 staves are made, while 101, asked for as a count and then
    // by a note, leave the number at 100.
    const Case cases[] = {
        {"staff 1000000", OnePart({kFourFour + Note("C", 5, 4, "quarter", "|<staff>1000000</staff>")}), 1},
        {"staves 10^9", OnePart({"<attributes><staves>1000000000</staves></attributes>" + kFourFour}), 1},
        {"clef number 10^6",
         OnePart({"<attributes><clef number=\"1000000\"><sign>F</sign><line>4</line></clef></attributes>"}), 1},
        {"divisions and durations of 2^31 - 1",
         OnePart({"<attributes><divisions>2147483647</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                  "</time></attributes>"
                  + Note("C", 5, 2147483647, "") + Note("D", 5, 2147483647, "quarter")}),
         1},
        {"divisions and durations of 40 digits",
         OnePart({"<attributes><divisions>" + n40 + "</divisions></attributes><forward><duration>" + n40
                  + "</duration><voice>2</voice></forward>"
                  + Note("C", 5, 4, "", "|<duration>" + n40 + "</duration>")}),
         1},
        {"backup past the start",
         OnePart({kFourFour + Note("C", 5, 4, "quarter") + "<backup><duration>1000</duration></backup>"
                  + Note("E", 5, 4, "quarter", "<voice>2</voice>|")}),
         1},
        {"time 0/0 and 0/4",
         OnePart({"<attributes><divisions>4</divisions><time><beats>0</beats><beat-type>0</beat-type></time>"
                  "<time><beats>0</beats><beat-type>4</beat-type></time></attributes>"
                  + Note("C", 5, 4, "quarter")}),
         1},
        {"fifths 100", OnePart({"<attributes><key><fifths>100</fifths></key></attributes>"}), 1},
        {"voices of the lowest number",
         OnePart({kFourFour + "<forward><duration>4</duration><voice>-2147483648</voice></forward>"
                  + Note("C", 5, 4, "quarter", "<voice>-2147483648</voice>|")}),
         1},
        {"staff lines 0 and 1000",
         OnePart({"<attributes><staff-details><staff-lines>0</staff-lines></staff-details></attributes>",
                  "<attributes><staff-details><staff-lines>1000</staff-lines></staff-details></attributes>"}),
         1},
        {"slur numbers 0 and 7, a beam end without begin, time modification 2^31 - 1",
         OnePart({kFourFour
                  + Note("C", 5, 4, "quarter",
                         "|<beam number=\"1\">end</beam><notations><slur number=\"0\" type=\"start\"/>"
                         "<slur number=\"7\" type=\"start\"/></notations>")
                  + Note("D", 5, 4, "quarter",
                         "|<time-modification><actual-notes>2147483647</actual-notes><normal-notes>2147483647"
                         "</normal-notes></time-modification><notations><tuplet type=\"start\"/>"
                         "<slur number=\"0\" type=\"stop\"/><slur number=\"7\" type=\"stop\"/></notations>")}),
         1},
        {"directions on staff 0 and -3, voice of the lowest number, wedge 7",
         OnePart({kFourFour
                  + Direction("<wedge type=\"crescendo\" number=\"7\"/><dynamics><p/></dynamics>",
                              "<voice>-2147483648</voice><staff>0</staff>")
                  + Direction("<pedal type=\"start\"/>", "<staff>-3</staff>")}),
         1},
        {"a forward of a million divisions before a second voice",
         OnePart({"<attributes><divisions>1</divisions></attributes>" + Note("C", 5, 1, "quarter")
                  + "<forward><duration>1000000</duration></forward>"
                  + Note("E", 5, 1, "quarter", "<voice>2</voice>|")}),
         1},
        {"transpositions of the extreme numbers changed after a note, a pitch of the extreme octave and alteration",
         OnePart({"<attributes><divisions>4</divisions><key><fifths>7</fifths></key><transpose><diatonic>-2147483648"
                  "</diatonic><chromatic>2147483647</chromatic><octave-change>2147483647</octave-change></transpose>"
                  "</attributes>"
                      + Note("C", 5, 4, "quarter"),
                  "<attributes><key><fifths>-7</fifths></key><transpose><chromatic>-2147483648</chromatic>"
                  "</transpose></attributes><note><pitch><step>B</step><alter>2147483647</alter><octave>2147483647"
                  "</octave></pitch><duration>4</duration><accidental>sharp</accidental><type>quarter</type></note>"}),
         1},
        {"a hundred staves and one more",
         OnePart({"<attributes><staves>100</staves></attributes>",
                  "<attributes><staves>101</staves></attributes>" + Note("C", 5, 4, "quarter", "|<staff>101</staff>")}),
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the processor time of this thread and not time on the wall, so a busy machine
        // does not fail the test. The limit below covers import, save and load together.
        const auto start = vq::test::ThreadCpuClock::now();
        const auto imported = ImportMusicXml(c.document);
        ASSERT_TRUE(imported->bImported);
        EXPECT_EQ(imported->Manager()->GetNumOfStaffs(), c.staves);
        CZAZSaver saver(CString(""));
        imported->score->Save(saver, false);
        // Without a valid save the buffer is not worth loading, so this ends the test while the
        // load below only reports.
        ASSERT_TRUE(saver.IsValid());
        EXPECT_TRUE(test::LoadScore(saver.CopyBuffer()).bLoaded);
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
    }
    // The meter a refused time leaves.
    const auto refused = ImportMusicXml(OnePart(
        {"<attributes><divisions>4</divisions><time><beats>3</beats><beat-type>4</beat-type></time>"
         "<time><beats>0</beats><beat-type>4</beat-type></time><time><beats>2</beats><beat-type>-4</beat-type></time>"
         "</attributes>"}));
    // 0/4 and 2/-4 are refused as a whole: the 2 beats are not taken over although they would be
    // valid alone. The units still follow 3/4 at 4 divisions, 32768 / 12 = 2730.
    EXPECT_EQ(refused->importer->GetBeats(), 3);
    EXPECT_EQ(refused->importer->GetBeatType(), 4);
    EXPECT_EQ(refused->importer->GetUnitsPerDivision(), 2730);
}

// Cuts the same file at many lengths, so the end falls in tags, in text and between elements. An
// import may not leave parts behind when the XML breaks off.
TEST(MusicXMLImportTest, AMuseScoreFileCutAnywhereFailsOrMakesAScoreThatLoadsAgain)
{
    // MuseScore 3's file of our piano export.
    QFile file(VQ_TESTS_DIR "/Exchange/Corpus/MusicXml/piano-mscore.musicxml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string whole = file.readAll().toStdString();
    // Guards the test itself: with more than 20000 bytes there are at least 79 cuts, where an
    // empty file would pass without trying one.
    ASSERT_GT(whole.size(), 20000u);
    int failed = 0;
    // Starts with the empty text and stays below the full size, so the whole file is not among the
    // cuts and is imported on its own at the end.
    for (size_t cut = 0; cut < whole.size(); cut += 256) {
        SCOPED_TRACE(cut);
        const auto start = vq::test::ThreadCpuClock::now();
        const auto imported = ImportMusicXml(whole.substr(0, cut));
        if (!imported->bImported) {
            ++failed;
            // The reason must be the reading itself, not the root or an empty document, however
            // much of the score stands before the cut.
            EXPECT_EQ(imported->importer->GetError(), MusicXmlImportError::NotRead);
            EXPECT_TRUE(imported->score->GetParts().empty());
        } else {
            // Should a cut be accepted, its score must at least be sound enough to save and load;
            // the count after the loop would then report it.
            CZAZSaver saver(CString(""));
            imported->score->Save(saver, false);
            ASSERT_TRUE(saver.IsValid());
            EXPECT_TRUE(test::LoadScore(saver.CopyBuffer()).bLoaded);
        }
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
    }
    // A cut file is never whole XML.
    EXPECT_EQ(failed, static_cast<int>((whole.size() + 255) / 256));
    // The counterpart to the cuts: the same text in full is accepted, so the failures come from
    // the cutting and not from the file.
    EXPECT_TRUE(ImportMusicXml(whole)->bImported);
}

} // namespace
} // namespace vq
