#include "Score/Page/ZAZSystem.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffInk.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace vq {

namespace {

constexpr unsigned int kIdsBarlinesNotEqual = 61471;

bool SystemOpensRepeat(const CSystem* pSystem)
{
    return pSystem && OpensRepeat(pSystem->GetBegBarline());
}

// How far left of its x the accidentals of a measure's first event are inked on a staff of the
// line distance (each is drawn right-aligned at the event's x, moved by its offset); 0 without
// an event or accidentals. The event's logical position is given back.
int32_t FirstEventAccidentalReach(const CMeasure& measure, int32_t nUnit, int32_t& nPosition)
{
    for (const CMeasureChunk* pChunk : measure.GetChunks()) {
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        const auto* pVE = static_cast<const CVerticalEventChunk*>(pChunk);
        nPosition = pVE->GetLogicalPos();
        const int64_t w = pVE->GetGraceType() != kGraceNone ? int64_t{nUnit} * 9 / 16 : int64_t{nUnit} * 9 / 8;
        int64_t reach = 0;
        for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
            const auto* pStem = dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(voice));
            if (!pStem)
                continue;
            for (const CNoteChunk* pNote : pStem->GetNotes()) {
                if (pNote->GetAccidental() == 0)
                    continue;
                reach = std::max(reach, int64_t{CDravikFont::AccidentalInkWidth(pNote->GetAccidental(), nUnit)}
                                            - w * pNote->GetAccidentalOffset() / 4);
            }
        }
        return ClampToInt32(reach);
    }
    return 0;
}

} // namespace

void CLineStaffStock::Add(CZAZStaff* pStaff)
{
    if (!pStaff)
        return;
    const std::vector<CMeasure*>& measures = pStaff->GetMeasures();
    if (measures.empty()) {
        delete pStaff;
        return;
    }
    pStaff->DetachFromLine();
    if (m_bSorted)
        m_loose.push_back(pStaff);
    else
        m_staves.emplace_back(measures.front(), pStaff);
}

bool CLineStaffStock::Fits(const CZAZStaff& staff, const CStaff* pStaff, const std::vector<CMeasure*>& measures,
                           const CStaffRect::Pool* pPool)
{
    return staff.GetStaff() == pStaff && staff.GetRectPool() == pPool && staff.GetMeasures() == measures;
}

