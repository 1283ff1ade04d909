// Span, barline, jump-symbol and guitar-chord edits made through the setters that record their
// atoms: undo saves the bytes of before the edit, redo those of after it, twice over; then the
// joins, the moves between owners and the atoms that must refuse.

#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Dynamics/AbsoluteDynamicChunkData.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

// Two staves and five systems hold every score here: rows 0 and 1, and columns 0 to 4. Column 4 is
// needed by the slur that ValuesChangedTogetherComeBackTogether draws from measure 3 to measure 4,
// so a smaller grid would break that test.
constexpr int kStaves = 2;
constexpr int kSystems = 5;
// The code for an eighth is one above the code for a quarter. The eighths below stand 4096 apart,
// half of the 8192 between the quarters of TieTwoNotes.
constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
// The chords share this one value, so the two notes that TieTwoNotes joins are equal.
constexpr uint32_t kNote = 0x8800c;

// Returns the first span on the staff that is a Span or derives from it, or null. Callers that use
// the result unchecked rely on their build step having put such a span on that row, and on there
// being one of the kind, since a second one would not be reached.
template <class Span>
Span* SpanOn(OperationTestDocument& doc, int nRow)
{
    for (CLongChunkData* pSpan : doc.Staff(nRow)->GetLongSymbols()) {
        if (auto* pFound = dynamic_cast<Span*>(pSpan))
            return pFound;
    }
    return nullptr;
}

// Goes through the measure's chunks in list order and, in each vertical event, through voices 0 to
// 3. The result is null when none of them holds a stem.
CStemChunk* FirstStem(OperationTestDocument& doc, int nRow, int nColumn)
{
    for (CMeasureChunk* pChunk : doc.Measure(nRow, nColumn)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
            for (int voice = 0; voice < 4; ++voice) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(voice)))
                    return pStem;
            }
        }
    }
    return nullptr;
}

// Puts two eighths at 0 and 4096 in measure 1 of row 0 under one beam. The beam is returned so
// that a build step can still change it; edits find it again with SpanOn on row 0.
CBeamChunkData* BeamTwoEighths(ScoreBuilder& grid)
{
    CStemChunk* pFirst = grid.Chord(0, 1, 0, 0, kEighth, 0, {kNote});
    CStemChunk* pSecond = grid.Chord(0, 1, 4096, 0, kEighth, 0, {kNote});
    return grid.Beam(0, {pFirst, pSecond});
}

// The first argument of Tie is the row that gets the tie, which may differ from the row of its
// notes. Here both are row 0.
CTieChunkData* TieTwoNotes(ScoreBuilder& grid)
{
    CStemChunk* pFirst = grid.Chord(0, 1, 0, 0, CDurationChunk::kQuarter, 0, {kNote});
    CStemChunk* pSecond = grid.Chord(0, 1, 8192, 0, CDurationChunk::kQuarter, 0, {kNote});
    return grid.Tie(0, pFirst->GetFirstNote(), pSecond->GetFirstNote());
}

// Built anew at each call, so the same data serves as the value an edit writes and as the value
// expected after undo.
CGuitarChunkData AMinor()
{
    CGuitarChunkData data;
    data.SetChordData(1, 1, "m", "", "");
    data.layout = 0x65;
    data.position = 0x81;
    data.strings[1] = 0x11;
    return data;
}

// No span kind derives from the absolute dynamic; the test gives it the crescendo's pieces.
class TestAbsoluteDynamic : public CAbsoluteDynamicChunkData
{
public:
    // Hands the base the crescendo's type table and kind, in line with CreateChunkFromSelf, which
    // makes crescendo pieces.
    explicit TestAbsoluteDynamic(uint32_t id) : CAbsoluteDynamicChunkData(id, CrescendoTypes(), kCrescendo) {}
    CDynamicCommonChunk* CreateChunkFromSelf(uint32_t id) override { return new CCrescendoChunk(id, this); }

protected:
    // Records nothing. The one case that uses this class changes its velocities and does not
    // delete it, so no state has to be kept for bringing it back.
    void RecordState(CScoreOperator*) override {}
};

// One row of the table. Both steps are plain function pointers, so their lambdas cannot capture:
// an edit has to find its objects through the document, not through pointers kept from the build.
struct AtomCase
{
    const char* name;
    // Sets up the score of before the edit. It gets no operator, so it uses the builder, the
    // Direct setters or setters called with a null operator.
    void (*build)(ScoreBuilder& grid);
    // Makes the change to be undone and redone, through the given operator.
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
    // False for an edit that is expected to leave the saved bytes as they were.
    bool bChanges = true;
};

// Passes ownership of the atom to the operator, so a caller that needs the new object afterwards
// must look it up, e.g. by an ID drawn beforehand. Used where a case runs an atom directly instead
// of going through a setter.
void RunAtom(CScoreOperator& op, std::unique_ptr<CAtomOperation> pAtom)
{
    EXPECT_TRUE(op.ExecuteAtom(std::move(pAtom)));
}

