/*
 * Implements one cell of the score's grid, where a system (the column) meets a staff (the row),
 * and owns the chunks in it, kept in order of logical position. Loading goes in steps: Load reads
 * ids, ConnectSelfTo claims the objects they name, and OnFinishLoading sorts the result. Changes
 * to the layout values and flags become atoms when the operator records and the measure has a
 * system, and otherwise go straight to the fields. Clefs and the key signature may be shared with
 * neighbouring measures, so a measure gives up its links to them before it goes away.
 */
#include "Score/Model/Measure/Measure.h"

#include "MIDI/Mirror/CorrespondingMidi.h"
#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace vq {

namespace {

// These are the places in m_IDLists. The system, staff and key signature lists hold exactly one
// id, with 0 for none; the chunk list holds as many as the measure has.
constexpr size_t kSystemList = 0;
constexpr size_t kStaffList = 1;
constexpr size_t kChunkList = 2;
constexpr size_t kKeySignatureList = 3;
constexpr size_t kLoadListCount = 4;

constexpr uint32_t kClefTag = ZAZTag("clef");
constexpr uint32_t kMetaTag = ZAZTag("meta");
// Stand-ins of events of the staff above or below: made again on demand, never written.
constexpr uint32_t kVisitingTag = ZAZTag("vis~");

// Pieces of spans and visiting copies are rebuilt after loading and have no record.
bool IsUnsavedTag(uint32_t tag)
{
    return ZAZTagLastLetter(tag) == '~';
}

// Pieces of spans are rebuilt from their span data and never saved, nor are copies.
bool IsSavedChunk(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() != kVisitingTag && !pChunk->IsLongChunk() && !IsUnsavedTag(pChunk->GetTag());
}

// Tag 0 stands for every kind of chunk, which is how the searches below look for a chunk of no
// particular type.
bool Matches(const CMeasureChunk* pChunk, uint32_t tag)
{
    return tag == 0 || pChunk->GetTag() == tag;
}

} // namespace

CMeasureChunksStorageType::~CMeasureChunksStorageType()
{
    RemoveAll();
}

void CMeasureChunksStorageType::RemoveAll()
{
    List chunks;
    // The chunks are deleted from a local list, so a destructor that reaches back to this storage
    // finds it empty and not half deleted.
    chunks.swap(m_chunks);
    for (CMeasureChunk* pChunk : chunks)
        delete pChunk;
}

// Takes the chunk off the list without deleting it, so the caller has to see to its ownership. The
// change in size tells whether it was listed at all.
bool CMeasureChunksStorageType::Remove(const CMeasureChunk* pChunk)
{
    const size_t before = m_chunks.size();
    m_chunks.remove(const_cast<CMeasureChunk*>(pChunk));
    return m_chunks.size() != before;
}

bool CMeasureChunksStorageType::Contains(const CMeasureChunk* pChunk) const
{
    return std::find(m_chunks.begin(), m_chunks.end(), pChunk) != m_chunks.end();
}

void CMeasureChunksStorageType::SortChunks()
{
    const auto byPosition = [](const CMeasureChunk* a, const CMeasureChunk* b) {
        // The comparison is strict and the list's sort is stable, so chunks at one position keep
        // the order they have. The ranks below depend on that.
        return a->GetLogicalPos() < b->GetLogicalPos();
    };
    // The list is sorted on every finish and mostly is already: one look over it spares the
    // merge passes, which keep a sorted list as it is.
    if (!std::is_sorted(m_chunks.begin(), m_chunks.end(), byPosition))
        m_chunks.sort(byPosition);
}

// The rank is the number of saved chunks in front at the same position. With chunks at 0, 100, 100
// and 100, the last has rank 2. Chunks that are rebuilt after loading don't count, since their
// number can differ from one time to the next. A chunk that is not listed gives -1.
int CMeasureChunksStorageType::GetRank(const CMeasureChunk* pChunk) const
{
    int rank = 0;
    for (const CMeasureChunk* pListed : m_chunks) {
        if (pListed == pChunk)
            return rank;
        if (pListed->GetLogicalPos() == pChunk->GetLogicalPos() && !IsUnsavedTag(pListed->GetTag()))
            ++rank;
    }
    return -1;
}

// The counterpart of GetRank. With A and B at the chunk's position and rank 1, A is passed, B is
// the one with rank 1, and the chunk goes in front of B. A rank beyond those present puts it
// behind the last chunk of its position. A negative rank, as GetRank gives for an unlisted chunk,
// changes nothing.
void CMeasureChunksStorageType::PlaceAtRank(CMeasureChunk* pChunk, int nRank)
{
    if (nRank < 0 || !Remove(pChunk))
        return;
    const int32_t position = pChunk->GetLogicalPos();
    int seen = 0;
    auto it = m_chunks.begin();
    for (; it != m_chunks.end(); ++it) {
        const int32_t listed = (*it)->GetLogicalPos();
        // The list has to be sorted already: the first later position ends the search.
        if (listed > position)
            break;
        if (listed == position && !IsUnsavedTag((*it)->GetTag()) && seen++ == nRank)
            break;
    }
    m_chunks.insert(it, pChunk);
}

