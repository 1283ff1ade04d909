#pragma once
// One row of a part's grid: a slot for its measure in every system, the spanning symbols whose
// ends lie on it, its names, instrument template, the MIDI instrument of each of its four voices,
// its drum map and its bracket flags.

#include "MIDI/Instruments/InstrumentTemplate.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/LoadIndex.h"
#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Part/DrumSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class CClefChunk;
class CPasteAssociationsMap;
struct ClipboardData;
class CInstrumentList;
class CMidiTrack;
class CLongChunkData;
class CMeasure;
class CMeasureChunk;
class CMetaEvChunk;
class CDurationChunk;
class CMidiInstrument;
class MidiPitchesList;
class CNoteChunk;
class CProgressInterface;
class CTupletChunkData;
class CVoices;
class CVerticalEventChunk;
class IScoreDocument;
class CScoreIdGenerator;
class CScoreOperator;
class CSystemManager;
class CZAZSaver;

enum STAFF_TYPE : int32_t
{
    STAFF_NORMAL = 0,
    STAFF_OSSIA_ABOVE = 1,
    STAFF_OSSIA_BELOW = 2,
};

class CStaff : public CScoreObject
{
public:
    static constexpr uint32_t kTag = ZAZTag("staf");
    static constexpr int kVoices = 4;
    static constexpr bool IsValidVoice(int nVoice) { return nVoice >= 0 && nVoice < kVoices; }
    // A barline group of its own: member, first and last.
    static constexpr uint32_t kDefaultBracketFlags = 7;
    // Versions that added the voice blocks, their mute and solo, and the presence byte.
    static constexpr int kVoiceBlocksVersion = 521;
    static constexpr int kMuteSoloVersion = 527;
    static constexpr int kPresenceVersion = 530;

    explicit CStaff(uint32_t id);
    // Lets go of its measures (which its systems own) and of its voice instruments.
    ~CStaff() override;

    // The record, then the records of the listed spanning symbols.
    void Save(CZAZSaver& saver, bool bSelectedOnly);
    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void AddToList(CScoreObjectList& list) override;
    void ToCopy(bool bToCopy) override;
    bool SelectedToCopy() override;
    // Lists: 0 part id, 1 measure ids, 2 spanning-symbol ids.
    void PrepareLoadData();
    void SetLoadPartID(uint32_t id);
    void AddMeasureID(uint32_t id);
    void AddLongSymbolID(uint32_t id);
    uint32_t GetLoadPartID() const;

    // Places the staff in a manager at a row with a slot for every system, and makes its voice
    // instruments.
    void CreateStaff(CSystemManager* pManager, int nNumber, size_t nMeasures);
    // From the list when given, else a free instrument.
    CMidiInstrument* CreateInstrument(CInstrumentList* pList);
    void CreateEmptyMeasures(CScoreIdGenerator* pIdGenerator);
    // Fills null slots from the systems, creating measures where a system lacks one, and drops
    // slots that no system stands for.
    void CheckMeasures(CScoreIdGenerator* pIdGenerator);

    CSystemManager* GetSystemManager() const { return m_pManager; }
    void SetSystemManager(CSystemManager* pManager) { m_pManager = pManager; }
    int GetNumber() const { return m_nNumber; }
    void SetNumber(int nNumber) { m_nNumber = nNumber; }

    size_t GetNumMeasures() const { return m_measures.size(); }
    CMeasure* GetMeasureRef(size_t nIndex) const;
    void SetMeasure(size_t nIndex, CMeasure* pMeasure);
    void InsertMeasureAtPos(size_t nIndex, CMeasure* pMeasure);
    // Empties the slot; without the keep flag every null slot then leaves the vector.
    CMeasure* RemoveMeasureAtPos(size_t nIndex, bool bKeepSlot);
    int FindMeasure(const CMeasure* pMeasure) const;
    CMeasure* FindMeasureByID(uint32_t id) const;
    // Clears every slot that holds the measure (a measure that goes).
    void ForgetMeasure(const CMeasure* pMeasure);

