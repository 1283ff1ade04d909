#pragma once
// The grid of one part: staves as rows, systems as columns, a measure in every cell and one
// barline between two neighbouring systems. The manager creates and removes rows and columns
// with their measures and barlines, numbers the measures, answers lookups, writes the grid to
// ZAZ in a fixed order and checks a grid rebuilt from a file.

#include "Score/Model/Grid/SpanColumnIndex.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace vq {

class CColumnTimingBatch;
class CLayoutChanges;
class CZAZSystem;

class CDynaSymbolChunk;
class CLongChunkEnd;
class CDC;
class CMeasure;
class CPart;
class CPasteAssociationsMap;
struct ClipboardData;
class CProgressInterface;
class CScoreIdGenerator;
class CSelection;
class CScoreObjectList;
class CScoreOperator;
class CSystem;
class CZAZSaver;
class CPageInfoManager;
class PagesStorageType;

class CSystemManager
{
public:
    static constexpr int kMaxStaves = 100;
    static constexpr int32_t kNewPartWidth = 100;
    static constexpr int kNotFound = 0x7fffffff;

    // Why a grid read from a file was refused.
    enum class GridError
    {
        None,
        StaffCount,
        NoSystem,
        EmptySlot,
        MeasureOutOfPlace,
        MissingBarline,
        BarlineLinks,
        DuplicateID,
    };

    explicit CSystemManager(CScoreIdGenerator* pIdGenerator);
    // Destroys the staves first, then the systems.
    virtual ~CSystemManager();
    CSystemManager(const CSystemManager&) = delete;
    CSystemManager& operator=(const CSystemManager&) = delete;

    // A new part: one staff and one system of width 100 between two single barlines.
    void CreateSystemManager();
    // The same with the given ids and the first system 10668 wide.
    void CreateSystemManager(uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID, uint32_t nBegBarlineID,
                             uint32_t nEndBarlineID);
    // Empty slots for loading.
    void CreateEmptySystemManager(size_t nStaves, size_t nSystems);

    // Rows.
    bool CanAddStaff() const { return GetNumOfStaffs() < kMaxStaves; }
    bool CanRemoveStaff() const { return GetNumOfStaffs() > 1; }
    CStaff* InsertNewStaff(uint32_t id, STAFF_TYPE nType, int nIndex);
    // The staff's measures must already be gone.
    void RemoveEmptyStaff(CStaff* pStaff);
    void InsertNewMeasuresToStaff(int nRow, CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator);
    CMeasure* InsertNewMeasure(int nColumn, int nRow, CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator);
    // A measure of the staff with the id in every system; with a model staff, the new staff
    // begins with a clef of the type the model begins with. Returns the staff (null when no
    // staff has the id).
    CStaff* CreateMeasuresForNewStaff(CScoreOperator* pOperator, uint32_t nStaffID, const CStaff* pModel);
    // Exchanges two cells' measures in both staves and both systems.
    void SwapMeasures(CStaff* pStaffA, int nColumnA, CStaff* pStaffB, int nColumnB);

    // Columns.
    CSystem* InsertNewSystem(int nIndex, int32_t nWidth, BarlineType nBarlineType);
    // One new barline (type 1) goes on the side the insertion calls for; the cells stay empty.
    CSystem* InsertNewSystem(uint32_t nSystemID, uint32_t nBarlineID, int nIndex, bool bBefore);
    // The undoable form: a new column with new ids and a measure in every row.
    CSystem* InsertNewSystem(CScoreOperator* pOperator, int nIndex, bool bBefore);
    // The system's measures must already be gone. The barline on the given side goes, the other
    // one joins the neighbour. The caller releases the system.
    void RemoveEmptySystem(CSystem* pSystem, bool bRemoveBegin, CScoreObjectList* pRemoved);
    // Removes the measures, then the empty system, and releases it.
    void RemoveSystemAndMeasures(CSystem* pSystem, bool bRemoveBegin, CScoreObjectList* pRemoved);
    // Leaves an empty part of one staff and one system: spanning symbols go, every system is
    // emptied, then staves go from the bottom and systems from the right.
    void RemoveAllButOne(CScoreOperator* pOperator);

