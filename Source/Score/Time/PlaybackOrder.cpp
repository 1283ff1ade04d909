/*
 * Works out the order in which the systems of a score are played, following repeats, numbered
 * endings and jump signs. Generate resets the state and starts NormalPlay, which walks a range of
 * systems and hands repeated sections to RepeatPlay; at a jump either one calls a play method that
 * runs NormalPlay again on another range. These calls share m_done, which is set before a jump is
 * followed so that it is taken once, and the flags that tell a replay where to stop.
 * CPlaybackOrder keeps the resulting entries and converts between positions and ticks by adding up
 * durations.
 */
#include "Score/Time/PlaybackOrder.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <algorithm>
#include <bit>

namespace vq {

namespace {

bool OpensRepeat(const CBarlineChunk* pBarline)
{
    if (!pBarline)
        return false;
    const BarlineType type = pBarline->GetType();
    return type == BARLINE_LEFT_REPEAT || type == BARLINE_DOUBLE_REPEAT || type == BARLINE_LEFT_REPEAT_DOUBLE
           || type == BARLINE_LEFT_REPEAT_ENDING;
}

bool IsClosingRepeatType(const CBarlineChunk* pBarline)
{
    return pBarline && (pBarline->GetType() == BARLINE_RIGHT_REPEAT || pBarline->GetType() == BARLINE_DOUBLE_REPEAT);
}

// An alternate ending number on the barline keeps the section open even when its type closes a
// repeat, since another ending follows.
bool ClosesSection(const CBarlineChunk* pBarline)
{
    return pBarline && pBarline->GetAltRepeatNum() == 0
           && (pBarline->GetAltRepeatEnd() || IsClosingRepeatType(pBarline));
}

bool Carries(const CBarlineChunk* pBarline, RepeatType nKind)
{
    return pBarline && pBarline->HasJumpSymbol(nKind);
}

// A count read from a file may be anything up to 255 (or negative); a mask holds 32 passes.
int ClampedRepeatCount(const CBarlineChunk* pBarline)
{
    return pBarline ? std::clamp(pBarline->GetRepeatCount(), 0, CMeasurePlayData::kMaxPasses) : 0;
}

bool HasPass(uint32_t nMask, int nPass)
{
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    return nPass >= 0 && nPass < CMeasurePlayData::kMaxPasses && (nMask >> nPass) & 1u;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CPlaybackOrder

CPlaybackOrder::CPlaybackOrder()
{
    m_entries.reserve(kInitialRoom);
}

void CPlaybackOrder::Reset(int n)
{
    m_entries.clear();
    m_entries.reserve(static_cast<size_t>(std::max(n, 0)));
}

void CPlaybackOrder::Add(const PlaybackOrderData& data)
{
    m_entries.push_back(data);
}

int CPlaybackOrder::FindSystem(const CSystem* pSystem) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].pSystem == pSystem)
            return static_cast<int>(i);
    }
    return -1;
}

// Looks for the system itself, then for neighbours at growing distance in the score. At equal
// distance the later neighbour wins, and -1 comes back once both permitted sides are used up.
int CPlaybackOrder::FindNearestSystem(const CSystem* pSystem, bool bForward, bool bBackward) const
{
    const int found = FindSystem(pSystem);
    if (found >= 0 || !pSystem || (!bForward && !bBackward))
        return found;
    const CSystemManager* pManager = pSystem->GetSystemManager();
    if (!pManager)
        return -1;
    // The distance is measured in score order, not play order, so the system's index in the
    // manager is needed.
    const int index = pManager->FindSystemPosition(pSystem);
    const int count = static_cast<int>(pManager->GetNumOfSystems());
    if (index < 0)
        return -1;
    for (int step = 1;; ++step) {
        const bool rightLeft = bForward && index + step < count;
        const bool leftLeft = bBackward && index - step >= 0;
        if (!rightLeft && !leftLeft)
            return -1;
        if (rightLeft) {
            const int position = FindSystem(pManager->GetSystemRef(index + step));
            if (position >= 0)
                return position;
        }
        if (leftLeft) {
            const int position = FindSystem(pManager->GetSystemRef(index - step));
            if (position >= 0)
                return position;
        }
    }
}

long CPlaybackOrder::GetEntryDuration(const PlaybackOrderData& data)
{
    return MirrorMeasureDuration(data.pSystem);
}

