/*
 * Copies flagged MIDI events of a part or track into a private model with its own instrument list,
 * deletes them, and pastes that model one or more times by merging, replacing or inserting. A copy
 * is built beside the former clipboard and takes its place if something was copied. Deleting and
 * pasting run between BeginEdit and EndEdit, which choose the operators and gather the changed
 * measures. The track and instrument maps serve both directions: while copying, the track map
 * leads from copy to source and the instrument map from source to clone; while pasting, both lead
 * from the clipboard to the target.
 */
#include "MIDI/Model/MidiClipboard.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>
#include <climits>

namespace vq {

namespace {

bool IsClipboardEndOfTrack(const CMidiTrackEvent* pEvent)
{
    return pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == CMidiMetaEvent::kEndOfTrack;
}

// A note's end and a note-off record come with their note; a tied piece with the first note of
// its chain.
bool IsClipboardCompanion(const CMidiTrackEvent* pEvent)
{
    // The end event is a type of its own and is found by cast, while the note-off record is known
    // by its event type. Callers skip both and let the operation on the note carry them along.
    if (pEvent->GetEventType() == CMidiTrackEvent::kNoteOff || dynamic_cast<const CMidiDurationEndEvent*>(pEvent))
        return true;
    const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent);
    return pNote && pNote->GetPrevTiedNote();
}

// Returns null both for an event that cannot name an instrument and for one that names none, so
// callers need a single test.
CMidiInstrument* ClipboardInstrumentOf(const CMidiTrackEvent* pEvent)
{
    if (const auto* pChannel = dynamic_cast<const CMidiEvent*>(pEvent))
        return pChannel->GetInstrument();
    if (const auto* pName = dynamic_cast<const CMidiInstrumentNameText*>(pEvent))
        return pName->GetInstrument();
    return nullptr;
}

// The instrument-name text has no usage count; a channel event's moves between instruments.
void SetClipboardInstrument(CMidiTrackEvent* pEvent, CMidiInstrument* pInstrument)
{
    if (auto* pChannel = dynamic_cast<CMidiEvent*>(pEvent))
        pChannel->SetInstrumentDirect(pInstrument);
    else if (auto* pName = dynamic_cast<CMidiInstrumentNameText*>(pEvent))
        pName->SetInstrument(pInstrument);
}

// The first note of the chain and where the chain lies in display time; S = E = the display time
// for any other event.
struct ClipboardSpan
{
    CMidiNote* pFirst = nullptr;
    int64_t nStart = 0;
    int64_t nEnd = 0;
};

ClipboardSpan ClipboardSpanOf(CMidiTrackEvent* pEvent)
{
    ClipboardSpan span;
    if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent)) {
        // Each piece of a chain leads to the same span, because it is measured from the first
        // note. A note at 360 lasting 120, tied to a piece at 480 lasting 240, gives 360 to 720
        // from either piece.
        span.pFirst = pNote->GetFirstTiedNote();
        span.nStart = span.pFirst->GetAbsDisplayTime();
        span.nEnd = span.nStart + span.pFirst->GetTotalDuration(kMidiDisplayTime);
    } else {
        // An event without length gets equal ends, so the range tests of cutting and moving need
        // no separate case for it.
        span.nStart = span.nEnd = pEvent->GetAbsDisplayTime();
    }
    return span;
}

// True for a default program change in a model that mirrors a score. CutEvent keeps such an event;
// in a model without a score the same event can be deleted.
bool IsClipboardScoreDefault(const CMidiTrackEvent* pEvent)
{
    const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent);
    const CMidi* pMidi = pProgram ? pProgram->GetMidi() : nullptr;
    return pProgram && pProgram->IsDefault() && pMidi && pMidi->GetCorrespondingScore();
}

// An event that is still in the measure: a change of one event may delete others (a chain's
// pieces), which a snapshot of the measure still names.
bool IsClipboardEventIn(const CMidiMeasure* pMeasure, const CMidiTrackEvent* pEvent)
{
    // Callers ask this first in their conditions, before they read the event, since an earlier
    // step of the same loop may have deleted it.
    return pMeasure->FindEvent(pEvent) >= 0;
}

} // namespace

// The atoms of an operator find the model through its document; a model's own document may be
// no operation document, so the note operator gets one that names the model and its score.
struct CMidiClipboard::NoteEdit : public IOperationDocument
{
    // Stands before the operator, so it is already set when the operator's constructor receives
    // this document.
    CMidi* pMidi;
    CScoreOperator op;

    // New notes take their ids from the model's own generator, so they share one sequence with the
    // events that are already there.
    explicit NoteEdit(CMidi* pModel) : pMidi(pModel), op(this, nullptr, pModel->GetIDGen()) {}
    IScoreLookup* GetOperationScore() override { return pMidi->GetCorrespondingScore(); }
    IMidiLookup* GetOperationMidi() override { return pMidi; }
    // The note operator's modified mark ends here; the document's own operator runs beside it in
    // the same edit.
    void SetModified(bool) override {}
};

CMidiClipboard::CMidiClipboard() : m_pInstruments(std::make_unique<CInstrumentList>()) {}

CMidiClipboard::~CMidiClipboard()
{
    // The model's events count uses of the list's instruments.
    m_pMidi.reset();
    m_pInstruments.reset();
}

bool CMidiClipboard::IsEmpty() const
{
    // Systems decide, not events: a model whose measures stayed without events still counts as
    // content. Part 0 is enough, because CreateModel makes just one part.
    return !m_pMidi || m_pMidi->GetNumParts() == 0 || m_pMidi->GetPart(0)->GetNumSystems() == 0;
}

// The start time and length keep their last values here. Paste stops at IsEmpty before it reads
// them, and the next successful copy computes them anew.
void CMidiClipboard::Clear()
{
    m_nFirstTrackIndex = 0;
    m_nEventCount = 0;
    // The model goes before its list, as in the destructor, because its events hold uses of the
    // list's instruments.
    m_pMidi.reset();
    m_pInstruments = std::make_unique<CInstrumentList>();
    m_instrumentMap.clear();
    m_trackMap.clear();
}

// Copying.