CZAZStaff* CLineStaffStock::Take(const CStaff* pStaff, const std::vector<CMeasure*>& measures,
                                 const CStaffRect::Pool* pPool)
{
    if (measures.empty())
        return nullptr;
    // A loose staff is taken back by the remade line right away; it leaves the list, so the
    // list stays as short as one line however many pages the arrangement starts.
    for (auto it = m_loose.begin(); it != m_loose.end(); ++it) {
        if (Fits(**it, pStaff, measures, pPool)) {
            CZAZStaff* pTaken = *it;
            m_loose.erase(it);
            return pTaken;
        }
    }
    if (!m_bSorted) {
        std::stable_sort(m_staves.begin(), m_staves.end(),
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        m_bSorted = true;
    }
    const CMeasure* pFirst = measures.front();
    auto it = std::lower_bound(m_staves.begin(), m_staves.end(), pFirst,
                               [](const auto& entry, const CMeasure* p) { return std::less<>()(entry.first, p); });
    for (; it != m_staves.end() && it->first == pFirst; ++it) {
        // A taken staff leaves its entry empty, so the order stays sorted.
        if (it->second && Fits(*it->second, pStaff, measures, pPool))
            return std::exchange(it->second, nullptr);
    }
    return nullptr;
}

void CLineStaffStock::Release()
{
    // The staves no new line took go with the records they hold.
    std::vector<std::pair<const CMeasure*, CZAZStaff*>> staves;
    staves.swap(m_staves);
    std::vector<CZAZStaff*> loose;
    loose.swap(m_loose);
    for (const auto& entry : staves)
        delete entry.second;
    for (CZAZStaff* pStaff : loose)
        delete pStaff;
    m_bSorted = false;
}

CZAZSystem::CZAZSystem(CStaffPropRect::Pool* pStaffPropRectPool) : m_pStaffPropRectPool(pStaffPropRectPool)
{
    m_staves.reserve(10);
    m_references.reserve(10);
}

CZAZSystem::~CZAZSystem()
{
    RemoveStaffPropRects();
    DeleteStaves();
}

void CZAZSystem::DeleteStaves()
{
    for (CZAZStaff* pStaff : m_staves)
        delete pStaff;
    m_staves.clear();
}

void CZAZSystem::GiveStavesTo(CLineStaffStock& stock)
{
    for (CZAZStaff* pStaff : m_staves)
        stock.Add(pStaff);
    m_staves.clear();
}

void CZAZSystem::RemoveStaffPropRects()
{
    if (m_pStaffPropRectPool) {
        for (int32_t index : m_staffPropRects)
            m_pStaffPropRectPool->Return(index);
    }
    m_staffPropRects.clear();
}

void CZAZSystem::AddSystemRef(CSystem* pSystem, int32_t nRoomWidth)
{
    if (!pSystem)
        return;
    if (m_references.empty()) {
        m_nLeftIndent = pSystem->GetFavouriteSystemParam(CSystem::kLeftIndent);
        m_nRightIndent = pSystem->GetFavouriteSystemParam(CSystem::kRightIndent);
        m_nStaffNamePos = pSystem->GetFavouriteSystemParam(CSystem::kStaffNamePosition);
        m_nSystemDistance = pSystem->GetFavouriteSystemParam(CSystem::kDistanceAbove);
        m_nTopOffset = pSystem->GetFavouriteSystemParam(CSystem::kTopOffset);
    }
    CZAZSystemReferenceData reference;
    reference.system = pSystem;
    reference.roomWidth = std::max(pSystem->GetFavouriteWidth(), nRoomWidth);
    m_references.push_back(reference);
    pSystem->UpdateVisibility(m_staffVisibility);
    m_nHeight = 0;
    m_nFavouriteWidth += pSystem->GetFavouriteWidth();
    m_nRoomWidth += reference.roomWidth;
}

int32_t CZAZSystem::GetFavouriteWidthClamped() const
{
    return ClampToInt32(m_nFavouriteWidth);
}

void CZAZSystem::CorrectWidth(int32_t nInsideWidth)
{
    m_nWidth = ClampToInt32(int64_t(nInsideWidth) - m_nLeftIndent - m_nRightIndent);
    // A total that is not positive cannot be shared out: the systems keep their widths.
    if (m_references.empty() || m_nFavouriteWidth <= 0)
        return;
    if (m_nRoomWidth <= m_nFavouriteWidth) {
        const double factor = static_cast<double>(m_nWidth) / static_cast<double>(m_nFavouriteWidth);
        for (const CZAZSystemReferenceData& reference : m_references)
            reference.system->SetCurrentWidthByFactor(factor);
        return;
    }
    // Notes that need more than their system's favourite width keep their room: the line is
    // shared by what each system asks for, so a squeezed line squeezes the roomy measures no
    // more than the tight ones.
    const double factor = static_cast<double>(m_nWidth) / static_cast<double>(m_nRoomWidth);
    for (const CZAZSystemReferenceData& reference : m_references)
        reference.system->SetCurrentWidth(static_cast<int32_t>(reference.roomWidth * factor));
}

void CZAZSystem::CreateZAZStaffs(CStaffRect::Pool* pRectPool)
{
    if (m_pStaffStock)
        GiveStavesTo(*m_pStaffStock);
    else
        DeleteStaves();
    const CSystem* pFirst = GetFirstSystem();
    if (!pFirst)
        return;
    const size_t n = pFirst->GetNumMeasures();
    if (m_staffVisibility.size() < n)
        m_staffVisibility.resize(n, false);
    if (std::none_of(m_staffVisibility.begin(), m_staffVisibility.begin() + static_cast<std::ptrdiff_t>(n),
                     [](bool bShown) { return bShown; })) {
        // A line always shows a staff: the part's first normal one.
        for (size_t row = 0; row < n; ++row) {
            const CStaff* pStaff = pFirst->GetStaffRef(static_cast<int>(row));
            if (pStaff && !pStaff->IsOssia()) {
                m_staffVisibility[row] = true;
                break;
            }
        }
    }
    m_staves.reserve(n);
    std::vector<CMeasure*> rowMeasures;
    for (size_t row = 0; row < n; ++row) {
        const int nRow = static_cast<int>(row);
        if (!m_staffVisibility[row]) {
            for (const CZAZSystemReferenceData& reference : m_references) {
                if (CMeasure* pMeasure = reference.system->GetMeasureRef(nRow))
                    pMeasure->SetLaidOut(false);
            }
            continue;
        }
        CStaff* pStaff = pFirst->GetStaffRef(nRow);
        CZAZStaff* pLineStaff = nullptr;
        if (m_pStaffStock) {
            rowMeasures.clear();
            for (const CZAZSystemReferenceData& reference : m_references) {
                if (CMeasure* pMeasure = reference.system->GetMeasureRef(nRow))
                    rowMeasures.push_back(pMeasure);
            }
            pLineStaff = m_pStaffStock->Take(pStaff, rowMeasures, pRectPool);
        }
        if (pLineStaff)
            pLineStaff->ReuseOnLine(this);
        else
            pLineStaff = new CZAZStaff(pStaff, this, pRectPool);
        pLineStaff->ReserveMeasures(m_references.size());
        for (const CZAZSystemReferenceData& reference : m_references) {
            if (CMeasure* pMeasure = reference.system->GetMeasureRef(nRow)) {
                pLineStaff->AddMesureRef(pMeasure);
                pMeasure->SetLaidOut(true);
            }
        }
        pLineStaff->FinishAddingMeasures();
        m_staves.push_back(pLineStaff);
    }
    m_nHeight = 0;
    SetupBracketingInStaffs();
}

void CZAZSystem::SetupBracketingInStaffs()
{
    for (size_t k = 0; k < m_staves.size(); ++k) {
        const CStaff* pUp = k > 0 ? m_staves[k - 1]->GetStaff() : nullptr;
        const CStaff* pDown = k + 1 < m_staves.size() ? m_staves[k + 1]->GetStaff() : nullptr;
        m_staves[k]->SetupBracketing(pUp, pDown);
    }
}

int32_t CZAZSystem::UpdateHeight()
{
    int64_t height = OverFirstStaff() + m_nSystemDistance;
    for (const CZAZStaff* pStaff : m_staves)
        height += pStaff->GetFullHeight();
    m_nHeight = ClampToInt32(height);
    return m_nHeight;
}

void CZAZSystem::KeepTextsUnderTheHeader(bool bUnderHeader)
{
    m_nHeaderRoom = 0;
    m_nHeight = 0;
    if (!bUnderHeader || m_staves.empty())
        return;
    // A text's height is its top; the staff's top line is step 8 of the own staff.
    constexpr int32_t kTopLine = 0x800800;
    constexpr int32_t kPitchPerLineDistance = 512;
    const CZAZStaff* pTop = m_staves.front();
    const int32_t lineDistance = pTop->GetLineDistance();
    int64_t rise = 0;
    for (const CMeasure* pMeasure : pTop->GetMeasures()) {
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            const auto* pText =
                pChunk->GetTag() == CTextChunk::kTag ? dynamic_cast<const CTextChunk*>(pChunk) : nullptr;
            const int32_t pitch = pText ? pText->GetBasePitchEx() : 0;
            if (!pText || (pitch & CMeasureSimplePosChunk::kStaffReferenceMask) != CMeasureSimplePosChunk::kOwnStaff)
                continue;
            rise = std::max(rise, (int64_t{pitch & 0xFFFFFF} - kTopLine) * lineDistance / kPitchPerLineDistance);
        }
    }
    // Half a space of paper under the header.
    const int64_t room = int64_t{m_nTopOffset} + m_nSystemDistance + pTop->GetPlacedTopDistance();
    if (rise > 0 && rise + lineDistance / 2 > room)
        m_nHeaderRoom = ClampToInt32(rise + lineDistance / 2 - room);
}

