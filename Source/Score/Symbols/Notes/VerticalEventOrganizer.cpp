/*
 * Works out where the stems, rests and accidentals of one vertical event stand side by side, so
 * that voices sounding together do not print over each other. A run lists the event's chunks in
 * voice order, then sets them one after another against a table that holds, for each staff step,
 * the right edge of the ink standing there and the note that may be shared. Accidentals come last,
 * since they are stacked to the left of the chunk offsets just settled. Requests either run at
 * once or, while a deferral is open on the thread, wait in a list without duplicates that the
 * outermost deferral works through as it closes.
 */
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"

#include "Score/SpareLists.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vq {

namespace {

// The largest value is the neutral start for every minimum taken below. Left unchanged in an
// accidental's x, it means that nothing was found on its steps.
constexpr int32_t kVerticalEventOrganizerNone = std::numeric_limits<int32_t>::max();
// The table covers 256 steps on each side of the own staff's step 0x88000.
constexpr int32_t kClampLow = 556800;
constexpr int32_t kClampHigh = 557312;
// Measured in the same units as the horizontal offsets. In a chord with seconds the stem is taken
// to stand this far to the right of the chunk's offset.
constexpr int kNotehead = 4;

// Near the table's ends the bounds may cross; the lower one wins then, which puts a chord
// lying past the end outside the table, where it marks nothing.
int32_t Clamp(int32_t nValue, int32_t nLow, int32_t nHigh)
{
    return std::max(std::min(nValue, nHigh), nLow);
}

// Extents carry 8 fractional bits below the step, so 0x8800080 gives step 0x88000.
int32_t Steps(int32_t nPitchEx)
{
    return nPitchEx >> 8;
}

int32_t UpperExtent(const CDurationChunk* pChunk)
{
    return Steps(pChunk->GetUpEnd(false));
}

int32_t LowerExtent(const CDurationChunk* pChunk)
{
    return Steps(pChunk->GetDownEnd(false));
}

// The tag decides the cast, so rests and other chunks give null and callers can branch on the
// result.
CStemChunk* AsStem(CDurationChunk* pChunk)
{
    return pChunk->GetTag() == CStemChunk::kTag ? static_cast<CStemChunk*>(pChunk) : nullptr;
}

bool PointsDown(const CDurationChunk* pChunk)
{
    return pChunk->IsStemDown();
}

// The events waiting for the end of the deferral, each once, in the order they first asked. An
// event is found through a table of its place in that order: 4 bytes a slot, probed one slot
// after another, at most three quarters full. A load asks for every event of the score while
// its lists are still held, and a node of a hashed set cost eight times the slot.
class CVeoWaiting
{
public:
    // Adds the event at the end unless it waits already.
    void Add(CVerticalEventChunk* pVE)
    {
        // Tested before the search, so that an empty slot exists to end it, even on the first call
        // when there is no table at all. With 16 slots, 12 events fit; adding a 13th gives 52 > 48
        // and doubles the table.
        if (4 * (m_nCount + 1) > 3 * m_slots.size())
            Grow();
        size_t i = Home(pVE);
        for (; m_slots[i]; i = Next(i)) {
            if (EventAt(i) == pVE)
                return;
        }
        m_events.push_back(pVE);
        // The size after the push is the place counted from 1, which leaves 0 free to mean an
        // empty slot.
        m_slots[i] = static_cast<uint32_t>(m_events.size());
        ++m_nCount;
    }
    // Room for nCount waiting events in all, and their table at most three quarters full.
    void Reserve(size_t nCount)
    {
        // nCount is a total, not an addition to what already waits.
        if (nCount <= m_events.capacity())
            return;
        m_events.reserve(nCount);
        size_t nSlots = std::max<size_t>(16, m_slots.size());
        // Doubling keeps the size a power of two, which Next and Home rely on. For 100 events, 128
        // slots are too few (400 > 384), so the table gets 256.
        while (4 * nCount > 3 * nSlots)
            nSlots *= 2;
        if (nSlots > m_slots.size())
            Rehash(nSlots);
    }
    // Takes a waiting event out of the order (its place stays, empty); whether it waited.
    bool Remove(const CVerticalEventChunk* pVE)
    {
        // Needed before the search: with nothing waiting the table may have no slots, and Home
        // would then index an empty vector.
        if (m_nCount == 0)
            return false;
        size_t hole = Home(pVE);
        for (;; hole = Next(hole)) {
            if (!m_slots[hole])
                return false;
            if (EventAt(hole) == pVE)
                break;
        }
        // Done while the slot still holds the place, because the loop below may overwrite it.
        // Nulling the entry instead of erasing it keeps the places stored in the other slots
        // valid.
        m_events[m_slots[hole] - 1] = nullptr;
        // The entries after it in its run move up wherever their search would still find them.
        const size_t mask = m_slots.size() - 1;
        for (size_t j = Next(hole); m_slots[j]; j = Next(j)) {
            // An entry may fill the hole only if its home lies at or before the hole, counted
            // around the end of the table. With 16 slots, a hole at 14 and an entry at 1: home 14
            // gives 3 >= 3 and it moves; home 15 gives 2 >= 3, so it stays, since a search
            // starting at 15 would miss slot 14.
            if (((j - Home(EventAt(j))) & mask) >= ((j - hole) & mask)) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        // Only the last hole is emptied, once the run behind it is closed up; emptying the first
        // one early would cut off searches for the entries after it.
        m_slots[hole] = 0;
        --m_nCount;
        return true;
    }
    // The waiting events in order, forgotten ones as null; nothing waits afterwards.
    std::vector<CVerticalEventChunk*> Take()
    {
        // Swapping with a temporary releases the memory, which clear() would keep. The count and
        // shift go back to their starting values along with it, so the next Add builds a fresh
        // table.
        std::vector<uint32_t>().swap(m_slots);
        m_nCount = 0;
        m_nShift = 63;
        std::vector<CVerticalEventChunk*> events;
        events.swap(m_events);
        return events;
    }

private:
    const CVerticalEventChunk* EventAt(size_t nSlot) const { return m_events[m_slots[nSlot] - 1]; }
    size_t Next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    size_t Home(const CVerticalEventChunk* pVE) const
    {
        // The multiplication spreads the pointer's bits upwards and the shift keeps the top ones:
        // 16 slots give a shift of 60, hence a 4-bit index.
        return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pVE)) * 0x9E3779B97F4A7C15ull)
                                   >> m_nShift);
    }
    void Grow() { Rehash(std::max<size_t>(16, 2 * m_slots.size())); }
    // nSlots must be a power of two. The places are carried over unchanged, and since removed
    // events no longer have a slot, no null entry is hashed here.
    void Rehash(size_t nSlots)
    {
        std::vector<uint32_t> old(nSlots, 0);
        old.swap(m_slots);
        m_nShift = 64 - std::countr_zero(m_slots.size());
        for (const uint32_t place : old) {
            if (!place)
                continue;
            size_t i = Home(m_events[place - 1]);
            while (m_slots[i])
                i = Next(i);
            m_slots[i] = place;
        }
    }

    std::vector<CVerticalEventChunk*> m_events;
    std::vector<uint32_t> m_slots;
    size_t m_nCount = 0;
    // A shift by 64 would be undefined for a 64-bit value, so the value without a table is 63;
    // Rehash sets the real one.
    int m_nShift = 63;
};