const AtomCase kCases[] = {
    {"slur created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A fatal assertion returns from the enclosing function, which here is the lambda. A
         // failure therefore ends this edit but not the loop over the cases.
         ASSERT_NE(CSlurChunkData::Create(&op, doc.Measure(0, 1), 1000, doc.Measure(0, 2), 9000), nullptr);
     }},
    {"slur with points and extension deleted",
     [](ScoreBuilder& grid) {
         // Points, extension and voice are set before the deletion so that they belong to the
         // bytes undo must give back. Restoring just the slur and its two markers would not be
         // enough.
         CSlurChunkData* pSlur = grid.Slur(0, 1, 1000, 2, 9000);
         pSlur->SetPointDirect(1, {700, -900});
         pSlur->SetExtendDurationValue(3, false);
         pSlur->SetVoiceDirect(1);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CSlurChunkData>(doc, 0)->Remove(&op, nullptr); }},
    {"slur point", [](ScoreBuilder& grid) { grid.Slur(0, 1, 1000, 2, 9000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         SpanOn<CSlurChunkData>(doc, 0)->SetPoint(&op, 2, {800, -1200});
     }},
    {"slur turned down and shaped", [](ScoreBuilder& grid) { grid.Slur(0, 1, 1000, 2, 9000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CSlurChunkData* pSlur = SpanOn<CSlurChunkData>(doc, 0);
         // Height, direction and shape are changed through one operator, so undo has to take back
         // all three.
         pSlur->SetYPosition(&op, false, 0x8800200);
         pSlur->SetDirection(&op, false);
         pSlur->OptimizeShape(&op);
     }},
    {"slur extension", [](ScoreBuilder& grid) { grid.Slur(0, 1, 1000, 2, 9000)->SetExtendDurationValue(2, true); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The number and its switch change in one call, from 2 and on to 5 and off. Restoring one
         // without the other would give different bytes.
         SpanOn<CSlurChunkData>(doc, 0)->ChangeExtendDurationValue(&op, 5, false);
     }},
    {"slur voice", [](ScoreBuilder& grid) { grid.Slur(0, 1, 1000, 2, 9000); },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CSlurChunkData>(doc, 0)->ChangeVoice(&op, 2); }},
    {"slur renamed keeps no name", [](ScoreBuilder& grid) { grid.Slur(0, 1, 1000, 2, 9000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A slur does not save this name, so the case passes false for bChanges. The accelerando
         // renamed further down does save its name and keeps the default.
         SpanOn<CSlurChunkData>(doc, 0)->SetUncommonName(&op, CString("legato"));
     },
     false},
    {"tuplet created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         ASSERT_NE(CTupletChunkData::Create(&op, doc.Measure(1, 2), 0, doc.Measure(1, 2), 16000), nullptr);
     }},
    {"tuplet with data deleted",
     [](ScoreBuilder& grid) {
         CTupletChunkData* pTuplet = grid.Tuplet(1, 2, 0, 2, 16000, 5, 4);
         pTuplet->SetParamDirect(0, 0x8801000);
         pTuplet->SetParamDirect(1, 0x8801200);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CTupletChunkData>(doc, 1)->Remove(&op, nullptr); }},
    {"tuplet ratio and text", [](ScoreBuilder& grid) { grid.Tuplet(1, 2, 0, 2, 16000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The second member of Ratio is the actual count: in
         // ValuesChangedTogetherComeBackTogether, Ratio{4, 7} makes GetActual() return 7. This
         // edit therefore sets 5 against 4.
         EXPECT_TRUE(SpanOn<CTupletChunkData>(doc, 1)->SetData(&op, CTupletChunkData::Ratio{4, 5}));
     }},
    {"tuplet parameter", [](ScoreBuilder& grid) { grid.Tuplet(1, 2, 0, 2, 16000); },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CTupletChunkData>(doc, 1)->SetParam(&op, 1, 4242); }},
    {"crescendo created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         ASSERT_NE(CCrescendoChunkData::Create(&op, doc.Measure(0, 0), 500, doc.Measure(0, 3), 8000, 1), nullptr);
     }},
    {"crescendo deleted with its levels and name",
     [](ScoreBuilder& grid) {
         auto* pCrescendo = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 3, 8000, 1);
         // The null operator makes the change without a record for undo, as building takes place
         // before the edit under test.
         pCrescendo->ChangeBeginEndPermill(nullptr, 300, 900);
         pCrescendo->SetUncommonNameDirect(CString("cresc. poco"));
         pCrescendo->SetBasePitchExDirect(0x8800400);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CCrescendoChunkData>(doc, 0)->Remove(&op, nullptr));
     }},
    {"hairpin levels", [](ScoreBuilder& grid) { grid.Spanning<CHairpinChunkData>(1, 1, 0, 1, 9000, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         SpanOn<CHairpinChunkData>(doc, 1)->ChangeBeginEndPermill(&op, 100, 1200);
     }},
    {"hairpin dragged", [](ScoreBuilder& grid) { grid.Spanning<CHairpinChunkData>(1, 1, 0, 1, 9000, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Three pitches in a row, the last lower than the second, as in a drag that turns back.
         // Undo must return to the pitch of before the first one, not to one passed on the way.
         for (int32_t pitch : {0x8800400, 0x8800800, 0x8800600})
             SpanOn<CHairpinChunkData>(doc, 1)->SetBasePitchExOp(&op, pitch);
     }},
    {"hairpin property", [](ScoreBuilder& grid) { grid.Spanning<CHairpinChunkData>(1, 1, 0, 1, 9000, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CHairpinChunkData>(doc, 1)->SetProperty(&op, 0, 3); }},
    {"hairpin deleted", [](ScoreBuilder& grid) { grid.Spanning<CHairpinChunkData>(1, 1, 0, 2, 9000, 1); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CHairpinChunkData>(doc, 1)->Remove(&op, nullptr));
     }},
    {"absolute dynamic velocities",
     [](ScoreBuilder& grid) {
         // The ID comes from the score's own generator, so that it does not clash with those of
         // the chunks already built.
         auto* pDynamic = new TestAbsoluteDynamic(grid.Generator().GetNewID());
         pDynamic->SetBeginVelocity(40);
         grid.Staff(0)->AddLongSymbol(pDynamic);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The search is for the base class; dynamic_cast lets it find the TestAbsoluteDynamic
         // that the build step added.
         auto* pDynamic = SpanOn<CAbsoluteDynamicChunkData>(doc, 0);
         pDynamic->ChangeBeginEndVelocity(&op, 64, 110);
         EXPECT_EQ(pDynamic->GetEndVelocity(), 110);
     }},
    {"accelerando created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         ASSERT_NE(CAccelerandoChunkData::Create(&op, doc.Measure(0, 1), 0, doc.Measure(0, 2), 9000, 0), nullptr);
     }},
    {"accelerando values", [](ScoreBuilder& grid) { grid.Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 9000, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         SpanOn<CAccelerandoChunkData>(doc, 0)->ChangeBeginEndValues(&op, 60, 132);
     }},
    {"accelerando renamed", [](ScoreBuilder& grid) { grid.Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 9000, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         SpanOn<CAccelerandoChunkData>(doc, 0)->SetUncommonName(&op, CString("string."));
     }},
    {"accelerando deleted with values and name",
     [](ScoreBuilder& grid) {
         auto* pAccel = grid.Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 9000, 1);
         // The values may fall as well as rise: 80 to 40 makes this span a slowing down.
         pAccel->ChangeBeginEndValues(nullptr, 80, 40);
         pAccel->SetUncommonNameDirect(CString("rall."));
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CAccelerandoChunkData>(doc, 0)->Remove(&op, nullptr));
     }},
    {"beam created and bound",
     [](ScoreBuilder& grid) {
         // The chords belong to the build step, so the edit records just the beam, its bindings
         // and its left end.
         grid.Chord(0, 1, 0, 0, kEighth, 0, {kNote});
         grid.Chord(0, 1, 4096, 0, kEighth, 0, {kNote});
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CBeamChunkData* pBeam = CBeamChunkData::CreateBeam(&op, doc.Staff(0));
         ASSERT_NE(pBeam, nullptr);
         // CreateBeam is given a staff but no stems, so the stem of each vertical event is bound
         // on its own. Undo has to release these stems again as well as remove the beam.
         for (CMeasureChunk* pChunk : doc.Measure(0, 1)->GetChunks()) {
             if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                 pBeam->Associate(&op, pVE->GetVoiceChunk(0));
         }
         pBeam->SetLeftPitchEx(&op, 0x8801400);
     }},
    {"beam ends", [](ScoreBuilder& grid) { BeamTwoEighths(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CBeamChunkData* pBeam = SpanOn<CBeamChunkData>(doc, 0);
         // Both ends are shifted from where they stand, by +512 and -256, so the edit is a real
         // change whatever pitches the builder chose.
         pBeam->SetRightPitchEx(&op, pBeam->GetRightPitchEx() + 512);
         pBeam->SetLeftPitchEx(&op, pBeam->GetLeftPitchEx() - 256);
     }},
    {"stem unbound from its beam", [](ScoreBuilder& grid) { BeamTwoEighths(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CBeamChunkData* pBeam = SpanOn<CBeamChunkData>(doc, 0);
         // One of the two bound stems is released while the beam's own deletion is left to another
         // case.
         pBeam->Deassociate(&op, pBeam->GetLastStem());
     }},
    {"beam deleted", [](ScoreBuilder& grid) { BeamTwoEighths(grid)->SetLeftPitchExDirect(0x8801800); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CBeamChunkData>(doc, 0)->Remove(&op, nullptr));
     }},
    {"beamed stem deleted", [](ScoreBuilder& grid) { BeamTwoEighths(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The stem is deleted while it is still bound. Undo must bring back the stem and also its
         // place in the beam.
         SpanOn<CBeamChunkData>(doc, 0)->GetLastStem()->Remove(&op, nullptr);
     }},
    {"tie deleted", [](ScoreBuilder& grid) { TieTwoNotes(grid)->SetPropertyDirect(1, 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CTieChunkData>(doc, 0)->Remove(&op, nullptr));
     }},
    // The tie's own flag, kept in its record, while its notes are shown.
    {"hidden tie deleted", [](ScoreBuilder& grid) { TieTwoNotes(grid)->SetHiddenDirect(true); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(SpanOn<CTieChunkData>(doc, 0)->Remove(&op, nullptr));
     }},
    {"tie direction", [](ScoreBuilder& grid) { TieTwoNotes(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) { SpanOn<CTieChunkData>(doc, 0)->SetProperty(&op, 1, 0); }},
    {"tie to another staff", [](ScoreBuilder& grid) { TieTwoNotes(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpLongChunkChangeStaff>(SpanOn<CTieChunkData>(doc, 0), doc.Staff(1)));
     }},
    {"span with markers on another staff", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The ID is drawn first because RunAtom takes the atom away; it is then the way to find
         // the new span. The span must exist before its markers, since their atoms take a pointer
         // to it.
         const uint32_t id = op.GetNewID();
         RunAtom(op, std::make_unique<COpLongChunkCreate>(doc.Staff(1), CSlurChunkData::kTag, id, 0));
         CLongChunkData* pSlur = doc.Staff(1)->FindLongChunkByID(id);
         ASSERT_NE(pSlur, nullptr);
         // The slur belongs to row 1, but both markers go into measures of row 0, the begin marker
         // to measure 1 and the end marker to measure 2.
         RunAtom(op, std::make_unique<COpLongChunkEndCreate>(pSlur, doc.Measure(0, 1), ZAZTag("slu["), op.GetNewID(),
                                                             1000));
         RunAtom(op, std::make_unique<COpLongChunkEndCreate>(pSlur, doc.Measure(0, 2), ZAZTag("slu]"), op.GetNewID(),
                                                             2000));
     }},
    {"pedal step unbound and bound again",
     [](ScoreBuilder& grid) {
         CLongPedalChunkData::CreateLongPedal(nullptr, 0, grid.Measure(1, 1), 1000, grid.Measure(1, 2), 5000);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CLongPedalChunkData* pPedal = SpanOn<CLongPedalChunkData>(doc, 1);
         CLongPedalStepChunk* pStep = pPedal->GetSteps().back();
         // The pedal starts with two steps, and the count goes 2, 1, 2, 1. Unbinding does not
         // destroy the step: pStep is bound again two lines on. Undo has to reverse the three
         // changes in the opposite order to reach the first binding.
         pPedal->Deassociate(&op, pStep);
         EXPECT_EQ(pPedal->GetSteps().size(), 1u);
         pPedal->Associate(&op, pStep);
         pPedal->Deassociate(&op, pPedal->GetSteps().front());
     }},
    {"barline repeat count", [](ScoreBuilder& grid) { grid.Barline(2, BARLINE_RIGHT_REPEAT); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The builder counts barlines one higher than the systems: Barline(2, ...) is the end
         // barline of System(1), just as Jump(3, ...) is that of System(2).
         doc.System(1)->GetEndBarline()->SetProperty(&op, BARLINE_PARAM_REPEAT_COUNT, 3);
     }},
    {"alternative ending number", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(1)->GetEndBarline()->SetAltRepeatNum(&op, 3); }},
    {"alternative ending end", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.System(2)->GetEndBarline()->SetAltRepeatEnd(&op, true);
     }},
    {"jump symbol inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpJumpSymbolIns>(doc.System(2)->GetEndBarline(), op.GetNewID(), REPEAT_SEGNO));
     }},
    {"jump symbols deleted", [](ScoreBuilder& grid) { grid.Jump(3, REPEAT_SEGNO, 250).Jump(3, REPEAT_FINE); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(2)->GetEndBarline()->RemoveJumpSymbols(&op); }},
    {"coda dragged", [](ScoreBuilder& grid) { grid.Jump(3, REPEAT_DC_AL_CODA); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Jump(3, ...) put the symbol on this barline. The three moves end 192 from the default
         // height and at offset 300, and undo must lead back past all of them.
         CJumpChunk* pJump = doc.System(2)->GetEndBarline()->GetJumpSymbol(0);
         for (int32_t step = 1; step <= 3; ++step)
             pJump->SetPos(&op, CJumpChunk::kDefaultVerticalPosition + 64 * step, 100 * step);
     }},
    {"guitar chord inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The insertion atom takes a measure, an ID and a position but no chord data. The data
         // and the display mode follow in a second atom, on the chord found by that ID, so undo
         // must reverse the change before the insertion.
         const uint32_t id = op.GetNewID();
         RunAtom(op, std::make_unique<COpGuitarChordChunkIns>(doc.Measure(0, 2), id, 3000));
         auto* pChord = dynamic_cast<CGuitarChordChunk*>(doc.Measure(0, 2)->FindChunkByID(id));
         ASSERT_NE(pChord, nullptr);
         RunAtom(op, std::make_unique<COpGuitarChordChunkChange>(pChord, AMinor(), 2));
     }},
    {"guitar chord changed", [](ScoreBuilder& grid) { grid.GuitarChord(0, 2, 3000, CGuitarChunkData(), 0); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpGuitarChordChunkChange>(doc.Find<CGuitarChordChunk>(doc.Measure(0, 2)),
                                                                 AMinor(), 3));
     }},
    {"guitar chord pasted",
     [](ScoreBuilder& grid) { grid.GuitarChord(0, 2, 3000, AMinor(), 2)->SetBasePitchExDirect(0x8801000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The copy goes to the other staff, into measure 3 at position 500. The source has chord
         // data, a display mode and a base pitch of its own, so redo must give the copy the same
         // values as the first paste did.
         ASSERT_NE(doc.Find<CGuitarChordChunk>(doc.Measure(0, 2))->PasteCopyOfSelf(doc.Measure(1, 3), &op, 500),
                   nullptr);
     }},
    {"guitar chord deleted",
     [](ScoreBuilder& grid) { grid.GuitarChord(0, 2, 3000, AMinor(), 2)->SetBasePitchExDirect(0x8801000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.Find<CGuitarChordChunk>(doc.Measure(0, 2))->Remove(&op, nullptr));
     }},
};

