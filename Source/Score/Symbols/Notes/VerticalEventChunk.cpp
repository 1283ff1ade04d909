#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Measure/MeasureSpacingScope.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vq {

namespace {

// Index within m_IDLists of the list holding the sub-chunk ids: entries 0 to 3 are the voice slots
// and entry 4 is the arpeggio, which gives the count of 5 below.
constexpr size_t kSubChunkList = 1;
constexpr size_t kArpeggioSlot = 4;
constexpr size_t kSubChunkCount = 5;

} // namespace

CVeBaseChunk::CVeBaseChunk(uint32_t id, uint32_t tag) : CMeasureChunk(id, tag) {}

CVeBaseChunk::~CVeBaseChunk()
{
    // Setting null goes through the same path as a change of clef, so the clef's list does not
    // keep a pointer to a destroyed event.
    SetClef(nullptr);
    SetDyna(nullptr);
}

CClefChunk* GetVirtualClef()
{
    // One shared object, made on the first call. GetClef hands it out without SetClef, so events
    // that fall back on it are not entered in its list of events.
    static CClefChunk clef(0);
    return &clef;
}

void CVeBaseChunk::SetClef(CClefChunk* pClef)
{
    // Setting the same clef again must not take the event out of the clef's list and add it anew.
    if (pClef == m_pClef)
        return;
    if (m_pClef)
        m_pClef->RemoveVerticalEvent(this);
    m_pClef = pClef;
    if (m_pClef)
        m_pClef->AddVerticalEvent(this);
}

CClefChunk* CVeBaseChunk::GetClef() const
{
    // The order matters: a clef set on the event itself wins over the one the measure begins with.
    if (m_pClef)
        return m_pClef;
    if (auto* pMeasure = TagCast<CMeasure>(GetParentMeasureObject()); pMeasure && pMeasure->GetBeginingClef())
        return pMeasure->GetBeginingClef();
    return GetVirtualClef();
}

void CVeBaseChunk::RunAccidentalPass(const CVerticalEventChunk* pHome, uint32_t nSide, CAccidentalModifiers& running)
{
    // The copy has to be taken before the chords run, because they change the running table in
    // place.
    m_before = running;
    // Two walks over the voices instead of a list of the side's notes: this runs for every
    // event of every measure set-up, and the list cost an allocation each time.
    const auto forEachStem = [pHome](const auto& apply) {
        for (int slot = 0; pHome && slot < CVerticalEventChunk::kVoices; ++slot) {
            // Chords are the only voice chunks with the stem tag.
            const CDurationChunk* pVoice = pHome->GetVoiceChunk(slot);
            if (pVoice && pVoice->GetTag() == CStemChunk::kTag)
                apply(static_cast<const CStemChunk*>(pVoice));
        }
    };
    // All chords write their accidentals before any pitch is computed. With a single walk, a chord
    // in slot 0 would get its pitches before an accidental written by the chord in slot 3 had
    // reached the table.
    forEachStem(
        [this, nSide, &running](const CStemChunk* pStem) { pStem->SetupAccidentalsModifiers(running, nSide, this); });
    // Stored between the two walks, because the second one is handed this event and must find the
    // finished after table in it.
    m_after = running;
    forEachStem([this, nSide](const CStemChunk* pStem) { pStem->CalculateMusicPitches(nSide, this); });
}

CVerticalEventChunk::CVerticalEventChunk(uint32_t id) : CVeBaseChunk(id, kTag)
{
    // Load indexes m_IDLists without checking its size, so the lists are set up from the start.
    PrepareLoadData();
}

CVerticalEventChunk::~CVerticalEventChunk()
{
    // ManageStemPositions hands the organizer a raw pointer to this event, which must be withdrawn
    // before the event goes.
    CVerticalEventOrganizer::Forget(this);
    // Walks a copy of the list, since each call takes a span out of the original.
    for (CTempoChunkData* pSpan : std::vector<CTempoChunkData*>(GetTempoSymbols()))
        DeassociateTempoSymbol(pSpan);
    // The stand-ins go with their home.
    for (CVisitingVe* pVisiting : {GetVisitingUp(), GetVisitingDown()}) {
        if (!pVisiting)
            continue;
        pVisiting->SetHome(nullptr);
        if (auto* pMeasure = dynamic_cast<CMeasure*>(pVisiting->GetParentMeasureObject()))
            pMeasure->RemoveChunk(pVisiting, true, nullptr);
        else
            delete pVisiting;
    }
    for (CDurationChunk*& pChunk : m_voices) {
        delete pChunk;
        pChunk = nullptr;
    }
    delete GetArpeggio();
    SetArpeggio(nullptr);
}

