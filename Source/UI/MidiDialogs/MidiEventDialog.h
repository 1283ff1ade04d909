#pragma once
// The MIDI event dialog: one row per editable parameter of one event (the values the event list
// shows in its columns), the event's type as its title and, when asked, a "Delete" button. OK
// writes the edited values into the event as one step "Change midi event", inside the caller's
// step when one is open; Cancel changes nothing; Delete answers kDeleteResult.

#include "MIDI/Events/MidiTrackEvent.h"

namespace vq {

class CWnd;

class CMidiEventDialog
{
public:
    static constexpr int kDeleteResult = 2016;
    // Parameter i's editor has control id i + kFirstEditorID.
    static constexpr int kFirstEditorID = 3;
    static constexpr int kMaxParams = 10;

    CMidiEventDialog(CMidiTrackEvent* pEvent, CWnd* pParent, bool bShowDelete);

    // 1 (OK), 2 (Cancel) or kDeleteResult.
    int DoModal();

private:
    CMidiTrackEvent* m_pEvent;
    bool m_bShowDelete;
    // The times shown and edited are display times, as the event list starts with.
    MidiTimeType m_nTimeType = kMidiDisplayTime;
};

} // namespace vq
