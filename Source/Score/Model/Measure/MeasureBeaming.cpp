// What the measure does across the voices of its events: the order of the voices, stem
// directions, joining and splitting selected voices, removing a voice, copy marks, automatic
// beams, pitch lists and the measures its ties reach.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace vq {

namespace {

// Works on a measure by walking its chunk list and passing the per-voice work to the vertical
// events found there. Voice ordering spreads along the staff by recursion, while a per-thread
// queue holds back the time positions of the systems it touches until a grace needs them or the
// outermost call ends. Automatic beams are built in stages: stems are gathered per voice, cut at
// beat groups and at changes between grace and normal notes, then split into runs short enough to
// carry a beam. Stem directions are settled one beam or lone stem at a time, and tied regions grow
// outwards measure by measure until no tie reaches further.
constexpr int kVoices = CVerticalEventChunk::kVoices;
constexpr int32_t kQuarterTicks = 43008;
// Duration codes grow as notes get shorter: a stem with code 4 ends a run of beamable stems, one
// with 5 or more can join it.
constexpr int kEighth = 5;

CVerticalEventChunk* AsEvent(CMeasureChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CVerticalEventChunk::kTag ? static_cast<CVerticalEventChunk*>(pChunk)
                                                                   : nullptr;
}

// Returns a snapshot in list order that does not own the events. Callers such as RemoveVoice take
// events out of the chunk list while looping, which would upset a walk over the list itself.
std::vector<CVerticalEventChunk*> Events(const CMeasureChunksStorageType& chunks)
{
    std::vector<CVerticalEventChunk*> events;
    // One allocation: the lists are walked for every measure of a system each time it is timed.
    events.reserve(chunks.GetCount());
    for (CMeasureChunk* pChunk : chunks) {
        if (CVerticalEventChunk* pVE = AsEvent(pChunk))
            events.push_back(pVE);
    }
    return events;
}

bool IsGraceEvent(const CVerticalEventChunk* pVE)
{
    return pVE->GetGraceType() != kGraceNone;
}

bool IsStemTag(const CDurationChunk* pChunk)
{
    return pChunk && (pChunk->GetTag() == CStemChunk::kTag || pChunk->GetTag() == CTabulatureStemChunk::kTag);
}

// The beat group of the time signature in force, in ticks.
int32_t BeamGroupLength(const CMeasure& measure)
{
    const CSystem* pSystem = measure.GetSystem();
    const CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr;
    // A measure without a system, or a system without a time signature, is grouped as if it were
    // in 4/4.
    if (!pTime)
        return BeamDivisionForSignature(4, 4) * kQuarterTicks;
    int32_t numerator = 0;
    int32_t denominator = 0;
    pTime->GetNumDenom(numerator, denominator);
    return BeamDivisionForSignature(numerator, denominator) * pTime->GetBeatTimeDuration();
}

// The stems must be associated first, since the pitches are taken from them and the recalculation
// comes last. If no beam can be created the stems stay as they were.
void MakeBeam(CScoreOperator* pOperator, CMeasure& measure, const std::vector<CDurationChunk*>& stems)
{
    CBeamChunkData* pBeam = CBeamChunkData::CreateBeam(pOperator, measure.GetStaff());
    if (!pBeam)
        return;
    for (CDurationChunk* pStem : stems)
        pBeam->Associate(pOperator, pStem);
    pBeam->GetPitchesFromStems(pOperator);
    pBeam->RecalculateSelf();
}

// Gives null for tablature stems as well as for other chunks, so code that goes through it must
// test for tablature separately if the difference matters.
CStemChunk* AsStem(CDurationChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CStemChunk::kTag ? static_cast<CStemChunk*>(pChunk) : nullptr;
}

// How far a chord's outer notes lie above the middle line together (negative: below); none for
// a chord without notes or one that reaches another staff.
std::optional<int64_t> ChordBalance(const CStemChunk& stem)
{
    constexpr int64_t kMiddleLine = 0x88004;
    // The upper 16 bits of a pitch tell the staff and the lower 16 the place on it, so a chord
    // counts as staying on its staff when the upper bits of both outer notes match those of the
    // middle line.
    constexpr int kStaffBits = ~0xFFFF;
    if (stem.GetNotes().GetCount() == 0 || (stem.GetHiPitch() & kStaffBits) != (kMiddleLine & kStaffBits)
        || (stem.GetLoPitch() & kStaffBits) != (kMiddleLine & kStaffBits))
        return std::nullopt;
    // Example: outer notes at 0x88006 and 0x88001 lie 2 above and 3 below the middle line, which
    // gives -1, so the chord leans downwards and its stem will point up.
    return int64_t(stem.GetHiPitch()) + stem.GetLoPitch() - 2 * kMiddleLine;
}

// The balance of a beamed group's chords (its rests do not count); none when one of them has
// none or the group is of tablature stems.
std::optional<int64_t> BeamBalance(const CBeamChunkData& beam)
{
    int64_t balance = 0;
    for (CDurationChunk* pChunk : beam.GetStems()) {
        // This test has to come before AsStem, which gives null for tablature stems too; they
        // would then be passed over like rests instead of ruling out a balance.
        if (pChunk->GetTag() == CTabulatureStemChunk::kTag)
            return std::nullopt;
        const CStemChunk* pStem = AsStem(pChunk);
        if (!pStem)
            continue;
        const std::optional<int64_t> own = ChordBalance(*pStem);
        if (!own)
            return std::nullopt;
        balance += *own;
    }
    return balance;
}

// Every stem of the beam points the one way, and the beam is set anew from their ends.
void SetBeamDirection(CScoreOperator* pOperator, CBeamChunkData& beam, bool bDown)
{
    bool bChanged = false;
    // Loops over a copy of the list, so the walk stays valid whatever the height changes do to the
    // beam.
    for (CDurationChunk* pChunk : std::vector<CDurationChunk*>(beam.GetStems())) {
        CStemChunk* pStem = AsStem(pChunk);
        // The sign of the height carries the direction: negative is down, and zero means there is
        // no stem to turn. With bDown set, a height of 7 becomes -7 while one of -7 is left alone.
        if (!pStem || pStem->GetOwnHeight() == 0 || (pStem->GetOwnHeight() < 0) == bDown)
            continue;
        pStem->SetHeight(pOperator, -pStem->GetOwnHeight());
        bChanged = true;
    }
    // The beam is also set anew when no stem had to turn but its own inverted flag disagrees with
    // the wanted direction.
    if (bChanged || beam.IsInverted() != bDown) {
        beam.GetPitchesFromStems(pOperator);
        beam.RecalculateSelf();
    }
}

bool IsEmptyEvent(const CVerticalEventChunk* pVE)
{
    return pVE->GetVoicesCount(false) == 0;
}

// The measure of the staff at a system number, null outside the staff or at the own number.
CMeasure* StaffMeasureAt(const CMeasure& measure, int nIndex)
{
    const CStaff* pStaff = measure.GetStaff();
    const int own = measure.GetSystem() ? measure.GetSystem()->GetNumber() : -1;
    // The own number is refused because TiedReach returns it when no tie leads further, and
    // callers take null as the end of the reach. The negative test must precede the cast, which
    // would turn -1 into a huge index.
    if (!pStaff || nIndex == own || nIndex < 0 || static_cast<size_t>(nIndex) >= pStaff->GetNumMeasures())
        return nullptr;
    return pStaff->GetMeasureRef(static_cast<size_t>(nIndex));
}

// The smallest (largest) system number among this measure's and the measures its tie pieces
// reach first (last).
int TiedReach(const CMeasure& measure, bool bForward)
{
    // Starts from the measure's own number, so ties that stay inside leave it unchanged. In system
    // 5, with ties whose last pieces lie in systems 6 and 8, the forward reach is 8.
    int reach = measure.GetSystem() ? measure.GetSystem()->GetNumber() : -1;
    for (CMeasureChunk* pChunk : measure.GetChunks()) {
        if (pChunk->GetTag() != CTieChunk::kTag)
            continue;
        CTieChunkData* pTie = static_cast<CTieChunk*>(pChunk)->GetData();
        CLongChunk* pPiece = !pTie      ? nullptr
                             : bForward ? pTie->GetLastMeasureAssociation()
                                        : pTie->GetFirstMeasureAssociation();
        const auto* pMeasure = pPiece ? dynamic_cast<const CMeasure*>(pPiece->GetParentMeasureObject()) : nullptr;
        const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
        if (!pSystem)
            continue;
        reach = bForward ? std::max(reach, pSystem->GetNumber()) : std::min(reach, pSystem->GetNumber());
    }
    return reach;
}

CMeasure* TiedMeasure(const CMeasure& measure, bool bForward)
{
    return measure.IsEmpty() ? nullptr : StaffMeasureAt(measure, TiedReach(measure, bForward));
}

} // namespace

