#pragma once
// One cell of a part's grid: the bar of one staff in one system. The measure owns the symbols
// that stand in it as a list of measure chunks kept in order of their logical position, and the
// layout parameters of its staff lines.

#include "Score/File/LoadIndex.h"
#include "Score/File/ScoreObject.h"
#include "Score/File/ScoreObjectPool.h"
#include "Score/File/SelectionMarks.h"
#include "Score/File/ZAZTag.h"
#include "Score/Page/OptionalRecogRect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace vq {

class CDC;
class CAccidentalModifiers;
class CBarlineChunk;
class CBeamChunkData;
class CChunk;
class CPasteAssociationsMap;
class CSelection;
struct ClipboardData;
class CTupletChunkData;
class MidiPitchesList;
struct NoteMidiPitch;
class CRestChunk;
class CVerticalEventChunk;
class CClefChunk;
class CDurationChunk;
class CExistanceMap;
class CKeySignatureChunk;
class CLongChunkEnd;
class CMeasureChunk;
class CMidiChunk;
class CNoteChunk;
class CScoreOperator;
class CTabulatureNoteChunk;
class CStaff;
class CMidiMeasure;
class CSystem;
class CSystemManager;
class CScore;
class IPropertiesOwner;
class CZAZSaver;
class CScoreContext;
class CScoreDC;
class CStaffRect;
class CZAZStaff;
struct CZAZSystemReferenceData;
template <class T>
class CRectManager;

// The chunk list of a measure. It owns its chunks: destroying the list or RemoveAll deletes
// every chunk it still holds. Working copies that must not delete are made with Detach.
// Its nodes come from the score's pool, beside the chunks: a walk over a large score's measures
// reads them side by side instead of from wherever the general heap had room when each was
// added.
class CMeasureChunksStorageType
{
public:
    using List = std::list<CMeasureChunk*, ScorePoolAllocator<CMeasureChunk*>>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    CMeasureChunksStorageType() = default;
    ~CMeasureChunksStorageType();
    CMeasureChunksStorageType(const CMeasureChunksStorageType&) = delete;
    CMeasureChunksStorageType& operator=(const CMeasureChunksStorageType&) = delete;

    void AddTail(CMeasureChunk* pChunk) { m_chunks.push_back(pChunk); }
    // Deletes every chunk, then forgets them.
    void RemoveAll();
    // Forgets every chunk without deleting it.
    void Detach() { m_chunks.clear(); }
    // Takes every occurrence out of the list; false when there was none.
    bool Remove(const CMeasureChunk* pChunk);
    bool Contains(const CMeasureChunk* pChunk) const;
    // Stable: chunks at equal positions keep their order.
    void SortChunks();
    // The order among chunks at one position is written to the file: the rank counts the saved
    // chunks at the chunk's position ahead of it (-1 when the chunk is not listed), and placing
    // at a rank puts a listed chunk back behind that many of them.
    int GetRank(const CMeasureChunk* pChunk) const;
    void PlaceAtRank(CMeasureChunk* pChunk, int nRank);

    size_t GetCount() const { return m_chunks.size(); }
    bool IsEmpty() const { return m_chunks.empty(); }
    iterator begin() { return m_chunks.begin(); }
    iterator end() { return m_chunks.end(); }
    const_iterator begin() const { return m_chunks.begin(); }
    const_iterator end() const { return m_chunks.end(); }

private:
    List m_chunks;
};

class CMeasure : public CScoreObject
{
public:
    static constexpr uint32_t kTag = ZAZTag("meas");

    enum measure_param
    {
        kTopDistance = 0,
        kBottomDistance = 1,
        kLineDistance = 2,
        kLyricPosition = 3,
        kLineCount = 4,
        kBottomLineStep = 5,
        kHiddenLines = 6,
        kParamCount = 7,
    };

    static constexpr int32_t kDefaultTopDistance = 2286;
    static constexpr int32_t kDefaultBottomDistance = 2286;
    static constexpr int32_t kDefaultLineDistance = 609;
    static constexpr uint32_t kDefaultLyricPosition = 0x087FF900;
    static constexpr int32_t kDefaultLineCount = 5;
    static constexpr int32_t kDefaultBottomLineStep = 32768;
    // The hidden-line mask has one bit per line.
    static constexpr int32_t kMaxLineCount = 32;

    // The versions that added fields to the record.
    static constexpr int kLyricPositionVersion = 518;
    static constexpr int kLinesVersion = 576;
    static constexpr int kHiddenLinesVersion = 580;