// depth counts all open deferrals of the thread, keepingDepth only those of kind kKeepingPlaces.
// Waiting events are organized early only while the second is above zero.
struct DeferredOrganizing
{
    int depth = 0;
    int keepingDepth = 0;
    CVeoWaiting waiting;
};

// A load runs on the progress dialog's worker thread: the count is the process's.
std::atomic<uint64_t> sOrganizeRuns{0};

DeferredOrganizing& Deferred()
{
    // One state per thread: a deferral opened on one thread does not hold back requests made on
    // another.
    thread_local DeferredOrganizing deferred;
    return deferred;
}

} // namespace

CVerticalEventOrganizer::CDeferral::CDeferral(Kind nKind) : m_nKind(nKind)
{
    ++Deferred().depth;
    if (m_nKind == kKeepingPlaces)
        ++Deferred().keepingDepth;
}

void CVerticalEventOrganizer::CDeferral::Expect(size_t nEvents) const
{
    Deferred().waiting.Reserve(nEvents);
}

CVerticalEventOrganizer::CDeferral::~CDeferral()
{
    DeferredOrganizing& deferred = Deferred();
    if (m_nKind == kKeepingPlaces)
        --deferred.keepingDepth;
    // Inner deferrals only count down; the waiting events stay for the outermost one.
    if (--deferred.depth > 0)
        return;
    // The list is taken out whole before the loop. The depth is already 0, so a request made
    // during these runs is carried out at once instead of altering the list being walked.
    const std::vector<CVerticalEventChunk*> events = deferred.waiting.Take();
    for (CVerticalEventChunk* pVE : events) {
        // Null marks an event that was removed while it waited.
        if (pVE)
            CVerticalEventOrganizer(pVE).Organize();
    }
}

