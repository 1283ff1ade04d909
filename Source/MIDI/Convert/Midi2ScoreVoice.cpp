// Writing one voice of a measure as notation: rests fill the gaps, each note becomes notes of
// plain or dotted values joined by ties, equal irregular lengths become tuplets, and lyric
// events become syllables.

#include "MIDI/Convert/Midi2Score.h"

#include "MIDI/Convert/MidiNoteEvents.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <algorithm>
#include <bit>
#include <map>

namespace vq {

using namespace note_events;

namespace {

// Turns the time-ordered events of one voice into rests, notes, tuplets and syllables.
// ConvertVoice walks them once, keeping a tick mark up to which the measure is filled, and puts
// rests into the gaps. A note goes through ConvertNote to two dividers that call each other, one
// cutting at the voice's event times and one at grid lines, until the pieces have written values.
// Notes of irregular length wait in a shared group until it is a full tuplet or is flushed as tied
// notes. Lengths are divided in units, and a chunk is inserted at a fraction of the measure.
// Syllables come last, since they hang on vertical events already written.
constexpr int kLyricMetaType = 5;
// The longest value a one-run length can name, a breve, and the shortest, a 128th.
constexpr int32_t kHighestValueBit = 1024;
// Pieces below this are dropped by both the note and the rest dividers, so rounding leftovers of
// one to three units leave no chunk. With the breve at 1024 a whole is 512 units, a quarter 128
// and a 128th 4.
constexpr int32_t kShortestValue = 4;

// Falls back to quarters when the measure or its system is null, so the callers have a beat to
// work with.
int Denominator(const CMidiMeasure* pMidiMeasure)
{
    const CMidiSystem* pSystem = pMidiMeasure ? pMidiMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetSignature().nDenominator : 4;
}

// The ticks of a whole note in the measure's units. A division too small for the signature's
// beats (an eighth of a one-tick quarter has no tick) counts four quarters instead, and a damaged
// signature at least one tick, so that every length divides by something.
int64_t WholeTicks(const CMidiMeasure* pMidiMeasure)
{
    const int64_t whole = int64_t(Denominator(pMidiMeasure)) * pMidiMeasure->GetBeatDuration();
    if (whole > 0)
        return whole;
    const CMidiSystem* pSystem = pMidiMeasure->GetSystem();
    const CMidi* pMidi = pSystem ? pSystem->GetMidi() : nullptr;
    return std::max<int64_t>(1, pMidi ? 4 * pMidi->GetDivision() : 0);
}

// Units are turned back into ticks and divided by the measure's own length, because the insert
// calls want a share of the measure and not of a whole note. In 3/4 with 480 ticks to the quarter,
// position 128 is 480 ticks of 1440, a third. A measure without length gives 0 instead of a
// division by zero.
double Fraction(const CMidiMeasure* pMidiMeasure, int32_t nPosition)
{
    const int64_t length = pMidiMeasure->GetMeasureDuration();
    if (length <= 0)
        return 0.0;
    return double(nPosition) * double(WholeTicks(pMidiMeasure)) / (double(CMidi2Score::kWholeUnits) * double(length));
}

bool IsLyric(const CMidiTrackEvent* pEvent)
{
    return pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == kLyricMetaType;
}

// The count of whole cells, split into its largest leading count that is one run and the rest,
// again and again: five cells are four and one.
std::vector<int32_t> OneRunCounts(int32_t nCells)
{
    std::vector<int32_t> counts;
    while (nCells > 0) {
        int32_t best = 1;
        // Searches downwards, so the longest run wins. One is itself a run, so each round takes at
        // least one cell and the loop ends. Eleven cells give 8 and 3, thirteen give 12 and 1. The
        // counts add up to the cells given, and none or a negative number gives an empty list.
        for (int32_t candidate = nCells; candidate > 0; --candidate) {
            if (CMidi2Score::IsDurationDottable(candidate)) {
                best = candidate;
                break;
            }
        }
        counts.push_back(best);
        nCells -= best;
    }
    return counts;
}

// Makes no tie when the earlier chunk is not a CNoteChunk, when there is no later one, or when
// both are the same chunk.
void Tie(CScoreOperator* pOperator, CNoteBaseChunk* pFrom, CNoteBaseChunk* pTo)
{
    auto* pFirst = dynamic_cast<CNoteChunk*>(pFrom);
    if (pFirst && pTo && pFrom != pTo)
        pFirst->TieWith(pOperator, pTo, false);
}

// Joins a piece written after the ones before it: ties it on and keeps the first and last.
struct Chain
{
    // Pieces must be added in time order, since each is tied to the one added before it. A null
    // piece, one for which nothing was written, is skipped, and the next is tied to the last that
    // was written.
    CScoreOperator* pOperator;
    CNoteBaseChunk* pFirst = nullptr;
    CNoteBaseChunk* pLast = nullptr;
    void Add(CNoteBaseChunk* pPieceFirst, CNoteBaseChunk* pPieceLast)
    {
        if (!pPieceFirst)
            return;
        if (pLast)
            Tie(pOperator, pLast, pPieceFirst);
        else
            pFirst = pPieceFirst;
        // A piece that was itself divided has several notes, and the next tie must start from its
        // last one.
        pLast = pPieceLast ? pPieceLast : pPieceFirst;
    }
};

// The ends of the pieces a length is cut into at the division times strictly inside it, in list
// order; its own end last.
std::vector<int32_t> CutsAt(int32_t nStart, int32_t nLength, const std::vector<int32_t>* pDivisions)
{
    std::vector<int32_t> cuts;
    if (pDivisions) {
        for (const int32_t division : *pDivisions) {
            // Demanding a value above the last cut drops duplicates and steps backwards, so the
            // pieces have positive length. A note from 0 to 256 with divisions 0, 128 and 256
            // gives cuts 128 and 256: its own start and end are no inner cuts.
            if (division > nStart && division < nStart + nLength && (cuts.empty() || division > cuts.back()))
                cuts.push_back(division);
        }
    }
    cuts.push_back(nStart + nLength);
    return cuts;
}

struct PendingTuplet
{
    // One candidate tuplet at a time: the notes gathered so far share this ratio and the written
    // value below. The ratio's second number is the count of notes at which the group is full.
    // Ratio and value mean nothing while the list of notes is empty.
    CTupletChunkData::Ratio ratio;
    int32_t nWritten = 0;
    std::vector<CMidiNote*> notes;
};

} // namespace

// The units of one beat, used as the first grid for notes: a denominator of 4 gives 128. It is at
// least 1 even for a zero, negative or very large denominator, so dividing by it is possible.
int32_t CMidi2Score::GetBeatFactor(int nDenominator)
{
    return nDenominator > 0 ? std::max(1, kWholeUnits / nDenominator) : 1;
}

// True when the set bits form one unbroken run, which is a value with any number of dots. Trailing
// zeros are shifted out, and what remains must be all ones: 384 becomes binary 11 and passes, 320
// becomes 101 and fails. Zero passes and negatives fail, so callers that need a real length must
// test for zero themselves.
bool CMidi2Score::IsDurationDottable(int32_t nUnits)
{
    if (nUnits <= 0)
        return nUnits == 0;
    const auto value = static_cast<uint32_t>(nUnits) >> std::countr_zero(static_cast<uint32_t>(nUnits));
    return (value & (value + 1)) == 0;
}

// Looks just at the highest set bit from 1024 down to 4 and the bit below it, so small rounding
// remainders do not matter: 129 counts as plain, while 192, a dotted quarter, does not. Anything
// from 0 to 3 is false.
bool CMidi2Score::IsDurationPlain(int32_t nUnits)
{
    for (int32_t bit = kHighestValueBit; bit >= 4; bit >>= 1) {
        if (nUnits & bit)
            return (nUnits & (bit >> 1)) == 0;
    }
    return false;
}

// Rounds towards zero. With 1920 ticks to the whole, 480 ticks are exactly 128 units, but 160
// ticks are 42 and lose two thirds of a unit. Two converted lengths may therefore add up to less
// than their converted sum.
int32_t CMidi2Score::TicksToUnits(const CMidiMeasure* pMidiMeasure, int64_t nTicks)
{
    return static_cast<int32_t>(nTicks * kWholeUnits / WholeTicks(pMidiMeasure));
}

// The first grid line at or after a position that is not negative: with a grid of 128, position
// 100 gives 128 and 128 stays. A grid of zero or less leaves the position alone.
int32_t CMidi2Score::GetNextBeat(int32_t nPosition, int32_t nGrid)
{
    if (nGrid <= 0)
        return nPosition;
    const int32_t below = nPosition / nGrid * nGrid;
    return below == nPosition ? nPosition : below + nGrid;
}

// Rounds both the start and the end down to the grid. Equal results mean the span reaches no
// further grid line. For start 64, length 256 and grid 128 they are 0 and 256, so the end at 320
// lies beyond the last line. Without a grid the span's own ends come back.
void CMidi2Score::GetStartEndBeatForDuration(int32_t nStart, int32_t nLength, int32_t nGrid, int32_t& nBegin,
                                             int32_t& nEnd)
{
    if (nGrid <= 0) {
        nBegin = nStart;
        nEnd = nStart + nLength;
        return;
    }
    nBegin = nStart / nGrid * nGrid;
    nEnd = (nStart + nLength) / nGrid * nGrid;
}

// Cuts the length at the voice's event times and writes the pieces that are single runs directly;
// others go to the beat divider. The outputs are the first and last chunk written, for ties and
// for the MIDI note's links, and both are null when nothing was long enough to write.
void CMidi2Score::DivideOnDivTimesInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                      CMidiMeasure* pMidiMeasure, int nPitch, int32_t nStart,
                                                      int32_t nLength, int32_t nGrid, int nVoice,
                                                      CNoteBaseChunk*& pFirst, CNoteBaseChunk*& pLast,
                                                      const std::vector<int32_t>* pDivisions)
{
    pFirst = pLast = nullptr;
    if (nLength <= 0)
        return;
    const std::vector<int32_t> cuts = CutsAt(nStart, nLength, pDivisions);
    Chain chain{pOperator};
    int32_t start = nStart;
    for (const int32_t end : cuts) {
        const int32_t length = end - start;
        // A piece shorter than the shortest value the format has is not written: the piece
        // before ends a little early rather than a note of no written value being made.
        if (length < kShortestValue) {
            // The start moves on even for a dropped piece, so the next one keeps its true
            // position.
            start = end;
            continue;
        }
        if (IsDurationDottable(length)) {
            const double fraction = Fraction(pMidiMeasure, start);
            CNoteBaseChunk* pNote = pMeasure->IsTabulatureMeasure()
                                        ? static_cast<CNoteBaseChunk*>(pMeasure->InsertTabulatureNoteAtPercentPos(
                                            pOperator, nPitch, fraction, length, nVoice))
                                        : pMeasure->InsertNoteAtPercentPos(pOperator, nPitch, fraction, length, nVoice);
            chain.Add(pNote, pNote);
        } else {
            CNoteBaseChunk* pPieceFirst = nullptr;
            CNoteBaseChunk* pPieceLast = nullptr;
            // No division times are passed on, since this piece has already been cut at them.
            DivideOnBeatsInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, nPitch, start, length, nGrid, nVoice,
                                             pPieceFirst, pPieceLast, nullptr);
            chain.Add(pPieceFirst, pPieceLast);
        }
        start = end;
    }
    pFirst = chain.pFirst;
    pLast = chain.pLast;
}

