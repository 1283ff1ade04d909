/*
 * Holds a beam as a list of stems and rests, hands them out to pieces that each belong to one
 * measure, and works out the line the stems reach to and the beam lines drawn between them.
 * Loading and association fill the beam's list. CheckMeasures then sorts it, rebuilds the pieces
 * and refills their lists, and RecalculateSelf lays out those pieces, so it has to run after
 * CheckMeasures. Edits take one of two ways: an operator that records gets an atom, otherwise the
 * matching Direct method changes the beam at once. Chunks point back to both their beam and their
 * piece, and these pointers have to be kept in step with the lists.
 */
#include "Score/Symbols/Notes/BeamChunkData.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Load fills the list at this index and ConnectSelfTo looks ids up in it, so both depend on the
// same number.
constexpr size_t kMemberList = 2;
constexpr uint32_t kBeamChunkDataTabStemTag = ZAZTag("tstm");
// Masks 0x2F000000 out of a height word, so that other staff bits can be or-ed in while the pitch
// in the low 24 bits stays.
constexpr uint32_t kOtherBits = 0xd0ffffff;

// A duration of 5 gives one beam line and 6 gives two. A null chunk gives 0, so a missing
// neighbour shares no lines.
int LineCount(const CDurationChunk* pChunk)
{
    return pChunk ? pChunk->GetDuration() - 4 : 0;
}

// Steps of a staff in extended pitches without staff bits: 256 to a step, two steps to a line
// distance.
constexpr int64_t kStepEx = 256;
constexpr int64_t kPitchExPerLineDistance = 2 * kStepEx;
// How far a beam keeps from the heads its stems leave: five steps, as it does on one staff.
constexpr int64_t kBeamClearance = 5 * kStepEx;
// The pitch part of a height is its low 24 bits; a line clamped to this cannot spill into the
// staff bits.
constexpr int64_t kPitchExWithoutStaff = 0xFFFFFF;

int64_t BottomLineEx(const CMeasure& measure)
{
    return int64_t{measure.GetFavouriteMeasureParam(CMeasure::kBottomLineStep)} * kStepEx;
}

// Lines lie two steps apart: with five lines the top one is (5 - 1) x 2 x 256 = 2048 above the
// bottom one.
int64_t TopLineEx(const CMeasure& measure)
{
    return BottomLineEx(measure) + (int64_t{measure.GetFavouriteMeasureParam(CMeasure::kLineCount)} - 1) * 2 * kStepEx;
}

} // namespace

CBeamChunk::CBeamChunk(uint32_t id, CBeamChunkData* pData) : TSpanPiece(id, kTag, pData) {}

// The stems outlive the piece, so their pointers to it are cleared here.
CBeamChunk::~CBeamChunk()
{
    UnassociateAllStems();
}

int CBeamChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

// A chunk listed twice would be drawn twice, so it is added once. The chunk must not be null, and
// a piece that held it before is not told: AssociateStemsInMeasures therefore empties all pieces
// first.
void CBeamChunk::AssociateStem(CDurationChunk* pChunk)
{
    if (std::find(m_stems.begin(), m_stems.end(), pChunk) == m_stems.end())
        m_stems.push_back(pChunk);
    pChunk->SetBeamPiece(this);
}

void CBeamChunk::UnassociateStem(CDurationChunk* pChunk)
{
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pChunk), m_stems.end());
    // The chunk may already belong to another piece; only a pointer to this one is cleared.
    if (pChunk && pChunk->GetBeamPiece() == this)
        pChunk->SetBeamPiece(nullptr);
}

void CBeamChunk::UnassociateAllStems()
{
    std::vector<CDurationChunk*> stems;
    stems.swap(m_stems);
    for (CDurationChunk* pChunk : stems) {
        if (pChunk->GetBeamPiece() == this)
            pChunk->SetBeamPiece(nullptr);
    }
    // The list's room comes back: the stems are associated again at once, at every beaming.
    if (m_stems.empty()) {
        // Clearing keeps the capacity, and the swap hands that buffer back to m_stems.
        stems.clear();
        m_stems.swap(stems);
    }
}

bool CBeamChunk::IsTabulatureBeam() const
{
    return m_pData && m_pData->IsTabulatureBeam();
}

