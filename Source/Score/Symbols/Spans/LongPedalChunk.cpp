/*
 * Keeps a pedal line as a list of steps, sorted by place, instead of one begin and one end marker,
 * and covers it with one piece per measure from the first step to the last. CheckMeasures sorts
 * the steps, reuses or makes the pieces and ends in RecalculateSelf, which sets extents and
 * lengths and hands the steps out to the pieces. Lines, pieces and steps point at each other, so
 * their destructors unlink them from the other side. Steps also answer as controller events, and
 * visiting copies pass those calls to their owner. Edits run as atoms when the operator records
 * them, directly otherwise.
 */
#include "Score/Symbols/Spans/LongPedalChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpLongPedalAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"

#include <algorithm>

namespace vq {

namespace {

// Index of the load-time list of step ids, after the staff list 0 and the marker list 1.
constexpr size_t kStepList = 2;
constexpr int kSustainController = 64;
constexpr int kPressed = 127;

// A chunk outside any system gets -1 and so sorts before the ones that stand in the score.
int SystemIndex(const CMeasureChunk* pChunk)
{
    const CMeasure* pMeasure = PedalVisiting::MeasureOf(*pChunk);
    return pMeasure && pMeasure->GetSystem() ? pMeasure->GetSystem()->GetPosition() : -1;
}

void RemoveAll(std::vector<CLongPedalStepChunk*>& steps, const CLongPedalStepChunk* pStep)
{
    steps.erase(std::remove(steps.begin(), steps.end(), pStep), steps.end());
}

// The measure that holds the chunk deletes it while taking it out; a chunk in no measure is
// deleted here. Either way the pointer is dead afterwards.
void DeleteFromMeasure(CMeasureChunk* pChunk)
{
    if (CMeasure* pMeasure = PedalVisiting::MeasureOf(*pChunk))
        pMeasure->RemoveChunk(pChunk, true, nullptr);
    else
        delete pChunk;
}

} // namespace

CLongPedalChunkData::CLongPedalChunkData(uint32_t id, int nSubType) : CLongChunkData(id, kTag), m_nSubType(nSubType) {}

CLongPedalChunkData::~CLongPedalChunkData()
{
    // The list is moved out first, so that nothing called during the deletions can change the
    // vector being walked.
    const std::vector<CLongPedalChunk*> pieces = std::move(m_pieces);
    m_pieces.clear();
    for (CLongPedalChunk* pPiece : pieces) {
        // Without this the piece's destructor would call back into the line that is being
        // destroyed.
        pPiece->ForgetData();
        DeleteFromMeasure(pPiece);
    }
    const std::vector<CLongPedalStepChunk*> steps = std::move(m_steps);
    m_steps.clear();
    // A step that no measure took belongs to whoever read it, not to the line.
    for (CLongPedalStepChunk* pStep : steps) {
        // Cleared before the deletion for the same reason: a step that still knows its line calls
        // RemoveEnd on it.
        pStep->SetPedal(nullptr);
        if (CMeasure* pMeasure = PedalVisiting::MeasureOf(*pStep))
            pMeasure->RemoveChunk(pStep, true, nullptr);
    }
}

// Drops any earlier mark, then marks a selected line together with all its steps. A selected line
// without steps stays unmarked. The qualified calls set the mark on one object alone and bypass
// the overrides that pass it on.
bool CLongPedalChunkData::SelectedToCopy()
{
    CScoreObject::ToCopy(false);
    if (IsSelected()) {
        for (CLongPedalStepChunk* pStep : m_steps)
            pStep->CScoreObject::ToCopy(true);
        if (!m_steps.empty())
            CScoreObject::ToCopy(true);
    }
    return IsToCopy();
}

void CLongPedalChunkData::PrepareLoadData()
{
    CLongChunkData::PrepareLoadData();
    // Left empty rather than sized, because Load appends as many ids as the record counts.
    m_IDLists[kStepList].clear();
}

void CLongPedalChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    uint16_t subType = 0;
    uint16_t count = 0;
    loader.GetNumber(subType);
    loader.GetNumber(m_nBase);
    loader.GetNumber(m_nHeight);
    loader.GetNumber(count);
    m_nSubType = subType;
    // Each id takes 4 bytes: a count of 3 needs 12, so with 10 left the load fails before any id
    // is read, and a damaged count cannot drive the loop past the record.
    if (static_cast<size_t>(count) * 4 > loader.GetBytesLeft()) {
        loader.SetFailed("a pedal line lists more steps than its record holds");
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        loader.GetNumber(id);
        m_IDLists[kStepList].push_back(id);
    }
}