    const std::list<CLongChunkData*>& GetLongSymbols() const { return m_longSymbols; }
    // Counts every change of the list (additions, removals, a new order).
    uint32_t GetLongSymbolEdits() const { return m_nLongSymbolEdits; }
    CLongChunkData* FindLongChunkByID(uint32_t id) const;
    // Brings the pedal copies of every measure in line with the bracket flags.
    void CheckPedals();
    // The staff owns its spans: an added span is deleted with the staff; a removed one is the
    // caller's.
    void AddLongSymbol(CLongChunkData* pSpan);
    bool RemoveLongSymbol(CLongChunkData* pSpan);
    // Each span checks the measures it covers, then each recomputes its pieces
    // (StaffLongSymbols.cpp); with a list, only the listed spans still on the staff, and the
    // span MIDI is made again only when asked. The check of a list leaves the recomputing to the
    // caller, which recomputes every listed span once all are checked.
    void CheckLongSymbols();
    void RecalculateLongSymbols();
    void CheckLongSymbols(const std::vector<CLongChunkData*>& spans, bool bMirror);
    void RecalculateLongSymbols(const std::vector<CLongChunkData*>& spans);

    STAFF_TYPE GetStaffType() const { return m_nStaffType; }
    void SetStaffType(STAFF_TYPE nType) { m_nStaffType = nType; }
    bool IsOssia() const { return m_nStaffType != STAFF_NORMAL; }
    bool IsUsefull() const;
    int GetTemplateIndex() const { return m_nTemplateIndex; }
    // False, and the index kept, for one outside the score's template table (outside its 256
    // slots for a staff without a score). Only a damaged record can give a staff such an index.
    bool SetTemplateIndexDirect(int nIndex);
    // The score's instrument-template table; null until the staff reaches a score.
    const CVoices* GetInstrumentTemplates() const;
    // The staff's entry of that table; none without a table or for an index outside it.
    std::optional<CInstrumentTemplate> GetInstrumentTemplate() const;
    // The name as shown: the ossia's fixed name, else the own name, else the template's.
    CString GetName() const;
    CMidiTrack* GetCorrespondingMidiTrack() const;
    const CString& GetOwnName() const { return m_strName; }
    void SetNameDirect(const CString& strName) { m_strName = strName; }
    const CString& GetAbbreviation() const { return m_strAbbreviation; }
    void SetAbbreviationDirect(const CString& strAbbreviation) { m_strAbbreviation = strAbbreviation; }
    uint32_t GetBracketing() const { return m_nBracketFlags; }
    void SetBracketingDirect(uint32_t nFlags) { m_nBracketFlags = nFlags; }
    void SetBracketing(CScoreOperator* pOperator, uint32_t nFlags);

    CMidiInstrument* GetInstrument(int nVoice) const;
    // Registers the voice's instrument; the staff deletes a registered free instrument.
    void SetInstrument(CMidiInstrument* pInstrument, int nVoice);

    const CDrumSet& GetDrumSet() const { return m_drumSet; }
    void SetDrumSetDirect(const CDrumSet& drumSet) { m_drumSet = drumSet; }
    bool GetClefRecalculation() const { return m_bClefRecalculation; }
    void SetClefRecalculation(bool bOn) { m_bClefRecalculation = bOn; }

    // What is in force from measure to measure: clefs (only while the recalculation is on),
    // key signature runs and dynamics.
    void RemoveClefsInfo();
    void SetupClefsInfo();
    void RecalculateClefInfo();
    void TurnOffClefRecalculationAndSignatures();
    void TurnOnClefRecalculationAndSignatures();
    void RemoveUselessClefs(CScoreOperator* pOperator);
    // bSetupEvents false leaves the events' clefs and accidentals to a clef recalculation that
    // follows.
    void CheckKeySignatures(bool bSetupEvents = true);
    void SetupClefAndSignaturesInVEs();
    void RemoveDynamicsInfo();
    void SetupDynamicsInfo();
    void RecalculateDynamicsInfo();

    // The part's manager makes this staff's measure in every system, or in a new one at the index.
    void CreateAllMeasures(CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator);
    void InsertNewMeasure(int nIndex, CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator);
    // True when every measure there is holds no symbol.
    bool IsEmpty() const;
    void RemoveAllMeasures(CScoreOperator* pOperator);
    void HideAllMeasures(CScoreOperator* pOperator);

    // Removal without undo: every measure leaves and the manager drops the staff.
    void RemoveSelf(CScoreObjectList* pRemoved);
    bool RemoveSelfIfEmpty(CScoreObjectList* pRemoved);
    // Undoable removal with the ossia staves around a normal staff, as one step "Delete staff";
    // without an undo history the staff goes directly.
    void Remove(CScoreOperator* pOperator);
    static constexpr uint32_t kDeleteStaffName = 44004;

