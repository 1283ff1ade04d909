/*
 * Searches for a playable fingering of one event's tablature notes. Organize gathers the notes
 * from the event's voices, orders them by pitch with those out of range last, and removes the
 * surplus. Generation, scoring and application then run in that order, since each stage reads what
 * the one before left in m_notes and m_possibilities. String 0 is treated as the lowest, and notes
 * go to rising strings in their sorted order. An awkward fingering costs points but is not ruled
 * out, so notes that survive the trimming still get a string.
 */
#include "Score/Symbols/Notes/TabulatureVEOrganizer.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vq {

namespace {

// The largest key, so the ascending sort puts notes outside the instrument's range at the back,
// where trimming starts.
constexpr int32_t kUnplayable = std::numeric_limits<int32_t>::max();
constexpr int kHighestFret = 24;
constexpr int kBaseFretLimit = 25;

std::vector<CNoteBaseChunk*> TabulatureNotes(const CVerticalEventChunk* pVE)
{
    std::vector<CNoteBaseChunk*> notes;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        if (const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot))
            pChunk->AddTabulatureNotes(notes);
    }
    return notes;
}

// The event before on the staff, across measures.
const CVerticalEventChunk* PreviousOnStaff(const CVerticalEventChunk* pVE)
{
    if (const CVerticalEventChunk* pPrev = pVE->GetPrevVE(false))
        return pPrev;
    // Measures that hold no event are skipped, so the search can run back to the first measure
    // before it gives up with null.
    for (const CMeasure* pMeasure = pVE->GetMeasure() ? pVE->GetMeasure()->GetPrevMeasure() : nullptr; pMeasure;
         pMeasure = pMeasure->GetPrevMeasure()) {
        if (CMeasureChunk* pLast = pMeasure->GetLastChunk(CVerticalEventChunk::kTag))
            return static_cast<const CVerticalEventChunk*>(pLast);
    }
    return nullptr;
}

} // namespace

// Zero stands both for an open string and for nothing found yet, so open strings never lower the
// result: frets 0, 5 and 3 give 3.
int CTabulatureVEOrganizer::GetBaseFret(const CVerticalEventChunk* pVE)
{
    int fret = 0;
    for (const CNoteBaseChunk* pNote : TabulatureNotes(pVE)) {
        const int own = pNote->GetParam(kParamFret);
        if (own != 0 && (fret == 0 || own < fret))
            fret = own;
    }
    return fret;
}

void CTabulatureVEOrganizer::CleanUp()
{
    m_notes.clear();
    m_possibilities.clear();
}

int32_t CTabulatureVEOrganizer::OpenPitch(int nString) const
{
    return m_pMeasure->GetMidiPitchForTabulature(nString, 0);
}

void CTabulatureVEOrganizer::Organize(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nBaseFret)
{
    CleanUp();
    m_pMeasure = pVE ? pVE->GetMeasure() : nullptr;
    if (!m_pMeasure)
        return;
    m_nStrings = std::min(m_pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount), kMaxSearchStrings);
    m_notes = TabulatureNotes(pVE);
    if (m_nStrings <= 0 || m_notes.empty()) {
        m_notes.clear();
        return;
    }
    if (nBaseFret < 0) {
        const CVerticalEventChunk* pPrev = PreviousOnStaff(pVE);
        const int previous = pPrev ? GetBaseFret(pPrev) : 0;
        // A previous base of 25 or more is beyond the highest fret and is dropped in favour of 0.
        nBaseFret = previous < kBaseFretLimit ? previous : 0;
    }
    const int32_t low = OpenPitch(0);
    const int32_t high = m_pMeasure->GetMidiPitchForTabulature(m_nStrings - 1, kHighestFret);
    const auto key = [low, high](const CNoteBaseChunk* pNote) {
        const int pitch = pNote->GetMidiPitch(false);
        return pitch >= low && pitch <= high ? pitch : kUnplayable;
    };
    std::stable_sort(m_notes.begin(), m_notes.end(), [&key](const CNoteBaseChunk* a, const CNoteBaseChunk* b) {
        const int32_t ka = key(a);
        const int32_t kb = key(b);
        // Of two notes at the same pitch, the one with the higher voice number comes first and so
        // lands on the lower string.
        return ka != kb ? ka < kb : a->GetVoice() > b->GetVoice();
    });
    // More notes than strings: the unplayable ones go first, then the highest.
    while (m_notes.size() > static_cast<size_t>(m_nStrings)) {
        CNoteBaseChunk* pNote = m_notes.back();
        // The pointer leaves m_notes before the note is removed, so the later stages cannot meet
        // it.
        m_notes.pop_back();
        pNote->Remove(pOperator, nullptr);
    }
    GeneratePossibilities();
    CalculatePossibilitiesValues(nBaseFret);
    ApplyBest(pOperator);
}