void CLongPedalChunkData::ConnectSelfTo(CScoreObject* pObject)
{
    // Only steps are linked here; the staff and everything else go to the base class.
    auto* pStep = dynamic_cast<CLongPedalStepChunk*>(pObject);
    if (!pStep) {
        CLongChunkData::ConnectSelfTo(pObject);
        return;
    }
    if (m_IDLists.size() <= kStepList)
        return;
    const auto& ids = m_IDLists[kStepList];
    // One line, once, and only the line the step's own record names: anything else would leave
    // a step in two lists or a list entry its step never clears.
    if (std::find(ids.begin(), ids.end(), pStep->GetID()) == ids.end() || pStep->GetPedalID_Load() != GetID()
        || pStep->GetPedal())
        return;
    // Steps arrive in the order the objects are connected, not by place; CheckMeasures sorts them
    // later.
    m_steps.push_back(pStep);
    pStep->SetPedal(this);
}

CStaff* CLongPedalChunkData::GetStaff() const
{
    return dynamic_cast<CStaff*>(GetStaffObject());
}

// Brings the pieces in line with the steps. Pieces whose measure is still covered are kept with
// their ids, missing ones are made, and the rest are deleted. If the last step moves back from the
// sixth measure to the fifth on a line that begins in the third, the pieces of measures three to
// five are reused and the sixth one goes.
void CLongPedalChunkData::CheckMeasures()
{
    SortSteps();
    // The old pieces wait in spare; whatever is still there after the walk has no measure on the
    // line any more.
    std::vector<CLongPedalChunk*> spare = std::move(m_pieces);
    m_pieces.clear();
    if (!m_steps.empty()) {
        CMeasure* pFirst = PedalVisiting::MeasureOf(*m_steps.front());
        const CMeasure* pLast = PedalVisiting::MeasureOf(*m_steps.back());
        CStaff* pStaff = GetStaff();
        // New pieces need ids from the staff's system manager. Without one only existing pieces
        // are reused, and measures lacking a piece stay without.
        CScoreIdGenerator* pGenerator =
            pStaff && pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
        for (CMeasure* pMeasure = pFirst; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
            auto reused = std::find_if(spare.begin(), spare.end(), [pMeasure](const CLongPedalChunk* pPiece) {
                return PedalVisiting::MeasureOf(*pPiece) == pMeasure;
            });
            if (reused != spare.end()) {
                m_pieces.push_back(*reused);
                spare.erase(reused);
            } else if (pGenerator) {
                auto* pPiece = new CLongPedalChunk(pGenerator->GetNewID(), this);
                pPiece->SetLogicalPos(CLongChunk::kPiecePosition);
                pMeasure->InsertChunk(pPiece);
                m_pieces.push_back(pPiece);
            }
            // Tested after the piece is handled, so the last measure gets its piece too, and a
            // line within one measure gets exactly one.
            if (pMeasure == pLast)
                break;
        }
    }
    for (CLongPedalChunk* pPiece : spare) {
        pPiece->ForgetData();
        DeleteFromMeasure(pPiece);
    }
    // Runs even when no piece was made or dropped, since steps may have moved inside their
    // measures.
    RecalculateSelf();
}

// Expects the pieces to match the steps' measures, as CheckMeasures leaves them. Without pieces it
// returns at once, and the total length keeps its former value.
void CLongPedalChunkData::RecalculateSelf()
{
    if (m_pieces.empty())
        return;
    // Every piece first spans its whole measure; the two ends of the line are trimmed afterwards.
    for (CLongPedalChunk* pPiece : m_pieces)
        pPiece->SetExtent(0, PedalVisiting::MeasureOf(*pPiece)->GetCurrentWidth());
    if (!m_steps.empty()) {
        CLongPedalChunk* pFirst = m_pieces.front();
        CLongPedalChunk* pLast = m_pieces.back();
        const CLongPedalStepChunk* pBegin = m_steps.front();
        const CLongPedalStepChunk* pEnd = m_steps.back();
        // Sets only the begin of the first piece, and the next call only the end of the last. When
        // both are the same piece, the second call must read back the begin just set, so the order
        // matters.
        pFirst->SetExtent(PedalVisiting::CurrentX(PedalVisiting::MeasureOf(*pBegin), pBegin->GetLogicalPos()),
                          pFirst->GetEndX());
        pLast->SetExtent(pLast->GetBeginX(),
                         PedalVisiting::CurrentX(PedalVisiting::MeasureOf(*pEnd), pEnd->GetLogicalPos()));
    }
    // A damaged piece's ends can lie at the ends of the int range: its length is taken wide, and
    // the sums are kept within it.
    const auto length = [](const CLongPedalChunk* pPiece) { return int64_t{pPiece->GetEndX()} - pPiece->GetBeginX(); };
    // Holds for each piece the length of the line before it, not its own length. Pieces 100, 200
    // and 50 long give 0, 100 and 300, with a total of 350.
    std::vector<int64_t> lengths;
    int64_t total = 0;
    for (const CLongPedalChunk* pPiece : m_pieces) {
        lengths.push_back(total);
        total += length(pPiece);
    }
    // The total is kept at 1 or more, even when the ends coincide or lie in reverse.
    m_nTotalLength = total < 2 ? 1 : ClampToInt32(total);
    int64_t after = 0;
    // Walks backwards to sum what follows each piece: for lengths 100, 200 and 50 the pieces get
    // 250, 50 and 0. The test lowers the unsigned index before the body uses it, so it never wraps
    // inside the loop.
    for (size_t i = m_pieces.size(); i-- > 0;) {
        m_pieces[i]->SetLengths(ClampToInt32(lengths[i]), ClampToInt32(after));
        after += length(m_pieces[i]);
    }
    ReassociateSteps();
}