// Gives each case a document of its own, so that neither the score nor the undo history of one
// case reaches the next.
TEST(SpanAtomsTest, UndoAndRedoGiveTheSavedBytes)
{
    for (const AtomCase& atomCase : kCases) {
        // Unspaced: a tie keeps the curve figured when it was made, so spacing its notes after
        // that would leave a stale curve that the first recalculation, e.g. undo's, replaces.
        PlacedOperationTestDocument doc;
        // The part must be there before the build step places anything in it, and Finish() closes
        // the building before the edit is run.
        atomCase.build(doc.Builder().AddPart(kStaves, kSystems, "Part"));
        doc.Finish();
        // The case name goes along so that a failure can be traced to its row of the table.
        test::ExpectUndoRedoBytes(doc, atomCase.edit, atomCase.name, atomCase.bChanges);
    }
}

// Each test gets a new fixture and so a new document. The tests keep one order: build through
// Grid(), call Finish(), then edit through Step() or Run().
class SpanAtomsEdgeTest : public ::testing::Test
{
protected:
    ScoreBuilder& Grid() { return *m_pGrid; }
    void Finish() { m_doc.Finish(); }
    template <class Edit>
    void Step(Edit edit)
    {
        // Begin and finish make one undo step of whatever the edit does, so a single Undo() takes
        // it all back. A fatal assertion inside the edit leaves just the lambda, so the operation
        // is still finished.
        m_doc.Operator().BeginOperation(0);
        edit(m_doc.Operator());
        m_doc.Operator().FinishOperation();
    }
    // Counts the atoms in the newest step; edits that were joined count as one. The result is 0
    // when there is no last operation or it is not a CMultiOperation, as dynamic_cast gives null
    // in both cases.
    size_t LastStepSize()
    {
        auto* pStep = dynamic_cast<CMultiOperation*>(m_doc.UndoManager().GetLastOperation());
        return pStep ? pStep->GetCount() : 0;
    }
    bool Undo() { return m_doc.UndoManager().Undo(); }
    bool Redo() { return m_doc.UndoManager().Redo(); }
    // Runs a free-standing atom against the document.
    bool Run(CScoreAtomOperation& atom)
    {
        // No operator is involved here, so the atom must be given its document before it runs. The
        // caller keeps the atom and can run it again, even after its object has gone.
        atom.SetDocument(&m_doc);
        return atom.Execute();
    }

