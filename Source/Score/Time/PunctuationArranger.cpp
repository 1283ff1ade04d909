#include "Score/Time/PunctuationArranger.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/RecordKinds.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Measure/MeasureSpacingScope.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/SpareLists.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vq {

namespace {

// The document's bool "Constrain measure widths" (group "Auto-spacing").
constexpr uint32_t kPropConstrainMeasureWidths = 8352;

// Symbols the others pass leaves where they are: events and clefs have passes of their own,
// texts keep their place, and span markers follow the events they are anchored to.
constexpr uint32_t kKeptInPlace[] = {
    ZAZTag("vert"), ZAZTag("clef"), ZAZTag("text"), ZAZTag("acc["), ZAZTag("acc]"), ZAZTag("al8["),
    ZAZTag("al8]"), ZAZTag("cre["), ZAZTag("cre]"), ZAZTag("dyn["), ZAZTag("dyn]"), ZAZTag("slu["),
    ZAZTag("slu]"), ZAZTag("tri["), ZAZTag("tri]"), ZAZTag("tup["), ZAZTag("tup]"),
};

constexpr uint32_t kChordNameTag = ZAZTag("guch");

CVerticalEventChunk* AsEvent(CMeasureChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CVerticalEventChunk::kTag ? static_cast<CVerticalEventChunk*>(pChunk)
                                                                   : nullptr;
}

bool IsGrace(const CVerticalEventChunk* pVE)
{
    return pVE->GetGraceType() != kGraceNone;
}

uint32_t StartTime(const CVerticalEventChunk* pVE)
{
    return static_cast<uint32_t>(pVE->GetTimePos() - pVE->GetGraceTimeTaken());
}

// The passes work on copies: a move re-sorts the measure's own list. A system is spaced after
// every note a conversion writes, so the copy's room is the thread's.
class CChunksCopy
{
public:
    explicit CChunksCopy(const CMeasure* pMeasure)
    {
        m_list->assign(pMeasure->GetChunks().begin(), pMeasure->GetChunks().end());
    }
    const std::vector<CMeasureChunk*>& operator*() const { return *m_list; }

private:
    CBorrowedList<CMeasureChunk*> m_list;
};

bool IsSpaced(const CMeasure* pMeasure)
{
    return pMeasure && !pMeasure->IsOssia();
}

} // namespace

CPunctuationArranger::CPunctuationArranger(CSystem* pSystem, CScoreOperator* pOperator, bool bAllowResize,
                                           int nFirstStaff, int nLastStaff)
    : m_nFirstStaff(nFirstStaff), m_nLastStaff(std::min(nLastStaff, static_cast<int>(pSystem->GetNumMeasures()) - 1)),
      m_bAllowResize(bAllowResize), m_pSystem(pSystem), m_pOperator(pOperator)
{}

CPunctuationArranger::~CPunctuationArranger() = default;

int CPunctuationArranger::CalculateLeftSize(const CVerticalEventChunk* pVE) const
{
    return pVE->CalculateLeftSize();
}

int CPunctuationArranger::CalculateRightSize(const CVerticalEventChunk* pVE) const
{
    return pVE->CalculateRightSize();
}

void CPunctuationArranger::Punctuate()
{
    GenerateTimeInfo();
    if (!CalculatePositions()) {
        if (m_nRequiredWidth != 0 && m_bAllowResize) {
            m_nRequiredWidth = std::max(m_nRequiredWidth, kMeasureWidth);
            const double width = std::ceil(static_cast<double>(m_pSystem->GetCurrentWidth()) * m_nRequiredWidth
                                           / kMeasureWidth * kWidening);
            m_pSystem->Resize(m_pOperator, static_cast<int32_t>(width));
        }
        GenerateTimeInfo();
        // A measure kept at a width its content does not fit in is still spaced: left where
        // the notes were entered, an accidental would stand on the barline and a flag on the
        // next head.
        if (!CalculatePositions() && !CalculateSqueezedPositions())
            return;
    }
    Apply();
}

int CPunctuationArranger::GetStaffIndex(const CMeasure* pMeasure) const
{
    return m_pSystem->FindMeasure(pMeasure);
}

void CPunctuationArranger::GenerateTimeInfo()
{
    m_slots.clear();
    for (size_t staff = 0; staff < m_pSystem->GetNumMeasures(); ++staff) {
        CMeasure* pMeasure = m_pSystem->GetMeasureRef(static_cast<int>(staff));
        if (IsSpaced(pMeasure))
            GenerateTimeInfoForMeasure(pMeasure);
    }
}