// Makes one record per stem, with an extra record at either end for the neighbouring stems in
// other pieces. The left and right counts say how many lines run from the stem to each side; pPrev
// and pNext are null where the beam starts or ends.
void CBeamChunk::CalculateDrawingData(const CDurationChunk* pPrev, const CDurationChunk* pNext)
{
    const size_t count = m_stems.size();
    m_records.assign(count + 2, DrawRecord());
    // These references hold because m_records is not resized again below.
    DrawRecord& first = m_records.front();
    DrawRecord& last = m_records.back();
    first.right = first.own = pPrev ? LineCount(pPrev) : 0;
    last.left = last.own = pNext ? LineCount(pNext) : 0;
    // The closing record stands at the far edge of the piece, so lines that go on into the next
    // piece reach it.
    last.x = GetEndX() - GetBeginX();
    for (size_t i = 0; i < count; ++i) {
        DrawRecord& record = m_records[i + 1];
        record.x = GetChunkCurrentPos(m_stems[i]);
        record.own = LineCount(m_stems[i]);
        record.hookLeft = m_stems[i]->GetHalfBeamDirection() == 0;
    }
    // Two neighbours share as many lines as the one with fewer has. This needs a loop of its own,
    // as it reads the line count of the following record.
    for (size_t i = 1; i <= count; ++i) {
        DrawRecord& record = m_records[i];
        record.left = std::min(record.own, m_records[i - 1].own);
        record.right = std::min(record.own, m_records[i + 1].own);
    }
    // A stem with more lines than it shares on either side needs a hook for the rest. With line
    // counts 1, 2, 1 the middle stem has left = right = 1, and one side is raised to 2.
    for (size_t i = 1; i <= count; ++i) {
        DrawRecord& record = m_records[i];
        if (record.left == record.own || record.right == record.own)
            continue;
        // A hook must have a beam to lie along. The first stem hooks to the right unless lines
        // come in from an earlier piece and the stem asks for left, or it stands alone with
        // nothing after it. The last stem hooks to the left when nothing follows. Elsewhere the
        // stem's own half beam direction decides.
        bool left = false;
        if (i == 1) {
            if (count == 1 && last.left == 0)
                left = true;
            else
                left = first.right != 0 && record.hookLeft;
        } else {
            left = (i == count && last.left == 0) || record.hookLeft;
        }
        (left ? record.left : record.right) = record.own;
    }
}

// Brings the stem ends onto the straight line between the beam's two heights. With heights 10000
// and 11000, a total length of 200 and a stem 100 from the first, the end comes to 10000 + 100 x
// 1000 / 200 = 10500.
void CBeamChunk::CorrectStemsHeights()
{
    if (!m_pData || m_stems.empty())
        return;
    const int64_t left = m_pData->GetLeftPitchEx();
    const int64_t right = m_pData->GetRightPitchEx();
    // At least 1, so that a beam whose stems share one position does not divide by zero.
    const double total = std::max(m_pData->GetTotalLength(), 1);
    const int32_t offset = GetPrevLength();
    // The line starts at the beam's first stem, not at the edge of its measure. A piece with no
    // length before it subtracts that stem's position; later pieces add the length of the pieces
    // before them.
    const int32_t first = offset == 0 ? GetChunkCurrentPos(m_stems.front()) : 0;
    // Taken once: the first stem's direction changes as it meets the line.
    const bool inverted = m_pData->IsInverted();
    for (CDurationChunk* pChunk : m_stems) {
        // Rests and tablature stems stay in the beam but are not moved to the line.
        if (pChunk->GetTag() != CStemChunk::kTag)
            continue;
        const double d = static_cast<double>(GetChunkCurrentPos(pChunk) - first + offset)
                         * static_cast<double>(right - left) / total;
        SetChunkBeamPos(pChunk, static_cast<int32_t>(left + static_cast<int64_t>(d)), inverted);
    }
}

CBeamChunkData::CBeamChunkData(uint32_t id) : TSpanData(id, kTag) {}

// The beam does not own its stems: it only clears the pointers that still lead to it.
CBeamChunkData::~CBeamChunkData()
{
    std::vector<CDurationChunk*> stems;
    stems.swap(m_stems);
    for (CDurationChunk* pChunk : stems) {
        if (pChunk->GetBeam() == this)
            pChunk->SetBeam(nullptr);
    }
}

// A beam needs two stems to be complete, so it goes along with a copy only when at least two of
// them do.
bool CBeamChunkData::IsToCopy() const
{
    return std::count_if(m_stems.begin(), m_stems.end(), [](const CDurationChunk* p) { return p->IsToCopy(); }) >= 2;
}

// The order of the reads has to match the order in which SaveContents writes.
void CBeamChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    loader.LoadIDList(m_IDLists[kMemberList]);
    loader.GetNumber(m_nLeftHeight);
    loader.GetNumber(m_nRightHeight);
    loader.CheckRecordEnd();
    // While this is set, AssociateDirect and DeassociateDirect put off CheckMeasures, as the
    // measures may not be in order yet.
    m_bConnecting = true;
}

