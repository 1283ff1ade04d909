/*
 * Keeps a piece's list of parts and hands whole-piece work such as selection, sorting, styles and
 * division changes down to them. The first part is the ruler for the whole: it supplies the tempo
 * track and turns times into measures and beats and back. Inserting or removing a part renumbers
 * the parts and tracks and tells the document's views. Playback goes through one state object,
 * made on demand, which is set in the engine before the engine starts. The default tempo event is
 * held beside the parts and, when there is a score, filed in the tempo track's first measure.
 */
#include "MIDI/Model/Midi.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "MIDI/PlaybackHost.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// A note value longer than this has no tick length that a division could give.
constexpr int kShortestNoteValue = 40;

} // namespace

CMidi::CMidi()
{
    m_leftVolumes.fill(kFullVolume);
    m_rightVolumes.fill(kFullVolume);
}

// Teardown runs in a fixed order: the playback state lets go first, then the parts are deleted,
// then the default tempo.
CMidi::~CMidi()
{
    // The member is cleared before Detach, so that anything reaching back into this object during
    // the call finds no state.
    if (IMidiState* pState = m_pState) {
        m_pState = nullptr;
        pState->Detach(this);
    }
    CMidiNotePlayer::OnCloseMidi(this);
    RemoveAllParts();
    // Read only after the parts are gone, since OnDefaultTempoDeleted may have cleared the pointer
    // by then.
    if (CMidiTempo* pTempo = m_pDefaultTempo) {
        m_pDefaultTempo = nullptr;
        // The link back to this object is cut before the tempo is deleted. A tempo filed in a
        // measure is deleted through that measure, so that the measure's list keeps no dangling
        // pointer; a loose one is deleted directly.
        pTempo->SetDefaultOf(nullptr);
        if (CMidiMeasure* pMeasure = pTempo->GetMeasure())
            pMeasure->RemoveEvent(pTempo, true);
        else
            delete pTempo;
    }
}

// Takes the front part until none is left. RemovePart erases it from the list each time, which is
// what ends the loop.
void CMidi::RemoveAllParts()
{
    while (!m_parts.empty())
        RemovePart(m_parts.front(), true);
}

// Starts an empty piece for the document. The document is stored before the parts go, so the
// removal hints reach the new document's views.
void CMidi::CreateMidi(IMidiDocument* pDocument)
{
    StopPlaybackOnMidiChange();
    m_pDocument = pDocument;
    RemoveAllParts();
    UpdateDefaultTempoEvent();
    m_nDivision = kDefaultDivision;
}

// Empties the piece but, unlike CreateMidi, keeps the document and the division.
void CMidi::ClearMidi()
{
    RemoveAllParts();
    UpdateDefaultTempoEvent();
}

// Makes sure that the default tempo exists and, with a score, that it stands at time 0 in the
// first measure of the tempo track. Parts come and go, so the event may still be filed in a
// measure that is no longer the first, or in none.
void CMidi::UpdateDefaultTempoEvent()
{
    CScore* pScore = GetCorrespondingScore();
    if (!m_pDefaultTempo)
        CreateDefaultTempoEvent(pScore);
    if (!pScore)
        return;
    CMidiTrack* pTempoTrack = GetTempoTrack();
    CMidiMeasure* pFirst = pTempoTrack ? pTempoTrack->GetFirstMeasure() : nullptr;
    CMidiMeasure* pOwner = m_pDefaultTempo->GetMeasure();
    // Only unfiled, not deleted: the same event is inserted into the new first measure below.
    if (pOwner && pOwner != pFirst)
        pOwner->RemoveEvent(m_pDefaultTempo, false);
    m_pDefaultTempo->SetTimes(0, 0);
    if (!pFirst)
        return;
    if (m_pDefaultTempo->GetMeasure() != pFirst)
        pFirst->InsertEvent(m_pDefaultTempo);
    pFirst->SortEvent(m_pDefaultTempo, nullptr);
    // Every written tempo at the start follows it, in its order: a tempo mark on the first beat,
    // filed before the default, would be overridden by it at once and never heard. (The tempo
    // changes of note groups keep their places, where the groups' own rules put them.)
    std::vector<CMidiTrackEvent*> marks;
    // The marks are collected before any is moved, because SortEvent changes the order of the list
    // this loop walks. The loop ends at the default tempo, so only the marks still standing before
    // it are taken.
    for (CMidiTrackEvent* pEvent : pFirst->GetEvents()) {
        if (pEvent == m_pDefaultTempo || pEvent->GetTime() != 0)
            break;
        if (!pEvent->GetAutomaticOwner() && MidiEventCast<CMidiTempo>(pEvent))
            marks.push_back(pEvent);
    }
    for (CMidiTrackEvent* pMark : marks)
        pFirst->SortEvent(pMark, nullptr);
}

