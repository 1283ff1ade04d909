// Each structural edit made through the setter that records its atom: undo saves the bytes of
// before the edit, redo those of after it, twice over; then the edges where the bytes alone do
// not tell the story.

#include "Mac/MacMFC/Rect.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/ScoreAtoms/OpClefAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSignatureAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Checks the atoms of structural score edits in two ways. A table of build and edit pairs is run
// through the helper that saves the document around edit, undo and redo and compares the bytes.
// The fixture tests then look at things the bytes can hide: how many atoms a drag leaves, whether
// the same object comes back, which ids are used, and what an atom does when its target is gone.
// Music is built first, then the document is finished, and edits come after that. Deletions follow
// a fixed order, contents before the object that holds them.
constexpr int kStaves = 2;
// Each staff has one measure per system here, so this is also the number of measures in a staff;
// the last index is 6.
constexpr int kSystems = 7;

// The clef the music placed inside a measure at kMidClef: wherever the spacing moved it, the
// measure's clef farthest from its beginning.
CClefChunk* ClefAt(CMeasure* pMeasure, int32_t /*nPlacedAt*/)
{
    // Clefs at position 0 are passed over, since they belong to the beginning of the measure. Of
    // several others the one with the greatest position wins, and the first of equals. Null if the
    // measure has no clef past its beginning.
    CClefChunk* pFound = nullptr;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pClef = dynamic_cast<CClefChunk*>(pChunk);
        if (pClef && pClef->GetLogicalPos() > 0 && (!pFound || pClef->GetLogicalPos() > pFound->GetLogicalPos()))
            pFound = pClef;
    }
    return pFound;
}

// One row of the table. The two functions are plain pointers, so the lambdas given for them cannot
// capture; whatever they need comes through their arguments or the constants.
struct AtomCase
{
    const char* name;
    void (*build)(ScoreBuilder& grid);
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
    // False for an edit that has to leave the saved bytes as they were, such as showing a measure
    // that is visible already. Rows that do not name it expect a change.
    bool bChanges = true;
};

// Must be above 0, or ClefAt would take the clef for the one at the beginning of the measure.
constexpr int32_t kMidClef = 8;
constexpr int32_t kTextAt = 500;
constexpr int32_t kSymbolAt = 300;
constexpr int32_t kForte = 3;

// Runs an atom in the open transaction, for the changes whose setter is not built yet.
void RunAtom(CScoreOperator& op, std::unique_ptr<CAtomOperation> pAtom)
{
    // Hands the atom over to the operator. A refused atom fails the test but does not stop the
    // edit, so the steps after it still run.
    EXPECT_TRUE(op.ExecuteAtom(std::move(pAtom)));
}

