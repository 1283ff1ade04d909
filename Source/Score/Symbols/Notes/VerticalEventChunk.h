#pragma once
// One time slot of one staff in a measure: four voice slots, each empty or holding a rest or a
// chord, the syllables sung there and the slot's grace kind, with what is in force at it.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Chunks/SparseVector.h"
#include "Score/Page/RecogRect.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vq {

struct CArcheInfo;
class CArpeggioChunk;
class CDC;
class CETextStyleMgr;
class CClefChunk;
class CDurationChunk;
class CMidiLyricText;
class CMeasure;
class CScoreOperator;
class CSelection;
class CTabulatureNoteChunk;
class CNoteChunk;
class CVerticalEventChunk;
class CVisitingVe;
class CEditShapePoint;
class MidiPitchesList;
struct NoteMidiPitch;
class CScoreDC;
class CStaffRect;
class CTempoChunkData;
class CLongChunkData;

enum GraceType : uint8_t
{
    kGraceNone = 0,
    kGraceAcciaccatura = 1,
    kGraceAppoggiatura = 2,
};

class CVeBaseChunk : public CMeasureChunk
{
public:
    CVeBaseChunk(uint32_t id, uint32_t tag);
    ~CVeBaseChunk() override;

    const CAccidentalModifiers& GetAccidentalsAfter() const { return m_after; }
    const CAccidentalModifiers& GetAccidentalsBefore() const { return m_before; }

    // Leaves the old clef's list of events and joins the new one's.
    void SetClef(CClefChunk* pClef) override;
    // Leaves the old mark's list of events and joins the new one's.
    void SetDyna(CMeasureChunk* pDyna) override;
    // The clef before the event in its measure, else the measure's beginning clef, else the
    // built-in default: never null.
    CClefChunk* GetClef() const;
    CMeasureChunk* GetDyna() const { return m_pDyna; }

protected:
    // Keeps the running table as the before table, lets the stems of the home event apply the
    // written accidentals of their notes on the side, keeps the result as the after table and
    // recomputes those notes' letter pitch and alteration.
    void RunAccidentalPass(const CVerticalEventChunk* pHome, uint32_t nSide, CAccidentalModifiers& running);

    // The time position of an event (a stand-in leaves it 0). Declared first, it takes the room
    // after the measure chunk's fields, which the tables below would leave empty.
    int32_t m_nTimePos = 0;
    CAccidentalModifiers m_after;
    CAccidentalModifiers m_before;

private:
    CClefChunk* m_pClef = nullptr;
    CMeasureChunk* m_pDyna = nullptr;
};

// The clef an event falls back on when its measure has none (id 0).
CClefChunk* GetVirtualClef();