// The flag lets the split happen once; later calls do nothing, even with another value of
// bByChannel.
void CMidi::SplitMidi0(bool bByChannel)
{
    if (m_bSplitDone)
        return;
    for (CMidiPart* pPart : m_parts)
        pPart->SplitMidi0(bByChannel);
    m_bSplitDone = true;
}

// Drops the pointer when the default tempo itself is deleted; the deletion of another tempo leaves
// it alone. UpdateDefaultTempoEvent makes a new event when it next finds none.
void CMidi::OnDefaultTempoDeleted(CMidiTempo* pTempo)
{
    if (pTempo && pTempo == m_pDefaultTempo)
        m_pDefaultTempo = nullptr;
}

CMidiTempo* CMidi::GetLastTempoForTime(int64_t nTime) const
{
    const CMidiTrack* pTrack = GetTempoTrack();
    return pTrack ? MidiEventCast<CMidiTempo>(
               pTrack->GetLastEventForTime(nTime, CMidiTrackEvent::kMeta, CMidiMetaEvent::kTempo))
                  : nullptr;
}

CMidiTempo* CMidi::GetNextTempoForTime(int64_t nTime) const
{
    const CMidiTrack* pTrack = GetTempoTrack();
    return pTrack ? MidiEventCast<CMidiTempo>(
               pTrack->GetNextEventForTime(nTime, CMidiTrackEvent::kMeta, CMidiMetaEvent::kTempo))
                  : nullptr;
}

// Falls back to the default tempo when the tempo track has no tempo for that time or there are no
// parts. The result is null only if there is no default either.
CMidiTempo* CMidi::GetFirstTempo() const
{
    CMidiTempo* pTempo = GetLastTempoForTime(1);
    return pTempo ? pTempo : m_pDefaultTempo;
}

// Converts the whole length at the default tempo; tempo changes along the way are not consulted.
// Gives 0 without a default tempo.
int64_t CMidi::GetMSTime(int64_t nTicks) const
{
    return m_pDefaultTempo ? GetMSTime(m_nDivision, nTicks, m_pDefaultTempo->GetTempo()) : 0;
}

int64_t CMidi::GetMSTimeForDuration(int nDuration) const
{
    return GetMSTime(GetMidiTime(nDuration));
}

CScore* CMidi::GetCorrespondingScore() const
{
    return dynamic_cast<CScore*>(GetCorrespondingScoreObject());
}

void CMidi::RearrangeScorePages()
{
    if (CScore* pScore = GetCorrespondingScore())
        pScore->RearrangePages(nullptr);
}

int CMidi::UpdateInstrumentAssignment()
{
    CInstrumentList* pList = GetInstrumentList();
    return pList ? pList->UpdateInstrumentAssignment() : 0;
}

CScoreOperator* CMidi::GetOperator() const
{
    return m_pDocument ? m_pDocument->GetOperator() : nullptr;
}

CScoreIdGenerator* CMidi::GetIDGen() const
{
    return m_pDocument ? m_pDocument->GetIDGen() : nullptr;
}

// Gives 0 when there is no document or it has no generator, so 0 stands for no ID.
uint32_t CMidi::GenID() const
{
    CScoreIdGenerator* pGenerator = GetIDGen();
    return pGenerator ? pGenerator->GetNewID() : 0;
}