void CMidiClipboard::CreateInstrumentList(CInstrumentList* pSource)
{
    // Fills the new list with clones and records which clone stands for which source instrument.
    // CopyEvent reads that map, so this must run before events are copied; without a source list
    // the map stays empty and the copies have no instrument.
    m_instrumentMap.clear();
    if (!pSource)
        return;
    for (CMidiInstrument* pInstrument : pSource->GetInstruments()) {
        // An instrument without uses is left out, which keeps the clipboard's list to what the
        // source's events name.
        if (pInstrument->GetUsageCount() <= 0)
            continue;
        CMidiInstrument* pClone = pInstrument->Clone();
        // A refused clone still belongs to this method and gets no map entry, so events of its
        // instrument are copied without one.
        if (!m_pInstruments->AddInstrument(pClone)) {
            delete pClone;
            continue;
        }
        m_instrumentMap[pInstrument] = pClone;
    }
}

// Builds a model with one part and, in it, the tempo track alone; the callers append the other
// tracks. The part and tempo track keep the source's ids, or 0 where the source has no tempo
// track.
std::unique_ptr<CMidi> CMidiClipboard::CreateModel(const CMidiPart* pSource)
{
    CMidi* pSourceMidi = pSource->GetMidi();
    CreateInstrumentList(pSourceMidi ? pSourceMidi->GetInstrumentList() : nullptr);
    auto pMidi = std::make_unique<CMidi>();
    pMidi->ClearMidi();
    // Ticks mean what they meant in the source.
    if (pSourceMidi)
        pMidi->SetDivision(pSourceMidi->GetDivision());
    // The model has no document to take a list from, so it is given the clipboard's. Model and
    // list are linked both ways before events arrive.
    pMidi->SetOtherInstrumentList(m_pInstruments.get());
    m_pInstruments->SetOtherMidi(pMidi.get());
    auto* pPart = new CMidiPart(pSource->GetID(), pMidi.get());
    pMidi->InsertPart(0, pPart);
    const CMidiTrack* pTempo = pSource->GetTempoTrack();
    // The tempo track must come first: PrepareTracks treats index 0 of the clipboard as the tempo
    // track and maps the others from index 1.
    pPart->AppendTrack(new CMidiTrack(pTempo ? pTempo->GetID() : 0, pPart, true));
    return pMidi;
}

// Ends a copy one way or the other. The caller has set the former list aside and, on success, has
// already released the former model, so here the new model moves in or the former list returns to
// the model that still uses it.
bool CMidiClipboard::FinishCopy(std::unique_ptr<CMidi> pMidi, std::unique_ptr<CInstrumentList> pFormerList,
                                bool bCopied)
{
    m_instrumentMap.clear();
    m_trackMap.clear();
    if (!bCopied) {
        // The failed model is released while its own list is still in place; the next assignment
        // destroys that list.
        pMidi.reset();
        m_pInstruments = std::move(pFormerList);
        return false;
    }
    m_pMidi = std::move(pMidi);
    pFormerList.reset();
    UpdateClipboardTimes();
    return true;
}

// Returns false when nothing is flagged, and the former clipboard then remains as it was.
bool CMidiClipboard::CopyPart(CMidiPart* pPart)
{
    if (!pPart)
        return false;
    // The former model is still alive and its events use this list, so the list is held here until
    // the outcome is known.
    std::unique_ptr<CInstrumentList> pFormerList = std::move(m_pInstruments);
    m_pInstruments = std::make_unique<CInstrumentList>();
    std::unique_ptr<CMidi> pMidi = CreateModel(pPart);
    const bool bCopied = CopyPartInternal(pPart, pMidi->GetPart(0));
    // The former model must go before FinishCopy drops the list its events use.
    if (bCopied)
        m_pMidi.reset();
    return FinishCopy(std::move(pMidi), std::move(pFormerList), bCopied);
}

bool CMidiClipboard::CopyTrack(CMidiTrack* pTrack)
{
    CMidiPart* pSourcePart = pTrack ? pTrack->GetPart() : nullptr;
    if (!pSourcePart)
        return false;
    std::unique_ptr<CInstrumentList> pFormerList = std::move(m_pInstruments);
    m_pInstruments = std::make_unique<CInstrumentList>();
    std::unique_ptr<CMidi> pMidi = CreateModel(pSourcePart);
    CMidiPart* pPart = pMidi->GetPart(0);
    // A copied tempo track fills the one CreateModel made. A different track gets a second track
    // behind an empty tempo track, so the index rule of the clipboard holds in both cases.
    CMidiTrack* pTarget = pPart->GetTempoTrack();
    if (!pTrack->IsTempoTrack()) {
        pTarget = new CMidiTrack(pTrack->GetID(), pPart, false);
        pPart->AppendTrack(pTarget);
    }
    const bool bCopied = CopyOneTrackInternal(pTrack, pTarget);
    if (bCopied)
        m_pMidi.reset();
    return FinishCopy(std::move(pMidi), std::move(pFormerList), bCopied);
}

// Copies the systems from the first flagged one to the last. Systems between them come along even
// with nothing flagged, so the distances between the events are kept.
bool CMidiClipboard::CopyPartInternal(CMidiPart* pSource, CMidiPart* pPart)
{
    CMidiSystem* pFirst = pSource->GetFirstSystem();
    while (pFirst && !pFirst->HasToCopy(nullptr, nullptr))
        pFirst = pFirst->GetNextSystem();
    if (!pFirst)
        return false;
    CMidiSystem* pLast = pSource->GetLastSystem();
    // The walk back stops at the first flagged system at the latest, so it cannot run off the
    // front of the part.
    while (pLast != pFirst && !pLast->HasToCopy(nullptr, nullptr))
        pLast = pLast->GetPrevSystem();

    // The bounds become one run of tracks over all the systems. Systems that report tracks 2 to 3
    // and 1 to 2 give 1 to 3. If none raises them, the lowest stays INT_MAX, the track loop below
    // does not run, and the tempo track is the one track copied.
    int nLowest = INT_MAX;
    int nHighest = 0;
    for (CMidiSystem* pSystem = pFirst;; pSystem = pSystem->GetNextSystem()) {
        int nFrom = 0;
        int nTo = 0;
        if (pSystem->HasToCopy(&nFrom, &nTo) && nFrom > 0) {
            nLowest = std::min(nLowest, nFrom);
            nHighest = std::max(nHighest, nTo);
        }
        if (pSystem == pLast)
            break;
    }
    m_nFirstTrackIndex = nLowest == INT_MAX ? 0 : uint32_t(nLowest);

    m_trackMap.clear();
    // The map leads from the copy to its source. CreateMeasures looks up source measures through
    // it, so the tracks must be entered before that call.
    m_trackMap[pPart->GetTempoTrack()] = pSource->GetTempoTrack();
    for (int n = nLowest; n <= nHighest && n < pSource->GetNumTracks(false); ++n) {
        CMidiTrack* pTrack = pSource->GetTrack(unsigned(n));
        if (pTrack->IsTempoTrack())
            continue;
        auto* pCopy = new CMidiTrack(pTrack->GetID(), pPart, false);
        pPart->AppendTrack(pCopy);
        m_trackMap[pCopy] = pTrack;
    }
    // The measures of all tracks are made before an event goes in, since a note's total duration
    // can reach beyond the measure it starts in.
    CreateMeasures(pPart, pFirst, pLast);
    for (int n = 0; n < pPart->GetNumTracks(false); ++n) {
        CMidiTrack* pCopy = pPart->GetTrack(unsigned(n));
        // The source may have no tempo track; its copy then maps to null and keeps empty measures.
        if (CMidiTrack* pTrack = m_trackMap[pCopy])
            CopyTrackInternal(pTrack, pCopy, pFirst, pLast);
    }
    return true;
}

