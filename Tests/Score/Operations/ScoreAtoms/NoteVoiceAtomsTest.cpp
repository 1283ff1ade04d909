// Edits of notes, stems, rests, voices, hidden flags and symbol data, each made through the
// setter that records its atom: undo saves the bytes of before the edit, redo those of after
// it, twice over; then the edges the bytes alone do not tell.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Operations/Core/MidiLookup.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

constexpr int kStaves = 2;
constexpr int kSystems = 4;
constexpr int32_t kFirst = 1000;
constexpr int32_t kSecond = 9000;
constexpr int32_t kSymbolAt = 300;
// Staff positions given to the builder; kSpace is one step above kMiddle and kTop four, which lets
// the drag test count upwards from kSpace.
constexpr uint32_t kMiddle = 0x88004;
constexpr uint32_t kSpace = 0x88005;
constexpr uint32_t kTop = 0x88008;
constexpr int32_t kForte = 3;

// The event the music placed at kFirst or kSecond. The spacing moves events but keeps their
// order: kFirst is the measure's first event, kSecond its second.
CVerticalEventChunk* EventAt(CMeasure* pMeasure, int32_t nPosition)
{
    // Any position other than kFirst selects the second event, so the two constants are the values
    // to pass.
    int nIndex = nPosition == kFirst ? 0 : 1;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        // Chunks of other types fail the first test and are not counted. For kSecond the index is
        // 1 at the first event, drops to 0, and matches at the second.
        if (pVE && nIndex-- == 0)
            return pVE;
    }
    // Fewer events than asked for gives null, which VoiceAt passes on.
    return nullptr;
}

// Null when the event is missing, the voice is empty or it holds a chunk of another type; the rest
// in voice 1 is therefore reached with CRestChunk as the argument.
template <class Chunk = CStemChunk>
Chunk* VoiceAt(CMeasure* pMeasure, int32_t nPosition, int nVoice)
{
    CVerticalEventChunk* pVE = EventAt(pMeasure, nPosition);
    return pVE ? dynamic_cast<Chunk*>(pVE->GetVoiceChunk(nVoice)) : nullptr;
}

CNoteChunk* NoteOf(CStemChunk* pStem, int nIndex)
{
    return pStem->GetNotes().GetNoteOnPos(nIndex);
}

// Staff 0, measure 1: a chord of three quarters in voice 0 and a rest in voice 1 at the first
// event; a chord in voice 0 at the second.
void Music(ScoreBuilder& grid)
{
    // The chord and the rest take voices 0 and 1 of the first event, leaving 2 and 3 free. Several
    // tests below depend on exactly this occupancy.
    CStemChunk* pStem = grid.Chord(0, 1, kFirst, 0, CDurationChunk::kQuarter, 0, {kMiddle, kSpace, kTop});
    CNoteChunk* pNote = NoteOf(pStem, 1);
    // The values differ from those the edits set: accidental 0x08 against 0x80, notehead 2 against
    // 5, velocity 70 against 100. An edit that matched them would leave nothing for undo to
    // restore.
    pNote->SetParamDirect(CNoteChunk::kParamAccidental, 0x08);
    pNote->SetParamDirect(CNoteChunk::kParamNotehead, 2);
    pNote->SetBaseVelocityDirect(70);
    pStem->SetParamDirect(kStemParamDots, 1);
    pStem->SetParamDirect(kStemParamFermata, 1);
    pStem->SetHeightDirect(-3000);
    // A local value is changed and then written back as a whole; altering it alone would not reach
    // the stem.
    CStemArticulation articulation = pStem->GetArticulation();
    articulation.bytes[0] = 1;
    articulation.bytes[4] = -1;
    pStem->SetArticulationDirect(articulation);
    // Hidden from the start, so that the "stem shown" case has a flag to clear.
    pStem->SetHiddenDirect(true);
    pStem->SetPermanentVoice(0);
    CRestChunk* pRest = grid.Rest(0, 1, kFirst, 1, CDurationChunk::kQuarter);
    pRest->SetBasePitchDirect(kTop);
    // Takes voice 0 of the second event, so that moving the rest there into that voice must be
    // refused, while voices 1 to 3 are open.
    grid.Chord(0, 1, kSecond, 0, CDurationChunk::kHalf, 0, {kSpace});
}

// Searches by position at each call, so a case does not depend on a pointer taken before an undo.
// The result is null once voice 0 no longer holds a stem.
CStemChunk* FirstStem(OperationTestDocument& doc)
{
    return VoiceAt(doc.Measure(0, 1), kFirst, 0);
}

