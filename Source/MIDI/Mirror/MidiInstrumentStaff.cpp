// The instrument's tie to the staff voice it plays in a score's MIDI mirror: the staff's
// template, name and colour stand in for the instrument's own values, and an instrument that
// goes leaves its voice.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiInstrumentAtoms.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>
#include <memory>

namespace vq {

namespace {
// Identifies the operation that OpChangeInstrument opens around a program change.
constexpr uint32_t kChangeInstrumentOperationID = 44144;
} // namespace

// Undoes the links that lead to the instrument: the note player is told first, then the staff
// voice is cleared, then the manager forgets it.
CMidiInstrument::~CMidiInstrument()
{
    CMidiNotePlayer::OnInstrumentGone(this);
    // The slot is cleared only while it still holds this instrument; another one may have taken
    // the voice since. A negative voice has no slot.
    if (m_pStaff && m_nStaffVoice >= 0 && m_pStaff->GetInstrument(m_nStaffVoice) == this)
        m_pStaff->SetInstrument(nullptr, m_nStaffVoice);
    m_pStaff = nullptr;
    if (CMidiInstrumentManager::m_pInstance)
        CMidiInstrumentManager::m_pInstance->ForgetInstrument(this);
}

// Without a staff there is no template at all, so callers have to handle the empty optional.
std::optional<CInstrumentTemplate> CMidiInstrument::GetTemplate() const
{
    return m_pStaff ? m_pStaff->GetInstrumentTemplate() : std::nullopt;
}

std::optional<int> CMidiInstrument::GetStaffNumberNoOssia() const
{
    if (!m_pStaff)
        return std::nullopt;
    return m_pStaff->GetNumberNoOssia();
}

// Walks from the staff through system manager, part and score to the document's colour choice.
// Where the chain breaks before the score, the channel's colour is used instead.
uint32_t CMidiInstrument::GetColor() const
{
    static constexpr uint32_t kColourChoiceID = 160;
    static constexpr uint32_t kFirstVoiceColourID = 1554;
    const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (!pScore)
        return CMidiInstrumentManager::GetChannelColor(m_nChannel);
    const IPropertiesOwner* pDocument = pScore->GetDocProperties();
    // Only the low two bits count, so a stored 6 acts as 2. Without document properties the choice
    // is 0, which ends in the colour 0 at the bottom.
    const int nChoice = pDocument ? (pDocument->GetHiddenPropertyValue_int(kColourChoiceID) & 3) : 0;
    if (nChoice == 2) {
        const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
        return pTemplate ? pTemplate->colour : 0;
    }
    if (nChoice == 1 && m_nStaffVoice >= 0) {
        const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
        // Voice colours have consecutive property IDs: voice 2 reads 1554 + 2 = 1556.
        return pApp ? pApp->GetPropertyValue_dword(kFirstVoiceColourID + static_cast<uint32_t>(m_nStaffVoice)) : 0;
    }
    return 0;
}

CString CMidiInstrument::GetName() const
{
    return m_pStaff ? m_pStaff->GetName() : m_strName;
}

void CMidiInstrument::SetName(const CString& strName)
{
    // The instrument's own copy is kept even while the staff supplies the name, so GetName has a
    // current value to return once the staff is gone.
    m_strName = strName;
    if (m_pStaff && m_pStaff->GetName() != strName)
        m_pStaff->SetNameDirect(strName);
}

bool CMidiInstrument::HasSpecialName() const
{
    // Without a staff the name counts as special; with one, it does so only when the staff has a
    // name of its own.
    return !m_pStaff || !m_pStaff->GetOwnName().IsEmpty();
}

void CMidiInstrument::SetCorrespondingScoreStaff(CStaff* pStaff, int nVoice)
{
    if (pStaff == m_pStaff && nVoice == m_nStaffVoice)
        return;
    CStaff* pOld = m_pStaff;
    const int nOldVoice = m_nStaffVoice;
    // The new link is stored before either staff is touched. Moving from voice 0 to voice 2 of one
    // staff thus empties slot 0 and then fills slot 2.
    m_pStaff = pStaff;
    m_nStaffVoice = nVoice;
    // The staff voice it leaves must not keep pointing at it: the instrument may be deleted
    // before the staff.
    if (pOld && nOldVoice >= 0 && pOld->GetInstrument(nOldVoice) == this)
        pOld->SetInstrument(nullptr, nOldVoice);
    if (pStaff)
        pStaff->SetInstrument(this, nVoice);
}

void CMidiInstrument::OpChangeInstrument(CScoreOperator* pOperator, int nProgram)
{
    // Choosing the program already in use opens no operation.
    if (!pOperator || nProgram == GetBasicInstrument())
        return;
    pOperator->BeginOperation(kChangeInstrumentOperationID);
    // With a staff the change goes through the staff for this voice; only an instrument without
    // one is changed by its own atom.
    if (m_pStaff)
        m_pStaff->SetInstrumentNumber(pOperator, m_nStaffVoice, nProgram);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiInstrumentChg>(this, static_cast<uint8_t>(nProgram)));
    pOperator->FinishOperation();
}

CMidiInstrument* CInstrumentList::OpGetInstrument(CScoreOperator* pOperator, CMidiTrack* pTrack, int nVoiceOrChannel,
                                                  int nProgram, bool bPercussion)
{
    // The same number is read in two ways: as a voice limited to 0 to 3 on a track that mirrors a
    // staff, otherwise as a channel limited to 0 to 15. A 9 means voice 3 in the first case and
    // channel 9 in the second.
    if (CStaff* pStaff = pTrack ? pTrack->GetCorrespondingStaff() : nullptr)
        return pStaff->GetInstrument(std::clamp(nVoiceOrChannel, 0, 3), nullptr);
    const auto nChannel = static_cast<uint8_t>(std::clamp(nVoiceOrChannel, 0, 15));
    // An instrument already on the channel is returned as it is; the program and percussion
    // arguments matter only when a new one is inserted.
    if (CMidiInstrument* pInstrument = GetInstrumentForChannel(nChannel))
        return pInstrument;
    CMidiInstrument* pInstrument = CMidiInstrument::OpInsert(pOperator, GetMidi(), nProgram,
                                                             CMidiInstrumentManager::GetInstance().GetDefaultDevice(),
                                                             nChannel, bPercussion, true);
    if (pInstrument)
        pInstrument->SetTransposition(0);
    return pInstrument;
}

} // namespace vq