// Does for one track what CopyPartInternal does for a part, with the range found from the track's
// own measures.
bool CMidiClipboard::CopyOneTrackInternal(CMidiTrack* pSource, CMidiTrack* pTarget)
{
    CMidiMeasure* pFirst = pSource->GetFirstMeasure();
    while (pFirst && !pFirst->HasToCopy())
        pFirst = pFirst->GetNextMeasure();
    if (!pFirst || !pFirst->GetSystem())
        return false;
    CMidiMeasure* pLast = pSource->GetLastMeasure();
    while (pLast != pFirst && !pLast->HasToCopy())
        pLast = pLast->GetPrevMeasure();
    if (!pLast->GetSystem())
        return false;

    m_trackMap.clear();
    CMidiPart* pPart = pTarget->GetPart();
    // When the target is itself the tempo track, this entry and the next share one key, and the
    // map then holds a single track.
    m_trackMap[pPart->GetTempoTrack()] = pSource->GetPart()->GetTempoTrack();
    m_trackMap[pTarget] = pSource;
    CreateMeasures(pPart, pFirst->GetSystem(), pLast->GetSystem());
    // A negative index is stored as 0, because the field is unsigned.
    m_nFirstTrackIndex = uint32_t(std::max(pSource->GetIndex(), 0));
    CopyTrackInternal(pSource, pTarget, pFirst->GetSystem(), pLast->GetSystem());
    return true;
}

// Rebuilds the systems from first to last in the clipboard's part, with the source's ids and time
// signatures, and gives each track a measure in each of them.
void CMidiClipboard::CreateMeasures(CMidiPart* pPart, CMidiSystem* pFirst, CMidiSystem* pLast)
{
    for (CMidiSystem* pSystem = pFirst; pSystem; pSystem = pSystem->GetNextSystem()) {
        CMidiSystem* pCopy = pPart->InsertNewSystem(pSystem->GetID(), pPart->GetNumSystems(), false);
        const CMidiTimeSignatureData& signature = pSystem->GetSignature();
        pCopy->SetSignature(signature.nNumerator, signature.nDenominator, signature.nClocksPerClick,
                            signature.nThirtySecondsPerQuarter);
        for (int n = 0; n < pPart->GetNumTracks(false); ++n) {
            CMidiTrack* pTrack = pPart->GetTrack(unsigned(n));
            const CMidiTrack* pSource = m_trackMap[pTrack];
            const CMidiMeasure* pMeasure = pSource ? pSystem->GetMeasureByTrack(pSource) : nullptr;
            // A track without a source measure still gets one, with id 0. Source and copy can then
            // be walked in step, because the nth measure of a copied track lies in the nth copied
            // system.
            auto* pNew = new CMidiMeasure(pMeasure ? pMeasure->GetID() : 0);
            if (!pTrack->AppendMeasure(pNew, pCopy))
                delete pNew;
        }
        if (pSystem == pLast)
            break;
    }
}

// Steps through source and copy together, relying on CreateMeasures having made their measures one
// for one from the first system on.
void CMidiClipboard::CopyTrackInternal(CMidiTrack* pSource, CMidiTrack* pTarget, CMidiSystem* pFirst,
                                       CMidiSystem* pLast)
{
    CMidiMeasure* pMeasure = pFirst->GetMeasureByTrack(pSource);
    CMidiMeasure* pCopy = pTarget->GetFirstMeasure();
    while (pMeasure && pCopy) {
        CopyMeasureInternal(pMeasure, pCopy);
        // The last system is copied before the walk ends, so both ends of the range are included.
        if (pMeasure->GetSystem() == pLast)
            break;
        pMeasure = pMeasure->GetNextMeasure();
        pCopy = pCopy->GetNextMeasure();
    }
}

void CMidiClipboard::CopyMeasureInternal(CMidiMeasure* pSource, CMidiMeasure* pTarget)
{
    const std::vector<CMidiTrackEvent*> events = pSource->GetEvents();
    for (CMidiTrackEvent* pEvent : events) {
        if (pEvent->IsToCopy())
            CopyEvent(pEvent, pTarget);
    }
}

void CMidiClipboard::CopyEvent(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure)
{
    // A tied chain is copied when its first note is flagged; a flag on a later piece alone copies
    // nothing. Events with an automatic owner are left out too.
    if (pEvent->GetAutomaticOwner() || IsClipboardCompanion(pEvent) || IsClipboardEndOfTrack(pEvent))
        return;
    CMidiTrackEvent* pClone = pEvent->Clone();
    if (!pClone)
        return;
    // The clipboard keeps where notation places the event, without the performance's shifts.
    pClone->SetTime(pEvent->GetDisplayTime());
    // The clone would otherwise go on naming an instrument of the source document. It gets the
    // clipboard's counterpart, or none if that instrument was not cloned.
    if (CMidiInstrument* pInstrument = ClipboardInstrumentOf(pEvent)) {
        const auto found = m_instrumentMap.find(pInstrument);
        SetClipboardInstrument(pClone, found != m_instrumentMap.end() ? found->second : nullptr);
    }
    auto* pNote = dynamic_cast<CMidiNote*>(pClone);
    CMidiTrack* pTrack = pMeasure->GetTrack();
    if (pNote && pTrack && pMeasure->GetSystem()) {
        const auto* pSourceNote = static_cast<CMidiNote*>(pEvent);
        // MoveNote takes an absolute time, so the offset is added to the start of the copy's
        // system: offset 120 in a system that starts at 480 gives 600. The whole chain's duration
        // goes along, which is why the later pieces are skipped above. A note that cannot be
        // placed is deleted here.
        if (!pTrack->MoveNote(pNote, pEvent->GetDisplayTime() + pMeasure->GetSystem()->GetStartTime(),
                              pSourceNote->GetTotalDuration(kMidiDisplayTime)))
            delete pNote;
        return;
    }
    if (!pMeasure->InsertEvent(pClone))
        delete pClone;
}

