// Small services of a measure that other parts of the model ask for: the pitches it sounds, the
// kinds of symbols it holds, its lyric lines, its visible staff lines and the notehead width in
// logical units.

#include <cstddef>

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <bit>

namespace vq {

namespace {

// Picks out the events by tag, which spares a dynamic_cast per chunk, and hands them to f in list
// order. It walks the live list, so f must not insert or remove chunks of this measure.
template <class F>
void ForEachEvent(const CMeasureChunksStorageType& chunks, F f)
{
    for (CMeasureChunk* pChunk : chunks) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            f(static_cast<CVerticalEventChunk*>(pChunk));
    }
}

// Visits the voices in slot order. An empty slot, or one holding something other than a CStemChunk
// such as a rest, fails the cast and is passed over.
template <class F>
void ForEachNote(const CVerticalEventChunk* pVE, F f)
{
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
        if (const auto* pStem = dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(voice))) {
            for (CNoteChunk* pNote : pStem->GetNotes())
                f(pNote);
        }
    }
}

// A notehead of the line distance against the width it is measured in; a width with no room
// left is filled by the notehead.
int32_t NoteheadWidth(int32_t nLineDistance, int32_t nWidth)
{
    if (nWidth <= 0)
        return CMeasure::kMeasureEndPosition;
    // The 9/8 is taken in whole numbers, so a line distance of 10 gives 11. The division by the
    // width is done in double, because an integer quotient would drop to 0 whenever the notehead
    // is narrower than the measure.
    const int32_t w = nLineDistance * 9 / 8;
    return static_cast<int32_t>(static_cast<double>(w) / nWidth * CMeasure::kMeasureEndPosition);
}

} // namespace

void CMeasure::GetAllMIDIPitches(uint8_t flags[kMidiPitches]) const
{
    ForEachEvent(m_chunks, [flags](const CVerticalEventChunk* pVE) {
        ForEachNote(pVE, [flags](const CNoteChunk* pNote) {
            const int pitch = pNote->GetMidiPitch(false);
            // Pitches outside the array are skipped. Flags are set but not cleared here, so the
            // caller zeroes the array first and can gather several measures into it.
            if (pitch >= 0 && pitch < kMidiPitches)
                flags[pitch] = 1;
        });
    });
}

void CMeasure::StoreMidiPitches()
{
    ForEachEvent(m_chunks, [](const CVerticalEventChunk* pVE) {
        ForEachNote(pVE, [](CNoteChunk* pNote) { pNote->StoreMidiPitch(); });
    });
}

int CMeasure::GetFieldForPitch(uint32_t nPosition) const
{
    // Both sides are cut to their low 16 bits before the signed subtraction, so the high word of
    // nPosition has no effect and the result can be negative. With the bottom line at 32768,
    // position 32770 gives 2.
    return static_cast<int>(nPosition & 0xFFFFu) - static_cast<int>(static_cast<uint32_t>(m_nBottomLineStep) & 0xFFFFu);
}

void CMeasure::FillExistanceMap(CExistanceMap& map) const
{
    for (const CMeasureChunk* pChunk : m_chunks)
        map.Add(pChunk->GetTag());
    // The measure reaches its key signature through a member of its own, so its tag is added apart
    // from the walk.
    if (IsKeySignatureFirst())
        map.Add(CKeySignatureChunk::kTag);
}

void CMeasure::AddVesToList(std::vector<CVerticalEventChunk*>& list) const
{
    ForEachEvent(m_chunks, [&list](CVerticalEventChunk* pVE) { list.push_back(pVE); });
}

void CMeasure::RecalculateNumLyricLines()
{
    size_t lines = 0;
    ForEachEvent(m_chunks,
                 [&lines](const CVerticalEventChunk* pVE) { lines = std::max(lines, pVE->GetLyricLineCount()); });
    m_nNumLyricLines = static_cast<int32_t>(lines);
}

int CMeasure::GetRealNumStaffLines() const
{
    const int lines = std::clamp(m_nLineCount, 0, kMaxLineCount);
    // Shifting a 32-bit value by 32 is undefined, so the full count takes a ready mask. The mask
    // also drops hidden bits above the top line: 5 lines with hidden bits 0x22 keep 0x02, which
    // leaves 4.
    const uint32_t shown = lines >= kMaxLineCount ? 0xFFFFFFFFu : (1u << lines) - 1u;
    return lines - std::popcount(m_nHiddenLines & shown);
}

int32_t CMeasure::AutoSetupNumLines(int nLines)
{
    // Two lines are stored as three with the middle one hidden (bit 1), so GetRealNumStaffLines
    // still answers 2. The bottom step below follows the stored count: 5 lines give 32768, while 2
    // give 32770, the same as 3.
    m_nLineCount = nLines == 2 ? 3 : nLines;
    m_nHiddenLines = nLines == 2 ? 2u : 0u;
    m_nBottomLineStep = 32773 - m_nLineCount;
    return m_nBottomLineStep;
}

int32_t CMeasure::GetNoteheadWidthInLogicalUnits_Current() const
{
    if (!m_pSystem)
        return kMeasureEndPosition;
    return NoteheadWidth(m_nCurrentLineDistance, GetCurrentInsideWidth());
}

int32_t CMeasure::GetNoteheadWidthInLogicalUnits_Favourite() const
{
    // Without a system the width is 0, which NoteheadWidth answers with the full measure length.
    return NoteheadWidth(m_nLineDistance, m_pSystem ? m_pSystem->GetFavouriteWidth() : 0);
}

} // namespace vq