    // Must stay declared before m_pGrid: members are initialized in the order of their
    // declaration, and m_pGrid is taken from this document's builder.
    OperationTestDocument m_doc;
    ScoreBuilder* m_pGrid = &m_doc.Builder().AddPart(kStaves, kSystems, "Part");
};

TEST_F(SpanAtomsEdgeTest, ASlurCreatedUndoneAndRedoneKeepsItsIds)
{
    Finish();
    // IDs are kept instead of pointers, since undo takes the slur and its markers out of the
    // score.
    uint32_t id = 0;
    uint32_t beginID = 0;
    uint32_t endID = 0;
    Step([&](CScoreOperator& op) {
        CSlurChunkData* pSlur = CSlurChunkData::Create(&op, m_doc.Measure(0, 1), 1000, m_doc.Measure(0, 2), 9000);
        ASSERT_NE(pSlur, nullptr);
        id = pSlur->GetID();
        beginID = pSlur->GetBeginEnd()->GetID();
        endID = pSlur->GetEndEnd()->GetID();
    });
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_doc.Staff(0)->FindLongChunkByID(id), nullptr);
    EXPECT_EQ(m_doc.Measure(0, 1)->FindChunkByID(beginID), nullptr);
    EXPECT_EQ(m_doc.Measure(0, 2)->FindChunkByID(endID), nullptr);
    ASSERT_TRUE(Redo());
    // Redo has to create the slur and both markers under the IDs of the first run, otherwise this
    // lookup finds nothing.
    CLongChunkData* pSlur = m_doc.Staff(0)->FindLongChunkByID(id);
    ASSERT_NE(pSlur, nullptr);
    ASSERT_NE(pSlur->GetBeginEnd(), nullptr);
    ASSERT_NE(pSlur->GetEndEnd(), nullptr);
    EXPECT_EQ(pSlur->GetBeginEnd()->GetID(), beginID);
    EXPECT_EQ(pSlur->GetEndEnd()->GetID(), endID);
    EXPECT_EQ(pSlur->GetBeginEnd()->GetLogicalPos(), 1000);
}