// Finds the stretch from the earliest event to the latest over all tracks. With the first event at
// 480 and the last at 960 the length is 480, which is also the distance between repetitions when
// pasting.
void CMidiClipboard::UpdateClipboardTimes()
{
    int64_t nStart = INT64_MAX;
    int64_t nEnd = INT64_MIN;
    m_nEventCount = 0;
    const CMidiPart* pPart = m_pMidi && m_pMidi->GetNumParts() > 0 ? m_pMidi->GetPart(0) : nullptr;
    for (int n = 0; pPart && n < pPart->GetNumTracks(false); ++n) {
        const CMidiTrack* pTrack = pPart->GetTrack(unsigned(n));
        // Counts what the measures hold, before PasteEvent leaves some of it out, so CheckRequest
        // compares a cautious number with its cap.
        for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
            m_nEventCount += pMeasure->GetNumEvents();
        if (const CMidiTrackEvent* pFirst = pTrack->GetNextEvent(nullptr))
            nStart = std::min(nStart, pFirst->GetAbsTime());
        if (const CMidiTrackEvent* pLast = pTrack->GetPrevEvent(nullptr))
            nEnd = std::max(nEnd, pLast->GetAbsTime());
    }
    // With no event found the bounds keep their starting values, end below start, and the stretch
    // becomes zero.
    if (nEnd < nStart) {
        m_nStartTime = 0;
        m_nLength = 0;
        return;
    }
    m_nStartTime = nStart;
    m_nLength = nEnd - nStart;
}

// Steps of an edit.

void CMidiClipboard::BeginEdit(CMidiPart* pPart, bool bScoreNotes, uint32_t nNameID)
{
    // Opens an edit on a part whose model has an operator; the callers check that first. It must
    // be paired with EndEdit, which closes the operations opened here.
    m_changed.clear();
    m_changedSet.clear();
    CMidi* pMidi = pPart->GetMidi();
    m_pOperator = pMidi->GetOperator();
    m_pOperator->BeginOperation(nNameID);
    // By default notes and other events share one operator, so that note changes are recorded with
    // the rest of the operation.
    m_pNoteOperator = m_pOperator;
    m_pNoteEdit.reset();
    if (bScoreNotes) {
        // The notes change without history: the notation the views write from the changed
        // measures is the undo record, and atoms on the notes would name MIDI events that the
        // rewriting replaces.
        m_pNoteEdit = std::make_unique<NoteEdit>(pMidi);
        m_pNoteEdit->op.BeginOperation(0);
        m_pNoteOperator = &m_pNoteEdit->op;
    }
}

void CMidiClipboard::EndEdit(bool bCancel)
{
    // The note operation is closed before the document's, and its object is released after both,
    // since the note operator pointer still refers into it.
    if (m_pNoteEdit) {
        if (bCancel)
            m_pNoteEdit->op.CancelOperation();
        else
            m_pNoteEdit->op.FinishOperation();
    }
    if (bCancel)
        m_pOperator->CancelOperation();
    else
        m_pOperator->FinishOperation();
    m_pNoteEdit.reset();
    m_pOperator = nullptr;
    m_pNoteOperator = nullptr;
    // A cancelled edit reports no changed measures.
    if (bCancel) {
        m_changed.clear();
        m_changedSet.clear();
    }
    SortChanged();
}

void CMidiClipboard::MeasureChanged(CMidiMeasure* pMeasure)
{
    // The set keeps a measure from being listed twice while the vector holds what SortChanged will
    // order. Null is accepted, so callers can pass an event's measure unchecked.
    if (pMeasure && m_changedSet.insert(pMeasure).second)
        m_changed.push_back(pMeasure);
}

// Callers run this before a change and again after it, because a chain can leave some measures and
// enter others.
void CMidiClipboard::NoteChainChanged(CMidiNote* pFirst)
{
    for (CMidiNote* pNote = pFirst; pNote; pNote = pNote->GetNextTiedNote())
        MeasureChanged(pNote->GetMeasure());
}

void CMidiClipboard::SortChanged()
{
    // Measures arrive in the order of the edit, which for MoveTrack runs from the end backwards
    // and for several tracks starts over with each one.
    std::sort(m_changed.begin(), m_changed.end(), MidiMeasureComparer());
}

void CMidiClipboard::RemoveNote(CMidiNote* pNote)
{
    // Without history the removal takes the one note; its tied pieces would stay as notes.
    pNote->OpChangeDuration(m_pNoteOperator, 0);
    // This comes second: once the duration is 0 the chain has no tied pieces left, and the one
    // remaining note can go.
    pNote->OpRemove(m_pNoteOperator);
}

// Deleting the flagged events.

bool CMidiClipboard::CutPart(CMidiPart* pPart)
{
    // The copy must come first, because deletion takes away the flagged events it reads.
    CopyPart(pPart);
    DeleteFromPart(pPart);
    return true;
}

bool CMidiClipboard::CutTrack(CMidiTrack* pTrack)
{
    CopyTrack(pTrack);
    DeleteFromTrack(pTrack);
    return true;
}

bool CMidiClipboard::DeleteFromPart(CMidiPart* pPart)
{
    return DeleteFlagged(pPart, nullptr);
}

bool CMidiClipboard::DeleteFromTrack(CMidiTrack* pTrack)
{
    return DeleteFlagged(pTrack ? pTrack->GetPart() : nullptr, pTrack);
}

// Deletes the flagged events of one track, or of the whole part when the track is null. A missing
// part, model or operator ends it before an operation is opened.
bool CMidiClipboard::DeleteFlagged(CMidiPart* pPart, CMidiTrack* pTrack)
{
    if (!pPart || !pPart->GetMidi() || !pPart->GetMidi()->GetOperator())
        return false;
    // A single track is judged by its own staff, a whole part by its score part. Either link sends
    // the note changes to the operator without history.
    const bool bScoreNotes =
        pTrack ? pTrack->GetCorrespondingStaff() != nullptr : pPart->GetCorrespondingPart() != nullptr;
    BeginEdit(pPart, bScoreNotes, kCutOperationID);
    if (pTrack)
        CutTrackInternal(pTrack);
    else
        CutPartInternal(pPart);
    // The cutting steps report no failure, so a deletion is always finished and not cancelled.
    EndEdit(false);
    return true;
}