uint32_t CVerticalEventChunk::LoadedSlotID(size_t nSlot) const
{
    // A missing or short list reads as an empty slot, so callers can ask for an id without
    // checking what was loaded.
    if (m_IDLists.size() <= kSubChunkList || m_IDLists[kSubChunkList].size() <= nSlot)
        return 0;
    return m_IDLists[kSubChunkList][nSlot];
}

void CVerticalEventChunk::AddStemID(uint32_t id, int nSlot)
{
    // The lists may be absent by the time an id is added, so they are prepared again on demand.
    if (m_IDLists.size() <= kSubChunkList)
        PrepareLoadData();
    if (nSlot < 0 || nSlot >= static_cast<int>(kSubChunkCount))
        return;
    const auto nIndex = static_cast<size_t>(nSlot);
    // The list grows just far enough for the slot: slot 4 in an empty list makes five entries. A
    // longer list keeps its length and its other ids.
    if (m_IDLists[kSubChunkList].size() <= nIndex)
        m_IDLists[kSubChunkList].resize(nIndex + 1);
    m_IDLists[kSubChunkList][nIndex] = id;
}

// Reads in the order SaveContents writes: the base fields, the grace kind in one byte, five ids,
// the lyric count in one byte, then the syllables. A change to one of the two methods needs the
// same change in the other.
void CVerticalEventChunk::Load(CZAZLoader& loader)
{
    CVeBaseChunk::Load(loader);
    uint8_t grace = 0;
    loader.GetNumber(grace);
    m_nGraceType = static_cast<GraceType>(grace);
    loader.LoadSlotIDs(m_IDLists[kSubChunkList], kSubChunkCount, false);
    uint8_t count = 0;
    loader.GetNumber(count);
    m_lyrics.assign(count, CLyricSyllabe());
    for (CLyricSyllabe& syllable : m_lyrics) {
        // After a failed read the remaining syllables stay blank, while the line count read from
        // the record is kept.
        if (loader.HasFailed())
            break;
        syllable.LoadSelf(loader);
    }
    loader.CheckRecordEnd();
}

void CVerticalEventChunk::ConnectSelfTo(CScoreObject* pObject)
{
    if (auto* pArpeggio = TagCast<CArpeggioChunk>(pObject)) {
        // Only the arpeggio listed here whose own record names this event, and only once.
        if (!GetArpeggio() && pArpeggio->GetID() == LoadedSlotID(kArpeggioSlot) && pArpeggio->GetVEID_Load() == GetID()
            && pArpeggio->ClaimLoadOwnership(this))
            pArpeggio->InsertSelfToVe(this);
        return;
    }
    // Every event comes here with its measure, which is no voice of it: the tag says so before a
    // cast walks the class graph.
    auto* pChunk = TagCast<CMeasure>(pObject) ? nullptr : LikelyCast<CDurationChunk, CStemChunk, CRestChunk>(pObject);
    if (!pChunk) {
        CVeBaseChunk::ConnectSelfTo(pObject);
        return;
    }
    // One slot, the first that lists the chunk, and only when the chunk's own record names this
    // event: a chunk listed twice or claimed by two events must not get two owners.
    if (pChunk->GetVEID_Load() != GetID())
        return;
    // The first slot that lists the id decides, whether or not it can be used. If id 7 is listed
    // in slots 1 and 3 and slot 1 is already filled, the chunk is not tried in slot 3.
    for (int slot = 0; slot < kVoices; ++slot) {
        if (LoadedSlotID(static_cast<size_t>(slot)) != pChunk->GetID())
            continue;
        if (m_voices[static_cast<size_t>(slot)] || !pChunk->ClaimLoadOwnership(this))
            return;
        m_voices[static_cast<size_t>(slot)] = pChunk;
        pChunk->SetParentVE(this);
        // When the chunk's own voice number could not be read, the slot that listed it supplies
        // the number.
        if (pChunk->HasUnreadableVoice())
            pChunk->SetVoice(slot);
        return;
    }
}

