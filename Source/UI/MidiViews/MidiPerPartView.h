#pragma once
// A MIDI view that shows one part of its document: the overview, and every graphic view. It
// copies the part's selection to the application's MIDI clipboard, pastes it, cuts and deletes
// the selection and changes the selected notes' velocities and durations, each as one undo step
// that, for a part of a score, writes the changed measures' notation anew.

#include "MIDI/Model/MidiClipboard.h"

#include <cstdint>
#include <functional>

namespace vq {

class CMidi;
class CMidiPart;
class CMidiTrack;
class CScoreOperator;
class CWnd;

// The application's MIDI clipboard; null before the application starts.
CMidiClipboard* GetMidiClipboard();
// Whether the MIDI clipboard holds something to paste.
bool HasMidiClipboardContent();
// The paste mode of a choice of the paste dialog.
MidiPasteMode GetClipboardPasteMode(int nDialogMode);
// Ends the step begun on the model's operator and tells the model's views.
void FinishMidiEdit(CMidi* pMidi, CScoreOperator* pOperator);
// Runs a clipboard edit as one step of the model's operator (nothing without a clipboard): a
// failure cancels the step, a success brings the notation in step, finishes it and tells the
// views.
bool RunClipboardEdit(CMidi* pMidi, uint32_t nNameID, const std::function<bool(CMidiClipboard&)>& edit,
                      const std::function<void(CMidiClipboard&, CScoreOperator*)>& keepInStep);
// Runs "Velocity and Duration"; true with the factors when OK asks for a change.
bool AskVelocityDurationFactors(CWnd* pParent, double& fVelocity, double& fDuration);
// Changes the selected notes of a track of a staff, which a reconversion makes anew: the
// durations through the MIDI notes, whose measures are then written anew as notation, then the
// velocities on the notes of the same times and pitches (a staff's note keeps its velocity in
// the notation, which the reconversion would write again from the MIDI notes).
void ChangeStaffTrackVD(CScoreOperator* pOperator, CMidiTrack* pTrack, double fVelocity, double fDuration);

class CMidiPerPartView
{
public:
    static constexpr uint32_t kChangeVDOperationID = 44200;

    virtual ~CMidiPerPartView() = default;

    virtual CMidiPart* GetDisplayedPart() const = 0;
    virtual void SetDisplayedPart(CMidiPart* pPart) = 0;

    bool CopyPartToClipboard();
    bool PasteClipboardToPart(int64_t nTime, int nRepetitions, int nTrackIndex, MidiPasteMode nMode, bool bOneTrack,
                              bool bNewTracks);
    // Once at the time, from the clipboard's first copied track on.
    bool OnPaste(int64_t nTime);
    // Cancel answers true. The track at the index (the last one when beyond) is preselected.
    bool OnPasteSpecial(int64_t nTime, int nTrackIndex, CWnd* pParent);
    bool OnCut();
    // The selection goes without reaching the clipboard, as the step "Cut".
    bool OnDelete();
    bool OnVelocityDuration(CWnd* pParent);
    bool ChangeVD(double fVelocity, double fDuration);

private:
    // The step is left open on success, cancelled on failure.
    bool PasteIntoPart(CMidiPart* pPart, int nRepetitions, int64_t nTime, int nTrackIndex, MidiPasteMode nMode,
                       bool bOneTrack, bool bNewTracks);
    bool CutOrDelete(bool bCut);
    // The changed measures' notation, or the part's instruments when it has no score part.
    static void KeepInStep(CMidiPart* pPart, const CMidiClipboard& clipboard, CScoreOperator* pOperator);
};

} // namespace vq