namespace {

// A symbol placed far off its staff (a damaged file) parts the staves no further than this.
constexpr int64_t kMostRoomInLineDistances = 40;
// A squeezed line keeps its staves' distances down to this many line distances each, while
// the rooms their ink asks for stand.
constexpr int64_t kLeastDistanceInLineDistances = 1;

// The room a gap between two staves' lines needs over what their distances give, for the ink
// that needs nInkGap.
int32_t RoomFor(int64_t nInkGap, int64_t nGap, int32_t nLineDistance)
{
    const int64_t most = std::max<int64_t>(kMostRoomInLineDistances * nLineDistance, 0);
    return static_cast<int32_t>(std::clamp<int64_t>(nInkGap - nGap, 0, most));
}

// Shares of nTake, each at most what its amount can give and in proportion to it, that add up
// to nTake (no more than the amounts together).
std::vector<int64_t> Shares(const std::vector<int64_t>& amounts, int64_t nTake)
{
    std::vector<int64_t> shares(amounts.size(), 0);
    long double total = 0;
    for (const int64_t amount : amounts)
        total += static_cast<long double>(std::max<int64_t>(amount, 0));
    if (total <= 0 || nTake <= 0)
        return shares;
    int64_t given = 0;
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int64_t amount = std::max<int64_t>(amounts[i], 0);
        const auto share = static_cast<int64_t>(std::floor(static_cast<long double>(nTake) * amount / total));
        shares[i] = std::clamp<int64_t>(share, 0, amount);
        given += shares[i];
    }
    // What the rounding left, a unit each to the amounts that have it.
    for (size_t i = 0; given < nTake && i < amounts.size(); ++i) {
        const int64_t more = std::min(nTake - given, std::max<int64_t>(amounts[i], 0) - shares[i]);
        shares[i] += more;
        given += more;
    }
    for (size_t i = amounts.size(); given > nTake && i-- > 0;) {
        const int64_t less = std::min(given - nTake, shares[i]);
        shares[i] -= less;
        given -= less;
    }
    return shares;
}

} // namespace

bool CZAZSystem::AreStavesPartedAsMeasured() const
{
    const CZAZStaff* pUpper = nullptr;
    for (const CZAZStaff* pStaff : m_staves) {
        const int64_t gap = pUpper ? int64_t{pUpper->GetBottomDistance()} + pStaff->GetTopDistance() : 0;
        if (!pStaff->IsRoomMeasured(pUpper ? pUpper->GetStaff() : nullptr, gap))
            return false;
        pUpper = pStaff;
    }
    return true;
}

void CZAZSystem::RoomStavesAsMeasured()
{
    const CZAZStaff* pUpper = nullptr;
    for (CZAZStaff* pStaff : m_staves) {
        const int64_t gap = pUpper ? int64_t{pUpper->GetBottomDistance()} + pStaff->GetTopDistance() : 0;
        const int32_t room =
            RoomFor(pStaff->GetInkGapUnder(pUpper ? pUpper->GetStaff() : nullptr), gap, pStaff->GetLineDistance());
        if (room != pStaff->GetRoomAbove()) {
            pStaff->SetRoomAbove(room);
            m_nHeight = 0;
        }
        pUpper = pStaff;
    }
}