    explicit CMeasure(uint32_t id);
    // Deletes the chunks and leaves its cells in system and staff.
    ~CMeasure() override;

    // Record, then every chunk, in list order.
    void Save(CZAZSaver& saver, bool bCopyOnly);
    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void AddToList(CScoreObjectList& list) override;
    void ToCopy(bool bToCopy) override;
    bool SelectedToCopy() override;
    // Lists: 0 system id, 1 staff id, 2 chunk ids, 3 key signature id.
    void PrepareLoadData();
    void SetParentsID(uint32_t nStaffID, uint32_t nSystemID);
    void AddChunkID(uint32_t id);
    void AddKeySignatureID(uint32_t id);
    size_t GetNumChunkIDs() const;
    uint32_t GetSystemID_Load() const;
    uint32_t GetStaffID_Load() const;

    // Enters the measure into the system at the staff's row and into the staff at the system's
    // column; the new measure starts hidden.
    void CreateMeasure(CSystem* pSystem, CStaff* pStaff);
    void CreateMeasure(CSystem* pSystem, bool bShown);
    // A new measure starts with the key and the clef in force at the end of the staff's measure
    // before it.
    void TakeInForceFrom(CMeasure* pPrev);
    // Leaves both cells, then RemoveSelf.
    void RemoveMeasure(CScoreObjectList* pRemoved);
    // Leaves its system's slot, goes to the list when given, and deletes itself.
    void RemoveSelf(CScoreObjectList* pRemoved);
    // Removes every chunk (the key signature stays) and the repeat mark, then hides the measure
    // when asked.
    void RemoveChunksAndHide(CScoreOperator* pOperator, bool bHide);
    // One undo step: the measure is emptied, shown, and marked to repeat the measure before it.
    void MakeRepeatLast(CScoreOperator* pOperator);
    static constexpr uint32_t kMakeRepeatLastName = 44086;
    // The system's multi-measure rest goes (undoable), so that its bars count one by one.
    void RemoveMultiMeasureRest(CScoreOperator* pOperator);
    // Every chunk, then the measure itself, go to the list of pointers about to become invalid.
    void PushSelfToEmptyPointers(CScoreObjectList& list) const;
    // The undoable removal of the measure from its cell, as its system or staff goes: a key
    // beginning here and a clef change inside it carry over to the next measure.
    void Remove(CScoreOperator* pOperator);
    // Gives the target this measure's distances (scaled between ossia and normal staves) and
    // lyric position; then, unless only distances are asked for, its line count and bottom line
    // step; then, with visibility, its shown state and repeat mark.
    void CopyPropertiesTo(CMeasure* pTarget, CScoreOperator* pOperator, bool bCopyVisibility,
                          bool bDistancesOnly) const;

