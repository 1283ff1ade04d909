#pragma once
// The step-recording window as the record state sees it: it is shown while step recording
// runs and hands its commands (the note values and cursor moves) to the record state. It has no
// widget of its own yet, so there is no data to take over when it goes.

#include <cstdint>

namespace vq {

class CMidiRecState;

class CStepRecWnd
{
public:
    explicit CStepRecWnd(CMidiRecState* pRecState) : m_pRecState(pRecState) {}

    bool HasWidget() const { return false; }
    // What the window shows goes back to the record state before it is destroyed.
    void TakeOverData() {}
    // One of the commands 310 to 327, as a click or key of the window sends it.
    void SendCommand(uint32_t nCommand);

private:
    CMidiRecState* m_pRecState;
};

} // namespace vq