// Hands each step to the piece of its measure in one walk over both lists, which works because
// both run in score order. With pieces in measures 1, 2 and 3 and steps in 1, 1 and 3, the first
// piece gets two steps, the second none and the third one.
void CLongPedalChunkData::ReassociateSteps()
{
    SortSteps();
    // Emptied first, since this runs on every association and layout and would otherwise list
    // steps twice.
    for (CLongPedalChunk* pPiece : m_pieces)
        pPiece->GetStepsHere().clear();
    size_t piece = 0;
    size_t step = 0;
    while (piece < m_pieces.size() && step < m_steps.size()) {
        // The piece index stays put after a match, because the next step may stand in the same
        // measure. A step whose measure has no piece uses up the remaining pieces, so it and the
        // steps after it are handed out only at the next layout.
        if (PedalVisiting::MeasureOf(*m_steps[step]) == PedalVisiting::MeasureOf(*m_pieces[piece]))
            m_pieces[piece]->GetStepsHere().push_back(m_steps[step++]);
        else
            ++piece;
    }
}

bool CLongPedalChunkData::IsUsefull()
{
    // A line needs a step to press and another to lift, so a single one is not enough.
    return m_steps.size() > 1;
}

// The line has no begin and end markers; steps join through ConnectSelfTo or AssociateDirect
// instead.
void CLongPedalChunkData::SetEnd(CLongChunkEnd*) {}

void CLongPedalChunkData::RemoveEnd(CLongChunkEnd* pMarker)
{
    // The cast succeeds while the step's own destructor runs, but would give null once the
    // destructor of its base class CLongChunkEnd has begun. A null matches nothing in the lists.
    ForgetStep(dynamic_cast<CLongPedalStepChunk*>(pMarker));
}

void CLongPedalChunkData::ForgetStep(CLongPedalStepChunk* pStep)
{
    RemoveAll(m_steps, pStep);
    // The measures' pieces draw and edit their own steps: a step gone (an undone insert) must
    // leave them too, not only when the next layout hands the steps out again.
    for (CLongPedalChunk* pPiece : m_pieces)
        RemoveAll(pPiece->GetStepsHere(), pStep);
}

int CLongPedalChunkData::GetSubType() const
{
    return m_nSubType;
}

bool CLongPedalChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    CStaff* pOwner = GetStaff();
    // The recorded road is taken only when the staff finds this very line under its id, since
    // atoms refer to lines that way.
    if (RecordsAtoms(pOperator) && pOwner && pOwner->FindLongChunkByID(GetID()) == this) {
        // The steps go one by one, each undoable; undo makes the line again with its kind, base
        // and height before its steps come back to it.
        COperationScope scope(pOperator, 0);
        // The height is set to the value it already has: nothing changes now, but a property atom
        // stands ahead of the removal.
        SetMainProperty(pOperator, GetHeight());
        // Walks a copy, because every step removed takes itself out of m_steps. They go last to
        // first, so undo brings them back first to last.
        const std::vector<CLongPedalStepChunk*> steps = m_steps;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            (*it)->Remove(pOperator, nullptr);
        return RecordSpanRemoval(*pOperator, this);
    }
    // Ends because each step's Remove takes it out of this list, which relies on every listed step
    // pointing back at this line.
    while (!m_steps.empty())
        m_steps.front()->Remove(pOperator, nullptr);
    if (CStaff* pStaff = GetStaff())
        pStaff->RemoveLongSymbol(this);
    // The destructor deletes the pieces as well, so a caller that came in through a piece must not
    // touch it afterwards.
    delete this;
    return true;
}

void CLongPedalChunkData::AddAllTemporaryChunks(CScoreObjectList& list)
{
    for (CLongPedalChunk* pPiece : m_pieces)
        list.AddTail(pPiece);
}

// Null until CheckMeasures has made pieces, as is the last association.
CLongChunk* CLongPedalChunkData::GetFirstMeasureAssociation()
{
    return m_pieces.empty() ? nullptr : m_pieces.front();
}

CLongChunk* CLongPedalChunkData::GetLastMeasureAssociation()
{
    return m_pieces.empty() ? nullptr : m_pieces.back();
}

void CLongPedalChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    // Kind, base, height and step ids must keep the order in which Load reads them. The kind is
    // narrowed to 16 bits here and widened again there.
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint16_t>(m_nSubType));
    saver.AddNumber(m_nBase);
    saver.AddNumber(m_nHeight);
    std::vector<uint32_t> ids;
    for (const CLongPedalStepChunk* pStep : m_steps)
        ids.push_back(pStep->GetID());
    saver.AddIDList(ids);
}

bool CLongPedalChunkData::HasBasePitchEx() const
{
    return true;
}

int CLongPedalChunkData::GetBasePitchEx() const
{
    return m_nBase;
}

void CLongPedalChunkData::SetBasePitchExDirect(int nPitchEx)
{
    m_nBase = nPitchEx;
}

// Answers no, although the height can still be read and set through the property value, as
// CopyParametersFrom and PasteCopyOfSelf do.
bool CLongPedalChunkData::HasProperty() const
{
    return false;
}

int CLongPedalChunkData::GetPropertyValue() const
{
    return m_nHeight;
}

void CLongPedalChunkData::SetPropertyValueDirect(int nValue)
{
    m_nHeight = nValue;
}

void CLongPedalChunkData::CopyParametersFrom(CScoreOperator*, CLongChunkData* pSource)
{
    // A source of another family changes nothing. From a pedal line the base and height are taken,
    // but not the kind or the steps.
    auto* pOther = dynamic_cast<CLongPedalChunkData*>(pSource);
    if (!pOther)
        return;
    SetBasePitchExDirect(pOther->GetBasePitchEx());
    SetPropertyValueDirect(pOther->GetPropertyValue());
}

// Moves a step to this line, out of any other line first, so that it is never listed by two. It
// makes no pieces: a step in a measure not yet covered needs CheckMeasures afterwards.
void CLongPedalChunkData::AssociateDirect(CLongPedalStepChunk* pStep)
{
    if (pStep->GetPedal() && pStep->GetPedal() != this)
        pStep->GetPedal()->DeassociateDirect(pStep);
    // Taking the step out before adding it keeps it listed once when it already belongs here. Its
    // place at the end does not matter, as ReassociateSteps sorts.
    RemoveAll(m_steps, pStep);
    m_steps.push_back(pStep);
    pStep->SetPedal(this);
    ReassociateSteps();
}

// Both directions of the link are cut, but the pieces keep their extents until the next layout.
void CLongPedalChunkData::DeassociateDirect(CLongPedalStepChunk* pStep)
{
    pStep->SetPedal(nullptr);
    ForgetStep(pStep);
}

void CLongPedalChunkData::Associate(CScoreOperator* pOperator, CLongPedalStepChunk* pStep)
{
    // A step that stands in no measure is linked directly even under a history.
    if (RecordsAtoms(pOperator) && pStep->GetParentMeasureObject())
        RecordAtom(*pOperator, std::make_unique<COpLongChunkAssociate>(this, pStep));
    else
        AssociateDirect(pStep);
}

void CLongPedalChunkData::Deassociate(CScoreOperator* pOperator, CLongPedalStepChunk* pStep)
{
    if (RecordsAtoms(pOperator) && pStep->GetParentMeasureObject())
        RecordAtom(*pOperator, std::make_unique<COpLongChunkDeassociate>(this, pStep));
    else
        DeassociateDirect(pStep);
}

// Orders by system first and by position within the measure second, so position 900 in system 2
// comes before position 10 in system 3. The sort is stable: steps at the same place keep their
// order. First and last step, and with them the pedal events, depend on this order.
void CLongPedalChunkData::SortSteps()
{
    std::stable_sort(m_steps.begin(), m_steps.end(), [](const CLongPedalStepChunk* a, const CLongPedalStepChunk* b) {
        const int systemA = SystemIndex(a);
        const int systemB = SystemIndex(b);
        return systemA != systemB ? systemA < systemB : a->GetLogicalPos() < b->GetLogicalPos();
    });
}

// The first entry is the first step by place only while the list is sorted, so a change of
// position must be followed by SortSteps.
CLongPedalStepChunk* CLongPedalChunkData::GetBegin() const
{
    return m_steps.empty() ? nullptr : m_steps.front();
}

CLongPedalStepChunk* CLongPedalChunkData::GetEnd() const
{
    return m_steps.empty() ? nullptr : m_steps.back();
}

bool CLongPedalChunkData::IsFirst(const CLongPedalChunk* pPiece) const
{
    return !m_pieces.empty() && m_pieces.front() == pPiece;
}

bool CLongPedalChunkData::IsLast(const CLongPedalChunk* pPiece) const
{
    return !m_pieces.empty() && m_pieces.back() == pPiece;
}

// Called by a piece that is being destroyed: the pointer is dropped and nothing is deleted.
void CLongPedalChunkData::RemoveMeasureAssociation(const CLongPedalChunk* pPiece)
{
    m_pieces.erase(std::remove(m_pieces.begin(), m_pieces.end(), pPiece), m_pieces.end());
}