// Index 1 is the note on kSpace, the one Music gives an accidental, a notehead and a velocity.
CNoteChunk* MarkedNote(OperationTestDocument& doc)
{
    return NoteOf(FirstStem(doc), 1);
}

CRestChunk* TheRest(OperationTestDocument& doc)
{
    return VoiceAt<CRestChunk>(doc.Measure(0, 1), kFirst, 1);
}

// Staff 1, measure 1: a tablature stem with notes on strings 0 and 2.
void Tablature(ScoreBuilder& grid)
{
    grid.Tablature(1, 1);
    // The first number of each pair is the string. Entry 1 of the note list is thus the note on
    // string 2, which gets the velocity.
    CTabulatureStemChunk* pStem = grid.TabStem(1, 1, kFirst, 0, CDurationChunk::kQuarter, 0, {{0, 3}, {2, 5}});
    pStem->GetNotes()[1]->SetBaseVelocityDirect(50);
}

CTabulatureStemChunk* TabStem(OperationTestDocument& doc)
{
    return VoiceAt<CTabulatureStemChunk>(doc.Measure(1, 1), kFirst, 0);
}

// For atoms that a case builds itself instead of going through a setter. The operator takes
// ownership, and a refused atom fails the test.
void RunAtom(CScoreOperator& op, std::unique_ptr<CAtomOperation> pAtom)
{
    EXPECT_TRUE(op.ExecuteAtom(std::move(pAtom)));
}

CTextData ThreeLines()
{
    CTextData text;
    text.GetLines() = {U"one", U"two", U"three"};
    // A style besides the lines gives undo a second property to bring back when the whole text is
    // replaced.
    text.SetStyle(4);
    return text;
}

// One table row: build makes the music and edit performs the change to be undone. Both are plain
// function pointers, so their lambdas cannot capture and must find their objects through the
// document.
struct AtomCase
{
    const char* name;
    void (*build)(ScoreBuilder& grid);
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
    // Passed on to the byte comparison; the rows below all leave it at true.
    bool bChanges = true;
};