CMidiSystem* CPlaybackOrder::GetMidiSystem(int nPosition) const
{
    if (nPosition < 0 || nPosition >= GetCount())
        return nullptr;
    const CSystem* pSystem = m_entries[static_cast<size_t>(nPosition)].pSystem;
    return pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
}

// Gives the entry that contains the tick. With three entries of 100 ticks, 100 and 150 give entry
// 1; a negative time gives 0 and a time past the end gives the last entry.
int CPlaybackOrder::FindSystemForTime(long nTicks) const
{
    if (m_entries.empty())
        return -1;
    long sum = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // The sum is the start of entry i, so the first start beyond the tick means that the entry
        // before it contains the tick.
        if (nTicks < sum)
            return i <= 1 ? 0 : static_cast<int>(i) - 1;
        sum += GetEntryDuration(m_entries[i]);
    }
    return GetCount() - 1;
}

// Adds up the entries before the position. A negative position gives 0 and one past the end the
// whole duration, which GetTotalTime relies on.
long CPlaybackOrder::GetTimeForSystem(int nPosition) const
{
    const size_t end = std::min(static_cast<size_t>(std::max(nPosition, 0)), m_entries.size());
    long sum = 0;
    for (size_t i = 0; i < end; ++i)
        sum += GetEntryDuration(m_entries[i]);
    return sum;
}

long CPlaybackOrder::GetTotalTime() const
{
    return GetTimeForSystem(GetCount());
}

// ---------------------------------------------------------------------------------------------
// CMeasurePlayData

void CMeasurePlayData::Reset()
{
    m_nPassMask = 0xFFFFFFFFu;
    m_nNestedEndings = 0;
    m_nNestedRepeatCount = 0;
}

// Renumbers the passes so that those of a nested repeat get bits of their own. For two passes with
// nNestedPasses 0b01 and a nested count of 2, a record with pass mask 0b11 and no nested endings
// becomes 0b101, and one with 0b01 in both masks becomes 0b011.
void CMeasurePlayData::CommitDuplicate(uint32_t nNestedPasses, int nPassCount)
{
    if (nPassCount <= 0) {
        m_nPassMask = 0;
        return;
    }
    // Pass p of the outer section becomes k passes of the nested one. The new mask is filled
    // from pass 0 upwards, so whatever would lie beyond bit 31 is simply never written.
    const int count = std::min(nPassCount, kMaxPasses);
    // A count below 2 is taken as 2, so a nested pass inserts at least one extra bit, also in
    // records outside the nested section.
    const int nested = std::clamp(static_cast<int>(m_nNestedRepeatCount), 2, kMaxPasses);
    uint32_t mask = 0;
    int bit = 0;
    for (int p = 0; p < count && bit < kMaxPasses; ++p) {
        if (HasPass(m_nPassMask, p))
            mask |= 1u << bit;
        ++bit;
        if (!HasPass(nNestedPasses, p))
            continue;
        const bool allOfThem = HasPass(m_nNestedEndings, p);
        // The bit advances even when it is not set: a system outside the nested section stays
        // silent during the extra passes.
        for (int k = 1; k < nested && bit < kMaxPasses; ++k, ++bit) {
            if (allOfThem)
                mask |= 1u << bit;
        }
    }
    m_nPassMask = mask;
}

// ---------------------------------------------------------------------------------------------
// CPlaybackOrderGenerator

CPlaybackOrderGenerator::CPlaybackOrderGenerator(CSystemManager* pManager) : m_pManager(pManager) {}

// The number of passes needed to reach the highest set bit: 0b0101 gives 3, and an empty mask 0.
int CPlaybackOrderGenerator::GetMaxRepeat(uint32_t nBits)
{
    return nBits ? 32 - std::countl_zero(nBits) : 0;
}

int CPlaybackOrderGenerator::GetLastPlay(uint32_t nBits)
{
    return GetMaxRepeat(nBits) - 1;
}

void CPlaybackOrderGenerator::Generate(CPlaybackOrder& order)
{
    order.Reset(CPlaybackOrder::kInitialRoom);
    std::fill(std::begin(m_done), std::end(m_done), false);
    std::fill(std::begin(m_present), std::end(m_present), false);
    m_bToCoda = m_bStopAtFine = m_bDCReplay = m_bJumpsInsideRepeat = false;
    m_nSystems = m_pManager ? static_cast<int>(m_pManager->GetNumOfSystems()) : 0;
    // Reads m_nSystems and adds to m_present, so it has to follow the resets above.
    SetupJumpsExistance();
    m_playCounts.assign(static_cast<size_t>(m_nSystems), 0);
    NormalPlay(order, 0, m_nSystems - 1);
}