CLongPedalChunkData* CLongPedalChunkData::PasteCopyOfSelf(CStaff* pStaff, CScoreOperator* pOperator,
                                                          const MeasureFinder& findMeasure, int32_t nShift) const
{
    // The new line's id is drawn by way of the staff's first measure, so a staff without measures
    // cannot take a copy.
    if (!pStaff || pStaff->GetNumMeasures() == 0 || !pStaff->GetMeasureRef(0))
        return nullptr;
    auto* pLine = new CLongPedalChunkData(NewChunkID(pOperator, pStaff->GetMeasureRef(0)), m_nSubType);
    pStaff->AddLongSymbol(pLine);
    pLine->SetBasePitchExDirect(m_nBase);
    pLine->SetPropertyValueDirect(m_nHeight);
    for (const CLongPedalStepChunk* pStep : m_steps) {
        const CMeasure* pSource = PedalVisiting::MeasureOf(*pStep);
        // The finder gets the step's old measure and unshifted position; the shift is applied
        // afterwards.
        CMeasure* pMeasure = pSource ? findMeasure(pSource->GetID(), pStep->GetLogicalPos()) : nullptr;
        int32_t position = pStep->GetLogicalPos() + nShift;
        // Carries a position past the end into the following measures: 50 beyond the end becomes
        // 50 in the next one, while a position exactly at the end stays. A step that runs out of
        // measures is left out of the copy.
        while (pMeasure && position > CMeasure::kMeasureEndPosition) {
            pMeasure = pMeasure->GetNextMeasure();
            position -= CMeasure::kMeasureEndPosition;
        }
        if (pMeasure)
            CLongPedalStepChunk::Create(pOperator, pMeasure, position, pLine);
    }
    // One layout after all steps, since creating them directly does not lay the line out.
    pLine->CheckMeasures();
    return pLine;
}

// The line joins the begin measure's staff. It returns null when a measure or that staff is
// missing, or when the recorded creation leaves no pedal line under the new id.
CLongPedalChunkData* CLongPedalChunkData::CreateLongPedal(CScoreOperator* pOperator, int nSubType,
                                                          CMeasure* pBeginMeasure, int nBeginX, CMeasure* pEndMeasure,
                                                          int nEndX)
{
    if (!pBeginMeasure || !pEndMeasure || !pBeginMeasure->GetStaff())
        return nullptr;
    CStaff* pStaff = pBeginMeasure->GetStaff();
    if (RecordsAtoms(pOperator)) {
        // Under a history the line and its steps come by atoms, so that undo takes them away
        // and redo brings them back under the same ids.
        COperationScope scope(pOperator, 0);
        // The id is drawn before the atom runs, because the new line can only be fetched from the
        // staff by that id.
        const uint32_t id = pOperator->GetNewID();
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, kTag, id, nSubType));
        auto* pMade = dynamic_cast<CLongPedalChunkData*>(pStaff->FindLongChunkByID(id));
        if (!pMade)
            return nullptr;
        // Each recorded Create ends with a layout atom of its own, so this road needs no
        // CheckMeasures at the end, unlike the direct one below.
        CLongPedalStepChunk::Create(pOperator, pBeginMeasure, nBeginX, pMade);
        CLongPedalStepChunk::Create(pOperator, pEndMeasure, nEndX, pMade);
        return pMade;
    }
    auto* pLine = new CLongPedalChunkData(NewChunkID(pOperator, pBeginMeasure), nSubType);
    pStaff->AddLongSymbol(pLine);
    CLongPedalStepChunk::Create(pOperator, pBeginMeasure, nBeginX, pLine);
    CLongPedalStepChunk::Create(pOperator, pEndMeasure, nEndX, pLine);
    pLine->CheckMeasures();
    return pLine;
}

CLongPedalChunk::CLongPedalChunk(uint32_t id, CLongPedalChunkData* pData) : CLongChunk(id, kTag), m_pData(pData) {}

CLongPedalChunk::~CLongPedalChunk()
{
    // Null when the line itself deletes the piece, which calls ForgetData first.
    if (m_pData)
        m_pData->RemoveMeasureAssociation(this);
}

uint32_t CLongPedalChunk::GetImportantID() const
{
    // All pieces of a line answer with the line's id; a piece without a line falls back to its
    // own.
    return m_pData ? m_pData->GetID() : GetID();
}

bool CLongPedalChunk::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    // The direct removal deletes this piece along with its line, so no member may be used after
    // the call.
    return m_pData && m_pData->Remove(pOperator, pRect);
}

int CLongPedalChunk::GetVoice() const
{
    // -1 means no single voice: the steps send their events to every voice of the staff.
    return -1;
}