// A document's list takes precedence even when it is null; the other list serves only a piece
// without a document.
CInstrumentList* CMidi::GetInstrumentList() const
{
    return m_pDocument ? m_pDocument->GetInstrumentList() : m_pOtherInstruments;
}

int CMidi::FindPart(const CMidiPart* pPart) const
{
    const auto found = std::find(m_parts.begin(), m_parts.end(), pPart);
    return found == m_parts.end() ? -1 : static_cast<int>(found - m_parts.begin());
}

CMidiPart* CMidi::GetPartByID(uint32_t id) const
{
    for (CMidiPart* pPart : m_parts) {
        if (pPart->GetID() == id)
            return pPart;
    }
    return nullptr;
}

// Puts the part at the index, clamped to the list: with three parts, index 9 appends and -1 puts
// it first. The views are told last, when the part indices and track numbers are already right.
bool CMidi::InsertPart(int nIndex, CMidiPart* pPart)
{
    StopPlaybackOnMidiChange();
    nIndex = std::clamp(nIndex, 0, GetNumParts());
    m_parts.insert(m_parts.begin() + nIndex, pPart);
    for (int i = nIndex; i < GetNumParts(); ++i)
        m_parts[static_cast<size_t>(i)]->SetIndex(i);
    UpdateTrackNumbers();
    if (m_pDocument) {
        CMidiPartInsertHint hint(pPart);
        m_pDocument->UpdateMidiViews(CMidiPartInsertHint::kCode, &hint);
    }
    return true;
}

CMidiPart* CMidi::InsertNewPart(int nIndex)
{
    auto* pPart = new CMidiPart(GenID(), this);
    InsertPart(nIndex, pPart);
    // Cleared only after insertion, when the part already has its index and its place in the list.
    pPart->ClearPart();
    return pPart;
}

// Takes the part out of the list and deletes it on request; otherwise the caller keeps it. A part
// that is not in the list is ignored.
void CMidi::RemovePart(CMidiPart* pPart, bool bDeletePart)
{
    const int nIndex = FindPart(pPart);
    if (nIndex < 0)
        return;
    const uint32_t nID = pPart->GetID();
    if (m_pDocument) {
        // The views hear of the removal twice: here while the part is still in the list, and again
        // once the rest are renumbered. The deletion waits until after the second hint, because
        // that hint still carries the pointer.
        CMidiPartRemoveHint hint(CMidiPartRemoveHint::kBeforeCode, pPart, nID);
        m_pDocument->UpdateMidiViews(CMidiPartRemoveHint::kBeforeCode, &hint);
    }
    m_parts.erase(m_parts.begin() + nIndex);
    for (int i = nIndex; i < GetNumParts(); ++i)
        m_parts[static_cast<size_t>(i)]->SetIndex(i);
    UpdateTrackNumbers();
    if (m_pDocument) {
        CMidiPartRemoveHint hint(CMidiPartRemoveHint::kAfterCode, pPart, nID);
        m_pDocument->UpdateMidiViews(CMidiPartRemoveHint::kAfterCode, &hint);
    }
    if (bDeletePart)
        delete pPart;
}

// Null asks for the last part, so a backward walk can start with null and run until null comes
// back. GetNextPart mirrors this from the front.
CMidiPart* CMidi::GetPrevPart(const CMidiPart* pPart) const
{
    if (!pPart)
        return m_parts.empty() ? nullptr : m_parts.back();
    const int nIndex = FindPart(pPart);
    return nIndex > 0 ? m_parts[static_cast<size_t>(nIndex - 1)] : nullptr;
}

CMidiPart* CMidi::GetNextPart(const CMidiPart* pPart) const
{
    if (!pPart)
        return m_parts.empty() ? nullptr : m_parts.front();
    const int nIndex = FindPart(pPart);
    return nIndex >= 0 && nIndex + 1 < GetNumParts() ? m_parts[static_cast<size_t>(nIndex + 1)] : nullptr;
}