bool CZAZSystem::PartStavesByInk()
{
    if (m_staves.empty())
        return false;
    const int32_t nColumn = std::max(1, LargestLineDistance(false));
    bool bChanged = false;
    const CZAZStaff* pUpper = nullptr;
    for (CZAZStaff* pStaff : m_staves) {
        // Every staff's ink is read, a line of one staff's too: the first and the last staff
        // part the line from its neighbours on the page.
        pStaff->SetInkReach(MeasureStaffInk(*pStaff, nColumn));
        const int64_t gap = pUpper ? int64_t{pUpper->GetBottomDistance()} + pStaff->GetTopDistance() : 0;
        int64_t inkGap = 0;
        if (pUpper && !pUpper->IsOssia() && !pStaff->IsOssia()) {
            const int32_t nClearance = std::max(pUpper->GetLineDistance(), pStaff->GetLineDistance()) / 2;
            inkGap = GapForInk(pUpper->GetInkReach(), pStaff->GetInkReach(), nClearance);
        }
        pStaff->NoteRoomMeasured(pUpper ? pUpper->GetStaff() : nullptr, gap, inkGap);
        const int32_t room = RoomFor(inkGap, gap, pStaff->GetLineDistance());
        if (room != pStaff->GetRoomAbove()) {
            pStaff->SetRoomAbove(room);
            bChanged = true;
        }
        pUpper = pStaff;
    }
    if (bChanged)
        m_nHeight = 0;
    return bChanged;
}

bool CZAZSystem::PartFromLineAbove(const CZAZSystem* pAbove)
{
    const CZAZStaff* pUpper = pAbove ? pAbove->GetLastStaff() : nullptr;
    const CZAZStaff* pFirst = GetFirstStaff();
    int32_t room = 0;
    if (pUpper && pFirst && !pUpper->IsOssia() && !pFirst->IsOssia()) {
        // From the upper line's last staff line to this line's first, the staff's room aside.
        const int64_t gap = int64_t{pUpper->GetBottomDistance()} + pAbove->m_nSystemDistance + m_nSystemDistance
                            + m_nTopOffset + m_nHeaderRoom + pFirst->GetPlacedTopDistance();
        const int32_t nClearance = std::max(pUpper->GetLineDistance(), pFirst->GetLineDistance()) / 2;
        const int64_t needed = GapForInk(pUpper->GetInkReach(), pFirst->GetInkReach(), nClearance,
                                         int64_t{m_nLeftIndent} - pAbove->m_nLeftIndent);
        room = RoomFor(needed, gap, pFirst->GetLineDistance());
    }
    if (room == m_nRoomAbove)
        return false;
    m_nRoomAbove = room;
    m_nHeight = 0;
    return true;
}

void CZAZSystem::RestoreDistances()
{
    for (CZAZStaff* pStaff : m_staves)
        pStaff->RestoreDistances();
    RoomStavesAsMeasured();
    m_nHeight = 0;
}