    // Structure edits. Every change runs through the operator's atoms when it records, else
    // through their direct forms. Span markers keep their positions (they follow the events
    // they hang on); long-pedal steps move like any chunk.
    // Splits at x (page units from the measure's left edge): the chunks from the split point on
    // go to the new measure, and both halves are stretched over a whole measure.
    void DivideMeasure(int32_t x, CMeasure* pNew, CScoreOperator* pOperator);
    // Takes in the following measure's chunks, squeezing both measures' chunks in proportion
    // to their systems' widths unless positions are kept.
    void JoinMeasureWith(CMeasure* pOther, CScoreOperator* pOperator, bool bKeepPositions);
    // Maps positions 0-32768 onto from-to.
    void ScaleChunksPositions(int32_t nFrom, int32_t nTo, CScoreOperator* pOperator);
    // Scales the distances by the percentage.
    void Scale(CScoreOperator* pOperator, int nPercent);
    // Hands a key signature and a beginning clef that start here to a target without its own.
    void MoveSignaturesTo(CScoreOperator* pOperator, CMeasure* pTarget);
    void MoveTextAndTempo(CScoreOperator* pOperator, CMeasure* pTarget);
    void SetRecogRect(CScoreOperator* pOperator, const CRecogRect& rect);
    // Removes one chunk of this measure through its own undoable removal; a chunk that has
    // none, or that stays, goes through the generic chunk deletion.
    void RemoveOwnChunk(CScoreOperator* pOperator, CMeasureChunk* pChunk);
    // A tag of 0 means every tag; without bAll span markers and dynamics stay.
    void RemoveAllFromRange(CScoreOperator* pOperator, uint32_t nTag, int nFrom, int nTo, bool bAll, bool bOnlyAtZero);
    void RemoveAll(CScoreOperator* pOperator, uint32_t nTag, bool bAll);
    void RemoveAllDirect(uint32_t nTag);
    void RemoveDurationChunks(CScoreOperator* pOperator);
    void RemoveChunksExcept(CScoreOperator* pOperator, const std::vector<uint32_t>& keptTags);
    void RemoveChunksAndHideDirect(CScoreObjectList* pRemoved, bool bHide);
    void RemoveIncompleteSymbols(CScoreOperator* pOperator);
    // Cuts spanning symbols at the measure's first (last) vertical event: each marker met before
    // it moves next to it, or into the neighbouring measure when there is no event; a span
    // that would end before it starts is deleted. The list, when given, receives the deleted
    // objects and names markers already handled.
    void LeftTrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved);
    void RightTrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved);
    void TrimLongChunkEnd(CScoreOperator* pOperator, CLongChunkEnd* pMarker, CScoreObjectList* pRemoved);

    // Selection and paste.
    void FindSelectedChunks(CSelection& selection);
    // The time signature, every chunk (an event through its voices) and then the measure.
    void FindAllChunks(CSelection& selection);
    int CalculateNumVEsWithSelection() const;
    // Pastes this clipboard measure into the target at an offset (32768 a whole measure, the
    // rest running on into the following measures); false when the offset lands past the
    // staff's last measure.
    virtual bool PasteCopyOfSelf(CMeasure* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                 ClipboardData* pOptions, int32_t nOffset);

    // Bulk edits over the measure's symbols; those that report answer true when a chunk changed.
    // The strength lies strictly between 0 and 1: the share of the way to the middle of the
    // measure's range that each value moves.
    bool NormalizeVelocity(CScoreOperator* pOperator, double strength);
    bool ClearVelocity(CScoreOperator* pOperator);
    bool NormalizeTempo(CScoreOperator* pOperator, double strength);
    bool ClearTempo(CScoreOperator* pOperator);
    void ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind);
    void ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind);
    // Sets a stem parameter on every rest (with bRests) and every stem (with bStems) of the four
    // voices.
    void ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests);
    // Every vertical event's arpeggio takes the duration byte (its whole chain with it).
    void ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue);
    void MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead);
    void SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead);
    void RecalculateAllVEs();
    void InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nArticulation, bool bFlag);
    void DeleteSelectedArticulations(CScoreOperator* pOperator);
    // A whole selected measure is emptied and hidden.
    void DeleteSelected(CScoreOperator* pOperator);
    void MassPitchChange(CScoreOperator* pOperator, int a, int b);
    // 0x7FFFFFFF when no chunk of the tag qualifies.
    int GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const;
    void SetPitchexForChunks(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly, int nValue);
    void RemoveTextStyle(CScoreOperator* pOperator, int nStyle);
    // Counts the lyric lines again, then measures every text, rehearsal number and lyric
    // syllable on the device.
    void RecalculateTextsSizes(CDC* pDC);
    void SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle);
    void RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap);
    void Tabulature_ConvertChunks(CScoreOperator* pOperator);
    void Tabulature_RemoveIncorrectChunks(CScoreOperator* pOperator);
    void InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine);
    void RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine);
    bool IsLyricLineEmpty(uint32_t nLine) const;

    CSystem* GetSystem() const { return m_pSystem; }
    CStaff* GetStaff() const { return m_pStaff; }
    // The staff's kind; false without a staff.
    bool IsTabulatureMeasure() const;
    bool IsPercussionMeasure() const;
    CMidiMeasure* GetCorrespondingMidiMeasure() const;
    void SetCorrespondingMidiMeasure(CMidiMeasure* pMeasure);
    void SetSystem(CSystem* pSystem) { m_pSystem = pSystem; }
    void SetStaff(CStaff* pStaff) { m_pStaff = pStaff; }
    CSystemManager* GetSystemManager() const;
    // The score that holds the measure and its document's settings, through the system's part;
    // null for a measure outside a score.
    CScore* GetScore() const;
    IPropertiesOwner* GetDocProperties() const;

    int32_t GetFavouriteMeasureParam(int nParam) const;
    void SetFavouriteMeasureParamDirect(int nParam, int32_t nValue);
    // An atom when the operator keeps a history; applied directly otherwise.
    void SetFavouriteMeasureParam(CScoreOperator* pOperator, int nParam, int32_t nValue);
    void SetFavouriteDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom, int32_t nLineDistance);
    int32_t GetCurrentLineDistance() const { return m_nCurrentLineDistance; }
    void SetCurrentLineDistance(int32_t nDistance) { m_nCurrentLineDistance = nDistance; }
    // The laid-out begin zone (clef, key, time) and the inside that positions 0 to 32768 span:
    // the system's current width less its beginning and ending zones (0 without a system).
    int32_t GetCurrentBeginZoneWidth() const;
    int32_t GetCurrentInsideWidth() const;
    // The x of a logical position in the current layout, truncated, and no farther from the
    // measure's start than kFarthestX either way.
    int32_t GetCurrentXForPos(int32_t nPosition) const;
    // Far beyond any page, and far enough inside the int range that the measure's own x and
    // the offsets of its symbols can be added to such an x.
    static constexpr int32_t kFarthestX = 1 << 29;

    bool IsShown() const { return m_bShown; }
    void SetShownDirect(bool bShown) { m_bShown = bShown; }
    // Whether notes stand in the measure: its own or those a staff beside it writes here.
    bool HoldsNotes() const;
    // Undoable as a step of its own.
    void Show(CScoreOperator* pOperator, bool bShown);
    static constexpr uint32_t kShowOperationName = 0xABE0;
    bool IsLaidOut() const { return m_bLaidOut; }
    void SetLaidOut(bool bLaidOut) { m_bLaidOut = bLaidOut; }
    bool GetRepeatLastMeasure() const { return m_bRepeatLast; }
    void SetRepeatLastMeasure(CScoreOperator* pOperator, bool bRepeat);
    // The MIDI measure repeats the measure before with it.
    void SetRepeatLastMeasureDirect(bool bRepeat);
    bool HasError() const { return m_bError; }
    void SetError(bool bError) { m_bError = bError; }

    virtual bool IsMeasureSelected() const { return m_bMeasureSelected; }
    virtual void SelectMeasure()
    {
        NoteSelectionMark();
        m_bMeasureSelected = true;
    }
    virtual void UnselectMeasure() { m_bMeasureSelected = false; }
    virtual bool IsMeasureHighlighted() const { return m_bMeasureHighlighted; }
    virtual void HighlightMeasure() { m_bMeasureHighlighted = true; }
    virtual void UnhighlightMeasure() { m_bMeasureHighlighted = false; }

    const CRecogRect& GetRecogRect() const { return m_recogRect.Get(); }
    void SetRecogRectDirect(const CRecogRect& rect) { m_recogRect.Set(rect); }

    // Chunk list. Both always answer true.
    bool InsertChunk(CMeasureChunk* pChunk);
    bool RemoveChunk(CMeasureChunk* pChunk, bool bDelete, CScoreObjectList* pRemoved);
    void MoveAllChunksTo(CMeasure* pTarget);
    void SortChunks() { m_chunks.SortChunks(); }
    int GetChunkRank(const CMeasureChunk* pChunk) const { return m_chunks.GetRank(pChunk); }
    void PlaceChunkAtRank(CMeasureChunk* pChunk, int nRank) { m_chunks.PlaceAtRank(pChunk, nRank); }
    const CMeasureChunksStorageType& GetChunks() const { return m_chunks; }
    bool HasChunkType(uint32_t tag) const;
    int GetNumVEs() const;
    // The measure's key signature answers first, then the chunk list.
    CChunk* FindChunkByID(uint32_t id) const;
    bool IsEmpty() const;
    // A tag of 0 means any chunk.
    CMeasureChunk* GetFirstChunk(uint32_t tag = 0) const;
    CMeasureChunk* GetLastChunk(uint32_t tag = 0) const;
    CMeasureChunk* GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag = 0) const;
    CMeasureChunk* GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag = 0) const;
    CMeasureChunk* GetFirstSelectedChunk(uint32_t tag = 0) const;
    // The MIDI event chunks after the given one (null: from the start) of the tag (0: any) and,
    // unless the kind is -1, of that kind: the meta type for meta events, the tag for others.
    CMidiChunk* GetFirstMidiChunk(uint32_t tag, int32_t nKind) const;
    CMidiChunk* GetNextMidiChunk(const CMeasureChunk* pChunk, uint32_t tag, int32_t nKind) const;
    // The next note on that MIDI pitch (or written pitch) on a chord after the note's chord, in
    // the order of the measure's events and of their voices; null when the measure ends first.
    CNoteChunk* GetNextNoteChunkOnPitch(const CNoteChunk* pNote, int nMidiPitch) const;
    CNoteChunk* GetNextNoteChunkOnMusicPitch(const CNoteChunk* pNote, int nPitch) const;
    CMeasureChunk* GetLastSelectedChunk(uint32_t tag = 0) const;
    CMeasureChunk* GetFirstNoClefChunk(uint32_t tag = 0) const;
    // A chunk (of the tag; 0 = any) is selected.
    bool HasSelected(uint32_t tag) const;
    void ClearSelection();
    void UnhighlightAll();

    // Navigation in the grid.
    CMeasure* GetNextMeasure() const;
    CMeasure* GetPrevMeasure() const;
    CMeasure* GetDownMeasure(bool bLaidOutOnly) const;
    CMeasure* GetUpMeasure(bool bLaidOutOnly) const;
    int GetInternalNumber() const;
    bool IsOssia() const;
    CBarlineChunk* GetBarline(bool bBegin) const;
    int32_t GetCurrentWidth() const;
    int32_t GetFavouriteWidth() const;

    // Time. A time position counts ticks from the measure's start (172032 per whole note); a
    // logical position runs from 0 at the end of the begin zone to 32768 at the measure's end.
    static constexpr int32_t kTimeTolerance = 50;
    static constexpr uint32_t kUnbounded = 0x7FFFFFFF;
    static constexpr int32_t kMeasureEndPosition = 32768;
    // The duration of the time signature in force, 0 without one. Set by the pass over the
    // signatures in force.
    // The full time of the measure: the length of the time signature in force at its system,
    // else the length set for a measure that stands without signatures (0: none).
    int32_t GetTimeSignatureDuration() const;
    void SetTimeSignatureDuration(int32_t nTicks) { m_nTimeSignatureDuration = nTicks; }
    uint32_t GetContentDuration() const { return m_nContentDuration; }
    // Times every vertical event voice by voice, then the graces unless skipped, then checks
    // the measure's rhythm.
    void SetupTimePositions(bool bSkipGraces);
    // The events' times, the content's length and the column's full time alone, for a measure
    // whose column is timed whole later (a CColumnTimingBatch owes it): the rhythm check and
    // the stems' velocity groups follow then, from the finished column.
    void SetupEventTimePositions();
    void SetupGraceNotesTimePositions();
    void SetupAppoggiaturaTimePosition(CVerticalEventChunk* pGrace);
    int32_t SetupAcciaccaturaTimePosition(CVerticalEventChunk* pGrace);
    void ResetGraceNotesTimePositions();
    // The next or previous event of no grace kind; null asks for the first or last one.
    CVerticalEventChunk* GetNextNoGraceVEInMeasure(const CVerticalEventChunk* pVE) const;
    CVerticalEventChunk* GetPrevNoGraceVEInMeasure(const CVerticalEventChunk* pVE) const;
    // True when a voice does not start where its previous chunk ended or misses the expected
    // length; fatal reports a miss that the system's lock does not decide.
    bool CheckForErrors(bool* pFatal);
    int32_t GetTimeWidth() const;
    int32_t GetLogPosForTimePosDirect(int32_t nTime, int32_t* pRemainder = nullptr) const;
    int32_t GetTimePosForLogPosDirect(int32_t nPosition) const;
    int32_t GetLogPosForTimePos(int32_t nTime, int32_t* pSpan = nullptr) const;
    int32_t GetXPosForTimePos(int32_t nTime) const;
    // Places every vertical event in proportion to its time in the measure's content.
    void ArrangeVerticalEvents();
    // Moves every vertical event to where the model measure places its time.
    void SetupLogicalPositions(CScoreOperator* pOperator, const CMeasure* pModel);
    CVerticalEventChunk* FindVEforTime(int32_t nTime, bool bFromEnd) const;
    CVerticalEventChunk* FindVEforLogical(int32_t nPosition, bool bNoGraces, bool bFromEnd) const;
    // The event at the time that is the fraction of the measure's length (rounded up).
    CVerticalEventChunk* FindVEforPercentTime(double fraction, bool bFromEnd, int32_t* pTime) const;
    // The nearest event at or before the position (direction < 0), at or after it (> 0) or
    // either side (0).
    CVerticalEventChunk* FindClosestVerticalEvent(int32_t nPosition, int nDirection) const;
    CRestChunk* GetFullRest() const;
    // Insertion at a fraction (0 to 1) of the measure's length, as MIDI conversion places notes.
    // The duration flags hold one bit per note value (0x400 breve ... 0x4 128th): the highest
    // gives the value, the set bits right below it the dots. The event at that time is found or
    // made; a voice outside 0-3, or a voice already holding something else, gives null and
    // changes nothing.
    CNoteChunk* InsertNoteAtPercentPos(CScoreOperator* pOperator, int nPitch, double fraction, int nFlags, int nVoice);
    CTabulatureNoteChunk* InsertTabulatureNoteAtPercentPos(CScoreOperator* pOperator, int nPitch, double fraction,
                                                           int nFlags, int nVoice);
    CRestChunk* InsertRestAtPercentPos(CScoreOperator* pOperator, double fraction, int nFlags, int nVoice);
    // A whole rest in voice 0 in the middle of the measure.
    CRestChunk* InsertWholeMeasureRest(CScoreOperator* pOperator);
    // Times the system again and spaces this staff alone in it, without widening the system.
    void Punctuate(CScoreOperator* pOperator);
    // The least common multiple of the divisions per quarter of every chunk of every event.
    int CalculateOptimalDurationDivision() const;
    // Clefs in force. The setters keep the clefs' lists of the measures that use them.
    CClefChunk* GetBeginingClef() const { return m_pBegClef; }
    CClefChunk* GetEndingClef() const { return m_pEndClef; }
    void SetBeginingClefDirect(CClefChunk* pClef);
    void SetEndingClefDirect(CClefChunk* pClef);
    // Drops every pointer at the clef without telling it (the clef is going).
    void ForgetClef(const CClefChunk* pClef);
    // The clef in force before the measure in, the clef in force at its end out.
    CClefChunk* SetupClefs(CClefChunk* pClef);
    CClefChunk* InsertBeginingClef(const CClefChunk* pModel, uint32_t id);
    bool RemoveClefReferences(const CClefChunk* pClef);
    CClefChunk* GetClefForPos(int nPosition) const;
    CClefChunk* GetZeroClef() const;
    int32_t GetClefSize(int32_t nUnit) const;
    int32_t GetMidiPitchForTabulature(int nString, int nFret) const;
    int GetPitchForMusicNote(int a, int b, int c) const;
    // Edits that put a clef into force; without an undo manager the atoms' direct forms run.
    CClefChunk* SetBeginingClef(CScoreOperator* pOperator, int32_t nType);
    CClefChunk* SetClefForRange(CScoreOperator* pOperator, int32_t nType, int nFrom, int nTo);
    void RemoveUselessClefs(CScoreOperator* pOperator);

    // Key signature in force; it begins here when the measure is its first user.
    CKeySignatureChunk* GetKeySignature() const { return m_pKeySignature; }
    void SetKeySignatureDirect(CKeySignatureChunk* pKey);
    void ForgetKeySignature(const CKeySignatureChunk* pKey);
    bool IsKeySignatureFirst() const;
    CKeySignatureChunk* SetKeySignature(CScoreOperator* pOperator, int nCount, uint8_t nKind, bool bRestoreFollowing);
    int32_t GetKeySize(int32_t nUnit, bool bLineStart) const;

    // Hands the clef and the accidentals in force to the vertical events, in list order.
    void SetupClefAndSignaturesinVEs();

    // Pitches, census and lines.
    static constexpr int kMidiPitches = 128;
    // Sets the flag of every pitch a note of an event sounds; flags are never cleared.
    void GetAllMIDIPitches(uint8_t flags[kMidiPitches]) const;
    void StoreMidiPitches();
    // The step of a position word counted from the bottom line (0), a space above it 1 ...
    int GetFieldForPitch(uint32_t nPosition) const;
    void FillExistanceMap(CExistanceMap& map) const;
    void AddVesToList(std::vector<CVerticalEventChunk*>& list) const;
    int32_t GetNumLyricLines() const { return m_nNumLyricLines; }
    void RecalculateNumLyricLines();
    int GetRealNumStaffLines() const;
    // Sets the lines without undo (a staff made or converted) and answers the bottom line step,
    // which keeps the middle of any odd line count on one step. Two lines are drawn as three
    // with the middle one hidden.
    int32_t AutoSetupNumLines(int nLines);
    // A notehead is 9/8 of a line distance wide; spacing measures room in these units.
    int32_t GetNoteheadWidthInLogicalUnits_Current() const;
    int32_t GetNoteheadWidthInLogicalUnits_Favourite() const;

    // Voices across the vertical events. A voice is 0 to 3; any other asks for nothing.
    bool ContainsVoice(int nVoice) const;
    void GetVoices(int used[4]) const;
    int GetVoicesCount() const;
    // The next occupied voice of the chunk's event, else the first of the next event (with null:
    // the first of the measure's first event).
    CDurationChunk* GetNextStem(const CDurationChunk* pChunk) const;
    // The voice's chunk in the nearest following (preceding) event that has one; with null the
    // walk starts at the measure's first (last) event itself.
    CDurationChunk* FindNextStemInVoice(const CDurationChunk* pChunk, int nVoice) const;
    CDurationChunk* FindPrevStemInVoice(const CDurationChunk* pChunk, int nVoice) const;
    void FindNeighbours(const CDurationChunk* pChunk, int nVoice, CDurationChunk*& pPrev, CDurationChunk*& pNext) const;

    // Voice order, stem directions and voice moves over the whole measure.
    void ReorderVoices(CScoreOperator* pOperator, bool bGracesOnly, bool bNoNeighbours);
    void AutoVoices(CScoreOperator* pOperator);
    // Sets used[v] for every voice still in use; the array is not cleared first.
    void AutoJoinVoices(CScoreOperator* pOperator, int used[4]);
    // Every stem the way engravers point it: by its voice where voices share the measure,
    // else away from the middle line, a beamed group by its notes' balance.
    void AutoStemDirs(CScoreOperator* pOperator);
    // The same, leaving the stems bKept holds as they point, and every beamed group that holds
    // one of them: what a reader leaves of the directions its file gives.
    void AutoStemDirs(CScoreOperator* pOperator, const std::function<bool(const CDurationChunk*)>& bKept);
    // The beamed groups alone turned as AutoStemDirs turns them: what an edit that beams
    // notes leaves, the stems that no beam holds keeping the way they point.
    void AutoBeamDirs(CScoreOperator* pOperator);
    void SwapStems(CScoreOperator* pOperator);
    void HalfBeamDirection(CScoreOperator* pOperator);
    void VerticalAlignment_join(CScoreOperator* pOperator);
    void VerticalAlignment_split(CScoreOperator* pOperator);
    void RemoveVoice(CScoreOperator* pOperator, int nVoice);
    // Copy marks for the clipboard; nWhat holds 1 (events), 2 (tuplets and lines) and 4 (lines).
    void ToCopyVoice(int nVoice, bool bClearOthers);
    void ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers, bool bEventsOnly);
    void ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers, unsigned char nWhat);

    // Beaming. Stems are grouped per voice by the beat groups of the time signature in force.
    void AutoBeamStems(CScoreOperator* pOperator);
    void AutoBeamStems(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems);
    void AutoBeamGroupOfStemsPhase1(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems);
    void AutoBeamGroupOfStemsPhase2(CScoreOperator* pOperator, std::vector<CDurationChunk*>& stems);
    // Beams this measure's stems over the time ranges of the source measure's beams.
    void SetupBeams(CScoreOperator* pOperator, const CMeasure* pSource);
    // Beams across barlines and grace beams stay.
    void RemoveBeams(CScoreOperator* pOperator);
    void RegenerateAutoBeams(CScoreOperator* pOperator);

    // Pitch lists of the events, in list order.
    void CreateNoteMidiPitchList(std::vector<NoteMidiPitch>& list) const;
    void GeneratePitchesList(std::vector<std::unique_ptr<MidiPitchesList>>& lists) const;
    // The measures of the staff that ties from this one reach first and last; the region is
    // every measure linked to this one by chains of ties.
    CMeasure* GetPrevTiedMeasure() const;
    CMeasure* GetNextTiedMeasure() const;
    void GetTiedRegion(CMeasure*& pFirst, CMeasure*& pLast) const;

    // Dynamics in force.
    CMeasureChunk* GetBeginingDynamics() const { return m_pBegDyna; }
    CMeasureChunk* GetEndingDynamics() const { return m_pEndDyna; }
    // Each leaves the old mark's list of measures and joins the new one's.
    void SetBeginingDynamics(CMeasureChunk* pDyna);
    void SetEndingDynamics(CMeasureChunk* pDyna);
    CMeasureChunk* SetupDyna(CMeasureChunk* pDyna);
    void SetupDynamicsInVEs();
    // Events in force under the dynamic are left with none; true when every event was.
    bool RemoveDynamicsReferences(const CMeasureChunk* pDyna);
    // Pedal marks and pedal-line steps bring their copies on the grand staff in line.
    void CheckPedals();

    // Layout on a line and drawing. x is the measure's left edge from the line staff's left
    // edge, the unit the line staff's line distance. The measure lays out its own symbols and
    // those of its context that it shows: the clef and key opening a line, the time signature
    // beginning in its system, the courtesy signatures at a line end.
    static constexpr uint32_t kPropDisplayRhythmicErrors = 8252;
    static constexpr uint32_t kPropShowClefs = 8254;
    static constexpr int32_t kShowClefsFirstSystemOnly = 1;
    // Drawing flag: draw as a plain measure, without highlight or error colouring.
    static constexpr unsigned int kDrawPlain = 0x80;
    void CalculateChunksRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t nUnit, std::vector<int>& symbols,
                                   std::vector<int>& lyrics, bool bFirstOnLine, bool bLastOnLine,
                                   const CZAZSystemReferenceData& reference);
    void CalculateLyricRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t nUnit, std::vector<int>& lyrics);
    void Draw(CScoreDC* pDC, unsigned int nFlags, CZAZStaff* pStaff, bool bBackground);
    void DrawLedgerLines(CScoreDC* pDC) const;
    // Every symbol of the measure laid out in one area is highlighted, or put out, through the
    // editing controller, which draws it at once.
    void HighlightStaffRects(CScoreContext* pContext, bool bOn);

