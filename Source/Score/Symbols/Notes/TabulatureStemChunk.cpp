/*
 * Keeps the fret notes of one tablature stem in m_notes and carries that list through creation,
 * loading, saving, merging, pasting and removal. Notes enter through InsertNote, which CreateNote
 * also uses, or through AddLoadedNote while a record is being resolved, and RemoveNote takes them
 * out again. Create works through a recorded atom when the operator records and the event has a
 * measure, and otherwise inserts the stem directly. Line and pitch limits are worked out from the
 * parent measure on each call, so they follow its settings without any cache to refresh.
 */
#include "Score/Symbols/Notes/TabulatureStemChunk.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Index in m_IDLists of the list that holds the beam's id; Load fills it and NamesBeam_Load
// searches it.
constexpr size_t kBeamList = 2;
// With the 16399 + value rule of GetMainCommand, 16400 to 16408 stand for the durations 1 to 9.
constexpr unsigned int kFirstValueCommand = 16400;
constexpr unsigned int kLastValueCommand = 16408;
constexpr unsigned int kDottedCommands[] = {16409, 16432, 16433, 16436, 16561};
constexpr unsigned int kFirstTupletCommand = 16498;
constexpr unsigned int kLastTupletCommand = 16507;

bool IsValueCommand(unsigned int nCommand)
{
    return nCommand >= kFirstValueCommand && nCommand <= kLastValueCommand;
}

// The commands that add a dot or a tuplet, offered while another dot still fits.
bool IsDotCommand(unsigned int nCommand)
{
    return std::find(std::begin(kDottedCommands), std::end(kDottedCommands), nCommand) != std::end(kDottedCommands)
           || (nCommand >= kFirstTupletCommand && nCommand <= kLastTupletCommand);
}

} // namespace

CTabulatureStemChunk::CTabulatureStemChunk(uint32_t id, ZAZ_DURATION nValue, int nDots)
    : TNoteOwningStem(kTag, id, nValue, nDots)
{
    PrepareLoadData();
}

CTabulatureStemChunk::~CTabulatureStemChunk()
{
    // The list is emptied before the notes are deleted, so a RemoveNote call made during a
    // deletion finds nothing to erase and cannot disturb the loop.
    std::vector<CTabulatureNoteChunk*> notes;
    notes.swap(m_notes);
    for (CTabulatureNoteChunk* pNote : notes)
        delete pNote;
}

CDurationChunk* CTabulatureStemChunk::Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot,
                                             ZAZ_DURATION nValue)
{
    if (!pVE || nSlot < 0 || nSlot >= CVerticalEventChunk::kVoices)
        return nullptr;
    // A chunk that can hold notes is returned as it is, and nValue is then ignored. It may be a
    // chord, so a caller that needs a tablature stem must cast the result and check it.
    if (CDurationChunk* pHeld = pVE->GetVoiceChunk(nSlot)) {
        if (pHeld->CanHaveNotes())
            return pHeld;
        // A refused Remove falls back on RemoveSelf, because the slot has to be free for the new
        // stem.
        if (!pHeld->Remove(pOperator, nullptr))
            pHeld->RemoveSelf(true);
    }
    const uint32_t id = vq::NewChunkID(pOperator, pVE->GetMeasure());
    if (id == 0)
        return nullptr;
    // The atom creates the stem under the id reserved above and hands back no pointer, so the stem
    // is looked up in the event by that id.
    if (RecordsAtoms(pOperator) && pVE->GetMeasure()) {
        if (!RecordAtom(*pOperator, std::make_unique<COpStemIns>(pVE, nSlot, kTag, nValue, id)))
            return nullptr;
        return dynamic_cast<CDurationChunk*>(pVE->FindSubChunkByID(id));
    }
    auto* pStem = new CTabulatureStemChunk(id, nValue, 0);
    // InsertSelfToVE is given no slot, so the voice has to be set first. If the insertion fails,
    // the stem still belongs to this method and is deleted here.
    pStem->SetVoice(nSlot);
    if (!pStem->InsertSelfToVE(pVE)) {
        delete pStem;
        return nullptr;
    }
    return pStem;
}