bool CVerticalEventChunk::RemoveSelfIfInvalid(CScoreObjectList* pRemoved)
{
    // One occupied slot is enough to keep the event, and a rest counts as well as a chord. Lyrics
    // alone do not keep it.
    if (HasStems())
        return false;
    // Without a list to take it, the event deletes itself with its removal.
    if (CMeasure* pMeasure = GetMeasure())
        RemoveSelfFromMeasure(pMeasure, pRemoved == nullptr, pRemoved);
    // True says that the event is invalid, even when it stood in no measure and nothing was
    // removed. After a call without a list the caller must not use the event again.
    return true;
}

bool CVerticalEventChunk::RemoveSelfFromMeasure(CMeasure* pMeasure, bool bDelete, CScoreObjectList* pRemoved)
{
    // Refuses a measure other than the one the event stands in, before anything has been changed.
    if (!pMeasure || pMeasure != GetParentMeasureObject())
        return false;
    // A deleted event takes its voices with it; only a list that keeps the event may hold them.
    if (pRemoved && !bDelete) {
        for (CDurationChunk* pChunk : m_voices) {
            if (!pChunk)
                continue;
            pRemoved->AddTail(pChunk);
            // The notes are listed beside their chord, because the list is flat and does not reach
            // them through the stem.
            if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk)) {
                for (CNoteChunk* pNote : pStem->GetNotes())
                    pRemoved->AddTail(pNote);
            }
        }
    }
    for (int nSide = 0; m_pCompanions && nSide < 2; ++nSide) {
        CVisitingVe*& pVisiting = nSide == 0 ? m_pCompanions->pVisitingUp : m_pCompanions->pVisitingDown;
        CVisitingVe* pGone = std::exchange(pVisiting, nullptr);
        if (!pGone)
            continue;
        pGone->SetHome(nullptr);
        if (!pGone->RemoveSelfFromMeasure(dynamic_cast<CMeasure*>(pGone->GetParentMeasureObject()), true, nullptr))
            delete pGone;
    }
    // This has to be the last step, because with bDelete set the event may no longer exist
    // afterwards.
    return CVeBaseChunk::RemoveSelfFromMeasure(pMeasure, bDelete, pRemoved);
}

void CVerticalEventChunk::AddToList(CScoreObjectList& list)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->AddToList(list);
    }
    if (GetArpeggio())
        list.AddTail(GetArpeggio());
    list.AddTail(this);
}

void CVerticalEventChunk::ToCopy(bool bToCopy)
{
    CVeBaseChunk::ToCopy(bToCopy);
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->ToCopy(bToCopy);
    }
    if (GetArpeggio())
        GetArpeggio()->ToCopy(bToCopy);
}

void CVerticalEventChunk::Unselect()
{
    CVeBaseChunk::Unselect();
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->Unselect();
    }
    if (GetArpeggio())
        GetArpeggio()->Unselect();
}

void CVerticalEventChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CVeBaseChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nGraceType));
    for (const CDurationChunk* pChunk : m_voices) {
        // A copy writes 0 for a voice that is not marked, so the record does not name a chunk that
        // SaveSubChunks, using the same test, leaves out.
        const bool written = pChunk && (!bCopyOnly || pChunk->IsToCopy());
        saver.AddNumber(static_cast<uint32_t>(written ? pChunk->GetID() : 0));
    }
    saver.AddNumber(static_cast<uint32_t>(GetArpeggio() ? GetArpeggio()->GetID() : 0));
    // One byte is enough because SetLyricLineDirect accepts no line above 254, which limits the
    // list to 255 lines.
    saver.AddNumber(static_cast<uint8_t>(m_lyrics.size()));
    for (const CLyricSyllabe& syllable : m_lyrics)
        syllable.SaveSelf(saver);
}

void CVerticalEventChunk::SaveSubChunks(CZAZSaver& saver, bool bCopyOnly)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk && (!bCopyOnly || pChunk->IsToCopy()))
            pChunk->Save(saver, bCopyOnly);
    }
    if (GetArpeggio() && (!bCopyOnly || GetArpeggio()->IsToCopy()))
        GetArpeggio()->Save(saver, bCopyOnly);
}