namespace {

// The systems whose time positions a chain of voice orderings still owes, each once, in the
// order they became due. A chain runs from a measure to the end of its staff and recomputes
// every system on the way twice (once for its graces, once for itself); nothing but a grace's
// voice choice reads those positions before the chain ends, so they are recomputed once, before
// such a choice or at the end.
class CBeamingPendingTimes
{
public:
    // Instances nest with the recursion of CMeasure::ReorderVoices. The outermost one on the
    // thread registers itself and holds the queue; inner ones just remember that it exists and do
    // nothing when destroyed.
    CBeamingPendingTimes() : m_pOuter(s_pCurrent)
    {
        if (m_pOuter == nullptr)
            s_pCurrent = this;
    }
    ~CBeamingPendingTimes()
    {
        if (m_pOuter == nullptr) {
            Settle();
            s_pCurrent = nullptr;
        }
    }
    CBeamingPendingTimes(const CBeamingPendingTimes&) = delete;
    CBeamingPendingTimes& operator=(const CBeamingPendingTimes&) = delete;

    // Needs a live instance on this thread and a measure that has a system; ReorderVoices sees to
    // both. Systems and measures are queued side by side because Settle picks one of the two
    // lists, depending on whether a timing batch is open.
    static void Owe(CMeasure* pMeasure)
    {
        // The set's insert reports whether the system is new, so a repeated one keeps its first
        // place in the order.
        if (s_pCurrent->m_owed.insert(pMeasure->GetSystem()).second)
            s_pCurrent->m_order.push_back(pMeasure->GetSystem());
        if (s_pCurrent->m_owedMeasures.insert(pMeasure).second)
            s_pCurrent->m_measures.push_back(pMeasure);
    }
    static void SettleAll() { s_pCurrent->Settle(); }

private:
    void Settle()
    {
        // A recomputation owes nothing new, but stay safe should one ever do.
        std::vector<CSystem*> order;
        // The queues are emptied into locals before anything is recomputed, so the loops below run
        // over lists that nothing else can reach.
        order.swap(m_order);
        m_owed.clear();
        std::vector<CMeasure*> measures;
        measures.swap(m_measures);
        m_owedMeasures.clear();
        // Within a column timing batch the measures that were ordered are timed alone, their
        // columns when the batch closes.
        if (CColumnTimingBatch::IsOpen()) {
            for (CMeasure* pMeasure : measures)
                pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
            return;
        }
        for (CSystem* pSystem : order)
            pSystem->SetupTimePositions();
    }