CMeasure::CMeasure(uint32_t id) : CScoreObject(kTag, id) {}

CMeasure::~CMeasure()
{
    // A beginning or ending clef can be one of the measure's own chunks, so these links are
    // dropped before the chunks are deleted.
    SetBeginingClefDirect(nullptr);
    SetEndingClefDirect(nullptr);
    SetBeginingDynamics(nullptr);
    SetEndingDynamics(nullptr);
    m_chunks.RemoveAll();
    if (m_pKeySignature)
        m_pKeySignature->DeassociateFromMeasure(this, true, nullptr);
    // The system and the staff each hold the measure in a cell of their own, and neither may keep
    // a pointer to it after this.
    if (m_pSystem)
        m_pSystem->ForgetMeasure(this);
    if (m_pStaff)
        m_pStaff->ForgetMeasure(this);
}

CSystemManager* CMeasure::GetSystemManager() const
{
    return m_pSystem ? m_pSystem->GetSystemManager() : nullptr;
}

// Goes up through system, manager and part; a measure that is not joined to all of them has no
// score, and the result is null.
CScore* CMeasure::GetScore() const
{
    const CSystemManager* pManager = GetSystemManager();
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    return pPart ? pPart->GetScore() : nullptr;
}

IPropertiesOwner* CMeasure::GetDocProperties() const
{
    const CScore* pScore = GetScore();
    return pScore ? pScore->GetDocProperties() : nullptr;
}

