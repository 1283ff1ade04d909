#pragma once
// Events for tests of the MIDI model whose own classes come later: a channel event of any kind
// (note-on, note end, program change, ...) and a meta event of any type. They carry nothing but
// their status, sub-type and times.

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"

#include <cstdint>

namespace vq::test {

class TestChannelEvent : public CMidiEvent
{
public:
    TestChannelEvent(uint32_t id, uint32_t nStatus, int64_t nOffset = 0) : CMidiEvent(id)
    {
        SetStatus(nStatus);
        SetTimes(nOffset, nOffset);
    }
    uint32_t GetShortMessage(int) const override { return GetStatus(0); }
    bool Read(CMidiFileHelper&) override { return true; }
};

class TestMetaEvent : public CMidiMetaEvent
{
public:
    TestMetaEvent(uint32_t id, int nType, int64_t nOffset = 0) : CMidiMetaEvent(id, nType)
    {
        SetTimes(nOffset, nOffset);
    }
    bool Write(CMidiFileHelper&, MidiTimeType) const override { return true; }
    bool Read(int, CMidiFileHelper&) override { return true; }
};

inline CMidiControlEvent* MakeControl(uint32_t id, int nNumber, int nValue, int64_t nOffset = 0)
{
    auto* pEvent = new CMidiControlEvent(id);
    pEvent->SetControllerNumber(nNumber);
    pEvent->SetValue(nValue);
    pEvent->SetTimes(nOffset, nOffset);
    return pEvent;
}

} // namespace vq::test
