#pragma once
// What the step-recording window talks to: the record state of a step recording takes its
// commands, the step values 310 to 322 and the cursor moves 323 to 327.

namespace vq {

class IStepRecordingTarget
{
public:
    static constexpr unsigned int kFirstStepValue = 310;
    static constexpr unsigned int kLastStepValue = 322;
    static constexpr unsigned int kStepBack = 323;
    static constexpr unsigned int kLastMove = 327;

    virtual void OnStepRecordingCmd(unsigned int nID) = 0;

protected:
    ~IStepRecordingTarget() = default;
};

} // namespace vq