const CBarlineChunk* CPlaybackOrderGenerator::BeginBarline(int nIndex) const
{
    // Generate sets m_nSystems to 0 without a manager, so the range test also keeps the null
    // manager from being used.
    const CSystem* pSystem = nIndex >= 0 && nIndex < m_nSystems ? m_pManager->GetSystemRef(nIndex) : nullptr;
    return pSystem ? pSystem->GetBegBarline() : nullptr;
}

const CBarlineChunk* CPlaybackOrderGenerator::EndBarline(int nIndex) const
{
    const CSystem* pSystem = nIndex >= 0 && nIndex < m_nSystems ? m_pManager->GetSystemRef(nIndex) : nullptr;
    return pSystem ? pSystem->GetEndBarline() : nullptr;
}

// Finds out whether a replay jump stands inside a repeated section, and which kinds of jump occur
// at all. NormalPlay and CanActiveToCoda depend on both answers.
void CPlaybackOrderGenerator::SetupJumpsExistance()
{
    static constexpr RepeatType kReplays[] = {REPEAT_DC_AL_CODA, REPEAT_DS_AL_CODA, REPEAT_DC_AL_FINE,
                                              REPEAT_DC_AL_SEGNO, REPEAT_DS_AL_FINE};
    bool inside = false;
    for (int i = m_nSystems - 1; i >= 0 && !m_bJumpsInsideRepeat; --i) {
        const CBarlineChunk* pBarline = BeginBarline(i);
        // The walk goes backwards, so a closing sign enters a section and an opening sign leaves
        // it. A double repeat is tested as closing first, because the section before it starts
        // there.
        if (IsClosingRepeatType(pBarline))
            inside = true;
        else if (OpensRepeat(pBarline))
            inside = false;
        if (inside) {
            for (RepeatType kind : kReplays)
                m_bJumpsInsideRepeat = m_bJumpsInsideRepeat || Carries(pBarline, kind);
        }
    }
    for (int i = 0; i < m_nSystems; ++i) {
        if (const CBarlineChunk* pBarline = BeginBarline(i))
            pBarline->AddJumpSymbolTypes(m_present, kKinds);
    }
    // No system follows the last one, so its end barline is not met as a begin barline and is
    // added separately.
    if (const CBarlineChunk* pLast = EndBarline(m_nSystems - 1))
        pLast->AddJumpSymbolTypes(m_present, kKinds);
}

void CPlaybackOrderGenerator::Add(CPlaybackOrder& order, int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSystems)
        return;
    PlaybackOrderData data;
    data.nSystemIndex = nIndex;
    data.pSystem = m_pManager->GetSystemRef(nIndex);
    // Takes the count before raising it: the first playing is pass 0, and a count above 1 means
    // that the system has been played before.
    data.nPass = m_playCounts[static_cast<size_t>(nIndex)]++;
    order.Add(data);
}

// Returns the first system with the sign, or -1. When only the very last end barline has it, a
// search at the beginnings gives m_nSystems, and a play from there to the last system is empty.
int CPlaybackOrderGenerator::FindSymbol(RepeatType nKind, bool bAtBegin) const
{
    for (int i = 0; i < m_nSystems; ++i) {
        if (Carries(bAtBegin ? BeginBarline(i) : EndBarline(i), nKind))
            return i;
    }
    if (bAtBegin && Carries(EndBarline(m_nSystems - 1), nKind))
        return m_nSystems;
    return -1;
}

int CPlaybackOrderGenerator::FindFirstEndBarline(RepeatType nKind) const
{
    return FindSymbol(nKind, false);
}

bool CPlaybackOrderGenerator::IsRepeatBegin(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nSystems && OpensRepeat(BeginBarline(nIndex));
}

// An index outside the score counts as an end.
bool CPlaybackOrderGenerator::IsRepeatEnd(int nIndex) const
{
    return nIndex < 0 || nIndex >= m_nSystems || ClosesSection(EndBarline(nIndex));
}

