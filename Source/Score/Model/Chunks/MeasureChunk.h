#pragma once
// A chunk that lives in the chunk list of one measure, at a logical position inside it: 0 is
// the end of the measure's begin zone and 32768 the measure's end.

#include "Mac/MacMFC/String.h"
#include "Score/Model/Chunks/Chunk.h"

#include <cstdint>

namespace vq {

class CAccidentalModifiers;
class CClefChunk;
class CMeasure;
class CScoreObjectList;
class CScoreOperator;

class CMeasureChunk : public CChunk
{
public:
    static constexpr int32_t kMeasureEnd = 32768;

    CMeasureChunk(uint32_t id, uint32_t tag);

    // Parent measure id (into load-time list 0) and logical position.
    void Load(CZAZLoader& loader) override;
    // Takes the measure record named in list 0 as the parent.
    void ConnectSelfTo(CScoreObject* pObject) override;
    // Lets go of a parent measure that did not take the chunk into its list: that measure does
    // not know the chunk and may go first.
    void OnFinishLoading() override;
    bool IsMeasureChunk() const override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    // True for the per-measure pieces of spanning symbols.
    virtual bool IsLongChunk() const;
    // True for the pieces of the spans that draw as one stroke over their measures.
    virtual bool IsDynaChunk() const;
    virtual void UnhighlightAll();
    virtual void SetUncommonNameDirect(const CString& strName);
    virtual CString GetUncommonName() const;
    // Whether the chunk may stand at a position; a refusal writes an acceptable alternative
    // when pAlternative is not null.
    virtual bool CanBeMovedTo(int nPosition, int* pAlternative);
    virtual int GetPitchEx() const;
    virtual void SetPitchEx(CScoreOperator* pOperator, int nPitchEx);
    // Stores the position; no undo, no recalculation.
    virtual void SetLogicalPos(int nPosition);
    // The undoable move inside the measure, the same with and without a history: the list
    // stays in order, its events' clefs, signatures and time positions follow, and a moved span
    // marker has its span take its stems and pieces again.
    virtual void MoveTo(CScoreOperator* pOperator, int nPosition);
    // The same move without the span check, also the same on both roads: for markers that
    // follow the events they are anchored at, whose spans are checked once everything stands.
    void MoveQuietly(CScoreOperator* pOperator, int nPosition);
    // Only the position and the list's order, never recorded: for a span placing its own
    // markers while it takes its stems (a check there would run the check again).
    void PlaceAt(int nPosition);
    // The undoable form of SetUncommonNameDirect.
    void SetUncommonName(CScoreOperator* pOperator, const CString& strName);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);
    // Leaves the measure when it is the parent (false otherwise): the list is handed to the
    // measure's removal, which deletes the chunk when asked.
    virtual bool RemoveSelfFromMeasure(CMeasure* pMeasure, bool bDelete, CScoreObjectList* pRemoved);
    // The undoable move into another measure; nothing when it is the parent already.
    virtual void ChangeMeasure(CScoreOperator* pOperator, CMeasure* pMeasure);
    // Brings this chunk and the other to one position that both accept; false when none was
    // found and nothing moved.
    virtual bool LevelWith(CScoreOperator* pOperator, CMeasureChunk* pOther);
    virtual void PostRecogRecalculation();
    virtual bool HasSelected(unsigned int nWhat) const;
    // When the chunk's place sounds: interpolated between the measure's events around it, the
    // measure's end standing for the last; 0 without a measure.
    virtual uint32_t GetTimePosFromPosition() const;
    // What a measure hands its vertical events as it is walked: the clef that stands before the
    // event inside the measure (null: the beginning clef), the accidentals in force (the event
    // applies its own and leaves them for the next), and the dynamic in force. Other chunks
    // ignore them.
    virtual void SetClef(CClefChunk* pClef);
    virtual void SetupAccidentalModifiers(CAccidentalModifiers& modifiers);
    virtual void SetDyna(CMeasureChunk* pDyna);

    int32_t GetLogicalPos() const { return m_nLogicalPos; }
    // The system's index above the position: orders the chunks of one staff across systems.
    int64_t GetFullLogicalPos() const;
    // The x of the chunk inside its laid-out measure; 0 when detached.
    int32_t GetCurrentPos() const;
    // The object that carries the record of this chunk's measure, found by its id after loading;
    // null for a detached chunk.
    CScoreObject* GetParentMeasureObject() const { return m_pParentMeasure; }
    // Set by the measure that takes the chunk into its list.
    void SetParentMeasureObject(CScoreObject* pMeasure) { m_pParentMeasure = pMeasure; }

    // The parent measure id in load-time list 0 (the ZAZ 1.x importer sets it).
    void SetParentID(uint32_t id);
    uint32_t GetParentID_Load() const;

private:
    CScoreObject* m_pParentMeasure = nullptr;
    int32_t m_nLogicalPos = 0;
};

} // namespace vq
