#pragma once
// Pedal lines: the bracket form of damper-pedal notation. The line's data lives with its staff
// and keeps a sorted list of steps, measure chunks at the pedal start, at each pedal change and
// at the pedal end; one piece per measure from the first step to the last draws it. Each step
// stands for controller-64 events by its role and, like a pedal mark, keeps invisible copies on
// the other staves of its grand staff. Pieces and copies are rebuilt, never saved.

#include "Score/File/ZAZTag.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Midi/ControlChange.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vq {

class CLongPedalChunk;
class CLongPedalStepChunk;
class CEditShapePoint;
class CLongPedalStepVisitingChunk;
class CMeasure;
class CStaff;

class CLongPedalChunkData : public CLongChunkData
{
public:
    static constexpr uint32_t kTag = ZAZTag("ped-");
    static constexpr int kSlanted = 7;
    static constexpr int kNotched = 8;
    static constexpr int32_t kDefaultBase = 0x087FF000;
    static constexpr int32_t kDefaultHeight = 0x900;

    CLongPedalChunkData(uint32_t id, int nSubType = 0);
    // Takes its pieces and steps out of their measures, deleting them.
    ~CLongPedalChunkData() override;

    bool SelectedToCopy() override;
    // Span fields, subtype, base, height and the step ids (into load-time list 2).
    void Load(CZAZLoader& loader) override;
    // A step joins when the line lists it and the step's own record names the line.
    void ConnectSelfTo(CScoreObject* pObject) override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    void SetEnd(CLongChunkEnd* pMarker) override;
    void RemoveEnd(CLongChunkEnd* pMarker) override;
    int GetSubType() const override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void AddAllTemporaryChunks(CScoreObjectList& list) override;
    CLongChunk* GetFirstMeasureAssociation() override;
    CLongChunk* GetLastMeasureAssociation() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool HasBasePitchEx() const override;
    int GetBasePitchEx() const override;
    void SetBasePitchExDirect(int nPitchEx) override;
    bool HasProperty() const override;
    int GetPropertyValue() const override;
    void SetPropertyValueDirect(int nValue) override;
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    void AssociateDirect(CLongPedalStepChunk* pStep);
    void DeassociateDirect(CLongPedalStepChunk* pStep);
    void Associate(CScoreOperator* pOperator, CLongPedalStepChunk* pStep);
    void Deassociate(CScoreOperator* pOperator, CLongPedalStepChunk* pStep);
    // By the index of the step's system, then by its x.
    void SortSteps();
    CLongPedalStepChunk* GetBegin() const;
    CLongPedalStepChunk* GetEnd() const;
    bool IsFirst(const CLongPedalChunk* pPiece) const;
    bool IsLast(const CLongPedalChunk* pPiece) const;
    void RemoveMeasureAssociation(const CLongPedalChunk* pPiece);
    const std::vector<CLongPedalStepChunk*>& GetSteps() const { return m_steps; }
    const std::vector<CLongPedalChunk*>& GetPieces() const { return m_pieces; }
    int GetHeight() const { return m_nHeight; }
    int GetTotalLength() const { return m_nTotalLength; }
    CStaff* GetStaff() const;

    // The destination measure that the paste associations give for a position of a source
    // measure, or null.
    using MeasureFinder = std::function<CMeasure*(uint32_t nSourceMeasureID, int32_t nPosition)>;
    // A copy of the line on the staff, in the line's own subtype, with a step for every step
    // whose measure was pasted. A copy left with fewer than two steps is not useful and goes
    // with the staff's unused spans.
    CLongPedalChunkData* PasteCopyOfSelf(CStaff* pStaff, CScoreOperator* pOperator, const MeasureFinder& findMeasure,
                                         int32_t nShift) const;

    static CLongPedalChunkData* CreateLongPedal(CScoreOperator* pOperator, int nSubType, CMeasure* pBeginMeasure,
                                                int nBeginX, CMeasure* pEndMeasure, int nEndX);

    void PrepareLoadData() override;

private:
    void ReassociateSteps();
    void ForgetStep(CLongPedalStepChunk* pStep);

    std::vector<CLongPedalStepChunk*> m_steps;
    std::vector<CLongPedalChunk*> m_pieces;
    int m_nSubType;
    int32_t m_nBase = kDefaultBase;
    int32_t m_nHeight = kDefaultHeight;
    int32_t m_nTotalLength = 1;
};