// Walks backward through the tracks across part borders, starting from the last track of the last
// part when given null. A track whose part is not in this piece gives null, and so does stepping
// back into a part without tracks.
CMidiTrack* CMidi::GetPrevTrack(const CMidiTrack* pTrack) const
{
    if (!pTrack) {
        CMidiPart* pLast = GetPrevPart(nullptr);
        return pLast && pLast->GetNumTracks(false) > 0 ? pLast->GetTrack(unsigned(pLast->GetNumTracks(false) - 1))
                                                       : nullptr;
    }
    CMidiPart* pPart = pTrack->GetPart();
    if (!pPart || FindPart(pPart) < 0)
        return nullptr;
    const int nIndex = pPart->FindTrack(pTrack);
    if (nIndex > 0)
        return pPart->GetTrack(unsigned(nIndex - 1));
    CMidiPart* pPrev = GetPrevPart(pPart);
    return pPrev && pPrev->GetNumTracks(false) > 0 ? pPrev->GetTrack(unsigned(pPrev->GetNumTracks(false) - 1))
                                                   : nullptr;
}

// The forward counterpart: after a part's last track comes the first track of the next part.
CMidiTrack* CMidi::GetNextTrack(const CMidiTrack* pTrack) const
{
    if (!pTrack) {
        CMidiPart* pFirst = GetNextPart(nullptr);
        return pFirst && pFirst->GetNumTracks(false) > 0 ? pFirst->GetTrack(0) : nullptr;
    }
    CMidiPart* pPart = pTrack->GetPart();
    if (!pPart || FindPart(pPart) < 0)
        return nullptr;
    const int nIndex = pPart->FindTrack(pTrack);
    if (nIndex >= 0 && nIndex + 1 < pPart->GetNumTracks(false))
        return pPart->GetTrack(unsigned(nIndex + 1));
    CMidiPart* pNext = GetNextPart(pPart);
    return pNext && pNext->GetNumTracks(false) > 0 ? pNext->GetTrack(0) : nullptr;
}

CMidiTrack* CMidi::GetTempoTrack() const
{
    return m_parts.empty() ? nullptr : m_parts.front()->GetTempoTrack();
}

// Numbers the tracks through the whole piece. Parts with 2, 3 and 1 tracks get the first numbers
// 0, 2 and 5. It must run after each change to the list of parts.
void CMidi::UpdateTrackNumbers()
{
    int nNumber = 0;
    for (CMidiPart* pPart : m_parts) {
        pPart->SetFirstTrackNumber(nNumber);
        nNumber += pPart->GetNumTracks(false);
    }
}

void CMidi::RecalculateAllParts(bool bFull)
{
    for (CMidiPart* pPart : m_parts)
        pPart->GetRecalculator().RecalculateDirtyMeasures(bFull);
}

// Changes the value alone and drops the parts' system tables, which depend on it. Use
// ChangeDivision when the parts must also be told to go from the old division to the new one.
void CMidi::SetDivision(int64_t nDivision)
{
    m_nDivision = nDivision;
    for (CMidiPart* pPart : m_parts)
        pPart->InvalidateSystemTable();
}

void CMidi::ChangeDivision(int64_t nDivision)
{
    // Saved first, because SetDivision overwrites the member and the parts need both values.
    const int64_t nOld = m_nDivision;
    SetDivision(nDivision);
    for (CMidiPart* pPart : m_parts)
        pPart->ChangeDivision(nOld, nDivision);
}

// The undoable change. Without a score, each part first gets enough systems to cover its present
// ticks at the new division. For example, 3840 ticks over two systems that will last 960 each
// leave 1920 uncovered, so two more are made.
void CMidi::OpChangeDivision(CScoreOperator* pOperator, int64_t nDivision)
{
    if (!pOperator || nDivision == m_nDivision)
        return;
    // Systems made for the data and the division change are one step of the history.
    pOperator->BeginOperation(0);
    if (!GetCorrespondingScore()) {
        for (CMidiPart* pPart : m_parts) {
            int64_t nLeft = pPart->GetTotalTicks();
            int64_t nLast = 0;
            for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
                nLast = pSystem->GetMeasureDuration(nDivision);
                nLeft -= nLast;
            }
            // Each new system is counted with the length of the last existing one. A part without
            // systems leaves nLast at 0 and skips the loop, which could otherwise never use up
            // nLeft.
            while (nLast > 0 && nLeft > 0) {
                if (!pPart->OpCreateSystemForTime(pOperator, pPart->GetTotalTicks() + 1, true))
                    break;
                nLeft -= nLast;
            }
        }
    }
    pOperator->ExecuteAtom(std::make_unique<COpMidiDivisionChg>(this, nDivision));
    pOperator->FinishOperation();
}

