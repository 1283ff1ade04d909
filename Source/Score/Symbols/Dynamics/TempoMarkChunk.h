#pragma once
// Three freely placed chunks that set the playback tempo at a point of a staff: the metronome
// mark ("temk", a note value with dots = count), the tempo rubato mark ("temr", a change in per
// mille of the tempo before it) and the tempo symbol ("temp", a tempo word or a text with a tempo
// in beats per minute). The MIDI side reads and edits each through ITempoChange.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"

#include <cstdint>

namespace vq {

class CMidiTempo;

class CMeasure;
class CMidiSystem;
class CPasteAssociationsMap;

class ITempoChange
{
public:
    virtual ~ITempoChange() = default;
    // Quarter notes per minute.
    virtual int GetBPM() const = 0;
    virtual void OpSetBPM(CScoreOperator* pOperator, int64_t nBPM) = 0;
    // Where the tempo takes effect: the score time position, from the system's start, of the
    // symbol's place in its measure.
    virtual uint32_t GetMidiTimePos() const = 0;
    // Moves the symbol, undoably, to the score time position (from the system's start) of the
    // score system that the MIDI system mirrors; a symbol that cannot move stays.
    virtual void OpSetMidiTimePos(CScoreOperator*, CMidiSystem*, int64_t) {}
};

class CTempoMarkChunk : public CMeasureSimplePosChunk, public ITempoChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("temk");
    static constexpr int32_t kDefaultPitchEx = 0x08800C00;
    // A quarter note in tempo units.
    static constexpr int32_t kQuarterLength = 0x4000;
    // The note values (breve to hundred-twenty-eighth) and dots a mark may carry: the lengths
    // stay exact and non-zero.
    static constexpr int32_t kMinValue = 1;
    static constexpr int32_t kMaxValue = 9;
    static constexpr int32_t kMaxDots = 6;
    // "Remove tempo mark".
    static constexpr uint32_t kRemoveTempoMarkName = 44097;
    // Files before this version have no shown byte.
    static constexpr int kShownVersion = 522;

    explicit CTempoMarkChunk(uint32_t id);
    // A new mark at the horizontal position (0 to 32768) of the measure, recorded when the
    // operator keeps a history; none when it could not be placed.
    static CTempoMarkChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id);
    // The MIDI tempo the conversion made for the mark; none before it.
    CMidiTempo* GetCorrespondingMidiTempo() const;

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    int GetBPM() const override;
    void OpSetBPM(CScoreOperator* pOperator, int64_t nBPM) override;
    uint32_t GetMidiTimePos() const override;
    // Into its staff's measure of that system, at the horizontal place of the position.
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos) override;

    // The length of a note value with dots in tempo units; 0 from value 19 on.
    static int32_t GetAbsBaseTime(int32_t nValue, int32_t nDots);

    // The direct setter; value and dots are kept in their ranges, the count in 16 bits.
    void SetData(int32_t nValue, int32_t nDots, int32_t nCount, bool bShown);
    void GetData(int32_t& nValue, int32_t& nDots, int32_t& nCount) const;
    bool IsShown() const { return m_bShown; }
    // The mark's rectangle in a measure drawn from x offset X with its begin zone and inside
    // width, for a symbol width; none (false) for a mark that is not shown.
    bool CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone, int32_t nInsideWidth,
                                 CStaffRect& rect);
    // The undoable form.
    void ChangeData(CScoreOperator* pOperator, int32_t nValue, int32_t nDots, int32_t nCount);

private:
    int32_t m_nValue = 4;
    int32_t m_nDots = 0;
    int32_t m_nCount = 120;
    bool m_bShown = true;
};

class CTempoRubatoChunk : public CMeasureSimplePosChunk, public ITempoChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("temr");
    static constexpr int32_t kDefaultPitchEx = 0x08800C00;
    static constexpr int32_t kMaxPermill = 150;
    // The tempo controller lane: a band of pitches whose middle is value 0.
    static constexpr int32_t kLaneLow = 0x7FF900;
    static constexpr int32_t kLaneHigh = 0x800F00;
    static constexpr int32_t kLaneSpan = kLaneHigh - kLaneLow;
    // The base tempo of a mark that is not placed in a score.
    static constexpr int32_t kUnplacedBaseBPM = 120;

    explicit CTempoRubatoChunk(uint32_t id);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    int GetBPM() const override;
    // Nothing happens for the present tempo or for a base below 1 bpm.
    void OpSetBPM(CScoreOperator* pOperator, int64_t nBPM) override;
    uint32_t GetMidiTimePos() const override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos) override;

    // The tempo of the nearest metronome mark or tempo symbol before the mark in its part.
    int GetBaseBPM() const;
    static int32_t GetPitchForPermill(int32_t nValue);
    static int32_t GetPermillForPitch(int32_t nPitchEx);

    void CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone, int32_t nInsideWidth,
                                 CStaffRect& rect);
    void SetData(int32_t nValue) { m_nValue = nValue; }
    void GetData(int32_t& nValue) const { nValue = m_nValue; }
    void ChangeData(CScoreOperator* pOperator, int32_t nValue);
    // A point of the value at a position of a measure; undoable with an operator that keeps a
    // history.
    static CTempoRubatoChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id,
                                     int32_t nPermill);

private:
    int32_t m_nValue = 0;
};

class CTempoSymbolChunk : public CSimpleMeasureChunk, public ITempoChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("temp");
    static constexpr int32_t kDefaultPitchEx = 0x08800C00;
    static constexpr int32_t kMinKind = 1;
    static constexpr int32_t kMaxKind = 9;

    // The kind is limited to 1..9; its tempo comes from the kind's setting.
    CTempoSymbolChunk(uint32_t id, int32_t nKind);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void SetUncommonNameDirect(const CString& strName) override;
    CString GetUncommonName() const override;
    void CheckLen() override;
    // The value, or the score's default tempo for 0.
    int GetBPM() const override;
    void OpSetBPM(CScoreOperator* pOperator, int64_t nBPM) override;
    uint32_t GetMidiTimePos() const override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos) override;

    int32_t GetValue() const { return m_nValue; }
    // The direct setter; the value is kept within the file's 16 bits.
    void SetValue(int32_t nValue);
    void ChangeValue(CScoreOperator* pOperator, int32_t nValue);
    // A copy with its kind, position (shifted), vertical place, text and value. Metronome and
    // rubato marks are never pasted.
    CTempoSymbolChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                       int32_t nOffset) const;

private:
    CString m_strText;
    int32_t m_nValue;
};

} // namespace vq
