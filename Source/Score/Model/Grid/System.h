#pragma once
// One column of a part's grid: one bar across all staves. The system owns a measure per staff
// row, shares the barline on its left with the system before and the one on its right with the
// system after, and keeps the column's layout values and multi-measure rest count.

#include "Score/File/LoadIndex.h"
#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZTag.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace vq {

class CBarlineChunk;
class CExistanceMap;
class CMeasure;
class CSelection;
class CPasteAssociationsMap;
struct ClipboardData;
class CTimeSignatureChunk;
class CScoreIdGenerator;
class CScoreOperator;
class CStaff;
class CSystemManager;
class CMidiSystem;
class CZAZSaver;

class CSystem : public CScoreObject
{
public:
    static constexpr uint32_t kTag = ZAZTag("syst");
    static constexpr int32_t kDefaultFavouriteWidth = 10668;
    static constexpr int32_t kDefaultTempo = 120;

    enum system_param
    {
        kDistanceAbove = 0,
        kLeftIndent = 1,
        kRightIndent = 2,
        kStaffNamePosition = 3,
        kTopOffset = 4,
        kLockToTimeSignature = 5,
    };
    // The document's playback choice: 1 plays all measures as written, whatever their lock.
    static constexpr uint32_t kPropPlayAsWritten = 8321;

    CSystem(uint32_t id, size_t nRows = 0, CSystemManager* pManager = nullptr, int nIndex = -1);
    // Lets go of both barlines (a barline that no system holds goes) and deletes its measures.
    ~CSystem() override;

    // The record, then every measure with its chunks.
    void Save(CZAZSaver& saver, bool bClipboardOnly);
    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void AddToList(CScoreObjectList& list) override;
    void ToCopy(bool bToCopy) override;
    bool SelectedToCopy() override;
    // Lists: 0 measure ids, 1 part id, 2 begin and end barline ids, 3 time-signature id.
    void PrepareLoadData();
    void SetLoadPartID(uint32_t id);
    void AddMeasureID(uint32_t id);
    void SetBegBarlineID(uint32_t id);
    void SetEndBarlineID(uint32_t id);
    void SetTimeSignatureID(uint32_t id);
    bool HasTimeSignatureID() const;
    uint32_t GetLoadPartID() const;
    uint32_t GetBegBarlineID_Load() const;
    uint32_t GetEndBarlineID_Load() const;

    // A measure with a fresh id for every staff of the list, entered at the column index.
    void CreateSystem(CSystemManager* pManager, const std::vector<CStaff*>& staves, int nIndex, int32_t nWidth);
    void CreateBasicSystem(CSystemManager* pManager, const std::vector<CStaff*>& staves, uint32_t nMeasureID,
                           int32_t nWidth);

    CSystemManager* GetSystemManager() const { return m_pManager; }
    void SetSystemManager(CSystemManager* pManager) { m_pManager = pManager; }
    int GetIndex() const { return m_nIndex; }
    CMidiSystem* GetCorrespondingMidiSystem() const;
    void SetCorrespondingMidiSystem(CMidiSystem* pSystem);
    void SetIndex(int nIndex) { m_nIndex = nIndex; }

    // Walks along the barlines; never further than the part has systems.
    CSystem* GetNextSystem() const;
    CSystem* GetPrevSystem() const;
    int GetPosition() const;
    bool IsFirst() const;
    int GetNumber() const;
    int GetBeginingBarlineNumber() const;
    void SetBarlineNumber(bool bBegin, int nNumber);

    size_t GetNumMeasures() const { return m_measures.size(); }
    CMeasure* GetMeasureRef(int nRow) const;
    CStaff* GetStaffRef(int nRow) const;
    int FindMeasure(const CMeasure* pMeasure) const;
    CMeasure* FindMeasureByID(uint32_t id) const;
    CMeasure* GetUpMeasure(const CMeasure* pMeasure, bool bLaidOutOnly) const;
    CMeasure* GetDownMeasure(const CMeasure* pMeasure, bool bLaidOutOnly) const;
    // Grows the column when the row lies beyond it.
    void SetMeasure(int nRow, CMeasure* pMeasure);
    CMeasure* RemoveMeasureAtPos(int nRow);
    // Clears every slot that holds the measure (a measure that goes).
    void ForgetMeasure(const CMeasure* pMeasure);
    void ReasignMeasuresToStaffs(const std::vector<CStaff*>& staves);
    void CreateAllMeasures(CScoreIdGenerator* pIdGenerator);
    int GetUnhiddenMeasuresNum() const;
    int GetUnhiddenNoOssiaMeasuresNum() const;
    bool IsHidden() const;
    // The measure of the n-th row whose staff is not an ossia staff.
    CMeasure* GetNoOssiaMeasureRef(int n) const;
    // Sets the flag of every row whose measure is shown; flags already set stay set.
    void UpdateVisibility(std::vector<bool>& rowFlags) const;
    bool HasSelectedMeasures() const;
    bool HasErrorsOver(int nRows) const;
    bool HasRepeatLastMeasure() const;
    // Some measure at or below the row is shown.
    bool MergeableMeasure(int nRow) const;
    CMeasure* GetFirstVisibleMeasure() const;
    CMeasure* GetLastVisibleMeasure() const;
    void UnhideAllMeasures();
    void SetAllMeasuresUnhidden();
    // Shows every measure of a normal staff.
    void ShowAllMeasures(CScoreOperator* pOperator);
    void MakeAllMeasuresError();
    void ClearSelection();
    // Every measure loses its whole-measure selection; the symbols keep theirs.
    void MeasureUnselect();
    // The begin barline only for the first system: every other one is the previous end barline.
    void UnhighlightAll();