// Ticks of a note value, each step halving the one before: 1 is a double whole note, 2 a whole, 4
// a quarter, 5 an eighth. At division 480 these give 3840, 1920, 480 and 240. Values outside 1 to
// 40 give 0.
int64_t CMidi::GetMidiTime(int64_t nDivision, int nDuration)
{
    if (nDuration == 1)
        return 8 * nDivision;
    if (nDuration < 1 || nDuration > kShortestNoteValue)
        return 0;
    return 4 * nDivision / (int64_t(1) << (nDuration - 2));
}

int64_t CMidi::GetMSTime(int64_t nDivision, int64_t nTicks, int64_t nMicrosecondsPerQuarter)
{
    if (nDivision == 0)
        return 0;
    // Multiplying first keeps the precision: 960 ticks at division 480 and 500000 microseconds per
    // quarter give 480000000, then 1000000, then 1000 ms. Fractions of a millisecond are cut off.
    return nTicks * nMicrosecondsPerQuarter / nDivision / 1000;
}

int64_t CMidi::GetTotalTicks() const
{
    int64_t nTotal = 0;
    for (const CMidiPart* pPart : m_parts)
        nTotal = std::max(nTotal, pPart->GetTotalTicks());
    return nTotal;
}

// Number of measures that hold data, measured to the end of the longest part with the first part's
// measures. A begun measure counts in full: an end at measure 2, beat 0, tick 0 gives 2, and one
// tick later gives 3.
int CMidi::GetDataMeasureCount() const
{
    if (m_parts.empty())
        return 0;
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    m_parts.front()->GetMeasureBeatForTime(GetTotalTicks(), nMeasure, nBeat, &nTick);
    return nMeasure + (nBeat > 0 || nTick > 0 ? 1 : 0);
}

int CMidi::GetMaxNumSystems() const
{
    return GetDataMeasureCount();
}

// Start of the play range, whose measures count from 0. The two ends may be given in either order,
// and a start beyond the data is pulled back to the last measure. Gives -1 when there are parts
// but no data.
int64_t CMidi::GetPlayStartTime() const
{
    if (m_bPlayWhole || m_parts.empty())
        return 0;
    const int nCount = GetDataMeasureCount();
    if (nCount == 0)
        return -1;
    int nStart = std::min(m_nPlayFirstMeasure, m_nPlayLastMeasure);
    nStart = nStart < 1 ? 0 : std::min(nStart, nCount - 1);
    return m_parts.front()->GetTimeForMeasureBeat(nStart, 0, 0);
}

// The end is exclusive: the start of the measure after the last one played. With 10 measures, a
// range of 2 to 4 ends where measure 5 starts, and a range reaching 9 or more ends at the start of
// measure 10.
int64_t CMidi::GetPlayEndTime() const
{
    // One tick past the end, so that an event on the very last tick still lies before it.
    if (m_bPlayWhole)
        return GetTotalTicks() + 1;
    if (m_parts.empty())
        return -1;
    const int nCount = GetDataMeasureCount();
    if (nCount == 0)
        return -1;
    const int nLast = std::max(m_nPlayFirstMeasure, m_nPlayLastMeasure);
    const int nEnd = nLast < 1 ? 1 : nLast < nCount ? nLast + 1 : nCount;
    return m_parts.front()->GetTimeForMeasureBeat(nEnd, 0, 0);
}

void CMidi::GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const
{
    nMeasure = 0;
    nBeat = 0;
    if (m_parts.empty()) {
        if (pTick)
            *pTick = 0;
        return;
    }
    m_parts.front()->GetMeasureBeatForTime(nTime, nMeasure, nBeat, pTick);
}