const AtomCase kCases[] = {
    // Notes, stems and rests.
    {"note pitch", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { MarkedNote(doc)->SetPitch(&op, 0x88002, false); }},
    {"note accidental", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { MarkedNote(doc)->ChangeAccidental(&op, 0x80); }},
    {"base velocity", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { MarkedNote(doc)->SetBaseVelocity(&op, 100); }},
    {"notehead", Music, [](OperationTestDocument& doc, CScoreOperator& op) { MarkedNote(doc)->SetNotehead(&op, 5); }},
    {"note created", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A failed ASSERT returns from this lambda alone, which is why the lambda has to return
         // void.
         ASSERT_NE(CNoteChunk::Create(&op, FirstStem(doc), 0x88001), nullptr);
     }},
    {"note deleted", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(MarkedNote(doc)->Remove(&op, nullptr)); }},
    {"note to another stem", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The receiving chord already has a note on kSpace, the marked note's own position, so
         // the move brings two notes together there.
         RunAtom(op, std::make_unique<COpNoteHeadChgStem>(MarkedNote(doc), VoiceAt(doc.Measure(0, 1), kSecond, 0)));
     }},
    {"stem created with a note", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Voice 2 of the second event is free. The stem and its note are made in the same step,
         // so one undo must take both away and one redo must bring both back.
         CStemChunk* pStem = CStemChunk::Create(&op, EventAt(doc.Measure(0, 1), kSecond), 2, CDurationChunk::kQuarter);
         ASSERT_NE(pStem, nullptr);
         ASSERT_NE(CNoteChunk::Create(&op, pStem, kTop), nullptr);
     }},
    {"stem deleted", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(FirstStem(doc)->Remove(&op, nullptr)); }},
    {"rest deleted", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(TheRest(doc)->Remove(&op, nullptr)); }},
    {"rest inserted", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The new id is drawn while the atom is built and handed to it, so the inserted rest's
         // identity is settled before the atom runs.
         RunAtom(op, std::make_unique<COpStemIns>(EventAt(doc.Measure(0, 1), kSecond), 3, CRestChunk::kTag,
                                                  CDurationChunk::kHalf, op.GetNewID()));
     }},
    {"stem height dragged", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Three changes from the -3000 that Music set, the last one with the opposite sign. Undo
         // must return to -3000, not to the -2000 of the move before.
         for (int32_t height : {-2500, -2000, 2400})
             FirstStem(doc)->SetHeight(&op, height);
     }},
    {"dots", Music, [](OperationTestDocument& doc, CScoreOperator& op) { FirstStem(doc)->ChangeDots(&op, 1, true); }},
    {"draw priority", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { FirstStem(doc)->SetDrawPriority(&op, 7); }},
    {"fermata", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { TheRest(doc)->SetParam(&op, kStemParamFermata, -1); }},
    {"articulation", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CStemArticulation articulation;
         // Music set bytes 0 and 4. The whole value is replaced here, so undo must bring those two
         // back along with clearing this one.
         articulation.bytes[1] = 1;
         FirstStem(doc)->SetArticulation(&op, articulation);
     }},
    {"rest dragged", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The suffix gives the three entries one type; a braced list mixing int and uint32_t
         // would not compile in this loop.
         for (uint32_t position : {kSpace, kMiddle, 0x88002u})
             TheRest(doc)->SetBasePitch(&op, position);
     }},
    {"tablature note deleted", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(TabStem(doc)->GetNotes()[1]->Remove(&op, nullptr));
     }},
    // Not the stem's last: undo puts it back in front of the other, where it stood.
    {"tablature note deleted before another", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(TabStem(doc)->GetNotes()[0]->Remove(&op, nullptr));
     }},
    {"tablature note created", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // String 4 is free, since the stem has notes on strings 0 and 2.
         ASSERT_NE(CTabulatureNoteChunk::CreateOnLine(&op, TabStem(doc), 4), nullptr);
     }},
    {"tablature fret", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) { TabStem(doc)->GetNotes()[0]->AddNum(&op, 7); }},
    {"tablature note to the second voice", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) { TabStem(doc)->GetNotes()[1]->ChangeVoice(&op, 1); }},
    {"tablature stem to the second voice",
     [](ScoreBuilder& grid) {
         grid.Tablature(1, 1);
         // The stem's single note is all it holds, so moving that note empties the first voice. In
         // the case before, a note stays behind and the stem has to be split.
         grid.TabStem(1, 1, kFirst, 0, CDurationChunk::kQuarter, 0, {{1, 4}});
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { TabStem(doc)->GetNotes()[0]->ChangeVoice(&op, 1); }},
    {"tablature stem deleted", Tablature,
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(TabStem(doc)->Remove(&op, nullptr)); }},
    // Hidden flags.
    {"stem shown", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) { FirstStem(doc)->SetHidden(&op, false); }},
    {"text hidden", [](ScoreBuilder& grid) { grid.Place<CTextChunk>(1, 2, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CTextChunk>(doc.Measure(1, 2))->SetHidden(&op, true);
     }},
    {"key hidden", [](ScoreBuilder& grid) { grid.Key(0, 0, 2); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(0, 0)->GetKeySignature()->SetHidden(&op, true);
     }},
    {"hidden key deleted",
     [](ScoreBuilder& grid) {
         // The second key differs from the first in count and in kind, so putting back a copy of
         // the earlier one would not give the saved bytes.
         grid.Key(1, 0, 1).Key(1, 2, 3, CKeySignatureChunk::kFlats);
         // Set without an operator, so the flag belongs to the starting state; undoing the
         // deletion must restore it together with the key.
         grid.Measure(1, 2)->GetKeySignature()->SetHiddenDirect(true);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(1, 2)->GetKeySignature()->Remove(&op, nullptr);
     }},
    {"time hidden", [](ScoreBuilder& grid) { grid.Time(0, 3, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(0)->GetTimeSignature()->SetHidden(&op, true); }},
    {"hidden time deleted",
     [](ScoreBuilder& grid) {
         grid.Time(0, 4, 4).Time(2, 6, 8);
         // As with the hidden key: the deletion has to remember the flag as well as 6/8, while the
         // 4/4 of system 0 stays.
         grid.System(2)->GetTimeSignature()->SetHiddenDirect(true);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.System(2)->GetTimeSignature()->Remove(&op, nullptr); }},
    {"jump hidden", [](ScoreBuilder& grid) { grid.Jump(2, REPEAT_DS); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The jump built with the number 2 is found at the end barline of system 1.
         doc.System(1)->GetEndBarline()->GetJumpSymbol(0)->SetHidden(&op, true);
     }},
    {"slur hidden",
     [](ScoreBuilder& grid) {
         // The notes come first because the slur runs between the two events they create.
         Music(grid);
         grid.Slur(0, 1, kFirst, 1, kSecond);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Staff(0)->GetLongSymbols().front()->SetHidden(&op, true);
     }},
    // Symbol data.
    {"tempo mark", [](ScoreBuilder& grid) { grid.Place<CTempoMarkChunk>(0, 2, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CTempoMarkChunk>(doc.Measure(0, 2))->OpSetBPM(&op, 84);
     }},
    {"tempo rubato", [](ScoreBuilder& grid) { grid.Place<CTempoRubatoChunk>(0, 2, kSymbolAt); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CTempoRubatoChunk>(doc.Measure(0, 2))->ChangeData(&op, -40);
     }},
    {"tempo symbol", [](ScoreBuilder& grid) { grid.Place<CTempoSymbolChunk>(0, 2, kSymbolAt, 3); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CTempoSymbolChunk>(doc.Measure(0, 2))->ChangeValue(&op, 132);
     }},
    {"dynamic volume", [](ScoreBuilder& grid) { grid.Place<CDynaSymbolChunk>(0, 2, kSymbolAt, kForte); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Find<CDynaSymbolChunk>(doc.Measure(0, 2))->ChangeVolume(&op, 120);
     }},
    {"three text lines to one",
     [](ScoreBuilder& grid) { grid.Place<CTextChunk>(1, 2, kSymbolAt)->SetDataDirect(ThreeLines()); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A fresh text without the style call, so both the line count and the style can change;
         // undo must bring back three lines and style 4.
         CTextData text;
         text.GetLines() = {U"single"};
         doc.Find<CTextChunk>(doc.Measure(1, 2))->SetData(&op, text);
     }},
    // Voices and vertical events.
    {"rest to the next beat in voice 2", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Voice 2 is free at the second event, so event and voice change in one atom: from voice
         // 1 here to voice 2 there.
         RunAtom(op, std::make_unique<COpDurationChunkChangeVe>(TheRest(doc), EventAt(doc.Measure(0, 1), kSecond), 2));
     }},
    {"selected rest moved to the next event", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The move takes what is selected, so the rest has to be marked first; the chord in voice
         // 0 is not selected.
         TheRest(doc)->Select();
         EventAt(doc.Measure(0, 1), kFirst)->MoveSelectedTo(&op, EventAt(doc.Measure(0, 1), kSecond));
     }},
    {"voice swap", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Both voices are occupied, the chord in 0 and the rest in 1, so the two have to trade
         // places.
         RunAtom(op, std::make_unique<COpDurationChunkVoice>(FirstStem(doc), 0, 1));
     }},
    {"permanent voice", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EventAt(doc.Measure(0, 1), kFirst)->SetPermanentVoice(&op, 1);
     }},
    {"grace", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EventAt(doc.Measure(0, 1), kSecond)->SetGrace(&op, kGraceAppoggiatura);
     }},
    {"lyric past the last line",
     [](ScoreBuilder& grid) {
         Music(grid);
         grid.Lyric(0, 1, kFirst, 0, "la");
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EventAt(doc.Measure(0, 1), kFirst)->SetLyricLine(&op, 2, CLyricSyllabe(CString("lu"), '-', 2));
     }},
    {"voices rotated", Music,
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Entry i names the old voice that moves into voice i: voice 0 takes the rest from 1, and
         // voice 3 takes the chord from 0.
         RunAtom(op, std::make_unique<COpVeReorderVoices>(EventAt(doc.Measure(0, 1), kFirst),
                                                          COpVeReorderVoices::Permutation{1, 2, 3, 0}));
     }},
};