void CBeamChunkData::ConnectSelfTo(CScoreObject* pObject)
{
    // Every object the beam's lists name comes here while connecting: the tag sorts out the
    // others before any cast.
    const uint32_t tag = pObject->GetTag();
    const bool bMember = tag == CStemChunk::kTag || tag == kBeamChunkDataTabStemTag || tag == CRestChunk::kTag;
    auto* pChunk = bMember ? LikelyCast<CDurationChunk, CStemChunk, CRestChunk>(pObject) : nullptr;
    if (!pChunk) {
        CLongChunkData::ConnectSelfTo(pObject);
        return;
    }
    // A chunk that already has a beam keeps it, so when two beams list the same chunk the first to
    // connect gets it.
    if (m_IDLists.size() <= kMemberList || pChunk->GetBeam() || IsListed(pChunk))
        return;
    const auto& ids = m_IDLists[kMemberList];
    if (std::find(ids.begin(), ids.end(), pChunk->GetID()) == ids.end())
        return;
    // A stem's own record names its beam; one that names another keeps out of this one.
    if (auto* pStem = TagCast<CStemChunk>(pChunk); pStem && !pStem->NamesSpan_Load(GetID()))
        return;
    if (auto* pTab = TagCast<CTabulatureStemChunk>(pChunk); pTab && !pTab->NamesBeam_Load(GetID()))
        return;
    // Added in order of arrival; SortStems puts the list right later.
    m_stems.push_back(pChunk);
    pChunk->SetBeam(this);
}

void CBeamChunkData::OnFinishLoading()
{
    // No sort here: the staff's finishing checks every span it holds, and that check sorts the
    // stems once the measures have sorted their chunks and the chunks know their measure. Nothing
    // reads a beam's order in between, so a sort now would be undone without being used.
    m_bConnecting = false;
}

// Follows the first stem; a beam without stems counts as hidden.
bool CBeamChunkData::IsHidden() const
{
    return m_stems.empty() || m_stems.front()->IsHidden();
}

bool CBeamChunkData::IsListed(const CDurationChunk* pChunk) const
{
    return std::find(m_stems.begin(), m_stems.end(), pChunk) != m_stems.end();
}

// Returns an empty beam already held by the staff, or null when there is no staff or id generator.
// The caller has to associate the stems.
CBeamChunkData* CBeamChunkData::CreateBeam(CScoreOperator* pOperator, CStaff* pStaff)
{
    CScoreIdGenerator* pGenerator =
        pStaff && pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    if (!pGenerator)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        const uint32_t id = pOperator->GetNewID();
        RecordAtom(*pOperator, std::make_unique<COpLongChunkCreate>(pStaff, kTag, id, 0));
        // The atom makes the beam, so it is fetched from the staff by the id chosen for it.
        return dynamic_cast<CBeamChunkData*>(pStaff->FindLongChunkByID(id));
    }
    auto* pBeam = new CBeamChunkData(pGenerator->GetNewID());
    pStaff->AddLongSymbol(pBeam);
    return pBeam;
}

// Moves the stems after pChunk to a new beam and returns that beam. Breaking A B C D after B moves
// D, then C, and leaves A B here. Gives null, with nothing changed, when pChunk is not in the beam
// or is its last stem.
CBeamChunkData* CBeamChunkData::BreakBeamAfterStem(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    if (!IsListed(pChunk) || IsLastStem(pChunk))
        return nullptr;
    CBeamChunkData* pNew = CreateBeam(pOperator, dynamic_cast<CStaff*>(GetStaffObject()));
    if (!pNew)
        return nullptr;
    // The loop relies on Deassociate shortening m_stems at once, with or without recording. The
    // stem leaves this beam before it joins the other, so its beam pointer ends on the new one.
    while (GetLastStem() != pChunk) {
        CDurationChunk* pLast = GetLastStem();
        Deassociate(pOperator, pLast);
        pNew->Associate(pOperator, pLast);
    }
    pNew->RecalculateSelf();
    RecalculateSelf();
    return pNew;
}

// The mirror case: the stems ahead of pChunk move, so the beam returned is the earlier part.
// Breaking A B C D before C returns A B and leaves C D here.
CBeamChunkData* CBeamChunkData::BreakBeamBeforeStem(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    if (!IsListed(pChunk) || IsFirstStem(pChunk))
        return nullptr;
    CBeamChunkData* pNew = CreateBeam(pOperator, dynamic_cast<CStaff*>(GetStaffObject()));
    if (!pNew)
        return nullptr;
    while (GetFirstStem() != pChunk) {
        CDurationChunk* pFirst = GetFirstStem();
        Deassociate(pOperator, pFirst);
        pNew->Associate(pOperator, pFirst);
    }
    pNew->RecalculateSelf();
    RecalculateSelf();
    return pNew;
}