// A closing sign or a numbered ending met before any opening sign means that the repeat starts at
// the beginning of the piece without a sign of its own.
bool CPlaybackOrderGenerator::StartsFromRepeat() const
{
    for (int i = 0; i < m_nSystems; ++i) {
        const CBarlineChunk* pBarline = EndBarline(i);
        if (!pBarline)
            continue;
        if (pBarline->GetAltRepeatNum() != 0 || IsClosingRepeatType(pBarline))
            return true;
        if (OpensRepeat(pBarline))
            return false;
    }
    return false;
}

// The jump to the coda waits until each "al Coda" replay in the score has been taken; a kind that
// does not occur does not hold it back.
bool CPlaybackOrderGenerator::CanActiveToCoda() const
{
    return (!m_present[REPEAT_DC_AL_CODA] || m_done[REPEAT_DC_AL_CODA])
           && (!m_present[REPEAT_DS_AL_CODA] || m_done[REPEAT_DS_AL_CODA]);
}

bool CPlaybackOrderGenerator::IsPending(const CBarlineChunk* pBarline, RepeatType nKind) const
{
    return !m_done[nKind] && Carries(pBarline, nKind);
}

// Plays the systems from nFirst to nLast, both included. Some jumps end this play because the rest
// comes from the jump's target; after the al Segno and al Coda replays the walk goes on with the
// next system.
void CPlaybackOrderGenerator::NormalPlay(CPlaybackOrder& order, int nFirst, int nLast)
{
    for (int i = nFirst; i <= nLast; ++i) {
        if (i == 0 && StartsFromRepeat()) {
            // For a section played to its end this is the section's last index, so the loop's own
            // step moves on behind it.
            i = RepeatPlay(order, 0, nLast);
        } else if (IsRepeatBegin(i)) {
            i = RepeatPlay(order, i, nLast);
        } else {
            Add(order, i);
            const CBarlineChunk* pBarline = EndBarline(i);
            if (IsPending(pBarline, REPEAT_DC_AL_FINE)) {
                DaCapoAlFinePlay(order);
                return;
            }
            if (IsPending(pBarline, REPEAT_DS_AL_FINE)) {
                DaSegnoAlFinePlay(order);
                return;
            }
            // When a replay jump stands inside a repeat, jumps met here wait until the system has
            // been played a second time. The two al Fine jumps above do not wait.
            if (m_playCounts[static_cast<size_t>(i)] > 1 || !m_bJumpsInsideRepeat) {
                if (IsPending(pBarline, REPEAT_DC_AL_SEGNO))
                    DaCapoAlSegnoPlay(order);
                if (IsPending(pBarline, REPEAT_DC_AL_CODA))
                    DaCapoAlCodaPlay(order);
                if (IsPending(pBarline, REPEAT_DS_AL_CODA))
                    DaSegnoAlCodaPlay(order);
                if (IsPending(pBarline, REPEAT_DS)) {
                    DalSegnoPlay(order);
                    return;
                }
                // Tested after the al Coda replays on purpose: they mark themselves done, so a
                // jump to the coda on the same barline can follow at once.
                if (IsPending(pBarline, REPEAT_TO_CODA) && CanActiveToCoda()) {
                    ToCodaPlay(order);
                    return;
                }
                if (IsPending(pBarline, REPEAT_DC)) {
                    DaCapoPlay(order, i);
                    return;
                }
            }
        }
        // A section that ended the range (or a jump inside it) also ends this play.
        if (i >= nLast)
            return;
    }
}

