#pragma once
// The boundary between two neighbouring systems of a part: the end barline of one system is the
// begin barline of the next. It carries the look of the boundary, the alternative-ending marks,
// the repeat count, the page-layout break mode, the number of the measure after it and its jump
// symbols.

#include "Score/File/LoadIndex.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CJumpChunk;
class CEditShapePoint;
class CZAZSystem;
class CPasteAssociationsMap;
struct ClipboardData;
template <class T>
class CRectManager;
class CScoreOperator;
class CSystem;

enum BarlineType : int32_t
{
    BARLINE_NONE = 0,
    BARLINE_SINGLE = 1,
    BARLINE_DOUBLE = 2,
    BARLINE_ENDING = 3,
    BARLINE_LEFT_REPEAT = 4,
    BARLINE_RIGHT_REPEAT = 5,
    BARLINE_DOUBLE_REPEAT = 6,
    BARLINE_LEFT_REPEAT_DOUBLE = 7,
    BARLINE_LEFT_REPEAT_ENDING = 8,
};

enum BarlineParamType
{
    BARLINE_PARAM_TYPE = 0,
    BARLINE_PARAM_HIDDEN = 1,
    BARLINE_PARAM_BREAK_MODE = 2,
    BARLINE_PARAM_REPEAT_COUNT = 3,
};

class CBarlineChunk : public CChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("brln");
    static constexpr int32_t kDefaultRepeatCount = 2;
    static constexpr uint32_t kBreakNone = 0;
    static constexpr uint32_t kBreakPage = 1;
    static constexpr uint32_t kBreakKeepInLine = 2;
    // Files above this version carry the repeat count.
    static constexpr int kLastVersionWithoutRepeatCount = 517;

    // For loading: type 1, no part.
    explicit CBarlineChunk(uint32_t id, BarlineType nType = BARLINE_SINGLE);
    // Deletes its jump symbols.
    ~CBarlineChunk() override;

    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void AddToList(CScoreObjectList& list) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bAllStaves) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    void SaveSubChunks(CZAZSaver& saver, bool bCopyOnly) override;
    // Lists: 0 left and right system ids, 1 part id, 2 jump-symbol ids.
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // Refused (false) at either end of the part. Otherwise the right system joins the left one,
    // which takes the width of both, and this barline goes.
    bool Remove(CScoreOperator* pOperator, bool bJoin);
    // The chunk's removal through a rectangle stays reachable beside the join.
    using CChunk::Remove;

    // Edit point and drag (BarlineEdits.cpp). A barline ending a line drags the widths of the
    // whole line; one between systems moves the width from one to the other.
    static constexpr int kEditKindLineEnd = 2;
    static constexpr int kEditKindRightOnly = 3;
    static constexpr int kEditKindBetween = 4;
    static constexpr int32_t kEditPointHeight = 0x800800;
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // True when one of the barline's rectangles starts a line; gives that rectangle's line.
    bool IsFirstInZAZSystem(CZAZSystem*& pLine) const;
    void RealizeMoveTo(CScoreOperator* pOperator, const CStaffRect& rect, int nKind, int32_t x);
    using CChunk::RealizeMoveTo;
    // The rectangles of the jump symbols at the barline's x, on the line's top staff.
    void CalculateJumpsRectangles(CRectManager<CStaffRect>& pool, int32_t x, std::vector<int>& list, int32_t nUnit,
                                  bool bLineStart, bool bLineEnd);

    uint32_t GetLeftSystemID_Load() const;
    uint32_t GetRightSystemID_Load() const;
    void SetConnectionData(uint32_t nPartID, uint32_t nLeftID, uint32_t nRightID);
    void AddJumpSymbolId(uint32_t id);

    CSystem* GetLeftSystem() const { return m_pLeftSystem; }
    CSystem* GetRightSystem() const { return m_pRightSystem; }
    void SetLeftSystem(CSystem* pSystem) { m_pLeftSystem = pSystem; }
    void SetRightSystem(CSystem* pSystem) { m_pRightSystem = pSystem; }
    // Becomes the system's begin (true) or end barline.
    void InsertSelfToSystem(CSystem* pSystem, bool bBegin);
    // Leaves the system; a barline that no system holds any more goes (into the list when given).
    void RemoveSelfFromSystem(CSystem* pSystem, CScoreObjectList* pRemoved);

    int GetNumber() const { return m_nNumber; }
    void SetNumber(int nNumber) { m_nNumber = nNumber; }
    BarlineType GetType() const { return m_nType; }
    uint32_t GetAltRepeatNum() const { return m_nEndingNumbers; }
    bool GetAltRepeatEnd() const { return m_bEndingEnd; }
    int32_t GetRepeatCount() const { return m_nRepeatCount; }
    uint32_t GetBreakMode() const { return m_nBreakMode; }

    // Selectors outside 0 to 3 read 0 and change nothing.
    int GetProperty(int nParam) const;
    void SetPropertyDirect(int nParam, int nValue);
    void SetProperty(CScoreOperator* pOperator, int nParam, int nValue);
    void SetAltRepeatNumDirect(uint32_t nBits) { m_nEndingNumbers = nBits; }
    void SetAltRepeatEndDirect(bool bEnd) { m_bEndingEnd = bEnd; }
    void SetAltRepeatNum(CScoreOperator* pOperator, uint32_t nBits);
    void SetAltRepeatEnd(CScoreOperator* pOperator, bool bEnd);
    // The type follows the ending marks.
    void SetupAltBarlineType(CScoreOperator* pOperator);
    // Walks to the barline where the ending that begins here ends; null when another ending
    // begins first or the part ends.
    CBarlineChunk* FindAltRepeatEnd() const;
    // Walks back from an ending end to the barline where its ending begins: its ending numbers,
    // 0 when none.
    uint32_t GetAltRepeatEndNum(CBarlineChunk** ppBegin) const;

    void AddJumpSymbol(CJumpChunk* pJump);
    void RemoveJumpSymbol(CJumpChunk* pJump);
    CJumpChunk* GetJumpById(uint32_t id) const;
    CJumpChunk* GetJumpSymbol(size_t nIndex) const;
    CJumpChunk* GetJumpSymbolOfKind(int nKind) const;
    bool HasJumpSymbol(int nKind) const;
    size_t GetNumJumpSymbols() const { return m_jumps.size(); }
    // Sets flags[kind] for the kind of every symbol (kinds outside the array are skipped).
    void AddJumpSymbolTypes(bool* pFlags, size_t nCount) const;
    void RemoveJumpSymbols(CScoreOperator* pOperator);
    void UnhighlightAll();
    // Ors the other's ending marks into this one, keeps the larger repeat count and takes its
    // jump symbols.
    void AddDataFromBarline(CBarlineChunk& other);
    // A clipboard barline hands its type, its ending marks and copies of its jump symbols to the
    // target; the repeat count and the break mode stay the target's.
    void PasteCopyOfSelfToBarlineChunk(CBarlineChunk* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                       ClipboardData* pData) const;

private:
    // How far a walk along the barlines may go: the number of systems of the part.
    size_t GetWalkLimit() const;

    CSystem* m_pLeftSystem = nullptr;
    CSystem* m_pRightSystem = nullptr;
    int32_t m_nNumber = 0;
    BarlineType m_nType;
    uint32_t m_nEndingNumbers = 0;
    int32_t m_nRepeatCount = kDefaultRepeatCount;
    bool m_bEndingEnd = false;
    uint32_t m_nBreakMode = kBreakNone;
    std::vector<CJumpChunk*> m_jumps;
    CLoadIndex m_jumpIndex;
};

} // namespace vq