TEST(NoteVoiceAtomsTest, UndoAndRedoGiveTheSavedBytes)
{
    for (const AtomCase& atomCase : kCases) {
        // Each row gets a new document, so ids and history start afresh and a failing row cannot
        // spoil the next.
        OperationTestDocument doc;
        atomCase.build(doc.Builder().AddPart(kStaves, kSystems, "Part"));
        // Comes after the build and before the edit, so that the saved bytes compared for undo
        // describe the finished music.
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, atomCase.edit, atomCase.name, atomCase.bChanges);
    }
}

// A document of one part with the music of the table, built and numbered.
class NoteVoiceAtomsEdgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Music(m_doc.Builder().AddPart(kStaves, kSystems, "Part"));
        m_doc.Finish();
    }
    // Wraps whatever the edit does in one undo step, so a single Undo takes back all its atoms. A
    // template, unlike the table's function pointers, also accepts lambdas that capture.
    template <class Edit>
    void Step(Edit edit)
    {
        m_doc.Operator().BeginOperation(0);
        edit(m_doc.Operator());
        m_doc.Operator().FinishOperation();
    }
    size_t LastStepAtoms()
    {
        // Casting a null operation gives null, so an empty history counts as 0 atoms, as does a
        // last step that is not a multi-operation.
        auto* pStep = dynamic_cast<CMultiOperation*>(m_doc.UndoManager().GetLastOperation());
        return pStep ? pStep->GetCount() : 0;
    }
    // Runs an atom outside any history.
    bool Run(CScoreAtomOperation& atom)
    {
        // No operator is involved to supply the document, so it is set here. The plain result
        // comes back, letting a test expect a refusal while the history stays as it was.
        atom.SetDocument(&m_doc);
        return atom.Execute();
    }

    OperationTestDocument m_doc;
};

