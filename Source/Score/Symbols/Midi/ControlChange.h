#pragma once
// What every chunk that stands for MIDI controller events answers: how many events it stands
// for and, per event, the voice, controller number, value and time. The MIDI model reads these
// answers to make the events, and keeps the list of events it made for the chunk here.

#include <cstdint>
#include <vector>

namespace vq {

class CMidiControlEvent;
class CMidiSystem;
class CScoreOperator;

class IControlChange
{
public:
    IControlChange() = default;
    IControlChange(const IControlChange&) = delete;
    IControlChange& operator=(const IControlChange&) = delete;
    virtual ~IControlChange();

    virtual int GetEventCount() const = 0;
    virtual int GetControllerVoice(int nIndex) const = 0;
    virtual int GetControllerNumber(int nIndex) const = 0;
    virtual int GetValue(int nIndex) const = 0;
    virtual void OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue) = 0;
    virtual uint32_t GetMidiTimePos(int nIndex) const = 0;
    virtual void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) = 0;

    // An event already listed is not listed again.
    void AddCorrespondingMidiControl(CMidiControlEvent* pEvent, int nIndex);
    void RemoveCorrespondingMidiControl(CMidiControlEvent* pEvent);
    const std::vector<CMidiControlEvent*>& GetCorrespondingMidiControls() const { return m_controls; }

private:
    std::vector<CMidiControlEvent*> m_controls;
};

} // namespace vq