// The tests are ordered and the first that applies decides. Inserting the notched command without
// the select flag is settled by the line's kind, so on a slanted line it is refused even if the
// erase flag is set too.
bool CLongPedalChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                            unsigned int nModifiers)
{
    using namespace ToolFlags;
    if (nModifiers & kForceModifier)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == kNotchedCommand || nCommand == kSlantedCommand || nCommand == 0))
        return true;
    if (!(nToolFlags & kSelect) && (nToolFlags & kInsert) && nCommand == kNotchedCommand)
        return m_pData && m_pData->GetSubType() == CLongPedalChunkData::kNotched;
    if (nToolFlags & kErase)
        return true;
    return (nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0;
}

int CLongPedalChunk::GetMainCommand(CStaffRect*)
{
    // Any kind other than slanted, and a piece without a line, answers with the notched command.
    return m_pData && m_pData->GetSubType() == CLongPedalChunkData::kSlanted ? kSlantedCommand : kNotchedCommand;
}

bool CLongPedalChunk::IsSelected() const
{
    // The selection lives in the line, so choosing one piece chooses them all.
    return m_pData && m_pData->IsSelected();
}

void CLongPedalChunk::Select()
{
    if (m_pData)
        m_pData->Select();
}

void CLongPedalChunk::Unselect()
{
    if (m_pData)
        m_pData->Unselect();
}

CLongChunkData* CLongPedalChunk::GetLongChunkData() const
{
    return m_pData;
}

bool CLongPedalChunk::IsFirst() const
{
    return m_pData && m_pData->IsFirst(this);
}

bool CLongPedalChunk::IsLast() const
{
    return m_pData && m_pData->IsLast(this);
}

int CLongPedalChunk::GetBasePitchEx() const
{
    return m_pData ? m_pData->GetBasePitchEx() : CLongPedalChunkData::kDefaultBase;
}

void CLongPedalChunk::CalculateChunkRectangles(int nXOrigin, int nLineDistance)
{
    if (!m_pData)
        return;
    const int32_t base = m_pData->GetBasePitchEx();
    m_nXOrigin = nXOrigin;
    // A damaged piece's ends and height can lie at the ends of the int range, as a span piece's do.
    const int32_t left = ClampToInt32(int64_t{nXOrigin} + GetBeginX());
    // The height is added to the base: 10 and 4 give 10 and 14. Only the right edge takes the end
    // offset. Sums are formed in 64 bits and then clamped, so extreme values cannot overflow.
    m_rect = CSymbolRect{left, ClampToInt32(int64_t{nXOrigin} + GetEndX() + GetEndOffset(nLineDistance)), base,
                         ClampToInt32(int64_t{base} + m_pData->GetHeight()), left};
}

CLongPedalStepChunk::CLongPedalStepChunk(uint32_t id) : CLongChunkEnd(id, kTag) {}

CLongPedalStepChunk::~CLongPedalStepChunk()
{
    // The step's link to its line is m_pLine, which the base destructor does not know, so it is
    // undone here.
    if (m_pLine)
        m_pLine->RemoveEnd(this);
    m_pLine = nullptr;
}

void CLongPedalStepChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    // Bypasses the CLongChunkEnd version, which would write the id of its own span pointer. The
    // line's id goes in that same place, so the inherited Load puts it into list 1, where
    // GetPedalID_Load finds it.
    CMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint32_t>(m_pLine ? m_pLine->GetID() : 0));
}

void CLongPedalStepChunk::ConnectSelfTo(CScoreObject* pObject)
{
    // The line makes the link from its side; letting the marker's own matching run would treat the
    // step as a begin or end.
    if (dynamic_cast<CLongChunkData*>(pObject))
        return;
    CMeasureChunk::ConnectSelfTo(pObject);
}

uint32_t CLongPedalStepChunk::GetPedalID_Load() const
{
    return m_IDLists.size() > 1 && !m_IDLists[1].empty() ? m_IDLists[1][0] : 0;
}

void CLongPedalStepChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

// Takes away this step only and leaves the line, whereas other markers remove their whole span.
bool CLongPedalStepChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    const CMeasure* pMeasure = PedalVisiting::MeasureOf(*this);
    if (RecordsAtoms(pOperator) && pMeasure && pMeasure->GetSystem()) {
        // The line is laid out again on both sides of the step's going, so that undo and redo
        // each end with its steps, copies and pieces where its steps stand.
        COperationScope scope(pOperator, 0);
        // Kept in a local because Deassociate clears m_pLine, and the closing layout still needs
        // the line.
        CLongPedalChunkData* pLine = m_pLine;
        if (pLine) {
            RecordAtom(*pOperator, std::make_unique<COpLongPedalLayout>(pLine, 0, 0));
            pLine->Deassociate(pOperator, this);
        }
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkDel>(this));
        if (pLine)
            RecordAtom(*pOperator, std::make_unique<COpLongPedalLayout>(pLine, 0, 0));
        return true;
    }
    // The direct road does not lay the line out again, and DeleteFromMeasure destroys this step,
    // so nothing may follow but the return.
    if (m_pLine)
        m_pLine->Deassociate(pOperator, this);
    DeleteFromMeasure(this);
    return true;
}