// Searches the direct sub-chunks, not the notes inside a chord.
CChunk* CVerticalEventChunk::FindSubChunkByID(uint32_t id)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk && pChunk->GetID() == id)
            return pChunk;
    }
    return GetArpeggio() && GetArpeggio()->GetID() == id ? GetArpeggio() : nullptr;
}

int CVerticalEventChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

void CVerticalEventChunk::SetupAccidentalModifiers(CAccidentalModifiers& modifiers)
{
    RunAccidentalPass(this, CVisitingVe::kStaffOwn, modifiers);
}

CDurationChunk* CVerticalEventChunk::GetVoiceChunk(int nSlot) const
{
    // An index out of range answers null just like an empty slot, so callers may pass a slot
    // without checking it.
    return nSlot >= 0 && nSlot < kVoices ? m_voices[static_cast<size_t>(nSlot)] : nullptr;
}

CDurationChunk* CVerticalEventChunk::GetStemByDrawPriority(uint8_t nPriority) const
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk && pChunk->GetDrawPriority() == nPriority)
            return pChunk;
    }
    return nullptr;
}

int32_t CVerticalEventChunk::GetRecogPosLeft() const
{
    int32_t result = INT32_MAX;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            result = std::min(result, pChunk->GetRecogPosLeft());
    }
    return result;
}

int32_t CVerticalEventChunk::GetRecogPosRight() const
{
    int32_t result = 0;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            result = std::max(result, pChunk->GetRecogPosRight());
    }
    return result;
}

int32_t CVerticalEventChunk::GetRecogPosTop() const
{
    int32_t result = INT32_MAX;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            result = std::min(result, pChunk->GetRecogPosTop());
    }
    return result;
}

int32_t CVerticalEventChunk::GetRecogPosBottom() const
{
    int32_t result = 0;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            result = std::max(result, pChunk->GetRecogPosBottom());
    }
    return result;
}

void CVerticalEventChunk::SetupDravingPriorityByRecognition()
{
    constexpr int kFirstRecognisedPriority = 10;
    std::array<bool, kVoices> ranked{};
    // Each round picks the leftmost voice not yet ranked and ends when none is left. With left
    // edges 300, 120, none and 120 in slots 0 to 3, slot 1 gets 10, slot 3 gets 11 and slot 0 gets
    // 12; the strict comparison is what keeps slot 1 ahead of slot 3.
    for (int nRank = 0;; ++nRank) {
        int nNext = -1;
        for (int nSlot = 0; nSlot < kVoices; ++nSlot) {
            if (m_voices[nSlot] && !ranked[nSlot]
                && (nNext < 0 || m_voices[nSlot]->GetRecogPosLeft() < m_voices[nNext]->GetRecogPosLeft()))
                nNext = nSlot;
        }
        if (nNext < 0)
            return;
        ranked[nNext] = true;
        m_voices[nNext]->SetParamDirect(kStemParamDrawPriority, kFirstRecognisedPriority + nRank);
    }
}

CRecogRect CVerticalEventChunk::GetRecogRectUnion() const
{
    CRecogRect rect;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            rect.Union(pChunk->GetRecogRectUnion());
    }
    return rect;
}

void CVerticalEventChunk::CalcRecogNoteheadWidth(int& nSum, int& nCount) const
{
    for (const CDurationChunk* pChunk : m_voices) {
        // The tag is checked first, as the static cast below does no check of its own. The totals
        // are added to, so the caller sets them to 0 before the first event.
        if (pChunk && pChunk->GetTag() == CStemChunk::kTag)
            static_cast<const CStemChunk*>(pChunk)->CalcRecogNoteheadWidth(nSum, nCount);
    }
}

CNoteChunk* CVerticalEventChunk::Recog_FindNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const
{
    CNoteChunk* pBest = nullptr;
    nDistance = INT32_MAX;
    for (const CDurationChunk* pChunk : m_voices) {
        if (!pChunk || pChunk->GetTag() != CStemChunk::kTag)
            continue;
        int distance = 0;
        CNoteChunk* pNote = static_cast<const CStemChunk*>(pChunk)->Recog_FindNoteHeadForTie(arc, bEnd, distance);
        // The test on pBest accepts the first note whatever its distance. After that a note must
        // be strictly nearer, so on a tie the lower slot wins.
        if (pNote && (!pBest || distance < nDistance)) {
            pBest = pNote;
            nDistance = distance;
        }
    }
    return pBest;
}

