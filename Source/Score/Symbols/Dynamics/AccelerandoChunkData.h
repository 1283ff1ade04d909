#pragma once
// Gradual changes of tempo over a stretch of one staff: accelerando, decelerando, ritardando or
// a text of the user's, drawn as a word with a dashed continuation line ("acc-"). Playback scales
// the tempo in force at the span's start from a begin to an end percentage in ten steps and
// restores it at the span's end.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <vector>

namespace vq {

class CAccelerandoChunk;
class CMeasure;
class CMidiAccelerando;
class CVerticalEventChunk;

// The base of the tempo spans: the vertical events under the span, its height and two values
// in percent of the tempo in force.
class CTempoChunkData : public CLongChunkData
{
public:
    CTempoChunkData(uint32_t id, uint32_t tag);
    // Every listed event forgets the span.
    ~CTempoChunkData() override;

    // Span base fields, then the base extended pitch.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool HasBasePitchEx() const override;
    int GetBasePitchEx() const override;
    void SetBasePitchExDirect(int nPitchEx) override;
    // Highlights or unhighlights the vertical events under the span.
    void HighlightAssociated(bool bHighlight) override;

    virtual int GetBeginValue() const;
    virtual int GetEndValue() const;
    // The direct setters; values are kept within what the file's 16 bits hold.
    virtual void SetBeginValue(int nValue);
    virtual void SetEndValue(int nValue);

    // The vertical events under the span, in staff order, as the last check of the span found
    // them; each of them lists the span too.
    const std::vector<CVerticalEventChunk*>& GetAssociatedEvents() const { return m_events; }
    CVerticalEventChunk* GetFirstVerticalEvent() const { return m_events.empty() ? nullptr : m_events.front(); }
    CVerticalEventChunk* GetLastVerticalEvent() const { return m_events.empty() ? nullptr : m_events.back(); }
    bool IsVerticalEventListEmpty() const { return m_events.empty(); }
    // The span's halves of the link; the event's AssociateTempoSymbol and DeassociateTempoSymbol
    // call them.
    void AssociateVE(CVerticalEventChunk* pEvent);
    void DeassociateVE(CVerticalEventChunk* pEvent);
    void DeassociateAllVEs();
    // Lists anew the events from the begin marker on along the staff, up to the end marker or
    // the staff's end; nothing without a begin marker.
    void ReassociateVEs();

    // Where the span sounds in the MIDI mirror: the absolute time of its first event, and the
    // end of its last event's longest duration; 0 without an event in a mirrored system.
    int64_t GetBeginMidiAbsTime() const;
    int64_t GetEndMidiAbsTime() const;
    // The group gets the notes of every listed event anew.
    void ReassociateMidi() override;
    // The tempo ramp of the mirror; the span owns it.
    CMidiAccelerando* GetCorrespondingMidiAccelerando() const;
    void SetCorrespondingMidiAccelerando(CMidiAccelerando* pGroup);

protected:
    // The group takes (or lets go of) the MIDI notes of the event's stems and its measure
    // recalculates; the ramp follows new values.
    void MirrorEventNotes(CVerticalEventChunk* pEvent, bool bInsert);
    // The same for every listed event at once: the group looks its measures up once.
    void MirrorEventsNotes();
    void RecalculateMidiRamp();

    int32_t m_nBasePitchEx = 0;
    int32_t m_nBeginValue = 0;
    int32_t m_nEndValue = 0;

private:
    std::vector<CVerticalEventChunk*> m_events;
    // The events are being listed anew; the group follows once they all are.
    bool m_bListing = false;
};

class CAccelerandoChunkData : public TSpanData<CAccelerandoChunk, CTempoChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("acc-");
    static constexpr int kAccelerando = 3;
    static constexpr int kDecelerando = 4;
    static constexpr int kRitardando = 9;
    // "Delete accelerando", "Delete descelerando".
    static constexpr uint32_t kDeleteAccelerandoName = 44059;
    static constexpr uint32_t kDeleteDecelerandoName = 44061;
    static constexpr int32_t kDefaultBasePitchEx = 0x08801000;
    // Files before this version carry no free text.
    static constexpr int kTextVersion = 577;

    // A sub-type other than 3, 4 and 9 becomes 3 with the values 100 and 150.
    CAccelerandoChunkData(uint32_t id, int nSubType);
    ~CAccelerandoChunkData() override;

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    void SetEnd(CLongChunkEnd* pMarker) override;
    int GetSubType() const override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    int GetEndOffset(int nUnit) const override;
    void SetUncommonNameDirect(const CString& strName) override;
    CString GetUncommonName() const override;
    // The source's height, values and text.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    // The undoable form: one atom when the operator keeps a history.
    void ChangeBeginEndValues(CScoreOperator* pOperator, int nBegin, int nEnd);

    static CAccelerandoChunkData* Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                         int32_t x2, int nSubType);

private:
    int32_t m_nSubType;
    CString m_strText;
    bool m_bLoading = false;
};

class CAccelerandoChunk : public CSpanPiece<CAccelerandoChunk, CAccelerandoChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("acc~");

    CAccelerandoChunk(uint32_t id, CAccelerandoChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;

    void CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect);
};

} // namespace vq
