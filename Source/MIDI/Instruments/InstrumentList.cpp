/*
 * Owns a document's MIDI instruments and keeps their ids, order and channel assignment consistent.
 * With a document, the id counter and the MIDI model come from it; without one, no ids can be
 * handed out and the model is whatever was set separately. Assignment is lazy: instruments carry a
 * changed flag, and the next update reads and clears the flags, sorts the list and hands the model
 * to the instrument manager. Because updating and sorting reorder the list, a position from
 * IndexOf holds only until the next of these calls.
 */
#include "MIDI/Instruments/InstrumentList.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/StringTable.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>
#include <map>

namespace vq {

namespace {
constexpr unsigned int kPercussionNameID = 63037;
}

CInstrumentList::CInstrumentList(IMidiDocument* pDocument) : m_pDocument(pDocument) {}

CInstrumentList::~CInstrumentList()
{
    // Each instrument may let go of a staff voice; it must not find itself listed while it goes.
    std::vector<CMidiInstrument*> instruments;
    // The swap leaves the member list empty, so Contains answers false and IndexOf -1 to a call
    // made while an instrument is being destroyed.
    instruments.swap(m_instruments);
    m_pSolo = nullptr;
    m_pPercussion = nullptr;
    // Nor may it reach the document, which is being destroyed around its list: a preview ending
    // with its instrument would ask the document for its model.
    m_pDocument = nullptr;
    m_pOtherMidi = nullptr;
    for (CMidiInstrument* pInstrument : instruments)
        delete pInstrument;
}

CMidi* CInstrumentList::GetMidi() const
{
    // A document takes precedence: once there is one, the separately set model is ignored, even if
    // the document returns null.
    return m_pDocument ? m_pDocument->GetMidi() : m_pOtherMidi;
}

int CInstrumentList::GetInstrumentSet() const
{
    return m_pDocument && m_pDocument->HasScore() ? m_pDocument->GetInstrumentNameSet() : 0;
}

CScoreIdGenerator* CInstrumentList::GetCounter() const
{
    return m_pDocument ? m_pDocument->GetInstrumentCounter() : nullptr;
}

CMidiInstrument* CInstrumentList::MakeInstrument()
{
    CScoreIdGenerator* pCounter = GetCounter();
    if (!pCounter)
        return nullptr;
    auto* pInstrument = new CMidiInstrument(pCounter->GetNewID(), this);
    m_instruments.push_back(pInstrument);
    return pInstrument;
}

bool CInstrumentList::AddInstrument(CMidiInstrument* pInstrument, int nPosition)
{
    if (!pInstrument)
        return false;
    // This test comes before the id and position handling, so an instrument already listed keeps
    // its place whatever position is passed.
    if (Contains(pInstrument))
        return true;
    // The id is settled before the instrument is linked or listed. When false is returned the list
    // has not taken ownership, and the caller still has to dispose of the instrument.
    if (pInstrument->GetID() == CMidiInstrument::kNoID) {
        CScoreIdGenerator* pCounter = GetCounter();
        if (!pCounter)
            return false;
        pInstrument->SetID(pCounter->GetNewID());
    }
    pInstrument->SetList(this);
    // With three instruments, position 1 inserts before the second, while -1, 3 or 7 append.
    if (nPosition < 0 || size_t(nPosition) >= m_instruments.size())
        m_instruments.push_back(pInstrument);
    else
        m_instruments.insert(m_instruments.begin() + nPosition, pInstrument);
    return true;
}

void CInstrumentList::DeleteInstrument(CMidiInstrument* pInstrument)
{
    const auto found = std::find(m_instruments.begin(), m_instruments.end(), pInstrument);
    if (found == m_instruments.end())
        return;
    // Unlisted before it is deleted, and the solo and percussion pointers are cleared with it, so
    // neither the list nor those pointers refer to a destroyed instrument.
    m_instruments.erase(found);
    if (m_pSolo == pInstrument)
        m_pSolo = nullptr;
    if (m_pPercussion == pInstrument)
        m_pPercussion = nullptr;
    delete pInstrument;
}

bool CInstrumentList::Contains(const CMidiInstrument* pInstrument) const
{
    return IndexOf(pInstrument) >= 0;
}

int CInstrumentList::IndexOf(const CMidiInstrument* pInstrument) const
{
    const auto found = std::find(m_instruments.begin(), m_instruments.end(), pInstrument);
    return found == m_instruments.end() ? -1 : int(found - m_instruments.begin());
}

CMidiInstrument* CInstrumentList::GetInstrumentByID(uint32_t id) const
{
    for (CMidiInstrument* pInstrument : m_instruments) {
        if (pInstrument->GetID() == id)
            return pInstrument;
    }
    return nullptr;
}

CMidiInstrument* CInstrumentList::GetPercussionInstrument()
{
    if (m_pPercussion)
        return m_pPercussion;
    // If no instrument can be made the member stays null, so a later call tries again.
    m_pPercussion = MakeInstrument();
    if (!m_pPercussion)
        return nullptr;
    m_pPercussion->SetName(GetMFCString(kPercussionNameID));
    m_pPercussion->SetPercussion(true);
    m_pPercussion->SetBasicInstrument(0);
    m_pPercussion->SetTransposition(0);
    return m_pPercussion;
}

CMidiInstrument* CInstrumentList::GetInstrumentForChannel(uint8_t nChannel)
{
    // Must run before the loop, since it can reorder the list and change channels. Its result is
    // ignored: while playback holds a channel, the search uses the channels as they stand.
    UpdateInstrumentAssignment();
    for (CMidiInstrument* pInstrument : m_instruments) {
        if (pInstrument->GetChannel() == nChannel)
            return pInstrument;
    }
    return nullptr;
}

int CInstrumentList::UpdateInstrumentAssignment()
{
    if (!m_pDocument)
        return 1;
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    // Checked before the flags are cleared, so an update refused during playback leaves them set
    // and a later call still does the work.
    for (const CMidiInstrument* pInstrument : m_instruments) {
        if (manager.IsInstrumentRealized(pInstrument))
            return 0;
    }
    bool bChanged = false;
    for (CMidiInstrument* pInstrument : m_instruments) {
        bChanged = bChanged || pInstrument->IsAssignmentChanged();
        pInstrument->SetAssignmentChanged(false);
    }
    if (!bChanged)
        return 1;
    // Stable, so instruments the comparer ranks equal keep their relative order.
    std::stable_sort(m_instruments.begin(), m_instruments.end(), MidiInstrumentComparer());
    if (CMidi* pMidi = GetMidi())
        return manager.AssignInstrumentsForMidi(pMidi) ? 1 : 0;
    return 1;
}

void CInstrumentList::ForceUpdateInstrumentAssignment()
{
    for (CMidiInstrument* pInstrument : m_instruments)
        pInstrument->SetAssignmentChanged(true);
}

void CInstrumentList::AllPedalsOff() const
{
    for (const CMidiInstrument* pInstrument : m_instruments)
        pInstrument->AllPedalsOff();
}

void CInstrumentList::SetSoloInstrument(CMidiInstrument* pInstrument)
{
    if (!pInstrument || Contains(pInstrument))
        m_pSolo = pInstrument;
}

void CInstrumentList::Sort()
{
    std::stable_sort(m_instruments.begin(), m_instruments.end(), MidiInstrumentComparer());
}

void CInstrumentList::InitInstrumentStates() const
{
    for (const CMidiInstrument* pInstrument : m_instruments) {
        if (pInstrument->GetUsageCount() > 0)
            pInstrument->InitInstrumentState();
    }
}

void CInstrumentList::ResetInstrumentStates(int64_t nTime)
{
    // Later tracks overwrite earlier ones: an instrument used on track 0 of part 0 and track 2 of
    // part 1 ends up with the latter.
    std::map<const CMidiInstrument*, const CMidiTrack*> tracks;
    if (const CMidi* pMidi = GetMidi()) {
        for (int p = 0; p < pMidi->GetNumParts(); ++p) {
            const CMidiPart* pPart = pMidi->GetPart(p);
            for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
                const CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
                for (const auto& [pInstrument, nCount] : pTrack->GetUsageTable()) {
                    if (nCount > 0)
                        tracks[pInstrument] = pTrack;
                }
            }
        }
    }
    for (CMidiInstrument* pInstrument : m_instruments) {
        if (pInstrument->GetUsageCount() <= 0)
            continue;
        // An instrument in use but found on no track, as when there is no model, is still reset,
        // with a null track.
        const auto found = tracks.find(pInstrument);
        const CMidiTrack* pTrack = found == tracks.end() ? nullptr : found->second;
        pInstrument->ResetPan(pTrack, nTime);
        pInstrument->ResetVolume(pTrack, nTime);
        pInstrument->ResetCurrentInstrument(pTrack, nTime);
    }
}

void CInstrumentList::OpClearUnusedInstruments(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    pOperator->BeginOperation(0);
    // The loop runs over a copy, so a removal that takes its instrument out of the list cannot
    // invalidate the iteration.
    const std::vector<CMidiInstrument*> instruments = m_instruments;
    for (CMidiInstrument* pInstrument : instruments) {
        if (pInstrument->GetUsageCount() == 0 && pInstrument != m_pPercussion)
            pInstrument->OpRemove(pOperator);
    }
    pOperator->FinishOperation();
}

} // namespace vq