    // One queue per thread, so chains running on different threads do not mix their systems.
    static thread_local CBeamingPendingTimes* s_pCurrent;
    CBeamingPendingTimes* m_pOuter;
    std::vector<CSystem*> m_order;
    std::unordered_set<CSystem*> m_owed;
    std::vector<CMeasure*> m_measures;
    std::unordered_set<CMeasure*> m_owedMeasures;
};

thread_local CBeamingPendingTimes* CBeamingPendingTimes::s_pCurrent = nullptr;

} // namespace

// Orders the normal events first and the graces afterwards from last to first, because a grace's
// choice reads time positions. A full call then runs on through the following measures. In a staff
// of three measures without graces, measure 3 finishes first and the systems fall due in the order
// 2, 3, 1, each recomputed once although 1 and 2 are owed twice.
void CMeasure::ReorderVoices(CScoreOperator* pOperator, bool bGracesOnly, bool bNoNeighbours)
{
    // A measure that begins with a tablature clef is left alone, and a chain that arrives here
    // goes no further.
    const CClefChunk* pClef = GetBeginingClef();
    if (pClef && pClef->GetClefType() == CLEF_TABULATURE)
        return;
    // Must exist before the first SettleAll or Owe below, as both go through the registered
    // instance. In the outermost call its destructor does the final recomputation on return.
    const CBeamingPendingTimes pending;
    const std::vector<CVerticalEventChunk*> events = Events(m_chunks);
    if (!bGracesOnly) {
        for (CVerticalEventChunk* pVE : events) {
            if (!IsGraceEvent(pVE))
                pVE->ReorderVoices(pOperator, true);
        }
    }
    // Brings the positions owed so far up to date before a grace reads them; without graces the
    // work stays queued.
    if (std::any_of(events.begin(), events.end(), IsGraceEvent))
        CBeamingPendingTimes::SettleAll();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (IsGraceEvent(*it))
            (*it)->ReorderVoices(pOperator, true);
    }
    // The next measure gets a full call and so carries the chain on. The previous one gets a
    // graces-only call, which does not pass this test, so the two cannot call each other
    // endlessly.
    if (!bGracesOnly && !bNoNeighbours) {
        if (CMeasure* pNext = GetNextMeasure())
            pNext->ReorderVoices(pOperator, false, false);
        if (CMeasure* pPrev = GetPrevMeasure())
            pPrev->ReorderVoices(pOperator, true, false);
    }
    // A measure outside a system has no time positions to recompute, and Owe relies on there being
    // a system.
    if (m_pSystem)
        CBeamingPendingTimes::Owe(this);
}

