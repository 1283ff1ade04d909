// A sounding pitch given to a notation note: its writing under the key and the accidentals in
// force, the notes after it that keep their sound, and undo of all of it.

#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;

constexpr uint32_t kMiddleCTreble = 0x87FFE;
constexpr uint32_t kDTreble = 0x87FFF;

TEST(NoteMidiPitchSpellingTest, WritesThePitchUnderTheKeyInForce)
{
    struct Case
    {
        const char* name;
        int sharps;
        int pitch;
        uint8_t accidental;
    };
    const Case cases[] = {
        {"no key spells a flat", 0, 61, NotePitch::kFlat},
        {"the key's sharp needs no sign", 2, 61, 0},
        {"a natural against the key", 2, 60, NotePitch::kNatural},
        {"a plain letter", 0, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationTestDocument document;
        test::ScoreBuilder& grid = document.Builder().AddPart(1, 1);
        grid.Clef(0, 0, CLEF_TREBLE);
        if (c.sharps > 0)
            grid.Key(0, 0, c.sharps);
        CStemChunk* pStem = grid.Chord(0, 0, 1000, 0, 4, 0, {kDTreble});
        ASSERT_NE(pStem, nullptr);
        grid.Manager().SetupClefsAndSignatures();
        document.Finish();
        CNoteChunk* pNote = pStem->GetFirstNote();
        ASSERT_NE(pNote, nullptr);
        test::ExpectUndoRedoBytes(
            document, [&](OperationTestDocument&, CScoreOperator& op) { pNote->SetMidiPitch(c.pitch, &op); }, c.name);
        EXPECT_EQ(pNote->GetMidiPitch(true), c.pitch);
        EXPECT_EQ(pNote->GetAccidental(), c.accidental);
    }
}

// A later C that sounded sharp only through the first note's sign is written anew when that
// sign goes, so it keeps its sound.
TEST(NoteMidiPitchSpellingTest, LaterNotesKeepTheirSoundWhenTheSignInForceGoes)
{
    OperationTestDocument document;
    test::ScoreBuilder& grid = document.Builder().AddPart(1, 1);
    grid.Clef(0, 0, CLEF_TREBLE);
    CNoteChunk* pFirst = grid.Chord(0, 0, 1000, 0, 4, 0, {kMiddleCTreble})->GetFirstNote();
    pFirst->SetParamDirect(CNoteChunk::kParamAccidental, NotePitch::kSharp);
    CNoteChunk* pLater = grid.Chord(0, 0, 9000, 0, 4, 0, {kMiddleCTreble})->GetFirstNote();
    grid.Manager().SetupClefsAndSignatures();
    document.Finish();
    ASSERT_EQ(pFirst->GetMidiPitch(true), 61);
    ASSERT_EQ(pLater->GetMidiPitch(true), 61);

    test::ExpectUndoRedoBytes(
        document, [&](OperationTestDocument&, CScoreOperator& op) { pFirst->SetMidiPitch(60, &op); },
        "first C loses its sharp");
    EXPECT_EQ(pFirst->GetMidiPitch(true), 60);
    EXPECT_EQ(pLater->GetMidiPitch(true), 61);
    EXPECT_NE(pLater->GetPosition(), kMiddleCTreble);
}

} // namespace
} // namespace vq