// Splits a length at grid lines: the part before the first line, the whole cells, and the part
// after the last line. Start 64, length 320 and grid 128 give an eighth up to 128 tied to a half
// up to 384, with nothing left over. A piece that is still no single run comes back here with half
// the grid, so the recursion ends at the latest when the grid reaches zero.
void CMidi2Score::DivideOnBeatsInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                   CMidiMeasure* pMidiMeasure, int nPitch, int32_t nStart,
                                                   int32_t nLength, int32_t nGrid, int nVoice, CNoteBaseChunk*& pFirst,
                                                   CNoteBaseChunk*& pLast, const std::vector<int32_t>* pDivisions)
{
    pFirst = pLast = nullptr;
    if (nGrid <= 0 || nLength <= 0)
        return;
    // A piece within one cell: a plain or dotted one cut at the voice's times, else halved.
    const auto piece = [&](int32_t nPieceStart, int32_t nPieceLength, int32_t nPieceGrid,
                           const std::vector<int32_t>* pPieceDivisions, Chain& chain) {
        // The callers below pass parts without checking them. A note that starts or ends on a grid
        // line has an empty part there, which is dropped here.
        if (nPieceLength <= 0)
            return;
        CNoteBaseChunk* pPieceFirst = nullptr;
        CNoteBaseChunk* pPieceLast = nullptr;
        if (IsDurationDottable(nPieceLength))
            DivideOnDivTimesInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, nPitch, nPieceStart, nPieceLength,
                                                nPieceGrid, nVoice, pPieceFirst, pPieceLast, pPieceDivisions);
        else
            DivideOnBeatsInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, nPitch, nPieceStart, nPieceLength,
                                             nPieceGrid / 2, nVoice, pPieceFirst, pPieceLast, nullptr);
        chain.Add(pPieceFirst, pPieceLast);
    };
    const int32_t end = nStart + nLength;
    int32_t low = 0;
    int32_t high = 0;
    GetStartEndBeatForDuration(nStart, nLength, nGrid, low, high);
    Chain chain{pOperator};
    if (low == high) {
        piece(nStart, nLength, nGrid, pDivisions, chain);
    } else if (low + nGrid == high) {
        // One grid line is reached or crossed, and the note is split there. If it ends exactly on
        // the line, the second part is empty.
        piece(nStart, high - nStart, nGrid, pDivisions, chain);
        piece(high, end - high, nGrid, pDivisions, chain);
    } else {
        const int32_t first = GetNextBeat(nStart, nGrid);
        piece(nStart, first - nStart, nGrid, pDivisions, chain);
        // Whole cells whose count is no single run (five quarters in 5/4) cannot be halved into
        // plain values: they are written as runs, the longest first.
        int32_t at = first;
        for (const int32_t count : OneRunCounts((high - first) / nGrid)) {
            piece(at, count * nGrid, nGrid, pDivisions, chain);
            at += count * nGrid;
        }
        piece(high, end - high, nGrid, pDivisions, chain);
    }
    pFirst = chain.pFirst;
    pLast = chain.pLast;
}

