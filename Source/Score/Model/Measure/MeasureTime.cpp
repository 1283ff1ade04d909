// Time positions of a measure's vertical events, the timing check, and the conversions between
// time and logical positions.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Mac/MacMFC/Tools.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/SpareLists.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vq {

namespace {

void CollectVerticalEvents(const CMeasureChunksStorageType& chunks, std::vector<CVerticalEventChunk*>& events)
{
    // One allocation: the lists are walked for every measure of a system each time it is timed.
    events.reserve(chunks.GetCount());
    for (CMeasureChunk* pChunk : chunks) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            events.push_back(static_cast<CVerticalEventChunk*>(pChunk));
    }
}

std::vector<CVerticalEventChunk*> VerticalEvents(const CMeasureChunksStorageType& chunks)
{
    std::vector<CVerticalEventChunk*> events;
    CollectVerticalEvents(chunks, events);
    return events;
}

// The events of the measure being timed, walked once for its timing and for the grace and
// error passes the timing runs (none of them adds or removes a chunk); none outside a timing.
struct TimingEventsOf
{
    const CMeasure* pMeasure = nullptr;
    const std::vector<CVerticalEventChunk*>* pEvents = nullptr;
};
thread_local TimingEventsOf tl_timingEvents;

class CTimingEventsScope
{
public:
    CTimingEventsScope(const CMeasure* pMeasure, const std::vector<CVerticalEventChunk*>& events)
        : m_saved(tl_timingEvents)
    {
        tl_timingEvents = {pMeasure, &events};
    }
    ~CTimingEventsScope() { tl_timingEvents = m_saved; }
    CTimingEventsScope(const CTimingEventsScope&) = delete;
    CTimingEventsScope& operator=(const CTimingEventsScope&) = delete;

private:
    TimingEventsOf m_saved;
};

// The measure's events: the running timing's when it times this measure, else walked now.
const std::vector<CVerticalEventChunk*>& TimingEvents(const CMeasure* pMeasure, const CMeasureChunksStorageType& chunks,
                                                      std::vector<CVerticalEventChunk*>& walked)
{
    if (tl_timingEvents.pMeasure == pMeasure && tl_timingEvents.pEvents != nullptr)
        return *tl_timingEvents.pEvents;
    walked = VerticalEvents(chunks);
    return walked;
}

bool IsRest(const CDurationChunk* pChunk)
{
    return pChunk->GetTag() == CRestChunk::kTag;
}

// Half, whole and breve rests advance their voice without starting where the others stand.
bool IsLongRest(const CDurationChunk* pChunk)
{
    return IsRest(pChunk) && pChunk->GetDuration() <= CDurationChunk::kHalf;
}

uint32_t VoiceLength(const CVerticalEventChunk* pVE, int nVoice)
{
    return static_cast<uint32_t>(pVE->GetVoiceTimeDur(nVoice, true));
}

} // namespace

void CMeasure::SetupTimePositions(bool bSkipGraces)
{
    TimeEvents(bSkipGraces, true);
}

void CMeasure::SetupEventTimePositions()
{
    TimeEvents(false, false);
}