void CLongPedalStepChunk::SetLogicalPos(int nPosition)
{
    CLongChunkEnd::SetLogicalPos(nPosition);
    // The visiting copies depend on where the step stands, so they are checked after each change.
    VerifyVisiting();
}

void CLongPedalStepChunk::SetPedal(CLongPedalChunkData* pLine)
{
    m_pLine = pLine;
}

bool CLongPedalStepChunk::IsFirst() const
{
    return m_pLine && m_pLine->GetBegin() == this;
}

bool CLongPedalStepChunk::IsLast() const
{
    // A line's only step counts as first and not as last, so it presses the pedal.
    return m_pLine && m_pLine->GetEnd() == this && !IsFirst();
}

// The first step presses the pedal (after lifting it), a change lifts and presses it again, the
// last step lifts it.
int CLongPedalStepChunk::GetEventCount() const
{
    // A step without a line sends nothing. The counts must agree with how GetControllerVoice and
    // GetValue split the index: two events per voice for the first step, three for a change, one
    // for the last.
    if (!m_pLine)
        return 0;
    if (IsFirst())
        return 2 * CStaff::kVoices;
    return IsLast() ? CStaff::kVoices : 3 * CStaff::kVoices;
}

int CLongPedalStepChunk::GetControllerVoice(int nIndex) const
{
    // Events are grouped by voice: for the first step indexes 0 and 1 belong to voice 0 and 2 and
    // 3 to voice 1. For a change, index 5 gives 5 / 3 = 1, voice 1.
    if (IsFirst())
        return (nIndex >> 1) % CStaff::kVoices;
    return (IsLast() ? nIndex : nIndex / 3) % CStaff::kVoices;
}

int CLongPedalStepChunk::GetControllerNumber(int) const
{
    return kSustainController;
}

int CLongPedalStepChunk::GetValue(int nIndex) const
{
    // Even indexes lift and odd ones press, so each voice is lifted before it is pressed.
    if (IsFirst())
        return (nIndex & 1) ? kPressed : 0;
    if (IsLast())
        return 0;
    // Of a change's three events per voice the first two send 0 and the third presses: index 5
    // leaves remainder 2 and gives 127.
    return nIndex % 3 == 2 ? kPressed : 0;
}

// Values follow from the step's place in the line, so there is nothing to set.
void CLongPedalStepChunk::OpSetValue(CScoreOperator*, int, int) {}

uint32_t CLongPedalStepChunk::GetMidiTimePos(int) const
{
    // All events of a step share one time; only the index tells lifting from pressing.
    return GetTimePosFromPosition();
}

void CLongPedalStepChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int, uint32_t nTime)
{
    CMeasure* pMeasure = MeasureInMidiSystem(PedalVisiting::MeasureOf(*this), pSystem);
    if (!pMeasure)
        return;
    int x = pMeasure->GetXPosForTimePos(static_cast<int32_t>(nTime));
    // A time that maps to where the step already stands leaves no move in the history.
    if (pMeasure == PedalVisiting::MeasureOf(*this) && x == GetLogicalPos())
        return;
    // Starts as x, so a refusal that offers no other position leaves x as it was.
    int alternative = x;
    if (!CanBeMovedTo(x, &alternative))
        x = alternative;
    MoveStep(pOperator, pMeasure, x);
}

void CLongPedalStepChunk::InsertSelfToMeasure(CMeasure* pMeasure)
{
    pMeasure->InsertChunk(this);
    // Checked after the insertion, when the step has a measure to derive its copies from.
    VerifyVisiting();
}

void CLongPedalStepChunk::MoveTo(CMeasure* pMeasure, int nPosition)
{
    CMeasure* pOld = PedalVisiting::MeasureOf(*this);
    // A step never leaves its staff; a step in no measure yet may go to any.
    if (!pMeasure || (pOld && pOld->GetStaff() != pMeasure->GetStaff()))
        return;
    if (pOld != pMeasure) {
        if (pOld)
            pOld->RemoveChunk(this, false, nullptr);
        // The base version is called because the step is in no measure at this moment;
        // InsertSelfToMeasure checks the copies once it is.
        CLongChunkEnd::SetLogicalPos(nPosition);
        InsertSelfToMeasure(pMeasure);
    } else {
        SetLogicalPos(nPosition);
        // The measure's chunks must be put in order again after a position change in place.
        pMeasure->SortChunks();
    }
    // The move can change which step is first or last and which measures the line covers.
    if (m_pLine) {
        m_pLine->SortSteps();
        m_pLine->CheckMeasures();
    }
}

CLongPedalStepVisitingChunk* CLongPedalStepChunk::GetVisitingForStaff(const CStaff* pStaff) const
{
    return m_visiting.GetForStaff(pStaff);
}