void CVerticalEventChunk::PostRecogRecalculation()
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->PostRecogRecalculation();
    }
}

bool CVerticalEventChunk::InsertDurationChunk(CDurationChunk* pChunk)
{
    // A chunk that is already here counts as inserted and stays in its slot, even if its voice
    // number names another. Null answers false.
    if (!pChunk || FindStem(pChunk) >= 0)
        return pChunk != nullptr;
    int slot = pChunk->GetVoice();
    // With slots 0 and 1 taken, a chunk with voice -1 goes to slot 2. When all four are taken the
    // search gives -1 again, which CanAddVoice then rejects.
    if (slot < 0)
        slot = FindFreeVoice();
    if (!CanAddVoice(slot))
        return false;
    m_voices[static_cast<size_t>(slot)] = pChunk;
    pChunk->SetParentVE(this);
    // Written back so that the chunk's number and its slot agree, also when the slot was chosen
    // here.
    pChunk->SetVoice(slot);
    ManageStemPositions();
    return true;
}

void CVerticalEventChunk::RemoveDurationChunk(CDurationChunk* pChunk)
{
    const int slot = FindStem(pChunk);
    if (slot < 0)
        return;
    // The event will no longer delete the chunk. The chunk's parent pointer and voice number are
    // not touched here.
    m_voices[static_cast<size_t>(slot)] = nullptr;
    ManageStemPositions();
}

void CVerticalEventChunk::ManageStemPositions()
{
    CVerticalEventOrganizer::Request(this);
}

int CVerticalEventChunk::FindStem(const CDurationChunk* pChunk) const
{
    // Without this check, null would match the first empty slot and be reported as found.
    if (!pChunk)
        return -1;
    const auto found = std::find(m_voices.begin(), m_voices.end(), pChunk);
    return found == m_voices.end() ? -1 : static_cast<int>(found - m_voices.begin());
}

bool CVerticalEventChunk::HasStems() const
{
    return std::any_of(m_voices.begin(), m_voices.end(), [](const CDurationChunk* p) { return p != nullptr; });
}

int CVerticalEventChunk::FindFreeVoice() const
{
    const auto found = std::find(m_voices.begin(), m_voices.end(), nullptr);
    return found == m_voices.end() ? -1 : static_cast<int>(found - m_voices.begin());
}

bool CVerticalEventChunk::CanAddVoice(int nSlot) const
{
    return nSlot >= 0 && nSlot < kVoices && !m_voices[static_cast<size_t>(nSlot)];
}

int CVerticalEventChunk::GetVoicesCount(bool bStemsOnly) const
{
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [bStemsOnly](const CDurationChunk* p) {
        return p && (!bStemsOnly || p->GetTag() == CStemChunk::kTag);
    }));
}

// Steps through the occupied slots, rests included, starting with null. With slots 0 and 2 filled,
// null gives slot 0, its chunk gives slot 2, and that one gives null.
CDurationChunk* CVerticalEventChunk::GetNextStem(const CDurationChunk* pChunk) const
{
    const int from = pChunk ? FindStem(pChunk) + 1 : 0;
    // A chunk that is not in this event makes FindStem answer -1, so from becomes 0. Going on
    // would restart the walk at the first slot, and a caller's loop might not end.
    if (pChunk && from == 0)
        return nullptr;
    for (int slot = from; slot < kVoices; ++slot) {
        if (m_voices[static_cast<size_t>(slot)])
            return m_voices[static_cast<size_t>(slot)];
    }
    return nullptr;
}

namespace {

// Visits the notes of the chords slot by slot. The dynamic cast of an empty slot or a rest gives
// null, which skips both. The notes are passed on as changeable, so the setters below can use the
// same walk as the getters.
template <class F>
void ForEachNote(const std::array<CDurationChunk*, CVerticalEventChunk::kVoices>& voices, F f)
{
    for (const CDurationChunk* pChunk : voices) {
        if (const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk)) {
            for (CNoteChunk* pNote : pStem->GetNotes())
                f(*pNote);
        }
    }
}

} // namespace

int CVerticalEventChunk::GetNumberNotes() const
{
    int count = 0;
    ForEachNote(m_voices, [&count](const CNoteChunk&) { ++count; });
    return count;
}