    // The system's own lock, unless the document plays all measures as written.
    bool LockToTimeSignature() const;
    // Hands the effective lock to the MIDI system.
    void SetupLockToTimeSignatureInMIDI();
    // The longest content duration of the system's measures, in ticks.
    int32_t GetFullTime() const { return m_nFullTime; }
    void UpdateFullTime();
    // Every measure recomputes its time positions.
    void SetupTimePositions();
    // After the events of one of its measures changed: as SetupTimePositions, but with a
    // CColumnTimingBatch open only the changed measure's event times are worked out now (what
    // the next note's lookup by time needs), the whole column with its checks when the batch
    // closes.
    void SetupTimePositionsAfterChange(CMeasure* pChanged);
    // The time signature in force; saved with the first system of its run.
    CTimeSignatureChunk* GetTimeSignature() const { return m_pTimeSignature; }
    // Leaves a different previous time signature first, which goes when no system uses it.
    // Every measure is then checked against the meter now in force.
    void SetTimeSignatureDirect(CTimeSignatureChunk* pTime);
    // Drops the pointer when it is this time signature, without telling it.
    void ForgetTimeSignature(const CTimeSignatureChunk* pTime);
    // Gives the system a meter of its own (a new time signature here when it shares an earlier
    // one) and shows the change; nothing when the meter is already in force. A change of a time
    // signature written here reaches every system that shares it.
    CTimeSignatureChunk* SetTimeSignature(CScoreOperator* pOperator, int32_t nNumerator, int32_t nDenominator);
    // The width reserved at the start of the system where its time signature is written.
    int32_t GetTimeSignatureSize(int32_t nUnit) const;
    // Times every measure again and spaces the system across all its staves.
    void Punctuate(CScoreOperator* pOperator);
    // As Punctuate, for a system whose measures are all timed since they last changed (a column
    // a closed CColumnTimingBatch timed): spaces it without timing it again.
    void PunctuateTimed(CScoreOperator* pOperator);
    // Sets again, with the change shown, the time signature written here and the key signatures
    // that begin in its measures.
    void ShowTimeSignatureChanges(CScoreOperator* pOperator);
    void ShowKeySignatureChanges(CScoreOperator* pOperator);
    // Empties the column: its barlines keep their type, a time signature that starts here goes,
    // and every measure loses its chunks but stays as shown as it was.
    void RemoveContents(CScoreOperator* pOperator);
    // Deletes the system undoably: its time signature, key signatures and clef changes move on
    // to the next system and every measure removes itself first. False for a part's only system.
    bool Remove(CScoreOperator* pOperator);
    // Hands the signatures that start here to the target: the time signature, and row by row the
    // key signature and beginning clef of each measure, where the target starts none of its own.
    void MoveSignaturesTo(CScoreOperator* pOperator, CSystem* pTarget);

    // The paste of a clipboard system. The template map takes a clipboard instrument-template
    // index to the target's; the used counts say how many staves of each template this system's
    // paste has taken so far. The measure of the next such staff, or of a staff appended for it.
    static constexpr int kTemplateSlots = 256;
    CMeasure* FindCreateMeasureForInstrument(const CStaff* pSource, CScoreOperator* pOperator,
                                             const int32_t* pTemplateMap, int32_t* pUsedCounts);
    // Pastes this clipboard system into the manager at the column (advanced past the pasted
    // system) and returns the target system.
    CSystem* PasteCopyOfSelfToSystemManager(CSystemManager* pManager, int& nPosition, CScoreOperator* pOperator,
                                            CPasteAssociationsMap* pMap, ClipboardData* pData);