// A zero length counts as dottable and so goes to the first branch, which writes nothing and sets
// both outputs to null.
void CMidi2Score::DivideInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure, CMidiMeasure* pMidiMeasure,
                                            int nPitch, int32_t nStart, int32_t nLength, int32_t nGrid, int nVoice,
                                            CNoteBaseChunk*& pFirst, CNoteBaseChunk*& pLast,
                                            const std::vector<int32_t>* pDivisions)
{
    if (IsDurationDottable(nLength))
        DivideOnDivTimesInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, nPitch, nStart, nLength, nGrid, nVoice,
                                            pFirst, pLast, pDivisions);
    else
        DivideOnBeatsInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, nPitch, nStart, nLength, nGrid, nVoice,
                                         pFirst, pLast, pDivisions);
}

// The rest counterpart of the note divider. Rests are not tied, so nothing is handed back. The
// division times may be passed on, because none of an ascending list lies strictly inside a piece
// already cut at them.
void CMidi2Score::DivideOnDivTimesInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                      CMidiMeasure* pMidiMeasure, int32_t nStart, int32_t nLength,
                                                      int32_t nGrid, int nVoice, const std::vector<int32_t>* pDivisions)
{
    if (nLength <= 0)
        return;
    const std::vector<int32_t> cuts = CutsAt(nStart, nLength, pDivisions);
    int32_t start = nStart;
    for (const int32_t end : cuts) {
        const int32_t length = end - start;
        // As for notes: no rest of no written value.
        if (length >= kShortestValue && IsDurationDottable(length))
            pMeasure->InsertRestAtPercentPos(pOperator, Fraction(pMidiMeasure, start), length, nVoice);
        else if (length >= kShortestValue)
            DivideOnBeatsInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, start, length, nGrid, nVoice,
                                             pDivisions);
        start = end;
    }
}