void CTabulatureStemChunk::Load(CZAZLoader& loader)
{
    CDurationChunk::Load(loader);
    // The reading order must match SaveContents: duration data, note ids, beam ids. Only ids are
    // read here; the notes themselves arrive later through AddLoadedNote. Records before version
    // 579 have no beam list, so reading one would run past their data.
    loader.LoadIDList(m_IDLists[kNoteList]);
    if (loader.GetVersion() >= kBeamVersion)
        loader.LoadIDList(m_IDLists[kBeamList]);
    m_noteIndex.Build(m_IDLists[kNoteList]);
    loader.CheckRecordEnd();
}

bool CTabulatureStemChunk::NamesBeam_Load(uint32_t id) const
{
    return IsOnList(kBeamList, id);
}

void CTabulatureStemChunk::AddLoadedNote(CTabulatureNoteChunk* pNote)
{
    m_notes.push_back(pNote);
}

void CTabulatureStemChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CDurationChunk::SaveContents(saver, bCopyOnly);
    std::vector<uint32_t> ids;
    for (const CTabulatureNoteChunk* pNote : m_notes)
        ids.push_back(pNote->GetID());
    saver.AddIDList(ids);
    std::vector<uint32_t> beam;
    if (GetBeam())
        beam.push_back(GetBeam()->GetID());
    // Written even when it is empty, since Load expects this list in each record from version 579
    // on.
    saver.AddIDList(beam);
}

int CTabulatureStemChunk::GetMainCommand(CStaffRect*)
{
    const ZAZ_DURATION value = GetDuration();
    // Duration 4 gives 16399 + 4 = 16403, the quarter command, which also serves for a value
    // outside the known range.
    return value >= kBreve && value <= kShortest ? kFirstDurationCommand + value : kQuarterCommand;
}

int CTabulatureStemChunk::GetSubCommand1(CStaffRect*)
{
    const CBeamChunkData* pBeam = GetBeam();
    if (!pBeam)
        return 0;
    if (pBeam->IsFirstStem(this))
        return kBeamFirstCommand;
    return pBeam->IsLastStem(this) ? kBeamLastCommand : kBeamInsideCommand;
}

int CTabulatureStemChunk::GetSubCommand2(CStaffRect*)
{
    const int dots = GetNumDots();
    if (dots == 0)
        return 0;
    return dots == 2 ? kTwoDotsCommand : kOneDotCommand;
}

bool CTabulatureStemChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                 unsigned int nModifiers)
{
    using namespace ToolFlags;
    // The force modifier overrides the tool checks. After that the tool bits are tested in turn,
    // so a command refused under insert can still pass under select or erase.
    if (nModifiers & kForceModifier)
        return true;
    if (nToolFlags & kInsert) {
        if (IsValueCommand(nCommand))
            return true;
        if (IsDotCommand(nCommand) && GetNumDots() < kMaxDots)
            return true;
    }
    if (nToolFlags & kSelect) {
        if (IsValueCommand(nCommand) || nCommand == 0)
            return true;
        if ((nCommand == kOneDotCommand || nCommand == kTwoDotsCommand) && GetNumDots() > 0)
            return true;
    }
    return (nToolFlags & kErase) != 0;
}

bool CTabulatureStemChunk::InsertNote(CNoteBaseChunk* pNote)
{
    auto* pTabNote = dynamic_cast<CTabulatureNoteChunk*>(pNote);
    if (!pTabNote)
        return false;
    // The note gets its parent before it joins the list. Nothing here checks for a second note on
    // the same string; callers ask HasNoteOnLine first if that matters. A note of another kind is
    // refused untouched.
    pTabNote->SetParent(this);
    m_notes.push_back(pTabNote);
    MirrorNoteIn(pTabNote);
    return true;
}

void CTabulatureStemChunk::RemoveNote(CNoteBaseChunk* pNote)
{
    // Only the pointer is dropped: the note is not deleted, and one that is not on the list
    // changes nothing.
    m_notes.erase(std::remove(m_notes.begin(), m_notes.end(), pNote), m_notes.end());
}