void CTabulatureVEOrganizer::GeneratePossibilities()
{
    m_possibilities.clear();
    if (m_notes.empty() || m_notes.size() > static_cast<size_t>(m_nStrings))
        return;
    Possibility working;
    working.notes.assign(static_cast<size_t>(m_nStrings), nullptr);
    working.frets.assign(static_cast<size_t>(m_nStrings), -1);
    SubGeneratePossibilities(0, 0, working);
}

// Places note nNote on each allowed string from nString up and recurses for the rest. One working
// assignment is shared by the whole recursion, so each slot is reset after use; a complete one is
// copied out.
void CTabulatureVEOrganizer::SubGeneratePossibilities(size_t nNote, int nString, Possibility& working)
{
    if (nNote == m_notes.size()) {
        m_possibilities.push_back(working);
        return;
    }
    const int notesLeft = static_cast<int>(m_notes.size() - nNote);
    // The bound keeps one string free for each note still to come. With 6 strings and 3 notes, the
    // first tries strings 0 to 3, which yields 20 assignments in total.
    for (int s = nString; s <= m_nStrings - notesLeft; ++s) {
        const auto index = static_cast<size_t>(s);
        working.notes[index] = m_notes[nNote];
        working.frets[index] = m_notes[nNote]->GetMidiPitch(false) - OpenPitch(s);
        SubGeneratePossibilities(nNote + 1, s + 1, working);
        working.notes[index] = nullptr;
        working.frets[index] = -1;
    }
}

void CTabulatureVEOrganizer::CalculatePossibilitiesValues(int nBaseFret)
{
    for (Possibility& possibility : m_possibilities) {
        int32_t value = 0;
        bool anyFretted = false;
        int32_t lowest = 0;
        int32_t highest = 0;
        for (size_t i = 0; i < possibility.notes.size(); ++i) {
            if (!possibility.notes[i])
                continue;
            const int32_t r = possibility.frets[i];
            if (r < 0)
                value += 10000;
            const int32_t comfortable = i < 2 ? 12 : (i == 2 ? 14 : kHighestFret);
            if (r > comfortable)
                value += 1000;
            // Distance from the hand's position plus the fret itself. With base 0, frets 2 and 3
            // cost 4 and 6; their span of 1 adds just the lowest fret, 2, for a total of 12. Frets
            // 1 and 6 cost 2 and 12, then 501 for the wide span, together 515.
            value += std::abs(r - nBaseFret) + r;
            // Open strings need no finger and stay out of the span.
            if (r != 0) {
                lowest = anyFretted ? std::min(lowest, r) : r;
                highest = anyFretted ? std::max(highest, r) : r;
                anyFretted = true;
            }
        }
        if (anyFretted) {
            highest = std::max(highest, 0);
            if (lowest < highest)
                value += highest - lowest < 4 ? lowest : 100 * (highest - lowest) + lowest;
            else
                value += lowest;
        }
        possibility.value = value;
    }
}

void CTabulatureVEOrganizer::ApplyBest(CScoreOperator* pOperator)
{
    const Possibility* pBest = nullptr;
    for (const Possibility& possibility : m_possibilities) {
        // The strict comparison lets the earliest assignment win a tie, which is the one using
        // lower strings first.
        if (!pBest || possibility.value < pBest->value)
            pBest = &possibility;
    }
    if (!pBest)
        return;
    // Through the operator, so that redo places the notes on the same strings again.
    for (size_t i = 0; i < pBest->notes.size(); ++i) {
        if (CNoteBaseChunk* pNote = pBest->notes[i]) {
            pNote->SetParam(pOperator, kParamFret, pBest->frets[i]);
            pNote->SetParam(pOperator, kParamString, static_cast<int>(i));
        }
    }
}

} // namespace vq