void CMeasure::TimeEvents(bool bSkipGraces, bool bChecks)
{
    // Timed at every note a conversion writes: the list's room is the thread's.
    CBorrowedList<CVerticalEventChunk*> borrowed;
    std::vector<CVerticalEventChunk*>& events = *borrowed;
    CollectVerticalEvents(m_chunks, events);
    const CTimingEventsScope timing(this, events);
    for (CVerticalEventChunk* pVE : events)
        pVE->ResetGraceDurationData();
    const int32_t meter = GetTimeSignatureDuration();
    const uint32_t limit = meter > 0 ? static_cast<uint32_t>(meter) : kUnbounded;
    std::array<uint32_t, CVerticalEventChunk::kVoices> cursor{};
    const CVerticalEventChunk* pPrev = nullptr;
    for (CVerticalEventChunk* pVE : events) {
        if (pVE->GetGraceType() != kGraceNone)
            continue;
        uint32_t start = 0;
        int highest = -1;
        bool onlyLongRests = true;
        for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(v);
            if (!pChunk)
                continue;
            start = std::max(start, cursor[static_cast<size_t>(v)]);
            highest = v;
            onlyLongRests = onlyLongRests && IsLongRest(pChunk);
        }
        if (pPrev && start <= static_cast<uint32_t>(pPrev->GetTimePos())) {
            // Voices that have not moved past the previous event start no earlier than the
            // first of its voices ends.
            uint32_t earliest = kUnbounded;
            for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
                if (!pPrev->GetVoiceChunk(v))
                    continue;
                const uint32_t end = static_cast<uint32_t>(pPrev->GetTimePos()) + VoiceLength(pPrev, v);
                if (v == 0 && static_cast<int32_t>(end) < 0)
                    continue;
                earliest = std::min(earliest, end);
            }
            if (earliest != kUnbounded)
                start = std::max(start, earliest);
        }
        const bool restsOnly = highest >= 0 && onlyLongRests;
        pVE->SetTimePos(static_cast<int32_t>(restsOnly ? cursor[static_cast<size_t>(highest)] : start));
        bool sounding = false;
        for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(v);
            if (!pChunk)
                continue;
            // A long rest fills at most the measure, whatever its written value.
            if (IsLongRest(pChunk))
                cursor[static_cast<size_t>(v)] += std::min(limit, VoiceLength(pVE, v));
            else {
                cursor[static_cast<size_t>(v)] = start + VoiceLength(pVE, v);
                sounding = true;
            }
        }
        if (sounding)
            pPrev = pVE;
    }
    m_nContentDuration = *std::max_element(cursor.begin(), cursor.end());
    if (m_pSystem)
        m_pSystem->UpdateFullTime();
    if (!bSkipGraces)
        SetupGraceNotesTimePositions();
    if (!bChecks)
        return;
    bool fatal = false;
    m_bError = CheckForErrors(&fatal);
    if (fatal && m_pSystem)
        m_pSystem->MakeAllMeasuresError();
    // Every stem's velocity group follows the new times (and the switch that keeps it).
    for (CVerticalEventChunk* pVE : events) {
        for (CDurationChunk* pChunk = pVE->GetNextStem(nullptr); pChunk; pChunk = pVE->GetNextStem(pChunk))
            pChunk->RecalcMidiVelocityAsMod();
    }
    // The mirror's events take the new times when the track next recalculates.
    MirrorMarkMeasure(this);
}

// Null starts from the measure's first or last event.
CVerticalEventChunk* CMeasure::GetNextNoGraceVEInMeasure(const CVerticalEventChunk* pVE) const
{
    for (CMeasureChunk* pChunk = GetNextChunk(pVE, CVerticalEventChunk::kTag); pChunk;
         pChunk = GetNextChunk(pChunk, CVerticalEventChunk::kTag)) {
        auto* pNext = static_cast<CVerticalEventChunk*>(pChunk);
        if (pNext->GetGraceType() == kGraceNone)
            return pNext;
    }
    return nullptr;
}

CVerticalEventChunk* CMeasure::GetPrevNoGraceVEInMeasure(const CVerticalEventChunk* pVE) const
{
    for (CMeasureChunk* pChunk = GetPrevChunk(pVE, CVerticalEventChunk::kTag); pChunk;
         pChunk = GetPrevChunk(pChunk, CVerticalEventChunk::kTag)) {
        auto* pPrev = static_cast<CVerticalEventChunk*>(pChunk);
        if (pPrev->GetGraceType() == kGraceNone)
            return pPrev;
    }
    return nullptr;
}

void CMeasure::SetupGraceNotesTimePositions()
{
    std::vector<CVerticalEventChunk*> walked;
    const std::vector<CVerticalEventChunk*>& events = TimingEvents(this, m_chunks, walked);
    for (CVerticalEventChunk* pVE : events) {
        if (pVE->GetGraceType() != kGraceNone)
            pVE->SetTimePos(-1);
    }
    for (CVerticalEventChunk* pVE : events) {
        if (pVE->GetGraceType() == kGraceAppoggiatura)
            SetupAppoggiaturaTimePosition(pVE);
        else if (pVE->GetGraceType() == kGraceAcciaccatura)
            SetupAcciaccaturaTimePosition(pVE);
    }
}

