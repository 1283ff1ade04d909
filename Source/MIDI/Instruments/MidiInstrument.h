#pragma once
// What a channel event plays on: a program on a channel of an output device, with
// transposition, pan, volume, mute and solo, and, in a score's MIDI mirror, a tie to one voice of
// a staff whose instrument template supplies program, transposition and percussion by default.
// Pan, volume, transposition and the current program are handed to the instrument manager,
// which keeps the instruments of one device channel in step.

#include "MIDI/Instruments/InstrumentTemplate.h"
#include "MIDI/Model/MidiObject.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <optional>

namespace vq {

class CInstrumentList;
class CMidi;
class CMidiTrack;
class CScoreOperator;
class CStaff;

// The id (kNoID until its list gives one) and the view flags come from the model's common base.
class CMidiInstrument : public CMidiObject
{
public:
    // Markers meaning "the staff template's value applies".
    static constexpr uint8_t kTemplateProgram = 255;
    static constexpr int32_t kTemplateTransposition = 100;

    explicit CMidiInstrument(uint32_t id = kNoID, CInstrumentList* pList = nullptr);
    // Leaves the staff voice it plays.
    ~CMidiInstrument();
    CMidiInstrument(const CMidiInstrument&) = delete;
    CMidiInstrument& operator=(const CMidiInstrument&) = delete;

    CInstrumentList* GetList() const { return m_pList; }
    void SetList(CInstrumentList* pList) { m_pList = pList; }
    // Whether the instrument's devices and channels must be assigned again; the list's next
    // assignment update clears it.
    bool IsAssignmentChanged() const { return m_bAssignmentChanged; }
    void SetAssignmentChanged(bool bChanged) { m_bAssignmentChanged = bChanged; }

    // Channel events (notes included) that use the instrument, and the notes among them; a count
    // that moves between 0 and 1 marks the assignment as changed.
    int GetUsageCount() const { return m_nUsage; }
    int GetNoteUsageCount() const { return m_nNoteUsage; }
    void IncUsageCount() { CountUse(m_nUsage, +1); }
    void DecUsageCount() { CountUse(m_nUsage, -1); }
    void IncNoteUsageCount() { CountUse(m_nNoteUsage, +1); }
    void DecNoteUsageCount() { CountUse(m_nNoteUsage, -1); }

    int GetBasicInstrument() const;
    void SetBasicInstrument(uint8_t nProgram) { m_nBasicInstrument = nProgram; }
    bool HasSpecialInstrument() const { return m_nBasicInstrument != kTemplateProgram; }
    uint8_t GetOwnBasicInstrument() const { return m_nBasicInstrument; }
    int GetCurrentInstrument() const;
    // Tells the instrument manager the program in force.
    void SetCurrentInstrument(uint8_t nProgram);

    int GetTransposition() const;
    // A value equal to the template's is stored as the marker.
    void SetTransposition(int nTransposition);
    bool HasSpecialTransposition() const { return m_nTransposition != kTemplateTransposition; }
    int32_t GetOwnTransposition() const { return m_nTransposition; }

    bool GetPercussion() const;
    void SetPercussion(bool bPercussion) { m_bPercussion = bPercussion; }
    CString GetName() const;
    void SetName(const CString& strName);
    // The name of the program in force in the list's set of names; empty without a list and for
    // an instrument that plays drums by its own flag.
    CString GetMidiInstrumentName() const;
    bool HasSpecialName() const;

    uint8_t GetChannel() const { return m_nChannel; }
    void SetChannel(uint8_t nChannel) { m_nChannel = nChannel; }
    int GetDevice() const { return m_nDevice; }
    void SetDevice(int nDevice) { m_nDevice = nDevice; }
    bool GetLock() const { return m_bLock; }
    void SetLock(bool bLock) { m_bLock = bLock; }
    int GetVoiceOrChannel() const;
    bool IsSameDevChan(const CMidiInstrument* pOther) const;