const AtomCase kCases[] = {
    {"clef type", [](ScoreBuilder& grid) { grid.Clef(0, 2, CLEF_BASS, kMidClef); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         ClefAt(doc.Measure(0, 2), kMidClef)->SetClefType(&op, CLEF_ALTO);
     }},
    {"clef insertion", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CClefChunk* pClef = CClefChunk::InsertClef(&op, doc.Measure(1, 3), kMidClef, op.GetNewID());
         // The type is a second change on the clef just made; undo has to take it back while the
         // clef is still there, before the insertion itself is undone.
         pClef->SetClefType(&op, CLEF_BASS);
     }},
    {"clef deletion keeps type and tuning",
     [](ScoreBuilder& grid) {
         grid.Clef(1, 4, CLEF_TABULATURE, kMidClef);
         CClefChunk* pClef = ClefAt(grid.Measure(1, 4), kMidClef);
         // Tunes the six strings to 40, 45, 50, 55, 60 and 65, so a clef that came back without
         // its own tuning would save other bytes.
         for (int string = 0; string < 6; ++string)
             pClef->SetMidiPitchForTabulatureStringDirect(string, 40 + 5 * string);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { ClefAt(doc.Measure(1, 4), kMidClef)->Remove(&op, nullptr); }},
    // A text stands behind the clef at its position; the clef comes back before it.
    {"clef deletion keeps its place among chunks at its position",
     [](ScoreBuilder& grid) {
         grid.Clef(1, 4, CLEF_BASS, kMidClef);
         grid.Place<CTextChunk>(1, 4, kMidClef);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { ClefAt(doc.Measure(1, 4), kMidClef)->Remove(&op, nullptr); }},
    {"tablature string pitch",
     [](ScoreBuilder& grid) {
         grid.Clef(0, 1, CLEF_TABULATURE, kMidClef);
         CClefChunk* pClef = ClefAt(grid.Measure(0, 1), kMidClef);
         for (int string = 0; string < 6; ++string)
             pClef->SetMidiPitchForTabulatureStringDirect(string, 40 + 5 * string);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // String 3 goes from 40 + 5 * 3 = 55 to 62; undo has to bring back the 55 and leave the
         // other five strings alone.
         ClefAt(doc.Measure(0, 1), kMidClef)->SetMidiPitchForTabulatureString(&op, 3, 62);
     }},
    {"key change", [](ScoreBuilder& grid) { grid.Key(0, 1, 2); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(0, 1)->GetKeySignature()->Set(&op, 3, CKeySignatureChunk::kFlats, false);
     }},
    {"key inserted mid-staff", [](ScoreBuilder& grid) { grid.Key(0, 0, 2); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Measure 3 has no signature of its own before this, just the one running on from measure
         // 0. The new one takes over the measures from 3 to the end, and undo must give them all
         // back to the old one.
         doc.Measure(0, 3)->SetKeySignature(&op, 4, CKeySignatureChunk::kFlats, false);
     }},
    {"key deletion",
     [](ScoreBuilder& grid) {
         grid.Key(1, 0, 1);
         // A second signature after the one at measure 0, so the deletion below happens in the
         // middle of a staff that has an earlier key.
         grid.Key(1, 2, 3, CKeySignatureChunk::kFlats);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(1, 2)->GetKeySignature()->Remove(&op, nullptr);
     }},
    {"time change", [](ScoreBuilder& grid) { grid.Time(0, 4, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.System(0)->GetTimeSignature()->SetNumDenom(&op, 3, 4, false);
     }},
    {"time inserted at system 5 of a run", [](ScoreBuilder& grid) { grid.Time(0, 4, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(4)->SetTimeSignature(&op, 6, 8); }},
    {"first time deleted", [](ScoreBuilder& grid) { grid.Time(0, 2, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(0)->GetTimeSignature()->Remove(&op, nullptr); }},
    {"stored denominator 0 restored", [](ScoreBuilder& grid) { grid.Time(0, 3, 0).Time(3, 5, 8); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The 0 is not a usable denominator, yet it is what the score had stored. Undo has to
         // write back that 0 and not a tidied value, or the saved bytes differ.
         doc.System(0)->GetTimeSignature()->SetNumDenom(&op, 6, 8, true);
         doc.System(3)->GetTimeSignature()->Remove(&op, nullptr);
     }},
    {"vertical event inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpMeasureChunkIns>(doc.Measure(0, 1), CVerticalEventChunk::kTag, 1000,
                                                          op.GetNewID(), 0));
     }},
    {"text deleted", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 2, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpMeasureChunkDel>(doc.Find<CTextChunk>(doc.Measure(0, 2))));
     }},
    {"text dragged", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 2, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CTextChunk* pText = doc.Find<CTextChunk>(doc.Measure(0, 2));
         // The three moves join into one atom, from the text's first position to 800;
         // DragsAreOneAtomAndAMeasureChangeKeepsTheObject checks the count.
         for (int32_t position : {600, 700, 800})
             pText->MoveTo(&op, position);
     }},
    {"clef moved past a chord",
     [](ScoreBuilder& grid) {
         grid.Clef(0, 2, CLEF_BASS, kMidClef);
         grid.Chord(0, 2, 4000, 0, CDurationChunk::kQuarter, 0, {0x88004});
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { ClefAt(doc.Measure(0, 2), kMidClef)->MoveTo(&op, 12000); }},
    {"text to another measure", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 2, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Both the staff and the column change, so the atom has to remember the whole cell the
         // text came from.
         RunAtom(op, std::make_unique<COpMeasureChunkChangeMeasure>(doc.Find<CTextChunk>(doc.Measure(0, 2)),
                                                                    doc.Measure(1, 3)));
     }},
    {"expression named", [](ScoreBuilder& grid) { grid.Place<CExpressionChunk>(0, 1, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CExpressionChunk>(doc.Measure(0, 1))->SetUncommonName(&op, CString("dolce"));
     }},
    {"name on a kind without one", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 2, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A text takes no such name, so the call has to leave the score alone and undo and redo
         // have nothing to show.
         doc.Find<CTextChunk>(doc.Measure(0, 2))->SetUncommonName(&op, CString("dolce"));
     },
     false},
    {"simple symbol pitch", [](ScoreBuilder& grid) { grid.Place<CBreathChunk>(1, 1, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpMeasureChunkSimplePosPitch>(doc.Find<CBreathChunk>(doc.Measure(1, 1)), 1234));
     }},
    {"dynamic inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The arguments do not stand in the order COpMeasureChunkIns takes them: here the kind
         // comes third and the position last, there the position comes third. All are integers, so
         // the compiler accepts a mix-up.
         RunAtom(op, std::make_unique<COpSimpleMeasureChunkIns>(doc.Measure(0, 1), CDynaSymbolChunk::kTag, kForte,
                                                                op.GetNewID(), kSymbolAt));
     }},
    {"dynamic deleted", [](ScoreBuilder& grid) { grid.Place<CDynaSymbolChunk>(0, 1, kSymbolAt, kForte); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpSimpleMeasureChunkDel>(doc.Find<CDynaSymbolChunk>(doc.Measure(0, 1))));
     }},
    // Undo gives a deleted chunk its place in front of the chunks at its position again.
    {"text deleted in front of another",
     [](ScoreBuilder& grid) {
         grid.Place<CTextChunk>(0, 2, kTextAt);
         grid.Place<CTextChunk>(0, 2, kTextAt);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpMeasureChunkDel>(doc.Find<CTextChunk>(doc.Measure(0, 2))));
     }},
    {"dynamic deleted in front of another",
     [](ScoreBuilder& grid) {
         grid.Place<CDynaSymbolChunk>(0, 1, kSymbolAt, kForte);
         // A breath, unlike the dynamic, so the two chunks coming back in the wrong order would
         // show in the bytes.
         grid.Place<CBreathChunk>(0, 1, kSymbolAt);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpSimpleMeasureChunkDel>(doc.Find<CDynaSymbolChunk>(doc.Measure(0, 1))));
     }},
    {"controller data", [](ScoreBuilder& grid) { grid.Place<CControlEvChunk>(1, 2, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CControlEvChunk* pChunk = doc.Find<CControlEvChunk>(doc.Measure(1, 2));
         // A copy of the chunk's data: the two values are replaced, the other fields go into the
         // atom as they are, and the chunk itself keeps its data until the atom runs.
         CMidiChunkData data = pChunk->GetData();
         data.value1 = 7;
         data.value2 = 90;
         RunAtom(op, std::make_unique<COpMidiChunkChg>(pChunk, data));
     }},
    {"controller removed",
     [](ScoreBuilder& grid) {
         CControlEvChunk::Create(nullptr, grid.Measure(1, 2), grid.Generator().GetNewID(), 0, 1, 7, 90);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.Find<CControlEvChunk>(doc.Measure(1, 2))->Remove(&op, nullptr));
     }},
    {"barline dragged", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         for (int32_t width : {3000, 4000, 3500})
             doc.System(2)->Resize(&op, width);
     }},
    {"system parameter", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.System(1)->SetFavouriteSystemParam(&op, CSystem::kLeftIndent, 250);
     }},
    {"multi-measure rest", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(1)->SetMultiRest(&op, 4); }},
    {"cells swapped", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 1, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Trades the cell at staff 0, system 1 for the one at staff 1, system 3. The text placed
         // in the first makes the trade visible in the bytes.
         RunAtom(op, std::make_unique<COpSwapMeasures>(doc.Staff(0), doc.System(1), doc.Staff(1), doc.System(3)));
     }},
    {"cells swapped twice", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(0, 1, kTextAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The second swap cancels the first, so the bytes end as they began although the step
         // holds real changes.
         for (int time = 0; time < 2; ++time)
             RunAtom(op, std::make_unique<COpSwapMeasures>(doc.Staff(0), doc.System(1), doc.Staff(1), doc.System(3)));
     },
     false},
    {"measure hidden", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(1, 2)->Show(&op, false); }},
    {"visible measure shown", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(1, 2)->Show(&op, true); }, false},
    {"repeat the previous measure", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(0, 3)->SetRepeatLastMeasure(&op, true); }},
    {"measure distances", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(0, 3)->SetFavouriteDistances(&op, 11, 22, 33); }},
    {"recognition rectangle", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op,
                 std::make_unique<COpMeasureRecogRect>(doc.Measure(0, 3), 0, CRecogRect(2, CRect(10, 20, 300, 400))));
     }},
    {"measure deleted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CMeasure* pMeasure = doc.Measure(1, 2);
         pMeasure->Show(&op, false);
         RunAtom(op, std::make_unique<COpMeasureDel>(pMeasure));
         // The new measure saves the same bytes as the one deleted, though it has another id and
         // the old one was hidden first; hence the false below.
         RunAtom(op, std::make_unique<COpMeasureCreate>(doc.Staff(1), doc.System(2), op.GetNewID()));
     },
     false},
    {"system deleted", [](ScoreBuilder& grid) { grid.Width(3, 5000); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CSystem* pSystem = doc.System(3);
         // The width of 5000 goes back to the default in an atom of its own before the deletion.
         // Undo re-creates the system and then, through this atom, gives it the 5000 again.
         pSystem->Resize(&op, CSystem::kDefaultFavouriteWidth);
         // The column is emptied on both staves before the system goes. Undo runs the other way
         // round, so the system exists again before its measures are put back.
         for (int row = 0; row < kStaves; ++row) {
             CMeasure* pMeasure = doc.Measure(row, 3);
             pMeasure->Show(&op, false);
             RunAtom(op, std::make_unique<COpMeasureDel>(pMeasure));
         }
         RunAtom(op, std::make_unique<COpSystemDel>(pSystem, true));
     }},
    {"system inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Drawn on a line of its own, so that it comes before the id passed below; C++ does not
         // fix the order of two calls in one argument list.
         const uint32_t systemID = op.GetNewID();
         RunAtom(op, std::make_unique<COpSystemIns>(doc.Part(0), systemID, op.GetNewID(), 2, false));
         // The inserted system starts without measures and needs one on each staff. System(2) now
         // means the new one; the system that was there has moved on to 3.
         for (int row = 0; row < kStaves; ++row)
             RunAtom(op, std::make_unique<COpMeasureCreate>(doc.Staff(row), doc.System(2), op.GetNewID()));
     }},
    {"score parameter", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpScoreParam>(&doc.Builder().Score(), 0, 1));
     }},
    {"default tempo", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op,
                 std::make_unique<COpScoreDefaultTempo>(&doc.Builder().Score(), 0, ScoreTempoTraits::Value{8, 1, 72}));
     }},
    {"text styles", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A copy is changed and given to the atom, so the score keeps its old styles until the
         // atom runs and can note them for undo. The voices and page templates below are handled
         // the same way.
         CETextStyleMgr styles = doc.Builder().Score().GetTextStyles();
         styles.AddRecogStyle(17, true);
         RunAtom(op, std::make_unique<COpScoreTextStylesChange>(&doc.Builder().Score(), 0, styles));
     }},
    {"voices", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CVoices voices = doc.Builder().Score().GetVoices();
         voices.AddVoice();
         RunAtom(op, std::make_unique<COpScoreVoicesChange>(&doc.Builder().Score(), 0, voices));
     }},
    {"title and composer", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpScoreTitleComposer>(
                         &doc.Builder().Score(), 0, ScoreTitleComposerTraits::Value{CString("Air"), CString("Anon")}));
     }},
    {"drum track", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The track refers to its part by id, not by index or pointer.
         ScoreDrumTrackTraits::Value track{CDrumPatternList(), doc.Part(0)->GetID()};
         track.patterns.Add("Beat", 1, 4);
         RunAtom(op, std::make_unique<COpScoreDrumTrack>(&doc.Builder().Score(), 0, track));
     }},
    {"part renamed twice", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpPartName>(doc.Part(0), 0, CString("Flute")));
         // Follows the first renaming in the same step, so undo has to pass over Flute and arrive
         // at the name the part was built with.
         RunAtom(op, std::make_unique<COpPartName>(doc.Part(0), 0, CString("Oboe")));
     }},
    {"part parameter", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpPartParam>(doc.Part(0), CPart::kComposerPosition, 320));
     }},
    {"page templates", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CPageInfoManager templates = doc.Part(0)->GetPageTemplates();
         templates.AppendRecognizedPageInfo(CPageInfo());
         RunAtom(op, std::make_unique<COpPartPageTemplates>(doc.Part(0), 0, templates));
     }},
    {"part inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument&, CScoreOperator& op) {
         // The position comes first, then the ids of the part, its staff, system, measure,
         // beginning barline and end barline: a new part has one of each. At position 0 it goes in
         // front of the existing part. A braced list is evaluated from left to right, so the ids
         // are drawn in that order.
         PartIDs ids{0, op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID()};
         RunAtom(op, std::make_unique<COpPartIns>(ids));
     }},
    {"staff bracketing", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Staff(1)->SetBracketing(&op, 0x700); }},
    {"staff names", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpStaffNameAbbr>(doc.Staff(0), 0,
                                                        StaffNameAbbrTraits::Value{CString("Violin"), CString("Vl.")}));
     }},
    {"staff template", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpStaffTemplate>(doc.Staff(0), 0, 3));
     }},
    {"drum map back to the previous one",
     [](ScoreBuilder& grid) {
         CDrumSet drums = grid.Staff(1)->GetDrumSet();
         // Gives the staff a map that differs from a fresh CDrumSet, so that the edit has
         // something to change and undo something to restore.
         drums.SetWithSwap(5, 3, 40);
         grid.Staff(1)->SetDrumSetDirect(drums);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpStaffDrumSet>(doc.Staff(1), 0, CDrumSet()));
     }},
    {"staff inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         RunAtom(op, std::make_unique<COpStaffIns>(doc.Part(0), 1, op.GetNewID(), STAFF_NORMAL));
         // The new staff has taken index 1 and pushed the old one to 2, so Staff(1) is the new
         // staff here. It needs a measure for each of the seven systems.
         for (int column = 0; column < kSystems; ++column)
             RunAtom(op, std::make_unique<COpMeasureCreate>(doc.Staff(1), doc.System(column), op.GetNewID()));
     }},
    {"staff deleted",
     [](ScoreBuilder& grid) {
         // Bracketing and drum map are given values of their own, so undo has to restore more than
         // a bare staff. The null operator keeps this preparation out of the history.
         grid.Staff(1)->SetBracketing(nullptr, 0x300);
         CDrumSet drums = grid.Staff(1)->GetDrumSet();
         drums.SetWithSwap(5, 3, 40);
         grid.Staff(1)->SetDrumSetDirect(drums);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CStaff* pStaff = doc.Staff(1);
         // From here on the staff is stripped: bracketing, drum map, then the measures. Each goes
         // in an atom of its own, and undo plays them back onto the re-created staff.
         pStaff->SetBracketing(&op, 0);
         RunAtom(op, std::make_unique<COpStaffDrumSet>(pStaff, 0, CDrumSet()));
         for (int column = 0; column < kSystems; ++column) {
             CMeasure* pMeasure = doc.Measure(1, column);
             pMeasure->Show(&op, false);
             RunAtom(op, std::make_unique<COpMeasureDel>(pMeasure));
         }
         // Has to come last, since COpStaffDel refuses a staff that still has measures, as
         // AStaffWithMeasuresIsNotDeleted shows.
         RunAtom(op, std::make_unique<COpStaffDel>(pStaff));
     }},
};