int CVerticalEventChunk::GetVelocity() const
{
    int count = 0;
    int sum = 0;
    ForEachNote(m_voices, [&](const CNoteChunk& note) {
        ++count;
        sum += note.GetVelocity();
    });
    // The mean is cut to a whole number: 60 and 71 give 131 / 2 = 65. An event without notes gives
    // 0 instead of dividing by zero.
    return count ? sum / count : 0;
}

int CVerticalEventChunk::GetBaseVelocity() const
{
    int count = 0;
    int sum = 0;
    ForEachNote(m_voices, [&](const CNoteChunk& note) {
        ++count;
        sum += note.GetBaseVelocity();
    });
    return count ? sum / count : 0;
}

void CVerticalEventChunk::SetVelocity(CScoreOperator* pOperator, int nVelocity)
{
    // Each note gets the same value, so differences between the notes of a chord are lost.
    ForEachNote(m_voices, [&](CNoteChunk& note) { note.SetVelocity(pOperator, nVelocity); });
}

void CVerticalEventChunk::SetBaseVelocity(CScoreOperator* pOperator, int nVelocity)
{
    ForEachNote(m_voices, [&](CNoteChunk& note) { note.SetBaseVelocity(pOperator, nVelocity); });
}

int32_t CVerticalEventChunk::GetVoiceTimeDur(int nSlot, bool bNotated) const
{
    const CDurationChunk* pChunk = GetVoiceChunk(nSlot);
    return pChunk ? pChunk->GetLogTimeDur(bNotated) : 0;
}

int32_t CVerticalEventChunk::GetMaxTimeDur(bool bNotated) const
{
    int32_t longest = 0;
    for (int slot = 0; slot < kVoices; ++slot)
        longest = std::max(longest, GetVoiceTimeDur(slot, bNotated));
    return longest;
}

int32_t CVerticalEventChunk::GetMinTimeDur(bool bNotated) const
{
    int32_t shortest = 0;
    for (int slot = 0; slot < kVoices; ++slot) {
        const int32_t ticks = GetVoiceTimeDur(slot, bNotated);
        // A length of 0 stands for an empty slot and is passed over, as is a voice that really
        // lasts 0 ticks. Lengths of 0, 480, 240 and 0 give 240, and 0 comes back when no voice has
        // a length.
        if (ticks != 0 && (shortest == 0 || ticks < shortest))
            shortest = ticks;
    }
    return shortest;
}

int CVerticalEventChunk::GetMaxDur() const
{
    // Compares the values of GetDuration, not ticks. The -1 remains when there is no voice, which
    // keeps an empty event apart from a duration of 0.
    int largest = -1;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            largest = std::max(largest, pChunk->GetDuration());
    }
    return largest;
}

int CVerticalEventChunk::GetMinDur() const
{
    int smallest = -1;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk && (smallest < 0 || pChunk->GetDuration() < smallest))
            smallest = pChunk->GetDuration();
    }
    return smallest;
}

CMeasure* CVerticalEventChunk::GetMeasure() const
{
    // Asked for every note the mirror converts: the tag answers where a cast would walk the
    // class graph.
    return TagCast<CMeasure>(GetParentMeasureObject());
}

namespace {

using MeasureStep = CMeasureChunk* (CMeasure::*)(const CMeasureChunk*, uint32_t) const;

CVerticalEventChunk* WalkEvents(const CVerticalEventChunk* pFrom, MeasureStep step, bool bSkipGrace)
{
    const CMeasure* pMeasure = pFrom->GetMeasure();
    if (!pMeasure)
        return nullptr;
    for (CMeasureChunk* pChunk = (pMeasure->*step)(pFrom, CVerticalEventChunk::kTag); pChunk;
         pChunk = (pMeasure->*step)(pChunk, CVerticalEventChunk::kTag)) {
        // The cast relies on step having been asked for chunks with the tag of vertical events.
        auto* pVE = static_cast<CVerticalEventChunk*>(pChunk);
        if (!bSkipGrace || pVE->GetGraceType() == kGraceNone)
            return pVE;
    }
    return nullptr;
}

} // namespace

CVerticalEventChunk* CVerticalEventChunk::GetNextVE(bool bSkipGrace) const
{
    return WalkEvents(this, &CMeasure::GetNextChunk, bSkipGrace);
}