void CBeamChunkData::JoinBeamWith(CScoreOperator* pOperator, CBeamChunkData* pOther)
{
    // Joining a beam with itself would take off and put back stems without end.
    if (!pOther || pOther == this)
        return;
    while (CDurationChunk* pFirst = pOther->GetFirstStem()) {
        pOther->Deassociate(pOperator, pFirst);
        Associate(pOperator, pFirst);
    }
    // Without recording this deletes pOther, so the caller must not use that pointer afterwards.
    pOther->Remove(pOperator, nullptr);
    RecalculateSelf();
}

// A beam has to be held by the staff its stems stand on. It moves to that staff when they all
// share one, and is removed when they do not.
void CBeamChunkData::CorrectStaffAttachment(CScoreOperator* pOperator)
{
    if (m_stems.empty())
        return;
    auto staffOf = [](const CDurationChunk* pChunk) {
        const CMeasure* pMeasure = GetChunkMeasure(pChunk);
        return pMeasure ? pMeasure->GetStaff() : nullptr;
    };
    CStaff* pStaff = staffOf(m_stems.front());
    const bool split = std::any_of(m_stems.begin(), m_stems.end(),
                                   [&staffOf, pStaff](const CDurationChunk* p) { return staffOf(p) != pStaff; });
    // Remove may delete this object, so nothing after it may touch a member.
    if (split)
        Remove(pOperator, nullptr);
    else if (RecordsAtoms(pOperator) && pStaff && pStaff != GetStaffObject())
        RecordAtom(*pOperator, std::make_unique<COpLongChunkChangeStaff>(this, pStaff));
    else
        ChangeSpanStaff(this, pStaff);
}

void CBeamChunkData::SortStems()
{
    // The keys come from one walk of each measure the stems stand in: a key asked for at each
    // comparison would walk its measure's chunk list every time. Every beam is checked at each
    // load and layout, so the keys of a usual beam stay on the stack; a long one gets a buffer.
    constexpr size_t kShortBeam = 32;
    const size_t n = m_stems.size();
    std::array<std::pair<int, int>, kShortBeam> shortKeys;
    std::vector<std::pair<int, int>> longKeys(n > kShortBeam ? n : 0);
    std::pair<int, int>* pKeys = n > kShortBeam ? longKeys.data() : shortKeys.data();
    GetChunkSortKeys(m_stems, pKeys);
    // Stems come in their order as a beam is made, so most beams end at the check.
    if (std::is_sorted(pKeys, pKeys + n))
        return;
    // Sorts indices rather than stems, so that the keys stay matched to their stems: keys (2,0),
    // (1,0), (1,5) give the order 1, 2, 0. Being stable, it keeps stems with equal keys as they
    // were.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [pKeys](size_t a, size_t b) { return pKeys[a] < pKeys[b]; });
    std::vector<CDurationChunk*> sorted;
    sorted.reserve(n);
    for (const size_t i : order)
        sorted.push_back(m_stems[i]);
    m_stems = std::move(sorted);
}

// Brings the order, the pieces and the pieces' lists back in line with m_stems. Sorting comes
// first, because the front and back stems give the measures the pieces run between; an empty beam
// passes null for both.
void CBeamChunkData::CheckMeasures()
{
    m_bConnecting = false;
    SortStems();
    CMeasure* pFirst = m_stems.empty() ? nullptr : GetChunkMeasure(m_stems.front());
    CMeasure* pLast = m_stems.empty() ? nullptr : GetChunkMeasure(m_stems.back());
    RebuildSpanPieces(this, m_pieces, TagCast<CStaff>(GetStaffObject()), pFirst, pLast);
    AssociateStemsInMeasures();
}

// Walks stems and pieces side by side, and the piece index only moves forward, so both must be in
// measure order. A stem whose measure has no piece uses up the remaining pieces and ends the walk.
void CBeamChunkData::AssociateStemsInMeasures()
{
    for (CBeamChunk* pPiece : m_pieces)
        pPiece->UnassociateAllStems();
    size_t piece = 0;
    for (CDurationChunk* pChunk : m_stems) {
        const CMeasure* pMeasure = GetChunkMeasure(pChunk);
        while (piece < m_pieces.size() && m_pieces[piece]->GetParentMeasureObject() != pMeasure)
            ++piece;
        if (piece == m_pieces.size())
            break;
        m_pieces[piece]->AssociateStem(pChunk);
    }
}

// The total length comes first, as the stem heights are worked out as a share of it. Without
// pieces there is nothing to lay out.
void CBeamChunkData::RecalculateSelf()
{
    if (m_pieces.empty())
        return;
    m_nTotalLength = LayOutSpanPieces(m_pieces, GetChunkCurrentPos(GetFirstStem()), GetChunkCurrentPos(GetLastStem()));
    CorrectStemsHeights();
    CalculateDrawingData();
}

