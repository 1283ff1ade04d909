#pragma once
// What every window showing a MIDI document adds to its view class: the document hands its MIDI
// updates to it, it shows the play or the display times of events, and it shares the document's
// note grid. The editing of one event in the MIDI event dialog lives here too, for the views and
// the score editor alike.

#include "MIDI/Events/MidiTrackEvent.h"

#include <cstdint>

namespace vq {

class CCmdUI;
class CMidi;
class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CObject;
class CScoreOperator;
class CView;
class CWnd;

// The kinds of MIDI view, in the order of the "MIDI Views" dialog; the application keeps one
// document template a kind.
enum MIDI_VIEW_TYPE : int32_t
{
    kMidiViewPianoRoll = 0,
    kMidiViewEventList = 1,
    kMidiViewOverview = 2,
    kMidiViewKaraoke = 3,
    kMidiViewTypeCount = 4,
};

class CMidiView
{
public:
    // The update hints the views of a MIDI document take (the hint objects are in
    // MIDI/Model/Hint.h).
    static constexpr int64_t kHintRebuild = 0;
    static constexpr int64_t kHintPlayHighlight = 1;
    static constexpr int64_t kHintPlayTime = 2;
    static constexpr int64_t kHintPageImages = 3;
    static constexpr int64_t kHintTrackRemoving = 4;
    static constexpr int64_t kHintTrackRemoved = 5;
    static constexpr int64_t kHintTrackInserted = 6;
    static constexpr int64_t kHintPartRemoving = 7;
    static constexpr int64_t kHintPartRemoved = 8;
    static constexpr int64_t kHintPartInserted = 9;
    static constexpr int64_t kHintSelection = 10;
    static constexpr int64_t kHintSynchronize = 11;
    static constexpr int64_t kHintEditMark = 12;
    static constexpr int64_t kHintPlayStopped = 13;
    static constexpr int64_t kHintTempo = 14;
    static constexpr int64_t kHintNoteUsage = 19;

    // The global setting that makes every MIDI view show the same time range.
    static constexpr uint32_t kPropSynchronize = 1444;

    virtual ~CMidiView();

    virtual CMidi* GetMidi() const = 0;
    // A MIDI update from another view, or from the document with no sender.
    virtual void Update(CView* pSender, int64_t lHint, CObject* pHint) = 0;
    virtual void SetTimeType(MidiTimeType nType) { m_nTimeType = nType; }
    MidiTimeType GetTimeType() const { return m_nTimeType; }

    // Whether the event shows under the view's time type.
    bool ShowEvent(const CMidiTrackEvent* pEvent) const;
    // The document's note grid in ticks; 1 without a MIDI document.
    int64_t GetSnapGrid() const;
    void SetNoteSnap(uint32_t nCommand);
    // The grid point nearest to t (an exact half rounds down), or r when that is strictly
    // nearer still.
    int64_t SnapNote(int64_t t, int64_t r) const;

    // Runs the MIDI event dialog on the event and answers its result. A caller that wants the
    // edit undoable has begun a step on the operator: OK finishes it and updates the MIDI
    // document's views, Cancel cancels it, Delete deletes the event instead. Delete is offered
    // when bProgramChange is set and the event is a program change of its own (not a default).
    static int EditEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CWnd* pParent, CScoreOperator* pOperator,
                         bool bProgramChange);
    int EditEvent(CMidiTrackEvent* pEvent, CWnd* pParent, CScoreOperator* pOperator, bool bProgramChange)
    {
        return EditEvent(GetMidi(), pEvent, pParent, pOperator, bProgramChange);
    }
    // Cancels the operator's open step (without an operator: takes the model's), then deletes the
    // event in a step "Delete midi event" and updates the MIDI document's views.
    static void DeleteEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator);

    // Runs the file settings of the part; OK applies them in one step: the first system's time
    // and key signature (the key on the track's measure when the track has one) and tempo, the
    // time base, the instruments, and, with a score, its instrument naming.
    void FileSettings(CMidiPart* pPart, CMidiTrack* pTrack);
    // Runs the measure properties of the system; OK applies them in one step, the key on the
    // measure when one is given, else on the whole system.
    static void MeasureSettings(CMidiSystem* pSystem, CMidiMeasure* pMeasure, CWnd* pParent);
    // Runs the selection dialog on the model, the view its parent.
    void SelectByDialog(CWnd* pParent);

protected:
    // What the two view bases' commands share: the snap radio marks (22404 stands for the
    // current one without a MIDI document), the synchronise switch and the time-type flip.
    void NoteSnapCommand(uint32_t nCommand);
    void UpdateNoteSnap(CCmdUI* pCmdUI) const;
    static void ToggleSynchronize();
    static void UpdateSynchronize(CCmdUI* pCmdUI);
    // Flips between play and display time; the caller then rebuilds the view.
    void FlipTimeType();
    void UpdatePlaybackDetails(CCmdUI* pCmdUI, bool bEnable) const;
    static void DisableCommand(CCmdUI* pCmdUI);

private:
    MidiTimeType m_nTimeType = kMidiDisplayTime;
};

} // namespace vq