int CTabulatureStemChunk::GetFirstLine() const
{
    const CMeasure* pMeasure = GetParentMeasure();
    // The mask keeps the low 16 bits, which leaves the staff bit free to be added by GetHiPitch
    // and GetLoPitch.
    return (pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep) : CMeasure::kDefaultBottomLineStep)
           & 0xffff;
}

int CTabulatureStemChunk::GetLineCount() const
{
    const CMeasure* pMeasure = GetParentMeasure();
    return pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
}

int CTabulatureStemChunk::GetHiPitch() const
{
    // Lines lie two steps apart, so with six lines the top one is 2 * 6 - 2 = 10 steps above the
    // bottom one.
    return static_cast<int>((GetFirstLine() + 2 * GetLineCount() - 2) | CTabulatureNoteChunk::kStaffOwn);
}

int CTabulatureStemChunk::GetLoPitch() const
{
    return static_cast<int>(GetFirstLine() | CTabulatureNoteChunk::kStaffOwn);
}

CTabulatureNoteChunk* CTabulatureStemChunk::GetNoteOnPitch(uint32_t nPosition) const
{
    for (CTabulatureNoteChunk* pNote : m_notes) {
        if (pNote->GetPitch() == nPosition)
            return pNote;
    }
    return nullptr;
}

CTabulatureNoteChunk* CTabulatureStemChunk::GetNoteOnLine(int nString) const
{
    for (CTabulatureNoteChunk* pNote : m_notes) {
        if (pNote->GetString() == nString)
            return pNote;
    }
    return nullptr;
}

void CTabulatureStemChunk::AddTabulatureNotes(std::vector<CNoteBaseChunk*>& notes) const
{
    // Appends without clearing, so the notes of several stems can be gathered in one vector.
    notes.insert(notes.end(), m_notes.begin(), m_notes.end());
}

void CTabulatureStemChunk::GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const
{
    notes.insert(notes.end(), m_notes.begin(), m_notes.end());
}

CTabulatureNoteChunk* CTabulatureStemChunk::CreateNote(uint32_t id, int nIndex)
{
    // The note starts on string 0 at fret 0, so fresh notes may share a string until their real
    // values are set.
    auto* pNote = new CTabulatureNoteChunk(id, 0, 0);
    InsertNote(pNote);
    // InsertNote has put the note last; the rotation moves it to nIndex and shifts the later ones
    // up. With A, B, C and index 1 the order becomes A, new, B, C. A negative index, or one at or
    // past the end, leaves it last.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) + 1 < m_notes.size())
        std::rotate(m_notes.begin() + nIndex, m_notes.end() - 1, m_notes.end());
    return pNote;
}

int CTabulatureStemChunk::FindNote(const CNoteBaseChunk* pNote) const
{
    const auto found = std::find(m_notes.begin(), m_notes.end(), pNote);
    return found == m_notes.end() ? -1 : static_cast<int>(found - m_notes.begin());
}

int CTabulatureStemChunk::GetMinNonZeroFret() const
{
    // Open strings are skipped: frets 0, 3 and 5 give 3. With no fretted note the result stays
    // kNoFret, which is larger than any real fret, so callers must test for it.
    int lowest = kNoFret;
    for (const CTabulatureNoteChunk* pNote : m_notes) {
        if (pNote->GetFret() > 0)
            lowest = std::min(lowest, pNote->GetFret());
    }
    return lowest;
}

CDurationChunk* CTabulatureStemChunk::PasteCopyOfSelfToVerticalEventChunk(CVerticalEventChunk* pVE, int nSlot,
                                                                          CScoreOperator* pOperator,
                                                                          std::map<uint32_t, CScoreObject*>* pMap) const
{
    if (!pVE)
        return nullptr;
    CDurationChunk* pCopy = nullptr;
    if (pVE->IsTabulatureVE()) {
        // The cast yields null when the slot already holds a chord, and then nothing is pasted. A
        // tablature stem already there receives the notes itself.
        auto* pTab = dynamic_cast<CTabulatureStemChunk*>(Create(pOperator, pVE, nSlot, GetDuration()));
        if (pTab) {
            for (CTabulatureNoteChunk* pNote : m_notes)
                pNote->PasteCopyOfSelfToTabulatureStemChunk(pTab, pOperator);
        }
        pCopy = pTab;
    } else {
        CStemChunk* pStem = CStemChunk::Create(pOperator, pVE, nSlot, GetDuration());
        if (pStem) {
            // The chord is built from the notes' stored pitches, not from string and fret, so
            // those must be up to date before the paste.
            for (const CTabulatureNoteChunk* pNote : m_notes)
                pNote->PasteCopyOfSelfToStemChunk(pStem, pOperator);
        }
        pCopy = pStem;
    }
    if (!pCopy)
        return nullptr;
    if (pMap)
        (*pMap)[GetID()] = pCopy;
    pCopy->SetDrawPriority(pOperator, GetDrawPriority());
    pCopy->SetNumDotsDirect(GetNumDots());
    return pCopy;
}