TEST_F(SpanAtomsEdgeTest, AnEndMarkerFindsItsSpanOnAnotherStaffOfThePart)
{
    Grid().Slur(1, 1, 1000, 2, 9000);
    Finish();
    CLongChunkData* pSlur = SpanOn<CSlurChunkData>(m_doc, 1);
    // The marker's measure is on row 0 while the slur is on row 1, so the link has to be made
    // across staves. The slur already has an end marker in measure 2; afterwards GetEndEnd() must
    // give the new one, with ID 4242 in measure 3.
    COpLongChunkEndCreate marker(pSlur, m_doc.Measure(0, 3), ZAZTag("slu]"), 4242, 700);
    ASSERT_TRUE(Run(marker));
    ASSERT_NE(pSlur->GetEndEnd(), nullptr);
    EXPECT_EQ(pSlur->GetEndEnd()->GetID(), 4242u);
    EXPECT_EQ(pSlur->GetEndEnd()->GetParentMeasureObject(), m_doc.Measure(0, 3));
}

TEST_F(SpanAtomsEdgeTest, ATieMovedToAnotherStaffAndBackReturnsOnUndo)
{
    TieTwoNotes(Grid());
    Finish();
    CTieChunkData* pTie = SpanOn<CTieChunkData>(m_doc, 0);
    Step([&](CScoreOperator& op) {
        // The atom moves the tie itself and makes no copy, so pTie stays usable throughout and the
        // checks can compare addresses.
        EXPECT_TRUE(op.ExecuteAtom(std::make_unique<COpLongChunkChangeStaff>(pTie, m_doc.Staff(1))));
    });
    EXPECT_EQ(pTie->GetStaffObject(), m_doc.Staff(1));
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 0), nullptr);
    Step([&](CScoreOperator& op) {
        EXPECT_TRUE(op.ExecuteAtom(std::make_unique<COpLongChunkChangeStaff>(pTie, m_doc.Staff(0))));
    });
    EXPECT_EQ(pTie->GetStaffObject(), m_doc.Staff(0));
    // The two moves are separate steps, undone newest first: the first undo puts the tie back on
    // row 1, the second on row 0.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 1), pTie);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 0), pTie);
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 1), nullptr);
}

