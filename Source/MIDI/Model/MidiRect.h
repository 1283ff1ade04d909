#pragma once
// The rectangle that a graphic MIDI view drew for an event, with the way back to the event. The
// event keeps the rectangle of each view and, when it goes, leaves them without an event.

#include "Mac/MacMFC/Rect.h"

namespace vq {

class CMidiTrackEvent;

class CMidiRect
{
public:
    explicit CMidiRect(CMidiTrackEvent* pEvent = nullptr) : m_pEvent(pEvent) {}

    CMidiTrackEvent* GetEvent() const { return m_pEvent; }
    void SetEvent(CMidiTrackEvent* pEvent) { m_pEvent = pEvent; }
    CRect& GetRect() { return m_rect; }

private:
    CRect m_rect{0, 0, 0, 0};
    CMidiTrackEvent* m_pEvent;
};

} // namespace vq
