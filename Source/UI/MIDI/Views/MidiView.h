#pragma once
// What every MIDI view adds to its view class: it takes the document's MIDI updates, and the
// editing of one event in the MIDI event dialog that the views and the score editor share.
// Until the MIDI views arrive, a view that takes the updates ignores them.

#include <cstdint>

namespace vq {

class CMidi;
class CMidiTrackEvent;
class CObject;
class CScoreOperator;
class CView;
class CWnd;

class CMidiView
{
public:
    virtual ~CMidiView();

    // Another view (or the document, with no sender) changed the MIDI model.
    virtual void Update(CView* pSender, int64_t lHint, CObject* pHint);

    // Runs the MIDI event dialog on the event and answers its result. A caller that wants the
    // edit undoable has begun a step on the operator: OK finishes it and updates the MIDI
    // document's views, Cancel cancels it, Delete deletes the event instead. Delete is offered
    // when bProgramChange is set and the event is a program change of its own (not a default).
    static int EditEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CWnd* pParent, CScoreOperator* pOperator,
                         bool bProgramChange);
    // Cancels the operator's open step (without an operator: takes the model's), then deletes the
    // event in a step "Delete midi event" and updates the MIDI document's views.
    static void DeleteEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator);
};

} // namespace vq