bool CTabulatureStemChunk::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    CVerticalEventChunk* pVE = GetVE();
    // The count covers the notes of the whole event, so notes in another voice keep the event
    // alive. A null rectangle never takes this branch.
    if (pVE && pRect && pRect->GetChunk() == this) {
        std::vector<CTabulatureNoteChunk*> notes;
        pVE->Tabulature_GetAllNotes(notes);
        if (notes.size() == 1)
            return pVE->Remove(pOperator, nullptr);
    }
    // The beam lets go of the stem, and the notes go with it.
    if (RecordsAtoms(pOperator) && GetParentMeasure())
        return CDurationChunk::Remove(pOperator, pRect);
    RemoveSelf(true);
    return true;
}

void CTabulatureStemChunk::RecordOwnState(CScoreOperator& scoreOperator)
{
    // The last note first: undo appends them again in their old order.
    const std::vector<CTabulatureNoteChunk*> notes(m_notes.rbegin(), m_notes.rend());
    // The loop runs over a copy because removals shrink m_notes. The null rectangle keeps a last
    // single note from removing the stem in its place.
    for (CTabulatureNoteChunk* pNote : notes)
        pNote->Remove(&scoreOperator, nullptr);
}

void CTabulatureStemChunk::MergeWith(CScoreOperator* pOperator, CTabulatureStemChunk* pOther)
{
    if (!pOther || pOther == this)
        return;
    // A copy, since ChangeStem takes notes out of the other stem during the loop. Notes whose
    // string is already taken here stay behind with the other stem.
    const std::vector<CTabulatureNoteChunk*> theirs = pOther->GetNotes();
    for (CTabulatureNoteChunk* pNote : theirs) {
        if (HasNoteOnLine(pNote->GetString()))
            continue;
        pNote->ChangeStem(pOperator, this);
    }
    // A larger duration number means a shorter note, so this keeps the shorter of the two values.
    if (pOther->GetDuration() > GetDuration())
        SetDuration(pOperator, pOther->GetDuration());
    if (!GetBeam() && pOther->GetBeam())
        pOther->GetBeam()->Associate(pOperator, this);
}

int32_t CTabulatureStemChunk::GetUpEnd(bool) const
{
    // One step is 256 in extended pitch and one line is 512. The result equals GetHiPitch shifted
    // left by 8, staff bit included.
    return (GetLineCount() * 512 + GetFirstLine() * 256 - 512) | kOwnStaffEx;
}

int32_t CTabulatureStemChunk::GetDownEnd(bool) const
{
    return (GetFirstLine() << 8) | kOwnStaffEx;
}

void CTabulatureStemChunk::StoreMidiPitches()
{
    // Copies each note's computed pitch into its stored one, which chord pastes and
    // GetStoredMidiPitches read.
    for (CTabulatureNoteChunk* pNote : m_notes)
        pNote->StoreMidiPitch();
}

void CTabulatureStemChunk::OnMIDIPitchChange(CScoreOperator* pOperator)
{
    // A stem outside an event is left as it is.
    if (CVerticalEventChunk* pVE = GetVE())
        pVE->ManageTabulaturePositions(pOperator);
}

void CTabulatureStemChunk::GetStoredMidiPitches(std::vector<int>& pitches) const
{
    for (const CTabulatureNoteChunk* pNote : m_notes)
        pitches.push_back(pNote->GetStoredMidiPitch());
}

} // namespace vq