class CLongPedalChunk : public CLongChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("ped~");
    static constexpr int kNotchedCommand = 16534;
    static constexpr int kSlantedCommand = 16535;

    CLongPedalChunk(uint32_t id, CLongPedalChunkData* pData);
    ~CLongPedalChunk() override;

    uint32_t GetImportantID() const override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    int GetVoice() const override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsSelected() const override;
    void Select() override;
    void Unselect() override;
    CLongChunkData* GetLongChunkData() const override;
    bool IsFirst() const override;
    bool IsLast() const override;
    int GetBasePitchEx() const override;

    // The measure's x on its line is the origin of the piece's x values.
    void CalculateChunkRectangles(int nXOrigin, int nLineDistance);
    const std::optional<CSymbolRect>& GetRect() const { return m_rect; }

    // Each of the piece's steps gives its own points, from the piece's measure x on the line.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;

    CLongPedalChunkData* GetData() const { return m_pData; }
    std::vector<CLongPedalStepChunk*>& GetStepsHere() { return m_steps; }
    // The data is going and takes the piece with it.
    void ForgetData() { m_pData = nullptr; }

private:
    CLongPedalChunkData* m_pData;
    std::vector<CLongPedalStepChunk*> m_steps;
    std::optional<CSymbolRect> m_rect;
    int m_nXOrigin = 0;
};

class CLongPedalStepChunk : public CLongChunkEnd, public IControlChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("ped^");

    explicit CLongPedalStepChunk(uint32_t id);
    // Leaves its line; its copies go with it.
    ~CLongPedalStepChunk() override;

    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // The line takes its steps while it connects.
    void ConnectSelfTo(CScoreObject* pObject) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SetLogicalPos(int nPosition) override;

    int GetEventCount() const override;
    int GetControllerVoice(int nIndex) const override;
    int GetControllerNumber(int nIndex) const override;
    int GetValue(int nIndex) const override;
    void OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue) override;
    uint32_t GetMidiTimePos(int nIndex) const override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) override;

    void SetPedal(CLongPedalChunkData* pLine);
    CLongPedalChunkData* GetPedal() const { return m_pLine; }
    // The line id its record names (0 when none).
    uint32_t GetPedalID_Load() const;
    bool IsFirst() const;
    bool IsLast() const;
    void InsertSelfToMeasure(CMeasure* pMeasure);
    // Moves the step to an x of a measure of its staff; the line re-sorts and rebuilds its pieces.
    void MoveTo(CMeasure* pMeasure, int nPosition);

    // Point kinds are bit sets: move the step, set the line's base, set its height.
    static constexpr int kMoveStepPoint = 1;
    static constexpr int kBasePoint = 2;
    static constexpr int kHeightPoint = 4;
    // The first and last step move and set the base or the height; any other step only moves,
    // from half the height. nMeasureX is the x of the step's measure on the line.
    // A step has no rectangle of its own: its points come through its piece.
    using CLongChunkEnd::CreateEditShapePoints;
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list, int32_t nMeasureX);
    // x is relative to the start of the step's measure; a step dragged past either end of it
    // moves into the neighbouring measure when there is one.
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y);
    // A drag of one of its points to x relative to the point's line staff; with an undo history
    // the move is one undo step.
    bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator) override;

    const std::vector<CLongPedalStepVisitingChunk*>& GetVisiting() const { return m_visiting.Get(); }
    CLongPedalStepVisitingChunk* GetVisitingForStaff(const CStaff* pStaff) const;
    void VerifyVisiting();
    void ForgetVisiting(const CLongPedalStepVisitingChunk* pCopy);
    // A copy joins the step's list, once, and takes the step as its owner (leaving the list of
    // an owner it had); or leaves the list and its owner.
    void AssignVisitingPedal(CLongPedalStepVisitingChunk* pCopy);
    void DeassignVisitingPedal(CLongPedalStepVisitingChunk* pCopy);

    static CLongPedalStepChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition,
                                       CLongPedalChunkData* pLine);

private:
    // Through atoms when the operator keeps a history, so that undo puts the step back.
    void MoveStep(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition);

    CLongPedalChunkData* m_pLine = nullptr;
    CVisitingCopies<CLongPedalStepVisitingChunk> m_visiting;
};

class CLongPedalStepVisitingChunk : public CMeasureChunk, public IControlChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("lpv~");

    CLongPedalStepVisitingChunk(uint32_t id, CLongPedalStepChunk* pOwner);
    ~CLongPedalStepVisitingChunk() override;

    void Load(CZAZLoader& loader) override;
    void Save(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;

    int GetEventCount() const override;
    int GetControllerVoice(int nIndex) const override;
    int GetControllerNumber(int nIndex) const override;
    int GetValue(int nIndex) const override;
    void OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue) override;
    uint32_t GetMidiTimePos(int nIndex) const override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) override;

    CLongPedalStepChunk* GetOwner() const { return m_pOwner; }
    void SetOwner(CLongPedalStepChunk* pOwner) { m_pOwner = pOwner; }
    void ForgetOwner() { m_pOwner = nullptr; }

private:
    CLongPedalStepChunk* m_pOwner;
};

} // namespace vq