TEST_F(NoteVoiceAtomsEdgeTest, ADeletedNoteComesBackWithItsIdAndValues)
{
    CNoteChunk* pNote = MarkedNote(m_doc);
    // Read before the removal: afterwards pNote must not be used, and the id is the way to find
    // the note that comes back.
    const uint32_t id = pNote->GetID();
    Step([&](CScoreOperator& op) { pNote->Remove(&op, nullptr); });
    EXPECT_EQ(FirstStem(m_doc)->FindSubChunkByID(id), nullptr);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    auto* pBack = dynamic_cast<CNoteChunk*>(FirstStem(m_doc)->FindSubChunkByID(id));
    ASSERT_NE(pBack, nullptr);
    // These are the values Music gave the note, none of which the test sets again.
    EXPECT_EQ(pBack->GetPosition(), kSpace);
    EXPECT_EQ(pBack->GetAccidental(), 0x08);
    EXPECT_EQ(pBack->GetNoteheadType(), 2);
    EXPECT_EQ(pBack->GetBaseVelocity(), 70);
}

// The played velocity is scaled by the dynamic in force and raised on a grace note; undo gives
// back the stored base, not a value computed back from the played one.
TEST_F(NoteVoiceAtomsEdgeTest, UndoRestoresTheStoredBaseVelocityUnderADynamicAndOnAGrace)
{
    // The dynamic is owned by the test and not placed in a measure; the event is merely pointed at
    // it.
    auto pDynamic = std::make_unique<CDynaSymbolChunk>(m_doc.Operator().GetNewID(), kForte);
    pDynamic->SetVolume(113);
    CVerticalEventChunk* pVE = EventAt(m_doc.Measure(0, 1), kFirst);
    pVE->SetDyna(pDynamic.get());
    // Dynamic and grace type are set without the operator, so the undo below takes back the
    // velocity alone and both are still in force at that moment.
    pVE->SetGraceType(kGraceAcciaccatura);
    CNoteChunk* pNote = MarkedNote(m_doc);
    ASSERT_TRUE(pNote->IsGrace());
    // 90 is the played velocity, from which a base is worked out. The base must leave 70, or the
    // undo would prove nothing.
    Step([&](CScoreOperator& op) { pNote->SetVelocity(&op, 90); });
    EXPECT_NE(pNote->GetBaseVelocity(), 70);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(pNote->GetBaseVelocity(), 70);
    // The dynamic is destroyed when the test body ends, before the fixture's document, so the
    // event must let go of it first.
    pVE->SetDyna(nullptr);
}

TEST_F(NoteVoiceAtomsEdgeTest, DragsJoinPerParameter)
{
    CNoteChunk* pNote = MarkedNote(m_doc);
    Step([&](CScoreOperator& op) {
        for (uint32_t step = 1; step <= 20; ++step)
            pNote->SetPitch(&op, kSpace + step, true);
    });
    // Twenty pitch changes of one note are joined into one atom, which keeps the position from
    // before the first: undo leads to kSpace and not to kSpace + 19.
    EXPECT_EQ(LastStepAtoms(), 1u);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(pNote->GetPosition(), kSpace);

    Step([&](CScoreOperator& op) {
        pNote->SetPitch(&op, kSpace + 1, true);
        pNote->ChangeAccidental(&op, 0x80);
    });
    // Pitch and accidental are different parameters of the same note, so their atoms must stay
    // apart.
    EXPECT_EQ(LastStepAtoms(), 2u);
}