TEST(ScoreAtomsTest, UndoAndRedoGiveTheSavedBytes)
{
    for (const AtomCase& atomCase : kCases) {
        // A document per row, so that no row sees the ids, history or music of another. The row's
        // name goes to the helper to tell which edit is being checked.
        OperationTestDocument doc;
        atomCase.build(doc.Builder().AddPart(kStaves, kSystems, "Part"));
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, atomCase.edit, atomCase.name, atomCase.bChanges);
    }
}

// A document of one part of kStaves by kSystems, built and numbered.
class ScoreAtomsEdgeTest : public ::testing::Test
{
protected:
    ScoreBuilder& Grid() { return *m_pGrid; }
    // To be called once the test has added its music through Grid, and before it looks up chunks
    // or makes an edit.
    void Finish() { m_doc.Finish(); }
    // Runs the edit as one undo step.
    template <class Edit>
    void Step(Edit edit)
    {
        // Whatever the edit records between these two calls is one entry of the history, so one
        // Undo takes all of it back.
        m_doc.Operator().BeginOperation(0);
        edit(m_doc.Operator());
        m_doc.Operator().FinishOperation();
    }

    // Must stay in front of m_pGrid: members are initialised in the order of their declaration,
    // and m_pGrid gets its value by calling into this document.
    OperationTestDocument m_doc;
    ScoreBuilder* m_pGrid = &m_doc.Builder().AddPart(kStaves, kSystems, "Part");
};

