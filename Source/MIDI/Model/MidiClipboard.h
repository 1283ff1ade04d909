#pragma once
// The application-wide clipboard of the MIDI views. What was copied is kept as a private MIDI
// model (no document) with one part, whose systems repeat the copied stretch, and a private list
// of cloned instruments. Copying takes the events flagged to copy; cutting deletes them
// afterwards; pasting prepares the target part (systems, a cleared or opened range), maps tracks
// and instruments and inserts the copies, one undo step "Paste". Paste, cut and delete list the
// measures they changed, so that the views can write a score's notation anew from them.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vq {

class CInstrumentList;
class CMidi;
class CMidiInstrument;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreOperator;

enum MidiPasteMode : int32_t
{
    // The pasted events join what is there.
    kMidiPasteMerge = 0,
    // The target range is cleared first.
    kMidiPasteReplace = 1,
    // The events from the paste time on move later to make room.
    kMidiPasteInsert = 2,
};

// Why the last paste changed nothing.
enum class MidiPasteFailure : int32_t
{
    kNone = 0,
    // Nothing copied, or no target, or a target without operator.
    kNothingToPaste,
    // Repetitions below 1, or a time before the start.
    kBadRequest,
    // The end would need more systems than a part may hold, or the copies more events than a
    // paste may make.
    kTooLong,
    // The target could not be given the systems (its preparation failed).
    kNoSystem,
};

class CMidiClipboard
{
public:
    static constexpr uint32_t kCutOperationID = 44183;
    static constexpr uint32_t kPasteOperationID = 44093;
    // The events one paste may make, over all its repetitions.
    static constexpr int64_t kMaxPastedEvents = 1000000;

    CMidiClipboard();
    ~CMidiClipboard();
    CMidiClipboard(const CMidiClipboard&) = delete;
    CMidiClipboard& operator=(const CMidiClipboard&) = delete;

    // No model, no part, or a part without system.
    bool IsEmpty() const;
    void Clear();

    // False, and the former content kept, when nothing is flagged to copy.
    bool CopyPart(CMidiPart* pPart);
    bool CopyTrack(CMidiTrack* pTrack);
    bool CutPart(CMidiPart* pPart);
    bool CutTrack(CMidiTrack* pTrack);
    // The flagged events go, as one step "Cut"; false without an operator.
    bool DeleteFromPart(CMidiPart* pPart);
    bool DeleteFromTrack(CMidiTrack* pTrack);
    // Whether the target could be prepared; a failure changes nothing. Repetitions below 1, and
    // an end needing more systems than a part may hold, fail before anything is done.
    bool Paste(CMidiPart* pTarget, int nRepetitions, int64_t nTime, int nTrackIndex, MidiPasteMode nMode,
               bool bOneTrack, bool bNewTracks);
    MidiPasteFailure GetPasteFailure() const { return m_nPasteFailure; }

    CMidi* GetMidi() const { return m_pMidi.get(); }
    CInstrumentList* GetInstrumentList() const { return m_pInstruments.get(); }
    // The source index of the first copied track: the lowest of a part copy, the track of a
    // track copy.
    uint32_t GetFirstTrackIndex() const { return m_nFirstTrackIndex; }
    // Play time of the earliest copied event, and the span to the latest.
    int64_t GetStartTime() const { return m_nStartTime; }
    int64_t GetLength() const { return m_nLength; }
    // The measures the last paste, cut or delete inserted into, cut from or moved in, each once,
    // in measure order.
    const std::vector<CMidiMeasure*>& GetChangedMeasures() const { return m_changed; }

private:
    using InstrumentMap = std::map<CMidiInstrument*, CMidiInstrument*>;
    using TrackMap = std::map<CMidiTrack*, CMidiTrack*>;
    using EventSet = std::unordered_set<const CMidiTrackEvent*>;

    // The new model with its part and tempo track, made from the source part; its list is the
    // clipboard's present one.
    std::unique_ptr<CMidi> CreateModel(const CMidiPart* pSource);
    // Swaps in the new model when it took something; otherwise the former list comes back.
    bool FinishCopy(std::unique_ptr<CMidi> pMidi, std::unique_ptr<CInstrumentList> pFormerList, bool bCopied);
    void CreateInstrumentList(CInstrumentList* pSource);
    bool CopyPartInternal(CMidiPart* pSource, CMidiPart* pPart);
    bool CopyOneTrackInternal(CMidiTrack* pSource, CMidiTrack* pTarget);
    void CreateMeasures(CMidiPart* pPart, CMidiSystem* pFirst, CMidiSystem* pLast);
    void CopyTrackInternal(CMidiTrack* pSource, CMidiTrack* pTarget, CMidiSystem* pFirst, CMidiSystem* pLast);
    void CopyMeasureInternal(CMidiMeasure* pSource, CMidiMeasure* pTarget);
    void CopyEvent(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure);
    void UpdateClipboardTimes();