    // Every measure is empty and no time signature starts here.
    bool IsEmpty() const;
    // This system and every one after (before) it are empty.
    bool IsEndingEmpty() const;
    bool IsBeginingEmpty() const;
    // Takes an empty system out of the grid directly (a trimmed clipboard copy); with bEdgesOnly
    // only one in the empty run at either end of the part. The list keeps the addresses of the
    // objects that went, as keys only.
    bool RemoveSelfIfEmpty(CScoreObjectList* pRemoved, bool bEdgesOnly);
    // Before an empty column goes, a clef change written in it passes to the next measure.
    void UpdateNextMeasuresClefsBeforeRemoval(CScoreIdGenerator* pIdGenerator);
    // Every measure deletes its selected symbols.
    void DeleteSelected(CScoreOperator* pOperator);
    // The selected measures of normal staves beam anew; true when there was one.
    bool ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator);
    int CalculateNumVEsWithSelection() const;

    // Column passes the part hands to every system (SystemBulkEdits.cpp).
    // Counts the chunks of the shown measures by tag, and the time signature when it starts here.
    void FillExistance(CExistanceMap& map) const;
    // Every staff takes the key that begins in the first shown measure, or loses the one that
    // begins here when that measure starts none.
    void UnifyKeySignatures_BasedOnFirstStaff(CScoreOperator* pOperator);
    void InsertWholeMeasureRest(CScoreOperator* pOperator);
    void FindSelectedChunks(CSelection& selection);
    // Row -1 takes every row.
    void FindAllChunks(CSelection& selection, int nRow);
    void FindAllMeasures(CSelection& selection, int nRow);
    void RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap);
    void RemoveIncompleteSymbols(CScoreOperator* pOperator);
    // Shifts the page of every measure's recognition rectangle that has one.
    void SetupRecogPosInMeasures(int32_t nOffset);

    // Structure edits of the column. Each runs through the operator's atoms when it records.
    // Divides at x (page units from the left edge) into a new system right after this one and
    // returns it; a multi-measure rest goes with the new system when x lies left of the middle.
    CSystem* DivideSystem(int32_t x, CScoreOperator* pOperator);
    // Takes in the following system's measures (the barline between them goes with the caller).
    void JoinSystemWith(CSystem* pOther, CScoreOperator* pOperator, bool bKeepPositions);
    void CopyPropertiesTo(CSystem* pTarget, CScoreOperator* pOperator, bool bFull, bool bDistancesOnly) const;
    void Scale(CScoreOperator* pOperator, int nPercent);
    // Moves the shown staff rows into the empty rows below the other system's last shown row,
    // adding staves when needed, then removes this system. False, with both systems as they
    // were, when no row can take a measure.
    bool MergeWithSystemUp(CSystem* pOther, CScoreOperator* pOperator);
    bool MergeWithSystemDown(CSystem* pOther, CScoreOperator* pOperator);
    // The row below the other system's last shown row; true when the staff had to be added.
    bool GetCreateFirstBottomEmptyStaff(CScoreOperator* pOperator, CStaff*& pStaff);
    // Moves the k-th shown measure of a normal staff to normal row order[k]; the order must be
    // strictly increasing and hold as many entries as there are such measures. Scope 8 goes on
    // through the following systems.
    static constexpr int kRelinkFollowing = 8;
    void RelinkStaves(const int* pOrder, int nCount, CScoreOperator* pOperator, int nScope);
    static void SwapMeasures(CScoreOperator* pOperator, CStaff* pStaff1, CSystem* pSystem1, CStaff* pStaff2,
                             CSystem* pSystem2);
    static void SwapMeasureOssias(CScoreOperator* pOperator, CStaff* pStaff1, CSystem* pSystem1, CStaff* pStaff2,
                                  CSystem* pSystem2);

    // The most bars one multi-measure rest stands for: a file's count is held to it, so that
    // expanding it, numbering the bars after it and playing it stay within reach.
    static constexpr int32_t kMaxMultiRest = 999;
    int32_t GetMultiRest() const { return m_nMultiRest; }
    // The direct form: the barlines are numbered anew and the MIDI system plays the count.
    void SetMultiRest(int32_t nCount);
    // One undo step: a count of bars' rest leaves no note in the column.
    void SetMultiRest(CScoreOperator* pOperator, int32_t nCount);
    int32_t GetBeginningTempo() const { return m_nBeginningTempo; }
    void SetBeginningTempo(int32_t nTempo) { m_nBeginningTempo = nTempo; }

    int32_t GetFavouriteWidth() const { return m_nFavouriteWidth; }
    int32_t GetCurrentWidth() const { return m_nCurrentWidth; }
    // A width below 2 becomes 1: widths divide later.
    void SetFavouriteWidth(int32_t nWidth);
    void Resize(CScoreOperator* pOperator, int32_t nWidth);
    void SetCurrentWidthByFactor(double dFactor);
    // The widths of the beginning zone (clef, key and time signature) and the ending zone as the
    // page layout last set them; 0 until a layout has run.
    int32_t GetCurrentBeginZoneWidth() const { return m_nCurrentBeginZone; }
    int32_t GetCurrentEndingZoneWidth() const { return m_nCurrentEndingZone; }
    // The page layout sets the current width of a laid-out system.
    void SetCurrentWidth(int32_t nWidth) { m_nCurrentWidth = nWidth; }
    void SetCurrentZoneWidths(int32_t nBegin, int32_t nEnding)
    {
        m_nCurrentBeginZone = nBegin;
        m_nCurrentEndingZone = nEnding;
    }
    int32_t GetFavouriteWidthWithNextConnected() const;
    bool KeepInLineWithNext() const;
    bool KeepInLineWithPrev() const;
    bool BreakPageAfter() const;
    bool BreakPageBefore() const;
    int32_t GetFavouriteSystemParam(int nParam) const;
    void SetFavouriteSystemParamDirect(int nParam, int32_t nValue);
    void SetFavouriteSystemParam(CScoreOperator* pOperator, int nParam, int32_t nValue);

    CBarlineChunk* GetBegBarline() const { return m_pBegBarline; }
    CBarlineChunk* GetEndBarline() const { return m_pEndBarline; }
    // Detaches the barline of that side (deleted when no system holds it any more) and clears
    // the pointer.
    void ClearBarline(bool bBegin, CScoreObjectList* pRemoved);
    // Detaches the old barline and stores the new one without telling it; the caller does.
    void ChangeBarline(bool bBegin, CBarlineChunk* pBarline, CScoreObjectList* pRemoved);
    // Clears every side that holds the barline, without telling it (the barline asks).
    void ForgetBarline(const CBarlineChunk* pBarline);

    // The paste's signature step (SystemPaste.cpp): the system's own meter into the target, or
    // the part's first meter brought forward when the target would stand before every meter.
    void PasteTimeSignatureTo(CSystem* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                              ClipboardData* pData) const;