template <typename Sink>
void CPunctuationArranger::ForEachEventRoom(const CMeasure* pMeasure, Sink&& sink) const
{
    const int32_t w = pMeasure->GetNoteheadWidthInLogicalUnits_Favourite();
    // Read in place: nothing moves while the rooms are measured.
    const CMeasureChunksStorageType& chunks = pMeasure->GetChunks();
    for (auto it = chunks.begin(); it != chunks.end(); ++it) {
        const CVerticalEventChunk* pVE = AsEvent(*it);
        if (!pVE || IsGrace(pVE))
            continue;
        int left = CalculateLeftSize(pVE) * w / 4;
        // What stands between the previous event and this one needs room before it too.
        for (auto back = it; back != chunks.begin();) {
            const CMeasureChunk* pChunk = *--back;
            if (const CVerticalEventChunk* pPrev = AsEvent(*back)) {
                if (!IsGrace(pPrev))
                    break;
                left += CalculateLeftSize(pPrev) * w / 4 + CalculateRightSize(pPrev) * w / 4;
            } else if (pChunk->GetTag() == CClefChunk::kTag && pChunk->GetLogicalPos() != 0) {
                left += 3 * w;
            }
        }
        int right = CalculateRightSize(pVE) * w / 4;
        const uint32_t time = StartTime(pVE);
        if (time == 0)
            left += 2 * w;
        if (std::next(it) == chunks.end())
            right += w;
        sink(time, left, right, pVE->GetLogicalPos());
    }
}

void CPunctuationArranger::GenerateTimeInfoForMeasure(CMeasure* pMeasure)
{
    const int staff = GetStaffIndex(pMeasure);
    ForEachEventRoom(
        pMeasure, [&](uint32_t nTime, int nLeft, int nRight, int x) { AddTimeInfo(nTime, nLeft, nRight, staff, x); });
}

void CPunctuationArranger::AddTimeInfo(uint32_t nTime, int nLeft, int nRight, int nStaff, int x)
{
    const size_t staves = m_pSystem->GetNumMeasures();
    const bool inStaff = nStaff >= 0 && static_cast<size_t>(nStaff) < staves;
    bool found = false;
    for (TimeSlot& slot : m_slots) {
        if (slot.nTime != nTime)
            continue;
        found = true;
        slot.nLeft = std::max(slot.nLeft, nLeft);
        slot.nRight = std::max(slot.nRight, nRight);
        if (inStaff && slot.staffPositions[static_cast<size_t>(nStaff)] == kNoPosition)
            slot.staffPositions[static_cast<size_t>(nStaff)] = x;
    }
    if (found)
        return;
    TimeSlot slot;
    slot.nTime = nTime;
    slot.nLeft = nLeft;
    slot.nRight = nRight;
    slot.staffPositions.assign(staves, kNoPosition);
    if (inStaff)
        slot.staffPositions[static_cast<size_t>(nStaff)] = x;
    // After every slot of an earlier or equal time: what a stable sort after appending gives.
    const auto at = std::upper_bound(m_slots.begin(), m_slots.end(), nTime,
                                     [](uint32_t t, const TimeSlot& s) { return t < s.nTime; });
    m_slots.insert(at, std::move(slot));
}

int64_t CPunctuationArranger::RoomsSum() const
{
    int64_t sum = 0;
    for (const TimeSlot& slot : m_slots)
        sum += static_cast<int64_t>(slot.nLeft) + slot.nRight;
    return sum;
}

bool CPunctuationArranger::CalculatePositions()
{
    const int64_t sum = RoomsSum();
    int64_t span = m_pSystem->GetFullTime();
    const CTimeSignatureChunk* pTime = m_pSystem->GetTimeSignature();
    if (m_pSystem->LockToTimeSignature() && pTime && pTime->GetTimeDuration() >= span)
        span = pTime->GetTimeDuration();
    if (span == 0)
        return false;
    const int64_t freeRoom = kMeasureWidth - sum;
    if (sum <= kMeasureWidth && (m_nRequiredWidth != 0 || freeRoom >= kMinFreeRoom)) {
        double x = 0.0;
        uint32_t previous = 0;
        for (TimeSlot& slot : m_slots) {
            x += slot.nLeft + (static_cast<double>(slot.nTime) - previous) * static_cast<double>(freeRoom) / span;
            slot.nPosition = static_cast<int32_t>(x);
            x += slot.nRight;
            previous = slot.nTime;
        }
        return true;
    }
    m_nRequiredWidth = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
    return false;
}