void CZAZSystem::CorrectHeight(int32_t nExcess)
{
    if (m_staves.empty())
        return;
    if (nExcess < 0) {
        // A damaged page's negative excess: the distances and rooms grow alike, each held in the
        // int range.
        int64_t sum = 0;
        for (const CZAZStaff* pStaff : m_staves)
            sum += int64_t(pStaff->GetTopDistance()) + pStaff->GetRoomAbove() + pStaff->GetBottomDistance();
        if (sum <= 0)
            return;
        const double factor = 1.0 - static_cast<double>(nExcess) / static_cast<double>(sum);
        const auto scaled = [factor](int32_t nDistance) {
            return static_cast<int32_t>(std::clamp(nDistance * factor,
                                                   static_cast<double>(std::numeric_limits<int32_t>::min()),
                                                   static_cast<double>(std::numeric_limits<int32_t>::max())));
        };
        for (CZAZStaff* pStaff : m_staves) {
            pStaff->SetDistancesDirect(scaled(pStaff->GetTopDistance()), scaled(pStaff->GetBottomDistance()));
            pStaff->SetRoomAbove(scaled(pStaff->GetRoomAbove()));
        }
        m_nHeight = 0;
        return;
    }
    // The gaps of the line: over its first staff, between each two staves and under the last.
    // Gap k holds the bottom distance of staff k - 1 and the top distance of staff k; its
    // height is the larger of what those distances give and what the ink of the two asks.
    const size_t n = m_staves.size();
    std::vector<int64_t> tops(n);
    std::vector<int64_t> bottoms(n);
    std::vector<int64_t> leastTops(n);
    std::vector<int64_t> leastBottoms(n);
    std::vector<int64_t> ink(n + 1, 0);
    for (size_t k = 0; k < n; ++k) {
        const CZAZStaff* pStaff = m_staves[k];
        const int64_t least = kLeastDistanceInLineDistances * std::max(0, pStaff->GetLineDistance());
        tops[k] = pStaff->GetTopDistance();
        bottoms[k] = pStaff->GetBottomDistance();
        leastTops[k] = std::clamp<int64_t>(tops[k], 0, least);
        leastBottoms[k] = std::clamp<int64_t>(bottoms[k], 0, least);
        // A damaged file's negative distance is left as it is.
        leastTops[k] = tops[k] < 0 ? tops[k] : leastTops[k];
        leastBottoms[k] = bottoms[k] < 0 ? bottoms[k] : leastBottoms[k];
        // What the ink of the gap asks: the distances with the room where it has one, and what
        // was measured, which may ask more than distances that give more need no room for.
        if (k > 0) {
            const int64_t set = bottoms[k - 1] + tops[k];
            const int64_t measured = pStaff->GetInkGapUnder(m_staves[k - 1]->GetStaff());
            const int64_t most = std::max<int64_t>(kMostRoomInLineDistances * pStaff->GetLineDistance(), 0);
            ink[k] =
                std::max(pStaff->GetRoomAbove() > 0 ? set + pStaff->GetRoomAbove() : 0, std::min(measured, set + most));
        }
    }
    const auto setOf = [&](size_t g) { return (g > 0 ? bottoms[g - 1] : 0) + (g < n ? tops[g] : 0); };
    const auto leastOf = [&](size_t g) { return (g > 0 ? leastBottoms[g - 1] : 0) + (g < n ? leastTops[g] : 0); };
    // What each gap gives with its distances at their least, what its rooms give then, and
    // what the least distances give at last.
    std::vector<int64_t> distances(n + 1);
    std::vector<int64_t> rooms(n + 1);
    std::vector<int64_t> lasts(2 * n);
    int64_t available = 0;
    for (size_t g = 0; g <= n; ++g) {
        distances[g] = std::max(ink[g], setOf(g)) - std::max(ink[g], leastOf(g));
        rooms[g] = std::max<int64_t>(ink[g] - leastOf(g), 0);
        available += distances[g] + rooms[g];
    }
    for (size_t k = 0; k < n; ++k) {
        lasts[2 * k] = std::max<int64_t>(leastTops[k], 0);
        lasts[2 * k + 1] = std::max<int64_t>(leastBottoms[k], 0);
        available += lasts[2 * k] + lasts[2 * k + 1];
    }
    if (nExcess > available)
        return;
    // A gap's distances give what they are asked in proportion to what each can give.
    const auto squeezeGap = [&](size_t g, int64_t nTarget) {
        const int64_t upper = g > 0 ? bottoms[g - 1] - leastBottoms[g - 1] : 0;
        const int64_t lower = g < n ? tops[g] - leastTops[g] : 0;
        const std::vector<int64_t> shares = Shares({upper, lower}, setOf(g) - nTarget);
        if (g > 0)
            bottoms[g - 1] -= shares[0];
        if (g < n)
            tops[g] -= shares[1];
    };
    int64_t left = nExcess;
    std::vector<int64_t> roomsLeft(n + 1);
    const std::vector<int64_t> fromDistances = Shares(distances, left);
    for (size_t g = 0; g <= n; ++g) {
        left -= fromDistances[g];
        const int64_t height = std::max(ink[g], setOf(g)) - fromDistances[g];
        // Past what the ink asks, the distances give; the ink's share stays as room.
        squeezeGap(g, std::max(std::min(height, setOf(g)), leastOf(g)));
        roomsLeft[g] = std::max<int64_t>(height - setOf(g), 0);
    }
    if (left > 0) {
        const std::vector<int64_t> fromRooms = Shares(rooms, left);
        for (size_t g = 0; g <= n; ++g) {
            squeezeGap(g, leastOf(g));
            roomsLeft[g] = rooms[g] - fromRooms[g];
            left -= fromRooms[g];
        }
    }
    if (left > 0) {
        const std::vector<int64_t> fromLeast = Shares(lasts, left);
        for (size_t k = 0; k < n; ++k) {
            tops[k] -= fromLeast[2 * k];
            bottoms[k] -= fromLeast[2 * k + 1];
        }
    }
    for (size_t k = 0; k < n; ++k) {
        m_staves[k]->SetDistancesDirect(ClampToInt32(tops[k]), ClampToInt32(bottoms[k]));
        m_staves[k]->SetRoomAbove(ClampToInt32(k > 0 ? roomsLeft[k] : 0));
    }
    m_nHeight = 0;
}

int32_t CZAZSystem::LargestLineDistance(bool bTabulatureThird) const
{
    int32_t largest = 0;
    for (const CZAZStaff* pStaff : m_staves) {
        const int32_t distance =
            bTabulatureThird && pStaff->IsTabulature() ? pStaff->GetLineDistance() / 3 : pStaff->GetLineDistance();
        largest = std::max(largest, distance);
    }
    return largest;
}

void CZAZSystem::CalculateBegZones()
{
    const int32_t a = LargestLineDistance(true);
    const int32_t h = a / 2;
    // A bracket's hooks reach over the start of its first and last staff, where a treble clef
    // rises over the top line and hangs its tail below the bottom one: the opening clefs stand
    // past the hooks.
    const bool bBracket = std::any_of(m_staves.begin(), m_staves.end(),
                                      [](const CZAZStaff* pStaff) { return (pStaff->GetFlags() & 0x40) != 0; });
    const int32_t firstClef = bBracket ? std::max(h, CScoreDC::BracketHookReach() + a / 4) : h;
    bool bRepeatSeen = false;
    for (size_t i = 0; i < m_references.size(); ++i) {
        CZAZSystemReferenceData& reference = m_references[i];
        const bool bRepeat = SystemOpensRepeat(reference.system);
        reference.clefPos = i == 0 ? firstClef : h;
        if (i > 0) {
            reference.keyPos = bRepeat ? a + (a & ~1) : h;
        } else {
            for (const CZAZStaff* pStaff : m_staves)
                reference.keyPos = std::max(reference.keyPos, reference.clefPos + pStaff->GetClefSize(0));
        }
        reference.timePos = reference.keyPos;
        for (const CZAZStaff* pStaff : m_staves)
            reference.timePos = std::max(reference.timePos, reference.keyPos + pStaff->GetKeySize(static_cast<int>(i)));
        reference.timeEnd = reference.timePos + reference.system->GetTimeSignatureSize(a);
        int32_t c = reference.timeEnd;
        if (bRepeat && !bRepeatSeen) {
            bRepeatSeen = true;
            reference.timeEnd = c + a;
            c += 3 * a;
        }
        // The first note's accidental stands left of the note, where the spacing gave it room
        // in the measure's own width; a line squeezed narrower would push it into the
        // signatures, so the zone grows until half a space of paper parts them.
        if (i == 0 || c > h)
            c = std::max(c, RoomForFirstAccidentals(reference, c, static_cast<int>(i)));
        reference.begWidth = c;
        reference.system->SetCurrentZoneWidths(c, reference.system->GetCurrentEndingZoneWidth());
    }
}