void CMeasure::AutoVoices(CScoreOperator* pOperator)
{
    // Suppresses the neighbour calls, so the ordering stays within this measure.
    ReorderVoices(pOperator, false, true);
}

// The same array goes to the events in turn, so what one event writes into it is seen by the next.
void CMeasure::AutoJoinVoices(CScoreOperator* pOperator, int used[4])
{
    for (CVerticalEventChunk* pVE : Events(m_chunks))
        pVE->AutoJoinVoices(pOperator, used);
}

void CMeasure::AutoStemDirs(CScoreOperator* pOperator)
{
    SetStemDirsByRule(pOperator, false, nullptr);
}

// Stems for which the predicate returns true keep their direction; inside a beam, one such stem
// keeps the whole beam as it is.
void CMeasure::AutoStemDirs(CScoreOperator* pOperator, const std::function<bool(const CDurationChunk*)>& bKept)
{
    SetStemDirsByRule(pOperator, false, bKept);
}

void CMeasure::AutoBeamDirs(CScoreOperator* pOperator)
{
    SetStemDirsByRule(pOperator, true, nullptr);
}

void CMeasure::SetStemDirsByRule(CScoreOperator* pOperator, bool bBeamsOnly,
                                 const std::function<bool(const CDurationChunk*)>& bKept)
{
    // As engravers set them: where voices share the staff the first and third point up, the
    // second and fourth down; a single voice's stems point away from the middle line, a beamed
    // group's by where its notes lie on balance.
    const bool bByVoice = GetVoicesCount() > 1;
    // Beams already dealt with. A beam is met again at each of its stems, and without this a later
    // stem in another voice could turn it back.
    std::unordered_set<const CBeamChunkData*> beams;
    for (CVerticalEventChunk* pVE : Events(m_chunks)) {
        for (int voice = 0; voice < kVoices; ++voice) {
            CStemChunk* pStem = AsStem(pVE->GetVoiceChunk(voice));
            if (!pStem || pStem->GetOwnHeight() == 0)
                continue;
            CBeamChunkData* pBeam = pStem->GetBeam();
            // The insert is part of the test: the first stem to reach a beam claims it, and that
            // stem's voice decides for the whole group. This happens before the kept test, so a
            // kept beam is not looked at again either.
            if ((bBeamsOnly && !pBeam) || (pBeam && !beams.insert(pBeam).second))
                continue;
            if (bKept
                && (pBeam ? std::any_of(pBeam->GetStems().begin(), pBeam->GetStems().end(), bKept) : bKept(pStem)))
                continue;
            // Voices count from 0, so 0 and 2 point up, 1 and 3 down.
            bool bDown = (voice & 1) != 0;
            if (!bByVoice) {
                // Grace notes keep their stems up, and a chord across staves its own.
                if (IsGraceEvent(pVE))
                    continue;
                const std::optional<int64_t> balance = pBeam ? BeamBalance(*pBeam) : ChordBalance(*pStem);
                if (!balance)
                    continue;
                // A tie goes down: a single note on the middle line has balance 0. A chord
                // reaching 3 above and 1 below gives 2 and also points down, while -1 points up.
                bDown = *balance >= 0;
            }
            if (pBeam)
                SetBeamDirection(pOperator, *pBeam, bDown);
            else if (pStem->IsStemDown() != bDown)
                pStem->Flip(pOperator, false);
        }
    }
}

