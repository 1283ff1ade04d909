/*
 * Keeps the end event of a sounding event in step with its start, length and measure. A change of
 * time or play length is stored first, then UpdateEndEvent makes or drops the end, and the caller
 * times and files it anew, since UpdateEndEvent leaves an existing end as it is. The two events
 * point at each other, so these links are cut when either one goes. The end takes its messages
 * from its owner and passes edits on to the first tied note.
 */
#include "MIDI/Events/MidiDurationEvent.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"

#include <algorithm>

namespace vq {

CMidiDurationEvent::CMidiDurationEvent(uint32_t id) : CMidiEvent(id) {}

CMidiDurationEvent::~CMidiDurationEvent()
{
    // An end that by now names another owner is left alone.
    if (m_pEnd && m_pEnd->GetOwner() == this)
        RemoveEnd();
}

void CMidiDurationEvent::RemoveEnd()
{
    CMidiDurationEndEvent* pEnd = m_pEnd;
    if (!pEnd)
        return;
    // Both links are cut before the end is deleted, so that its destructor finds no owner to call
    // back.
    m_pEnd = nullptr;
    pEnd->SetOwner(nullptr);
    if (CMidiMeasure* pMeasure = pEnd->GetMeasure())
        pEnd->RemoveSelfFromMeasure(pMeasure, true);
    else
        delete pEnd;
}

CMidiDurationEndEvent* CMidiDurationEvent::CreateEnd()
{
    const CMidi* pMidi = GetMidi();
    if (!pMidi)
        return nullptr;
    return new CMidiDurationEndEvent(pMidi->GenID(), this, m_nEndStatus);
}

void CMidiDurationEvent::SortEndAfterThis()
{
    CMidiMeasure* pEndMeasure = m_pEnd ? m_pEnd->GetMeasure() : nullptr;
    if (!pEndMeasure)
        return;
    // An end held in another measure is only filed anew there.
    pEndMeasure->SortEvent(m_pEnd, pEndMeasure == GetMeasure() ? this : nullptr);
}

void CMidiDurationEvent::SetEnd(CMidiDurationEndEvent* pEnd)
{
    m_pEnd = pEnd;
    if (!pEnd)
        return;
    pEnd->SetOwner(this);
    // The end must carry its times before it is filed: a start of 480 with a play duration of 240
    // puts it at 720.
    pEnd->SetTimes(GetTime() + m_nDuration, GetDisplayTime() + m_nDisplayDuration);
    if (CMidiMeasure* pMeasure = GetMeasure()) {
        // An end that already lies in a measure stays there and is only sorted again.
        if (!pEnd->GetMeasure())
            pMeasure->InsertEvent(pEnd);
        SortEndAfterThis();
    }
}

void CMidiDurationEvent::UpdateEndEvent()
{
    CMidiMeasure* pMeasure = GetMeasure();
    // Only a negative duration drops the end; a duration of 0 still gets one, at the start time
    // itself.
    if (!pMeasure || m_nDuration < 0) {
        RemoveEnd();
        return;
    }
    if (m_pEnd)
        return;
    CMidiDurationEndEvent* pEnd = CreateEnd();
    if (!pEnd)
        return;
    SetEnd(pEnd);
}

bool CMidiDurationEvent::SetTime(int64_t nOffset)
{
    if (nOffset == GetTime())
        return true;
    CMidiEvent::SetTime(nOffset);
    // Outside every measure and without an end there is no end to make, move or take away: a
    // read times every note so before it is placed.
    if (!m_pEnd && !GetMeasure())
        return true;
    UpdateEndEvent();
    if (m_pEnd) {
        // UpdateEndEvent may have found an existing end and left its time alone, so the time is
        // set here in either case.
        m_pEnd->SetTime(nOffset + m_nDuration);
        SortEndAfterThis();
    }
    return true;
}

bool CMidiDurationEvent::SetDuration(int64_t nDuration)
{
    if (nDuration == m_nDuration)
        return true;
    // Stored before the update, which reads it: going from -1 to 240 makes an end, going from 240
    // to -1 removes it.
    m_nDuration = nDuration;
    UpdateEndEvent();
    if (m_pEnd) {
        m_pEnd->SetTime(GetTime() + nDuration);
        SortEndAfterThis();
    }
    return true;
}

bool CMidiDurationEvent::SetDisplayTime(int64_t nOffset)
{
    if (nOffset == GetDisplayTime())
        return true;
    CMidiEvent::SetDisplayTime(nOffset);
    // The display time neither makes, drops nor sorts an end; those depend on the play duration
    // and the measure alone.
    if (m_pEnd)
        m_pEnd->SetDisplayTime(nOffset + m_nDisplayDuration);
    return true;
}

bool CMidiDurationEvent::SetDisplayDuration(int64_t nDuration)
{
    if (nDuration == m_nDisplayDuration)
        return true;
    m_nDisplayDuration = nDuration;
    if (m_pEnd)
        m_pEnd->SetDisplayTime(GetDisplayTime() + nDuration);
    return true;
}

bool CMidiDurationEvent::SetDurations(int64_t nDuration, int64_t nDisplayDuration)
{
    // Each setter compares its own length, so one can change while the other stays. An end made by
    // the first call still has the old display length, which the second corrects.
    SetDuration(nDuration);
    SetDisplayDuration(nDisplayDuration);
    return true;
}

void CMidiDurationEvent::ForceUpdateEndEvent(int64_t nTime, int64_t nDuration)
{
    // The base is called directly, because this class's SetTime returns early on an unchanged
    // offset.
    CMidiEvent::SetTime(nTime);
    m_nDuration = nDuration;
    UpdateEndEvent();
    if (m_pEnd) {
        m_pEnd->SetTime(nTime + nDuration);
        SortEndAfterThis();
    }
}

void CMidiDurationEvent::SetLengthsKeepingEnd(int64_t nDuration)
{
    m_nDuration = nDuration;
    m_nDisplayDuration = nDuration;
    if (!m_pEnd)
        return;
    m_pEnd->SetTime(GetTime() + nDuration);
    m_pEnd->SetDisplayTime(GetDisplayTime() + nDuration);
    SortEndAfterThis();
}

bool CMidiDurationEvent::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    // The base goes first, since UpdateEndEvent needs the measure the event has just entered.
    const bool bEntered = CMidiEvent::InsertSelfToMeasure(pMeasure);
    if (bEntered)
        UpdateEndEvent();
    return bEntered;
}