TEST_F(ScoreAtomsEdgeTest, DragsAreOneAtomAndAMeasureChangeKeepsTheObject)
{
    Grid().Place<CTextChunk>(0, 2, kTextAt);
    Finish();
    CTextChunk* pText = m_doc.Find<CTextChunk>(m_doc.Measure(0, 2));
    Step([&](CScoreOperator& op) {
        // Recorded singly these would be 500 to 600, 600 to 700 and 700 to 800; joined they are
        // one atom from 500 to 800, and one undo returns to 500.
        for (int32_t position : {600, 700, 800})
            pText->MoveTo(&op, position);
    });
    auto* pStep = dynamic_cast<CMultiOperation*>(m_doc.UndoManager().GetLastOperation());
    ASSERT_NE(pStep, nullptr);
    EXPECT_EQ(pStep->GetCount(), 1u);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(pText->GetLogicalPos(), kTextAt);

    Step([&](CScoreOperator& op) {
        EXPECT_TRUE(op.ExecuteAtom(std::make_unique<COpMeasureChunkChangeMeasure>(pText, m_doc.Measure(1, 3))));
    });
    // Compares pointers, not contents: the very same text has to stand in the new measure, and
    // after undo in the old one, with no copy made on the way.
    EXPECT_EQ(m_doc.Find<CTextChunk>(m_doc.Measure(1, 3)), pText);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Find<CTextChunk>(m_doc.Measure(0, 2)), pText);
    EXPECT_EQ(m_doc.Find<CTextChunk>(m_doc.Measure(1, 3)), nullptr);

    // A barline dragged back to where it started: one resize that changes nothing.
    const int32_t width = m_doc.System(2)->GetFavouriteWidth();
    Step([&](CScoreOperator& op) {
        for (int32_t drag : {3000, 4000, width})
            m_doc.System(2)->Resize(&op, drag);
    });
    pStep = dynamic_cast<CMultiOperation*>(m_doc.UndoManager().GetLastOperation());
    ASSERT_NE(pStep, nullptr);
    // The joined atom starts and ends at the same width, yet it stays in the step and is not
    // dropped.
    EXPECT_EQ(pStep->GetCount(), 1u);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.System(2)->GetFavouriteWidth(), width);
}