void CMeasure::SwapStems(CScoreOperator* pOperator)
{
    for (CVerticalEventChunk* pVE : Events(m_chunks)) {
        if (pVE->HasSelected(0))
            pVE->SwapStems(pOperator);
    }
}

void CMeasure::HalfBeamDirection(CScoreOperator* pOperator)
{
    for (CVerticalEventChunk* pVE : Events(m_chunks)) {
        if (pVE->HasSelected(0))
            pVE->HalfBeamDirection(pOperator);
    }
}

void CMeasure::VerticalAlignment_join(CScoreOperator* pOperator)
{
    // Selected neighbours are drawn into the earlier event. After a move the loop stays on that
    // event, so once an emptied neighbour is gone the one after it is tried, as long as the target
    // holds at most three voices.
    CVerticalEventChunk* pVE = AsEvent(GetFirstChunk(CVerticalEventChunk::kTag));
    while (pVE) {
        CVerticalEventChunk* pNext = AsEvent(GetNextChunk(pVE, CVerticalEventChunk::kTag));
        if (pNext && pVE->HasSelected(0) && pVE->GetVoicesCount(false) <= 3 && pNext->HasSelected(0)) {
            // The moved chunks are unselected, so the test ends.
            pNext->MoveSelectedTo(pOperator, pVE);
            if (IsEmptyEvent(pNext))
                pNext->Remove(pOperator, nullptr);
            continue;
        }
        pVE = pNext;
    }
}

void CMeasure::VerticalAlignment_split(CScoreOperator* pOperator)
{
    CVerticalEventChunk* pVE = AsEvent(GetFirstChunk(CVerticalEventChunk::kTag));
    while (pVE) {
        // Fetched before the split, because the current event may be removed below. An event that
        // the split puts between the two is therefore not visited.
        CVerticalEventChunk* pNext = AsEvent(GetNextChunk(pVE, CVerticalEventChunk::kTag));
        if (pVE->HasSelected(0) && pVE->GetVoicesCount(false) > 1) {
            pVE->UnconnectSelected(pOperator);
            if (IsEmptyEvent(pVE))
                pVE->Remove(pOperator, nullptr);
        }
        pVE = pNext;
    }
}

void CMeasure::RemoveVoice(CScoreOperator* pOperator, int nVoice)
{
    if (nVoice < 0 || nVoice >= kVoices)
        return;
    for (CVerticalEventChunk* pVE : Events(m_chunks)) {
        CDurationChunk* pChunk = pVE->GetVoiceChunk(nVoice);
        if (!pChunk)
            continue;
        // If the chunk's regular removal reports failure it is taken out directly, so the
        // emptiness test that follows sees the voice gone.
        if (!pChunk->Remove(pOperator, nullptr))
            pChunk->RemoveSelf(true);
        // An event that has lost its last voice is removed too, rather than staying in the measure
        // without content.
        if (IsEmptyEvent(pVE))
            pVE->Remove(pOperator, nullptr);
    }
}

// Clefs are marked whatever the voice, so that the copied notes keep their reading. Chunks other
// than clefs and events are not touched here, unlike in ToCopyVoices.
void CMeasure::ToCopyVoice(int nVoice, bool bClearOthers)
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CClefChunk::kTag)
            pChunk->ToCopy(true);
        else if (CVerticalEventChunk* pVE = AsEvent(pChunk))
            pVE->ToCopyVoice(nVoice, bClearOthers);
    }
    // The key signature is held apart from the chunk list, so the loop above does not reach it.
    if (m_pKeySignature)
        m_pKeySignature->ToCopy(true);
}