void CBeamChunkData::CorrectStemsHeights()
{
    for (CBeamChunk* pPiece : m_pieces)
        pPiece->CorrectStemsHeights();
}

// Each piece gets the nearest stems outside it, so that beam lines carry on across a measure's
// edge.
void CBeamChunkData::CalculateDrawingData()
{
    for (CBeamChunk* pPiece : m_pieces)
        pPiece->CalculateDrawingData(GetPrevStem(pPiece), GetNextStem(pPiece));
}

bool CBeamChunkData::IsUsefull()
{
    return !m_stems.empty() || !m_pieces.empty();
}

// A beam's ends are its first and last stems, so there are no end objects to keep.
void CBeamChunkData::SetEnd(CLongChunkEnd*) {}

void CBeamChunkData::RemoveEnd(CLongChunkEnd*) {}

// When recording, and while the staff still holds the beam, the removal goes through atoms.
// Otherwise the beam leaves the staff and deletes itself, and the caller must drop its pointer
// when this returns true.
bool CBeamChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject());
    if (RecordsAtoms(pOperator) && pStaff && pStaff->FindLongChunkByID(GetID()) == this) {
        pOperator->BeginOperation(0);
        // Each end is set to the height it already has, which puts both heights on record ahead of
        // the removal, within the same operation.
        SetLeftPitchEx(pOperator, m_nLeftHeight);
        SetRightPitchEx(pOperator, m_nRightHeight);
        const bool bRemoved = RecordSpanRemoval(*pOperator, this);
        pOperator->FinishOperation();
        return bRemoved;
    }
    // On failure the beam is left alive and unchanged.
    if (!pStaff || !pStaff->RemoveLongSymbol(this))
        return false;
    delete this;
    return true;
}

void CBeamChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    std::vector<uint32_t> ids;
    for (const CDurationChunk* pChunk : m_stems)
        ids.push_back(pChunk->GetID());
    // All stems are listed, also in a copy.
    saver.AddIDList(ids);
    saver.AddNumber(m_nLeftHeight);
    saver.AddNumber(m_nRightHeight);
}

int CBeamChunkData::GetVoice() const
{
    return m_stems.empty() ? -1 : m_stems.front()->GetVoice();
}

bool CBeamChunkData::IsComplete() const
{
    return m_stems.size() > 1;
}

// The place in the list does not matter here, as CheckMeasures sorts it. A beam that held the
// chunk before is not told, so callers that move a stem deassociate it first.
void CBeamChunkData::AssociateDirect(CDurationChunk* pChunk)
{
    if (!pChunk)
        return;
    pChunk->SetBeam(this);
    if (!IsListed(pChunk))
        m_stems.push_back(pChunk);
    if (!m_bConnecting)
        CheckMeasures();
}

void CBeamChunkData::DeassociateDirect(CDurationChunk* pChunk)
{
    if (!pChunk)
        return;
    if (pChunk->GetBeam() == this)
        pChunk->SetBeam(nullptr);
    // The piece is told directly because CheckMeasures may be put off; the test on its data leaves
    // another beam's piece alone.
    if (CBeamChunk* pPiece = pChunk->GetBeamPiece(); pPiece && pPiece->GetData() == this)
        pPiece->UnassociateStem(pChunk);
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pChunk), m_stems.end());
    if (!m_bConnecting)
        CheckMeasures();
}

// Drops the chunk from the lists without rebuilding the pieces or clearing the chunk's beam
// pointer. The chunk must still exist, as the pieces read its piece pointer.
void CBeamChunkData::ForgetMember(CDurationChunk* pChunk)
{
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pChunk), m_stems.end());
    for (CBeamChunk* pPiece : m_pieces)
        pPiece->UnassociateStem(pChunk);
}

void CBeamChunkData::Associate(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkAssociate>(this, pChunk));
    else
        AssociateDirect(pChunk);
}

void CBeamChunkData::Deassociate(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkDeassociate>(this, pChunk));
    else
        DeassociateDirect(pChunk);
}

// Both ends must be on one staff. When the staff bits differ, the other end takes the new ones and
// keeps its pitch: with the right end at 0x08001E00, a left height of 0x20002000 turns the right
// into 0x20001E00.
void CBeamChunkData::SetLeftPitchExDirect(int32_t nHeight)
{
    m_nLeftHeight = nHeight;
    if ((m_nRightHeight & kStaffBits) != (nHeight & kStaffBits))
        m_nRightHeight = static_cast<int32_t>((static_cast<uint32_t>(m_nRightHeight) & kOtherBits)
                                              | (static_cast<uint32_t>(nHeight) & kStaffBits));
}

