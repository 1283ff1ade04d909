#pragma once
// What every MIDI view adds to its view class: it takes the document's MIDI updates. Until the
// MIDI views arrive, a view that takes them ignores them.

#include <cstdint>

namespace vq {

class CObject;
class CView;

class CMidiView
{
public:
    virtual ~CMidiView();

    // Another view (or the document, with no sender) changed the MIDI model.
    virtual void Update(CView* pSender, int64_t lHint, CObject* pHint);
};

} // namespace vq