// Writes the measure's own record with the ids of its chunks, then the chunks in that same order.
// The key signature is written only by the measure it starts in, so one that spans ten measures is
// saved once.
void CMeasure::Save(CZAZSaver& saver, bool bCopyOnly)
{
    if (saver.IsOrderOnly() && !bCopyOnly) {
        SaveOrder(saver);
        return;
    }
    // The clipboard keeps a beginning clef that belongs to the measure in front, so that a
    // pasted measure starts with it.
    CClefChunk* pOwnBegin = bCopyOnly && m_pBegClef && m_pBegClef->GetMeasure() == this ? m_pBegClef : nullptr;
    // Every measure of every save lists its chunks: the list's room is kept for the next one. A
    // save inside this one (none is known) would find the room taken and make its own.
    static thread_local std::vector<CMeasureChunk*> t_room;
    std::vector<CMeasureChunk*> listed = std::move(t_room);
    // The kept room still holds the pointers of the save before; clearing drops them but keeps the
    // capacity.
    listed.clear();
    if (pOwnBegin)
        listed.push_back(pOwnBegin);
    for (CMeasureChunk* pChunk : m_chunks) {
        // The own beginning clef already stands at the front, and a second entry would list its id
        // and write its record twice.
        if (pChunk == pOwnBegin || !IsSavedChunk(pChunk))
            continue;
        // A full save takes every saved chunk, meta events included; a clipboard save takes only
        // those marked for copying and leaves meta events out.
        if (!bCopyOnly || (pChunk->IsToCopy() && pChunk->GetTag() != kMetaTag))
            listed.push_back(pChunk);
    }
    CKeySignatureChunk* pOwnKey = IsKeySignatureFirst() ? m_pKeySignature : nullptr;
    saver.StartObject(GetTag(), GetID(), this);
    // Load reads these values in the same order and widths, so the two have to change together. An
    // id of 0 means that there is no such object.
    saver.AddNumber(static_cast<uint32_t>(m_pSystem ? m_pSystem->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pStaff ? m_pStaff->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(pOwnKey ? pOwnKey->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_nTopDistance));
    saver.AddNumber(static_cast<uint32_t>(m_nBottomDistance));
    saver.AddNumber(static_cast<uint16_t>(m_nLineDistance));
    saver.AddNumber(m_nLyricPosition);
    saver.AddNumber(static_cast<uint32_t>(m_nBottomLineStep));
    saver.AddNumber(static_cast<uint32_t>(m_nLineCount));
    saver.AddNumber(m_nHiddenLines);
    m_recogRect.Save(saver);
    saver.AddNumber(static_cast<uint8_t>(m_bShown ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(m_bRepeatLast ? 1 : 0));
    saver.AddIDListOf(listed);
    saver.FinishObject();
    for (CMeasureChunk* pChunk : listed)
        pChunk->Save(saver, bCopyOnly);
    if (pOwnKey && (!bCopyOnly || pOwnKey->IsToCopy()))
        pOwnKey->Save(saver, bCopyOnly);
    // Handing the vector back is what lets the next save reuse its capacity.
    t_room = std::move(listed);
}

void CMeasure::SaveOrder(CZAZSaver& saver)
{
    // No list of ids is written: each chunk writes its records, or is passed over, where the
    // walk of the chunks meets it.
    saver.StartObject(GetTag(), GetID(), this);
    saver.FinishObject();
    for (CMeasureChunk* pChunk : m_chunks) {
        // The record count before and after shows whether the chunk wrote anything. One that is
        // not saved, or whose Save adds no record, is reported as passed over, so the saver hears
        // of every chunk in its place.
        const size_t nBefore = saver.GetRecordCount();
        if (IsSavedChunk(pChunk))
            pChunk->Save(saver, false);
        if (saver.GetRecordCount() == nBefore)
            saver.PassOver(pChunk);
    }
    if (CKeySignatureChunk* pOwnKey = IsKeySignatureFirst() ? m_pKeySignature : nullptr)
        pOwnKey->Save(saver, false);
}

// Gives the three single-id lists their one element, so that index 0 is valid before anything has
// been read. Ids already present survive, as resize keeps existing elements.
void CMeasure::PrepareLoadData()
{
    m_IDLists.resize(kLoadListCount);
    m_IDLists[kSystemList].resize(1);
    m_IDLists[kStaffList].resize(1);
    m_IDLists[kKeySignatureList].resize(1);
}

// Reads what Save wrote. Fields that came in with a later version are read only from records of at
// least that version; for older ones the measure keeps the values it already has, and reading them
// anyway would shift all that follows.
void CMeasure::Load(CZAZLoader& loader)
{
    PrepareLoadData();
    const int version = loader.GetVersion();
    uint32_t value = 0;
    loader.GetNumber(m_IDLists[kSystemList][0]);
    loader.GetNumber(m_IDLists[kStaffList][0]);
    loader.GetNumber(m_IDLists[kKeySignatureList][0]);
    loader.GetNumber(value);
    m_nTopDistance = static_cast<int32_t>(value);
    loader.GetNumber(value);
    m_nBottomDistance = static_cast<int32_t>(value);
    uint16_t lineDistance = 0;
    loader.GetNumber(lineDistance);
    m_nLineDistance = lineDistance;
    // The distance in the file is the favourite one; the current distance starts out equal to it.
    m_nCurrentLineDistance = lineDistance;
    if (version >= kLyricPositionVersion)
        loader.GetNumber(m_nLyricPosition);
    if (version >= kLinesVersion) {
        loader.GetNumber(value);
        m_nBottomLineStep = static_cast<int32_t>(value);
        loader.GetNumber(value);
        m_nLineCount = static_cast<int32_t>(value);
    }
    if (version >= kHiddenLinesVersion)
        loader.GetNumber(m_nHiddenLines);
    m_recogRect.Load(loader);
    uint8_t flag = 0;
    loader.GetNumber(flag);
    m_bShown = flag != 0;
    loader.GetNumber(flag);
    m_bRepeatLast = flag != 0;
    loader.LoadIDList(m_IDLists[kChunkList]);
    // The index has to be built after the id list is complete, as ConnectSelfTo uses it to look up
    // each object offered to it.
    m_chunkIndex.Build(m_IDLists[kChunkList]);
    if (!loader.CheckRecordEnd())
        return;
    // The hidden-line mask has a bit per line; a count beyond it cannot have been written.
    if (m_nLineCount < 1 || m_nLineCount > kMaxLineCount)
        loader.SetFailed("a measure has a line count outside 1 to 32");
}

// Called with objects that may or may not belong here; what the id lists don't name is ignored.
void CMeasure::ConnectSelfTo(CScoreObject* pObject)
{
    // The system and the staff take the measure into their cells themselves and tell it so.
    // Each object can be claimed once, so an id listed twice adds its chunk once.
    if (auto* pKey = TagCast<CKeySignatureChunk>(pObject)) {
        const uint32_t keyId = m_IDLists[kKeySignatureList][0];
        // The id is set only for a key signature that starts in this measure, and the first match
        // is kept. AddMeasure makes the link known on the key's side too.
        if (keyId != 0 && pKey->GetID() == keyId && !m_pKeySignature) {
            pKey->ClaimLoadOwnership(this);
            m_pKeySignature = pKey;
            pKey->AddMeasure(this);
        }
        return;
    }
    // The measure's own staff and system come here as well, and are no chunks of it: the tag
    // says so before a cast walks the class graph.
    if (TagCast<CStaff>(pObject) || TagCast<CSystem>(pObject))
        return;
    auto* pChunk = LikelyCast<CMeasureChunk, CVerticalEventChunk, CClefChunk>(pObject);
    if (!pChunk || m_chunkIndex.Find(m_IDLists[kChunkList], pChunk->GetID()) == CLoadIndex::kNotListed)
        return;
    // Both sides have to agree: the measure lists the chunk and the chunk names the measure as its
    // parent. A chunk already claimed is refused, so it can't end up with two owners.
    if (pChunk->GetParentID_Load() != GetID() || !pChunk->ClaimLoadOwnership(this))
        return;
    pChunk->SetParentMeasureObject(this);
    m_chunks.AddTail(pChunk);
}

void CMeasure::OnFinishLoading()
{
    m_chunkIndex.Clear();
    // The chunks were added in the order they were offered, so the order by position begins only
    // here.
    m_chunks.SortChunks();
}

void CMeasure::AddToList(CScoreObjectList& list)
{
    for (CMeasureChunk* pChunk : m_chunks)
        pChunk->AddToList(list);
    // Only the measure where the key starts lists it, so a key shared by several measures appears
    // once.
    if (IsKeySignatureFirst())
        list.AddTail(m_pKeySignature);
    list.AddTail(this);
}

void CMeasure::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    // Meta events belong to the file they came from and never travel through the clipboard.
    for (CMeasureChunk* pChunk : m_chunks)
        pChunk->ToCopy(pChunk->GetTag() != kMetaTag && bToCopy);
    if (m_pKeySignature)
        m_pKeySignature->ToCopy(bToCopy);
}

// Marks what the selection takes to the clipboard and returns whether that is anything. A selected
// measure marks all its contents but the meta events; otherwise each chunk decides for itself, and
// the measure is marked as soon as one of them is.
bool CMeasure::SelectedToCopy()
{
    const bool whole = IsMeasureSelected();
    bool any = whole;
    // Each chunk is asked before the earlier result is looked at. The other way round, the first
    // hit would keep all later chunks from setting their marks.
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == kMetaTag)
            pChunk->ToCopy(false);
        else if (whole)
            pChunk->ToCopy(true);
        else
            any = pChunk->SelectedToCopy() || any;
    }
    if (m_pKeySignature) {
        if (whole)
            m_pKeySignature->ToCopy(true);
        else
            any = m_pKeySignature->SelectedToCopy() || any;
    }
    CScoreObject::ToCopy(any);
    return any;
}