TEST_F(ScoreAtomsEdgeTest, AnInsertedEventComesBackWithItsIdAndPosition)
{
    Finish();
    uint32_t id = 0;
    Step([&](CScoreOperator& op) {
        // Kept outside the step because undo deletes the event and a pointer to it would be of no
        // use; redo has to make the new one under this same id.
        id = op.GetNewID();
        op.ExecuteAtom(
            std::make_unique<COpMeasureChunkIns>(m_doc.Measure(0, 1), CVerticalEventChunk::kTag, 1000, id, 0));
    });
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Measure(0, 1)->FindChunkByID(id), nullptr);
    ASSERT_TRUE(m_doc.UndoManager().Redo());
    auto* pEvent = dynamic_cast<CVerticalEventChunk*>(m_doc.Measure(0, 1)->FindChunkByID(id));
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(pEvent->GetLogicalPos(), 1000);
}

TEST_F(ScoreAtomsEdgeTest, SignaturesInsertedMidRunCoverTheRestAndUndoGivesItBack)
{
    Grid().Key(0, 0, 2).Time(0, 4, 4);
    Finish();
    // These pointers tell later whether measures share one signature object, which equal values
    // alone would not prove.
    CKeySignatureChunk* pOldKey = m_doc.Measure(0, 0)->GetKeySignature();
    CTimeSignatureChunk* pOldTime = m_doc.System(0)->GetTimeSignature();
    Step([&](CScoreOperator& op) {
        m_doc.Measure(0, 3)->SetKeySignature(&op, 4, CKeySignatureChunk::kFlats, false);
        m_doc.System(4)->SetTimeSignature(&op, 6, 8);
    });
    CKeySignatureChunk* pNewKey = m_doc.Measure(0, 3)->GetKeySignature();
    CTimeSignatureChunk* pNewTime = m_doc.System(4)->GetTimeSignature();
    EXPECT_NE(pNewKey, pOldKey);
    // The new key runs from measure 3 through 6, and measure 2 just before it keeps the old one.
    // In the same way the new time covers systems 4 to 6 and leaves system 3 alone.
    EXPECT_EQ(m_doc.Measure(0, kSystems - 1)->GetKeySignature(), pNewKey);
    EXPECT_EQ(m_doc.Measure(0, 2)->GetKeySignature(), pOldKey);
    EXPECT_NE(pNewTime, pOldTime);
    EXPECT_EQ(m_doc.System(kSystems - 1)->GetTimeSignature(), pNewTime);
    EXPECT_EQ(m_doc.System(3)->GetTimeSignature(), pOldTime);

    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // One undo covers both insertions. Each column is checked, as a run given back in part would
    // leave some of them pointing at the removed signature.
    for (int column = 0; column < kSystems; ++column) {
        EXPECT_EQ(m_doc.Measure(0, column)->GetKeySignature(), pOldKey) << column;
        EXPECT_EQ(m_doc.System(column)->GetTimeSignature(), pOldTime) << column;
    }
}