int32_t CZAZSystem::RoomForFirstAccidentals(const CZAZSystemReferenceData& reference, int32_t nZone, int nMeasure) const
{
    // The event stands at zone + (width - zone - end zone) x f; its accidental reaches r to the
    // left and must clear the zone it was given by half a space: the zone z that puts it there
    // is (zone + space / 2 + r - (width - end zone) x f) / (1 - f).
    const int64_t width = int64_t{reference.system->GetCurrentWidth()} - reference.system->GetCurrentEndingZoneWidth();
    int64_t room = nZone;
    for (const CZAZStaff* pStaff : m_staves) {
        if (nMeasure < 0 || static_cast<size_t>(nMeasure) >= pStaff->GetMeasures().size())
            continue;
        int32_t position = 0;
        const int32_t reach = FirstEventAccidentalReach(*pStaff->GetMeasures()[static_cast<size_t>(nMeasure)],
                                                        pStaff->GetLineDistance(), position);
        if (reach <= 0 || position >= CMeasure::kMeasureEndPosition)
            continue;
        const double f = std::max(0, position) / static_cast<double>(CMeasure::kMeasureEndPosition);
        const double needed =
            (static_cast<double>(nZone) + pStaff->GetLineDistance() / 2 + reach - static_cast<double>(width) * f)
            / (1.0 - f);
        // A line too narrow for it keeps a space of inside all the same.
        const double most = static_cast<double>(std::max<int64_t>(nZone, width - pStaff->GetLineDistance()));
        room = std::max(room, static_cast<int64_t>(std::ceil(std::min(needed, most))));
    }
    return ClampToInt32(room);
}

void CZAZSystem::CalculateEndZones()
{
    const int32_t a = LargestLineDistance(false);
    for (CZAZSystemReferenceData& reference : m_references) {
        reference.courtesyTimePos = 0;
        reference.courtesyKeyPos = 0;
        reference.endWidth = 0;
        reference.systemEndWidth = 0;
    }
    if (m_references.empty())
        return;
    CZAZSystemReferenceData& last = m_references.back();
    const CSystem* pNext = last.system->GetNextSystem();
    if (!pNext)
        return;
    const CTimeSignatureChunk* pNextTime = pNext->GetTimeSignature();
    const CTimeSignatureChunk* pTime = last.system->GetTimeSignature();
    if (pNextTime && pNextTime->GetCourtesy()
        && (!pTime || pTime->GetNumerator() != pNextTime->GetNumerator()
            || pTime->GetDenominator() != pNextTime->GetDenominator())) {
        last.courtesyTimePos = pNextTime->GetWidth(a);
    }
    last.courtesyKeyPos = last.courtesyTimePos;
    for (const CZAZStaff* pStaff : m_staves) {
        const CMeasure* pMeasure = pStaff->GetMeasures().empty() ? nullptr : pStaff->GetMeasures().back();
        const CMeasure* pFollowing = pMeasure ? pMeasure->GetNextMeasure() : nullptr;
        const CKeySignatureChunk* pNextKey = pFollowing ? pFollowing->GetKeySignature() : nullptr;
        if (!pNextKey || !pNextKey->GetCourtesy())
            continue;
        const CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
        if (pKey && pKey->GetCount() == pNextKey->GetCount() && pKey->GetKind() == pNextKey->GetKind())
            continue;
        last.courtesyKeyPos =
            std::max(last.courtesyKeyPos, last.courtesyTimePos + pNextKey->GetWidth(pStaff->GetLineDistance(), true));
    }
    int32_t w = last.courtesyTimePos;
    if (last.courtesyKeyPos != w)
        w = last.courtesyKeyPos + a / 2;
    last.endWidth = w;
    last.systemEndWidth = w;
    for (const CZAZSystemReferenceData& reference : m_references)
        reference.system->SetCurrentZoneWidths(reference.system->GetCurrentBeginZoneWidth(), reference.systemEndWidth);
}

void CZAZSystem::CalculateSelf(CScoreDC& dc)
{
    // The page arrangement counts the line's distances in its height: the staves are placed
    // inside them, as the line's top-of-staff positions say.
    dc.AdvanceRunningY(ClampToInt32(OverFirstStaff()));
    for (CZAZStaff* pStaff : m_staves)
        pStaff->CalculateSelf(dc, m_references);
    dc.AdvanceRunningY(m_nSystemDistance);
    CreateStaffPropRects();
}

CString CZAZSystem::GetStaffNameText(const CZAZStaff* pStaff, int32_t nMode, bool& bAbbreviation) const
{
    bAbbreviation = true;
    const CStaff* pPartStaff = pStaff->GetStaff();
    if (!pPartStaff || pStaff->IsOssia())
        return CString();
    const bool bFirstLine = IsFirstInPart();
    switch (nMode) {
    case 0:
        bAbbreviation = !bFirstLine;
        return bFirstLine ? pPartStaff->GetName() : pPartStaff->GetAbbreviation();
    case 1:
        bAbbreviation = false;
        return bFirstLine ? pPartStaff->GetName() : CString();
    case 2:
        return pPartStaff->GetAbbreviation();
    case 3:
        return bFirstLine ? pPartStaff->GetAbbreviation() : CString();
    case 4: {
        CString text;
        text.Format("%i.", pStaff->NumberNoOssia() + 1);
        return text;
    }
    default:
        return CString();
    }
}

