// A measure filled note by note as MIDI conversion fills it, with the pass that sets up its
// clefs and accidentals in force batched: the notes are spelled, and the score saved, as when
// the pass runs after every change.

#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using vq::CAccidentalPassBatch;
using vq::CMeasure;
using vq::CNoteChunk;
using vq::test::OperationTestDocument;

// The note-value bits MIDI conversion names a quarter and a half by.
constexpr int kQuarterFlag = 1 << 7;
constexpr int kHalfFlag = 1 << 8;

struct Written
{
    int nVoice;
    // Quarters from the measure's start.
    int nBeat;
    int nFlags;
    int nPitch;
};

struct Spelled
{
    // Every note of the measure in order: its place, its accidental and the pitch it sounds.
    std::string text;
    // The pitches sounded, lowest first.
    std::vector<int> sounding;
    bool operator==(const Spelled&) const = default;
};

Spelled Spelling(const CMeasure& measure)
{
    Spelled out;
    for (vq::CMeasureChunk* pChunk : measure.GetChunks()) {
        const auto* pVE = dynamic_cast<const vq::CVerticalEventChunk*>(pChunk);
        if (pVE == nullptr)
            continue;
        for (int slot = 0; slot < vq::CVerticalEventChunk::kVoices; ++slot) {
            const auto* pStem = dynamic_cast<const vq::CStemChunk*>(pVE->GetVoiceChunk(slot));
            if (pStem == nullptr)
                continue;
            for (const CNoteChunk* pNote : pStem->GetNotes()) {
                out.text += std::to_string(pVE->GetLogicalPos()) + "/" + std::to_string(slot) + ":"
                            + std::to_string(pNote->GetPosition() & ~CNoteChunk::kSelectorMask) + " accidental "
                            + std::to_string(pNote->GetAccidental()) + "\n";
                out.sounding.push_back(pNote->GetMidiPitch(false));
            }
        }
    }
    std::sort(out.sounding.begin(), out.sounding.end());
    return out;
}

TEST(AccidentalPassBatchTest, SpellsAndSavesAsThePassAfterEveryChange)
{
    struct Case
    {
        const char* name;
        // Sharps of the key (negative: flats).
        int nKey;
        // A bass clef from this quarter on (-1: none).
        int nBassClefAt;
        std::vector<Written> notes;
    };
    const Case cases[] = {
        {"key of D: F, then F sharp again",
         2,
         -1,
         {{0, 0, kQuarterFlag, 66}, {0, 1, kQuarterFlag, 65}, {0, 2, kQuarterFlag, 66}, {0, 3, kQuarterFlag, 62}}},
        // The lower voice is written after the upper one: the upper voice's later Fs are spelled
        // again under its sharp.
        {"a sharp of the voice written second",
         0,
         -1,
         {{0, 0, kQuarterFlag, 65},
          {0, 1, kQuarterFlag, 67},
          {0, 2, kQuarterFlag, 65},
          {0, 3, kQuarterFlag, 65},
          {1, 0, kQuarterFlag, 62},
          {1, 1, kQuarterFlag, 66},
          {1, 2, kHalfFlag, 62}}},
        {"flats and naturals in chords, key of B flat",
         -2,
         -1,
         {{0, 0, kHalfFlag, 63},
          {0, 0, kHalfFlag, 67},
          {0, 2, kQuarterFlag, 64},
          {0, 3, kQuarterFlag, 71},
          {0, 3, kQuarterFlag, 74}}},
        {"a bass clef in the measure",
         0,
         2,
         {{0, 0, kQuarterFlag, 61}, {0, 1, kQuarterFlag, 60}, {0, 2, kQuarterFlag, 49}, {0, 3, kQuarterFlag, 48}}},
    };
    for (const Case& c : cases) {
        const auto fill = [&c](bool bBatched) {
            OperationTestDocument doc;
            vq::test::ScoreBuilder& grid = doc.Builder().AddPart(1, 1);
            grid.Clef(0, 0, vq::CLEF_TREBLE).Meter(0, 0, 4, 4);
            if (c.nKey != 0)
                grid.Key(0, 0, c.nKey > 0 ? c.nKey : -c.nKey,
                         c.nKey > 0 ? vq::CKeySignatureChunk::kSharps : vq::CKeySignatureChunk::kFlats);
            if (c.nBassClefAt >= 0)
                grid.Clef(0, 0, vq::CLEF_BASS, c.nBassClefAt * CMeasure::kMeasureEndPosition / 4 - 1);
            doc.Finish();
            CMeasure* pMeasure = doc.Measure(0, 0);
            doc.Operator().BeginOperation(0);
            {
                std::optional<CAccidentalPassBatch> batch;
                if (bBatched)
                    batch.emplace();
                for (const Written& note : c.notes) {
                    EXPECT_NE(pMeasure->InsertNoteAtPercentPos(&doc.Operator(), note.nPitch, note.nBeat / 4.0,
                                                               note.nFlags, note.nVoice),
                              nullptr)
                        << c.name;
                }
            }
            doc.Operator().FinishOperation();
            return std::make_pair(Spelling(*pMeasure), doc.Save());
        };
        const auto each = fill(false);
        const auto batched = fill(true);
        EXPECT_EQ(batched.first.text, each.first.text) << c.name;
        EXPECT_TRUE(batched.second == each.second) << c.name;
        // Each note sounds the pitch it was written for.
        std::vector<int> asked;
        for (const Written& note : c.notes)
            asked.push_back(note.nPitch);
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(batched.first.sounding, asked) << c.name;
    }
}

} // namespace