TEST_F(ScoreAtomsEdgeTest, DeletingTheFirstTimeSignatureLeavesNone)
{
    Grid().Time(0, 4, 4);
    Finish();
    Step([&](CScoreOperator& op) { m_doc.System(0)->GetTimeSignature()->Remove(&op, nullptr); });
    // There is no earlier signature to take over the run, so all systems are left with null and
    // callers must be ready for that.
    for (int column = 0; column < kSystems; ++column)
        EXPECT_EQ(m_doc.System(column)->GetTimeSignature(), nullptr) << column;
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // The last system stands for the whole run. The numerator is compared instead of the pointer,
    // as undo may have made a new object.
    ASSERT_NE(m_doc.System(kSystems - 1)->GetTimeSignature(), nullptr);
    EXPECT_EQ(m_doc.System(kSystems - 1)->GetTimeSignature()->GetNumerator(), 4);
}

// An atom outlives its objects: once its chunk is gone, or for a kind it cannot make, it
// reports failure and leaves the score as it is.
TEST_F(ScoreAtomsEdgeTest, AtomsOnMissingObjectsOrUnknownTagsChangeNothing)
{
    Grid().Clef(0, 2, CLEF_BASS, kMidClef);
    Finish();
    CClefChunk* pClef = ClefAt(m_doc.Measure(0, 2), kMidClef);
    COpClefChg change(pClef, CLEF_ALTO);
    // These atoms are run by hand and not through an operator, so they have to be given their
    // document first.
    change.SetDocument(&m_doc);
    // Made while the clef still exists; afterwards both the change and its inverse have to cope
    // with the loss.
    std::unique_ptr<COperation> pRevert = change.CreateInverted();
    COpClefDel::DoIt(pClef);
    // Taken after the clef was deleted, so that the comparison at the end covers the refused atoms
    // alone.
    const test::Bytes before = m_doc.Save();
    // The clef behind the atom's pointer has been deleted, so the pointer has to be given up
    // before Execute.
    change.InvalidatePointers();
    EXPECT_FALSE(change.Execute());
    EXPECT_FALSE(pRevert->Execute());

    COpMeasureChunkIns unknown(m_doc.Measure(0, 1), ZAZTag("zzzz"), 100, 9999, 0);
    unknown.SetDocument(&m_doc);
    EXPECT_FALSE(unknown.Execute());
    // The text tag is a known kind, but not one that this atom can make, which is a different
    // refusal from the unknown tag above.
    COpSimpleMeasureChunkIns notSimple(m_doc.Measure(0, 1), CTextChunk::kTag, 0, 9999, 100);
    notSimple.SetDocument(&m_doc);
    EXPECT_FALSE(notSimple.Execute());
    EXPECT_EQ(m_doc.Save(), before);
}