// Plays the section from nFirst to its first closing barline, or to nLast without one. It first
// gives each system a mask of the passes in which it sounds, then walks the section once per pass.
// It returns the section's last index, nLast when a replay reached its stopping sign, or kStop
// when a jump has already played the rest.
int CPlaybackOrderGenerator::RepeatPlay(CPlaybackOrder& order, int nFirst, int nLast)
{
    int end = nLast;
    for (int i = nFirst; i <= nLast; ++i) {
        if (IsRepeatEnd(i)) {
            end = i;
            break;
        }
    }

    std::vector<CMeasurePlayData> records(static_cast<size_t>(end - nFirst + 1));
    int passes = ClampedRepeatCount(BeginBarline(nFirst));
    CMeasurePlayData running;
    uint32_t nested = 0;
    // An ending's mask stays in force until another number or an ending's close replaces it. In a
    // section of three systems whose last two carry 0b01 and 0b10, two passes play 0, 1, 0, 2.
    for (int i = nFirst; i <= end; ++i) {
        const CBarlineChunk* pBarline = BeginBarline(i);
        if (pBarline && pBarline->GetAltRepeatEnd())
            running.Reset();
        if (const uint32_t bits = pBarline ? pBarline->GetAltRepeatNum() : 0) {
            // An opening sign together with an ending number, past the section's first system,
            // marks a repeat nested in that ending.
            if (OpensRepeat(pBarline) && i != nFirst) {
                running.m_nNestedEndings = bits;
                running.m_nNestedRepeatCount = ClampedRepeatCount(pBarline);
            }
            running.m_nPassMask = bits;
            passes = std::max(passes, GetMaxRepeat(bits));
        }
        records[static_cast<size_t>(i - nFirst)] = running;
        nested |= running.m_nNestedEndings;
    }
    // A second loop, since each record needs the nested passes collected from the whole section.
    for (CMeasurePlayData& record : records)
        record.CommitDuplicate(nested, passes);
    // Splitting nested passes moves bits upwards, so the pass count may have grown, for example
    // from 2 to 3 with mask 0b101.
    for (const CMeasurePlayData& record : records)
        passes = std::max(passes, GetMaxRepeat(record.m_nPassMask));

    for (int p = 0; p < passes; ++p) {
        for (int b = nFirst;;) {
            if (HasPass(records[static_cast<size_t>(b - nFirst)].m_nPassMask, p)) {
                Add(order, b);
                const CBarlineChunk* pBarline = EndBarline(b);
                // These signs stop the play only during the matching replay; otherwise they are
                // passed over.
                if ((m_bStopAtFine && Carries(pBarline, REPEAT_FINE)) || (m_bDCReplay && Carries(pBarline, REPEAT_DC))
                    || (m_bToCoda && Carries(pBarline, REPEAT_CODA)))
                    return nLast;
                bool lastPassTest = true;
                if (IsPending(pBarline, REPEAT_TO_CODA) && CanActiveToCoda()) {
                    const int coda = FindSymbol(REPEAT_CODA, true);
                    m_done[REPEAT_TO_CODA] = true;
                    // A coda outside the section leaves it for good: the remaining passes are
                    // dropped and the play goes on from the sign to the end of the score.
                    if (coda < nFirst || coda >= end) {
                        if (coda != -1 && !m_bToCoda)
                            NormalPlay(order, coda, m_nSystems - 1);
                        return kStop;
                    }
                    // The pass goes on at the coda sign. On the section's own first barline the
                    // system before it has no record here: the last-pass test is false then.
                    b = coda - 1;
                    lastPassTest = coda > nFirst;
                }
                // Jumps wait for the last pass in which the system sounds: mask 0b11 gives 2 - 1,
                // so they are taken in pass 1. After a jump to the coda b has already moved, while
                // pBarline is still the barline just played.
                if (lastPassTest && GetMaxRepeat(records[static_cast<size_t>(b - nFirst)].m_nPassMask) - 1 == p) {
                    if (IsPending(pBarline, REPEAT_DC_AL_SEGNO))
                        DaCapoAlSegnoPlay(order);
                    if (IsPending(pBarline, REPEAT_DC_AL_CODA)) {
                        // The pass resumes after the replay's last system; -1 means that no replay
                        // took place and leaves b alone.
                        const int replayEnd = DaCapoAlCodaPlay(order);
                        if (replayEnd >= 0)
                            b = replayEnd;
                    }
                    if (IsPending(pBarline, REPEAT_DS_AL_CODA)) {
                        const int replayEnd = DaSegnoAlCodaPlay(order);
                        if (replayEnd >= 0)
                            b = replayEnd;
                    }
                    if (IsPending(pBarline, REPEAT_DC_AL_FINE)) {
                        DaCapoAlFinePlay(order);
                        return kStop;
                    }
                    if (IsPending(pBarline, REPEAT_DS_AL_FINE)) {
                        DaSegnoAlFinePlay(order);
                        return kStop;
                    }
                    if (IsPending(pBarline, REPEAT_DS)) {
                        const int segno = FindSymbol(REPEAT_SEGNO, true);
                        // Marked here because DalSegnoPlay is bypassed: inside the section the
                        // current pass goes back by itself.
                        m_done[REPEAT_DS] = true;
                        if (segno < nFirst || segno >= end) {
                            if (segno != -1)
                                NormalPlay(order, segno, m_nSystems - 1);
                            return kStop;
                        }
                        // One before the sign, since the step at the end of the loop adds 1.
                        b = segno - 1;
                    }
                    if (IsPending(pBarline, REPEAT_DC)) {
                        // Lets a repeat played within the replay stop at the barline with this
                        // sign instead of running through its remaining passes.
                        m_bDCReplay = true;
                        DaCapoPlay(order, b);
                        m_bDCReplay = false;
                    }
                }
                if (b == nLast)
                    break;
            }
            // A replay that left the play position before the section ends the pass: the
            // section's records cannot say where it would go on.
            if (b >= end || b + 1 < nFirst)
                break;
            ++b;
        }
    }
    return end;
}

