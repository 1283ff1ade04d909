#pragma once
// The begin or end marker of a spanning symbol: an invisible measure chunk that fixes where the
// span starts or ends (measure and logical position). Its tag is the span's three-letter stem
// followed by '[' (begin) or ']' (end).

#include "Score/Model/Chunks/MeasureChunk.h"

#include <cstdint>

namespace vq {

class CLongChunkData;
class CMeasure;
class CZAZStaff;

class CLongChunkEnd : public CMeasureChunk
{
public:
    CLongChunkEnd(uint32_t id, uint32_t tag);
    // Unlinks itself from its span.
    ~CLongChunkEnd() override;

    // Markers have no rectangles: they are neither drawn nor hit.
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // Removing a marker removes its whole span.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    int GetVoice() const override;
    // Sets the mark and passes a change on to the span, which passes it to both markers.
    void ToCopy(bool bToCopy) override;
    // Measure chunk fields, then the span data id (into load-time list 1).
    void Load(CZAZLoader& loader) override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // Takes as its span only span data of its own family with the stored id; other objects go
    // to the measure chunk's connection.
    void ConnectSelfTo(CScoreObject* pObject) override;
    bool IsLongChunkEnd() const override;

    // Marks itself to copy only when its span's voice is one of the voices.
    void ToCopyVoices(const int* pVoices, int nCount, bool bFlag);

    bool IsLeftEnd() const;
    bool IsRightEnd() const;
    CLongChunkData* GetLongChunkData() const { return m_pLongChunkData; }
    // The span data id in load-time list 1 (the ZAZ 1.x importer sets it).
    void SetLongChunkDataID(uint32_t id);

    // Moves the marker to logical position p of its measure as undoable steps. A position
    // before the measure's start or after its end carries the marker into the neighbouring
    // measure (shown when hidden) unless the measure opens or closes the line staff's line;
    // there, and without a neighbour, it stays at the measure's edge. Inside one measure the
    // begin marker stays before the end marker.
    void Move(CZAZStaff* pLineStaff, int32_t p, CScoreOperator* pOperator);
    // Moves the marker under x (relative to the line staff) and rebuilds the span's pieces;
    // nothing happens when the marker's measure is not on that line or has no inside.
    void MoveToScreenPos(int32_t x, CZAZStaff* pLineStaff, CScoreOperator* pOperator);
    using CMeasureChunk::MoveTo;
    // Moves the marker into the measure at position x as undoable steps: first the change of
    // measure (when it differs), then the position. Quietly on both roads: the span keeps its
    // stems until its caller has it check them (a marker following its event moves before the
    // event does).
    void MoveTo(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition);

private:
    friend class CLongChunkData;

    uint32_t GetLongChunkDataID_Load() const;

    CLongChunkData* m_pLongChunkData = nullptr;
};

} // namespace vq