int64_t CMidi::GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const
{
    return m_parts.empty() ? 0 : m_parts.front()->GetTimeForMeasureBeat(nMeasure, nBeat, nTick);
}

CString CMidi::GetStringForTime(int64_t nTime) const
{
    return m_parts.empty() ? CString() : m_parts.front()->GetStringForTime(nTime);
}

int64_t CMidi::GetTimeForString(const CString& strText) const
{
    return m_parts.empty() ? 0 : m_parts.front()->GetTimeForString(strText);
}

void CMidi::SetPlayRange(int nFirstMeasure, int nLastMeasure, bool bPlayWhole, bool bLoop)
{
    m_nPlayFirstMeasure = nFirstMeasure;
    m_nPlayLastMeasure = nLastMeasure;
    m_bPlayWhole = bPlayWhole;
    m_bLoop = bLoop;
}

// Makes the state on first use and reuses it afterwards. Returns null without an engine, or if the
// engine makes none, so callers must check.
IMidiState* CMidi::CreateState(bool bWithRecord)
{
    if (!m_pState) {
        IMidiEngine* pEngine = GetMidiEngine();
        if (!pEngine)
            return nullptr;
        m_pState = pEngine->CreateState(this);
        if (!m_pState)
            return nullptr;
    }
    m_pState->CreatePlayState();
    if (bWithRecord)
        m_pState->CreateRecState();
    return m_pState;
}

void CMidi::RemoveState()
{
    if (IMidiState* pState = m_pState) {
        m_pState = nullptr;
        pState->Detach(this);
    }
}

// The old state is detached before the new one is stored; setting the same state again must not
// detach it, hence the early return.
void CMidi::SetState(IMidiState* pState)
{
    if (pState == m_pState)
        return;
    RemoveState();
    m_pState = pState;
}

void CMidi::StartPlayback()
{
    StartPlaybackWithShuttle(false);
}

void CMidi::StartShuttlePlayback()
{
    StartPlaybackWithShuttle(true);
}

// Makes the engine work on the given state, stopping it first if it holds a different one. If it
// already holds this state, it is left as it is, running or not.
IMidiEngine* CMidi::TakeEngine(IMidiState* pState)
{
    IMidiEngine* pEngine = GetMidiEngine();
    if (pEngine && pEngine->GetState() != pState) {
        pEngine->Stop();
        pEngine->SetState(pState);
    }
    return pEngine;
}

void CMidi::StartPlaybackWithShuttle(bool bShuttle)
{
    IMidiState* pState = CreateState(false);
    if (!pState)
        return;
    IMidiEngine* pEngine = TakeEngine(pState);
    pState->SetShuttle(bShuttle);
    if (pEngine)
        pEngine->Start();
}

// True only if this piece's state has started and is also the one in the engine. Pause and stop
// rely on it so as not to halt an engine that is playing another state.
bool CMidi::IsCurrentRunningState() const
{
    const IMidiEngine* pEngine = m_pState && m_pState->IsStarted() ? GetMidiEngine() : nullptr;
    return pEngine && pEngine->GetState() == m_pState;
}

void CMidi::PausePlayback()
{
    if (IsCurrentRunningState())
        GetMidiEngine()->Stop();
}

// Stops like PausePlayback but also resets the state, whereas a pause leaves it as it is. The
// pedals are released even when nothing was running.
void CMidi::StopPlayback()
{
    if (IsCurrentRunningState()) {
        GetMidiEngine()->Stop();
        m_pState->Reset();
    }
    AllPedalsOff();
}

void CMidi::AllPedalsOff() const
{
    if (const CInstrumentList* pList = GetInstrumentList())
        pList->AllPedalsOff();
}

void CMidi::StartRecording(RecordingType)
{
    if (IMidiState* pState = CreateState(true))
        TakeEngine(pState);
}

// Called before parts are inserted or replaced, while the engine could still be reading them. A
// recording is left running. The engine is stopped only if it holds this state, but the state is
// reset either way.
void CMidi::StopPlaybackOnMidiChange()
{
    if (!m_pState || !m_pState->IsStarted() || m_pState->IsRecording())
        return;
    IMidiEngine* pEngine = GetMidiEngine();
    if (pEngine && pEngine->GetState() == m_pState)
        pEngine->Stop();
    m_pState->Reset();
}

