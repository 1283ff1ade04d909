#include "Score/Time/VoiceTracer.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace vq {

namespace {

constexpr VoicePerm kIdentity{0, 1, 2, 3};

// The next event on the staff, past the end of the measure when need be.
CVerticalEventChunk* NextEventOnStaff(const CVerticalEventChunk* pVE)
{
    if (CVerticalEventChunk* pNext = pVE->GetNextVE(false))
        return pNext;
    const CMeasure* pMeasure = pVE->GetMeasure();
    for (CMeasure* pNextMeasure = pMeasure ? pMeasure->GetNextMeasure() : nullptr; pNextMeasure;
         pNextMeasure = pNextMeasure->GetNextMeasure()) {
        if (CMeasureChunk* pFirst = pNextMeasure->GetFirstChunk(CVerticalEventChunk::kTag))
            return static_cast<CVerticalEventChunk*>(pFirst);
    }
    return nullptr;
}

// The voices that tie a chunk to another one, -1 where none does: that of its beam when it is not
// the beam's first stem, that of its two-note tremolo when it is not the tremolo's first stem,
// and that of the stem its notes are tied from when it is tied on its other side too.
std::array<int, 3> LinkedVoices(const CDurationChunk* pChunk)
{
    std::array<int, 3> voices{-1, -1, -1};
    if (const CBeamChunkData* pBeam = pChunk->GetBeam(); pBeam && !pChunk->IsFirstInBeam())
        voices[0] = pBeam->GetVoice();
    if (const CLongTremoloChunkData* pTremolo = pChunk->GetLongTremolo(); pTremolo && !pChunk->IsFirstInTremolo())
        voices[1] = pTremolo->GetVoice();
    const CDurationChunk* pTiedFrom = pChunk->GetProperlyTiedStem(false);
    if (pTiedFrom && pChunk->GetProperlyTiedStem(true))
        voices[2] = pTiedFrom->GetVoice();
    return voices;
}

// The slots a chunk may take: its permanent voice and the voices that tie it to another chunk
// all allow them.
std::array<bool, 4> TracerAllowedSlots(const CDurationChunk* pChunk)
{
    const int permanent = pChunk->GetPermanentVoice();
    const std::array<int, 3> linked = LinkedVoices(pChunk);
    std::array<bool, 4> allowed{};
    for (int slot = 0; slot < 4; ++slot) {
        allowed[static_cast<size_t>(slot)] =
            (permanent == -1 || permanent == slot)
            && std::all_of(linked.begin(), linked.end(), [slot](int voice) { return voice == -1 || voice == slot; });
    }
    return allowed;
}

} // namespace

CVoiceStruct::CVoiceStruct(CDurationChunk* pChunk)
    : m_nHiPitch(pChunk->GetHiPitch()), m_nLoPitch(pChunk->GetLoPitch()), m_nStart(pChunk->GetTimePos()),
      m_nEnd(m_nStart + pChunk->GetLogTimeDur(true)), m_nNearestAbove(std::numeric_limits<int32_t>::max()),
      m_nNearestBelow(std::numeric_limits<int32_t>::min()), m_nDirection(0), m_pChunk(pChunk)
{
    const CVerticalEventChunk* pVE = pChunk->GetVE();
    const bool bGrace = pVE && pVE->GetGraceType() != kGraceNone;
    if (!bGrace && pChunk->GetTag() == CStemChunk::kTag && pChunk->GetDuration() >= CDurationChunk::kHalf)
        m_nDirection = pChunk->IsStemDown() ? -1 : 1;
}

int CVoiceStruct::Dist(const CVoiceStruct& other) const
{
    // Pitch ranges carry staff selector bits, so gaps between staves are huge: square in 64 bits
    // and only below the cap.
    int64_t gap = 0;
    if (other.m_nLoPitch > m_nHiPitch)
        gap = int64_t{other.m_nLoPitch} - m_nHiPitch;
    else if (m_nLoPitch > other.m_nHiPitch)
        gap = int64_t{m_nLoPitch} - other.m_nHiPitch;
    if (gap > kMaxDist)
        return kMaxDist;
    return static_cast<int>(std::min<int64_t>(gap * gap, kMaxDist));
}

int CVoiceStruct::StemDirMatch(const CVoiceStruct& other) const
{
    return std::abs(m_nDirection - other.m_nDirection);
}

CVoicesStruct::CVoicesStruct(CVerticalEventChunk* pVE, const int* pPerm)
{
    Build(pVE, pPerm);
}

CVoicesStruct::~CVoicesStruct()
{
    KillTempVE();
}

void CVoicesStruct::SetVoice(int i, CDurationChunk* pChunk)
{
    m_voices[static_cast<size_t>(i)] = std::make_unique<CVoiceStruct>(pChunk);
    ++m_nCount;
    m_nTime = m_voices[static_cast<size_t>(i)]->m_nStart;
}