CVerticalEventChunk* CVerticalEventChunk::GetPrevVE(bool bSkipGrace) const
{
    return WalkEvents(this, &CMeasure::GetPrevChunk, bSkipGrace);
}

// Clears the time on the event and the shares on its voices together, so that no voice keeps a
// share from an earlier calculation.
void CVerticalEventChunk::ResetGraceDurationData()
{
    m_nGraceTime = 0;
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->SetGraceShare(0);
    }
}

CLyricSyllabe CVerticalEventChunk::GetLyric(uint32_t nLine) const
{
    return nLine < m_lyrics.size() ? m_lyrics[nLine] : CLyricSyllabe();
}

int32_t CVerticalEventChunk::GetLyricWidth(uint32_t nLine) const
{
    return nLine < m_lyrics.size() ? m_lyrics[nLine].GetWidth() : 0;
}

int CVerticalEventChunk::GetNumNonEmptyLyric() const
{
    return static_cast<int>(
        std::count_if(m_lyrics.begin(), m_lyrics.end(), [](const CLyricSyllabe& s) { return !s.IsEmpty(); }));
}

bool CVerticalEventChunk::SetLyricLineDirect(const CLyricSyllabe& syllable, uint32_t nLine)
{
    if (nLine > kMaxLyricLine)
        return false;
    // Blanking a line that does not exist is already done, so the list is not grown for it.
    if (syllable.IsEmpty() && nLine >= m_lyrics.size())
        return true;
    // The syllable may be one of this event's own lines, which growing the list moves.
    const CLyricSyllabe copy = syllable;
    if (nLine >= m_lyrics.size())
        m_lyrics.resize(nLine + 1);
    m_lyrics[nLine] = copy;
    // The measure's count of lyric lines follows with that class.
    if (copy.IsEmpty())
        OptimizeLyric();
    // Only the first line sounds.
    if (nLine == 0)
        MirrorLyric(this);
    return true;
}

void CVerticalEventChunk::OptimizeLyric()
{
    if (m_lyrics.empty() || !m_lyrics.back().IsEmpty())
        return;
    // Just the blank lines at the end go. A blank line between two others must stay, because a
    // line's index is its place: "la", blank, "lo", blank shrinks to three lines.
    while (!m_lyrics.empty() && m_lyrics.back().IsEmpty())
        m_lyrics.pop_back();
}

CVisitingVe* CVerticalEventChunk::GetVisitingVe(uint32_t nSide, bool)
{
    if (nSide != CVisitingVe::kStaffAbove && nSide != CVisitingVe::kStaffBelow)
        return nullptr;
    if (CVisitingVe* pVisiting = nSide == CVisitingVe::kStaffAbove ? GetVisitingUp() : GetVisitingDown())
        return pVisiting;
    CMeasure* pMeasure = GetMeasure();
    CSystemManager* pManager = pMeasure && pMeasure->GetStaff() ? pMeasure->GetSystemManager() : nullptr;
    if (!pManager || !pManager->GetIdGenerator())
        return nullptr;
    // The id is taken first, whether or not a neighbouring measure exists.
    const uint32_t id = pManager->GetIdGenerator()->GetNewID();
    CMeasure* pNeighbour =
        nSide == CVisitingVe::kStaffAbove ? pMeasure->GetUpMeasure(false) : pMeasure->GetDownMeasure(false);
    if (!pNeighbour)
        return nullptr;
    CVisitingVe*& pVisiting =
        nSide == CVisitingVe::kStaffAbove ? EnsureCompanions().pVisitingUp : EnsureCompanions().pVisitingDown;
    pVisiting = new CVisitingVe(id, this, nSide);
    pVisiting->SetLogicalPos(GetLogicalPos());
    pNeighbour->InsertChunk(pVisiting);
    pNeighbour->SetupClefAndSignaturesinVEs();
    return pVisiting;
}

const CVeBaseChunk* CVerticalEventChunk::GetInForceForSide(uint32_t nSide) const
{
    const CVisitingVe* pVisiting = nSide == CVisitingVe::kStaffAbove   ? GetVisitingUp()
                                   : nSide == CVisitingVe::kStaffBelow ? GetVisitingDown()
                                                                       : nullptr;
    if (pVisiting)
        return pVisiting;
    return this;
}