void CZAZSystem::DrawFurniture(CScoreDC& dc)
{
    if (m_staves.empty())
        return;
    // Braces and brackets name their staves by their index in this line.
    dc.SetCurrentStaff(m_staves.front());
    dc.SetDefaultColor(8, -1);
    int braceStart = 0;
    int grandStart = 0;
    for (int k = 0; k < static_cast<int>(m_staves.size()); ++k) {
        const uint32_t flags = m_staves[static_cast<size_t>(k)]->GetFlags();
        if (flags & 0x20)
            braceStart = k;
        if (flags & 0x200)
            grandStart = k;
        if (flags & 0x40)
            dc.DrawBrace(braceStart, k, 0);
        if (flags & 0x400) {
            bool bBraced = false;
            for (int j = grandStart; j <= k; ++j)
                bBraced = bBraced || (m_staves[static_cast<size_t>(j)]->GetFlags() & 0x70) != 0;
            dc.DrawGrandStaff(grandStart, k, bBraced ? 1 : 0);
        }
    }
    const CScore* pScore = m_pPage && m_pPage->GetPart() ? m_pPage->GetPart()->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    const int32_t mode = pDoc ? pDoc->GetPropertyValue_int(kPropShowPartNames) : kDontShowNames;
    // A damaged file's margin and name place can each lie near the ends of the int range.
    const int32_t x =
        ClampToInt32(int64_t{m_nStaffNamePos} + (m_pPage ? int64_t{m_pPage->GetPageInfo().leftMargin} : 0));
    for (CZAZStaff* pStaff : m_staves) {
        bool bAbbreviation = false;
        const CString text = GetStaffNameText(pStaff, mode, bAbbreviation);
        if (text.IsEmpty())
            continue;
        dc.SetCurrentStaff(pStaff);
        dc.DrawStaffName(text, x, bAbbreviation);
    }
    dc.RestoreColor();
}

void CZAZSystem::StoreWidths(CScoreOperator* pOperator)
{
    for (const CZAZSystemReferenceData& reference : m_references)
        reference.system->Resize(pOperator, reference.system->GetCurrentWidth());
}

void CZAZSystem::ChangeWidths(CScoreOperator* pOperator, int32_t nDelta)
{
    if (m_nWidth <= 0)
        return;
    for (const CZAZSystemReferenceData& reference : m_references) {
        const int64_t width = int64_t(reference.system->GetCurrentWidth()) * (int64_t(m_nWidth) + nDelta) / m_nWidth;
        reference.system->Resize(pOperator, ClampToInt32(width));
    }
}

int64_t CZAZSystem::FindClosestStaffForPoint(const CPoint& point, const CScoreDC& dc, CZAZStaff*& pStaff) const
{
    const int64_t zoom = std::max(dc.GetZoom(), 1);
    const int64_t x = int64_t(point.x) * 100 / zoom;
    const int64_t y = int64_t(point.y) * 100 / zoom;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (CZAZStaff* pEach : m_staves) {
        const CRect& rect = pEach->GetStaffRect();
        const int64_t dx = x < rect.left ? rect.left - x : x > rect.right ? x - rect.right : 0;
        const int64_t dy = y < rect.top ? rect.top - y : y > rect.bottom ? y - rect.bottom : 0;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            pStaff = pEach;
        }
    }
    return best;
}

void CZAZSystem::CreateStaffPropRects()
{
    RemoveStaffPropRects();
    const CSystem* pFirst = GetFirstSystem();
    if (!m_pStaffPropRectPool || !pFirst || m_staves.empty())
        return;
    const int total = static_cast<int>(pFirst->GetNumMeasures());
    // Index and y of every shown staff, then interpolation for the others.
    std::vector<int32_t> ys(static_cast<size_t>(total), 0);
    std::vector<CZAZStaff*> shown(static_cast<size_t>(total), nullptr);
    int64_t end = 0;
    bool bFirst = true;
    for (CZAZStaff* pStaff : m_staves) {
        const int row = pStaff->Number();
        if (row < 0 || row >= total)
            continue;
        const int64_t height = pStaff->GetHeight();
        const int64_t y = bFirst ? height / 2 : end + pStaff->GetPlacedTopDistance() + height / 2;
        bFirst = false;
        end = y + height - height / 2 + pStaff->GetBottomDistance();
        ys[static_cast<size_t>(row)] = ClampToInt32(y);
        shown[static_cast<size_t>(row)] = pStaff;
    }
    const CZAZStaff* pTop = m_staves.front();
    int d = 0;
    int64_t c = -pTop->GetPlacedTopDistance() - pTop->GetHeight() / 2;
    for (int i = 0; i < total; ++i) {
        if (shown[static_cast<size_t>(i)]) {
            d = i;
            c = ys[static_cast<size_t>(i)];
            continue;
        }
        int f = i + 1;
        while (f < total && !shown[static_cast<size_t>(f)])
            ++f;
        const int64_t g = f < total ? ys[static_cast<size_t>(f)] : end;
        ys[static_cast<size_t>(i)] = ClampToInt32(c + (g - c) / (f - d) * (i - d));
    }
    for (int i = 0; i < total; ++i) {
        CStaff* pStaff = pFirst->GetStaffRef(i);
        if (!pStaff || pStaff->IsOssia())
            continue;
        const int32_t index = m_pStaffPropRectPool->Take();
        (*m_pStaffPropRectPool)[index].Set(0, ys[static_cast<size_t>(i)], pStaff, this, shown[static_cast<size_t>(i)]);
        m_staffPropRects.push_back(index);
    }
}