void CBeamChunkData::SetRightPitchExDirect(int32_t nHeight)
{
    m_nRightHeight = nHeight;
    if ((m_nLeftHeight & kStaffBits) != (nHeight & kStaffBits))
        m_nLeftHeight = static_cast<int32_t>((static_cast<uint32_t>(m_nLeftHeight) & kOtherBits)
                                             | (static_cast<uint32_t>(nHeight) & kStaffBits));
}

void CBeamChunkData::SetLeftPitchEx(CScoreOperator* pOperator, int32_t nHeight)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpBeamPitchEx>(this, BeamPitchExTraits::kLeftEnd, nHeight));
    else
        SetLeftPitchExDirect(nHeight);
}

void CBeamChunkData::SetRightPitchEx(CScoreOperator* pOperator, int32_t nHeight)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpBeamPitchEx>(this, BeamPitchExTraits::kRightEnd, nHeight));
    else
        SetRightPitchExDirect(nHeight);
}

// Null for the last stem and for a chunk that is not in the beam.
CDurationChunk* CBeamChunkData::GetNextStem(const CDurationChunk* pChunk) const
{
    const auto found = std::find(m_stems.begin(), m_stems.end(), pChunk);
    return found == m_stems.end() || found + 1 == m_stems.end() ? nullptr : *(found + 1);
}

CDurationChunk* CBeamChunkData::GetPrevStem(const CDurationChunk* pChunk) const
{
    const auto found = std::find(m_stems.begin(), m_stems.end(), pChunk);
    return found == m_stems.end() || found == m_stems.begin() ? nullptr : *(found - 1);
}

CDurationChunk* CBeamChunkData::GetNextStem(const CBeamChunk* pPiece) const
{
    auto it = std::find(m_pieces.begin(), m_pieces.end(), pPiece);
    if (it == m_pieces.end())
        return nullptr;
    // Pieces without stems are passed over, so a measure in which the beam has no stem does not
    // break the link.
    for (++it; it != m_pieces.end(); ++it) {
        if (CDurationChunk* pChunk = (*it)->GetFirstStem())
            return pChunk;
    }
    return nullptr;
}

CDurationChunk* CBeamChunkData::GetPrevStem(const CBeamChunk* pPiece) const
{
    auto it = std::find(m_pieces.begin(), m_pieces.end(), pPiece);
    // Stops at the first piece, which has none before it, and does not start when pPiece is not in
    // the list.
    while (it != m_pieces.begin() && it != m_pieces.end()) {
        --it;
        if (CDurationChunk* pChunk = (*it)->GetLastStem())
            return pChunk;
    }
    return nullptr;
}

bool CBeamChunkData::IsFirstStem(const CDurationChunk* pChunk) const
{
    return !m_stems.empty() && m_stems.front() == pChunk;
}

bool CBeamChunkData::IsLastStem(const CDurationChunk* pChunk) const
{
    return !m_stems.empty() && m_stems.back() == pChunk;
}

bool CBeamChunkData::IsSecondStem(const CDurationChunk* pChunk) const
{
    return m_stems.size() > 1 && m_stems[1] == pChunk;
}

// With two stems, the first is also the second last.
bool CBeamChunkData::IsSecondLastStem(const CDurationChunk* pChunk) const
{
    return m_stems.size() > 1 && m_stems[m_stems.size() - 2] == pChunk;
}

// A negative height means the stem points down. A beam that starts with a rest or a tablature stem
// counts as not inverted.
bool CBeamChunkData::IsInverted() const
{
    const auto* pStem = TagCast<CStemChunk>(GetFirstStem());
    return pStem && pStem->GetHeight() < 0;
}

bool CBeamChunkData::IsGrace() const
{
    return GetFirstStem() && GetFirstStem()->GetGraceType() != 0;
}

// Comparing the two outer stems is enough, as the list is sorted.
bool CBeamChunkData::IsCrossMeasureBeam() const
{
    return !m_stems.empty() && GetChunkMeasure(m_stems.front()) != GetChunkMeasure(m_stems.back());
}

bool CBeamChunkData::IsTabulatureBeam() const
{
    const auto* pStaff = dynamic_cast<const CStaff*>(GetStaffObject());
    return pStaff && pStaff->IsTabulature();
}

