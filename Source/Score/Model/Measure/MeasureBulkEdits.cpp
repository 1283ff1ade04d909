// Commands over every symbol of a kind in a measure: velocities, tempos, dynamics, noteheads,
// articulations, deletion of the selection, pitches, text styles, tablature and lyric lines.

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

namespace {

// ClearVelocity gives this base velocity back to every event whose base differs from it.
constexpr int kBaseVelocity = 85;
constexpr int kMaxVelocity = 127;
// The two tempo bounds go to PullTowardMiddle as its clamp, so a mark that NormalizeTempo moves
// ends up between 30 and 200 BPM.
constexpr int kSlowestTempo = 30;
constexpr int kFastestTempo = 200;

std::vector<CMeasureChunk*> CopyOf(const CMeasureChunksStorageType& chunks)
{
    return {chunks.begin(), chunks.end()};
}

std::vector<CVerticalEventChunk*> EventsOf(const CMeasure& measure)
{
    std::vector<CVerticalEventChunk*> events;
    measure.AddVesToList(events);
    return events;
}

// Moves every value the share of the way to the middle of the range the values span; rounding
// adds a half before cutting toward zero. The range starts from the given bounds, so values that
// all stand alike, or a lone one, change nothing. The result is kept within the bounds.
template <class Item, class Get, class Set>
bool PullTowardMiddle(const std::vector<Item*>& items, double strength, int lowest, int highest, Get get, Set set)
{
    // Written as a negated range test so that a NaN strength is turned away as well. Both ends are
    // excluded: 0 would move nothing, and 1 is refused like any larger value.
    if (!(strength > 0.0 && strength < 1.0))
        return false;
    // The two start crossed, so the first item within the bounds sets both. An empty list leaves
    // lo above hi and ends at the test below.
    int lo = highest;
    int hi = lowest;
    for (const Item* pItem : items) {
        lo = std::min(lo, get(*pItem));
        hi = std::max(hi, get(*pItem));
    }
    if (lo >= hi)
        return false;
    const int middle = (lo + hi) / 2;
    bool changed = false;
    for (Item* pItem : items) {
        const int value = get(*pItem);
        // With values 40 and 100 and a strength of 0.5 the middle is 70: 40 gains int(15.5) and
        // becomes 55, while 100 gets int(-14.5), which is -14, and becomes 86.
        const int pulled = std::clamp(value + static_cast<int>((middle - value) * strength + 0.5), lowest, highest);
        // A move that rounds away to nothing is not written and does not count as a change: 71
        // with a middle of 70 and a strength of 0.5 gets int(0.0) and stays.
        if (pulled != value) {
            set(*pItem, pulled);
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool CMeasure::NormalizeVelocity(CScoreOperator* pOperator, double strength)
{
    // The temporary list is bound to a const reference parameter, so it lives until the call
    // returns. A measure without events gives false.
    return PullTowardMiddle(
        EventsOf(*this), strength, 0, kMaxVelocity,
        [](const CVerticalEventChunk& event) { return event.GetVelocity(); },
        [pOperator](CVerticalEventChunk& event, int value) { event.SetVelocity(pOperator, value); });
}

// Looks at the base velocity, not at the GetVelocity value that NormalizeVelocity pulls, and
// returns true only if at least one event was rewritten.
bool CMeasure::ClearVelocity(CScoreOperator* pOperator)
{
    bool changed = false;
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        if (pEvent->GetBaseVelocity() != kBaseVelocity) {
            pEvent->SetBaseVelocity(pOperator, kBaseVelocity);
            changed = true;
        }
    }
    return changed;
}

bool CMeasure::NormalizeTempo(CScoreOperator* pOperator, double strength)
{
    // The marks are gathered first because PullTowardMiddle needs two passes, one to find the span
    // and one to write.
    std::vector<CTempoMarkChunk*> marks;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CTempoMarkChunk::kTag)
            marks.push_back(static_cast<CTempoMarkChunk*>(pChunk));
    }
    return PullTowardMiddle(
        marks, strength, kSlowestTempo, kFastestTempo, [](const CTempoMarkChunk& mark) { return mark.GetBPM(); },
        [pOperator](CTempoMarkChunk& mark, int value) { mark.OpSetBPM(pOperator, value); });
}

// Removes the chunks with the rubato tag; the tempo marks that NormalizeTempo adjusts stay where
// they are.
bool CMeasure::ClearTempo(CScoreOperator* pOperator)
{
    bool changed = false;
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        // Contains has to come first: it is asked about the pointer before the tag is read through
        // it, in case an earlier removal took this chunk out too.
        if (m_chunks.Contains(pChunk) && pChunk->GetTag() == CTempoRubatoChunk::kTag) {
            RemoveOwnChunk(pOperator, pChunk);
            changed = true;
        }
    }
    return changed;
}

void CMeasure::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    // This walks m_chunks itself and not a copy, so it relies on ChangeValue neither adding nor
    // removing chunks. Symbols of another subtype keep their value.
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CTempoSymbolChunk::kTag && pChunk->GetChunkSubType() == nKind)
            static_cast<CTempoSymbolChunk*>(pChunk)->ChangeValue(pOperator, nValue);
    }
}

void CMeasure::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CDynaSymbolChunk::kTag && pChunk->GetChunkSubType() == nKind)
            static_cast<CDynaSymbolChunk*>(pChunk)->ChangeVolume(pOperator, nVolume);
    }
}