int32_t CMeasure::SetupAcciaccaturaTimePosition(CVerticalEventChunk* pGrace)
{
    if (!pGrace)
        return 0;
    const CVerticalEventChunk* pMain = GetNextNoGraceVEInMeasure(pGrace);
    const int32_t length = pGrace->GetMaxTimeDur(false);
    // An acciaccatura sounds in the time of what precedes its main note, unless nothing does.
    if (pMain && pMain->GetGraceTimeTaken() == 0 && pMain->GetTimePos() != 0)
        pGrace->SetTimePos(pMain->GetTimePos() - length);
    if (pGrace->GetTimePos() == -1)
        SetupAppoggiaturaTimePosition(pGrace);
    return length;
}

void CMeasure::SetupAppoggiaturaTimePosition(CVerticalEventChunk* pGrace)
{
    CVerticalEventChunk* pMain = GetNextNoGraceVEInMeasure(pGrace);
    if (!pMain || pMain->GetGraceTimeTaken() != 0)
        return;
    // A beamed group of graces is timed as a whole, in beam order.
    std::vector<CVerticalEventChunk*> group;
    if (const CDurationChunk* pFirst = pGrace->GetVoiceChunk(0)) {
        if (const CBeamChunkData* pBeam = pFirst->GetBeam()) {
            for (const CDurationChunk* pChunk : pBeam->GetStems()) {
                if (pChunk->GetVE())
                    group.push_back(pChunk->GetVE());
            }
        } else {
            group.push_back(pGrace);
        }
    }
    const int32_t length = pGrace->GetMaxTimeDur(false);
    int32_t time = pMain->GetTimePos();
    for (CVerticalEventChunk* pMember : group) {
        pMember->SetTimePos(time);
        time += length;
    }
    const int32_t taken = length * static_cast<int32_t>(group.size());
    pMain->SetTimePos(pMain->GetTimePos() + taken);
    pMain->SetGraceTimeTaken(pMain->GetGraceTimeTaken() + taken);
}

void CMeasure::ResetGraceNotesTimePositions()
{
    for (CVerticalEventChunk* pVE : VerticalEvents(m_chunks))
        pVE->ResetGraceDurationData();
}

bool CMeasure::CheckForErrors(bool* pFatal)
{
    bool fatalDummy = false;
    bool& fatal = pFatal ? *pFatal : fatalDummy;
    fatal = false;
    if (!m_pStaff || m_pStaff->IsOssia() || !m_pSystem || m_bRepeatLast || m_pSystem->GetMultiRest() > 0)
        return false;
    const int32_t meter = GetTimeSignatureDuration();
    const bool locked = m_pSystem->LockToTimeSignature() && meter > 0;
    int64_t expected = 0;
    if (locked)
        expected = meter;
    else {
        if (m_pSystem->HasErrorsOver(GetStaffNumber()))
            return true;
        expected = m_pSystem->GetFullTime();
    }
    std::array<int64_t, CVerticalEventChunk::kVoices> ends;
    ends.fill(-1);
    int count = 0;
    bool wholeRest = false;
    std::vector<CVerticalEventChunk*> walked;
    for (const CVerticalEventChunk* pVE : TimingEvents(this, m_chunks, walked)) {
        if (pVE->GetGraceType() != kGraceNone)
            continue;
        ++count;
        const int voices = pVE->GetVoicesCount(false);
        const int64_t start = static_cast<int64_t>(pVE->GetTimePos()) - pVE->GetGraceTimeTaken();
        for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(v);
            if (!pChunk)
                continue;
            const int64_t length = VoiceLength(pVE, v);
            int64_t& end = ends[static_cast<size_t>(v)];
            if (end == -1 && !IsRest(pChunk))
                end = start + length;
            else if (end == -1 && pChunk->GetDuration() == CDurationChunk::kWhole) {
                end = length;
                wholeRest = true;
            } else if (IsLongRest(pChunk))
                end = std::max<int64_t>(end, 0) + length;
            else if (IsRest(pChunk) && v == 0 && voices == 1
                     && std::all_of(ends.begin() + 1, ends.end(),
                                    [&ends](int64_t e) { return e == -1 || e == ends[0]; })) {
                // A lone rest in the first voice brings every voice in step.
                for (int64_t& other : ends) {
                    if (&other == &end || other != -1)
                        other = start + length;
                }
            } else {
                if (end != -1 && end != start)
                    return true;
                end = start + length;
            }
        }
    }
    if ((count == 1 && wholeRest) || expected == 0xFFFFFFFF)
        return false;
    for (int64_t end : ends) {
        if (end == -1)
            continue;
        // A voice that runs past its meter is wrong whether or not the system holds to it: the
        // system's full time grows with the longest measure, against which it looks full.
        if (!locked && meter > 0 && end - meter > kTimeTolerance)
            return true;
        if (std::llabs(end - expected) <= kTimeTolerance)
            continue;
        if (locked)
            return true;
        fatal = true;
    }
    return false;
}