void CMidiClipboard::CutPartInternal(CMidiPart* pPart)
{
    for (int n = 0; n < pPart->GetNumTracks(false); ++n)
        CutTrackInternal(pPart->GetTrack(unsigned(n)));
}

void CMidiClipboard::CutTrackInternal(CMidiTrack* pTrack)
{
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        CutMeasure(pMeasure);
}

void CMidiClipboard::CutMeasure(CMidiMeasure* pMeasure)
{
    // The events are gathered before cutting, since removal changes the list being read.
    // Companions are left out, so a tied chain is cut through the flag of its first note.
    std::vector<CMidiTrackEvent*> events;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (!IsClipboardCompanion(pEvent))
            events.push_back(pEvent);
    }
    for (CMidiTrackEvent* pEvent : events) {
        // The order of the tests matters: cutting an earlier event may have deleted this one, so
        // its flag is read after it has been found in the measure.
        if (IsClipboardEventIn(pMeasure, pEvent) && pEvent->IsToCopy())
            CutEvent(pEvent);
    }
}

void CMidiClipboard::CutEvent(CMidiTrackEvent* pEvent)
{
    if (IsClipboardEndOfTrack(pEvent) || IsClipboardScoreDefault(pEvent))
        return;
    // The measure is taken now, because after the removal the event can no longer be asked for it.
    CMidiMeasure* pMeasure = pEvent->GetMeasure();
    // An event with an automatic owner is taken straight out of its measure, without a step of an
    // operator.
    if (pEvent->GetAutomaticOwner()) {
        MeasureChanged(pMeasure);
        pMeasure->RemoveEvent(pEvent, true);
        return;
    }
    if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent)) {
        // The chain's measures are recorded while the chain still exists.
        NoteChainChanged(pNote);
        RemoveNote(pNote);
        return;
    }
    MeasureChanged(pMeasure);
    pEvent->OpRemove(m_pOperator);
}

// Pasting.

int64_t CMidiClipboard::GetPasteEnd(const CMidiPart* pTarget, int64_t nTime, int64_t nRange, MidiPasteMode nMode)
{
    // Gives the time up to which the target needs systems. In a part of 1920 ticks, inserting 960
    // ticks at 480 needs 2880, while inserting them at 2400 needs 3360.
    switch (nMode) {
    case kMidiPasteMerge:
    case kMidiPasteReplace:
        return nTime + nRange;
    case kMidiPasteInsert:
        // Pasted after the end, the copies need their systems as much as the moved events do.
        return std::max(pTarget->GetTotalTicks(), nTime) + nRange;
    }
    return nTime;
}

MidiPasteFailure CMidiClipboard::CheckRequest(const CMidiPart* pTarget, int nRepetitions, int64_t nTime,
                                              MidiPasteMode nMode) const
{
    // A quarter of the range for both time and length keeps their sum within 64 bits, so later
    // additions need no check of their own.
    constexpr int64_t kFarthest = INT64_MAX / 4;
    int64_t nRange = 0;
    if (nRepetitions < 1 || nTime < 0)
        return MidiPasteFailure::kBadRequest;
    // The product is compared after the overflow test has passed, so a wrapped value is not used.
    if (nTime > kFarthest || __builtin_mul_overflow(int64_t{nRepetitions}, m_nLength, &nRange) || nRange > kFarthest)
        return MidiPasteFailure::kTooLong;
    // Copies of no length would all land on the same ticks; and the events a paste makes stay
    // within what a part of the grid's cap holds in reason.
    if ((m_nLength == 0 && nRepetitions > 1) || int64_t{nRepetitions} * m_nEventCount > kMaxPastedEvents)
        return MidiPasteFailure::kTooLong;
    // A paste that stays within the part's present length needs no new systems and passes here.
    const int64_t nBeyond = GetPasteEnd(pTarget, nTime, nRange, nMode) - pTarget->GetTotalTicks();
    if (nBeyond <= 0)
        return MidiPasteFailure::kNone;
    const CMidiSystem* pLast = pTarget->GetLastSystem();
    const CMidi* pMidi = pTarget->GetMidi();
    // New systems are reckoned at the length of the last one. A part without systems counts four
    // quarters, which is 480 ticks at a division of 120.
    const int64_t nMeasure = pLast ? pLast->GetMeasureDuration() : (pMidi ? pMidi->GetDivision() * 4 : 0);
    if (nMeasure <= 0)
        return MidiPasteFailure::kNoSystem;
    // The division rounds down and the 1 covers the remainder: 1000 ticks at 480 per measure count
    // as 3 systems. An exact multiple counts one too many, which errs towards refusing.
    if (nBeyond / nMeasure + 1 > CMidiFileReader::kMaxSystems - pTarget->GetNumSystems())
        return MidiPasteFailure::kTooLong;
    return MidiPasteFailure::kNone;
}

bool CMidiClipboard::Paste(CMidiPart* pTarget, int nRepetitions, int64_t nTime, int nTrackIndex, MidiPasteMode nMode,
                           bool bOneTrack, bool bNewTracks)
{
    // Set ahead of the tests, so that an early return already carries its reason.
    m_nPasteFailure = MidiPasteFailure::kNothingToPaste;
    if (IsEmpty() || !pTarget || !pTarget->GetMidi() || !pTarget->GetMidi()->GetOperator())
        return false;
    // A runaway request fails as a failed preparation would, before anything is built.
    m_nPasteFailure = CheckRequest(pTarget, nRepetitions, nTime, nMode);
    if (m_nPasteFailure != MidiPasteFailure::kNone)
        return false;
    BeginEdit(pTarget, pTarget->GetCorrespondingPart() != nullptr, kPasteOperationID);
    const bool bPasted = PasteInternal(pTarget, nRepetitions, nTime, nTrackIndex, nMode, bOneTrack, bNewTracks);
    // A failed preparation cancels the operation, so tracks or systems it had already added are
    // not kept as a finished edit.
    EndEdit(!bPasted);
    m_nPasteFailure = bPasted ? MidiPasteFailure::kNone : MidiPasteFailure::kNoSystem;
    return bPasted;
}