// Unlike the note version it first halves the grid in a loop until the gap reaches a grid line, so
// it can start from a whole note. A gap from 128 to 448 reaches no line at 512; at 256 it is split
// into a quarter rest up to 256 and a dotted quarter after it. A grid below 1 writes nothing.
void CMidi2Score::DivideOnBeatsInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                   CMidiMeasure* pMidiMeasure, int32_t nStart, int32_t nLength,
                                                   int32_t nGrid, int nVoice, const std::vector<int32_t>* pDivisions)
{
    if (nLength <= 0)
        return;
    const auto piece = [&](int32_t nPieceStart, int32_t nPieceLength, int32_t nPieceGrid) {
        if (nPieceLength <= 0)
            return;
        if (IsDurationDottable(nPieceLength))
            DivideOnDivTimesInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, nPieceStart, nPieceLength,
                                                nPieceGrid, nVoice, pDivisions);
        else if (nPieceGrid / 2 >= 1)
            DivideOnBeatsInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, nPieceStart, nPieceLength,
                                             nPieceGrid / 2, nVoice, pDivisions);
    };
    const int32_t end = nStart + nLength;
    for (int32_t grid = nGrid; grid >= 1; grid /= 2) {
        int32_t low = 0;
        int32_t high = 0;
        GetStartEndBeatForDuration(nStart, nLength, grid, low, high);
        if (low == high) {
            // A gap inside one cell that is a single value needs no grid line and is cut just at
            // the voice's times.
            if (IsDurationDottable(nLength)) {
                DivideOnDivTimesInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, nStart, nLength, grid, nVoice,
                                                    pDivisions);
                return;
            }
            // Within one cell and no single value: the grid halves while it is 2 or more.
            if (grid < 2)
                return;
            continue;
        }
        if (low + grid == high) {
            piece(nStart, high - nStart, grid);
            piece(high, end - high, grid);
            return;
        }
        const int32_t first = GetNextBeat(nStart, grid);
        piece(nStart, first - nStart, grid);
        int32_t at = first;
        for (const int32_t count : OneRunCounts((high - first) / grid)) {
            piece(at, count * grid, grid);
            at += count * grid;
        }
        piece(high, end - high, grid);
        return;
    }
}