void CMeasure::ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers, bool bEventsOnly)
{
    // Events only becomes mask 1; otherwise 7 sets the bits for events, line markers and tuplet
    // markers.
    ToCopyVoices(pVoices, nCount, bClearOthers, static_cast<unsigned char>(bEventsOnly ? 1 : 7));
}

// Bit 1 of the mask lets events through, 2 lets through line and tuplet markers, 4 line markers
// alone. With 4, for instance, line markers follow the voices while events and tuplet markers are
// passed over. Chunks of other kinds are marked whatever the mask says.
void CMeasure::ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers, unsigned char nWhat)
{
    // A tag may be listed in these tables only if its chunk is a CLongChunkEnd, since the casts
    // below are not checked.
    static constexpr std::array<uint32_t, 8> kLineMarkers = {ZAZTag("al8["), ZAZTag("al8]"), ZAZTag("cre["),
                                                             ZAZTag("cre]"), ZAZTag("dyn["), ZAZTag("dyn]"),
                                                             ZAZTag("slu["), ZAZTag("slu]")};
    static constexpr std::array<uint32_t, 2> kTupletMarkers = {ZAZTag("tup["), ZAZTag("tup]")};
    const auto listed = [](const auto& tags, uint32_t tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    for (CMeasureChunk* pChunk : m_chunks) {
        const uint32_t tag = pChunk->GetTag();
        // The mask is tested inside the branch, not in its condition. An event that is not wanted
        // would otherwise fall through to the last branch and be marked in full.
        if (CVerticalEventChunk* pVE = AsEvent(pChunk)) {
            if (nWhat & 1)
                pVE->ToCopyVoices(pVoices, nCount, bClearOthers);
        } else if (listed(kLineMarkers, tag)) {
            if (nWhat & 6)
                static_cast<CLongChunkEnd*>(pChunk)->ToCopyVoices(pVoices, nCount, bClearOthers);
        } else if (listed(kTupletMarkers, tag)) {
            if (nWhat & 2)
                static_cast<CLongChunkEnd*>(pChunk)->ToCopyVoices(pVoices, nCount, bClearOthers);
        } else {
            pChunk->ToCopy(true);
        }
    }
    if (m_pKeySignature)
        m_pKeySignature->ToCopy(true);
}

void CMeasure::AutoBeamStems(CScoreOperator* pOperator)
{
    // One list per voice, so a beam made here does not join stems of different voices. Rests are
    // not collected.
    std::array<std::vector<CDurationChunk*>, kVoices> voices;
    for (CVerticalEventChunk* pVE : Events(m_chunks)) {
        for (int voice = 0; voice < kVoices; ++voice) {
            CDurationChunk* pChunk = pVE->GetVoiceChunk(voice);
            if (IsStemTag(pChunk))
                voices[static_cast<size_t>(voice)].push_back(pChunk);
        }
    }
    for (std::vector<CDurationChunk*>& stems : voices)
        AutoBeamStems(pOperator, stems);
}

void CMeasure::AutoBeamStems(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems)
{
    if (stems.size() < 2)
        return;
    // Kept at 1 or more because it is a divisor below.
    const auto length = static_cast<uint32_t>(std::max<int32_t>(BeamGroupLength(*this), 1));
    uint32_t group = 0;
    bool bGrace = false;
    std::vector<CDurationChunk*> collected;
    for (CDurationChunk* pStem : stems) {
        // With a group length of 43008, stems at 0 and 21504 fall into group 0 and one at 43008
        // into group 1, so the first two are handed on before the third is collected.
        const uint32_t quotient = static_cast<uint32_t>(pStem->GetTimePos()) / length;
        if (quotient != group) {
            AutoBeamGroupOfStemsPhase1(pOperator, collected);
            collected.clear();
            group = quotient;
        }
        const CVerticalEventChunk* pVE = pStem->GetVE();
        const bool bStemGrace = pVE && IsGraceEvent(pVE);
        // Grace and normal stems are kept apart even within one beat group, so a grace between two
        // normal notes splits them into separate lists.
        if (bStemGrace != bGrace) {
            AutoBeamGroupOfStemsPhase1(pOperator, collected);
            collected.clear();
            bGrace = bStemGrace;
        }
        collected.push_back(pStem);
    }
    // No boundary follows the last group, so it is handed on here.
    AutoBeamGroupOfStemsPhase1(pOperator, collected);
}

// Splits the stems into runs and beams those of two or more. Codes 5, 6, 4, 5 give one beam over
// the first two: the 4 ends the run and the last stem is left alone.
void CMeasure::AutoBeamGroupOfStemsPhase1(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems)
{
    std::vector<CDurationChunk*> run;
    const auto flush = [&] {
        if (run.size() >= 2)
            MakeBeam(pOperator, *this, run);
        run.clear();
    };
    for (CDurationChunk* pStem : stems) {
        if (pStem->GetDuration() < kEighth)
            flush();
        else if (!pStem->GetBeam())
            run.push_back(pStem);
    }
    flush();
}

// Beams the stems as they are given, without looking at durations or at beams they already have.
void CMeasure::AutoBeamGroupOfStemsPhase2(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems)
{
    if (stems.size() >= 2)
        MakeBeam(pOperator, *this, stems);
}

// Carries the beam grouping of another measure over by time, not by index, so the two measures may
// hold different numbers of notes.
void CMeasure::SetupBeams(CScoreOperator* pOperator, const CMeasure* pSource)
{
    if (!pSource)
        return;
    std::array<std::vector<const CBeamChunkData*>, kVoices> beams;
    for (CVerticalEventChunk* pVE : Events(pSource->m_chunks)) {
        for (int voice = 0; voice < kVoices; ++voice) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(voice);
            // A beam is noted at its first stem, which keeps it from being listed again at the
            // later ones.
            if (IsStemTag(pChunk) && pChunk->IsFirstInBeam())
                beams[static_cast<size_t>(voice)].push_back(pChunk->GetBeam());
        }
    }
    for (int voice = 0; voice < kVoices; ++voice) {
        for (const CBeamChunkData* pBeam : beams[static_cast<size_t>(voice)]) {
            // Both ends count: a source beam from 0 to 21504 gathers the stems of the same voice
            // here that start at 0, at 21504 or between.
            const int32_t t1 = pBeam->GetFirstStem()->GetTimePos();
            const int32_t t2 = pBeam->GetLastStem()->GetTimePos();
            std::vector<CDurationChunk*> group;
            for (CVerticalEventChunk* pVE : Events(m_chunks)) {
                CDurationChunk* pChunk = pVE->GetVoiceChunk(voice);
                if (pChunk && pChunk->GetTag() == CStemChunk::kTag && pChunk->GetTimePos() >= t1
                    && pChunk->GetTimePos() <= t2)
                    group.push_back(pChunk);
            }
            // Going through the run splitting means this measure's own durations still decide, so
            // one source beam may yield several here, or none.
            AutoBeamGroupOfStemsPhase1(pOperator, group);
        }
    }
}