class CVerticalEventChunk : public CVeBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("vert");
    static constexpr int kVoices = 4;
    // The record counts the lyric lines in one byte.
    static constexpr uint32_t kMaxLyricLine = 254;

    explicit CVerticalEventChunk(uint32_t id);
    ~CVerticalEventChunk() override;
    // A new empty event at the logical position of the measure (undoable); null without an id.
    static CVerticalEventChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition);

    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    bool RemoveSelfIfInvalid(CScoreObjectList* pRemoved) override;
    // Its stand-ins on the neighbouring staves go (they are made again on demand); a list that
    // keeps the event also takes its voices and their notes.
    bool RemoveSelfFromMeasure(CMeasure* pMeasure, bool bDelete, CScoreObjectList* pRemoved) override;
    void AddToList(CScoreObjectList& list) override;
    void ToCopy(bool bToCopy) override;
    void Unselect() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void SaveSubChunks(CZAZSaver& saver, bool bCopyOnly) override;
    CChunk* FindSubChunkByID(uint32_t id) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void SetupAccidentalModifiers(CAccidentalModifiers& modifiers) override;
    // Its stand-ins on the neighbouring staves move along, and the accidentals in force follow
    // the new order.
    void MoveTo(CScoreOperator* pOperator, int nPosition) override;
    // The move of this event alone; its arpeggio's chain moves the other events.
    void MoveTo_NoArpeggioMove(CScoreOperator* pOperator, int nPosition);

    // The arpeggio the event owns, at most one.
    CArpeggioChunk* GetArpeggio() const { return m_pCompanions ? m_pCompanions->pArpeggio : nullptr; }
    void SetArpeggio(CArpeggioChunk* pArpeggio)
    {
        if (pArpeggio || m_pCompanions)
            EnsureCompanions().pArpeggio = pArpeggio;
    }

    // Voice slots.
    CDurationChunk* GetVoiceChunk(int nSlot) const;
    // The voices by slot, null where a slot is empty.
    const std::array<CDurationChunk*, kVoices>& GetVoices() const { return m_voices; }
    // The chunk of the first slot drawn with that priority; null when none is.
    CDurationChunk* GetStemByDrawPriority(uint8_t nPriority) const;
    // Where recognition found the voices: the smallest left and top (INT32_MAX without any),
    // the largest right and bottom (at least 0).
    int32_t GetRecogPosLeft() const;
    int32_t GetRecogPosRight() const;
    int32_t GetRecogPosTop() const;
    int32_t GetRecogPosBottom() const;
    // After recognition the voices are drawn left to right as they stood on the page: the
    // occupied slots get priorities 10, 11, ... by their recognised left edge (the lower slot
    // first on equal edges).
    void SetupDravingPriorityByRecognition();
    // Where recognition found the voices, their noteheads included; no page when none was found.
    CRecogRect GetRecogRectUnion() const;
    // Adds the recognised notehead widths of the chords to the sum and their number to the count.
    void CalcRecogNoteheadWidth(int& nSum, int& nCount) const;
    // The notehead of the chords nearest to the arc's end (the first on equal distances), with
    // that distance; null and INT32_MAX when no chord has one.
    CNoteChunk* Recog_FindNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const;
    // Each voice puts its own parts in order.
    void PostRecogRecalculation() override;
    // The largest left and right extents of the voices, in quarters of a notehead, at least 0.
    int CalculateLeftSize() const;
    int CalculateRightSize() const;
    // Puts the chunk into its voice slot, or the first free one when it names none; false when
    // the slot is taken or none is free.
    bool InsertDurationChunk(CDurationChunk* pChunk);
    // Empties the chunk's slot without deleting it.
    void RemoveDurationChunk(CDurationChunk* pChunk);
    // Places the voices side by side and the accidentals in columns.
    void ManageStemPositions();

    // Layout and drawing. x0 is where the measure starts on the line, d the line distance.
    // Answers the event's position in its measure, which the event's lyric rectangle takes.
    int32_t CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nMeasureX, int32_t nUnit,
                                     std::vector<int>& list, bool bShowHidden);
    void CalculateLyricRectangles(CRectManager<CStaffRect>& pool, int32_t nMeasureX, int32_t nUnit,
                                  std::vector<int>& list)
    {
        CalculateLyricRectangles(pool, nMeasureX, nUnit, GetCurrentPos(), list);
    }
    // The same at the position the event's rectangles were laid out at.
    void CalculateLyricRectangles(CRectManager<CStaffRect>& pool, int32_t nMeasureX, int32_t nUnit, int32_t nPos,
                                  std::vector<int>& list);
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // One point for the lyric lines of the line staff that holds the record, when any measure
    // of that line has lyrics.
    void CreateLyricEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                                    const CStaffRect& rect) const;
    void DrawLedgerLines(CScoreDC* pDC, int nStaff) const;
    // The line's width, lyric base and the other lyric rectangles come from the line staff
    // that holds the own record.
    void DrawLyric(CScoreDC* pDC, const CStaffRect& own, const CStaffRect* pPrev, const CStaffRect* pNext) const;
    void RecalculateLyricSize(const CScoreDC* pDC);
    void RecalculateLyricSize(CDC* pDC, const CETextStyleMgr* pStyles);
    // The occupied slots in drawing order; returns their count.
    int GetVoiceDrawingOrder(int order[kVoices]) const;
    int FindStem(const CDurationChunk* pChunk) const;
    bool HasStems() const;
    int FindFreeVoice() const;
    bool CanAddVoice(int nSlot) const;
    int GetVoicesCount(bool bStemsOnly) const;
    CDurationChunk* GetNextStem(const CDurationChunk* pChunk) const;
    int GetNumberNotes() const;
    int GetVelocity() const;
    int GetBaseVelocity() const;
    void SetVelocity(CScoreOperator* pOperator, int nVelocity);
    void SetBaseVelocity(CScoreOperator* pOperator, int nVelocity);
    int32_t GetVoiceTimeDur(int nSlot, bool bNotated) const;
    int32_t GetMaxTimeDur(bool bNotated) const;
    int32_t GetMinTimeDur(bool bNotated) const;
    int GetMaxDur() const;
    int GetMinDur() const;
    // The highest upper end of the voices, 0 when none lies above 0; the lowest lower end, the
    // largest int when the slots are empty (extended pitches).
    int32_t GetUpEnd() const;
    int32_t GetDownEnd() const;
    // The occupants of the four slots, all of them or the selected ones, in slot order.
    void FindSelectedChunks(CSelection& selection) const;
    void FindAllChunks(CSelection& selection) const;
    // The markers of the spans anchored at the event follow it to x: each voice's spans (see
    // CDurationChunk), then the tempo spans the event begins (ends). A marker in another measure
    // comes along only with the other-measures flag; with the keep-order flag a marker inside
    // the measure only moves outwards, as it does for a span over a single event.
    void MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bOtherMeasures, bool bKeepOrder);
    void MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bOtherMeasures, bool bKeepOrder);
    // After the event's measure was divided or rescaled: the begin markers of the spans that
    // start at the event stand just before it and the end markers of those ending there just
    // after it (only markers in the event's own measure move). The spans do not take their stems
    // again here: the caller checks them once all markers stand.
    void SetupLongSymbolsPos(CScoreOperator* pOperator);
    // The markers of the spans anchored here follow the event to x, quietly (the spans keep
    // their stems); the answer lists the spans whose markers moved, recording for each a check
    // to run on undo. CheckFollowedSpans has them take their stems again once the event stands.
    std::vector<CLongChunkData*> FollowAnchoredSpans(CScoreOperator* pOperator, int32_t x);
    static void CheckFollowedSpans(CScoreOperator* pOperator, const std::vector<CLongChunkData*>& spans);

    // The tempo spans over the event. Both sides of the link are kept together: the span lists
    // the event when the event lists the span.
    void AssociateTempoSymbol(CTempoChunkData* pSpan);
    void DeassociateTempoSymbol(CTempoChunkData* pSpan);
    const std::vector<CTempoChunkData*>& GetTempoSymbols() const;

    // Next or previous vertical event of the measure, optionally past grace events.
    CVerticalEventChunk* GetNextVE(bool bSkipGrace) const;
    CVerticalEventChunk* GetPrevVE(bool bSkipGrace) const;
    CMeasure* GetMeasure() const;

    int32_t GetTimePos() const { return m_nTimePos; }
    void SetTimePos(int32_t nTicks) { m_nTimePos = nTicks; }
    // Ticks that grace notes before this slot take from its notes.
    int32_t GetGraceTimeTaken() const { return m_nGraceTime; }
    void SetGraceTimeTaken(int32_t nTicks) { m_nGraceTime = nTicks; }
    void ResetGraceDurationData();
    GraceType GetGraceType() const { return m_nGraceType; }
    void SetGraceType(GraceType nType) { m_nGraceType = nType; }

    // Lyrics.
    CLyricSyllabe GetLyric(uint32_t nLine) const;
    int32_t GetLyricWidth(uint32_t nLine) const;
    int GetNumNonEmptyLyric() const;
    size_t GetLyricLineCount() const { return m_lyrics.size(); }
    // False, changing nothing, for a line the record cannot count.
    bool SetLyricLineDirect(const CLyricSyllabe& syllable, uint32_t nLine);
    void OptimizeLyric();

    // Editing of the voice slots. A voice of -1 takes the first free slot and is written back.
    bool InsertStem(CDurationChunk* pChunk, int& nVoice);
    // The event stays, even when it is left empty.
    void RemoveStem(CDurationChunk* pChunk);
    void ChangeStemVoice(CDurationChunk* pChunk, int nNewSlot, int nOldSlot);
    // New slot i takes the chunk of old slot perm[i].
    void ReorderVoices(const int perm[kVoices]);
    // Lets the voice tracer choose the order of the voices.
    void ReorderVoices(CScoreOperator* pOperator, bool bMoveSpans);
    void SetPermanentVoice(CScoreOperator* pOperator, int nVoice);
    void CompressStems();
    void AutoJoinVoices(CScoreOperator* pOperator, int used[kVoices]);
    bool CanBeJoinedWith(const CVerticalEventChunk* pOther) const;
    void MoveSelectedTo(CScoreOperator* pOperator, CVerticalEventChunk* pTarget);
    void MoveAllTo(CScoreOperator* pOperator, CVerticalEventChunk* pTarget);
    void UnconnectSelected(CScoreOperator* pOperator);
    void SwapStems(CScoreOperator* pOperator);
    bool HasSelected(unsigned int nTag) const override;
    bool IsSelectedForMove() const override { return HasSelected(0); }
    void DeleteSelected(CScoreOperator* pOperator);
    void RemoveIncompleteSymbols(CScoreOperator* pOperator);
    // Every stem of the event mends the ties recognition left it.
    void PostRecog_ManageTies(CScoreOperator* pOperator);
    bool IsComplete() const override { return HasStems(); }
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SetGrace(CScoreOperator* pOperator, GraceType nType);
    void SetLyricLine(CScoreOperator* pOperator, uint32_t nLine, const CLyricSyllabe& syllable);
    // The MIDI lyric the conversion made for the event's lyrics; none before it.
    CMidiLyricText* GetCorrespondingMidiLyric() const;
    // False, changing nothing, when the last line could not move down.
    bool InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine);
    void RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine);
    void ToCopyVoice(int nSlot, bool bClearOthers);
    void ToCopyVoices(const int* pSlots, int nCount, bool bClearOthers);
    // Marked for copy when any of its voices is.
    bool SelectedToCopy() override;
    void UnhighlightAll() override;

    void StoreMidiPitches();
    std::unique_ptr<MidiPitchesList> GenerateMidiPitchesList() const;
    // Each note of the event's stems with its MIDI pitch.
    void CreateNoteMidiPitchList(std::vector<NoteMidiPitch>& list) const;

    // Edits of the selected (or all) stems, slot by slot.
    void HalfBeamDirection(CScoreOperator* pOperator);
    void DeleteSelectedArticulations(CScoreOperator* pOperator);
    void InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nType, bool bAbove);
    void MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead);
    void SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead);
    void MassPitchChange(CScoreOperator* pOperator, int nSteps, int nStaffShift);
    // Notes moved or changed their accidentals: what is in force follows.
    void OnChangeAccidentalPitch();
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    // Moving and paste.
    bool CanBeMovedTo(int nPosition, int* pCorrected) override;
    bool CanBeMovedTo_NoArpaggioCheck(int nPosition, int* pCorrected) const;
    // A copy of the event, offset along the staff; the map learns which event stands for this
    // one. Null when the position falls past the last measure.
    CVerticalEventChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator,
                                         std::map<uint32_t, CScoreObject*>* pMap, int nOffset);

    // The load-time ids: the voices' in slots 0 to 3, the arpeggio's in 4.
    void AddStemID(uint32_t id, int nSlot);
    // The id read for a slot; 0 for an empty one.
    uint32_t LoadedSlotID(size_t nSlot) const;

    // The stand-in of this event on the staff above (kStaffAbove) or below (kStaffBelow), made
    // when missing; null for any other side and where there is no measure on that side.
    CVisitingVe* GetVisitingVe(uint32_t nSide, bool bFlag);
    // What is in force for notes on a side: the stand-in there when it exists, else this event.
    const CVeBaseChunk* GetInForceForSide(uint32_t nSide) const;
    // The accidentals in force after the slot on a side: for the staff above or below those of
    // the stand-in there (made when missing), else, and where none can be had, the event's own.
    const CAccidentalModifiers& GetAccidentalModifiers(uint32_t nSide);
    void RemoveVisitingVE(const CVisitingVe* pVisiting);

    // Tablature: an event of a measure that begins with the tablature clef.
    bool IsTabulatureVE() const;
    bool HasTabulatureStems() const;
    // The smallest fret above 0 of the tablature stems; the largest int without one.
    int Tabulature_GetBaseFret() const;
    void Tabulature_GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const;
    // Towards tablature: rebuilds the stems of slots 0 and 1 as tablature stems from their stored
    // MIDI pitches, at most one note per string, and removes the chunks of slots 2 and 3. Back:
    // every tablature stem becomes a chord sounding its stored pitches. Beams keep the new stems.
    void Tabulature_Convert(CScoreOperator* pOperator, bool bToTabulature);
    // Chooses strings and frets for the tablature notes of all voices again.
    void ManageTabulaturePositions(CScoreOperator* pOperator);