// Lays a level beam between two staves when the heads lie on the own staff and on exactly one
// neighbour. Returns false with nothing changed in other cases, so that GetPitchesFromStems goes
// on with its usual way.
bool CBeamChunkData::SetAcrossTheStaves(CScoreOperator* pOperator)
{
    // The heads the stems leave, by their position words.
    std::vector<uint32_t> heads;
    for (const CDurationChunk* pChunk : m_stems) {
        if (pChunk->GetTag() == CStemChunk::kTag) {
            for (const CNoteChunk* pNote : static_cast<const CStemChunk*>(pChunk)->GetNotes())
                heads.push_back(pNote->GetPosition());
        }
    }
    const auto anyOn = [&heads](uint32_t nStaff) {
        return std::any_of(heads.begin(), heads.end(),
                           [nStaff](uint32_t position) { return (position & CNoteChunk::kSelectorMask) == nStaff; });
    };
    const bool bOwn = anyOn(NotePitch::kOwnStaff);
    const bool bAbove = anyOn(NotePitch::kStaffAbove);
    const bool bBelow = anyOn(NotePitch::kStaffBelow);
    // The two flags are equal both when no neighbour has heads and when both have; neither case
    // gives a single gap to lie in.
    if (!bOwn || bAbove == bBelow)
        return false;
    const CMeasure* pOwn = GetChunkMeasure(GetFirstStem());
    const CMeasure* pOther = !pOwn ? nullptr : bBelow ? pOwn->GetDownMeasure(false) : pOwn->GetUpMeasure(false);
    if (!pOther)
        return false;
    const CMeasure& upper = bBelow ? *pOwn : *pOther;
    const CMeasure& lower = bBelow ? *pOther : *pOwn;
    // The gap between the upper staff's bottom line and the lower staff's top line, and those
    // lines, in steps of the own staff.
    const int64_t unit = std::max(1, pOwn->GetFavouriteMeasureParam(CMeasure::kLineDistance));
    // Turns page distances into pitch units: 80 in all with a line distance of 8 is 10 line
    // distances, or 10 x 512 = 5120.
    const int64_t gap = (int64_t{upper.GetFavouriteMeasureParam(CMeasure::kBottomDistance)}
                         + lower.GetFavouriteMeasureParam(CMeasure::kTopDistance))
                        * kPitchExPerLineDistance / unit;
    const int64_t upperBottom = bBelow ? BottomLineEx(*pOwn) : TopLineEx(*pOwn) + gap;
    const int64_t lowerTop = upperBottom - gap;
    // Each starts beyond all heads so that the first one replaces it. Both are set in the end, as
    // heads exist on both sides of the gap.
    int64_t lowestUpper = INT64_MAX;
    int64_t highestLower = INT64_MIN;
    for (const uint32_t position : heads) {
        const uint32_t staff = position & CNoteChunk::kSelectorMask;
        // Heads on the other staff count steps by that staff's own lines, so each is measured from
        // the line facing the gap and then moved to where that line lies in the own staff's scale.
        const int64_t step = int64_t{position & ~CNoteChunk::kSelectorMask} * kStepEx;
        if (staff == NotePitch::kStaffBelow)
            highestLower = std::max(highestLower, step - TopLineEx(*pOther) + lowerTop);
        else if (staff == NotePitch::kStaffAbove)
            lowestUpper = std::min(lowestUpper, step - BottomLineEx(*pOther) + upperBottom);
        else if (bBelow)
            lowestUpper = std::min(lowestUpper, step);
        else
            highestLower = std::max(highestLower, step);
    }
    // Half way across the gap, as far from the heads on either side as it takes; where the heads
    // leave less room than that, half way between them.
    int64_t line = upperBottom - gap / 2;
    // Clamping needs a lower limit no greater than the upper one. With heads at 2048 and 6144 the
    // limits are 3328 and 4864, so a middle of 5120 becomes 4864. With heads at 4096 and 6144 the
    // limits cross, and the line goes half way, to 5120.
    if (highestLower + kBeamClearance <= lowestUpper - kBeamClearance)
        line = std::clamp(line, highestLower + kBeamClearance, lowestUpper - kBeamClearance);
    else
        line = highestLower + (lowestUpper - highestLower) / 2;
    const auto height = static_cast<int32_t>(kOwnStaff + std::clamp<int64_t>(line, 0, kPitchExWithoutStaff));
    SetLeftPitchEx(pOperator, height);
    SetRightPitchEx(pOperator, height);
    RecalculateSelf();
    // The stems took the side of the beam as they met it; they meet it once more from there, so
    // that each reaches the beam's far edge from its own side.
    RecalculateSelf();
    return true;
}