// The id setters also work on a measure that was never read from a file: they create the lists on
// first use.
void CMeasure::SetParentsID(uint32_t nStaffID, uint32_t nSystemID)
{
    if (m_IDLists.size() < kLoadListCount)
        PrepareLoadData();
    m_IDLists[kStaffList][0] = nStaffID;
    m_IDLists[kSystemList][0] = nSystemID;
}

void CMeasure::AddChunkID(uint32_t id)
{
    if (m_IDLists.size() < kLoadListCount)
        PrepareLoadData();
    m_IDLists[kChunkList].push_back(id);
    // The index has to learn of each id added after it was built, or the lookup could miss it.
    m_chunkIndex.Added(m_IDLists[kChunkList]);
}

void CMeasure::AddKeySignatureID(uint32_t id)
{
    if (m_IDLists.size() < kLoadListCount)
        PrepareLoadData();
    m_IDLists[kKeySignatureList][0] = id;
}

// Counts ids read or added, not the chunks connected so far; 0 if the lists have not been set up.
size_t CMeasure::GetNumChunkIDs() const
{
    return m_IDLists.size() < kLoadListCount ? 0 : m_IDLists[kChunkList].size();
}

uint32_t CMeasure::GetSystemID_Load() const
{
    return m_IDLists.size() < kLoadListCount ? 0 : m_IDLists[kSystemList][0];
}

uint32_t CMeasure::GetStaffID_Load() const
{
    return m_IDLists.size() < kLoadListCount ? 0 : m_IDLists[kStaffList][0];
}

// Puts the measure into the cells of both its system and its staff, so neither may be null. The
// mirror is told last, when the measure has its place, its key and its clefs.
void CMeasure::CreateMeasure(CSystem* pSystem, CStaff* pStaff)
{
    m_pSystem = pSystem;
    m_pStaff = pStaff;
    pSystem->SetMeasure(pStaff->GetNumber(), this);
    pStaff->SetMeasure(pSystem->GetIndex(), this);
    m_bShown = false;
    // The key and the clef in force carry over from the staff's measure before.
    const int index = pSystem->GetIndex();
    // The first system has no measure in front, and nothing is carried over there.
    TakeInForceFrom(index > 0 ? pStaff->GetMeasureRef(static_cast<size_t>(index - 1)) : nullptr);
    MirrorCreatedMeasure(this);
}

void CMeasure::TakeInForceFrom(CMeasure* pPrev)
{
    if (!pPrev || pPrev == this)
        return;
    if (pPrev->GetKeySignature())
        pPrev->GetKeySignature()->AssociateToMeasure(this);
    // Both clefs come from the ending clef of the measure before: a new measure holds no clef
    // change, so it ends with the clef it begins with.
    SetBeginingClefDirect(pPrev->GetEndingClef());
    SetEndingClefDirect(pPrev->GetEndingClef());
}