bool CPunctuationArranger::CalculateSqueezedPositions()
{
    // Only a run that failed for want of room: one without time has nothing to share out.
    if (m_nRequiredWidth <= 0)
        return false;
    const int64_t sum = RoomsSum();
    if (sum <= 0)
        return false;
    // Every room shrinks by the same share and no free room is left, so the events keep their
    // order and their proportions to one another, and the first and last keep theirs from the
    // barlines.
    const double share = static_cast<double>(kMeasureWidth) / static_cast<double>(sum);
    double x = 0.0;
    for (TimeSlot& slot : m_slots) {
        x += slot.nLeft * share;
        slot.nPosition = static_cast<int32_t>(x);
        x += slot.nRight * share;
    }
    return true;
}

int64_t CPunctuationArranger::RoomsWidth() const
{
    // The widest rooms at each start time, as the slots hold them, without the slots' places
    // per staff: the page arrangement asks this of every system it lays out.
    struct Rooms
    {
        uint32_t nTime;
        int nLeft;
        int nRight;
    };
    CBorrowedList<Rooms> rooms;
    for (size_t staff = 0; staff < m_pSystem->GetNumMeasures(); ++staff) {
        const CMeasure* pMeasure = m_pSystem->GetMeasureRef(static_cast<int>(staff));
        if (!IsSpaced(pMeasure))
            continue;
        ForEachEventRoom(pMeasure, [&rooms](uint32_t nTime, int nLeft, int nRight, int) {
            const auto found =
                std::find_if(rooms->begin(), rooms->end(), [nTime](const Rooms& each) { return each.nTime == nTime; });
            if (found == rooms->end()) {
                rooms->push_back({nTime, nLeft, nRight});
                return;
            }
            found->nLeft = std::max(found->nLeft, nLeft);
            found->nRight = std::max(found->nRight, nRight);
        });
    }
    int64_t sum = 0;
    for (const Rooms& each : *rooms)
        sum += static_cast<int64_t>(each.nLeft) + each.nRight;
    // The rooms are measured in the favourite width.
    return (sum * m_pSystem->GetFavouriteWidth() + kMeasureWidth - 1) / kMeasureWidth;
}

void CPunctuationArranger::Apply()
{
    for (int staff = m_nFirstStaff; staff <= m_nLastStaff; ++staff) {
        CMeasure* pMeasure = m_pSystem->GetMeasureRef(staff);
        if (!IsSpaced(pMeasure))
            continue;
        const CMeasureSpacingScope spacing(pMeasure);
        m_clefOrigins.clear();
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (pChunk->GetTag() == CClefChunk::kTag)
                m_clefOrigins.emplace_back(pChunk, pChunk->GetLogicalPos());
        }
        // The events settle at once; clefs and graces follow them and may take another round.
        // Bounded all the same: a symbol offering a new alternative every time must not hold the
        // run forever.
        const size_t rounds = pMeasure->GetChunks().GetCount() + 2;
        for (size_t round = 0; round < rounds; ++round) {
            const bool events = ApplyInMeasureToVes(pMeasure);
            const bool clefsAndGraces = ApplyInMeasureToClefsGraces(pMeasure);
            if (!events && !clefsAndGraces)
                break;
        }
        ApplyInMeasureToOthers(pMeasure);
        ManageFullRestPos(pMeasure);
    }
}

bool CPunctuationArranger::MoveSymbol(CMeasureChunk* pChunk, int nTarget)
{
    const int x = pChunk->GetLogicalPos();
    if (nTarget == x)
        return false;
    // A span's per-measure piece is never saved: its span makes it again, under a new id, when
    // a later step rebuilds the span, and a recorded move would then find nothing to undo. Its
    // place is moved without a record.
    const RecordKind* pKind = FindRecordKind(pChunk->GetTag());
    CScoreOperator* pOperator = pKind != nullptr && !pKind->IsSaved() ? nullptr : m_pOperator;
    int alternative = x;
    if (pChunk->CanBeMovedTo(nTarget, &alternative)) {
        pChunk->MoveTo(pOperator, nTarget);
        return true;
    }
    if (alternative == x)
        return false;
    pChunk->MoveTo(pOperator, alternative);
    return true;
}

const CPunctuationArranger::TimeSlot* CPunctuationArranger::FindSlot(uint32_t nTime) const
{
    for (const TimeSlot& slot : m_slots) {
        if (slot.nTime == nTime)
            return &slot;
    }
    return nullptr;
}