// The three working lists are borrowed for the lifetime of the organizer and handed back by its
// destructor, so one object serves one event at a time.
CVerticalEventOrganizer::CVerticalEventOrganizer(CVerticalEventChunk* pVE)
    : m_chunks(BorrowList<CDurationChunk*>()), m_table(BorrowList<Entry>()),
      m_accidentals(BorrowList<VEOAccidentalData>()), m_pVE(pVE)
{}

CVerticalEventOrganizer::~CVerticalEventOrganizer()
{
    GiveBackList(m_chunks);
    GiveBackList(m_table);
    GiveBackList(m_accidentals);
}

void CVerticalEventOrganizer::Request(CVerticalEventChunk* pVE)
{
    DeferredOrganizing& deferred = Deferred();
    if (deferred.depth == 0) {
        CVerticalEventOrganizer(pVE).Organize();
        return;
    }
    deferred.waiting.Add(pVE);
}

// The waiting list holds bare pointers, so an event that goes away during a deferral has to be
// taken out first; otherwise the closing deferral would organize a dead object. An event that is
// not waiting is no error.
void CVerticalEventOrganizer::Forget(const CVerticalEventChunk* pVE)
{
    Deferred().waiting.Remove(pVE);
}

// Brings an event up to date in the middle of a kKeepingPlaces deferral, for callers that need its
// places now. Under other deferrals the event simply goes on waiting.
void CVerticalEventOrganizer::OrganizeIfWaiting(CVerticalEventChunk* pVE)
{
    DeferredOrganizing& deferred = Deferred();
    if (deferred.keepingDepth == 0 || !pVE)
        return;
    int chunks = 0;
    bool bOffset = false;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        if (const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot)) {
            ++chunks;
            bOffset = bOffset || pChunk->GetHorizontalOffset() != 0;
        }
    }
    // A single chunk at offset 0 would get 0 again, so the event is left waiting. A single chunk
    // with another offset still has to be reset and does not stop here.
    if (chunks < 2 && !bOffset)
        return;
    if (deferred.waiting.Remove(pVE))
        CVerticalEventOrganizer(pVE).Organize();
}

// Unlike OrganizeIfWaiting, this makes no exception for a lone chunk: whatever is waiting is
// settled from the state before the change.
void CVerticalEventOrganizer::OrganizeBeforeChange(CVerticalEventChunk* pVE)
{
    DeferredOrganizing& deferred = Deferred();
    if (deferred.keepingDepth > 0 && pVE && deferred.waiting.Remove(pVE))
        CVerticalEventOrganizer(pVE).Organize();
}

uint64_t CVerticalEventOrganizer::GetRunCount()
{
    return sOrganizeRuns.load();
}

void CVerticalEventOrganizer::Organize()
{
    // Counted before the early return, so runs that find nothing to place are included.
    ++sOrganizeRuns;
    PrepareChunkList();
    // On this return the chunks stay at the offset 0 that PrepareChunkList gave them, and the
    // accidentals keep their former offsets.
    if (m_chunks.empty() || !CalculateMinMaxPitch())
        return;
    // A lone chunk keeps the offset the list gave it: nothing stands before it. Of several, the
    // last marks nothing in the table, which only the chunks after one read.
    const size_t nChunks = m_chunks.size();
    for (size_t i = 0; nChunks > 1 && i < nChunks; ++i) {
        const bool bLast = i + 1 == nChunks;
        if (CStemChunk* pStem = AsStem(m_chunks[i]))
            ManageStem(pStem, bLast);
        else
            ManageRest(m_chunks[i], bLast);
    }
    // Has to follow the loop, because the accidentals are measured from the chunks' final offsets.
    ManageAccidentals();
}