bool CMidiClipboard::PasteInternal(CMidiPart* pTarget, int nRepetitions, int64_t nTime, int nTrackIndex,
                                   MidiPasteMode nMode, bool bOneTrack, bool bNewTracks)
{
    if (!PrepareTracks(pTarget, nTrackIndex, bOneTrack, bNewTracks))
        return false;
    if (!PrepareMeasures(pTarget, nRepetitions, nTime, nMode))
        return false;
    // This needs the track map of PrepareTracks, because in a score an instrument is found through
    // the track it plays in.
    GenerateInstrumentMapping(m_pInstruments.get(), pTarget);
    // Repetitions follow one another at the clipboard's length: three copies of 480 ticks at 960
    // start at 960, 1440 and 1920.
    for (int k = 0; k < nRepetitions; ++k)
        PasteAll(nTime + k * m_nLength);
    return true;
}

bool CMidiClipboard::PrepareTracks(CMidiPart* pTarget, int nTrackIndex, bool bOneTrack, bool bNewTracks)
{
    m_trackMap.clear();
    const CMidiPart* pPart = m_pMidi->GetPart(0);
    // Taken before tracks are inserted, so in the loop an index at or above it means a track that
    // was not there at the start.
    const int nCount = pTarget->GetNumTracks(false);
    // Maps clipboard tracks to target tracks in order. With clipboard tracks 1 to 3, index 2 and a
    // target of 4 tracks, 1 goes to 2, 2 goes to 3, and 3 stays unmapped and is not pasted. With
    // new tracks the index starts at 4 and tracks 4, 5 and 6 are inserted.
    int d = bNewTracks ? nCount : nTrackIndex;
    // Copied notes never land in the tempo track of a model whose tracks are separated, where
    // no staff or view shows them.
    if (!bNewTracks && d <= 0)
        d = pTarget->GetMidi()->IsSplitDone() ? 1 : 0;
    for (int n = 1; n < pPart->GetNumTracks(false); ++n) {
        if (d >= nCount) {
            if (!bNewTracks)
                break;
            // All into one new track makes that one track only.
            if (d >= pTarget->GetNumTracks(false) && !CMidiTrack::OpInsert(m_pOperator, pTarget, d, CString()))
                break;
        }
        // Looked up after a possible insertion. When all go into one track the index stands still,
        // so the clipboard's tracks share this target.
        m_trackMap[pPart->GetTrack(unsigned(n))] = pTarget->GetTrack(unsigned(d));
        if (!bOneTrack)
            ++d;
    }
    // Tempo events go to the target's tempo track whatever track was chosen.
    m_trackMap[pPart->GetTempoTrack()] = pTarget->GetTempoTrack();
    return true;
}

bool CMidiClipboard::PrepareMeasures(CMidiPart* pTarget, int nRepetitions, int64_t nTime, MidiPasteMode nMode)
{
    // CheckRequest has already refused products that would overflow.
    const int64_t nRange = nRepetitions * m_nLength;
    // The systems come first, because moving events and inserting copies both look up measures at
    // times that may lie beyond the present end.
    if (!pTarget->OpCreateSystemForTime(m_pOperator, GetPasteEnd(pTarget, nTime, nRange, nMode), true))
        return false;
    if (!pTarget->OpRemoveMultiRestFromRange(m_pOperator, nTime, nRange))
        return false;
    // Replace clears the range in the mapped tracks, while insert shifts the events of the whole
    // part so that its tracks stay aligned. Merge leaves the existing events where they are.
    if (nMode == kMidiPasteReplace)
        CutAllTracks(nTime, nRange);
    else if (nMode == kMidiPasteInsert)
        MovePart(nTime, nRange, pTarget);
    return true;
}

// Finds for each used clipboard instrument the one its copies shall name in the target. An
// instrument left out of the map, or mapped to null, gives copies without an instrument.
void CMidiClipboard::GenerateInstrumentMapping(CInstrumentList* pSource, CMidiPart* pTarget)
{
    m_instrumentMap.clear();
    CMidi* pTargetMidi = pTarget->GetMidi();
    CInstrumentList* pTargetList = pTargetMidi->GetInstrumentList();
    const bool bScore = pTargetMidi->GetCorrespondingScore() != nullptr;
    for (CMidiInstrument* pInstrument : pSource->GetInstruments()) {
        if (pInstrument->GetUsageCount() <= 0)
            continue;
        CMidiInstrument* pMapped = nullptr;
        // In a score the staff decides: from the clipboard's instrument to the track using it, to
        // the mapped target track, to that track's staff and its instrument for the voice.
        if (bScore) {
            CMidiTrack* pTrack = GetTrackForInstrument(pInstrument);
            const auto found = pTrack ? m_trackMap.find(pTrack) : m_trackMap.end();
            if (found == m_trackMap.end() || !found->second)
                continue;
            // The voice stays -1 unless the next call sets it.
            int nVoice = -1;
            pInstrument->GetCorrespondingScoreStaff(&nVoice);
            CStaff* pStaff = found->second->GetCorrespondingStaff();
            if (!pStaff)
                continue;
            pMapped = pStaff->GetInstrument(nVoice, nullptr);
        } else if (pTargetList) {
            const uint8_t nChannel = pInstrument->GetChannel();
            // Without a score the channel decides. An instrument already on that channel is used
            // as it is; otherwise one is added with the clipboard instrument's settings, as a step
            // of this edit.
            pMapped = pTargetList->GetInstrumentForChannel(nChannel);
            if (!pMapped)
                pMapped = CMidiInstrument::OpInsert(m_pOperator, pTargetMidi, pInstrument->GetBasicInstrument(),
                                                    pInstrument->GetDevice(), nChannel, pInstrument->GetPercussion(),
                                                    pInstrument->GetLock());
        }
        m_instrumentMap[pInstrument] = pMapped;
    }
}

// Returns the first track with a use, so an instrument that plays in several tracks is mapped
// through the lowest of them.
CMidiTrack* CMidiClipboard::GetTrackForInstrument(CMidiInstrument* pInstrument) const
{
    for (int p = 0; p < m_pMidi->GetNumParts(); ++p) {
        const CMidiPart* pPart = m_pMidi->GetPart(p);
        for (int n = 0; n < pPart->GetNumTracks(false); ++n) {
            if (pPart->GetTrack(unsigned(n))->GetInstrumentUsage(pInstrument) > 0)
                return pPart->GetTrack(unsigned(n));
        }
    }
    return nullptr;
}

// Clearing a range (replace).

void CMidiClipboard::CutAllTracks(int64_t nStart, int64_t nLength)
{
    // Tracks of the target that receive no copies keep their events in the range. The tempo track
    // is in the map, so its events are cleared too.
    for (const auto& [pSource, pTarget] : m_trackMap) {
        if (pTarget)
            CutTrack(nStart, nLength, pTarget);
    }
}

