#pragma once
// Told when a plug-in editor window was hidden.

namespace vq {

class CAudioUnitWndListener
{
public:
    virtual void OnWindowHidden() = 0;

protected:
    ~CAudioUnitWndListener() = default;
};

} // namespace vq