private:
    // The timing of SetupTimePositions; without the checks, the events' times alone.
    void TimeEvents(bool bSkipGraces, bool bChecks);
    // The rule of AutoStemDirs, for every stem or for the beamed ones alone.
    void SetStemDirsByRule(CScoreOperator* pOperator, bool bBeamsOnly,
                           const std::function<bool(const CDurationChunk*)>& bKept);
    // The MIDI mirror follows a chunk into and out of the measure: its events (a vertical event's
    // notes too) enter or leave the MIDI measure, made when the chunk has none.
    void MirrorChunkIn(CMeasureChunk* pChunk);
    void MirrorChunkOut(CMeasureChunk* pChunk, bool bDelete);

    // The measure's row: its staff's number, else its index in its system.
    int GetStaffNumber() const;
    // The records of a save that learns only their order.
    void SaveOrder(CZAZSaver& saver);

    CSystem* m_pSystem = nullptr;
    CStaff* m_pStaff = nullptr;
    CClefChunk* m_pBegClef = nullptr;
    CClefChunk* m_pEndClef = nullptr;
    CKeySignatureChunk* m_pKeySignature = nullptr;
    CMeasureChunk* m_pBegDyna = nullptr;
    CMeasureChunk* m_pEndDyna = nullptr;
    int32_t m_nTopDistance = kDefaultTopDistance;
    int32_t m_nBottomDistance = kDefaultBottomDistance;
    int32_t m_nLineDistance = kDefaultLineDistance;
    int32_t m_nCurrentLineDistance = kDefaultLineDistance;
    uint32_t m_nLyricPosition = kDefaultLyricPosition;
    int32_t m_nLineCount = kDefaultLineCount;
    int32_t m_nBottomLineStep = kDefaultBottomLineStep;
    uint32_t m_nHiddenLines = 0;
    bool m_bShown = true;
    bool m_bLaidOut = true;
    bool m_bRepeatLast = false;
    bool m_bMeasureSelected = false;
    bool m_bMeasureHighlighted = false;
    bool m_bError = false;
    CMeasureChunksStorageType m_chunks;
    // Only measures of a recognised score have one.
    COptionalRecogRect m_recogRect;
    CLoadIndex m_chunkIndex;
    int32_t m_nTimeSignatureDuration = 0;
    int32_t m_nNumLyricLines = 0;
    uint32_t m_nContentDuration = 0;
};

// Beams over the chunks [nFirst, nEnd) of a run.
bool AnyHasBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd);
// The one beam all of at least two chunks share, else null.
CBeamChunkData* GetSameBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd);
// The range is exactly one whole beam.
bool IsSingleBeam(const std::vector<CDurationChunk*>& chunks, size_t nFirst, size_t nEnd);
std::vector<CDurationChunk*> GetDurationChunks(const CTupletChunkData* pTuplet);

} // namespace vq