TEST_F(NoteVoiceAtomsEdgeTest, AStemMadeInATakenVoiceKeepsTheVoiceItWasGiven)
{
    CVerticalEventChunk* pVE = EventAt(m_doc.Measure(0, 1), kFirst);
    const uint32_t id = m_doc.Operator().GetNewID();
    COpStemIns* pAtom = nullptr;
    Step([&](CScoreOperator& op) {
        auto pInsert = std::make_unique<COpStemIns>(pVE, 0, CStemChunk::kTag, CDurationChunk::kQuarter, id);
        // Ownership passes to the operator, so a plain pointer is kept to look at the atom while
        // its step is the last one in the history.
        pAtom = pInsert.get();
        EXPECT_TRUE(op.ExecuteAtom(std::move(pInsert)));
    });
    auto* pStem = dynamic_cast<CStemChunk*>(pVE->FindSubChunkByID(id));
    ASSERT_NE(pStem, nullptr);
    // Voice 0 was asked for but holds the chord and voice 1 the rest, so the stem lands in 2. The
    // atom must record that 2 in place of the requested 0.
    EXPECT_EQ(pStem->GetVoice(), 2);
    EXPECT_EQ(pAtom->GetKind().nVoice, 2);
    CStemChunk* pFirst = FirstStem(m_doc);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(pVE->FindSubChunkByID(id), nullptr);
    EXPECT_EQ(FirstStem(m_doc), pFirst);

    // Voice 3 is free and the event exists, so the unknown tag is what must make the insertion
    // fail.
    COpStemIns unknown(pVE, 3, ZAZTag("zzzz"), CDurationChunk::kQuarter, 4242);
    const test::Bytes before = m_doc.Save();
    EXPECT_FALSE(Run(unknown));
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(NoteVoiceAtomsEdgeTest, ANoteMovedToAnotherStemAndBackIsTheSameNote)
{
    CNoteChunk* pNote = MarkedNote(m_doc);
    CStemChunk* pOther = VoiceAt(m_doc.Measure(0, 1), kSecond, 0);
    Step([&](CScoreOperator& op) { op.ExecuteAtom(std::make_unique<COpNoteHeadChgStem>(pNote, pOther)); });
    // Compares addresses and not just ids: the move has to hand over the object itself, and undo
    // has to hand the same one back.
    EXPECT_EQ(pOther->FindSubChunkByID(pNote->GetID()), pNote);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(FirstStem(m_doc)->FindSubChunkByID(pNote->GetID()), pNote);
    EXPECT_EQ(pOther->FindSubChunkByID(pNote->GetID()), nullptr);
    // The link from note to stem must be undone along with the stem's own list.
    EXPECT_EQ(pNote->GetParent(), FirstStem(m_doc));
}

// Mends: a refused move or insertion changes nothing and leaks nothing; stored indexes outside
// their arrays make the atom fail.
TEST_F(NoteVoiceAtomsEdgeTest, RefusedMovesAndBadIndexesChangeNothing)
{
    CVerticalEventChunk* pFirst = EventAt(m_doc.Measure(0, 1), kFirst);
    CVerticalEventChunk* pSecond = EventAt(m_doc.Measure(0, 1), kSecond);
    CRestChunk* pRest = TheRest(m_doc);
    // The state the whole test must end in; the rests added further down are taken out again for
    // that reason.
    const test::Bytes before = m_doc.Save();

    // Voice 0 of the second event holds its chord, so the rest cannot go there.
    COpDurationChunkChangeVe taken(pRest, pSecond, 0);
    EXPECT_FALSE(Run(taken));
    // Both directions of the link are looked at: the rest still names its event, and the event
    // still has the rest in voice 1.
    EXPECT_EQ(pRest->GetVE(), pFirst);
    EXPECT_EQ(pFirst->GetVoiceChunk(1), pRest);

    for (uint32_t id : {4343u, 4344u, 4345u}) {
        // A voice of -1 names no slot, yet all three insertions must succeed; with the chord in
        // voice 0 they fill the event's four voices.
        int32_t voice = -1;
        ASSERT_NE(COpStemIns::DoIt(pSecond, voice, CRestChunk::kTag, CDurationChunk::kQuarter, id), nullptr);
    }
    // A second reference with the three rests in place, for comparing the refused fourth one.
    const test::Bytes full = m_doc.Save();
    COpStemIns refused(pSecond, 0, CRestChunk::kTag, CDurationChunk::kQuarter, 4346);
    EXPECT_FALSE(Run(refused));
    EXPECT_EQ(pSecond->FindSubChunkByID(4346), nullptr);
    EXPECT_EQ(m_doc.Save(), full);
    // Removes the filler rests outside any history, so that the last comparison meets the starting
    // state.
    for (uint32_t id : {4343u, 4344u, 4345u})
        COpStemDel::DoIt(dynamic_cast<CDurationChunk*>(pSecond->FindSubChunkByID(id)));

    // The first repeats 1 and lacks 0, the second names voice 4 where 3 is the highest, the third
    // starts below 0.
    for (const COpVeReorderVoices::Permutation& bad :
         {COpVeReorderVoices::Permutation{1, 1, 2, 3}, COpVeReorderVoices::Permutation{0, 1, 2, 4},
          COpVeReorderVoices::Permutation{-1, 0, 1, 2}}) {
        COpVeReorderVoices reorder(pFirst, bad);
        EXPECT_FALSE(Run(reorder));
    }
    // The nearest values on either side of the range from 0 to kMaxLyricLine.
    for (int32_t line : {-1, static_cast<int32_t>(CVerticalEventChunk::kMaxLyricLine) + 1}) {
        COpVeLyric lyric(pFirst, line, CLyricSyllabe(CString("x"), ' ', 0));
        EXPECT_FALSE(Run(lyric)) << line;
    }
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(NoteVoiceAtomsEdgeTest, ReorderThenItsInverseAndALyricLineUndone)
{
    CVerticalEventChunk* pVE = EventAt(m_doc.Measure(0, 1), kFirst);
    // Taken before the reordering, so the checks can follow the two objects from slot to slot.
    CDurationChunk* pStem = pVE->GetVoiceChunk(0);
    CDurationChunk* pRest = pVE->GetVoiceChunk(1);
    Step([&](CScoreOperator& op) {
        op.ExecuteAtom(std::make_unique<COpVeReorderVoices>(pVE, COpVeReorderVoices::Permutation{1, 2, 3, 0}));
    });
    EXPECT_EQ(pVE->GetVoiceChunk(3), pStem);
    EXPECT_EQ(pVE->GetVoiceChunk(0), pRest);
    Step([&](CScoreOperator& op) {
        // Undoes the rotation by content: voice 0 takes the chord back from 3 and voice 1 the rest
        // from 0.
        op.ExecuteAtom(std::make_unique<COpVeReorderVoices>(pVE, COpVeReorderVoices::Permutation{3, 0, 1, 2}));
    });
    EXPECT_EQ(pVE->GetVoiceChunk(0), pStem);
    EXPECT_EQ(pVE->GetVoiceChunk(1), pRest);
    // The chunk's own voice number has to follow its slot.
    EXPECT_EQ(pStem->GetVoice(), 0);

    Step([&](CScoreOperator& op) { pVE->SetLyricLine(&op, 3, CLyricSyllabe(CString("la"), ' ', 3)); });
    EXPECT_EQ(pVE->GetLyricLineCount(), 4u);
    EXPECT_EQ(m_doc.Measure(0, 1)->GetNumLyricLines(), 4);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(pVE->GetLyricLineCount(), 0u);
    EXPECT_EQ(m_doc.Measure(0, 1)->GetNumLyricLines(), 0);
}

TEST_F(NoteVoiceAtomsEdgeTest, ATempoMarkComesBackWithAllFourValues)
{
    CTempoMarkChunk* pMark = new CTempoMarkChunk(m_doc.Operator().GetNewID());
    pMark->SetLogicalPos(kSymbolAt);
    // Four values of which the edit changes just the 96; an undo that rebuilt the mark from the
    // tempo alone would lose the other three.
    pMark->SetData(5, 1, 96, false);
    m_doc.Measure(1, 2)->InsertChunk(pMark);
    Step([&](CScoreOperator& op) { pMark->OpSetBPM(&op, 60); });
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    int32_t value = 0;
    int32_t dots = 0;
    int32_t count = 0;
    // Fills three of the four values through its arguments; the fourth is read with IsShown.
    pMark->GetData(value, dots, count);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(dots, 1);
    EXPECT_EQ(count, 96);
    EXPECT_FALSE(pMark->IsShown());
}

// The instrument list of a MIDI model: one instrument, which a test may take away.
class OneInstrumentLookup : public IMidiLookup
{
public:
    CMidiPart* LookupPart(uint32_t) override { return nullptr; }
    CMidiTrack* LookupTrack(CMidiPart*, uint32_t) override { return nullptr; }
    CMidiSystem* LookupSystem(CMidiPart*, uint32_t) override { return nullptr; }
    CMidiMeasure* LookupMeasure(CMidiSystem*, uint32_t) override { return nullptr; }
    CMidiMeasure* LookupMeasure(CMidiTrack*, uint32_t) override { return nullptr; }
    CMidiTrackEvent* LookupEvent(CMidiMeasure*, uint32_t) override { return nullptr; }
    // Stays true even when the instrument is taken away, so a missing instrument and a missing
    // list remain different cases.
    bool HasInstrumentList() override { return true; }
    CMidiInstrument* LookupInstrument(uint32_t nID) override
    {
        // Null both for a foreign id and after the instrument has been reset.
        return m_pInstrument && m_pInstrument->GetID() == nID ? m_pInstrument.get() : nullptr;
    }

    // The number 7 is the id the deletions below are given.
    std::unique_ptr<CMidiInstrument> m_pInstrument = std::make_unique<CMidiInstrument>(7);
};

// Puts the one-instrument list in place of the MIDI model that operations get from their document.
class MidiTestDocument : public OperationTestDocument
{
public:
    IMidiLookup* GetOperationMidi() override { return &m_midi; }
    OneInstrumentLookup m_midi;
};

// A note deletion remembers the instrument it unlocks by id: it unlocks the instrument while the
// list has it and nothing once it is gone.
TEST(NoteVoiceAtomsMidiTest, ADeletionUnlocksItsInstrumentByIdOrNothing)
{
    MidiTestDocument doc;
    Music(doc.Builder().AddPart(kStaves, kSystems, "Part"));
    doc.Finish();
    CMidiInstrument& instrument = *doc.m_midi.m_pInstrument;
    // Locked beforehand, so that the deletion has something to release.
    instrument.SetLock(true);
    CStemChunk* pStem = FirstStem(doc);
    const uint32_t id = NoteOf(pStem, 0)->GetID();
    // The inner temporary serves to collect the ids leading to the note; the real atom is built
    // from those ids and the instrument's id, without a pointer to either object.
    COpNoteDel deletion(COpNoteDel(NoteOf(pStem, 0)).GetIDs(), 7);
    deletion.SetDocument(&doc);
    ASSERT_TRUE(deletion.Execute());
    EXPECT_FALSE(instrument.GetLock());
    EXPECT_EQ(pStem->FindSubChunkByID(id), nullptr);
    std::unique_ptr<COperation> pInsertion = deletion.CreateInverted();
    // The inverse gets no SetDocument call, so it must have taken the document over from the
    // deletion.
    ASSERT_TRUE(pInsertion->Execute());
    ASSERT_NE(pStem->FindSubChunkByID(id), nullptr);

    // Destroys the instrument, after which the reference above must not be used. The second
    // deletion still names id 7, finds nothing to unlock and must succeed all the same.
    doc.m_midi.m_pInstrument.reset();
    // The note is fetched again from the stem, since the earlier one was deleted and inserted
    // anew.
    COpNoteDel orphan(COpNoteDel(NoteOf(pStem, 0)).GetIDs(), 7);
    orphan.SetDocument(&doc);
    EXPECT_TRUE(orphan.Execute());
}

TEST(NoteVoiceAtomsSpanTest, HidingADeletedSpanFails)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(kStaves, kSystems, "Part");
    Music(grid);
    CSlurChunkData* pSlur = grid.Slur(0, 1, kFirst, 1, kSecond);
    ASSERT_NE(pSlur, nullptr);
    doc.Finish();
    COpHideLongChunk hide(pSlur, 0, true);
    hide.SetDocument(&doc);
    // Made while the slur still exists, so both directions are ready before their target goes
    // away.
    std::unique_ptr<COperation> pShow = hide.CreateInverted();
    // Without an operator nothing is recorded, so no step exists that could bring the slur back.
    pSlur->Remove(nullptr, nullptr);
    ASSERT_EQ(doc.Staff(0)->GetLongSymbols().size(), 0u);
    // Makes the atom drop what it remembers of its target, so Execute has to look for the slur
    // again and fails on not finding it.
    hide.InvalidatePointers();
    EXPECT_FALSE(hide.Execute());
    EXPECT_FALSE(pShow->Execute());
}

} // namespace
} // namespace vq
