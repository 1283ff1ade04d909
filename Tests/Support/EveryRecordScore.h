/*
 * Fills a grid in order of dependence: the ossia staff and bar signs first, then the stems, then
 * what joins stems or spans columns, and last the tablature, the free symbols and the MIDI events.
 * Kinds made through their own Create are given a measure and, but for the pedals, an id from the
 * grid's generator. Columns 0 to 2 are used, so the part needs at least three.
 */
#pragma once
// A score that holds at least one object of every record kind the writer saves: one part of
// three staves by three systems, built through the model's own calls. The all-tags corpus input
// and the record-kind test are made from it.

#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/ScoreBuilder.h"

#include <vector>

namespace vq::test {

// Rows: 0 an ossia above the notes of row 1, 2 a tablature staff, 3 the free symbols.
inline void BuildEveryRecordKind(ScoreBuilder& grid)
{
    constexpr uint32_t kG4 = 0x88000;
    constexpr uint32_t kB4 = 0x88200;
    grid.OssiaStaff(0, true);
    grid.Clef(1, 0, CLEF_TREBLE).Key(1, 0, 2).Time(0, 3, 4).Jump(1, REPEAT_DC_AL_FINE);
    // The stems are kept because the beam, tie, glissando and tremolo below are given stem or note
    // pointers, not positions. a and b share column 0, c is in column 1, d and e in column 2.
    CStemChunk* a = grid.Chord(1, 0, 0, 0, 5, 0, {kG4});
    CStemChunk* b = grid.Chord(1, 0, 10000, 0, 5, 0, {kG4});
    CStemChunk* c = grid.Chord(1, 1, 0, 0, 4, 1, {kB4});
    grid.Rest(1, 1, 20000, 0, 4);
    CStemChunk* d = grid.Chord(1, 2, 0, 0, 3, 0, {kG4});
    CStemChunk* e = grid.Chord(1, 2, 20000, 0, 3, 0, {kB4});
    grid.Arpeggio(1, 0, 0, kG4, kG4);
    grid.Beam(1, {a, b});
    // The tie joins two notes of one pitch, kG4 to kG4, while the glissando runs from kG4 in
    // column 0 to kB4 in column 1.
    grid.Tie(1, a->GetFirstNote(), b->GetFirstNote());
    grid.Glissando(1, b->GetFirstNote(), c->GetFirstNote());
    grid.Tremolo(1, d, e, 2);
    grid.Tuplet(1, 0, 0, 0, 10000);
    grid.Slur(1, 0, 0, 1, 0);
    // Start column and offset, then end column and offset: the hairpin runs from 100 in column 0
    // to 2000 in column 1.
    grid.Spanning<CHairpinChunkData>(1, 0, 100, 1, 2000, 1);
    grid.Spanning<CCrescendoChunkData>(1, 0, 500, 2, 9000, 1);
    grid.Spanning<CAccelerandoChunkData>(1, 1, 0, 2, 3000, 3);
    grid.All8(1, 0, 0, 1, 1000, 5);
    grid.Trill(1, 1, 0, 2, 1000, 4);
    grid.Spanning<COssiaChunkData>(0, 0, 0, 1, 0x8000);

    grid.Tablature(2, 0);
    grid.TabStem(2, 0, 0, 0, 4, 0, {{0, 3}, {1, 5}});

    CGuitarChunkData chord;
    chord.SetChordData(0x42, 0x05, "min", "7", "b5");
    chord.layout = 0x65;
    chord.strings[1] = 0x13;
    grid.GuitarChord(3, 0, 1000, chord, 1);
    CMeasure* pMeasure = grid.Measure(3, 0);
    auto& ids = grid.Generator();
    CTextChunk* pText = CTextChunk::Create(nullptr, pMeasure, 2000, ids.GetNewID());
    // The accent takes the text beyond ASCII, and AddLine gives it a second line.
    CTextData text(U"Andante \u00e9", 3);
    text.AddLine("con moto");
    pText->SetData(nullptr, text);
    CRehearsalChunk::Create(nullptr, pMeasure, 3000, ids.GetNewID())->SetDataDirect(CTextData(U"4", 0));
    CExpressionChunk::Create(nullptr, pMeasure, 4000, ids.GetNewID())->SetUncommonNameDirect(CString("dolce"));
    grid.Place<CBreathChunk>(3, 0, 5000);
    grid.Place<CDynaSymbolChunk>(3, 0, 6000, 9);
    grid.Place<CTempoSymbolChunk>(3, 0, 7000, 3);
    grid.Place<CTempoMarkChunk>(3, 1, 0)->SetData(4, 1, 80, true);
    grid.Place<CTempoRubatoChunk>(3, 1, 1000);
    CPedalChunk::Create(nullptr, grid.Measure(3, 1), CPedalChunk::kPedalDown, 2000);
    CLongPedalChunkData* pLine =
        CLongPedalChunkData::CreateLongPedal(nullptr, 0, grid.Measure(3, 1), 3000, grid.Measure(3, 2), 24000);
    // The step is given pLine, so the line must be made first. Offset 8000 in column 2 falls
    // within the line, which ends there at 24000.
    CLongPedalStepChunk::Create(nullptr, grid.Measure(3, 2), 8000, pLine);
    // Offsets rise from 100 to 700 in steps of 100. The text and SysEx calls take a type (1, 0xF0)
    // before the offset, the others take the offset straight after the id.
    CChanPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 100, 1, 77);
    CKeyPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 200, 2, 66, 61);
    CControlEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 300, 3, 7, 101);
    CPitchBendChunk::Create(nullptr, pMeasure, ids.GetNewID(), 400, 0, -4000);
    CProgramChangeChunk::Create(nullptr, pMeasure, ids.GetNewID(), 500, 1, 19);
    CMetaEvChunk::CreateText(nullptr, pMeasure, ids.GetNewID(), 1, 600, CString("Allegro"));
    CSysExEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 0xF0, 700, std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01});
}

// The part that BuildEveryRecordKind fills, in a whole score.
inline void AddEveryRecordKindPart(WholeScoreBuilder& builder)
{
    BuildEveryRecordKind(builder.AddPart(3, 3, "Guitar"));
}

} // namespace vq::test
