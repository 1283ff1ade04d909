// What a note takes from its measure once a score is read back: the clef and accidentals in
// force give its sounding pitch, and the time signature in force the length its voices fill.

#include <cstddef>

#include "Score/Model/Part/DrumSet.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Support/ScoreBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using vq::CKeySignatureChunk;
using vq::CNoteChunk;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::test::Bytes;
using vq::test::LoadGrid;
using vq::test::ScoreBuilder;

constexpr uint32_t kC5Treble = 0x87FFE; // middle C under treble
constexpr uint32_t kF5Treble = 0x88001;
constexpr uint32_t kMiddleLine = 0x88004;

// The first note of the voice at a logical position of a measure.
const CNoteChunk* NoteAt(vq::CMeasure* pMeasure, int32_t nPosition, int nVoice)
{
    for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (!pVE || pVE->GetLogicalPos() != nPosition)
            continue;
        auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(nVoice));
        return pStem ? pStem->GetNotes().GetNoteOnPos(0) : nullptr;
    }
    return nullptr;
}

// One staff of three measures with clef, key and meter changes and notes under each of them.
void BuildChanges(ScoreBuilder& score)
{
    score.Clef(0, 0, vq::CLEF_TREBLE).Key(0, 0, 1).Key(0, 2, 2, CKeySignatureChunk::kFlats);
    score.Clef(0, 1, vq::CLEF_BASS).Clef(0, 2, vq::CLEF_TREBLE).Clef(0, 2, vq::CLEF_ALTO, 20000);
    score.Time(0, 4, 4).Time(2, 3, 4);
    // Measure 1: F sharp from the key, a natural that holds to the bar's end, middle C.
    score.Chord(0, 0, 1000, 0, 4, 0, {kF5Treble});
    score.Chord(0, 0, 10000, 0, 4, 0, {kF5Treble})
        ->GetNotes()
        .GetNoteOnPos(0)
        ->SetParamDirect(CNoteChunk::kParamAccidental, vq::NotePitch::kNatural);
    score.Chord(0, 0, 20000, 0, 4, 0, {kF5Treble});
    score.Chord(0, 0, 30000, 0, 4, 0, {kC5Treble});
    // Measure 2 under bass: the key's sharp is back; a parenthesised sharp only reminds.
    score.Chord(0, 1, 1000, 0, 4, 0, {kMiddleLine});
    score.Chord(0, 1, 10000, 0, 4, 0, {0x88002})
        ->GetNotes()
        .GetNoteOnPos(0)
        ->SetParamDirect(CNoteChunk::kParamAccidental, vq::NotePitch::kSharp | vq::NotePitch::kParenthesis);
    // Measure 3: two flats, treble carried in, alto after the mid-measure change.
    score.Chord(0, 2, 1000, 0, 4, 0, {kMiddleLine});
    score.Chord(0, 2, 30000, 0, 4, 0, {kMiddleLine});
    score.Manager().SetupClefsAndSignatures();
}