// This form enters the measure in no cell and gives it no staff; the caller has to do both.
void CMeasure::CreateMeasure(CSystem* pSystem, bool bShown)
{
    m_pSystem = pSystem;
    m_bShown = bShown;
}

// Clears the measure from its cells and drops the system pointer first, so RemoveSelf does not
// take a row out of the system as well. The measure no longer exists on return.
void CMeasure::RemoveMeasure(CScoreObjectList* pRemoved)
{
    if (m_pStaff)
        m_pStaff->ForgetMeasure(this);
    m_pStaff = nullptr;
    if (m_pSystem)
        m_pSystem->ForgetMeasure(this);
    m_pSystem = nullptr;
    RemoveSelf(pRemoved);
}

void CMeasure::RemoveSelf(CScoreObjectList* pRemoved)
{
    MirrorRemovedMeasure(this);
    if (m_pSystem) {
        const int row = m_pSystem->FindMeasure(this);
        // Reached only by a measure that still has its system: its row position is removed there.
        if (row >= 0)
            m_pSystem->RemoveMeasureAtPos(row);
        m_pSystem = nullptr;
    }
    SetBeginingClefDirect(nullptr);
    SetEndingClefDirect(nullptr);
    if (m_pKeySignature)
        m_pKeySignature->DeassociateFromMeasure(this, true, pRemoved);
    // The list gets the pointer just before the deletion; afterwards it may be compared with
    // others but not followed.
    if (pRemoved)
        pRemoved->AddTail(this);
    delete this;
}

// The lyric position and the hidden-line mask are unsigned and pass through as signed values with
// the same bits: a mask with only its top bit set comes out as -2147483648, and the setter turns
// it back. An unknown parameter gives 0.
int32_t CMeasure::GetFavouriteMeasureParam(int nParam) const
{
    switch (nParam) {
    case kTopDistance:
        return m_nTopDistance;
    case kBottomDistance:
        return m_nBottomDistance;
    case kLineDistance:
        return m_nLineDistance;
    case kLyricPosition:
        return static_cast<int32_t>(m_nLyricPosition);
    case kLineCount:
        return m_nLineCount;
    case kBottomLineStep:
        return m_nBottomLineStep;
    case kHiddenLines:
        return static_cast<int32_t>(m_nHiddenLines);
    default:
        return 0;
    }
}

// Stores the value without recording or checking it. A line count has to stay within 1 to 32, or
// Load will refuse the saved measure.
void CMeasure::SetFavouriteMeasureParamDirect(int nParam, int32_t nValue)
{
    switch (nParam) {
    case kTopDistance:
        m_nTopDistance = nValue;
        break;
    case kBottomDistance:
        m_nBottomDistance = nValue;
        break;
    case kLineDistance:
        m_nLineDistance = nValue;
        break;
    case kLyricPosition:
        m_nLyricPosition = static_cast<uint32_t>(nValue);
        break;
    case kLineCount:
        m_nLineCount = nValue;
        break;
    case kBottomLineStep:
        m_nBottomLineStep = nValue;
        break;
    case kHiddenLines:
        m_nHiddenLines = static_cast<uint32_t>(nValue);
        break;
    default:
        break;
    }
}

void CMeasure::SetFavouriteMeasureParam(CScoreOperator* pOperator, int nParam, int32_t nValue)
{
    if (RecordsAtoms(pOperator) && m_pSystem)
        RecordAtom(*pOperator, std::make_unique<COpMeasureParam>(this, nParam, nValue));
    else
        SetFavouriteMeasureParamDirect(nParam, nValue);
}

void CMeasure::SetFavouriteDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom, int32_t nLineDistance)
{
    SetFavouriteMeasureParam(pOperator, kTopDistance, nTop);
    SetFavouriteMeasureParam(pOperator, kBottomDistance, nBottom);
    SetFavouriteMeasureParam(pOperator, kLineDistance, nLineDistance);
}

// A visiting event counts as notes at once. For the measure's own events a chord or tablature stem
// has to hold at least one note; other durations and empty stems don't count.
bool CMeasure::HoldsNotes() const
{
    for (const CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CVisitingVe::kTag)
            return true;
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        const auto* pVE = static_cast<const CVerticalEventChunk*>(pChunk);
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            const CDurationChunk* pDuration = pVE->GetVoiceChunk(slot);
            if (!pDuration)
                continue;
            // The tag is compared first because the static casts here are only valid for exactly
            // that class.
            if (pDuration->GetTag() == CStemChunk::kTag
                && static_cast<const CStemChunk*>(pDuration)->GetNotes().GetCount() != 0)
                return true;
            if (pDuration->GetTag() == CTabulatureStemChunk::kTag
                && !static_cast<const CTabulatureStemChunk*>(pDuration)->GetNotes().empty())
                return true;
        }
    }
    return false;
}