// Replays from the beginning to the first end barline with a coda sign and returns that index. It
// returns -1 when the jump was taken before or the sign is missing; the jump counts as done in
// both cases.
int CPlaybackOrderGenerator::DaCapoAlCodaPlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DC_AL_CODA])
        return -1;
    m_done[REPEAT_DC_AL_CODA] = true;
    const int end = FindFirstEndBarline(REPEAT_CODA);
    if (end < 0)
        return -1;
    // Set only during the replay: RepeatPlay then stops at the coda sign, and a jump to the coda
    // does not start the closing part from within the replay.
    m_bToCoda = true;
    NormalPlay(order, 0, end);
    m_bToCoda = false;
    return end;
}

int CPlaybackOrderGenerator::DaSegnoAlCodaPlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DS_AL_CODA])
        return -1;
    m_done[REPEAT_DS_AL_CODA] = true;
    const int end = FindFirstEndBarline(REPEAT_CODA);
    // Both signs are looked up before anything is played, so a missing one leaves the order
    // unchanged.
    const int segno = FindSymbol(REPEAT_SEGNO, true);
    if (end < 0 || segno < 0)
        return -1;
    m_bToCoda = true;
    NormalPlay(order, segno, end);
    m_bToCoda = false;
    return end;
}

void CPlaybackOrderGenerator::DaCapoAlFinePlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DC_AL_FINE])
        return;
    m_done[REPEAT_DC_AL_FINE] = true;
    const int end = FindFirstEndBarline(REPEAT_FINE);
    if (end < 0)
        return;
    // Stays set until the next Generate; NormalPlay and RepeatPlay both return right after this
    // replay.
    m_bStopAtFine = true;
    NormalPlay(order, 0, end);
}

void CPlaybackOrderGenerator::DaCapoAlSegnoPlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DC_AL_SEGNO])
        return;
    m_done[REPEAT_DC_AL_SEGNO] = true;
    const int end = FindFirstEndBarline(REPEAT_SEGNO);
    if (end >= 0)
        NormalPlay(order, 0, end);
}

void CPlaybackOrderGenerator::DaSegnoAlFinePlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DS_AL_FINE])
        return;
    m_done[REPEAT_DS_AL_FINE] = true;
    const int segno = FindSymbol(REPEAT_SEGNO, true);
    if (segno < 0)
        return;
    const int end = FindFirstEndBarline(REPEAT_FINE);
    if (end < 0)
        return;
    m_bStopAtFine = true;
    NormalPlay(order, segno, end);
}

// Replays only up to nLast, the system where the jump stood, not to the end of the score.
void CPlaybackOrderGenerator::DaCapoPlay(CPlaybackOrder& order, int nLast)
{
    if (m_done[REPEAT_DC])
        return;
    m_done[REPEAT_DC] = true;
    NormalPlay(order, 0, nLast);
}

void CPlaybackOrderGenerator::DalSegnoPlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_DS])
        return;
    m_done[REPEAT_DS] = true;
    const int segno = FindSymbol(REPEAT_SEGNO, true);
    if (segno >= 0)
        NormalPlay(order, segno, m_nSystems - 1);
}

// Continues at the coda and plays to the end of the score. During an al Coda replay, or without a
// coda sign, the jump is used up but adds nothing.
void CPlaybackOrderGenerator::ToCodaPlay(CPlaybackOrder& order)
{
    if (m_done[REPEAT_TO_CODA] || !CanActiveToCoda())
        return;
    m_done[REPEAT_TO_CODA] = true;
    const int coda = FindSymbol(REPEAT_CODA, true);
    if (coda != -1 && !m_bToCoda)
        NormalPlay(order, coda, m_nSystems - 1);
}

} // namespace vq