void CLongPedalStepChunk::VerifyVisiting()
{
    m_visiting.Verify(*this, [this](uint32_t id) { return new CLongPedalStepVisitingChunk(id, this); });
}

void CLongPedalStepChunk::ForgetVisiting(const CLongPedalStepVisitingChunk* pCopy)
{
    m_visiting.Forget(pCopy);
}

// Takes over a copy from its former owner, lists it once and then points it here, so that one step
// at most lists it.
void CLongPedalStepChunk::AssignVisitingPedal(CLongPedalStepVisitingChunk* pCopy)
{
    if (!pCopy)
        return;
    if (CLongPedalStepChunk* pOld = pCopy->GetOwner(); pOld && pOld != this)
        pOld->ForgetVisiting(pCopy);
    const std::vector<CLongPedalStepVisitingChunk*>& copies = m_visiting.Get();
    if (std::find(copies.begin(), copies.end(), pCopy) == copies.end())
        m_visiting.Append(pCopy);
    pCopy->SetOwner(this);
}

void CLongPedalStepChunk::DeassignVisitingPedal(CLongPedalStepVisitingChunk* pCopy)
{
    if (!pCopy)
        return;
    m_visiting.Forget(pCopy);
    // A copy that meanwhile belongs to another step keeps that owner. The copy itself is not
    // deleted.
    if (pCopy->GetOwner() == this)
        pCopy->ForgetOwner();
}

// Under a history insertion, association and layout share one scope. On the direct road the line
// is not laid out, so the caller runs CheckMeasures once its steps are in place.
CLongPedalStepChunk* CLongPedalStepChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition,
                                                 CLongPedalChunkData* pLine)
{
    if (!pMeasure)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        COperationScope scope(pOperator, 0);
        auto* pMade = dynamic_cast<CLongPedalStepChunk*>(
            RecordChunkInsertion(*pOperator, pMeasure, kTag, nPosition, pOperator->GetNewID(), 0, false));
        if (pMade && pLine) {
            pLine->Associate(pOperator, pMade);
            pOperator->ExecuteAtom(std::make_unique<COpLongPedalLayout>(pLine, 0, 0));
        }
        return pMade;
    }
    auto* pStep = new CLongPedalStepChunk(NewChunkID(pOperator, pMeasure));
    // Sets the position without checking the copies, which must wait until the step is in a
    // measure.
    pStep->CLongChunkEnd::SetLogicalPos(nPosition);
    pStep->InsertSelfToMeasure(pMeasure);
    if (pLine)
        pLine->Associate(pOperator, pStep);
    return pStep;
}

CLongPedalStepVisitingChunk::CLongPedalStepVisitingChunk(uint32_t id, CLongPedalStepChunk* pOwner)
    : CMeasureChunk(id, kTag), m_pOwner(pOwner)
{}

CLongPedalStepVisitingChunk::~CLongPedalStepVisitingChunk()
{
    // Leaves the owner's list, so that the step never passes on to a destroyed copy.
    if (m_pOwner)
        m_pOwner->ForgetVisiting(this);
}

// Nothing is read or written for a copy: the owning step makes its copies anew in VerifyVisiting.
void CLongPedalStepVisitingChunk::Load(CZAZLoader&) {}

void CLongPedalStepVisitingChunk::Save(CZAZSaver&, bool) {}

void CLongPedalStepVisitingChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

int CLongPedalStepVisitingChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

int CLongPedalStepVisitingChunk::GetEventCount() const
{
    // Without an owner the count is 0, so the copy offers no events.
    return m_pOwner ? m_pOwner->GetEventCount() : 0;
}

int CLongPedalStepVisitingChunk::GetControllerVoice(int nIndex) const
{
    return m_pOwner ? m_pOwner->GetControllerVoice(nIndex) : 0;
}

int CLongPedalStepVisitingChunk::GetControllerNumber(int nIndex) const
{
    return m_pOwner ? m_pOwner->GetControllerNumber(nIndex) : 0;
}

int CLongPedalStepVisitingChunk::GetValue(int nIndex) const
{
    return m_pOwner ? m_pOwner->GetValue(nIndex) : 0;
}

void CLongPedalStepVisitingChunk::OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue)
{
    if (m_pOwner)
        m_pOwner->OpSetValue(pOperator, nIndex, nValue);
}

uint32_t CLongPedalStepVisitingChunk::GetMidiTimePos(int nIndex) const
{
    return m_pOwner ? m_pOwner->GetMidiTimePos(nIndex) : 0;
}

void CLongPedalStepVisitingChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex,
                                                   uint32_t nTime)
{
    // Moving a copy's event moves the owning step, and with it every event of that step.
    if (m_pOwner)
        m_pOwner->OpSetMidiTimePos(pOperator, pSystem, nIndex, nTime);
}

} // namespace vq