void CVerticalEventOrganizer::PrepareChunkList()
{
    m_chunks.clear();
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        if (CDurationChunk* pChunk = m_pVE->GetVoiceChunk(slot)) {
            pChunk->SetHorizontalOffset(0);
            m_chunks.push_back(pChunk);
        }
    }
    const auto byVoice = [](const CDurationChunk* a, const CDurationChunk* b) { return a->GetVoice() < b->GetVoice(); };
    // The slots mostly hold their own voices in order; a stable sort would change nothing and
    // still allocate its buffer.
    if (!std::is_sorted(m_chunks.begin(), m_chunks.end(), byVoice))
        std::stable_sort(m_chunks.begin(), m_chunks.end(), byVoice);
    // An up-stem gives its place to a later down-stem that can share its noteheads, so the
    // down-stem's notes come first and the up-stem's stand on them.
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        CStemChunk* pStem = AsStem(m_chunks[i]);
        if (!pStem || PointsDown(pStem))
            continue;
        for (size_t j = i + 1; j < m_chunks.size(); ++j) {
            CStemChunk* pOther = AsStem(m_chunks[j]);
            if (pOther && pOther != pStem && PointsDown(pOther) && pStem->CanOverlapWith(*pOther)) {
                // With an up-stem in voice 1 and a matching down-stem in voice 2, the order
                // becomes down, up. The up-stem now stands at j and is looked at again when i gets
                // there, against the chunks after it.
                std::swap(m_chunks[i], m_chunks[j]);
                break;
            }
        }
    }
}

// Sets the half-open step range [m_nLower, m_nUpper) the table covers and tells whether there is
// anything to place. Any stem without notes, or a range with no height, calls off the whole run.
bool CVerticalEventOrganizer::CalculateMinMaxPitch()
{
    int32_t lower = kVerticalEventOrganizerNone;
    int32_t upper = 0;
    for (CDurationChunk* pChunk : m_chunks) {
        CStemChunk* pStem = AsStem(pChunk);
        if (pStem && pStem->GetNotes().GetCount() == 0)
            return false;
        upper = std::max(upper, UpperExtent(pChunk));
        lower = std::min(lower, LowerExtent(pChunk));
    }
    if (upper == 0 || upper == lower)
        return false;
    // The margin of 5 leaves room for the steps marked around the outermost notes. Extents 557050
    // to 557060 give bounds 557045 and 557065, a table of 20 entries.
    m_nUpper = std::clamp(upper + 5, kClampLow, kClampHigh);
    m_nLower = std::clamp(lower - 5, kClampLow, kClampHigh);
    // Both bounds meet when the event lies wholly past one end of the range, as both are then
    // clamped to the same limit.
    if (m_nUpper == m_nLower)
        return false;
    // Only a chunk after another reads the table.
    if (m_chunks.size() > 1)
        m_table.assign(static_cast<size_t>(m_nUpper - m_nLower), Entry{});
    return true;
}

// Null for steps outside the range, m_nUpper itself included, so callers can walk past the ends
// and test the result.
CVerticalEventOrganizer::Entry* CVerticalEventOrganizer::EntryAt(int32_t nStep)
{
    if (nStep < m_nLower || nStep >= m_nUpper)
        return nullptr;
    return &m_table[static_cast<size_t>(nStep - m_nLower)];
}