private:
    std::array<CDurationChunk*, kVoices> m_voices{};
    int32_t m_nGraceTime = 0;
    GraceType m_nGraceType = kGraceNone;
    CSparseVector<CLyricSyllabe> m_lyrics;
    // The stand-ins on the staves above and below, the arpeggio and the tempo spans that take
    // the event. Few events have any, so they live behind one pointer made with the first.
    struct Companions
    {
        CVisitingVe* pVisitingUp = nullptr;
        CVisitingVe* pVisitingDown = nullptr;
        CArpeggioChunk* pArpeggio = nullptr;
        std::vector<CTempoChunkData*> tempoSpans;
    };
    Companions& EnsureCompanions()
    {
        if (!m_pCompanions)
            m_pCompanions = std::make_unique<Companions>();
        return *m_pCompanions;
    }
    CVisitingVe* GetVisitingUp() const { return m_pCompanions ? m_pCompanions->pVisitingUp : nullptr; }
    CVisitingVe* GetVisitingDown() const { return m_pCompanions ? m_pCompanions->pVisitingDown : nullptr; }
    std::unique_ptr<Companions> m_pCompanions;
};

// What an event writes on the staff above or below its own stands there as a visiting event,
// in the neighbouring measure, at the home event's position.
class CVisitingVe : public CVeBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("vis~");
    static constexpr uint32_t kStaffAbove = 0x200000;
    static constexpr uint32_t kStaffOwn = 0x80000;
    static constexpr uint32_t kStaffBelow = 0x10000;

    CVisitingVe(uint32_t id, CVerticalEventChunk* pHome, uint32_t nRelation);
    ~CVisitingVe() override;

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void Save(CZAZSaver& saver, bool bCopyOnly) override;
    void SetupAccidentalModifiers(CAccidentalModifiers& modifiers) override;
    // Leaves its measure at once, without undo.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // Moves at once, without undo, and its measure's accidentals in force follow.
    void MoveTo(CScoreOperator* pOperator, int nPosition) override;

    CVerticalEventChunk* GetHome() const { return m_pHome; }
    void SetHome(CVerticalEventChunk* pHome) { m_pHome = pHome; }
    uint32_t GetRelation() const { return m_nRelation; }

private:
    CVerticalEventChunk* m_pHome;
    uint32_t m_nRelation;
};

} // namespace vq
