#pragma once
// Horizontal spacing of one system. The vertical events of all its staves are gathered by start
// time; every distinct time gets one common logical position from the time elapsed and the room
// the events need on either side, and the symbols of the chosen staves are moved to match. Content
// that does not fit may widen the system once.

#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CClefChunk;
class CMeasure;
class CMeasureChunk;
class CScoreOperator;
class CSystem;
class CVerticalEventChunk;

class CPunctuationArranger
{
public:
    static constexpr int32_t kNoPosition = INT32_MIN;
    static constexpr int32_t kMeasureWidth = 32768;
    // Below this much free room a first attempt asks for more width.
    static constexpr int32_t kMinFreeRoom = 8192;
    static constexpr double kWidening = 1.25;

    struct TimeSlot
    {
        uint32_t nTime = 0;
        int32_t nLeft = 0;
        int32_t nRight = 0;
        int32_t nPosition = 0;
        // The event's x in every staff of the system, kNoPosition where it has none.
        std::vector<int32_t> staffPositions;
    };

    CPunctuationArranger(CSystem* pSystem, CScoreOperator* pOperator, bool bAllowResize, int nFirstStaff,
                         int nLastStaff);
    virtual ~CPunctuationArranger();
    CPunctuationArranger(const CPunctuationArranger&) = delete;
    CPunctuationArranger& operator=(const CPunctuationArranger&) = delete;

    void Punctuate();
    void GenerateTimeInfo();
    void GenerateTimeInfoForMeasure(CMeasure* pMeasure);
    void AddTimeInfo(uint32_t nTime, int nLeft, int nRight, int nStaff, int x);
    bool CalculatePositions();
    // The slots of content wider than the measure, each room shrunk alike to fill it; false
    // when there is nothing to space.
    bool CalculateSqueezedPositions();
    void Apply();
    bool ApplyInMeasureToVes(CMeasure* pMeasure);
    bool ApplyInMeasureToClefsGraces(CMeasure* pMeasure);
    void ApplyInMeasureToOthers(CMeasure* pMeasure);
    int CalculateNewPos(int nStaff, int x) const;
    int CalculateNewPosForClef(int nStaff, const CClefChunk* pClef) const;
    int CalculateNewPosForGrace(int nStaff, const CVerticalEventChunk* pGrace) const;
    void GetPrevNextPos(int nStaff, int x, int& nPrevX, int& nPrevPos, int& nNextX, int& nNextPos) const;
    void ManageFullRestPos(CMeasure* pMeasure);

    // The width, in page units, that the rooms of the system's events add up to (a notehead's
    // room around each, the space after the opening barline and before the closing one): the
    // narrowest the system's inside can be for its spaced notes to keep their room.
    int64_t RoomsWidth() const;

    const std::vector<TimeSlot>& GetTimeSlots() const { return m_slots; }
    int32_t GetRequiredWidth() const { return m_nRequiredWidth; }

protected:
    // The room an event claims left and right of its position, in quarters of a notehead width,
    // as the stem layout of its voices gives it (tests supply their own).
    virtual int CalculateLeftSize(const CVerticalEventChunk* pVE) const;
    virtual int CalculateRightSize(const CVerticalEventChunk* pVE) const;

    std::vector<TimeSlot> m_slots;

private:
    // Moves the chunk to the target or to the alternative it offers; true when it moved.
    bool MoveSymbol(CMeasureChunk* pChunk, int nTarget);
    const TimeSlot* FindSlot(uint32_t nTime) const;
    // The left and right rooms of every slot together.
    int64_t RoomsSum() const;
    int GetStaffIndex(const CMeasure* pMeasure) const;
    // The staff whose events place the chunk: for the hidden copy of a grand staff's dynamic,
    // the staff of its mark, so that both stay at one place; else the chunk's own.
    int GetPlacingStaff(int nStaff, const CMeasureChunk* pChunk) const;
    // Calls sink(time, left, right, x) for each event of the measure that takes a slot: its
    // start time, the rooms it claims before and after it, and its position.
    template <typename Sink>
    void ForEachEventRoom(const CMeasure* pMeasure, Sink&& sink) const;

    // The clefs of the measure being moved, at their places before the run.
    std::vector<std::pair<const CMeasureChunk*, int>> m_clefOrigins;
    int32_t m_nFirstStaff;
    int32_t m_nLastStaff;
    bool m_bAllowResize;
    int32_t m_nRequiredWidth = 0;
    CSystem* m_pSystem;
    CScoreOperator* m_pOperator;
};

} // namespace vq
