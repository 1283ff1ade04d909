#pragma once
// A MIDI view that shows one track of its document: the piano roll, the controllers view and
// the event list. Recording goes into the track of the view armed for it. Its clipboard and
// velocity commands act on the track alone, each as one undo step that, for a track of a
// staff, writes the changed measures' notation anew.

#include "MIDI/Model/MidiClipboard.h"

#include <cstdint>

namespace vq {

class CMidiTrack;
class CScoreOperator;
class CWnd;

class CMidiPerTrackView
{
public:
    virtual ~CMidiPerTrackView() = default;

    virtual CMidiTrack* GetDisplayedTrack() const = 0;
    virtual void SetDisplayedTrack(CMidiTrack* pTrack) = 0;
    virtual bool CopyTrackToClipboard();
    // The voice or channel a recording into the track takes.
    virtual int GetSelectedVoiceOrChannel() const { return 0; }

    bool PasteClipboardToTrack(int64_t nTime, int nRepetitions, MidiPasteMode nMode, bool bNewTracks);
    bool OnPaste(int64_t nTime);
    // Cancel answers true. Everything goes into the shown track.
    bool OnPasteSpecial(int64_t nTime, CWnd* pParent);
    bool OnCut();
    bool OnDelete();
    bool OnVelocityDuration(CWnd* pParent);
    // The selected notes of the track, as the step "Change velocities/durations".
    bool ChangeVD(double fVelocity, double fDuration);

private:
    bool PasteIntoTrack(CMidiTrack* pTrack, int nRepetitions, int64_t nTime, MidiPasteMode nMode, bool bNewTracks);
    bool CutOrDelete(bool bCut);
    static void KeepInStep(CMidiTrack* pTrack, const CMidiClipboard& clipboard, CScoreOperator* pOperator);
};

} // namespace vq