int32_t CMeasure::GetTimeSignatureDuration() const
{
    if (const CTimeSignatureChunk* pTime = m_pSystem ? m_pSystem->GetTimeSignature() : nullptr)
        return pTime->GetTimeDuration();
    return m_nTimeSignatureDuration;
}

int32_t CMeasure::GetTimeWidth() const
{
    const int32_t meter = GetTimeSignatureDuration();
    return meter > 0 ? meter : CDurationChunk::kTicksPerWhole;
}

int32_t CMeasure::GetLogPosForTimePosDirect(int32_t nTime, int32_t* pRemainder) const
{
    const int64_t width = GetTimeWidth();
    const int64_t scaled = static_cast<int64_t>(nTime) * kMeasureEndPosition;
    if (pRemainder)
        *pRemainder = static_cast<int32_t>(scaled % width);
    return static_cast<int32_t>(scaled / width);
}

int32_t CMeasure::GetTimePosForLogPosDirect(int32_t nPosition) const
{
    return static_cast<int32_t>(static_cast<int64_t>(nPosition) * GetTimeWidth() / kMeasureEndPosition);
}

int32_t CMeasure::GetLogPosForTimePos(int32_t nTime, int32_t* pSpan) const
{
    const std::vector<CVerticalEventChunk*> events = VerticalEvents(m_chunks);
    int64_t leftTime = 0;
    int64_t leftPos = 0;
    for (const CVerticalEventChunk* pVE : events) {
        if (pVE->GetTimePos() > nTime)
            break;
        leftTime = pVE->GetTimePos();
        leftPos = pVE->GetLogicalPos();
    }
    int64_t rightTime = GetTimeWidth();
    int64_t rightPos = kMeasureEndPosition;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if ((*it)->GetTimePos() < nTime)
            break;
        rightTime = (*it)->GetTimePos();
        rightPos = (*it)->GetLogicalPos();
    }
    if (pSpan)
        *pSpan = static_cast<int32_t>(rightPos - leftPos);
    if (rightPos == leftPos)
        return static_cast<int32_t>(leftPos);
    if (leftTime < rightTime) {
        const double share = static_cast<double>(nTime - leftTime) / static_cast<double>(rightTime - leftTime);
        return static_cast<int32_t>(leftPos + static_cast<int64_t>(share * static_cast<double>(rightPos - leftPos)));
    }
    return static_cast<int32_t>((leftPos + rightPos) / 2);
}

int32_t CMeasure::GetXPosForTimePos(int32_t nTime) const
{
    int64_t leftTime = 0;
    int64_t leftPos = 0;
    int64_t rightTime = GetTimeWidth();
    int64_t rightPos = kMeasureEndPosition;
    for (const CVerticalEventChunk* pVE : VerticalEvents(m_chunks)) {
        if (pVE->GetTimePos() < nTime) {
            leftTime = pVE->GetTimePos();
            leftPos = pVE->GetLogicalPos();
            continue;
        }
        rightTime = pVE->GetTimePos();
        rightPos = pVE->GetLogicalPos();
        break;
    }
    if (rightTime == leftTime)
        return 0;
    const int64_t position = leftPos + (nTime - leftTime) * (rightPos - leftPos) / (rightTime - leftTime);
    return static_cast<int32_t>(std::max<int64_t>(position, 0));
}