    bool PasteInternal(CMidiPart* pTarget, int nRepetitions, int64_t nTime, int nTrackIndex, MidiPasteMode nMode,
                       bool bOneTrack, bool bNewTracks);
    // Why the paste cannot be made as asked; kNone when it may be tried.
    MidiPasteFailure CheckRequest(const CMidiPart* pTarget, int nRepetitions, int64_t nTime, MidiPasteMode nMode) const;
    // The time up to which the target needs systems.
    static int64_t GetPasteEnd(const CMidiPart* pTarget, int64_t nTime, int64_t nRange, MidiPasteMode nMode);
    void GenerateInstrumentMapping(CInstrumentList* pSource, CMidiPart* pTarget);
    CMidiTrack* GetTrackForInstrument(CMidiInstrument* pInstrument) const;
    bool PrepareTracks(CMidiPart* pTarget, int nTrackIndex, bool bOneTrack, bool bNewTracks);
    bool PrepareMeasures(CMidiPart* pTarget, int nRepetitions, int64_t nTime, MidiPasteMode nMode);
    void CutAllTracks(int64_t nStart, int64_t nLength);
    void CutTrack(int64_t nStart, int64_t nLength, CMidiTrack* pTrack);
    void CutMeasure(int64_t nStart, int64_t nLength, CMidiMeasure* pMeasure, EventSet& handled);
    void CutEvent(int64_t nStart, int64_t nLength, CMidiTrackEvent* pEvent, EventSet& handled);
    // The chain keeps its first nKept ticks; a copy of the note lasting the rest goes at the time.
    void SplitChain(CMidiNote* pFirst, int64_t nCopyTime, int64_t nCopyDuration, int64_t nKept, EventSet& handled);
    void MovePart(int64_t nStart, int64_t nShift, CMidiPart* pPart);
    void MoveTrack(int64_t nStart, int64_t nShift, CMidiTrack* pTrack);
    void MoveMeasure(int64_t nStart, int64_t nShift, CMidiMeasure* pMeasure, EventSet& handled);
    void MoveEvent(int64_t nStart, int64_t nShift, CMidiTrackEvent* pEvent, EventSet& handled);
    void PasteAll(int64_t nTime);
    void PasteTrack(int64_t nTime, CMidiTrack* pSource, CMidiTrack* pTarget);
    void PasteEvent(int64_t nOffset, CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure);

    // Opens the step and, for a part with a score, the note operator's transaction.
    void BeginEdit(CMidiPart* pPart, bool bScoreNotes, uint32_t nNameID);
    void EndEdit(bool bCancel);
    // The flagged events of the part, or of its one track.
    bool DeleteFlagged(CMidiPart* pPart, CMidiTrack* pTrack);
    void CutPartInternal(CMidiPart* pPart);
    void CutTrackInternal(CMidiTrack* pTrack);
    void CutMeasure(CMidiMeasure* pMeasure);
    void CutEvent(CMidiTrackEvent* pEvent);
    // A note goes with its whole tie chain.
    void RemoveNote(CMidiNote* pNote);

    void MeasureChanged(CMidiMeasure* pMeasure);
    // Every measure of the tie chain from the note on.
    void NoteChainChanged(CMidiNote* pFirst);
    void SortChanged();

    std::unique_ptr<CInstrumentList> m_pInstruments;
    std::unique_ptr<CMidi> m_pMidi;
    InstrumentMap m_instrumentMap;
    TrackMap m_trackMap;
    uint32_t m_nFirstTrackIndex = 0;
    int64_t m_nStartTime = 0;
    int64_t m_nLength = 0;
    // The events the clipboard's measures hold, ends and tied pieces included.
    int64_t m_nEventCount = 0;
    MidiPasteFailure m_nPasteFailure = MidiPasteFailure::kNone;
    CScoreOperator* m_pOperator = nullptr;
    CScoreOperator* m_pNoteOperator = nullptr;

    // The operator without history for the notes of a part with a score, and the document its
    // atoms find the model through.
    struct NoteEdit;
    std::unique_ptr<NoteEdit> m_pNoteEdit;
    std::vector<CMidiMeasure*> m_changed;
    std::unordered_set<CMidiMeasure*> m_changedSet;
};

} // namespace vq