    // Lookups.
    CSystem* GetSystemRef(int nIndex) const;
    CStaff* GetStaffRef(int nIndex) const;
    CSystem* GetFirstSystem() const;
    CSystem* GetLastSystem() const;
    size_t GetNumOfSystems() const { return m_systems.size(); }
    int GetNumOfStaffs() const { return static_cast<int>(m_staves.size()); }
    int GetNumOfNoOssiaStaffs() const;
    int FindSystemPosition(const CSystem* pSystem) const;
    int FindStaffPosition(const CStaff* pStaff) const;
    CSystem* FindSystemByID(uint32_t id) const;
    CStaff* FindStaffByID(uint32_t id) const;
    CMeasure* FindMeasureByID(uint32_t id) const;
    CBarlineChunk* FindBarlineByID(uint32_t id) const;
    int FindNoOssiaStaffPosition(const CStaff* pStaff) const;
    CStaff* GetNoOssiaStaffRef(int n) const;
    // With the flag, the first staff (measure) from the top that has a shown measure.
    CStaff* GetFirstStaff(bool bShownOnly) const;
    CMeasure* GetFirstMeasure(bool bShownOnly) const;
    bool HasOssia() const;
    bool HasAnyPercussionStaff() const;
    // The measures of the staff with the id take the distances; nothing for an unknown id.
    void SetFavouriteMeasureDistancesForStaff(CScoreOperator* pOperator, uint32_t nStaffID, int32_t nTop,
                                              int32_t nBottom, int32_t nLineDistance);
    // Each system starts in the tempo of the latest tempo symbol of the system before it, or in
    // that system's own beginning tempo when it has none.
    void UpdateBeginningTempo();
    int GetFirstMeasureNumber() const;
    int GetLastMeasureNumber() const;
    // The system that shows measure n, the inside of a multi-measure rest included.
    CSystem* GetSystemWithNumber(int n) const;
    int32_t CalculateMaximalWidth() const;
    // Rebuilds the part's pages: systems fill lines, lines fill pages made from the templates.
    // The spans are brought in line with their measures: all of them, or with a record of the
    // changes since the last arrangement only those over a changed measure or over a column
    // whose place on its line changed; either way they end as a check of all would leave them.
    void ArrangeToPages(PagesStorageType& pages, CPageInfoManager& templates, bool bLongView, CPart* pPart,
                        const CLayoutChanges* pChanges = nullptr);
    // How many spans the last arrangement brought in line.
    size_t GetSpansCheckedLast() const { return m_nSpansChecked; }
    // Tests: each arrangement also walks the lists and counts the spans over a changed column
    // that the index of spans by column did not find.
    static inline bool s_bVerifySpanIndex = false;
    size_t GetSpansMissedByIndexLast() const { return m_nSpansMissedByIndex; }
    // What the last arrangement changed of the drawn pages: known after one that checked only
    // the spans over changed columns and left every line where it was, on its page and with its
    // height; then the columns to draw again (those whose events, spans, width or place on
    // their line changed).
    bool IsRedrawKnown() const { return m_bRedrawKnown; }
    bool IsColumnRedrawn(size_t nColumn) const { return nColumn < m_redrawn.size() && m_redrawn[nColumn]; }

    // ZAZ.
    void SaveStaffIDs(CZAZSaver& saver, bool bCopyOnly) const;
    void SaveSystemIDs(CZAZSaver& saver) const;
    void SaveStaffs(CZAZSaver& saver, bool bCopyOnly) const;
    void SaveSystemsAndMeasures(CZAZSaver& saver, bool bCopyOnly) const;
    // Put a loaded object into its slot, growing the vector when needed.
    void SetStaff(size_t nIndex, CStaff* pStaff);
    void SetSystem(size_t nIndex, CSystem* pSystem);
    virtual void AddToList(CScoreObjectList& list);
    // Every object of the grid in the order SaveStaffs and SaveSystemsAndMeasures write them.
    void AddToListInSaveOrder(CScoreObjectList& list) const;
    virtual void ToCopy(bool bToCopy);
    virtual bool SelectedToCopy();

    // Numbering and checks.
    void RenumberBarlines();
    // After a change of brackets: every staff brings its pedal copies in line.
    void ChceckPedals();
    void RenumberStaffs();
    // The grid rebuilt from a file: 1 to 100 staves, a system at least, every cell filled with
    // its own measure, and the systems chained by shared barlines that name them back.
    GridError CheckGrid() const;
    // Completes a grid whose staves and systems a load put into the slots: renumbers, lets every
    // staff and system finish loading (empty cells get measures) and checks the grid. Too many
    // staves are refused before any cell is filled, so a file cannot make the load build a grid
    // far larger than itself. A load that saw no note written on a neighbouring staff says so,
    // and no event is looked at again for one.
    GridError FinishLoading(bool bNeighbourNotes = true);
    // The stand-ins of events whose notes are written on a neighbouring staff.
    void RestoreVisitingEvents();
    // Every staff links its key signatures and recomputes its clefs in force (a load's step
    // after the objects are connected).
    void SetupClefsAndSignatures();
    // A system without a time signature takes the one of the system before it.
    void CheckTimeSignatures();
    // Every staff recomputes its clefs in force.
    void CheckClefs();