// A tie whose notes lie on another staff follows them as one recorded staff change.
TEST_F(SpanAtomsEdgeTest, ATieFollowsItsNotesToTheirStaffAndUndoTakesItBack)
{
    CStemChunk* pFirst = Grid().Chord(0, 1, 0, 0, CDurationChunk::kQuarter, 0, {kNote});
    CStemChunk* pSecond = Grid().Chord(0, 1, 8192, 0, CDurationChunk::kQuarter, 0, {kNote});
    // The tie is put on row 1 on purpose although both notes are on row 0, which gives
    // CorrectStaffAttachment something to correct.
    CTieChunkData* pTie = Grid().Tie(1, pFirst->GetFirstNote(), pSecond->GetFirstNote());
    Finish();
    Step([&](CScoreOperator& op) { pTie->CorrectStaffAttachment(&op); });
    EXPECT_EQ(LastStepSize(), 1u);
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 0), pTie);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 1), pTie);
    EXPECT_EQ(SpanOn<CTieChunkData>(m_doc, 0), nullptr);
    // The move to row 0 and back must leave the tie bound to the same note object.
    EXPECT_EQ(pTie->GetBeginNote(), pFirst->GetFirstNote());
}

// Within a step, repeated changes of one value of one object join into one atom that keeps the
// oldest value, while another property, end or point index gets its own atom. LastStepSize() shows
// the joining, Undo() the value kept.
TEST_F(SpanAtomsEdgeTest, DragsJoinPerValueAndDifferentValuesStaySeparate)
{
    Grid().Spanning<CHairpinChunkData>(1, 1, 0, 1, 9000, 0);
    BeamTwoEighths(Grid());
    Grid().Slur(1, 3, 0, 3, 9000);
    Grid().Jump(3, REPEAT_DC_AL_CODA);
    Finish();

    // A hairpin dragged up and down: one base-pitch atom from the pitch before the drag.
    CHairpinChunkData* pHairpin = SpanOn<CHairpinChunkData>(m_doc, 1);
    const int pitch = pHairpin->GetBasePitchEx();
    // The pitch goes up by 768 and ends 256 above the start, so the five calls leave a real change
    // behind. Had the joined atom kept a later old value, undo would stop at a pitch passed on the
    // way.
    Step([&](CScoreOperator& op) {
        for (int step : {1, 2, 3, 2, 1})
            pHairpin->SetBasePitchExOp(&op, pitch + 256 * step);
    });
    EXPECT_EQ(LastStepSize(), 1u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pHairpin->GetBasePitchEx(), pitch);

    // Two properties of one span are two atoms.
    Step([&](CScoreOperator& op) {
        // This step is not undone. It stays below the beam's step, which is the one the next
        // Undo() takes back.
        pHairpin->SetProperty(&op, 0, 2);
        pHairpin->SetProperty(&op, 1, 1);
    });
    EXPECT_EQ(LastStepSize(), 2u);

    // Two beam ends: two atoms, and undo restores both.
    CBeamChunkData* pBeam = SpanOn<CBeamChunkData>(m_doc, 0);
    const int32_t left = pBeam->GetLeftPitchEx();
    const int32_t right = pBeam->GetRightPitchEx();
    // Eight calls give two atoms, four calls to each end. The right end finishes 256 higher and
    // the left end 256 lower.
    Step([&](CScoreOperator& op) {
        for (int step = 1; step <= 4; ++step)
            pBeam->SetRightPitchEx(&op, right + 64 * step);
        for (int step = 1; step <= 4; ++step)
            pBeam->SetLeftPitchEx(&op, left - 64 * step);
    });
    EXPECT_EQ(LastStepSize(), 2u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pBeam->GetLeftPitchEx(), left);
    EXPECT_EQ(pBeam->GetRightPitchEx(), right);

    // Curve points join per index.
    CSlurChunkData* pSlur = SpanOn<CSlurChunkData>(m_doc, 1);
    const CArcPoint first = pSlur->GetPoint(1);
    // Six calls give two atoms: five moves of point 1 join, and the move of point 2 stands alone.
    Step([&](CScoreOperator& op) {
        for (int step = 1; step <= 5; ++step)
            pSlur->SetPoint(&op, 1, {first.x + step, first.y - step});
        pSlur->SetPoint(&op, 2, {10, 20});
    });
    EXPECT_EQ(LastStepSize(), 2u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pSlur->GetPoint(1), first);

    // A coda dragged in ten steps, the last ones only sideways: one atom.
    CJumpChunk* pCoda = m_doc.System(2)->GetEndBarline()->GetJumpSymbol(0);
    const int32_t y = pCoda->GetVerticalPosition();
    const int32_t x = pCoda->GetOffset();
    // From step 5 on the height stays at y + 160 while the offset runs on to x + 500. A move that
    // changes one of the two coordinates must still join the earlier ones.
    Step([&](CScoreOperator& op) {
        for (int32_t step = 1; step <= 10; ++step)
            pCoda->SetPos(&op, y + 32 * std::min(step, 5), x + 50 * step);
    });
    EXPECT_EQ(LastStepSize(), 1u);
    EXPECT_EQ(pCoda->GetOffset(), x + 500);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pCoda->GetVerticalPosition(), y);
    EXPECT_EQ(pCoda->GetOffset(), x);
}