void CMidi2Score::DivideInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure, CMidiMeasure* pMidiMeasure,
                                            int32_t nStart, int32_t nLength, int32_t nGrid, int nVoice,
                                            const std::vector<int32_t>* pDivisions)
{
    if (IsDurationDottable(nLength))
        DivideOnDivTimesInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, nStart, nLength, nGrid, nVoice,
                                            pDivisions);
    else
        DivideOnBeatsInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, nStart, nLength, nGrid, nVoice, pDivisions);
}

// Writes one MIDI note as a chain of tied notes, on the beat grid of the signature, from its
// display time and duration. The transposition is taken off the pitch to get the written one.
// Returns the first chunk, or null when the length is zero, negative or too short for any value.
CNoteBaseChunk* CMidi2Score::ConvertNote(CMidiNote* pNote, CMidiMeasure* pMidiMeasure, CMeasure* pMeasure,
                                         CScoreOperator* pOperator, int nTransposition,
                                         const std::vector<int32_t>& divisions)
{
    // Old links are cleared before anything is inserted, so the note does not point at earlier
    // notation while the new one is made.
    pNote->SetScoreNotes(nullptr, nullptr);
    const int32_t length = TicksToUnits(pMidiMeasure, pNote->GetDisplayDuration());
    const int32_t start = TicksToUnits(pMidiMeasure, pNote->GetDisplayTime());
    const int pitch = pNote->GetPitch() - nTransposition;
    const int32_t grid = GetBeatFactor(Denominator(pMidiMeasure));
    CNoteBaseChunk* pFirst = nullptr;
    CNoteBaseChunk* pLast = nullptr;
    if (!IsDurationDottable(length))
        DivideOnBeatsInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, pitch, start, length, grid,
                                         pNote->GetVoice(), pFirst, pLast, &divisions);
    else if (grid > 0 && length > 0)
        DivideOnDivTimesInsertNoteToMeasure(pOperator, pMeasure, pMidiMeasure, pitch, start, length, grid,
                                            pNote->GetVoice(), pFirst, pLast, &divisions);
    // The links must be set before the properties are converted: that method starts at the note's
    // first score note, follows the ties and stops at its last.
    pNote->SetScoreNotes(pFirst, pLast);
    ConvertNoteProperties(pNote, pOperator);
    return pFirst;
}