bool CPunctuationArranger::ApplyInMeasureToVes(CMeasure* pMeasure)
{
    bool moved = false;
    const CChunksCopy copy(pMeasure);
    for (CMeasureChunk* pChunk : *copy) {
        CVerticalEventChunk* pVE = AsEvent(pChunk);
        if (!pVE || IsGrace(pVE))
            continue;
        if (const TimeSlot* pSlot = FindSlot(StartTime(pVE)))
            moved = MoveSymbol(pVE, pSlot->nPosition) || moved;
    }
    return moved;
}

bool CPunctuationArranger::ApplyInMeasureToClefsGraces(CMeasure* pMeasure)
{
    const int staff = GetStaffIndex(pMeasure);
    const CChunksCopy copy(pMeasure);
    const std::vector<CMeasureChunk*>& chunks = *copy;
    bool moved = false;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        CMeasureChunk* pChunk = *it;
        if (pChunk->GetTag() == CClefChunk::kTag) {
            if (pChunk->GetLogicalPos() != 0)
                moved = MoveSymbol(pChunk, CalculateNewPosForClef(staff, static_cast<CClefChunk*>(pChunk))) || moved;
        } else if (CVerticalEventChunk* pVE = AsEvent(pChunk); pVE && IsGrace(pVE)) {
            moved = MoveSymbol(pVE, CalculateNewPosForGrace(staff, pVE)) || moved;
        }
    }
    return moved;
}

void CPunctuationArranger::ApplyInMeasureToOthers(CMeasure* pMeasure)
{
    const int staff = GetStaffIndex(pMeasure);
    const CChunksCopy copy(pMeasure);
    const std::vector<CMeasureChunk*>& chunks = *copy;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        CMeasureChunk* pChunk = *it;
        if (std::find(std::begin(kKeptInPlace), std::end(kKeptInPlace), pChunk->GetTag()) != std::end(kKeptInPlace))
            continue;
        const int x = pChunk->GetLogicalPos();
        int target = CalculateNewPos(GetPlacingStaff(staff, pChunk), x);
        // A chord name written on the spot of the bar's first note belongs to that note: it goes
        // where the note goes, not back over the barline and the signatures of a line's start.
        if (pChunk->GetTag() == kChordNameTag) {
            int prevX, prevPos, nextX, nextPos;
            GetPrevNextPos(staff, x, prevX, prevPos, nextX, nextPos);
            if (nextX == x)
                target = nextPos;
        }
        MoveSymbol(pChunk, target);
    }
}

void CPunctuationArranger::GetPrevNextPos(int nStaff, int x, int& nPrevX, int& nPrevPos, int& nNextX,
                                          int& nNextPos) const
{
    nPrevX = nPrevPos = 0;
    nNextX = nNextPos = kMeasureWidth;
    if (nStaff < 0)
        return;
    for (const TimeSlot& slot : m_slots) {
        if (static_cast<size_t>(nStaff) >= slot.staffPositions.size())
            return;
        const int32_t staffX = slot.staffPositions[static_cast<size_t>(nStaff)];
        if (staffX == kNoPosition)
            continue;
        if (staffX >= x) {
            nNextX = staffX;
            nNextPos = slot.nPosition;
            return;
        }
        nPrevX = staffX;
        nPrevPos = slot.nPosition;
    }
}

int CPunctuationArranger::GetPlacingStaff(int nStaff, const CMeasureChunk* pChunk) const
{
    if (pChunk->GetTag() != CDynaSymbolChunk::kTag || !pChunk->IsHidden())
        return nStaff;
    const auto* pCopy = static_cast<const CDynaSymbolChunk*>(pChunk);
    const CMeasure* pMeasure = m_pSystem->GetMeasureRef(nStaff);
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!CSystemManager::InGrandStaff(pStaff))
        return nStaff;
    // The copy carries its mark's pitch: a mark below its middle line was copied down.
    const CStaff* pFrom =
        pCopy->GetBasePitchEx() < CSystemManager::kMiddleLinePitchEx ? pStaff->GetPrevStaff() : pStaff->GetNextStaff();
    if (!CSystemManager::InGrandStaff(pFrom))
        return nStaff;
    const int from = pFrom->GetPosition();
    const CMeasure* pMarks = m_pSystem->GetMeasureRef(from);
    if (from < m_nFirstStaff || from > m_nLastStaff || !IsSpaced(pMarks))
        return nStaff;
    // The mark stands at the copy's place, or, spaced already, where its own staff put it.
    const int x = pChunk->GetLogicalPos();
    const int moved = CalculateNewPos(from, x);
    for (const CMeasureChunk* pMark : pMarks->GetChunks()) {
        if (pMark->GetTag() == CDynaSymbolChunk::kTag && !pMark->IsHidden()
            && static_cast<const CDynaSymbolChunk*>(pMark)->GetSubType() == pCopy->GetSubType()
            && (pMark->GetLogicalPos() == x || pMark->GetLogicalPos() == moved))
            return from;
    }
    return nStaff;
}

