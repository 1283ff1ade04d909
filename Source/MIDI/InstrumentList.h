#pragma once
// All instruments of a document, owned in insertion order, with the instrument soloed in the
// console and the document's shared percussion instrument.

#include <cstdint>
#include <vector>

namespace vq {

class CMidiInstrument;
class CScoreIdGenerator;

class CInstrumentList
{
public:
    // The counter gives instruments their ids; a list without one (a private MIDI document)
    // only receives instruments that already have ids.
    explicit CInstrumentList(CScoreIdGenerator* pInstrumentCounter = nullptr);
    ~CInstrumentList();
    CInstrumentList(const CInstrumentList&) = delete;
    CInstrumentList& operator=(const CInstrumentList&) = delete;

    // Null without a counter.
    CMidiInstrument* MakeInstrument();
    // Nothing for an instrument already listed; false when it needs an id and none can be given.
    bool AddInstrument(CMidiInstrument* pInstrument);
    void DeleteInstrument(CMidiInstrument* pInstrument);
    bool Contains(const CMidiInstrument* pInstrument) const;
    CMidiInstrument* GetInstrumentByID(uint32_t id) const;
    // Made on first request; null without a counter.
    CMidiInstrument* GetPercussionInstrument();

    CMidiInstrument* GetSoloInstrument() const { return m_pSolo; }
    // Accepted only for null or an instrument of this list.
    void SetSoloInstrument(CMidiInstrument* pInstrument);

    const std::vector<CMidiInstrument*>& GetInstruments() const { return m_instruments; }

private:
    std::vector<CMidiInstrument*> m_instruments;
    CMidiInstrument* m_pSolo = nullptr;
    CMidiInstrument* m_pPercussion = nullptr;
    CScoreIdGenerator* m_pCounter;
};

} // namespace vq