// Each voice is judged on its own, so one event can have its rests changed and its notes left
// alone. With both flags false nothing is written.
void CMeasure::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
            CDurationChunk* pChunk = pEvent->GetVoiceChunk(voice);
            if (!pChunk)
                continue;
            const bool rest = pChunk->GetTag() == CRestChunk::kTag;
            if ((rest && bRests) || (!rest && bStems))
                pChunk->SetParam(pOperator, nParam, nValue);
        }
    }
}

void CMeasure::ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        if (CArpeggioChunk* pArpeggio = pEvent->GetArpeggio())
            pArpeggio->SetDurationProperty(pOperator, nValue);
    }
}

void CMeasure::MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->MassSetNoteheads(pOperator, pModel, nNotehead);
}

void CMeasure::SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->SetNoteheadsInSelected(pOperator, nNotehead);
}

void CMeasure::RecalculateAllVEs()
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->ManageStemPositions();
}

void CMeasure::InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nArticulation, bool bFlag)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        // Events without a selection are passed over, so the call below is made just where
        // HasSelected finds something.
        if (pEvent->HasSelected(0))
            pEvent->InsertArticulationToSelectedStems(pOperator, nArticulation, bFlag);
    }
}

void CMeasure::DeleteSelectedArticulations(CScoreOperator* pOperator)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        if (pEvent->HasSelected(0))
            pEvent->DeleteSelectedArticulations(pOperator);
    }
}

void CMeasure::DeleteSelected(CScoreOperator* pOperator)
{
    // A measure selected as a whole is handled in one step, and the return keeps the chunk by
    // chunk pass from running after it.
    if (IsMeasureSelected()) {
        RemoveChunksAndHide(pOperator, true);
        return;
    }
    // The time signature is reached through the system and not through m_chunks, so it needs its
    // own test. A measure without a system skips it.
    if (CTimeSignatureChunk* pTime = m_pSystem ? m_pSystem->GetTimeSignature() : nullptr; pTime && pTime->IsSelected())
        pTime->Remove(pOperator, nullptr);
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (!m_chunks.Contains(pChunk))
            continue;
        // An event is not removed here for being selected; it is asked to delete what is selected
        // inside it. Other chunks go whole.
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            static_cast<CVerticalEventChunk*>(pChunk)->DeleteSelected(pOperator);
        else if (pChunk->IsSelected())
            RemoveOwnChunk(pOperator, pChunk);
    }
}

void CMeasure::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->MassPitchChange(pOperator, a, b);
}

// Returns kUnbounded cast to int when no chunk matches, so a caller must test for that before
// using the result as a position.
int CMeasure::GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const
{
    int lowest = static_cast<int>(kUnbounded);
    for (const CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == nTag && (!bSelectedOnly || pChunk->IsSelected()))
            lowest = std::min(lowest, pChunk->GetPitchEx());
    }
    return lowest;
}

void CMeasure::SetPitchexForChunks(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly, int nValue)
{
    // The copy keeps the loop steady if SetPitchEx alters m_chunks. There is no Contains test, so
    // the call must not destroy other chunks of the measure.
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (pChunk->GetTag() == nTag && (!bSelectedOnly || pChunk->IsSelected()))
            pChunk->SetPitchEx(pOperator, nValue);
    }
}

void CMeasure::RemoveTextStyle(CScoreOperator* pOperator, int nStyle)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CTextChunk::kTag)
            static_cast<CTextChunk*>(pChunk)->RemoveTextStyle(pOperator, nStyle);
    }
}

void CMeasure::SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CTextChunk::kTag && pChunk->IsSelected())
            static_cast<CTextChunk*>(pChunk)->SetTextStyle(pOperator, nStyle);
    }
}

// Each text is looked up once, so mappings do not chain: with 2 to 5 and 5 to 7, a text in style 2
// ends in 5. Where a style has several entries just one of them is used, and find does not promise
// which.
void CMeasure::RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CTextChunk::kTag)
            continue;
        auto* pText = static_cast<CTextChunk*>(pChunk);
        // The style is changed in a local copy and handed back through SetData, so the edit goes
        // through the operator. Styles without an entry are left untouched.
        CTextData data = pText->GetData();
        const auto mapped = styleMap.find(data.GetStyle());
        if (mapped == styleMap.end())
            continue;
        data.SetStyle(mapped->second);
        pText->SetData(pOperator, data);
    }
}

void CMeasure::Tabulature_ConvertChunks(CScoreOperator* pOperator)
{
    // One answer serves the whole measure: it comes from the beginning clef alone, clefs further
    // on are not consulted, and no clef counts as not tablature.
    const bool tabulature = m_pBegClef && m_pBegClef->GetClefType() == CLEF_TABULATURE;
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->Tabulature_Convert(pOperator, tabulature);
}

void CMeasure::Tabulature_RemoveIncorrectChunks(CScoreOperator* pOperator)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this)) {
        // An event is dropped once it counts no voices. Membership is checked before the event is
        // read, since the list was taken before any removal.
        if (m_chunks.Contains(pEvent) && pEvent->GetVoicesCount(false) == 0)
            RemoveOwnChunk(pOperator, pEvent);
    }
}

void CMeasure::InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->InsertLyricLine(pOperator, nLine);
}

void CMeasure::RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    for (CVerticalEventChunk* pEvent : EventsOf(*this))
        pEvent->RemoveLyricLine(pOperator, nLine);
}

// A measure without events counts as empty, and the first event with text on the line settles the
// answer.
bool CMeasure::IsLyricLineEmpty(uint32_t nLine) const
{
    for (const CVerticalEventChunk* pEvent : EventsOf(*this)) {
        if (!pEvent->GetLyric(nLine).IsEmpty())
            return false;
    }
    return true;
}

} // namespace vq