void CMeasure::RemoveBeams(CScoreOperator* pOperator)
{
    // The beams are gathered before any is removed, because removal changes the chunk list being
    // walked. Several chunks can share one beam's data, hence the search for duplicates.
    std::vector<CBeamChunkData*> beams;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CBeamChunk::kTag)
            continue;
        CBeamChunkData* pBeam = static_cast<CBeamChunk*>(pChunk)->GetData();
        // Beams that cross measures and grace beams stay in place.
        if (pBeam && !pBeam->IsCrossMeasureBeam() && !pBeam->IsGrace()
            && std::find(beams.begin(), beams.end(), pBeam) == beams.end())
            beams.push_back(pBeam);
    }
    for (CBeamChunkData* pBeam : beams) {
        // Taken from a copy, since detaching a stem changes the beam's own list. The beam is
        // removed once its stems have let go of it.
        for (CDurationChunk* pStem : std::vector<CDurationChunk*>(pBeam->GetStems()))
            pBeam->Deassociate(pOperator, pStem);
        pBeam->Remove(pOperator, nullptr);
    }
}

// The old beams have to go first, because the new ones are built only from stems without a beam.
// Stems of the beams that RemoveBeams spares are passed over and keep them.
void CMeasure::RegenerateAutoBeams(CScoreOperator* pOperator)
{
    RemoveBeams(pOperator);
    AutoBeamStems(pOperator);
}