    // Appends the other grid's systems after this grid's last one and joins the staves pairwise
    // (from the top, or from the bottom with the flag); each grid first gets empty staves for
    // the rows it lacks. The seam keeps one barline: this grid's last one, which takes over the
    // data of the other grid's first. The other grid is left without systems.
    void AddDataFromSystemManager(CSystemManager* pOther, bool bAlignFromBottom);

    // Pastes this clipboard grid's systems into the target from the column on (advanced past
    // them), then the spanning symbols of every staff the map pairs with a target staff.
    void PasteCopyOfSelf(CSystemManager* pTarget, int& nColumn, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                         ClipboardData* pData);
    // After pasted bars were inserted: a pasted beginning clef that repeats the clef in force
    // goes, and the bars after the block keep the clef they had before it.
    void SetupClefsAfterPasteInsert(CScoreOperator* pOperator, CSystem* pFirst, CSystem* pLast);
    static void SetupClefsAfterPasteInsert(CScoreOperator* pOperator, CMeasure* pFirst, CMeasure* pLast);

    // Part-wide edits, each recorded in the caller's transaction.
    static constexpr uint32_t kGrandStaffBit = 0x100;
    // Whether the staff is one of a grand staff's pair.
    static bool InGrandStaff(const CStaff* pStaff);
    // A staff's middle line as an extended pitch: a grand staff's mark below it belongs to the
    // lower staff of the pair.
    static constexpr int32_t kMiddleLinePitchEx = 0x8800400;
    // Two normal staves become a piano's grand staff (an ossia between them joins it); any
    // other part is left alone.
    void SetPianoGrandStaff(CScoreOperator* pOperator);
    void SetPianoPan(CScoreOperator* pOperator, CStaff* pUpper, CStaff* pLower);
    // Which of the four voices each staff holds, for the first 100 staves.
    void GetVoiceUsage(int table[kMaxStaves][4]) const;
    void RemoveVoice(CScoreOperator* pOperator, const int table[kMaxStaves][4]);
    // Bit v of entry i for the i-th normal staff holding voice v, for at most nCapacity staves;
    // returns the number of normal staves.
    int GetVoiceUsage(uint16_t* pUsage, int nCapacity) const;
    // Each system of a multi-measure rest of k bars becomes k systems of one bar, all shown.
    void ConvertMultiRestsToMeasures(CScoreOperator* pOperator);
    // Selected symbols go; a system left with nothing shown goes, and the last one empties the
    // part down to one staff and one system.
    void DeleteSelected(CScoreOperator* pOperator);
    void UnifyTimeSignatures_BasedOnFirstSystem(CScoreOperator* pOperator);
    void UnifySpaces_BasedOnSystem(CScoreOperator* pOperator, const CSystem* pReference);
    void SetSystemDistances(CScoreOperator* pOperator, int32_t nDistance);
    // Without undo: the layout changes for a view, not the score.
    void ResizeAllSystemsInPercent(int nPercent);
    void RenumberStaffTemplateIndexes(CScoreOperator* pOperator, const int table[256]);