// Parts inserted by an operator without a history (a template, the clipboard) shift the
// indexes; undoing a recorded insertion still deletes the part it made.
TEST_F(ScoreAtomsEdgeTest, UndoingAPartInsertionFindsThePartById)
{
    Finish();
    CScoreOperator& op = m_doc.Operator();
    // Goes in at index 1, behind the fixture's part.
    PartIDs recorded{1, op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID()};
    Step([&](CScoreOperator& stepOperator) {
        EXPECT_TRUE(stepOperator.ExecuteAtom(std::make_unique<COpPartIns>(recorded)));
    });
    PartIDs unrecorded{0, op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID(), op.GetNewID()};
    // Put in front and outside the history, this moves the others up: the fixture's part is now at
    // 1 and the recorded one at 2. An undo that went by the stored index 1 would delete the wrong
    // part.
    ASSERT_NE(COpPartIns::DoIt(&m_doc.Builder().Score(), unrecorded), nullptr);
    CPart* pFirst = m_doc.Part(1);

    ASSERT_TRUE(m_doc.UndoManager().Undo());
    CScore& score = m_doc.Builder().Score();
    ASSERT_EQ(score.GetParts().size(), 2u);
    EXPECT_EQ(score.FindPartByID(recorded.nPartID), nullptr);
    EXPECT_NE(score.FindPartByID(unrecorded.nPartID), nullptr);
    // The fixture's own part must have survived at index 1, where the recorded insertion had once
    // put its part.
    EXPECT_EQ(m_doc.Part(1), pFirst);

    ASSERT_TRUE(m_doc.UndoManager().Redo());
    EXPECT_NE(score.FindPartByID(recorded.nPartID), nullptr);

    // Index 0 is a valid position but no part has this id, so the atom has to fail instead of
    // falling back on the index. The ids left out of the braces are zero.
    COpPartDel missing(PartIDs{0, 4242});
    missing.SetDocument(&m_doc);
    EXPECT_FALSE(missing.Execute());
    EXPECT_EQ(score.GetParts().size(), 3u);
}