void CMeasure::Show(CScoreOperator* pOperator, bool bShown)
{
    if (!RecordsAtoms(pOperator) || !m_pSystem) {
        m_bShown = bShown;
        return;
    }
    // Recorded also when nothing changes: its inverse then leaves the measure as it is.
    pOperator->BeginOperation(kShowOperationName);
    // The atom takes whether to hide, the opposite of bShown.
    pOperator->ExecuteAtom(std::make_unique<COpHideMeasure>(this, 0, !bShown));
    pOperator->FinishOperation();
}

void CMeasure::SetRepeatLastMeasureDirect(bool bRepeat)
{
    m_bRepeatLast = bRepeat;
    // The flag has to be set first, as the mirror is handed only the measure and not the new
    // value.
    MirrorRepeatLast(this);
}

void CMeasure::SetRepeatLastMeasure(CScoreOperator* pOperator, bool bRepeat)
{
    if (RecordsAtoms(pOperator) && m_pSystem)
        RecordAtom(*pOperator, std::make_unique<COpMeasureMakeRepeatLast>(this, 0, bRepeat));
    else
        SetRepeatLastMeasureDirect(bRepeat);
}

// The measure takes ownership. A chunk whose position is already taken goes behind those there,
// since it is added at the tail and the sort keeps equal ones in order.
bool CMeasure::InsertChunk(CMeasureChunk* pChunk)
{
    pChunk->SetParentMeasureObject(this);
    m_chunks.AddTail(pChunk);
    m_chunks.SortChunks();
    MirrorChunkIn(pChunk);
    return true;
}

bool CMeasure::RemoveChunk(CMeasureChunk* pChunk, bool bDelete, CScoreObjectList* pRemoved)
{
    // The mirror hears of the removal while the chunk is still alive and in the list.
    MirrorChunkOut(pChunk, bDelete);
    m_chunks.Remove(pChunk);
    // The staff works out its clefs again only after the clef has left the list, so that it no
    // longer counts.
    if (pChunk->GetTag() == kClefTag && m_pStaff)
        m_pStaff->SetupClefsInfo();
    if (pRemoved)
        pRemoved->AddTail(pChunk);
    // Without bDelete the chunk passes to the caller, who then has to keep or delete it.
    if (bDelete)
        delete pChunk;
    return true;
}

// The target has to be another measure, since its list grows while this one is walked.
void CMeasure::MoveAllChunksTo(CMeasure* pTarget)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        pChunk->SetParentMeasureObject(pTarget);
        pTarget->m_chunks.AddTail(pChunk);
    }
    // The target owns the chunks now, so the list is detached; RemoveAll would delete them.
    m_chunks.Detach();
    pTarget->m_chunks.SortChunks();
}

bool CMeasure::HasChunkType(uint32_t tag) const
{
    return GetFirstChunk(tag) != nullptr;
}

// Counts only the measure's own events; visiting ones have a different tag.
int CMeasure::GetNumVEs() const
{
    return static_cast<int>(std::count_if(m_chunks.begin(), m_chunks.end(), [](const CMeasureChunk* c) {
        return c->GetTag() == CVerticalEventChunk::kTag;
    }));
}

// Looks at the key signature and the chunks of the measure itself, not at the notes inside its
// events.
CChunk* CMeasure::FindChunkByID(uint32_t id) const
{
    if (m_pKeySignature && m_pKeySignature->GetID() == id)
        return m_pKeySignature;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetID() == id)
            return pChunk;
    }
    return nullptr;
}

// Clefs, meta events and parts of long chunks don't make a measure count as filled, and one
// without any chunks is empty too.
bool CMeasure::IsEmpty() const
{
    return std::all_of(m_chunks.begin(), m_chunks.end(), [](const CMeasureChunk* c) {
        return c->GetTag() == kClefTag || c->GetTag() == kMetaTag || c->IsLongChunkEnd() || c->IsLongChunk();
    });
}

CMeasureChunk* CMeasure::GetFirstChunk(uint32_t tag) const
{
    return GetNextChunk(nullptr, tag);
}

CMeasureChunk* CMeasure::GetLastChunk(uint32_t tag) const
{
    return GetPrevChunk(nullptr, tag);
}

// Null starts at the front. A chunk that is not in this measure gives null and does not start
// over, so a walk can't run in circles. Each step searches for the chunk again, which makes a full
// walk costlier than a plain loop.
CMeasureChunk* CMeasure::GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    auto it = m_chunks.begin();
    if (pChunk) {
        it = std::find(m_chunks.begin(), m_chunks.end(), pChunk);
        if (it == m_chunks.end())
            return nullptr;
        ++it;
    }
    for (; it != m_chunks.end(); ++it) {
        if (Matches(*it, tag))
            return *it;
    }
    return nullptr;
}

