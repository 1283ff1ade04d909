#pragma once
// All instruments of a document, owned in insertion order, with the instrument soloed in the
// console and the document's shared percussion instrument.

#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiInstrument;
class CMidiTrack;
class CScoreOperator;
class CScoreIdGenerator;
class IMidiDocument;

class CInstrumentList
{
public:
    // The document's instrument counter gives instruments their ids; a list without a document
    // (that of a private MIDI document) only receives instruments that already have ids.
    explicit CInstrumentList(IMidiDocument* pDocument = nullptr);
    ~CInstrumentList();
    CInstrumentList(const CInstrumentList&) = delete;
    CInstrumentList& operator=(const CInstrumentList&) = delete;

    IMidiDocument* GetDocument() const { return m_pDocument; }
    // The document's MIDI mirror; without a document, the MIDI document given here.
    CMidi* GetMidi() const;
    // The set of names the programs go by: the score's, and General MIDI (0) for a document
    // without a score and for a list without a document.
    int GetInstrumentSet() const;
    void SetOtherMidi(CMidi* pMidi) { m_pOtherMidi = pMidi; }

    // Null without a document.
    CMidiInstrument* MakeInstrument();
    // Nothing for an instrument already listed; false when it needs an id and none can be given.
    // Appended, or placed at the position (clamped to the list) that undo gives back.
    bool AddInstrument(CMidiInstrument* pInstrument, int nPosition = -1);
    void DeleteInstrument(CMidiInstrument* pInstrument);
    bool Contains(const CMidiInstrument* pInstrument) const;
    // -1 when not listed.
    int IndexOf(const CMidiInstrument* pInstrument) const;
    CMidiInstrument* GetInstrumentByID(uint32_t id) const;
    // Made on first request; null without a document.
    CMidiInstrument* GetPercussionInstrument();
    // After an assignment update, the first instrument of the list on the channel, whatever its
    // device.
    CMidiInstrument* GetInstrumentForChannel(uint8_t nChannel);

    CMidiInstrument* GetSoloInstrument() const { return m_pSolo; }
    // Accepted only for null or an instrument of this list.
    void SetSoloInstrument(CMidiInstrument* pInstrument);

    const std::vector<CMidiInstrument*>& GetInstruments() const { return m_instruments; }

    // When an instrument's assignment changed, puts the list in console order and has the
    // instrument manager give the used instruments their devices and channels. 1 when done or
    // nothing was to do (also without a document), 0 while an instrument of the list holds a
    // channel for playback.
    int UpdateInstrumentAssignment();
    // Makes the next update assign again.
    void ForceUpdateInstrumentAssignment();
    // Releases the damper pedal of every instrument.
    void AllPedalsOff() const;
    // Console order, without assigning.
    void Sort();
    // Every used instrument sends its initial state.
    void InitInstrumentStates() const;
    // Every used instrument takes pan, volume and program in force at the time on the (last)
    // track that uses it.
    void ResetInstrumentStates(int64_t nTime);
    // Every unused instrument but the percussion instrument goes, undoably.
    void OpClearUnusedInstruments(CScoreOperator* pOperator);
    // The staff's instrument of the voice (0..3) for a staff track; else the instrument on the
    // channel (0..15), inserted with the program when there is none.
    CMidiInstrument* OpGetInstrument(CScoreOperator* pOperator, CMidiTrack* pTrack, int nVoiceOrChannel, int nProgram,
                                     bool bPercussion);

private:
    // The document's instrument counter; null without a document.
    CScoreIdGenerator* GetCounter() const;

    std::vector<CMidiInstrument*> m_instruments;
    CMidiInstrument* m_pSolo = nullptr;
    CMidiInstrument* m_pPercussion = nullptr;
    IMidiDocument* m_pDocument;
    CMidi* m_pOtherMidi = nullptr;
};

} // namespace vq