// A score of BuildChanges read back: each note sounds what the clef and accidentals in force
// make of it, and writing it again gives the bytes it was read from.
void ExpectChangesReadBack(const Bytes& saved)
{
    auto loaded = LoadGrid(saved);
    ASSERT_TRUE(loaded->IsValid()) << int(loaded->error) << loaded->streamFailed;
    vq::CSystemManager& manager = *loaded->manager;
    auto measure = [&manager](int column) { return manager.GetSystemRef(column)->GetMeasureRef(0); };
    struct Case
    {
        int column;
        int32_t position;
        int32_t clef;
        int letter;
        int alteration;
        int midi;
    };
    const Case cases[] = {
        {0, 1000, vq::CLEF_TREBLE, 38, 1, 66},  {0, 10000, vq::CLEF_TREBLE, 38, 0, 65},
        {0, 20000, vq::CLEF_TREBLE, 38, 0, 65}, {0, 30000, vq::CLEF_TREBLE, 35, 0, 60},
        {1, 1000, vq::CLEF_BASS, 29, 0, 50},    {1, 10000, vq::CLEF_BASS, 27, 0, 47},
        {2, 1000, vq::CLEF_TREBLE, 41, -1, 70}, {2, 30000, vq::CLEF_ALTO, 35, 0, 60},
    };
    for (const Case& c : cases) {
        const CNoteChunk* pNote = NoteAt(measure(c.column), c.position, 0);
        ASSERT_NE(pNote, nullptr) << c.column << " " << c.position;
        const CVerticalEventChunk* pVE = pNote->GetParent()->GetVE();
        EXPECT_EQ(pVE->GetClef()->GetClefType(), c.clef) << c.column << " " << c.position;
        EXPECT_EQ(pNote->GetMusicPitch(), c.letter) << c.column << " " << c.position;
        EXPECT_EQ(pNote->GetMusicAccidental(), c.alteration) << c.column << " " << c.position;
        EXPECT_EQ(pNote->GetMidiPitch(false), c.midi) << c.column << " " << c.position;
        EXPECT_EQ(pNote->GetStoredMidiPitch(), c.midi) << c.column << " " << c.position;
    }
    // The natural is in force after its own event, and the next measure starts from the key.
    EXPECT_EQ(NoteAt(measure(0), 10000, 0)->GetParent()->GetVE()->GetAccidentalsAfter().Get(5, 3), 0);
    EXPECT_EQ(NoteAt(measure(1), 1000, 0)->GetParent()->GetVE()->GetAccidentalsBefore().Get(5, 3), 1);
    EXPECT_EQ(measure(2)->GetTimeSignatureDuration(), 3 * 43008);

    vq::CZAZSaver saver(vq::CString(""));
    saver.StartScore();
    vq::test::SaveGrid(manager, saver);
    EXPECT_EQ(saver.CopyBuffer(), saved);
}

TEST(NotePitchInForceTest, NotesGetClefAccidentalsAndPitchAfterSaveAndLoad)
{
    ScoreBuilder score(1, 3);
    BuildChanges(score);
    score.NameStaves();
    const Bytes saved = score.Save();
    ASSERT_FALSE(saved.empty());
    ExpectChangesReadBack(saved);
}

// The fuzz corpus holds this score as the builder wrote it, its staff named, and a load and a
// save gave it back.
TEST(NotePitchInForceTest, CommittedScoreWithChangesReadsBackItsPitches)
{
    std::ifstream file(VQ_TESTS_DIR "/Score/File/Corpus/notes-clef-key-meter-changes.zaz", std::ios::binary);
    const Bytes stream(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(stream.empty());
    ExpectChangesReadBack(stream);
}

TEST(NotePitchInForceTest, NoteWrittenOnTheStaffAboveTakesThatStaffsClefAndPassesItsAccidentalOn)
{
    ScoreBuilder score(2, 1);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(1, 0, vq::CLEF_BASS);
    CStemChunk* pCross = score.Chord(1, 0, 1000, 0, 4, 0, {vq::NotePitch::kStaffAbove | 0x8001});
    pCross->GetNotes().GetNoteOnPos(0)->SetParamDirect(CNoteChunk::kParamAccidental, vq::NotePitch::kSharp);
    score.Chord(0, 0, 20000, 0, 4, 0, {kF5Treble});
    score.Manager().SetupClefsAndSignatures();
    const CNoteChunk* pNote = pCross->GetNotes().GetNoteOnPos(0);
    EXPECT_EQ(pNote->GetMidiPitch(false), 46); // read under bass while no stand-in exists

    ASSERT_NE(score.Event(1, 0, 1000)->GetVisitingVe(vq::CVisitingVe::kStaffAbove, false), nullptr);
    EXPECT_EQ(pNote->GetMidiPitch(false), 66);
    EXPECT_EQ(NoteAt(score.Measure(0, 0), 20000, 0)->GetMidiPitch(false), 66);
    EXPECT_EQ(NoteAt(score.Measure(0, 0), 20000, 0)->GetMusicAccidental(), 1);
}

// Under a percussion clef the staff's drum set gives the key of each position, by the
// measure's real number of lines; accidentals play no part.
TEST(NotePitchInForceTest, PercussionNotesTakeTheirKeyFromTheStaffsDrumSet)
{
    constexpr uint32_t kWord0 = vq::CDrumSet::kFirstPositionWord;
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, vq::CLEF_PERCUSSION);
    CStemChunk* pChord = score.Chord(0, 0, 1000, 0, 4, 0, {kWord0 + 6, kWord0 + 12, kWord0 + 25});
    pChord->GetNotes().GetNoteOnPos(0)->SetParamDirect(CNoteChunk::kParamAccidental, vq::NotePitch::kSharp);
    score.Manager().SetupClefsAndSignatures();
    ASSERT_EQ(score.Measure(0, 0)->GetRealNumStaffLines(), 5);
    std::vector<int> keys;
    for (size_t i = 0; i < 3; ++i)
        keys.push_back(pChord->GetNotes().GetNoteOnPos(i)->GetMidiPitch(false));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{0, 38, 49})); // a position past the map has no key
}