void CZAZSystem::CreateRectangles(bool bOnlyLyrics)
{
    CreateBegEndZones();
    for (CZAZStaff* pStaff : m_staves)
        pStaff->CalculateChunkRectangles(m_references, bOnlyLyrics);
    // Joins depend on which ossia staves show at a barline, known once every staff is laid out.
    if (!bOnlyLyrics) {
        for (CZAZStaff* pStaff : m_staves)
            pStaff->ReachBarlineRectsOverJoins();
    }
}

int32_t CZAZSystem::GetTopPosOnPage() const
{
    return m_pPage ? m_pPage->GetSystemPosOnPage(this) : 0;
}

int32_t CZAZSystem::GetTopPosOnPageForStaff(const CZAZStaff* pStaff) const
{
    int64_t y = int64_t(GetTopPosOnPage()) + OverFirstStaff();
    for (const CZAZStaff* pEach : m_staves) {
        if (pEach == pStaff)
            return ClampToInt32(y + pEach->GetPlacedTopDistance());
        y += pEach->GetFullHeight();
    }
    return ClampToInt32(y);
}

bool CZAZSystem::IsFirstOnPage() const
{
    return m_pPage && m_pPage->IsFirst(this);
}

bool CZAZSystem::IsLastOnPage() const
{
    return m_pPage && m_pPage->IsLast(this);
}

bool CZAZSystem::IsFirstInPart() const
{
    return m_pPage && m_pPage->IsFirstInPart() && m_pPage->IsFirst(this);
}

CZAZSystem* CZAZSystem::GetPrevZAZSystem() const
{
    return m_pPage ? m_pPage->GetPrevZAZSystem(this, true) : nullptr;
}

CZAZSystem* CZAZSystem::GetNextZAZSystem() const
{
    return m_pPage ? m_pPage->GetNextZAZSystem(this, true) : nullptr;
}

CSystem* CZAZSystem::GetFirstSystem() const
{
    return m_references.empty() ? nullptr : m_references.front().system;
}

CSystem* CZAZSystem::GetLastSystem() const
{
    return m_references.empty() ? nullptr : m_references.back().system;
}

CSystem* CZAZSystem::GetSystem(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_references.size())
        return nullptr;
    return m_references[static_cast<size_t>(nIndex)].system;
}

bool CZAZSystem::BreakPageBefore() const
{
    const CSystem* pFirst = GetFirstSystem();
    return pFirst && pFirst->BreakPageBefore();
}

CZAZStaff* CZAZSystem::GetFirstNonOssiaStaff() const
{
    return GetNoOssiaStaffOfNum(0);
}

int CZAZSystem::GetNumZAZNoOssiaStaffs() const
{
    return static_cast<int>(
        std::count_if(m_staves.begin(), m_staves.end(), [](const CZAZStaff* pStaff) { return !pStaff->IsOssia(); }));
}

CZAZStaff* CZAZSystem::GetNoOssiaStaffOfNum(int n) const
{
    for (CZAZStaff* pStaff : m_staves) {
        if (!pStaff->IsOssia() && n-- == 0)
            return pStaff;
    }
    return nullptr;
}

int CZAZSystem::GetNumOfStaff(const CZAZStaff* pStaff) const
{
    const auto it = std::find(m_staves.begin(), m_staves.end(), pStaff);
    return it == m_staves.end() ? -1 : static_cast<int>(it - m_staves.begin());
}

CZAZStaff* CZAZSystem::FindStaff(const CStaff* pStaff) const
{
    for (CZAZStaff* pEach : m_staves) {
        if (pEach->GetStaff() == pStaff)
            return pEach;
    }
    return nullptr;
}

CZAZStaff* CZAZSystem::FindZAZStaffForMeasure(const CMeasure* pMeasure) const
{
    for (CZAZStaff* pEach : m_staves) {
        if (pEach->FindMeasure(pMeasure) >= 0)
            return pEach;
    }
    return nullptr;
}

void CZAZSystem::RemoveAllRectsForChunk(const CChunk* pChunk)
{
    for (CZAZStaff* pEach : m_staves)
        pEach->RemoveAllRectsForChunk(pChunk);
}

namespace {

bool SameSystemCount(const CZAZSystem& line, const CZAZSystem* pOther)
{
    if (pOther && pOther->GetReferences().size() == line.GetReferences().size())
        return true;
    AfxMessageBox(kIdsBarlinesNotEqual, kMbIconStop);
    return false;
}

} // namespace

bool CZAZSystem::CheckIfNumberOfBarlinesIsEqualWithNextSystem() const
{
    return SameSystemCount(*this, GetNextZAZSystem());
}

bool CZAZSystem::CheckIfNumberOfBarlinesIsEqualWithPrevSystem() const
{
    return SameSystemCount(*this, GetPrevZAZSystem());
}

} // namespace vq