void CMeasure::ArrangeVerticalEvents()
{
    if (m_pSystem)
        m_pSystem->SetupTimePositions();
    else
        SetupTimePositions(false);
    if (m_nContentDuration == 0)
        return;
    for (CVerticalEventChunk* pVE : VerticalEvents(m_chunks)) {
        // A grace without a main event has no time (-1); it stays inside the measure.
        const int64_t time = std::max<int64_t>(pVE->GetTimePos(), 0);
        const int64_t position = time * kMeasureEndPosition / m_nContentDuration;
        pVE->SetLogicalPos(static_cast<int32_t>(std::min<int64_t>(position, kMeasureEndPosition)));
    }
    m_chunks.SortChunks();
}

void CMeasure::SetupLogicalPositions(CScoreOperator* pOperator, const CMeasure* pModel)
{
    if (!pModel)
        return;
    // Every target is read before anything moves: the model may be this measure.
    const std::vector<CVerticalEventChunk*> events = VerticalEvents(m_chunks);
    std::vector<int32_t> targets;
    targets.reserve(events.size());
    for (const CVerticalEventChunk* pVE : events)
        targets.push_back(pModel->GetLogPosForTimePos(pVE->GetTimePos()));
    for (size_t i = 0; i < events.size(); ++i)
        events[i]->MoveTo(pOperator, targets[i]);
}

CVerticalEventChunk* CMeasure::FindVEforTime(int32_t nTime, bool bFromEnd) const
{
    CVerticalEventChunk* pFound = nullptr;
    // Asked at every note a conversion writes: the chunks are read in place, not copied.
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        auto* pVE = static_cast<CVerticalEventChunk*>(pChunk);
        if (pVE->GetTimePos() != nTime)
            continue;
        pFound = pVE;
        if (!bFromEnd)
            break;
    }
    return pFound;
}

CVerticalEventChunk* CMeasure::FindVEforLogical(int32_t nPosition, bool bNoGraces, bool bFromEnd) const
{
    CVerticalEventChunk* pFound = nullptr;
    for (CVerticalEventChunk* pVE : VerticalEvents(m_chunks)) {
        if (pVE->GetLogicalPos() != nPosition || (bNoGraces && pVE->GetGraceType() != kGraceNone))
            continue;
        pFound = pVE;
        if (!bFromEnd)
            break;
    }
    return pFound;
}

CVerticalEventChunk* CMeasure::FindVEforPercentTime(double fraction, bool bFromEnd, int32_t* pTime) const
{
    const auto time = static_cast<int32_t>(std::ceil(fraction * GetTimeWidth()));
    if (pTime)
        *pTime = time;
    return FindVEforTime(time, bFromEnd);
}

CVerticalEventChunk* CMeasure::FindClosestVerticalEvent(int32_t nPosition, int nDirection) const
{
    CVerticalEventChunk* pClosest = nullptr;
    int64_t closest = 0;
    for (CVerticalEventChunk* pVE : VerticalEvents(m_chunks)) {
        const int64_t offset = static_cast<int64_t>(pVE->GetLogicalPos()) - nPosition;
        if ((nDirection < 0 && offset > 0) || (nDirection > 0 && offset < 0))
            continue;
        const int64_t distance = offset < 0 ? -offset : offset;
        if (pClosest && distance > closest)
            break;
        if (!pClosest || distance < closest) {
            pClosest = pVE;
            closest = distance;
        }
    }
    return pClosest;
}

CRestChunk* CMeasure::GetFullRest() const
{
    const std::vector<CVerticalEventChunk*> events = VerticalEvents(m_chunks);
    if (events.size() != 1 || events.front()->GetVoicesCount(false) != 1)
        return nullptr;
    CDurationChunk* pChunk = events.front()->GetNextStem(nullptr);
    if (!IsRest(pChunk) || pChunk->GetDuration() != CDurationChunk::kWhole)
        return nullptr;
    return static_cast<CRestChunk*>(pChunk);
}

int CMeasure::CalculateOptimalDurationDivision() const
{
    int divisions = 1;
    for (const CVerticalEventChunk* pVE : VerticalEvents(m_chunks)) {
        for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
            if (const CDurationChunk* pChunk = pVE->GetVoiceChunk(v))
                divisions = LCM(divisions, pChunk->CalculateOptimalDurationDivision());
        }
    }
    return divisions;
}

} // namespace vq