// Finds the smallest offset x at which the chord clears the ink in the table, sets it, then marks
// the chord's own ink for the chunks that follow. x grows in two passes: first over the notes with
// side 1, then over all steps the stem spans.
void CVerticalEventOrganizer::ManageStem(CStemChunk* pStem, bool bLast)
{
    const int32_t L = m_nLower;
    const int32_t U = m_nUpper;
    const int32_t down = LowerExtent(pStem);
    const int32_t up = UpperExtent(pStem) + 1;
    const int32_t from = Clamp(down, L + 2, U - 2);
    const int32_t to = Clamp(up, L + 2, U - 2);
    const int32_t g = pStem->HasSeconds() ? kNotehead : 0;

    int32_t x = 0;
    bool shared = false;
    bool counting = false;
    for (const CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote->GetSide() != 1)
            continue;
        const Entry* pEntry = EntryAt(static_cast<int32_t>(pNote->GetPosition()));
        if (!pEntry)
            continue;
        // Sharing holds only as long as every side 1 note so far found a note it can overlap. The
        // first that meets an empty step or an unsuitable note sets counting, and from then on
        // each note pushes x to the edge on its step.
        if (!counting && pEntry->pNote && pNote->CanOverlapWith(*pEntry->pNote)) {
            shared = true;
            continue;
        }
        x = std::max(x, pEntry->rightEdge);
        counting = true;
        shared = false;
    }

    // False when the extent is upside down, such as down 557070 with up 557060 inside the table.
    // Both the search and the marking of the stem are then skipped.
    const bool bSpansSteps = std::min(down, U - 2) <= to;
    if (bSpansSteps) {
        for (int32_t s = from; s <= to; ++s) {
            const Entry* pEntry = EntryAt(s);
            const int32_t h = pEntry ? pEntry->rightEdge : 0;
            // The stem's own note on the step is looked for only where ink already stands: a
            // chord's first stem meets an empty table on every step.
            if (h == 0 || h <= x + g)
                continue;
            const CNoteChunk* pOwn = pStem->FindNote(static_cast<uint32_t>(s));
            // A step holding one of the chord's own notes with a side other than 1 does not push
            // the chord away.
            if (!(pOwn && pOwn->GetSide() != 1)) {
                // Moves the stem, not the offset, to the edge: with g 4, x 0 and h 9, x becomes 5.
                // If noteheads were to be shared, one more unit is added, giving 6, but only once.
                x = std::max(x, h - g) + (shared ? 1 : 0);
                shared = false;
            }
        }
    }
    pStem->SetHorizontalOffset(x);
    if (bLast)
        return;
    for (int32_t s = from; bSpansSteps && s <= to; ++s) {
        // Marks overwrite what stood there, so their order matters: stem first, then noteheads,
        // then flag. With x 0 and g 4 the right edges are 5, 8 and 10.
        if (Entry* pEntry = EntryAt(s))
            *pEntry = Entry{nullptr, x + g + 1};
    }

    for (const CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote->GetSide() == 1)
            continue;
        const auto p = static_cast<int32_t>(pNote->GetPosition());
        if (!EntryAt(p))
            continue;
        for (int32_t s = p - 1; s <= p + 1; ++s) {
            // A head also blocks the step above and below it, but only its own step names the
            // note, so only a note on exactly that step can share it.
            if (Entry* pEntry = EntryAt(s))
                *pEntry = Entry{s == p ? pNote : nullptr, x + g + 4};
        }
    }

    // Only an unbeamed stem has a flag of its own to keep clear of.
    if (pStem->GetDuration() >= 5 && !pStem->IsBeamed()) {
        const int32_t lowF = Steps(pStem->GetDownFlagEnd()) + 1;
        int32_t highF = Steps(pStem->GetUpFlagEnd());
        if (pStem->IsStemDown())
            highF = std::min(highF, pStem->GetNotes().GetLowestPos());
        highF -= 1;
        const int32_t last = Clamp(highF, L + 1, U - 1);
        if (std::min(lowF, U - 1) <= last) {
            for (int32_t s = Clamp(lowF, L + 1, U - 1); s <= last; ++s) {
                if (Entry* pEntry = EntryAt(s))
                    *pEntry = Entry{nullptr, x + g + 6};
            }
        }
    }
}