const CAccidentalModifiers& CVerticalEventChunk::GetAccidentalModifiers(uint32_t nSide)
{
    if (const CVisitingVe* pVisiting = GetVisitingVe(nSide, false))
        return pVisiting->GetAccidentalsAfter();
    return GetAccidentalsAfter();
}

void CVerticalEventChunk::RemoveVisitingVE(const CVisitingVe* pVisiting)
{
    if (!m_pCompanions)
        return;
    if (m_pCompanions->pVisitingUp == pVisiting)
        m_pCompanions->pVisitingUp = nullptr;
    if (m_pCompanions->pVisitingDown == pVisiting)
        m_pCompanions->pVisitingDown = nullptr;
}

void CVerticalEventChunk::MoveTo(CScoreOperator* pOperator, int nPosition)
{
    // The spans anchored here keep the event inside them; they take their stems again once the
    // event stands at its new place.
    const std::vector<CLongChunkData*> followed = FollowAnchoredSpans(pOperator, nPosition);
    // With an arpeggio the move is handed over to it, because its other events have to come along.
    // Code that must shift this event alone calls MoveTo_NoArpeggioMove.
    if (GetArpeggio())
        GetArpeggio()->MoveTo(pOperator, nPosition, true, true);
    else
        MoveTo_NoArpeggioMove(pOperator, nPosition);
    CheckFollowedSpans(pOperator, followed);
}

void CVerticalEventChunk::MoveTo_NoArpeggioMove(CScoreOperator* pOperator, int nPosition)
{
    CVeBaseChunk::MoveTo(pOperator, nPosition);
    for (CVisitingVe* pVisiting : {GetVisitingUp(), GetVisitingDown()}) {
        if (pVisiting)
            pVisiting->MoveTo(pOperator, nPosition);
    }
    // A measure being spaced has set its events up where a move changed their order.
    if (CMeasure* pMeasure = GetMeasure(); pMeasure && !CMeasureSpacingScope::For(pMeasure))
        pMeasure->SetupClefAndSignaturesinVEs();
}

// Stores the home but does not register with it; GetVisitingVe enters the pointer on the home's
// side.
CVisitingVe::CVisitingVe(uint32_t id, CVerticalEventChunk* pHome, uint32_t nRelation)
    : CVeBaseChunk(id, kTag), m_pHome(pHome), m_nRelation(nRelation)
{}

CVisitingVe::~CVisitingVe()
{
    if (m_pHome)
        m_pHome->RemoveVisitingVE(this);
}

void CVisitingVe::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

int CVisitingVe::GetMainCommand(CStaffRect*)
{
    return 0;
}

void CVisitingVe::Save(CZAZSaver&, bool) {}

void CVisitingVe::SetupAccidentalModifiers(CAccidentalModifiers& modifiers)
{
    RunAccidentalPass(m_pHome, m_nRelation, modifiers);
}

bool CVisitingVe::Remove(CScoreOperator*, CStaffRect*)
{
    if (auto* pMeasure = dynamic_cast<CMeasure*>(GetParentMeasureObject()))
        pMeasure->RemoveChunk(this, true, nullptr);
    return true;
}

void CVisitingVe::MoveTo(CScoreOperator* pOperator, int nPosition)
{
    CVeBaseChunk::MoveTo(pOperator, nPosition);
    // Run after the move, so the tables are worked out in the new order of the measure's events.
    if (auto* pMeasure = dynamic_cast<CMeasure*>(GetParentMeasureObject()))
        pMeasure->SetupClefAndSignaturesinVEs();
}

int CVerticalEventChunk::CalculateLeftSize() const
{
    int nSize = 0;
    for (int nSlot = 0; nSlot < 4; ++nSlot) {
        if (const CDurationChunk* pChunk = GetVoiceChunk(nSlot))
            nSize = std::max(nSize, pChunk->CalculateLeftSize());
    }
    return nSize;
}

int CVerticalEventChunk::CalculateRightSize() const
{
    int nSize = 0;
    for (int nSlot = 0; nSlot < 4; ++nSlot) {
        if (const CDurationChunk* pChunk = GetVoiceChunk(nSlot))
            nSize = std::max(nSize, pChunk->CalculateRightSize());
    }
    return nSize;
}

} // namespace vq