CMeasureChunk* CMeasure::GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    auto it = m_chunks.end();
    if (pChunk) {
        it = std::find(m_chunks.begin(), m_chunks.end(), pChunk);
        if (it == m_chunks.end())
            return nullptr;
    }
    // Steps back before looking, so neither the end of the list nor the given chunk itself is ever
    // tested.
    while (it != m_chunks.begin()) {
        --it;
        if (Matches(*it, tag))
            return *it;
    }
    return nullptr;
}

CMidiChunk* CMeasure::GetFirstMidiChunk(uint32_t tag, int32_t nKind) const
{
    return GetNextMidiChunk(nullptr, tag, nKind);
}

CMidiChunk* CMeasure::GetNextMidiChunk(const CMeasureChunk* pChunk, uint32_t tag, int32_t nKind) const
{
    for (CMeasureChunk* pNext = GetNextChunk(pChunk, tag); pNext; pNext = GetNextChunk(pNext, tag)) {
        auto* pMidi = dynamic_cast<CMidiChunk*>(pNext);
        if (!pMidi)
            continue;
        // A kind of -1 accepts any MIDI chunk.
        if (nKind == -1)
            return pMidi;
        const CMidiChunkData data = pMidi->GetData();
        // For a meta event the subtype is compared, for others the kind itself.
        const uint32_t kind = data.kind == CMetaEvChunk::kTag ? data.subtype : data.kind;
        if (kind == static_cast<uint32_t>(nKind))
            return pMidi;
    }
    return nullptr;
}

namespace {

// The first note after the note's chord that the test picks: the chords of the note's event
// after its own, then those of the events that follow in the measure.
template <class Match>
CNoteChunk* NextNoteOnChords(const CMeasure& measure, const CNoteChunk* pNote, Match match)
{
    const CDurationChunk* pStem = pNote ? pNote->GetParent() : nullptr;
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    // The note has to sit in an event of this very measure; a null note or one from elsewhere
    // finds nothing.
    if (!pVE || pVE->GetParentMeasureObject() != &measure)
        return nullptr;
    const CDurationChunk* pAfter = pStem;
    // In the note's own event the search starts behind its stem; for later events pAfter is null
    // and all stems are seen. Other notes of the same chord are therefore never returned.
    for (; pVE; pVE = static_cast<CVerticalEventChunk*>(measure.GetNextChunk(pVE, CVerticalEventChunk::kTag))) {
        for (CDurationChunk* pChunk = pVE->GetNextStem(pAfter); pChunk; pChunk = pVE->GetNextStem(pChunk)) {
            if (pChunk->GetTag() != CStemChunk::kTag)
                continue;
            for (CNoteChunk* pCandidate : static_cast<CStemChunk*>(pChunk)->GetNotes()) {
                if (match(*pCandidate))
                    return pCandidate;
            }
        }
        pAfter = nullptr;
    }
    return nullptr;
}

} // namespace

CNoteChunk* CMeasure::GetNextNoteChunkOnPitch(const CNoteChunk* pNote, int nMidiPitch) const
{
    return NextNoteOnChords(*this, pNote,
                            [nMidiPitch](const CNoteChunk& note) { return note.GetMidiPitch(false) == nMidiPitch; });
}

CNoteChunk* CMeasure::GetNextNoteChunkOnMusicPitch(const CNoteChunk* pNote, int nPitch) const
{
    return NextNoteOnChords(*this, pNote, [nPitch](const CNoteChunk& note) { return note.GetMusicPitch() == nPitch; });
}

// The contents come before the measure itself. The key signature is left out, as it may serve
// other measures too.
void CMeasure::PushSelfToEmptyPointers(CScoreObjectList& list) const
{
    for (CMeasureChunk* pChunk : m_chunks)
        list.AddTail(pChunk);
    list.AddTail(const_cast<CMeasure*>(this));
}

bool CMeasure::IsTabulatureMeasure() const
{
    return m_pStaff && m_pStaff->IsTabulature();
}

bool CMeasure::IsPercussionMeasure() const
{
    return m_pStaff && m_pStaff->IsPercussionStaff();
}

CMeasureChunk* CMeasure::GetFirstSelectedChunk(uint32_t tag) const
{
    const auto found = std::find_if(m_chunks.begin(), m_chunks.end(),
                                    [tag](const CMeasureChunk* c) { return Matches(c, tag) && c->IsSelected(); });
    return found == m_chunks.end() ? nullptr : *found;
}

CMeasureChunk* CMeasure::GetLastSelectedChunk(uint32_t tag) const
{
    CMeasureChunk* pLast = nullptr;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (Matches(pChunk, tag) && pChunk->IsSelected())
            pLast = pChunk;
    }
    return pLast;
}