    // Tidying and beaming (SystemManagerBulkEdits.cpp).
    // A barline doubled by a clef, key or time change in a bar of its own goes; the repeat or
    // the look it carried passes to the barline that stays.
    void ManageDoubledBarlines(CScoreOperator* pOperator);
    // Selected stems of one beam come off it; any other selection is beamed voice by voice.
    void BeamNotes(CScoreOperator* pOperator);
    void UnifyKeySignatures_BasedOnFirstStaff(CScoreOperator* pOperator);
    // Passes handed to every staff (the first three through every measure); FlipStems answers
    // whether any stem turned.
    bool FlipStems(CScoreOperator* pOperator);
    void SplitVoices(CScoreOperator* pOperator);
    void SwapStems(CScoreOperator* pOperator);
    void HalfBeamDirection(CScoreOperator* pOperator);
    void DeleteSelectedArticulations(CScoreOperator* pOperator);
    void InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nArticulation, bool bFlag);
    void SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead);
    void CorrectLongSymbols(CScoreOperator* pOperator);
    void SetupClefsKeysInFirstHiddenMeasures(CScoreOperator* pOperator);
    void UnifyKeySignatures_BasedOnFirstMeasure(CScoreOperator* pOperator);
    void UnifyClefSigns_BasedOnFirstMeasure(CScoreOperator* pOperator, bool bBeginningsOnly);
    // One progress step per staff.
    void RemoveDuplicateSignatures(CScoreOperator* pOperator, CProgressInterface* pProgress);
    // Every system, then every staff.
    void RemoveIncompleteSymbols(CScoreOperator* pOperator);
    // Passes handed to every system.
    void ClearSelection();
    void FindSelectedChunks(CSelection& selection);
    void RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap);
    void Punctuate(CScoreOperator* pOperator);
    // The same after a closed timing batch: the columns it timed are spaced without being timed
    // again.
    void Punctuate(CScoreOperator* pOperator, const CColumnTimingBatch& timed);
    void SetupRecogPosInMeasures(int32_t nOffset);
    // Spaces every system that has a selected measure; whether any had one.
    bool ApplyAutoSpaceInSelectedMeasures(CScoreOperator* pOperator);
    bool ApplyAutoSpaceInAllMeasures(CScoreOperator* pOperator);
    int CalculateNumVEsWithSelection() const;
    // Systems first to last (-1: the first, the last system); row -1 takes every row.
    void FindAllChunks(CSelection& selection, int nFirst, int nLast, int nRow);
    void FindAllMeasures(CSelection& selection, int nFirst, int nLast, int nRow);
    // Selection passes, alignment and set-ups over the whole grid (SystemManagerPasses.cpp).
    // Every ossia staff that carries no ossia piece goes.
    void RemoveEmptyOssias(CScoreOperator* pOperator);
    // The lowest vertical position of the tag's chunks over all staves; kNotFound without one.
    int GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const;
    // The tag's chunks (the selected ones only, with the flag) move to the lowest among them;
    // false when there is none.
    bool ChunksAlignBottom(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly);
    // Every chunk of the tag moves to the lowest of the selected ones; false without a selected one.
    bool ChunksAlignToSelected(CScoreOperator* pOperator, uint32_t nTag);
    // One selected event splits its voices apart; several join into the earlier events.
    void VerticalAlignment(CScoreOperator* pOperator);
    void VerticalAlignment_join(CScoreOperator* pOperator);
    void VerticalAlignment_split(CScoreOperator* pOperator);
    // True when any selected measure was beamed (spaced) again.
    bool ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator);
    void SetupDistancesInHiddenMeasures(CScoreOperator* pOperator);
    // Every shown dynamic mark, hairpin and crescendo of a grand staff gets a hidden copy on
    // the other staff of the pair; then every staff recomputes its dynamics in force.
    void SetupDynamics(CScoreOperator* pOperator);
    void CreateDynaSymbolChunkForGrandStaff(CScoreOperator* pOperator, CDynaSymbolChunk* pSymbol);
    void CreateDynaLongChunkForGrandStaff(CScoreOperator* pOperator, CLongChunkEnd* pBegin);

    // Score-wide edits over every staff in row order, or every measure of every staff
    // (PartWideForwards.cpp); the four that report answer true when any staff changed.
    bool NormalizeVelocity(CScoreOperator* pOperator, double factor);
    bool ClearVelocity(CScoreOperator* pOperator);
    bool NormalizeTempo(CScoreOperator* pOperator, double factor);
    bool ClearTempo(CScoreOperator* pOperator);
    void ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn);
    void DefaultVoices(CScoreOperator* pOperator);
    void ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue);
    void ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType);
    void ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind);
    void ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind);
    void ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests);
    void ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue);
    void ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText);
    void AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                     const CString& strText, int nGroupRule);
    void RemoveUselessClefs(CScoreOperator* pOperator);
    void RemoveTextStyle(CScoreOperator* pOperator, int nStyle);
    void RecalculateTextSizes(CDC* pDC);
    void SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle);
    void MassPitchChange(CScoreOperator* pOperator, int a, int b);
    void RecalculateAllVEs();
    // The staves' spans, then every system with its measures and barlines.
    void UnhighlightAll();
    void SetupTimePositions();
    void SetupLockToTimeSignatureInMIDI();

    CScoreIdGenerator* GetIdGenerator() const { return m_pIdGenerator; }
    // A grid that moves to another document takes that document's generator.
    void SetIdGenerator(CScoreIdGenerator* pIdGenerator) { m_pIdGenerator = pIdGenerator; }
    // The part's id and the document's first measure number, until parts exist.
    uint32_t GetPartID() const { return m_nPartID; }
    void SetPartID(uint32_t id) { m_nPartID = id; }
    // The part that owns the manager; null for a grid outside any part.
    CPart* GetPart() const { return m_pPart; }
    void SetPart(CPart* pPart) { m_pPart = pPart; }
    static constexpr uint32_t kPropFirstMeasureNumber = 8242;
    int GetDocumentFirstMeasureNumber() const { return m_nFirstMeasureNumber; }
    void SetDocumentFirstMeasureNumber(int nNumber) { m_nFirstMeasureNumber = nNumber; }
    // The score's instrument templates, until scores exist: none.
    // The entry of the score's instrument-template table; none outside the table.
    std::optional<CInstrumentTemplate> GetInstrumentTemplate(int nIndex) const;