int CPunctuationArranger::CalculateNewPos(int nStaff, int x) const
{
    int prevX, prevPos, nextX, nextPos;
    GetPrevNextPos(nStaff, x, prevX, prevPos, nextX, nextPos);
    // A symbol on the very spot of the first event (both at 0) has nothing to interpolate over.
    if (nextX == prevX)
        return prevPos;
    return static_cast<int>(prevPos + static_cast<double>(nextPos - prevPos) * (x - prevX) / (nextX - prevX));
}

int CPunctuationArranger::CalculateNewPosForClef(int nStaff, const CClefChunk* pClef) const
{
    // The slots hold the events' places from before the run: a clef is judged from its own place
    // then too, else a clef already moved would be compared with places its notes have left and
    // could pass the note it stands before.
    int x = pClef->GetLogicalPos();
    for (const auto& [pOrigin, nOrigin] : m_clefOrigins) {
        if (pOrigin == pClef)
            x = nOrigin;
    }
    int lower = 1;
    int upper = kMeasureWidth;
    bool upperFound = false;
    for (const TimeSlot& slot : m_slots) {
        const int32_t staffX = nStaff >= 0 && static_cast<size_t>(nStaff) < slot.staffPositions.size()
                                   ? slot.staffPositions[nStaff]
                                   : kNoPosition;
        if (staffX == kNoPosition)
            continue;
        if (staffX < x) {
            lower = 1 + slot.nPosition;
        } else if (!upperFound) {
            upper = slot.nPosition;
            upperFound = true;
        }
    }
    const CMeasure* pMeasure = m_pSystem->GetMeasureRef(nStaff);
    const int32_t w = pMeasure ? pMeasure->GetNoteheadWidthInLogicalUnits_Favourite() : 0;
    return std::max(upper - 2 * w, lower);
}

int CPunctuationArranger::CalculateNewPosForGrace(int, const CVerticalEventChunk* pGrace) const
{
    if (const CVerticalEventChunk* pNext = pGrace->GetNextVE(false))
        return pNext->GetLogicalPos() - 1;
    if (const CVerticalEventChunk* pPrev = pGrace->GetPrevVE(false))
        return pPrev->GetLogicalPos() + 1;
    return pGrace->GetLogicalPos();
}

void CPunctuationArranger::ManageFullRestPos(CMeasure* pMeasure)
{
    if (const CRestChunk* pRest = pMeasure->GetFullRest()) {
        if (CVerticalEventChunk* pVE = pRest->GetVE())
            pVE->MoveTo(m_pOperator, kMeasureWidth / 2);
    }
}

// ---------------------------------------------------------------------------------------------
// The callers.

void CSystem::Punctuate(CScoreOperator* pOperator)
{
    SetupTimePositions();
    UpdateFullTime();
    PunctuateTimed(pOperator);
}

void CSystem::PunctuateTimed(CScoreOperator* pOperator)
{
    // Widening follows the document's "Constrain measure widths", on (no widening) by default
    // and for a part outside any document.
    const CPart* pPart = m_pManager ? m_pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    const bool bConstrainWidths = pDoc ? pDoc->GetPropertyValue_bool(kPropConstrainMeasureWidths) : true;
    CPunctuationArranger(this, pOperator, !bConstrainWidths, 0, static_cast<int>(m_measures.size()) - 1).Punctuate();
}

void CMeasure::Punctuate(CScoreOperator* pOperator)
{
    if (!m_pSystem)
        return;
    for (size_t row = 0; row < m_pSystem->GetNumMeasures(); ++row) {
        if (CMeasure* pMeasure = m_pSystem->GetMeasureRef(static_cast<int>(row)))
            pMeasure->SetupTimePositions(false);
    }
    m_pSystem->UpdateFullTime();
    const int staff = m_pSystem->FindMeasure(this);
    CPunctuationArranger(m_pSystem, pOperator, false, staff, staff).Punctuate();
}

} // namespace vq