void CVerticalEventOrganizer::ManageRest(CDurationChunk* pRest, bool bLast)
{
    const int32_t L = m_nLower;
    const int32_t U = m_nUpper;
    // The rest claims one more step on each side than its own extent.
    const int32_t down = LowerExtent(pRest) - 1;
    const int32_t up = UpperExtent(pRest) + 1;
    const int32_t from = Clamp(down, L + 2, U - 2);
    const int32_t to = Clamp(up, L + 2, U - 2);
    if (std::min(down, U - 2) > to) {
        pRest->SetHorizontalOffset(0);
        return;
    }
    // A rest shares with nothing: it goes to the right of the farthest edge on any of its steps.
    int32_t x = 0;
    for (int32_t s = from; s <= to; ++s) {
        if (const Entry* pEntry = EntryAt(s))
            x = std::max(x, pEntry->rightEdge);
    }
    pRest->SetHorizontalOffset(x);
    if (bLast)
        return;
    const auto* pAsRest = dynamic_cast<const CRestChunk*>(pRest);
    // A chunk that is neither stem nor CRestChunk counts as having no width.
    const int32_t width = pAsRest ? pAsRest->GetWidth() : 0;
    for (int32_t s = from; s <= to; ++s) {
        if (Entry* pEntry = EntryAt(s))
            *pEntry = Entry{nullptr, x + width};
    }
}

void CVerticalEventOrganizer::ManageAccidentals()
{
    CreateAccidentalsList();
    if (m_accidentals.empty())
        return;
    // A stable sort of a sorted list changes nothing; a single accidental is the common case.
    if (!std::is_sorted(m_accidentals.begin(), m_accidentals.end(), AccidentalSorter))
        std::stable_sort(m_accidentals.begin(), m_accidentals.end(), AccidentalSorter);
    // The first sort sets the order in which this step tries the accidentals, and its result is
    // the key of the second sort. That final order decides who stands closest to the notes, since
    // each accidental is placed clear of those before it.
    SetupAccidentalsPriority();
    if (!std::is_sorted(m_accidentals.begin(), m_accidentals.end(), AccidentalPrioritySorter))
        std::stable_sort(m_accidentals.begin(), m_accidentals.end(), AccidentalPrioritySorter);
    ClearAccidentalSet();
    SetupAccidentalsPositions();
    ApplyAccidentalsData();
}

void CVerticalEventOrganizer::CreateAccidentalsList()
{
    m_accidentals.clear();
    for (CDurationChunk* pChunk : m_chunks) {
        CStemChunk* pStem = AsStem(pChunk);
        if (!pStem)
            continue;
        for (const CNoteChunk* pNote : pStem->GetNotes()) {
            if (pNote->GetAccidental() == 0)
                continue;
            VEOAccidentalData entry;
            entry.position = static_cast<int32_t>(pNote->GetPosition());
            entry.noteOffset = pNote->GetDrawingOffsetLeft();
            pNote->GetAccidentalSizes(entry.above, entry.below, entry.width);
            entry.rightSide = pNote->GetSide() != 1;
            AddAccidental(entry);
        }
    }
}

// Keeps one entry for each step: two voices with an accidental on the same step get a common one,
// with the leftmost note offset and the largest extents of both.
void CVerticalEventOrganizer::AddAccidental(const VEOAccidentalData& entry)
{
    for (VEOAccidentalData& existing : m_accidentals) {
        if (existing.position == entry.position) {
            existing.noteOffset = std::min(existing.noteOffset, entry.noteOffset);
            existing.above = std::max(existing.above, entry.above);
            existing.below = std::max(existing.below, entry.below);
            existing.width = std::max(existing.width, entry.width);
            return;
        }
    }
    m_accidentals.push_back(entry);
}

// Notes farther right come first, then those with rightSide set, then the higher ones.
bool CVerticalEventOrganizer::AccidentalSorter(const VEOAccidentalData& a, const VEOAccidentalData& b)
{
    if (a.noteOffset != b.noteOffset)
        return a.noteOffset > b.noteOffset;
    if (a.rightSide != b.rightSide)
        return a.rightSide;
    return a.position > b.position;
}

bool CVerticalEventOrganizer::AccidentalPrioritySorter(const VEOAccidentalData& a, const VEOAccidentalData& b)
{
    return a.order < b.order;
}

