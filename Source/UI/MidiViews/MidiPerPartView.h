#pragma once
// A MIDI view that shows one part of its document: the overview, and every graphic view.

namespace vq {

class CMidiPart;

class CMidiPerPartView
{
public:
    virtual ~CMidiPerPartView() = default;

    virtual CMidiPart* GetDisplayedPart() const = 0;
    virtual void SetDisplayedPart(CMidiPart* pPart) = 0;
};

} // namespace vq