private:
    // The paste's barline step (SystemPaste.cpp).
    void PasteBarlineTo(CSystem* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                        ClipboardData* pData) const;

    CTimeSignatureChunk* m_pTimeSignature = nullptr;
    int32_t m_nMultiRest = 0;
    int32_t m_nIndex;
    int32_t m_nBeginningTempo = kDefaultTempo;
    CSystemManager* m_pManager;
    std::vector<CMeasure*> m_measures;
    int32_t m_nFavouriteWidth = kDefaultFavouriteWidth;
    int32_t m_nCurrentWidth = kDefaultFavouriteWidth;
    int32_t m_nCurrentBeginZone = 0;
    int32_t m_nCurrentEndingZone = 0;
    int32_t m_nDistanceAbove = 0;
    int32_t m_nTopOffset = 0;
    bool m_bLockToTimeSignature = true;
    int32_t m_nFullTime = 0;
    int32_t m_nLeftIndent = 0;
    int32_t m_nRightIndent = 0;
    int32_t m_nStaffNamePosition = 0;
    CBarlineChunk* m_pBegBarline = nullptr;
    CBarlineChunk* m_pEndBarline = nullptr;
    CLoadIndex m_measureIndex;
};

// While one is open on a thread, a column one of whose measures changed times that measure alone
// and owes the others their timing: each owing column times all its measures once, when the
// outermost batch closes. A measure filled note by note would otherwise time its whole column
// after every note. No owing column may be deleted while the batch is open.
class CColumnTimingBatch
{
public:
    CColumnTimingBatch();
    ~CColumnTimingBatch();
    CColumnTimingBatch(const CColumnTimingBatch&) = delete;
    CColumnTimingBatch& operator=(const CColumnTimingBatch&) = delete;

    static bool IsOpen() { return s_pCurrent != nullptr; }
    // Whether a batch is open and took the column's debt.
    static bool Owe(CSystem* pSystem);
    // Closes the batch before it goes: the owing columns are timed now, and a column changed
    // later is timed at once.
    void Close();
    // Whether this batch, closed as the outermost one, timed the column.
    bool HasTimed(const CSystem* pSystem) const;

private:
    static thread_local CColumnTimingBatch* s_pCurrent;
    CColumnTimingBatch* m_pOuter;
    bool m_bClosed = false;
    // The columns in the order they first owed, timed in that order.
    std::vector<CSystem*> m_owing;
    std::unordered_set<const CSystem*> m_owed;
};

} // namespace vq