void CMidiClipboard::CutTrack(int64_t nStart, int64_t nLength, CMidiTrack* pTrack)
{
    CMidiMeasure* pMeasure = pTrack->GetMeasureForTime(nStart, false);
    if (!pMeasure || !pMeasure->GetSystem())
        return;
    EventSet handled;
    // The set lasts for the whole track, since a chain can be met again in a later measure.
    CutMeasure(nStart, nLength, pMeasure, handled);
    // Ticks of the range left after the first measure. With measures of 480, a start of 600 and a
    // length of 1000, the first measure starts at 480 and 640 remain; the next leaves 160, and the
    // third covers that and ends the walk.
    int64_t nRest = nStart + nLength - pMeasure->GetSystem()->GetStartTime() - pMeasure->GetMeasureDuration();
    while (nRest > 0 && (pMeasure = pMeasure->GetNextMeasure()) != nullptr) {
        CutMeasure(nStart, nLength, pMeasure, handled);
        if (pMeasure->GetMeasureDuration() >= nRest)
            break;
        nRest -= pMeasure->GetMeasureDuration();
    }
}

void CMidiClipboard::CutMeasure(int64_t nStart, int64_t nLength, CMidiMeasure* pMeasure, EventSet& handled)
{
    std::vector<CMidiTrackEvent*> events;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (pEvent->GetEventType() == CMidiTrackEvent::kNoteOff || dynamic_cast<CMidiDurationEndEvent*>(pEvent))
            continue;
        // A chain is cut through its first note: a piece tied from this measure is that chain.
        const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent);
        // A chain that enters from an earlier measure is kept through its first piece here, so a
        // note begun before the range is still found.
        if (pNote && pNote->GetPrevTiedNote() && pNote->GetPrevTiedNote()->GetMeasure() == pMeasure)
            continue;
        events.push_back(pEvent);
    }
    for (CMidiTrackEvent* pEvent : events) {
        if (IsClipboardEventIn(pMeasure, pEvent))
            CutEvent(nStart, nLength, pEvent, handled);
    }
}

void CMidiClipboard::CutEvent(int64_t nStart, int64_t nLength, CMidiTrackEvent* pEvent, EventSet& handled)
{
    // Program changes stay, so clearing a range does not take away instrument settings.
    if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange || IsClipboardEndOfTrack(pEvent))
        return;
    const ClipboardSpan span = ClipboardSpanOf(pEvent);
    const int64_t nLimit = nStart + nLength;
    // Both ends count as inside: an event exactly at the start or at the limit goes on to the
    // steps below.
    if (span.nEnd < nStart || span.nStart > nLimit)
        return;
    CMidiMeasure* pMeasure = pEvent->GetMeasure();
    if (pEvent->GetAutomaticOwner()) {
        MeasureChanged(pMeasure);
        pMeasure->RemoveEvent(pEvent, true);
        return;
    }
    CMidiNote* pFirst = span.pFirst;
    if (!pFirst) {
        MeasureChanged(pMeasure);
        pEvent->OpRemove(m_pOperator);
        return;
    }
    // The pieces of a chain name it more than once.
    if (!handled.insert(pFirst).second)
        return;
    // Recorded before the change, because a shortened or moved chain may no longer reach these
    // measures.
    NoteChainChanged(pFirst);
    // The cases for a range of 480 to 960: a note from 240 to 1200 keeps 240 ticks and gets a copy
    // at 960 lasting 240; one from 600 to 1200 starts at 960 and lasts 240; one from 240 to 720 is
    // cut to 240 ticks; one from 600 to 800 is removed.
    if (span.nStart < nStart && span.nEnd > nLimit) {
        SplitChain(pFirst, nLimit, span.nEnd - nLimit, nStart - span.nStart, handled);
    } else if (span.nStart >= nStart && span.nEnd > nLimit) {
        pFirst->OpChangeTimeAndDuration(m_pNoteOperator, nLimit, span.nEnd - nLimit);
    } else if (span.nStart < nStart) {
        pFirst->OpChangeDuration(m_pNoteOperator, nStart - span.nStart);
    } else {
        RemoveNote(pFirst);
        // The removed note must not be walked again, so this case leaves before the second
        // recording.
        return;
    }
    NoteChainChanged(pFirst);
}

// Divides a chain into a kept head and a copy that carries the tail. Cutting uses it to leave the
// part after the range, inserting to shift the part after the insertion point.
void CMidiClipboard::SplitChain(CMidiNote* pFirst, int64_t nCopyTime, int64_t nCopyDuration, int64_t nKept,
                                EventSet& handled)
{
    // If no measure lies at the copy's time the tail is dropped, and the head is still shortened
    // below.
    CMidiMeasure* pAfter = pFirst->GetTrack()->GetMeasureForTime(nCopyTime, false);
    if (pAfter && pAfter->GetSystem()) {
        // The copy's time is given relative to its measure, so the system's start is subtracted.
        if (CMidiNote* pCopy = pFirst->OpInsertCopy(m_pNoteOperator, pAfter,
                                                    nCopyTime - pAfter->GetSystem()->GetStartTime(), nCopyDuration)) {
            // The copy counts as handled, so that the walk that made it does not cut or shift it
            // again when it meets it.
            handled.insert(pCopy);
            NoteChainChanged(pCopy);
        }
    }
    pFirst->OpChangeDuration(m_pNoteOperator, nKept);
}

// Making room (insert).

void CMidiClipboard::MovePart(int64_t nStart, int64_t nShift, CMidiPart* pPart)
{
    for (int n = 0; n < pPart->GetNumTracks(false); ++n)
        MoveTrack(nStart, nShift, pPart->GetTrack(unsigned(n)));
}

void CMidiClipboard::MoveTrack(int64_t nStart, int64_t nShift, CMidiTrack* pTrack)
{
    // From the last measure back, so that what moves later lands where the walk has been; every
    // event after the start moves, not only those near it.
    EventSet handled;
    // The walk ends at the first measure that closes at or before the start. The measure around
    // the start is included, because events after the start move and notes across it are divided.
    for (CMidiMeasure* pMeasure = pTrack->GetLastMeasure();
         pMeasure && pMeasure->GetSystem() && pMeasure->GetSystem()->GetEndTime() > nStart;
         pMeasure = pMeasure->GetPrevMeasure())
        MoveMeasure(nStart, nShift, pMeasure, handled);
}