// A part brought to a new part's state, then deleted: undo re-creates it under its ids and the
// atoms recorded before the deletion give it its name, width and first-line indent back.
TEST(ScoreAtomsTest, APartDeletionUndoesToTheSavedBytes)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(kStaves, kSystems, "Part");
    // The second part has a single staff, system and measure, the shape in which COpPartIns makes
    // a part, so that undo can build it again from one set of ids.
    doc.Builder().AddPart(1, 1, "Horn").Width(0, 5000);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& document, CScoreOperator& op) {
            CPart* pPart = document.Part(1);
            // The last argument is the index of the part, here and in the Measure and Staff calls
            // of this edit; without it they are used for the first part.
            CSystem* pSystem = document.System(0, 1);
            CMeasure* pMeasure = document.Measure(0, 0, 1);
            RunAtom(op, std::make_unique<COpPartName>(pPart, 0, CString()));
            pSystem->Resize(&op, CSystem::kDefaultFavouriteWidth);
            pSystem->SetFavouriteSystemParam(&op, CSystem::kLeftIndent, 0);
            // Carries the position and the ids alone, with no name, width or indent, which is why
            // those are reset by atoms of their own first. The ids are read here while the objects
            // still exist.
            RunAtom(op, std::make_unique<COpPartDel>(PartIDs{
                            1, pPart->GetID(), document.Staff(0, 1)->GetID(), pSystem->GetID(), pMeasure->GetID(),
                            pSystem->GetBegBarline()->GetID(), pSystem->GetEndBarline()->GetID()}));
        },
        "part deleted");
}

TEST_F(ScoreAtomsEdgeTest, AStaffWithMeasuresIsNotDeleted)
{
    Finish();
    COpStaffDel deletion(m_doc.Staff(1));
    deletion.SetDocument(&m_doc);
    // Both staves still have their seven measures, so the deletion has to be refused and the count
    // stay at 2. The staff has to be emptied first, as the table's staff deletion does.
    EXPECT_FALSE(deletion.Execute());
    EXPECT_EQ(m_doc.Manager()->GetNumOfStaffs(), kStaves);
}

} // namespace
} // namespace vq