bool CMidi::IsPlaying() const
{
    return m_pState && m_pState->IsStarted();
}

bool CMidi::IsRecording() const
{
    return m_pState && m_pState->IsRecording();
}

bool CMidi::IsPaused() const
{
    return m_pState && m_pState->IsPaused();
}

bool CMidi::IsShuttle() const
{
    return m_pState && m_pState->IsStarted() && m_pState->IsShuttle();
}

bool CMidi::IsRecordChecked() const
{
    return m_pDocument && m_pDocument->IsRecordChecked();
}

uint32_t CMidi::GetRVol(int nSlot) const
{
    return nSlot < 0 || nSlot >= kVolumeSlots ? 0 : m_rightVolumes[static_cast<size_t>(nSlot)];
}

void CMidi::SetTransposition(int nTransposition)
{
    m_nTransposition = std::clamp(nTransposition, -kMaxTransposition, kMaxTransposition);
}

void CMidi::SetGlobalLock(bool bLock)
{
    m_bGlobalLock = bLock;
    for (CMidiPart* pPart : m_parts) {
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            for (const auto& entry : pPart->GetTrack(unsigned(t))->GetNoteUsageTable())
                entry.first->SetLock(bLock);
        }
    }
}

void CMidi::SortByTime(MidiTimeType nType)
{
    for (CMidiPart* pPart : m_parts)
        pPart->SortByTime(nType);
}

void CMidi::DetachPartEvents()
{
    for (CMidiPart* pPart : m_parts)
        pPart->DetachTrackEvents();
}

// Turns a menu command into a snap length in ticks. The length is stored, not the note value, so
// it belongs to the division in force at the call.
void CMidi::SetNoteSnap(uint32_t nCommand)
{
    struct Grid
    {
        uint32_t nCommand;
        int64_t a;
        int64_t b;
        int nValue;
    };
    // Each row scales a note value by a/b, where 2/3 makes a triplet. At division 480, command
    // 22405 gives 240 * 2 / 3 = 160 ticks, an eighth triplet.
    static constexpr Grid kGrids[] = {
        {22402, 1, 1, 2}, {22403, 1, 1, 3}, {22404, 1, 1, 5}, {22405, 2, 3, 5}, {22406, 1, 1, 4},
        {22407, 1, 1, 6}, {22408, 2, 3, 6}, {22409, 1, 1, 7}, {22410, 2, 3, 7},
    };
    m_nSnapCommand = nCommand;
    if (nCommand == kNoSnapCommand) {
        m_nSnapDuration = 1;
        return;
    }
    for (const Grid& grid : kGrids) {
        if (grid.nCommand == nCommand) {
            // At least 1 tick, since a small division can round a short value down to 0.
            m_nSnapDuration = std::max<int64_t>(1, GetMidiTime(grid.nValue) * grid.a / grid.b);
            return;
        }
    }
    // Any other command snaps to 128th notes, which a division below 32 cannot hold.
    m_nSnapDuration = GetMidiTime(9);
}

// Makes an instrument on the default device for the channel and returns it locked. Whether it is
// percussion follows from that device and channel together. Null without an instrument list.
CMidiInstrument* CMidi::CreateInstrumentForChannel(uint8_t nChannel)
{
    CInstrumentList* pList = GetInstrumentList();
    CMidiInstrument* pInstrument = pList ? pList->MakeInstrument() : nullptr;
    if (!pInstrument)
        return nullptr;
    const CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    pInstrument->SetBasicInstrument(0);
    pInstrument->SetTransposition(0);
    pInstrument->SetDevice(manager.GetDefaultDevice());
    pInstrument->SetChannel(nChannel);
    pInstrument->SetPercussion(manager.IsPercussionChannel(manager.GetDefaultDevice(), nChannel));
    pInstrument->SetLock(true);
    return pInstrument;
}