void CMeasure::CreateNoteMidiPitchList(std::vector<NoteMidiPitch>& list) const
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CVerticalEventChunk* pVE = AsEvent(pChunk))
            pVE->CreateNoteMidiPitchList(list);
        else if (pChunk->GetTag() == CVisitingVe::kTag) {
            // A visiting entry stands for an event whose home is elsewhere, so the notes are read
            // from that home event; an entry without a home adds nothing.
            if (const CVerticalEventChunk* pHome = static_cast<CVisitingVe*>(pChunk)->GetHome())
                pHome->CreateNoteMidiPitchList(list);
        }
    }
}

// Appends one list per event in chunk order, graces included, and leaves what the caller already
// had in place. The caller owns the lists.
void CMeasure::GeneratePitchesList(std::vector<std::unique_ptr<MidiPitchesList>>& lists) const
{
    for (CVerticalEventChunk* pVE : Events(m_chunks))
        lists.push_back(pVE->GenerateMidiPitchesList());
}

CMeasure* CMeasure::GetPrevTiedMeasure() const
{
    return TiedMeasure(*this, false);
}

CMeasure* CMeasure::GetNextTiedMeasure() const
{
    return TiedMeasure(*this, true);
}

// Follows ties from measure to measure, so the region can be wider than this measure's own ties.
// If 4 is tied back to 3 and 3 to 1, the first measure moves from 4 to 3 to 1. Without ties both
// results are this measure.
void CMeasure::GetTiedRegion(CMeasure*& pFirst, CMeasure*& pLast) const
{
    pFirst = const_cast<CMeasure*>(this);
    pLast = pFirst;
    // Each step goes strictly outwards, so the walks end at the staff's ends.
    while (CMeasure* pEarlier = pFirst->GetPrevTiedMeasure()) {
        // A step that does not lead to a smaller system number, or that lacks a system to compare,
        // ends the walk; otherwise it could circle.
        if (!pEarlier->GetSystem() || !pFirst->GetSystem()
            || pEarlier->GetSystem()->GetNumber() >= pFirst->GetSystem()->GetNumber())
            break;
        pFirst = pEarlier;
    }
    while (CMeasure* pLater = pLast->GetNextTiedMeasure()) {
        if (!pLater->GetSystem() || !pLast->GetSystem()
            || pLater->GetSystem()->GetNumber() <= pLast->GetSystem()->GetNumber())
            break;
        pLast = pLater;
    }
}

// The range runs from nFirst up to but not including nEnd, and an end past the list is cut back.
// Null entries are passed over.
bool AnyHasBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd)
{
    nEnd = std::min(nEnd, chunks.size());
    for (size_t i = nFirst; i < nEnd; ++i) {
        if (chunks[i] && chunks[i]->GetBeam())
            return true;
    }
    return false;
}

// Null covers several cases: fewer than two chunks in the range, a null entry, differing beams, or
// chunks that agree in having no beam.
CBeamChunkData* GetSameBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd)
{
    nEnd = std::min(nEnd, chunks.size());
    if (nFirst >= nEnd || nEnd - nFirst < 2 || !chunks[nFirst])
        return nullptr;
    CBeamChunkData* pBeam = chunks[nFirst]->GetBeam();
    for (size_t i = nFirst + 1; i < nEnd; ++i) {
        if (!chunks[i] || chunks[i]->GetBeam() != pBeam)
            return nullptr;
    }
    return pBeam;
}

// Asks for more than a shared beam: the range must also start and end where the beam does. The
// first three stems of a beam of four share it but do not pass.
bool IsSingleBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd)
{
    const CBeamChunkData* pBeam = GetSameBeam(chunks, nFirst, nEnd);
    return pBeam && pBeam->GetFirstStem() == chunks[nFirst] && pBeam->GetLastStem() == chunks[nEnd - 1];
}

// Returns a list of its own, so a caller can change the tuplet while going through it; a null
// tuplet gives an empty one.
std::vector<CDurationChunk*> GetDurationChunks(const CTupletChunkData* pTuplet)
{
    return pTuplet ? pTuplet->GetStems() : std::vector<CDurationChunk*>{};
}

} // namespace vq