// Sets both heights afresh from the outer stems, then moves them clear of the notes. A beam that
// starts or ends with a rest or a tablature stem keeps its heights.
void CBeamChunkData::GetPitchesFromStems(CScoreOperator* pOperator)
{
    auto* pFirst = dynamic_cast<CStemChunk*>(GetFirstStem());
    auto* pLast = dynamic_cast<CStemChunk*>(GetLastStem());
    if (!pFirst || !pLast || pFirst->GetTag() != CStemChunk::kTag || pLast->GetTag() != CStemChunk::kTag)
        return;
    if (SetAcrossTheStaves(pOperator))
        return;
    auto naturalEnd = [](const CStemChunk* pStem) {
        return pStem->GetOwnHeight() >= 0 ? pStem->GetUpEnd(true) : pStem->GetDownEnd(true);
    };
    int32_t left = naturalEnd(pFirst);
    // The last stem is turned to the first one's side before its end is read, or the line would
    // run from one side of the notes to the other.
    if ((pFirst->GetOwnHeight() >= 0) != (pLast->GetOwnHeight() >= 0))
        pLast->Flip(pOperator, true);
    int32_t right = naturalEnd(pLast);

    const bool up = pFirst->GetOwnHeight() > 0;
    // Collects the staff bits of all stem ends. Only a result of exactly one of the two values
    // below is kept; a mix such as 0x28000000 falls back to 0x08000000.
    uint32_t bits = 0;
    for (const CDurationChunk* pChunk : m_stems)
        bits |= static_cast<uint32_t>(up ? pChunk->GetUpEnd(false) : pChunk->GetDownEnd(false)) & kStaffBits;
    if (bits != 0x20000000u && bits != 0x01000000u)
        bits = 0x08000000u;
    auto withBits = [bits](int32_t height) {
        return static_cast<int32_t>((static_cast<uint32_t>(height) & kOtherBits) | bits);
    };
    left = withBits(left);
    right = withBits(right);

    // Five staff steps beyond the outermost note of every stem; each end is cleared on its own.
    constexpr int32_t kClearance = 1280;
    for (const CDurationChunk* pChunk : m_stems) {
        const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk);
        if (!pStem)
            continue;
        // Leaving staff bits aside, an upward stem whose highest note is 35 asks for 35 x 256 +
        // 1280 = 10240, and an end lower than that is raised to it. Downward stems work the other
        // way from the lowest note.
        const int32_t v = ClampToInt32(up ? int64_t{pStem->GetHiPitch()} * 256 + kClearance
                                          : int64_t{pStem->GetLoPitch()} * 256 - kClearance);
        for (int32_t* pEnd : {&left, &right}) {
            // Heights with different staff bits are not on one scale, so they are not compared.
            if ((static_cast<uint32_t>(*pEnd) & kStaffBits) != (static_cast<uint32_t>(v) & kStaffBits))
                continue;
            *pEnd = up ? std::max(*pEnd, v) : std::min(*pEnd, v);
        }
    }
    SetLeftPitchEx(pOperator, left);
    SetRightPitchEx(pOperator, right);
    RecalculateSelf();
}

// Mirrors each end about the middle of its stem's notes. With notes 36 and 32 and a height of
// 10240, the new height is 68 x 256 - 10240 = 7168: 1536 above the middle becomes 1536 below it.
void CBeamChunkData::Flip(CScoreOperator* pOperator)
{
    const CDurationChunk* pFirst = GetFirstStem();
    const CDurationChunk* pLast = GetLastStem();
    if (!pFirst || !pLast)
        return;
    // Positions and heights read from a file may lie anywhere; the sums are made in 64 bits.
    const auto across = [](const CDurationChunk* pStem, int32_t nHeight) {
        return ClampToInt32((int64_t{pStem->GetHiPitch()} + pStem->GetLoPitch()) * 256 - nHeight);
    };
    SetLeftPitchEx(pOperator, across(pFirst, m_nLeftHeight));
    SetRightPitchEx(pOperator, across(pLast, m_nRightHeight));
    const auto* pFirstStem = dynamic_cast<const CStemChunk*>(pFirst);
    const auto* pLastStem = dynamic_cast<const CStemChunk*>(pLast);
    // RecalculateSelf takes the beam's side from the first stem's height, so stems that point up
    // are turned down before it runs.
    if (pFirstStem && pLastStem && !pFirstStem->IsStemDown() && !pLastStem->IsStemDown())
        SetWholeBeamInversion(pOperator, true);
    RecalculateSelf();
}

void CBeamChunkData::SetWholeBeamInversion(CScoreOperator* pOperator, bool bDown)
{
    if (!bDown)
        return;
    // Works on a copy, so that a change to m_stems while heights are being set cannot upset the
    // loop.
    const std::vector<CDurationChunk*> stems = m_stems;
    for (CDurationChunk* pChunk : stems) {
        auto* pStem = dynamic_cast<CStemChunk*>(pChunk);
        // Stems that already point down are left alone, so a second call changes nothing.
        if (pStem && pStem->GetTag() == CStemChunk::kTag && pStem->GetOwnHeight() > 0)
            pStem->SetHeight(pOperator, -pStem->GetOwnHeight());
    }
}

} // namespace vq