// The events must be in time order: duplicate division times are removed just between neighbours,
// and gaps are measured from the mark the earlier events left.
void CMidi2Score::ConvertVoice(const std::vector<CMidiTrackEvent*>& events, CMidiMeasure* pMidiMeasure,
                               CMeasure* pMeasure, CScoreOperator* pOperator, int nVoice, SCMP flags)
{
    if (!pMidiMeasure || !pMeasure)
        return;
    const int64_t measureLength = pMidiMeasure->GetMeasureDuration();
    // A measure without length has room for nothing but its rest.
    if (measureLength <= 0) {
        pMeasure->InsertWholeMeasureRest(pOperator);
        return;
    }
    // Notes, note ends and lyrics all give cut points. A lyric in the middle of a held note or a
    // rest thus splits it, where the pieces are long enough to be written.
    std::vector<int32_t> divisions;
    for (const CMidiTrackEvent* pEvent : events) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOn && !IsNoteEnd(pEvent) && !IsLyric(pEvent))
            continue;
        const int32_t at = TicksToUnits(pMidiMeasure, pEvent->GetDisplayTime());
        if (divisions.empty() || divisions.back() != at)
            divisions.push_back(at);
    }
    const auto fillRests = [&](int64_t nFrom, int64_t nTo) {
        // Both ends are converted and then subtracted, so the rest ends at the unit where the next
        // note begins. From tick 160 to 480, at 1920 to the whole, that is 42 to 128, or 86 units;
        // converting the 320 ticks directly would give 85.
        const int32_t start = TicksToUnits(pMidiMeasure, nFrom);
        DivideOnBeatsInsertRestToMeasure(pOperator, pMeasure, pMidiMeasure, start,
                                         TicksToUnits(pMidiMeasure, nTo) - start, kWholeUnits, nVoice, &divisions);
    };
    const std::vector<CTupletChunkData::Ratio> ratios = CTupletChunkData::GetMostCommonRatios();
    PendingTuplet group;
    // Gives up on a tuplet: the waiting notes are written one by one as ordinary tied notes. On an
    // empty group it does nothing.
    const auto flush = [&]() {
        for (CMidiNote* pNote : group.notes)
            ConvertNote(pNote, pMidiMeasure, pMeasure, pOperator, flags.nTransposition, divisions);
        group.notes.clear();
    };
    // Writes a full group with the tuplet's written value for every note, then spans it with a
    // tuplet. If the first or last vertical event is missing, the notes stay without one.
    const auto writeTuplet = [&]() {
        CVerticalEventChunk* pFirstVE = nullptr;
        CVerticalEventChunk* pLastVE = nullptr;
        for (CMidiNote* pNote : group.notes) {
            pNote->SetScoreNotes(nullptr, nullptr);
            // The position comes from ticks and not from units: a third of a quarter is not a
            // whole number of units, and rounding would shift the notes.
            CNoteChunk* pChunk = pMeasure->InsertNoteAtPercentPos(
                pOperator, pNote->GetPitch() - flags.nTransposition,
                double(pNote->GetDisplayTime()) / double(measureLength), group.nWritten, nVoice);
            if (!pChunk)
                continue;
            pNote->SetScoreNotes(pChunk, pChunk);
            ConvertNoteProperties(pNote, pOperator);
            CVerticalEventChunk* pVE = pChunk->GetParent() ? pChunk->GetParent()->GetVE() : nullptr;
            if (!pFirstVE)
                pFirstVE = pVE;
            pLastVE = pVE;
        }
        group.notes.clear();
        if (!pFirstVE || !pLastVE)
            return;
        // The tuplet's begin marker stands before its first event: an event at the measure's
        // very start steps aside for it.
        if (pFirstVE->GetLogicalPos() == 0)
            pFirstVE->MoveTo(pOperator, 1);
        // The positions are read after the possible move above. The markers go one place before
        // the first event and one after the last, so the first must stand at 1 or later.
        if (CTupletChunkData* pTuplet = CTupletChunkData::Create(pOperator, pMeasure, pFirstVE->GetLogicalPos() - 1,
                                                                 pMeasure, pLastVE->GetLogicalPos() + 1)) {
            pTuplet->SetData(pOperator, group.ratio);
            pTuplet->ChangeVoice(pOperator, nVoice);
            // Only the new span has measures to check: checking all the staff's spans for every
            // tuplet would make a long staff of them quadratic.
            pTuplet->CheckMeasures();
            pTuplet->RecalculateSelf();
        }
        pMeasure->RegenerateAutoBeams(pOperator);
        pMeasure->SetupTimePositions(false);
    };
    // Syllables are collected here and set after the walk, since the notes and rests they belong
    // to may not be written yet. The map sorts them by time, and of two lyrics at the same
    // fraction the first is kept.
    std::map<double, CString> lyrics;
    // The tick up to which the measure is accounted for. It moves only forwards, so overlapping
    // notes do not open a gap that would get a rest.
    int64_t current = 0;
    for (CMidiTrackEvent* pEvent : events) {
        if (CMidiNote* pNote = AsNoteOn(pEvent)) {
            if (current < pNote->GetDisplayTime()) {
                fillRests(current, pNote->GetDisplayTime());
                current = pNote->GetDisplayTime();
            }
            // A length of 160 ticks, at 1920 to the whole, is 42 units, binary 101010. That is no
            // single run, so it is tried against the ratios.
            const int32_t written = TicksToUnits(pMidiMeasure, pNote->GetDisplayDuration());
            const CTupletChunkData::Ratio* pRatio = nullptr;
            int32_t tupletWritten = 0;
            // A plain or dotted length is that value: three dotted quarters are no triplet of
            // halves. Only a length no value names is looked at as a tuplet member.
            if (!IsDurationDottable(written)) {
                // The first pass takes a ratio that makes the note a plain value, the second one
                // that makes it dotted. A plain reading thus wins over a dotted one even when its
                // ratio stands later in the list. The test for more than zero is needed because
                // zero counts as dottable.
                for (int pass = 0; pass < 2 && !pRatio; ++pass) {
                    for (const CTupletChunkData::Ratio& ratio : ratios) {
                        const int32_t w =
                            TicksToUnits(pMidiMeasure, ratio.GetNoteDuration(pNote->GetDisplayDuration()).first);
                        if (pass == 0 ? IsDurationPlain(w) : IsDurationDottable(w) && w > 0) {
                            pRatio = &ratio;
                            tupletWritten = w;
                            break;
                        }
                    }
                }
            }
            if (!pRatio) {
                // Waiting notes are earlier than this one and cannot become a full tuplet across
                // it, so they are written first.
                flush();
                ConvertNote(pNote, pMidiMeasure, pMeasure, pOperator, flags.nTransposition, divisions);
            } else {
                // A group holds one ratio and one written value. A note that differs in either
                // starts a new group, and the unfinished one is written as ordinary notes.
                if (group.notes.empty() || group.ratio.first != pRatio->first || group.ratio.second != pRatio->second
                    || group.nWritten != tupletWritten) {
                    flush();
                    group.ratio = *pRatio;
                    group.nWritten = tupletWritten;
                }
                group.notes.push_back(pNote);
                if (static_cast<int>(group.notes.size()) >= group.ratio.second)
                    writeTuplet();
            }
            // A note whose sound goes on in the next measure ends, here, with the measure.
            const CMidiDurationEndEvent* pEnd = pNote->GetEnd();
            if (pEnd && pEnd->GetMeasure() == pMidiMeasure)
                current = std::max(current, pEnd->GetDisplayTime());
            else if (pNote->GetNextTiedNote() || !pEnd)
                current =
                    std::max(current, std::min(measureLength, pNote->GetDisplayTime() + pNote->GetDisplayDuration()));
        } else if (IsNoteEnd(pEvent)) {
            // An end moves the mark even if its note-on is not among these events, so no later gap
            // begins before it.
            current = std::max(current, pEvent->GetDisplayTime());
        } else if (IsLyric(pEvent)) {
            const double fraction = double(pEvent->GetDisplayTime()) / double(measureLength);
            if (const auto* pLyric = dynamic_cast<const CMidiMetaText*>(pEvent))
                lyrics.emplace(fraction, pLyric->GetText());
        }
    }
    // Notes of a tuplet that was still short of members when the events ran out are written here,
    // before the syllables look for their events.
    flush();
    // A voice with a lyric but no notes has a division time, so it gets ordinary rests, which the
    // lyric can be attached to, rather than a whole-measure rest.
    if (current == 0 && divisions.empty()) {
        pMeasure->InsertWholeMeasureRest(pOperator);
        return;
    }
    if (current < measureLength)
        fillRests(current, measureLength);
    CVerticalEventChunk* pPrevious = nullptr;
    for (const auto& [fraction, text] : lyrics) {
        CVerticalEventChunk* pVE = pMeasure->FindVEforPercentTime(fraction, true, nullptr);
        if (!pVE)
            continue;
        const int length = text.GetLength();
        // An empty text continues the syllable before it: that one is set again with '_' as its
        // connector, and this event gets a "_" of its own. "la" followed by two empty texts gives
        // "la" and "_", both joined by '_', and a last "_" ending in a space.
        if (length == 0) {
            if (pPrevious) {
                const CLyricSyllabe previous = pPrevious->GetLyric(0);
                pPrevious->SetLyricLine(pOperator, 0, CLyricSyllabe(previous.GetText(), '_', 0));
            }
            pVE->SetLyricLine(pOperator, 0, CLyricSyllabe(CString("_"), ' ', 0));
        } else if (text[length - 1] == ' ') {
            // A trailing space marks the end of a word and is taken off the text. "ly" followed by
            // "ric " becomes "ly" with a hyphen and "ric" with a space as connector.
            pVE->SetLyricLine(pOperator, 0, CLyricSyllabe(text.Left(length - 1), ' ', 0));
        } else {
            pVE->SetLyricLine(pOperator, 0, CLyricSyllabe(text, '-', 0));
        }
        // Reached only when a syllable was set, so an extension goes back to the last event that
        // has one and not to a lyric that found no event.
        pPrevious = pVE;
    }
}

} // namespace vq