    int GetPan() const { return m_nPan; }
    void SetPan(int nPan);
    bool IsPanSet() const { return m_bPanSet; }
    int GetVolume() const { return m_nVolume; }
    void SetVolume(int nVolume);
    bool IsVolumeSet() const { return m_bVolumeSet; }
    // A solo instrument of the list mutes every instrument on another device or channel.
    bool GetMute() const;
    // Also mutes or unmutes every instrument of the list on the same device and channel.
    void SetMute(bool bMute);
    bool GetSolo() const;
    void SetSolo(bool bSolo);
    bool GetOwnMute() const { return m_bMute; }

    // Releases the damper pedal on the instrument's device and channel at once.
    void AllPedalsOff() const;
    void AllNotesOff() const;
    // Reset controllers, program, transposition, pan, volume and the flags word, in this order.
    void InitInstrumentState() const;
    // The flags word: 4 pan set, 2 volume set, 0x80 muted.
    void SetTimerFlags() const;
    // The value in force at the time on the track (the default without one), found backwards
    // from the last event of its kind at or before the time that plays on this instrument.
    void ResetPan(const CMidiTrack* pTrack, int64_t nTime);
    void ResetVolume(const CMidiTrack* pTrack, int64_t nTime);
    void ResetCurrentInstrument(const CMidiTrack* pTrack, int64_t nTime);
    // A copy with the effective values, without list, staff or counts.
    CMidiInstrument* Clone() const;
    // Takes the program, pan, volume and transposition the instrument manager keeps for the
    // instrument's device and channel; nothing for a channel it keeps nothing for.
    void UpdateFromDevice();
    // The colour of the instrument's notes in the MIDI views (0x00BBGGRR): by the score's choice
    // the staff voice's colour, or the channel's colour without a staff.
    uint32_t GetColor() const;

    void OpChangeInstrument(CScoreOperator* pOperator, int nProgram);
    static CMidiInstrument* OpInsert(CScoreOperator* pOperator, CMidi* pMidi, int nProgram, int nDevice, int nChannel,
                                     bool bPercussion, bool bLock);
    void OpRemove(CScoreOperator* pOperator);
    // On every track that uses the instrument, its control event of the controller at (or after)
    // the absolute time takes the value; a track without one gets a new one at the time.
    void OpSetControlAtTime(CScoreOperator* pOperator, int64_t nTime, int nController, int nValue);

    CStaff* GetCorrespondingScoreStaff(int* pVoice = nullptr) const;
    // The number of the staff it plays among the part's staves without ossias; none without one.
    std::optional<int> GetStaffNumberNoOssia() const;
    // Ties the instrument to a staff voice and registers it with the staff.
    void SetCorrespondingScoreStaff(CStaff* pStaff, int nVoice);
    void CopyInfoFrom(const CMidiInstrument& other);

private:
    // One channel message on the instrument's device and channel (status without channel).
    void Send(uint8_t nStatus, uint8_t nData1, uint8_t nData2) const;
    void CountUse(int32_t& nCount, int nStep)
    {
        if ((nCount == 0) != (nCount + nStep == 0))
            m_bAssignmentChanged = true;
        nCount += nStep;
    }
    // The template of the staff the instrument plays; none without one.
    std::optional<CInstrumentTemplate> GetTemplate() const;

    CInstrumentList* m_pList;
    bool m_bAssignmentChanged = false;
    int32_t m_nUsage = 0;
    int32_t m_nNoteUsage = 0;
    CStaff* m_pStaff = nullptr;
    int32_t m_nStaffVoice = -1;
    uint8_t m_nBasicInstrument = kTemplateProgram;
    uint8_t m_nCurrentInstrument = kTemplateProgram;
    uint8_t m_nChannel = 0;
    int32_t m_nDevice = 0;
    bool m_bLock = false;
    bool m_bPercussion = false;
    int32_t m_nTransposition = kTemplateTransposition;
    int32_t m_nPan = 64;
    int32_t m_nVolume = 100;
    bool m_bMute = false;
    bool m_bPanSet = false;
    bool m_bVolumeSet = false;
    CString m_strName;
};

} // namespace vq