TEST_F(SpanAtomsEdgeTest, ValuesChangedTogetherComeBackTogether)
{
    Grid().Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 9000, 0)->ChangeBeginEndValues(nullptr, 60, 90);
    Grid().Tuplet(1, 2, 0, 2, 16000);
    Grid().Slur(0, 3, 0, 4, 9000)->SetExtendDurationValue(4, true);
    Finish();
    auto* pAccel = SpanOn<CAccelerandoChunkData>(m_doc, 0);
    auto* pTuplet = SpanOn<CTupletChunkData>(m_doc, 1);
    auto* pSlur = SpanOn<CSlurChunkData>(m_doc, 0);
    // The text is kept along with the counts because the new ratio may change it too, and undo
    // must restore all three.
    const int actual = pTuplet->GetActual();
    const int normal = pTuplet->GetNormal();
    const CString text = pTuplet->GetText();
    // Three spans are changed in one step, each through a setter that writes two values. A single
    // undo must bring back both halves of each pair.
    Step([&](CScoreOperator& op) {
        pAccel->ChangeBeginEndValues(&op, 100, 140);
        EXPECT_TRUE(pTuplet->SetData(&op, CTupletChunkData::Ratio{4, 7}));
        pSlur->ChangeExtendDurationValue(&op, 1, false);
    });
    EXPECT_EQ(pTuplet->GetActual(), 7);
    EXPECT_TRUE(pSlur->IsExtendDurationOff());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pAccel->GetBeginValue(), 60);
    EXPECT_EQ(pAccel->GetEndValue(), 90);
    EXPECT_EQ(pTuplet->GetActual(), actual);
    EXPECT_EQ(pTuplet->GetNormal(), normal);
    EXPECT_EQ(pTuplet->GetText(), text);
    // The extension is back to 4 and switched on; the edit had made it 1 and off.
    EXPECT_FALSE(pSlur->IsExtendDurationOff());
    EXPECT_EQ(pSlur->GetExtendDuration(), 4);
}

TEST_F(SpanAtomsEdgeTest, DeletionsComeBackUnderTheirIdsWithTheirValues)
{
    auto* pBuilt = Grid().Spanning<CCrescendoChunkData>(0, 0, 500, 3, 8000, 1);
    // The end level of 1400 is above 1000 and is expected back as it is, not clipped.
    pBuilt->ChangeBeginEndPermill(nullptr, 250, 1400);
    BeamTwoEighths(Grid());
    Grid().GuitarChord(1, 2, 3000, AMinor(), 2)->SetBasePitchExDirect(0x8801000);
    Finish();

    const uint32_t crescendoID = SpanOn<CCrescendoChunkData>(m_doc, 0)->GetID();
    Step([&](CScoreOperator& op) { SpanOn<CCrescendoChunkData>(m_doc, 0)->Remove(&op, nullptr); });
    EXPECT_EQ(SpanOn<CCrescendoChunkData>(m_doc, 0), nullptr);
    ASSERT_TRUE(Undo());
    // Looked up afresh, as a pointer from before the deletion must not be relied on. The ID is
    // what stays the same.
    auto* pCrescendo = SpanOn<CCrescendoChunkData>(m_doc, 0);
    ASSERT_NE(pCrescendo, nullptr);
    EXPECT_EQ(pCrescendo->GetID(), crescendoID);
    EXPECT_EQ(pCrescendo->GetBeginPermill(), 250);
    EXPECT_EQ(pCrescendo->GetEndPermill(), 1400);
    EXPECT_NE(pCrescendo->GetBeginEnd(), nullptr);

    // A deleted beam comes back bound to its stems.
    CBeamChunkData* pBeam = SpanOn<CBeamChunkData>(m_doc, 0);
    // A copy of the list, because the beam it comes from is about to be removed. The stems outlive
    // the beam, so their addresses can be compared after undo, in the same order.
    const std::vector<CDurationChunk*> stems = pBeam->GetStems();
    Step([&](CScoreOperator& op) { pBeam->Remove(&op, nullptr); });
    // Removing the beam must also clear the link from the stem's side, or the stem would point to
    // a beam that has left the score.
    EXPECT_EQ(stems.front()->GetBeam(), nullptr);
    ASSERT_TRUE(Undo());
    pBeam = SpanOn<CBeamChunkData>(m_doc, 0);
    ASSERT_NE(pBeam, nullptr);
    EXPECT_EQ(pBeam->GetStems(), stems);
    EXPECT_EQ(stems.back()->GetBeam(), pBeam);

    auto* pChord = m_doc.Find<CGuitarChordChunk>(m_doc.Measure(1, 2));
    const uint32_t chordID = pChord->GetID();
    Step([&](CScoreOperator& op) { pChord->Remove(&op, nullptr); });
    EXPECT_EQ(m_doc.Find<CGuitarChordChunk>(m_doc.Measure(1, 2)), nullptr);
    ASSERT_TRUE(Undo());
    pChord = m_doc.Find<CGuitarChordChunk>(m_doc.Measure(1, 2));
    ASSERT_NE(pChord, nullptr);
    EXPECT_EQ(pChord->GetID(), chordID);
    EXPECT_EQ(pChord->GetData().position, AMinor().position);
    EXPECT_EQ(pChord->GetData().root, AMinor().root);
    // The display mode and the base pitch are stored apart from the chord data, so they are
    // checked on their own.
    EXPECT_EQ(pChord->GetDisplayMode(), 2);
    EXPECT_EQ(pChord->GetBasePitchEx(), 0x8801000);
}