private:
    // Where a column stood on its line when the spans were last checked: what a span's pieces
    // take from the page layout.
    struct CheckedPlace
    {
        int32_t nWidth = 0;
        int32_t nBeginZone = 0;
        int32_t nEndingZone = 0;
        bool bFirstOnLine = false;
        bool bLastOnLine = false;
        bool operator==(const CheckedPlace&) const = default;
    };
    // Whether parting a line's staves by their ink changed its height: on none, on lines laid
    // out anew only, or on a kept line.
    enum class PartingChange
    {
        kNone,
        kNewLines,
        kKeptLines
    };
    // One arrangement of the lines onto the pages, their spans checked and their staves parted.
    // pHeld: for an arrangement again after the first, how many leading lines stay as that one
    // placed them; without it the changes tell.
    PartingChange ArrangeLines(PagesStorageType& pages, CPageInfoManager& templates, bool bLongView, CPart* pPart,
                               const CLayoutChanges* pChanges, const size_t* pHeld = nullptr);
    // Checks the spans, all of them without a record of changes; keeps each column's place.
    void CheckSpans(const std::vector<CZAZSystem*>& lines, const CLayoutChanges* pChanges);
    // Where a column is drawn: its page and line, the line's place and shape, its own place on
    // the line.
    struct DrawnPlace
    {
        size_t nPage = 0;
        size_t nLine = 0;
        uint64_t nLineShape = 0;
        int64_t nOffset = 0;
        int32_t nWidth = 0;
    };
    // Compares where each column is drawn with the last arrangement's places.
    void NoteRedraw(const PagesStorageType& pages, bool bLimited);
    // What the arrangement of a column into lines and pages reads of it, as the last
    // arrangement left it: a line is kept whole when its columns and the one after it still
    // read the same and no step changed their events.
    struct LaidColumn
    {
        const CSystem* pSystem = nullptr;
        int32_t nFavouriteWidth = 0;
        int32_t nWidthWithNext = 0;
        bool bKeepWithPrevious = false;
        bool bPageBreak = false;
        int32_t params[5] = {};
        int32_t nBeginZone = 0;
        int32_t nEndingZone = 0;
        bool operator==(const LaidColumn&) const = default;
    };
    LaidColumn ReadLaidColumn(size_t nColumn) const;
    // How many leading lines of the pages a limited arrangement may keep as they are: each on
    // the page it was on, made from the same page templates.
    size_t CountKeptLines(const PagesStorageType& pages, CPageInfoManager& templates, CPart* pPart,
                          const CLayoutChanges& changes) const;

    // While set, RenumberBarlines only brings the columns' indexes up to date.
    bool m_bBarlineNumbersHeld = false;
    // By column id.
    std::unordered_map<uint32_t, CheckedPlace> m_checkedPlaces;
    size_t m_nSpansChecked = 0;
    size_t m_nSpansMissedByIndex = 0;
    CSpanColumnIndex m_spanIndex;
    std::vector<CSystem*> m_drawnColumns;
    std::vector<DrawnPlace> m_drawnPlaces;
    size_t m_nDrawnPages = 0;
    std::vector<bool> m_redrawn;
    bool m_bRedrawKnown = false;
    // The columns and the lines of the last arrangement, in order.
    std::vector<LaidColumn> m_laidColumns;
    std::vector<const CZAZSystem*> m_laidLines;
    CSystem* CreateFirstSystem(uint32_t nSystemID, uint32_t nMeasureID, uint32_t nBegBarlineID, uint32_t nEndBarlineID);
    void ReassignAllSystems();

    std::vector<CSystem*> m_systems;
    std::vector<CStaff*> m_staves;
    CScoreIdGenerator* m_pIdGenerator;
    uint32_t m_nPartID = 0;
    CPart* m_pPart = nullptr;
    int m_nFirstMeasureNumber = 0;
};

} // namespace vq