// Asked for the clef tag itself, this finds nothing.
CMeasureChunk* CMeasure::GetFirstNoClefChunk(uint32_t tag) const
{
    const auto found = std::find_if(m_chunks.begin(), m_chunks.end(), [tag](const CMeasureChunk* c) {
        return Matches(c, tag) && c->GetTag() != kClefTag;
    });
    return found == m_chunks.end() ? nullptr : *found;
}

bool CMeasure::HasSelected(uint32_t tag) const
{
    return std::any_of(m_chunks.begin(), m_chunks.end(), [tag](const CMeasureChunk* c) {
        if (Matches(c, tag) && c->IsSelected())
            return true;
        // An event that doesn't match is still asked about its contents, so a selected note is
        // found inside an unselected event.
        return c->GetTag() == CVerticalEventChunk::kTag && c->HasSelected(tag);
    });
}

void CMeasure::ClearSelection()
{
    for (CMeasureChunk* pChunk : m_chunks)
        pChunk->Unselect();
    UnselectMeasure();
}

void CMeasure::UnhighlightAll()
{
    for (CMeasureChunk* pChunk : m_chunks)
        pChunk->UnhighlightAll();
    UnhighlightMeasure();
}

// Without a staff, the row comes from the measure's place in its system; -1 means that it has
// neither.
int CMeasure::GetStaffNumber() const
{
    if (m_pStaff)
        return m_pStaff->GetNumber();
    return m_pSystem ? m_pSystem->FindMeasure(this) : -1;
}

CMeasure* CMeasure::GetNextMeasure() const
{
    const CSystem* pNext = m_pSystem ? m_pSystem->GetNextSystem() : nullptr;
    // The neighbour is the measure in the same row of the next system. With no row or no further
    // system there is none.
    const int row = GetStaffNumber();
    return pNext && row >= 0 ? pNext->GetMeasureRef(row) : nullptr;
}

CMeasure* CMeasure::GetPrevMeasure() const
{
    const CSystem* pPrev = m_pSystem ? m_pSystem->GetPrevSystem() : nullptr;
    const int row = GetStaffNumber();
    return pPrev && row >= 0 ? pPrev->GetMeasureRef(row) : nullptr;
}

CMeasure* CMeasure::GetDownMeasure(bool bLaidOutOnly) const
{
    return m_pSystem ? m_pSystem->GetDownMeasure(this, bLaidOutOnly) : nullptr;
}

CMeasure* CMeasure::GetUpMeasure(bool bLaidOutOnly) const
{
    return m_pSystem ? m_pSystem->GetUpMeasure(this, bLaidOutOnly) : nullptr;
}

// With a staff this is the place along the staff; without one it is the row in the system, so the
// two must not be mixed.
int CMeasure::GetInternalNumber() const
{
    if (m_pStaff)
        return m_pStaff->FindMeasure(this);
    return m_pSystem ? m_pSystem->FindMeasure(this) : -1;
}

bool CMeasure::IsOssia() const
{
    return m_pStaff && m_pStaff->IsOssia();
}

CBarlineChunk* CMeasure::GetBarline(bool bBegin) const
{
    if (!m_pSystem)
        return nullptr;
    return bBegin ? m_pSystem->GetBegBarline() : m_pSystem->GetEndBarline();
}

int32_t CMeasure::GetCurrentWidth() const
{
    return m_pSystem ? m_pSystem->GetCurrentWidth() : 0;
}

int32_t CMeasure::GetCurrentBeginZoneWidth() const
{
    return m_pSystem ? m_pSystem->GetCurrentBeginZoneWidth() : 0;
}

int32_t CMeasure::GetCurrentInsideWidth() const
{
    if (!m_pSystem)
        return 0;
    // A damaged system's widths can lie at the ends of the int range.
    const int64_t inside = int64_t{m_pSystem->GetCurrentWidth()} - m_pSystem->GetCurrentBeginZoneWidth()
                           - m_pSystem->GetCurrentEndingZoneWidth();
    return ClampToInt32(inside);
}

// A position counts in 32768ths of the inside width, measured from the end of the beginning zone.
// With a zone of 100 and an inside width of 800, position 16384 gives 100 + 0.5 * 800 = 500.
int32_t CMeasure::GetCurrentXForPos(int32_t nPosition) const
{
    // Positions and widths read from a damaged file can put x far outside the int range;
    // converting such a value would be undefined, and every symbol adds its measure's x and
    // its own offsets to it, so it stops well inside the range.
    const double x = GetCurrentBeginZoneWidth() + nPosition * (1.0 / 32768.0) * GetCurrentInsideWidth();
    // The limit is applied while the value is still a double, before the conversion that needs it.
    return static_cast<int32_t>(std::clamp(x, double{-kFarthestX}, double{kFarthestX}));
}

int32_t CMeasure::GetFavouriteWidth() const
{
    return m_pSystem ? m_pSystem->GetFavouriteWidth() : 0;
}

} // namespace vq