bool CMidiDurationEvent::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    // The event may be gone after this call, so nothing of it is touched afterwards; its
    // destructor takes care of the end.
    if (bDelete)
        return CMidiEvent::RemoveSelfFromMeasure(pMeasure, true);
    const bool bLeft = CMidiEvent::RemoveSelfFromMeasure(pMeasure, false);
    // With no measure left, UpdateEndEvent takes the end away too.
    if (bLeft)
        UpdateEndEvent();
    return bLeft;
}

CString CMidiDurationEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamDuration)
        return CMidiEvent::GetParamString(nIndex, nType);
    const CMidiMeasure* pMeasure = GetMeasure();
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    if (!pSystem)
        return CString();
    int nMeasures = 0;
    int nBeats = 0;
    int nTicks = 0;
    // One measure, two beats and 30 ticks read "1:2:0030".
    pSystem->GetMeasureBeatDuration(GetTime(), GetDuration(nType), nMeasures, nBeats, &nTicks);
    CString strText;
    strText.Format("%d:%d:%04d", nMeasures, nBeats, nTicks);
    return strText;
}

CMidiDurationEndEvent::CMidiDurationEndEvent(uint32_t id, CMidiDurationEvent* pOwner, uint32_t nStatus)
    : CMidiTrackEvent(id), m_pOwner(pOwner)
{
    SetStatus(nStatus);
    // The owner does not know of this end until SetEnd attaches it.
    if (pOwner)
        SetTimes(pOwner->GetTime() + pOwner->GetDuration(), pOwner->GetDisplayTime() + pOwner->GetDisplayDuration());
}

CMidiDurationEndEvent::~CMidiDurationEndEvent()
{
    // An end that was created but never attached must not make the owner forget the one it has.
    if (m_pOwner && m_pOwner->GetEnd() == this)
        m_pOwner->ForgetEnd();
}

int CMidiDurationEndEvent::GetNumMessages() const
{
    return m_pOwner ? m_pOwner->GetNumMessages() : 0;
}

uint32_t CMidiDurationEndEvent::GetStatus(int nMessage) const
{
    return m_pOwner ? m_pOwner->GetStatus(-nMessage) : CMidiTrackEvent::GetStatus(nMessage);
}

uint32_t CMidiDurationEndEvent::GetShortMessage(int nMessage) const
{
    return m_pOwner ? m_pOwner->GetShortMessage(-nMessage) : 0;
}

bool CMidiDurationEndEvent::Write(CMidiFileHelper& file, MidiTimeType nType) const
{
    // Without an owner there is no message; the writer must not frame an empty event.
    if (!m_pOwner)
        return false;
    // An end with an origin still has to be written where its owner is not visible, so the origin
    // writes it. IsEventVisible reports such an end as visible to match.
    if (m_pOrigin && !m_pOwner->IsEventVisible(nType))
        return m_pOrigin->WriteEnd(file, nType);
    return m_pOwner->WriteEnd(file, nType);
}

bool CMidiDurationEndEvent::IsEventVisible(MidiTimeType nType) const
{
    if (!m_pOwner)
        return false;
    return m_pOrigin || m_pOwner->IsEventVisible(nType);
}

bool CMidiDurationEndEvent::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    auto* pNote = MidiEventCast<CMidiNote>(m_pOwner);
    CMidiNote* pFirst = pNote ? pNote->GetFirstTiedNote() : nullptr;
    if (!pParam || !pFirst)
        return false;
    // Everything except the time belongs to the note itself, so it goes to the first note
    // unchanged.
    if (pParam->GetIndex() != kParamTime)
        return pFirst->SetParam(pOperator, pParam);
    auto* pTime = dynamic_cast<CMidiTimeParam*>(pParam);
    if (!pTime || !pFirst->GetMeasure())
        return false;
    const int64_t nStart =
        pTime->GetTimeType() == kMidiDisplayTime ? pFirst->GetAbsDisplayTime() : pFirst->GetAbsTime();
    CMidiDurationParam duration(CString(), pFirst, kParamDuration);
    // The new end time, less the first note's start on the same clock, is the length: an end at
    // 1440 for a note at 960 gives 480. An end before the start gives 0, as a negative length
    // would drop the end.
    duration.SetValue(std::max<int64_t>(pTime->GetValue() - nStart, 0));
    return pFirst->SetParam(pOperator, &duration);
}

} // namespace vq
