#pragma once
// Quantisation of MIDI notes before they are written as notation: starts (and every other
// event) move to the nearest point of a start grid, note ends or lengths fit a second grid,
// notes of detected triplet groups can be left where they are, and chords that overlap the
// next notes can be cut so that one voice holds them. With an operator every change is one
// undoable step of it; without one the model changes directly.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreOperator;

class CNoteSnapping
{
public:
    enum RoundingMode : int32_t
    {
        kRoundDown = 0,
        kRoundUp = 1,
        // To the nearest grid point; a remainder of exactly half the grid rounds down.
        kRoundNearest = 2,
    };

    // A run of notes (and the rests between them) whose lengths lie on a triplet grid.
    struct ArythmicGroup
    {
        struct Entry
        {
            // None for a rest.
            CMidiNote* pNote = nullptr;
            int64_t nLength = 0;
        };
        int64_t nStart = 0;
        int64_t nLength = 0;
        std::vector<Entry> entries;
        // Set when the group lies on the grid as a whole: (a, b), (0, 0) without.
        int nRatioA = 0;
        int nRatioB = 0;
        bool HasRatio() const { return nRatioB != 0; }
    };

    int32_t GetRoundingMode() const { return m_nRoundingMode; }
    void SetRoundingMode(int32_t nMode) { m_nRoundingMode = nMode; }
    int64_t GetTolerance() const { return m_nTolerance; }
    void SetTolerance(int64_t nTicks) { m_nTolerance = nTicks; }
    bool GetTripletDetection() const { return m_bTripletDetection; }
    void SetTripletDetection(bool bOn) { m_bTripletDetection = bOn; }
    bool GetSelectedOnly() const { return m_bSelectedOnly; }
    void SetSelectedOnly(bool bOn) { m_bSelectedOnly = bOn; }
    CScoreOperator* GetOperator() const { return m_pOperator; }
    void SetOperator(CScoreOperator* pOperator) { m_pOperator = pOperator; }

    // Starts to the start grid, note ends to the end grid; a note whose end meets its start
    // goes. Grids below one tick count as one.
    void SnapBeginEnd(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nEndGrid);
    void SnapBeginEnd(CMidiTrack* pTrack, int64_t nStartGrid, int64_t nEndGrid);
    void SnapBeginEnd(CMidiPart* pPart, int64_t nStartGrid, int64_t nEndGrid);
    void SnapBeginEnd(CMidi* pMidi, int64_t nStartGrid, int64_t nEndGrid);
    // Starts to the start grid, lengths to the length grid by the rounding mode; a length
    // rounded to 0 removes its note.
    void SnapBeginDuration(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nLengthGrid);
    void SnapBeginDuration(CMidiTrack* pTrack, int64_t nStartGrid, int64_t nLengthGrid);
    void SnapBeginDuration(CMidiPart* pPart, int64_t nStartGrid, int64_t nLengthGrid);
    void SnapBeginDuration(CMidi* pMidi, int64_t nStartGrid, int64_t nLengthGrid);
    // Every chord ends where the next note starts, its notes first given one length when asked
    // (the average, longest or shortest by the rounding mode); the measure's last chord stays.
    void CutOverlappingNotes(CMidiMeasure* pMeasure, bool bEqualiseChords);
    void CutOverlappingNotes(CMidiTrack* pTrack, bool bEqualiseChords);
    void CutOverlappingNotes(CMidiPart* pPart, bool bEqualiseChords);
    void CutOverlappingNotes(CMidi* pMidi, bool bEqualiseChords);

    void SnapBeginEndInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nEndGrid);
    void SnapBeginDurationInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nLengthGrid);
    void CutOverlappingNotesInMeasure(CMidiMeasure* pMeasure, bool bEqualiseChords);

    // The ticks of a note value (1 breve, 2 whole, 3 half, 4 quarter ...) with its dots.
    static int64_t GetNoteDuration(const CMidi* pMidi, int nDuration, int nDots);
    // The same value as a member of a group of ratio a / b: the grid of a tuplet value.
    static int64_t GetArythmicNoteDuration(const CMidi* pMidi, int nA, int nB, int nDuration, int nDots);

    // The groups of ratio a / b on the grid the measure holds; none on a grid whose tuplet grid
    // is below one tick.
    std::vector<ArythmicGroup> DetectArythmicGroups(CMidiMeasure* pMeasure, int nA, int nB, int64_t nGrid) const;
    // One group from the candidate at nPosition (which it takes, as every note it holds);
    // nPosition moves past them.
    ArythmicGroup DetectArythmicGroup(CMidiMeasure* pMeasure, const std::vector<CMidiNote*>& candidates,
                                      size_t& nPosition, int nA, int nB, int64_t nGrid, int64_t nTripletGrid) const;
    // The notes of the triplet groups on the grid leave the list of events to snap.
    void SnapArythmicBeginEndInMeasure(CMidiMeasure* pMeasure, int64_t nGrid,
                                       std::vector<CMidiTrackEvent*>& events) const;
    void SnapArythmicBeginDurationInMeasure(CMidiMeasure* pMeasure, int64_t nGrid,
                                            std::vector<CMidiTrackEvent*>& events) const;
    // The first note after pAfter (from the measure's start without one) that starts a chain
    // and whose total length lies within the tolerance of a multiple of the grid.
    CMidiNote* FindNoteWithBaseLength(CMidiMeasure* pMeasure, const CMidiTrackEvent* pAfter, int64_t nGrid) const;

    // x to a multiple of the grid by the mode (nearest: a remainder of more than half rounds up).
    static int64_t RoundToGrid(int64_t nValue, int64_t nGrid, int32_t nMode);

private:
    void SnapInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nSecondGrid, bool bEnds);
    template <class F>
    void ForEachMeasure(CMidiTrack* pTrack, F f);
    template <class F>
    void ForEachMeasure(CMidiPart* pPart, F f);
    template <class F>
    void ForEachMeasure(CMidi* pMidi, F f);
    bool Takes(const CMidiTrackEvent* pEvent) const;
    bool OnGrid(int64_t nValue, int64_t nGrid) const;
    void RemoveNote(CMidiNote* pNote);
    void SetNoteLength(CMidiNote* pNote, int64_t nLength);

    int32_t m_nRoundingMode = kRoundNearest;
    int64_t m_nTolerance = 0;
    bool m_bTripletDetection = false;
    bool m_bSelectedOnly = false;
    CScoreOperator* m_pOperator = nullptr;
};

} // namespace vq