void CVoicesStruct::Build(CVerticalEventChunk* pVE, const int* pPerm)
{
    m_pVE = pVE;
    m_nCount = 0;
    m_nTime = 0;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        m_perm[i] = pPerm ? pPerm[i] : kIdentity[i];
        m_voices[i].reset();
        const int slot = m_perm[i];
        CDurationChunk* pChunk = (pVE && slot >= 0 && slot < 4) ? pVE->GetVoiceChunk(slot) : nullptr;
        if (pChunk)
            SetVoice(static_cast<int>(i), pChunk);
    }
}

void CVoicesStruct::MakeTempVE()
{
    KillTempVE();
    m_pTempVE = new CVerticalEventChunk(0);
    m_pTempStem = new CStemChunk(1, CDurationChunk::kQuarter, 0);
    m_pTempStem->SetVoice(0);
    m_pTempNote = m_pTempStem->CreateNote(2);
    m_pTempNote->SetPositionDirect(static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
    m_pTempStem->SortNotes();
    // Linked one way only: the event never learns of the stem, so nothing organises them.
    m_pTempStem->SetParentVE(m_pTempVE);
}

void CVoicesStruct::KillTempVE()
{
    if (m_pTempStem) {
        m_pTempStem->SetParentVE(nullptr);
        delete m_pTempStem;
    }
    delete m_pTempVE;
    InitTempVE();
}

void CVoicesStruct::InitTempVE()
{
    m_pTempVE = nullptr;
    m_pTempStem = nullptr;
    m_pTempNote = nullptr;
}

void CVoicesStruct::CreatePreviousVoicesStruct(CVerticalEventChunk* pVE)
{
    CVerticalEventChunk* pPrev = pVE->GetPrevVE(true);
    if (!pPrev) {
        MakeTempVE();
        Build(nullptr, nullptr);
        SetVoice(0, m_pTempStem);
        m_pVE = m_pTempVE;
        SetTimePriorities(pVE->GetVoicesCount(false) - 1);
        return;
    }
    Build(pPrev, nullptr);
    const int32_t time = pPrev->GetTimePos();
    for (CVerticalEventChunk* pEarlier = pPrev->GetPrevVE(true); pEarlier; pEarlier = pEarlier->GetPrevVE(true)) {
        for (int i = 0; i < 4; ++i) {
            CDurationChunk* pChunk = pEarlier->GetVoiceChunk(i);
            if (!m_voices[static_cast<size_t>(i)] && pChunk
                && time < pChunk->GetTimePos() + pChunk->GetLogTimeDur(false))
                SetVoice(i, pChunk);
        }
    }
    SetTimePriorities(pVE->GetVoicesCount(false) - 1);
}

void CVoicesStruct::CreateNextVoicesStruct(CVerticalEventChunk* pVE)
{
    Build(NextEventOnStaff(pVE), nullptr);
}

void CVoicesStruct::SetTimePriorities(int k)
{
    std::array<int32_t, 4> ends{};
    for (size_t i = 0; i < ends.size(); ++i)
        ends[i] = m_voices[i] ? m_voices[i]->m_nEnd : -1;
    std::array<int32_t, 4> sorted = ends;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < ends.size(); ++i) {
        if (!m_voices[i])
            continue;
        const auto first = std::find(sorted.begin(), sorted.end(), ends[i]) - sorted.begin();
        m_voices[i]->m_nPriority = std::max(0, static_cast<int>(first) - k);
    }
    for (auto& voice : m_voices) {
        for (const auto& other : m_voices) {
            if (!voice || !other || voice == other)
                continue;
            if (other->m_nHiPitch < voice->m_nLoPitch)
                voice->m_nNearestBelow = std::max(voice->m_nNearestBelow, other->m_nHiPitch);
            if (other->m_nLoPitch > voice->m_nHiPitch)
                voice->m_nNearestAbove = std::min(voice->m_nNearestAbove, other->m_nLoPitch);
        }
    }
}

CVoiceTracer::~CVoiceTracer() = default;

void CVoiceTracer::GenerateDefaultPerm(CVerticalEventChunk* pVE, int perm[4])
{
    GenerateDefaultPerm(CVoicesStruct(pVE, nullptr), perm);
}

void CVoiceTracer::GenerateDefaultPerm(const CVoicesStruct& voices, int perm[4])
{
    // At most the four slots: kept on the stack, as this runs for every event of a staff.
    std::array<int, 4> free{};
    size_t n = 0;
    for (int s = 0; s < 4; ++s) {
        perm[s] = s;
        const CVoiceStruct* pVoice = voices.GetVoice(s);
        if (!pVoice || pVoice->m_pChunk->GetPermanentVoice() == -1)
            free[n++] = s;
    }
    if (n < 2)
        return;
    // Free slots carry the voices along while sorting; a moved entry keeps its former slot.
    std::array<const CVoiceStruct*, 4> held{};
    for (size_t k = 0; k < n; ++k)
        held[k] = voices.GetVoice(free[k]);
    for (size_t k = 1; k < n; ++k) {
        for (size_t j = n - 1; j >= k; --j) {
            const CVoiceStruct* pLater = held[j];
            const CVoiceStruct* pEarlier = held[j - 1];
            const bool bMove = pLater
                               && (!pEarlier || pLater->m_nHiPitch > pEarlier->m_nHiPitch
                                   || (pLater->m_nHiPitch == pEarlier->m_nHiPitch && pLater->m_nDirection == 1
                                       && pEarlier->m_nDirection != 1));
            if (bMove) {
                std::swap(held[j], held[j - 1]);
                std::swap(perm[free[j]], perm[free[j - 1]]);
            }
        }
    }
}