TEST(NotePitchInForceTest, LockedMeterInForceMarksAVoiceMoreThanFiftyTicksOffAfterLoad)
{
    struct Case
    {
        int32_t numerator;
        int32_t denominator;
        std::initializer_list<vq::ZAZ_DURATION> values;
        bool error;
    };
    // 23/105 lasts 37683 ticks, 51 more than an eighth, a sixteenth and a thirty-second;
    // 29/53 lasts 94130, 50 more than a half, a thirty-second and a sixty-fourth.
    const Case cases[] = {{23, 105, {5, 6, 7}, true}, {29, 53, {3, 7, 8}, false}, {3, 4, {3, 4}, false}};
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        score.Clef(0, 0, vq::CLEF_TREBLE).Time(0, c.numerator, c.denominator);
        int32_t position = 0;
        for (vq::ZAZ_DURATION value : c.values) {
            score.Chord(0, 0, position, 0, value, 0, {kMiddleLine});
            position += 4000;
        }
        auto loaded = LoadGrid(score.Save());
        ASSERT_TRUE(loaded->IsValid()) << c.numerator << "/" << c.denominator;
        vq::CMeasure* pMeasure = loaded->manager->GetSystemRef(0)->GetMeasureRef(0);
        ASSERT_TRUE(pMeasure->GetSystem()->LockToTimeSignature());
        EXPECT_EQ(pMeasure->GetTimeSignatureDuration(),
                  int64_t{c.numerator} * vq::CDurationChunk::kTicksPerWhole / c.denominator);
        pMeasure->SetupTimePositions(false);
        EXPECT_EQ(pMeasure->HasError(), c.error) << c.numerator << "/" << c.denominator;
    }
}

// What the measures' set-up gives each event of a part: the clef type in force, the accidentals
// before and after it, and each note's letter pitch and alteration.
struct EventSetUp
{
    int32_t clef;
    vq::CAccidentalModifiers before;
    vq::CAccidentalModifiers after;
    std::vector<std::pair<int, int>> notes;
    bool operator==(const EventSetUp&) const = default;
};

std::vector<EventSetUp> SetUpOf(vq::CSystemManager& manager)
{
    std::vector<EventSetUp> events;
    for (size_t column = 0; column < manager.GetNumOfSystems(); ++column) {
        for (vq::CMeasureChunk* pChunk :
             manager.GetSystemRef(static_cast<int>(column))->GetMeasureRef(0)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (!pVE)
                continue;
            EventSetUp event{
                pVE->GetClef()->GetClefType(), pVE->GetAccidentalsBefore(), pVE->GetAccidentalsAfter(), {}};
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot))) {
                    for (const CNoteChunk* pNote : pStem->GetNotes())
                        event.notes.emplace_back(pNote->GetMusicPitch(), pNote->GetMusicAccidental());
                }
            }
            events.push_back(event);
        }
    }
    return events;
}

// A score's staves set their clefs, keys and accidentals up once while it loads: the model read
// back is the one that was written, and a second set-up changes nothing.
TEST(NotePitchInForceTest, ALoadedScoreIsSetUpOnceAndCompletely)
{
    vq::test::WholeScoreBuilder whole;
    BuildChanges(whole.AddPart(1, 3));
    const Bytes saved = whole.Save();
    const std::vector<EventSetUp> written = SetUpOf(*whole.Part(0).GetSystemManager());
    ASSERT_EQ(written.size(), 8u);
    vq::test::LoadedScore loaded = vq::test::LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded);
    vq::CSystemManager& manager = *loaded.score->GetParts().front()->GetSystemManager();
    EXPECT_EQ(SetUpOf(manager), written);
    manager.SetupClefsAndSignatures();
    EXPECT_EQ(SetUpOf(manager), written);
}

} // namespace
