#pragma once
// One row of a part's grid: a slot for its measure in every system, the spanning symbols whose
// ends lie on it, its names, instrument template, the MIDI instrument of each of its four voices,
// its drum map and its bracket flags.

#include "Mac/MacMFC/String.h"
#include "Score/DrumSet.h"
#include "Score/LoadIndex.h"
#include "Score/ScoreObject.h"
#include "Score/ZAZTag.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace vq {

class CInstrumentList;
class CLongChunkData;
class CMeasure;
class CMidiInstrument;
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

// What a staff's instrument template gives its voices when they have no value of their own.
struct CInstrumentTemplate
{
    int program = 0;
    int transposition = 0;
    bool percussion = false;
};

class CStaff : public CScoreObject
{
public:
    static constexpr uint32_t kTag = ZAZTag("staf");
    static constexpr int kVoices = 4;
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
    CLongChunkData* FindLongChunkByID(uint32_t id) const;
    // Brings the pedal copies of every measure in line with the bracket flags.
    void CheckPedals();
    // The staff owns its spans: an added span is deleted with the staff; a removed one is the
    // caller's.
    void AddLongSymbol(CLongChunkData* pSpan);
    bool RemoveLongSymbol(CLongChunkData* pSpan);
    // Each span checks the measures it covers, then each recomputes its pieces
    // (StaffLongSymbols.cpp).
    void CheckLongSymbols();
    void RecalculateLongSymbols();

    STAFF_TYPE GetStaffType() const { return m_nStaffType; }
    void SetStaffType(STAFF_TYPE nType) { m_nStaffType = nType; }
    bool IsOssia() const { return m_nStaffType != STAFF_NORMAL; }
    bool IsUsefull() const;
    int GetTemplateIndex() const { return m_nTemplateIndex; }
    void SetTemplateIndexDirect(int nIndex) { m_nTemplateIndex = nIndex; }
    // The instrument template of the staff; null until the staff reaches a score's table.
    const CInstrumentTemplate* GetInstrumentTemplate() const;
    const CString& GetName() const { return m_strName; }
    void SetNameDirect(const CString& strName) { m_strName = strName; }
    const CString& GetAbbreviation() const { return m_strAbbreviation; }
    void SetAbbreviationDirect(const CString& strAbbreviation) { m_strAbbreviation = strAbbreviation; }
    uint32_t GetBracketing() const { return m_nBracketFlags; }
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
    void CheckKeySignatures();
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
    // Undoable removal with the ossia staves around a normal staff; applied directly until the
    // staff atoms exist.
    void Remove(CScoreOperator* pOperator);

private:
    void LoadVoiceBlock(CZAZLoader& loader, CMidiInstrument* pInstrument);
    void SaveVoiceBlock(CZAZSaver& saver, const CMidiInstrument* pInstrument) const;
    CMidiInstrument* EnsureInstrument(int nVoice);

    bool m_bClefRecalculation = true;
    CSystemManager* m_pManager = nullptr;
    int32_t m_nNumber = 0;
    std::vector<CMeasure*> m_measures;
    std::list<CLongChunkData*> m_longSymbols;
    STAFF_TYPE m_nStaffType = STAFF_NORMAL;
    int32_t m_nTemplateIndex = 0;
    CString m_strName;
    CString m_strAbbreviation;
    uint32_t m_nBracketFlags = kDefaultBracketFlags;
    std::array<CMidiInstrument*, kVoices> m_instruments{};
    CDrumSet m_drumSet;
    CLoadIndex m_measureIndex;
};

} // namespace vq