int64_t CVoiceTracer::EvaluateMatchValue(const CVoicesStruct& reference, const CVoicesStruct& candidate,
                                         const int defaultPerm[4])
{
    const std::array<const CVoiceStruct*, 4> voices{candidate.GetVoice(0), candidate.GetVoice(1), candidate.GetVoice(2),
                                                    candidate.GetVoice(3)};
    return EvaluateMatchValue(reference, voices, candidate.GetPerm(), defaultPerm);
}

int64_t CVoiceTracer::EvaluateMatchValue(const CVoicesStruct& reference,
                                         const std::array<const CVoiceStruct*, 4>& candidate, const VoicePerm& perm,
                                         const int defaultPerm[4])
{
    constexpr int64_t kUnpaired = 10000000;
    int64_t cost = 0;
    for (int i = 0; i < 4; ++i) {
        const CVoiceStruct* pRef = reference.GetVoice(i);
        const CVoiceStruct* pCand = candidate[static_cast<size_t>(i)];
        const int moved = perm[static_cast<size_t>(i)] != defaultPerm[i] ? 1 : 0;
        if (pRef && pCand)
            cost += 100000 * int64_t{pRef->m_nPriority} + 10 * pRef->Dist(*pCand) + 10000 * pRef->StemDirMatch(*pCand)
                    + moved;
        else if (pCand)
            cost += kUnpaired + moved;
        else
            cost += kUnpaired;
    }
    return cost;
}

bool CVoiceTracer::ReorderVoices(CVerticalEventChunk* pVE, int perm[4])
{
    // Without a neighbour to follow the voices take their default order.
    CVoicesStruct reference;
    if (pVE->GetGraceType() != kGraceNone) {
        reference.CreateNextVoicesStruct(pVE);
        if (!reference.GetVE()) {
            GenerateDefaultPerm(pVE, perm);
            return true;
        }
    } else {
        if (!pVE->GetPrevVE(true)) {
            GenerateDefaultPerm(pVE, perm);
            return true;
        }
        reference.CreatePreviousVoicesStruct(pVE);
    }
    // A permutation only moves the event's own voices between slots: they are built, and the
    // slots each may take are asked, once. Runs for every event to the end of the staff.
    const CVoicesStruct own(pVE, nullptr);
    int defaultPerm[4];
    GenerateDefaultPerm(own, defaultPerm);
    std::copy(defaultPerm, defaultPerm + 4, perm);
    std::array<std::array<bool, 4>, 4> allowed{};
    // Slots holding one chunk share the first such slot's number, so that equal numbers in each
    // position are equal orders of the chunks.
    std::array<unsigned, 4> chunkNumber{};
    for (size_t s = 0; s < allowed.size(); ++s) {
        const CVoiceStruct* pVoice = own.GetVoice(static_cast<int>(s));
        if (!pVoice)
            continue;
        allowed[s] = TracerAllowedSlots(pVoice->m_pChunk);
        chunkNumber[s] = static_cast<unsigned>(s) + 1;
        for (size_t t = 0; t < s; ++t) {
            if (own.GetVoice(static_cast<int>(t)) && own.GetVoice(static_cast<int>(t))->m_pChunk == pVoice->m_pChunk) {
                chunkNumber[s] = static_cast<unsigned>(t) + 1;
                break;
            }
        }
    }
    // Every order of the voices once, the first permutation giving it standing for it, in the
    // order of the permutations; the first of the cheapest wins.
    std::array<unsigned, 24> seen{};
    size_t nSeen = 0;
    int64_t best = std::numeric_limits<int64_t>::max();
    VoicePerm candidate = kIdentity;
    do {
        std::array<const CVoiceStruct*, 4> voices{};
        unsigned order = 0;
        bool bFits = true;
        for (size_t i = 0; i < voices.size(); ++i) {
            const auto slot = static_cast<size_t>(candidate[i]);
            voices[i] = own.GetVoice(candidate[i]);
            order = order * 8 + chunkNumber[slot];
            bFits = bFits && (!voices[i] || allowed[slot][i]);
        }
        const unsigned* pSeen = seen.data();
        if (!bFits || std::find(pSeen, pSeen + nSeen, order) != pSeen + nSeen)
            continue;
        seen[nSeen++] = order;
        const int64_t cost = EvaluateMatchValue(reference, voices, candidate, defaultPerm);
        if (cost < best) {
            best = cost;
            std::copy(candidate.begin(), candidate.end(), perm);
        }
    } while (std::next_permutation(candidate.begin(), candidate.end()));
    return true;
}

} // namespace vq