// Each pass walks down the list and numbers the accidentals that fit below the last one taken; the
// rest wait for the next pass. With positions 20, 17 and 14, all 3 above and 3 below, 20 gets
// order 0, 17 fails (23 <= 21), 14 passes (20 <= 21) and gets 1, and the second pass gives 17
// order 2.
void CVerticalEventOrganizer::SetupAccidentalsPriority()
{
    int32_t order = 0;
    bool left = true;
    while (left) {
        left = false;
        // Starting at the largest value lets the first open entry of a pass through, so each pass
        // makes progress and the loop ends. The 64-bit type keeps top + 1 from overflowing.
        int64_t top = kVerticalEventOrganizerNone;
        int64_t previousBelow = 0;
        for (VEOAccidentalData& entry : m_accidentals) {
            if (entry.placed)
                continue;
            if (int64_t{entry.position} + entry.above + previousBelow <= top + 1) {
                entry.order = order++;
                entry.placed = true;
                top = entry.position;
                previousBelow = entry.below;
            } else {
                left = true;
            }
        }
    }
}

// The flag is used twice: first for having an order, then for having an x. Without the reset,
// FindPositionForPitch would count accidentals that have no position yet.
void CVerticalEventOrganizer::ClearAccidentalSet()
{
    for (VEOAccidentalData& entry : m_accidentals)
        entry.placed = false;
}

void CVerticalEventOrganizer::SetupAccidentalsPositions()
{
    for (VEOAccidentalData& entry : m_accidentals) {
        entry.x = FindPositionForAccidental(entry);
        // Set only after x is known, so an accidental does not collide with itself but does block
        // those that follow.
        entry.placed = true;
    }
}

// The leftmost ink on any step the accidental touches decides. Position 20 with 3 above and 3
// below checks steps 17 to 22.
int32_t CVerticalEventOrganizer::FindPositionForAccidental(const VEOAccidentalData& entry) const
{
    int32_t x = kVerticalEventOrganizerNone;
    for (int32_t s = entry.position - entry.below; s <= entry.position + entry.above - 1; ++s)
        x = std::min(x, FindPositionForPitch(s));
    return x;
}

// Gives the left edge of the ink on one step, from the chunks covering it and the accidentals
// already placed, or kVerticalEventOrganizerNone if there is none.
int32_t CVerticalEventOrganizer::FindPositionForPitch(int32_t nStep) const
{
    int32_t r = kVerticalEventOrganizerNone;
    for (const CDurationChunk* pChunk : m_chunks) {
        if (LowerExtent(pChunk) > nStep || UpperExtent(pChunk) < nStep)
            continue;
        const auto* pStem = pChunk->GetTag() == CStemChunk::kTag ? static_cast<const CStemChunk*>(pChunk) : nullptr;
        if (pStem && pStem->HasSeconds()) {
            // With seconds, a step without a note has only the stem, which stands a notehead's
            // width in; a step with a note uses that note's own left edge.
            r = std::min(r, pStem->GetHorizontalOffset() + kNotehead);
            for (const CNoteChunk* pNote : pStem->GetNotes()) {
                if (static_cast<int32_t>(pNote->GetPosition()) == nStep)
                    r = std::min(r, pNote->GetDrawingOffsetLeft());
            }
        } else {
            r = std::min(r, pChunk->GetHorizontalOffset());
        }
    }
    for (const VEOAccidentalData& entry : m_accidentals) {
        // Both ends are exclusive: an accidental at 20 with 3 above and 3 below blocks steps 18 to
        // 22. At x 0 and width 5 it pushes a later one on those steps to -5.
        if (entry.placed && entry.position - entry.below < nStep && nStep < entry.position + entry.above)
            r = std::min(r, entry.x - entry.width);
    }
    return r;
}

// Walks the notes again, because one entry can serve several notes on the same step; each of them
// receives the common position. An x of -5 is stored as -6, which leaves a gap of one unit.
void CVerticalEventOrganizer::ApplyAccidentalsData()
{
    for (CDurationChunk* pChunk : m_chunks) {
        CStemChunk* pStem = AsStem(pChunk);
        if (!pStem)
            continue;
        for (CNoteChunk* pNote : pStem->GetNotes()) {
            if (pNote->GetAccidental() == 0)
                continue;
            const auto position = static_cast<int32_t>(pNote->GetPosition());
            for (const VEOAccidentalData& entry : m_accidentals) {
                if (entry.position == position) {
                    // No event covers the accidental's steps (a note outside its stem's
                    // extent while an edit is under way): it stands beside the event.
                    pNote->SetAccidentalOffset(entry.x == kVerticalEventOrganizerNone ? 0 : entry.x - 1);
                    break;
                }
            }
        }
    }
}

} // namespace vq