void CMidi::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
    for (CMidiPart* pPart : m_parts)
        pPart->HighlightAll(bSelf);
}

void CMidi::UnhighlightAll(bool bSelf)
{
    for (CMidiPart* pPart : m_parts)
        pPart->UnhighlightAll(bSelf);
    if (bSelf)
        Unhighlight();
}

// Selects a time range in all parts. A start at or past the end of the data clears the range to
// -1, -1 instead.
void CMidi::SelectRange(long nStart, long nEnd, unsigned int nMask)
{
    if (nStart < GetTotalTicks())
        SetRange(nStart, nEnd);
    else
        SetRange(-1, -1);
    Select();
    // The parts get the range as stored above, so they see the cleared values too.
    for (CMidiPart* pPart : m_parts)
        pPart->SelectRange(long(GetRangeStart()), long(GetRangeEnd()), nMask);
}

void CMidi::SelectAll(bool bSelf)
{
    SetRange(-1, -1);
    if (bSelf)
        Select();
    for (CMidiPart* pPart : m_parts)
        pPart->SelectAll(bSelf);
}

void CMidi::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    for (CMidiPart* pPart : m_parts)
        pPart->UnselectAll(bSelf);
    if (bSelf)
        Unselect();
}

void CMidi::ToCopyAll(bool bValue, bool bSelf)
{
    for (CMidiPart* pPart : m_parts)
        pPart->ToCopyAll(bValue, bSelf);
    if (bSelf)
        ToCopy(bValue);
}

// Turns the present selection into the copy marks, here and in the parts.
void CMidi::SelectedToCopyAll(bool bSelf)
{
    for (CMidiPart* pPart : m_parts)
        pPart->SelectedToCopyAll(bSelf);
    if (bSelf)
        ToCopy(IsSelected());
}

// The lookups go down level by level, from part to track or system, then to measure and event.
// Each of the lower ones gives null for a null parent, so the calls can be chained and checked
// once at the end.
CMidiPart* CMidi::LookupPart(uint32_t nPartID)
{
    return GetPartByID(nPartID);
}

CMidiTrack* CMidi::LookupTrack(CMidiPart* pPart, uint32_t nTrackID)
{
    return pPart ? pPart->GetTrackByID(nTrackID) : nullptr;
}

CMidiSystem* CMidi::LookupSystem(CMidiPart* pPart, uint32_t nSystemID)
{
    return pPart ? pPart->GetSystemByID(nSystemID) : nullptr;
}

CMidiMeasure* CMidi::LookupMeasure(CMidiSystem* pSystem, uint32_t nMeasureID)
{
    return pSystem ? pSystem->GetMeasureByID(nMeasureID) : nullptr;
}

CMidiMeasure* CMidi::LookupMeasure(CMidiTrack* pTrack, uint32_t nMeasureID)
{
    return pTrack ? pTrack->GetMeasureByID(nMeasureID) : nullptr;
}

CMidiTrackEvent* CMidi::LookupEvent(CMidiMeasure* pMeasure, uint32_t nEventID)
{
    return pMeasure ? pMeasure->GetEventByID(nEventID) : nullptr;
}

// The piece's own collection and each part receive the same style object; RemoveStyle takes it out
// of both by its type.
void CMidi::AddStyle(CMidiStyle* pStyle)
{
    m_styles.AddStyle(pStyle);
    for (CMidiPart* pPart : m_parts)
        pPart->AddStyle(pStyle);
}

void CMidi::RemoveStyle(MidiGroupType nType)
{
    m_styles.RemoveStyle(nType);
    for (CMidiPart* pPart : m_parts)
        pPart->RemoveStyle(nType);
}

void CMidi::OnStyleChanged()
{
    for (CMidiPart* pPart : m_parts)
        pPart->OnStyleChanged();
}

bool CMidi::HasInstrumentList()
{
    return GetInstrumentList() != nullptr;
}

CMidiInstrument* CMidi::LookupInstrument(uint32_t nInstrumentID)
{
    CInstrumentList* pList = GetInstrumentList();
    return pList ? pList->GetInstrumentByID(nInstrumentID) : nullptr;
}

} // namespace vq
