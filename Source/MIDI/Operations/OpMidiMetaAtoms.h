#pragma once
// Atoms that change the data of one meta or system-exclusive event: bytes, numbers, the SMPTE
// offset, key and tonality, texts, tempo and the instrument an instrument name names. Each keeps
// the ids of its event and finds it anew at every execution; the inverse is the same class with
// the old and new value exchanged.

#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Operations/MidiAtomOperation.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CMidiInstrument;
class CMidiInstrumentNameText;
class CMidiMetaText;
class CMidiSysExEvent;
class CMidiTempo;

class CMidiEventAtom : public CMidiAtomOperation
{
protected:
    void RecordEvent(const CMidiTrackEvent* pEvent);
    // The event the ids name now; none when they no longer resolve.
    CMidiTrackEvent* ResolveEvent();
};

template <class Derived, class ValueType>
class CMidiEventValueAtom : public CMidiEventAtom
{
public:
    using Value = ValueType;

    template <class Event>
    CMidiEventValueAtom(Event* pEvent, Value newValue) : m_old(Derived::Read(*pEvent)), m_new(std::move(newValue))
    {
        RecordEvent(pEvent);
    }
    CMidiEventValueAtom(const IDArray& ids, Value oldValue, Value newValue)
        : m_old(std::move(oldValue)), m_new(std::move(newValue))
    {
        m_nIDs = ids;
    }

    bool Execute() override { return static_cast<Derived*>(this)->Apply(ResolveEvent(), m_new); }
    std::unique_ptr<COperation> CreateInverted() override
    {
        auto pInverse = std::make_unique<Derived>(m_nIDs, m_new, m_old);
        pInverse->TakeMidiOf(*this);
        return pInverse;
    }
    const Value& GetOldValue() const { return m_old; }
    const Value& GetNewValue() const { return m_new; }

private:
    Value m_old;
    Value m_new;
};

class COpMidiMetaDataChg : public CMidiEventValueAtom<COpMidiMetaDataChg, std::vector<uint8_t>>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiMetaData& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

class COpMidiMetaNumberChg : public CMidiEventValueAtom<COpMidiMetaNumberChg, uint32_t>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiMetaNumber& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

class COpMidiSMPTEChg : public CMidiEventValueAtom<COpMidiSMPTEChg, CMidiMetaSMPTEOffset>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiMetaSMPTE& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

struct CMidiKeyValue
{
    int32_t nKey = 0;
    int32_t nTonality = 0;
    bool operator==(const CMidiKeyValue&) const = default;
};

// Sets the key, then the tonality.
class COpMidiKeySignatureChg : public CMidiEventValueAtom<COpMidiKeySignatureChg, CMidiKeyValue>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    COpMidiKeySignatureChg(CMidiMetaKeySignature* pEvent, int nKey, int nTonality)
        : CMidiEventValueAtom(pEvent, CMidiKeyValue{nKey, nTonality})
    {}
    static Value Read(const CMidiMetaKeySignature& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

// Through the event's own text access, so that track and instrument names follow.
class COpMidiTextChg : public CMidiEventValueAtom<COpMidiTextChg, CString>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiMetaText& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

class COpMidiTempoChg : public CMidiEventValueAtom<COpMidiTempoChg, int64_t>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiTempo& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

// The data bytes as they are, without the kind handling of the system-common form.
class COpMidiSysExChg : public CMidiEventValueAtom<COpMidiSysExChg, std::vector<uint8_t>>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    static Value Read(const CMidiSysExEvent& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
};

// The instrument is kept by id (0 for none) and looked up in the list at every execution.
class COpMidiTextInstrChg : public CMidiEventValueAtom<COpMidiTextInstrChg, uint32_t>
{
public:
    using CMidiEventValueAtom::CMidiEventValueAtom;
    COpMidiTextInstrChg(CMidiInstrumentNameText* pEvent, CMidiInstrument* pInstrument);
    static Value Read(const CMidiInstrumentNameText& event);
    bool Apply(CMidiTrackEvent* pEvent, const Value& value);
    // The change without an atom.
    static void DoIt(CMidiInstrumentNameText* pEvent, CMidiInstrument* pInstrument);
};

} // namespace vq