void CMidiClipboard::MoveMeasure(int64_t nStart, int64_t nShift, CMidiMeasure* pMeasure, EventSet& handled)
{
    // The list is taken first, since moving an event can take it out of this measure or put
    // another one in.
    std::vector<CMidiTrackEvent*> events;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOff && !dynamic_cast<CMidiDurationEndEvent*>(pEvent))
            events.push_back(pEvent);
    }
    for (CMidiTrackEvent* pEvent : events) {
        // An event that has already been shifted, or a copy made by a split, may now stand in this
        // measure and must not be shifted twice.
        if (IsClipboardEventIn(pMeasure, pEvent) && !handled.count(pEvent))
            MoveEvent(nStart, nShift, pEvent, handled);
    }
}

void CMidiClipboard::MoveEvent(int64_t nStart, int64_t nShift, CMidiTrackEvent* pEvent, EventSet& handled)
{
    if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange || IsClipboardEndOfTrack(pEvent))
        return;
    const ClipboardSpan span = ClipboardSpanOf(pEvent);
    // An event without length exactly at the start passes this test and moves, which frees that
    // tick for the copies.
    if (span.nEnd < nStart)
        return;
    CMidiMeasure* pMeasure = pEvent->GetMeasure();
    // Events with an automatic owner are removed here, not shifted.
    if (pEvent->GetAutomaticOwner()) {
        MeasureChanged(pMeasure);
        pMeasure->RemoveEvent(pEvent, true);
        return;
    }
    CMidiNote* pFirst = span.pFirst;
    if (!pFirst) {
        handled.insert(pEvent);
        MeasureChanged(pMeasure);
        pEvent->OpChangeTime(m_pOperator, span.nStart + nShift);
        // The move may have ended in another measure, so the old and the new one are both
        // recorded.
        MeasureChanged(pEvent->GetMeasure());
        return;
    }
    // Walking backwards, a chain is met first through its latest piece; the whole chain moves
    // then, and its earlier pieces stop here.
    if (!handled.insert(pFirst).second)
        return;
    NoteChainChanged(pFirst);
    if (span.nStart < nStart) {
        // A note that ends exactly at the start lies wholly before it and stays.
        if (span.nEnd <= nStart)
            return;
        // With an insertion of 960 ticks at 480, a note from 240 to 720 keeps its first 240 ticks
        // and gets a copy at 1440 for the other 240.
        SplitChain(pFirst, nStart + nShift, span.nEnd - nStart, nStart - span.nStart, handled);
    } else {
        pFirst->OpChangeTimeAndDuration(m_pNoteOperator, span.nStart + nShift, pFirst->GetTotalDuration(kMidiPlayTime));
    }
    NoteChainChanged(pFirst);
}

// Inserting the copies.

void CMidiClipboard::PasteAll(int64_t nTime)
{
    const CMidiPart* pPart = m_pMidi->GetPart(0);
    for (int n = 0; n < pPart->GetNumTracks(false); ++n) {
        CMidiTrack* pSource = pPart->GetTrack(unsigned(n));
        const auto found = m_trackMap.find(pSource);
        // Tracks that PrepareTracks left unmapped, and a missing tempo track, are passed over.
        if (found != m_trackMap.end() && found->second)
            PasteTrack(nTime, pSource, found->second);
    }
}

void CMidiClipboard::PasteTrack(int64_t nTime, CMidiTrack* pSource, CMidiTrack* pTarget)
{
    // A target without a measure at this time takes no copies from this track; the other tracks
    // are still pasted.
    CMidiMeasure* pMeasure = pTarget->GetMeasureForTime(nTime, false);
    if (!pMeasure || !pMeasure->GetSystem() || !pSource->GetFirstMeasure())
        return;
    // The measure is about to hold events of its own, so it stops repeating the one before it. The
    // same is done for each measure the walk enters.
    pMeasure->OpChangeRepeatLastMeasure(m_pOperator, false);
    for (CMidiMeasure* pFrom = pSource->GetFirstMeasure(); pFrom; pFrom = pFrom->GetNextMeasure()) {
        const std::vector<CMidiTrackEvent*> events = pFrom->GetEvents();
        for (CMidiTrackEvent* pEvent : events) {
            // Shifts the event so that the clipboard's earliest one lands on the paste time: with
            // a start of 120 and a paste at 960, an event at 360 lands at 1200.
            const int64_t t = pEvent->GetAbsTime() + nTime - m_nStartTime;
            if (t < 0)
                continue;
            // The target measure moves forward only and is kept from one source measure to the
            // next, which relies on the events coming in order of time.
            while (t >= pMeasure->GetSystem()->GetEndTime()) {
                pMeasure = pMeasure->GetNextMeasure();
                // When the target has no further measure, the rest of this track is left out.
                if (!pMeasure || !pMeasure->GetSystem())
                    return;
                pMeasure->OpChangeRepeatLastMeasure(m_pOperator, false);
            }
            PasteEvent(t - pMeasure->GetSystem()->GetStartTime(), pEvent, pMeasure);
        }
    }
}

void CMidiClipboard::PasteEvent(int64_t nOffset, CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure)
{
    // The first note is copied with its chain's whole duration, so copying its ends and tied
    // pieces as well would double them.
    if (IsClipboardCompanion(pEvent) || IsClipboardEndOfTrack(pEvent))
        return;
    // The target's systems keep their own time signatures.
    if (pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == CMidiMetaEvent::kTimeSignature)
        return;
    // A measure that mirrors a score takes no pasted program change.
    if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange && pMeasure->GetCorrespondingScoreMeasure())
        return;
    // The copy takes the target's instrument; the clipboard's event gets its own back.
    CMidiInstrument* pOwn = ClipboardInstrumentOf(pEvent);
    if (pOwn) {
        const auto found = m_instrumentMap.find(pOwn);
        // The instrument is exchanged on the clipboard's event itself for the length of the copy,
        // because the insertion is given that event and no instrument.
        SetClipboardInstrument(pEvent, found != m_instrumentMap.end() ? found->second : nullptr);
    }
    if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent)) {
        if (CMidiNote* pCopy =
                pNote->OpInsertCopy(m_pNoteOperator, pMeasure, nOffset, pNote->GetTotalDuration(kMidiPlayTime)))
            NoteChainChanged(pCopy);
    } else if (CMidiTrackEvent* pCopy = pEvent->OpInsertCopy(m_pOperator, pMeasure, nOffset)) {
        MeasureChanged(pCopy->GetMeasure());
    }
    // Runs whether or not the insertion succeeded, so the clipboard is unchanged for the next
    // repetition or a later paste.
    if (pOwn)
        SetClipboardInstrument(pEvent, pOwn);
}

} // namespace vq