    // Rows and neighbours in the part's grid.
    int GetPosition() const;
    // The index among the staves that are not ossias; -1 for an ossia staff.
    int GetNumberNoOssia() const;
    CStaff* GetNextStaff() const;
    CStaff* GetPrevStaff() const;
    CMeasure* GetFirstVisibleMeasure() const;
    bool HasShouldBeVisibleMeasure() const;
    bool HasVisibleMeasure() const;
    bool ContainsVoice(int nVoice) const;
    bool HasSelected(uint32_t nFlags) const;

    // Walks across the measure slots: a given item's measure is asked first, then the slots
    // after (before) it, each from its start (end); a null slot ends the walk. Without an item
    // the walk starts at slot 0, backward walks too.
    CMeasure* GetNextMeasure(const CMeasure* pMeasure) const;
    CMeasure* GetPrevMeasure(const CMeasure* pMeasure) const;
    CDurationChunk* GetNextStem(const CDurationChunk* pChunk) const;
    CDurationChunk* FindNextStemInVoice(const CDurationChunk* pChunk, int nVoice) const;
    CDurationChunk* FindPrevStemInVoice(const CDurationChunk* pChunk, int nVoice) const;
    CMeasureChunk* GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag) const;
    CMeasureChunk* GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag) const;
    CVerticalEventChunk* GetNextVE(const CVerticalEventChunk* pVE) const;
    CVerticalEventChunk* GetPrevVE(const CVerticalEventChunk* pVE) const;
    CVerticalEventChunk* GetNextNoGraceVE(const CVerticalEventChunk* pVE) const;
    CVerticalEventChunk* GetPrevNoGraceVE(const CVerticalEventChunk* pVE) const;

    // Ossia staves: the run of top ossias directly above, indexed from the topmost, and of
    // bottom ossias directly below, indexed from the nearest. Counts are -1 on an ossia staff.
    int GetTopOssiasCount() const;
    int GetBottomOssiasCount() const;
    CStaff* GetTopOssia(int nIndex) const;
    CStaff* GetBottomOssia(int nIndex) const;
    // The index equal to the count makes a new ossia with the model's first distances.
    CStaff* GetCreateTopOssia(CScoreOperator* pOperator, int nIndex, const CStaff* pModel);
    CStaff* GetCreateBottomOssia(CScoreOperator* pOperator, int nIndex, const CStaff* pModel);
    // Shows the measures of an ossia staff that hold an ossia piece and empties and hides the
    // others; false when none holds one (a normal staff answers true).
    bool ManageOssiaStaff(CScoreOperator* pOperator);
    bool IsGrandStaffConnectedWith(const CStaff* pOther) const;

    // Kinds: carried by the beginning clef of the first measure.
    bool IsPercussionStaff() const;
    bool IsTabulature() const;
    void MakePercussionStaff(CScoreOperator* pOperator, CProgressInterface* pProgress);
    void MakeMelodyStaff(CScoreOperator* pOperator, CProgressInterface* pProgress);
    // Fewer than two strings are refused. The tuning lists the strings from the highest.
    void MakeTabulature(CScoreOperator* pOperator, int nStrings, const int* pTuning, bool bReconvert,
                        CProgressInterface* pProgress);

    // Instruments. A voice is 0 to 3; any other finds nothing and changes nothing.
    CMidiInstrument* GetInstrument(int nVoice, IScoreDocument* pDocument);
    CMidiInstrument* GetPercussionInstrument() const;
    int GetInstrumentNumber(int nVoice) const;
    bool IsTemplateInstrument(int nVoice) const;
    void SetInstrumentNumber(CScoreOperator* pOperator, int nVoice, int nProgram);
    void SetInstrumentNumberDirect(int nVoice, int nProgram);
    CString GetInstrumentName(int nVoice) const;
    void AddInstrumentsToList();
    void SetPan(CScoreOperator* pOperator, int nPan);
    void SetControllerValue(CScoreOperator* pOperator, int nVoice, int nController, int nValue);
    void SetDrumSet(CScoreOperator* pOperator, const CDrumSet& drumSet);
    static constexpr uint32_t kInsertClefOperationName = 44070;
    static constexpr uint32_t kControllerOperationName = 44147;
    static constexpr uint32_t kDrumSetOperationName = 44160;
    static constexpr int kPanController = 10;

    // Templates and names.
    void SetTemplateIndex(CScoreOperator* pOperator, int nIndex);
    CString GetNameAbbr() const;
    void SetNameAndNameAbbr(CScoreOperator* pOperator, const CString& strName, const CString& strAbbr);
    // The first track-name meta chunk of the measures.
    CMetaEvChunk* GetNameChunk() const;
    CMetaEvChunk* UpdateNameChunk(CScoreOperator* pOperator);
    CScoreIdGenerator* GetIDGen() const;
    static constexpr uint32_t kOssiaTopName = 63065;
    static constexpr uint32_t kOssiaBottomName = 63066;

    // Staff-wide edits forwarded to the measures or the spanning symbols.
    int CalculateOptimalDurationDivision() const;
    void SetupTimePositions();
    void StoreMidiPitches();
    void GetAllMIDIPitches(uint8_t flags[128]) const;
    void SwapStems(CScoreOperator* pOperator);
    void HalfBeamDirection(CScoreOperator* pOperator);
    void VerticalAlignment_split(CScoreOperator* pOperator);
    void VerticalAlignment_join(CScoreOperator* pOperator);
    void RemoveVoice(CScoreOperator* pOperator, CMeasure* pFirst, CMeasure* pLast, int nVoice);
    void ToCopyVoice(int nVoice, bool bClearOthers);
    void ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers);
    void InsertLongChunk(CScoreOperator* pOperator, CLongChunkData* pSpan);
    void RemoveLongChunk(CScoreOperator* pOperator, CLongChunkData* pSpan);
    bool InsertLongChunkDirect(CLongChunkData* pSpan);
    void RemoveLongChunkDirect(CLongChunkData* pSpan);
    // The span's place in the list, -1 when it is not there; moving puts it at the place (the
    // end when the list is shorter).
    int32_t GetLongSymbolIndex(const CLongChunkData* pSpan) const;
    void MoveLongSymbolTo(CLongChunkData* pSpan, size_t nIndex);
    CLongChunkData* GetFirstLongChunk(uint32_t tag) const;
    void RemoveAllLongSymbols(CScoreOperator* pOperator);
    void RemoveUnusedLongs(CScoreOperator* pOperator);
    void RemoveIncompleteSymbols(CScoreOperator* pOperator);
    void RegenerateMidiForLongSymbols();
    void UnhighlightAll();
    void RemoveAllClefs(CScoreOperator* pOperator);
    void RemoveAllBegClefs(CScoreOperator* pOperator);
    void RemoveAllKeySignatures(CScoreOperator* pOperator);
    void UnifyClefSigns_BasedOnFirstMeasure(CScoreOperator* pOperator, bool bBeginningsOnly);
    void UnifyKeySignatures_BasedOnFirstMeasure(CScoreOperator* pOperator);
    void RemoveDuplicateSignatures(CScoreOperator* pOperator);
    bool BeamNotes(CScoreOperator* pOperator, int nVoice, bool bGrace);
    bool UnBeamNotes(CScoreOperator* pOperator);
    void UnBeamSingleNotes(CScoreOperator* pOperator);
    bool FlipStems(CScoreOperator* pOperator);
    void SplitVoices(CScoreOperator* pOperator);
    // One entry per slot: the pitch lists of the measure's vertical events (none for an empty
    // slot).
    void GeneratePitchesList(std::vector<std::vector<std::unique_ptr<MidiPitchesList>>>& lists) const;
    // Every selected rest and stem returns to its default voice.
    void DefaultVoices(CScoreOperator* pOperator);
    void SetMeasuresTopDistance(int32_t nValue);
    void SetMeasuresBottomDistance(int32_t nValue);
    void SetMeasuresLineDistance(int32_t nValue);
    void SetDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom, int32_t nLineDistance);
    void SetFavouriteMeasureDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom, int32_t nLineDistance);
    // Slot ranges are cut to the staff's slots.
    void SetLineDistance(CScoreOperator* pOperator, int32_t nValue, int nFirst, int nLast);
    void SetNumOfStafflines(CScoreOperator* pOperator, int nFirst, int nLast, int nLines, int32_t nBottomStep,
                            int32_t nHiddenLines);
    void ShowMeasures(CScoreOperator* pOperator, int nFirst, int nLast, bool bWithRests);
    void ShowAll(CScoreOperator* pOperator);
    void SetupDistancesInHiddenMeasures(CScoreOperator* pOperator);
    // The lowest vertical position of the tag's chunks over the measures; 0x7FFFFFFF without one.
    int GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const;
    void SetPitchexForChunks(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly, int nValue);
    // A hidden first measure takes the beginning clef and the key of the measures after it.
    void SetupClefKeyInFirstHiddenMeasure(CScoreOperator* pOperator);
    // Spanning symbols of one kind, and of the sub-type where one is given.
    void ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType);
    // Beams and ties whose members moved to other staves follow them or go.
    void CorrectLongSymbols(CScoreOperator* pOperator);
    void ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText);
    // The tuplets of the same numbers that follow the tuplet measure by measure are hidden or
    // shown with it.
    void SetupSubsequentTupletsVisibility(CScoreOperator* pOperator, int nFirst, int nSecond, CTupletChunkData* pTuplet,
                                          bool bHidden);
    // The ossias around a normal staff first, then the spanning symbols, then every measure.
    void RemoveAllChunkAndHideMeasures(CScoreOperator* pOperator);

    // Moving content between staves: directly, without undo.
    // False, with nothing changed, when the other staff has fewer slots.
    bool MergeTo(CStaff* pOther);
    void AddDataFromStaff(CStaff* pOther);
    // False, with nothing changed, when the other staff's measures do not fit from the slot on.
    bool InsertDataFromStaff(CStaff* pOther, int nFirst);
    // A clipboard staff gives the target its spanning symbols and voice-instrument settings at
    // the system index, making that system when the target has no measure there; the target
    // keeps its name, template and brackets.
    void PasteCopyOfSelfToStaff(CStaff* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                const ClipboardData* pOptions, CProgressInterface* pProgress, int nSystem, int nOffset,
                                bool bSymbolsOnly);
    // Pattern matches in a voice become tuplets; the rule is a group rule of AutoTupletsGroup.
    void AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                     const CString& strText, int nGroupRule);

    // Forwarded to every measure in slot order (StaffWideForwards.cpp); the four that report
    // answer true when any measure changed.
    bool NormalizeVelocity(CScoreOperator* pOperator, double factor);
    bool ClearVelocity(CScoreOperator* pOperator);
    bool NormalizeTempo(CScoreOperator* pOperator, double factor);
    bool ClearTempo(CScoreOperator* pOperator);
    void ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind);
    void ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind);
    void ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests);
    void ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue);
    void MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead);
    void MassPitchChange(CScoreOperator* pOperator, int a, int b);
    void RecalculateAllVEs();
    // Every slur, every trill.
    void ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn);
    void ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue);
    // Cuts the spans that reach past the first and the last measure holding an event (a
    // clipboard staff keeps only what its events carry).
    void TrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved);