TEST_F(SpanAtomsEdgeTest, AnAlternativeEndingRenumbersTheBarlinesBothWays)
{
    Finish();
    // The first number moved without a renumbering: the ending's atom renumbers, and so does
    // its undo.
    m_doc.Builder().Document().SetPropertyValue_int(CSystemManager::kPropFirstMeasureNumber, 10);
    CBarlineChunk* pBarline = m_doc.System(1)->GetEndBarline();
    // Nothing has been renumbered since the first number became 10, so the count seen next comes
    // from this edit: System(3) is three further on, 10 + 3 = 13.
    Step([&](CScoreOperator& op) { pBarline->SetAltRepeatNum(&op, 2); });
    EXPECT_EQ(pBarline->GetAltRepeatNum(), 2u);
    const int number = m_doc.System(3)->GetBeginingBarlineNumber();
    EXPECT_EQ(number, 13);
    // The first number changes once more outside the undo history. Undo must count again from 20
    // and reach 20 + 3 = 23; putting back a remembered number would not give that.
    m_doc.Builder().Document().SetPropertyValue_int(CSystemManager::kPropFirstMeasureNumber, 20);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pBarline->GetAltRepeatNum(), 0u);
    EXPECT_EQ(m_doc.System(3)->GetBeginingBarlineNumber(), 23);
}

// Atoms outlive their objects and guard the indexes they store: each of these fails and leaves
// the score as it was.
TEST_F(SpanAtomsEdgeTest, AtomsOnMissingSpansWrongKindsOrBadIndexesChangeNothing)
{
    Grid().Slur(0, 1, 1000, 2, 9000);
    Grid().Spanning<CHairpinChunkData>(1, 1, 0, 1, 9000, 0);
    Grid().Jump(3, REPEAT_SEGNO);
    Finish();
    CSlurChunkData* pSlur = SpanOn<CSlurChunkData>(m_doc, 0);
    CHairpinChunkData* pHairpin = SpanOn<CHairpinChunkData>(m_doc, 1);
    const test::Bytes before = m_doc.Save();

    // One below the first index, one past the last valid one, and one far outside. The index is
    // printed so that a failure names it.
    for (int32_t index : {-1, 4, 1000}) {
        COpArcChangePoint point(pSlur, index, {1, 2});
        EXPECT_FALSE(Run(point)) << index;
    }
    COpLongChunkCreate unknown(m_doc.Staff(0), ZAZTag("zzz-"), 5151, 0);
    EXPECT_FALSE(Run(unknown));
    // An ID already in use must be refused, since spans are found by ID and two under the same one
    // could not be told apart.
    COpLongChunkCreate taken(m_doc.Staff(0), CSlurChunkData::kTag, pSlur->GetID(), 0);
    EXPECT_FALSE(Run(taken));
    COpLongChunkAssociate notBound(pSlur, FirstStem(m_doc, 0, 1));
    EXPECT_FALSE(Run(notBound));
    EXPECT_EQ(m_doc.Save(), before);

    // Once the hairpin is gone, its value atoms fail; its deletion still succeeds.
    COpLongChunkBasePitchEx pitch(pHairpin, 0, 1234);
    COpDynamicsBeginEndPermill levels(pHairpin, 0, {1, 2});
    // The three atoms are made while the hairpin exists. After the deletion the test works through
    // the atoms alone and does not touch pHairpin again.
    COpLongChunkDel deletion(pHairpin);
    ASSERT_TRUE(Run(deletion));
    const test::Bytes gone = m_doc.Save();
    // Makes the atom drop its stored pointers, so that it has to look for the hairpin and finds
    // none. The levels atom must fail without this call too.
    pitch.InvalidatePointers();
    EXPECT_FALSE(Run(pitch));
    EXPECT_FALSE(Run(levels));
    // Deleting what is already gone counts as success, and the bytes must stay the same.
    EXPECT_TRUE(Run(deletion));
    EXPECT_EQ(m_doc.Save(), gone);

    CJumpChunk* pJump = m_doc.System(2)->GetEndBarline()->GetJumpSymbol(0);
    // Made before the deletion, so that the move still refers to the symbol once it has gone.
    COpJumpSymbolPos move(pJump, 1, 2);
    COpJumpSymbolDel jumpDeletion(pJump);
    ASSERT_TRUE(Run(jumpDeletion));
    EXPECT_FALSE(Run(move));
    // Unlike the deletion of a span above, deleting a jump symbol a second time fails.
    EXPECT_FALSE(Run(jumpDeletion));
    EXPECT_EQ(m_doc.System(2)->GetEndBarline()->GetNumJumpSymbols(), 0u);
}

} // namespace
} // namespace vq
