#pragma once
// The data object of a spanning symbol (slur, tie, beam, tuplet, hairpin, octave line, trill,
// ossia, pedal line...): it belongs to a staff, holds the span's own data, points to its begin
// and end markers in measures and keeps the per-measure pieces that draw it. Each family adds
// its pieces and its data.

#include "Mac/MacMFC/String.h"
#include "Score/File/ScoreObject.h"

#include <cstddef>
#include <cstdint>

namespace vq {

class CLongChunk;
class CLongChunkEnd;
class CScoreOperator;
class CStaff;
class CStaffRect;
class CZAZSaver;

class CLongChunkData : public CScoreObject
{
public:
    CLongChunkData(uint32_t id, uint32_t tag);
    // A span that goes while its markers stay lets go of them first.
    ~CLongChunkData() override;

    // Sets the mark and passes it to both markers.
    void ToCopy(bool bToCopy) override;
    // Chosen when selected, or when a marker is marked to copy or lies in a selected measure;
    // a chosen span marks its markers. A span without markers stays unmarked.
    bool SelectedToCopy() override;
    // Staff id (list 0), begin and end marker ids (list 1), hidden byte.
    void Load(CZAZLoader& loader) override;
    // Takes the staff named in list 0, and markers of its own family named in list 1.
    void ConnectSelfTo(CScoreObject* pObject) override;

    virtual bool IsHidden() const;
    virtual void SetHiddenDirect(bool bHidden);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);
    // Rebuilds the list of pieces, one per measure from the begin to the end marker.
    virtual void CheckMeasures() = 0;
    // The check for a caller that recalculates every span it checks once all are checked: a span
    // whose check ends with its own recalculation leaves that to the caller.
    virtual void CheckMeasuresBeforeRecalculation() { CheckMeasures(); }
    // Recomputes the pieces' extents and lengths and the family's derived data.
    virtual void RecalculateSelf() = 0;
    virtual bool IsUsefull() = 0;
    // Links a marker of this span's family both ways, as begin or end by its tag.
    virtual void SetEnd(CLongChunkEnd* pMarker);
    // Unlinks a marker from this span, both ways.
    virtual void RemoveEnd(CLongChunkEnd* pMarker);
    virtual int GetSubType() const;
    virtual int GetDrawValue() const;
    // Deletes the span as an undoable step, markers first.
    virtual bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) = 0;
    virtual void AddAllTemporaryChunks(CScoreObjectList& list) = 0;
    virtual CLongChunk* GetFirstMeasureAssociation() = 0;
    virtual CLongChunk* GetLastMeasureAssociation() = 0;
    virtual void PrepareLoadData();
    // The span's record; it has no sub-records.
    virtual void Save(CZAZSaver& saver);
    virtual void SaveContents(CZAZSaver& saver, bool bCopyOnly);
    virtual void ValidateEnsPositions(CScoreOperator* pOperator);
    virtual bool HasBasePitchEx() const;
    virtual int GetBasePitchEx() const;
    virtual void SetBasePitchExDirect(int nPitchEx);
    // Only property 0, the span's main property, has a value.
    virtual int GetProperty(int nProperty) const;
    virtual void SetPropertyDirect(int nProperty, int nValue);
    virtual bool HasProperty() const;
    virtual int GetPropertyValue() const;
    virtual void SetPropertyValueDirect(int nValue);
    virtual int GetVoice() const;
    virtual void SetVoiceDirect(int nVoice);
    // How far the span's start (end) lies outside its marker for a staff line distance.
    virtual int GetBegOffset(int nLineDistance) const;
    virtual int GetEndOffset(int nLineDistance) const;
    // Marks the span to copy when its voice is -1 or one of the voices.
    virtual void ToCopyVoices(const int* pVoices, int nCount, bool bFlag);
    virtual void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource);
    virtual void Reassociate();
    virtual void ReassociateMidi();
    virtual void HighlightAssociated(bool bHighlight);
    virtual void SetUncommonNameDirect(const CString& strName);
    virtual CString GetUncommonName() const;
    virtual bool HasUncommonName() const;
    virtual bool IsComplete() const;

    // The undoable forms: with an operator that keeps a history each change runs as an atom.
    void ChangeVoice(CScoreOperator* pOperator, int nVoice);
    void SetBasePitchExOp(CScoreOperator* pOperator, int nPitchEx);
    void SetProperty(CScoreOperator* pOperator, int nProperty, int nValue);
    // Property 0, the one a kind of span is shaped by (a hairpin's opening, a pedal line's
    // height).
    void SetMainProperty(CScoreOperator* pOperator, int nValue) { SetProperty(pOperator, 0, nValue); }
    void SetUncommonName(CScoreOperator* pOperator, const CString& strName);

    CLongChunkEnd* GetBeginEnd() const { return m_pBeginEnd; }
    CLongChunkEnd* GetEndEnd() const { return m_pEndEnd; }
    // The object that carries the record of the span's staff, found by its id after loading.
    CScoreObject* GetStaffObject() const { return m_pStaff; }
    // Enters the span into a staff's list; a call with its own staff does nothing.
    bool InsertSelf(CStaff* pStaff);
    // Set by the staff that takes a span made in code.
    void SetStaffObject(CScoreObject* pStaff) { m_pStaff = pStaff; }
    // The MIDI track of the span's staff recalculates what was marked; nothing without one.
    void RecalculateAllMidi();

    // Whether a marker tag belongs to this span's family: the same three-letter stem.
    bool IsOwnMarkerTag(uint32_t markerTag) const;

    // Load-time lists for the ZAZ 1.x importer; the count is 0 while the lists are not prepared.
    void SetStaffID(uint32_t id);
    uint32_t GetStaffID_Load() const;
    void SetEndsIDs(uint32_t beginId, uint32_t endId);
    void AddAssociatedID(uint32_t id);
    size_t GetNumAssociatedIDs() const;

protected:
    // A marker and its span always point at each other: attaching a marker first detaches the
    // marker that held its place and the span it belonged to, so that destroying either side
    // never leaves the other pointing at it.
    void AttachEnd(CLongChunkEnd* pMarker);
    void DetachEnd(CLongChunkEnd* pMarker);

private:
    friend class CLongChunkEnd;

    CLongChunkEnd* m_pBeginEnd = nullptr;
    CLongChunkEnd* m_pEndEnd = nullptr;
    CScoreObject* m_pStaff = nullptr;
    bool m_bHidden = false;
};

} // namespace vq