private:
    // Empties the measure but for the chunks of the tag.
    static void RemoveMeasureChunksExcept(CMeasure& measure, CScoreOperator* pOperator, uint32_t keepTag);
    CClefChunk* InsertFirstClef(CScoreOperator* pOperator, int32_t nType);
    void RemoveClefs(CScoreOperator* pOperator, bool bBeginningsOnly);
    // Every event turns its stems into tablature stems or back, measure by measure.
    void ConvertEvents(CScoreOperator* pOperator, CProgressInterface* pProgress, bool bToTabulature);
    // The stems ("stem" and "tstm") in staff order.
    std::vector<CDurationChunk*> CollectStems(bool bSelectedOnly) const;
    // The other staff's spanning symbols come here; its list is left empty.
    void TakeLongSymbolsOf(CStaff& other);
    void RemoveRecorded(CScoreOperator& op);
    void LoadVoiceBlock(CZAZLoader& loader, CMidiInstrument* pInstrument);
    void SaveVoiceBlock(CZAZSaver& saver, const CMidiInstrument* pInstrument) const;
    CMidiInstrument* EnsureInstrument(int nVoice);
    // The instrument list of the document the staff reaches through its part and score; null
    // while the staff is not placed (a staff being loaded).
    CInstrumentList* GetDocumentInstrumentList() const;

    bool m_bClefRecalculation = true;
    CSystemManager* m_pManager = nullptr;
    int32_t m_nNumber = 0;
    std::vector<CMeasure*> m_measures;
    std::list<CLongChunkData*> m_longSymbols;
    // Counts every change of the list, so that a pass over its spans looks up which are still
    // listed only after one.
    uint32_t m_nLongSymbolEdits = 0;
    STAFF_TYPE m_nStaffType = STAFF_NORMAL;
    int32_t m_nTemplateIndex = 0;
    CString m_strName;
    CString m_strAbbreviation;
    uint32_t m_nBracketFlags = kDefaultBracketFlags;
    std::array<CMidiInstrument*, kVoices> m_instruments{};
    CDrumSet m_drumSet;
    CLoadIndex m_measureIndex;
    // The staff's list names each of its spans, and each span it names asks whether it is
    // listed: searched in the list itself, a staff of a long score took time by the square of
    // its spans.
    CLoadIndex m_longSymbolIndex;
};

} // namespace vq
