#pragma once
// Places the voices of one time slot side by side so that they do not collide: stems and rests
// move right of each other, noteheads of opposite stems may share a place, and the accidentals
// of all voices stand in columns left of the chords. Made on the stack, run once, discarded;
// the results are written into the chunks. Its lists are lent by the thread and given back, so
// that organising every event of a large conversion takes no memory of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CDurationChunk;
class CNoteChunk;
class CStemChunk;
class CVerticalEventChunk;

class CVerticalEventOrganizer
{
public:
    struct VEOAccidentalData
    {
        int32_t position = 0;
        bool placed = false;
        int32_t x = 0;
        int32_t order = 0;
        int32_t noteOffset = 0;
        int32_t above = 0;
        int32_t below = 0;
        int32_t width = 0;
        bool rightSide = false;
    };

    // While one lives on a thread (a load), events that ask there to be organised are organised
    // once, when the last one ends, however often their stems, notes and beams ask before that: an event is
    // complete only once everything read has found its place.
    // One that keeps to the places (a conversion's) ends as though every event were organised
    // when it asked: what reads the places, and a change of an event that asks for no
    // organising, has a waiting event organised first.
    class CDeferral
    {
    public:
        enum Kind
        {
            kOnce,
            kKeepingPlaces
        };
        explicit CDeferral(Kind nKind = kOnce);
        ~CDeferral();
        CDeferral(const CDeferral&) = delete;
        CDeferral& operator=(const CDeferral&) = delete;

        // About this many events will ask (a load knows how many it read): room for them at
        // once, so that the waiting list does not grow by doubling, with its old and new room
        // both held, while the load's id lists are.
        void Expect(size_t nEvents) const;

    private:
        Kind m_nKind;
    };

    explicit CVerticalEventOrganizer(CVerticalEventChunk* pVE);
    ~CVerticalEventOrganizer();
    CVerticalEventOrganizer(const CVerticalEventOrganizer&) = delete;
    CVerticalEventOrganizer& operator=(const CVerticalEventOrganizer&) = delete;

    // Organises the event now, or once at the end of a deferral.
    static void Request(CVerticalEventChunk* pVE);
    // An event that goes is not organised later.
    static void Forget(const CVerticalEventChunk* pVE);
    // Before the places the organising gives are read in a deferral that keeps to them: an event
    // that waits is organised now. An event whose only chunk stands at no offset waits on:
    // organising gives a lone chunk none.
    static void OrganizeIfWaiting(CVerticalEventChunk* pVE);
    // Before a change of the event that asks for no organising, in a deferral that keeps to the
    // places: a waiting event is organised as it is now, as it was when it asked.
    static void OrganizeBeforeChange(CVerticalEventChunk* pVE);
    // How many times events were organised, for the tests that count them.
    static uint64_t GetRunCount();

    void Organize();

    void PrepareChunkList();
    bool CalculateMinMaxPitch();
    // Places the chunk after those before it; the last of the event marks nothing for others.
    void ManageStem(CStemChunk* pStem, bool bLast = false);
    void ManageRest(CDurationChunk* pRest, bool bLast = false);
    void ManageAccidentals();
    void CreateAccidentalsList();
    void AddAccidental(const VEOAccidentalData& entry);
    void SetupAccidentalsPriority();
    void SetupAccidentalsPositions();
    int32_t FindPositionForPitch(int32_t nStep) const;
    int32_t FindPositionForAccidental(const VEOAccidentalData& entry) const;
    void ClearAccidentalSet();
    void ApplyAccidentalsData();
    static bool AccidentalSorter(const VEOAccidentalData& a, const VEOAccidentalData& b);
    static bool AccidentalPrioritySorter(const VEOAccidentalData& a, const VEOAccidentalData& b);

private:
    struct Entry
    {
        const CNoteChunk* pNote = nullptr;
        int32_t rightEdge = 0;
    };

    Entry* EntryAt(int32_t nStep);

    std::vector<CDurationChunk*> m_chunks;
    std::vector<Entry> m_table;
    std::vector<VEOAccidentalData> m_accidentals;
    CVerticalEventChunk* m_pVE;
    int32_t m_nLower = 0;
    int32_t m_nUpper = 0;
};

} // namespace vq
