#pragma once
// One symbol record of an older-generation (1.x) staff block, read into a plain form. The
// records carry no lengths: every tag's body is read field by field as its version lays it
// out, or the next record is lost. The getters turn the stored values into the current model's.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <cstdint>

namespace vq {

class CZAZLoader;
struct CStemArticulation;
enum BarlineType : int32_t;

namespace ZAZ1xTo2x {

// The current barline type of a 1.x barline type.
BarlineType GetBarlineType(int nType);

// Truncates toward zero, then adds 1 when the fraction left over is at least the distance to
// the next integer above: halves of positive values go up, negative values are truncated.
// pCarry, when given, takes the fraction left over.
int32_t round(double value, double* pCarry = nullptr);

// The two control points of the arc from points[0] to points[3] into points[1] (near the
// start) and points[2]; nothing changes when the ends coincide.
void VQArcPoints(tagPOINT points[4], bool bTie);
// The control points of an arc stored by its ends only: the arc runs left to right, or right
// to left when bOrder is set.
void RecalcArcPoints(const tagPOINT& a, const tagPOINT& b, bool bOrder, tagPOINT& nearA, tagPOINT& nearB, bool bTie);

} // namespace ZAZ1xTo2x

class CZAZ1xChunk
{
public:
    // Versions at which the record layouts change.
    static constexpr int kFullHeaderVersion = 285;
    static constexpr int kTextReferenceVersion = 266;
    static constexpr int kArcEndsOnlyLastVersion = 265;

    explicit CZAZ1xChunk(CZAZLoader& loader);

    // Reads one record; answers its count byte.
    int LoadChunk(int nResolution);
    void LoadBasicHeader(int nResolution);
    void LoadChunkContents(int nResolution);

    uint32_t GetTag() const { return m_nTag; }
    int GetCount() const { return m_nCount; }
    int GetFlags() const { return m_nFlags; }
    bool IsHidden() const { return (m_nFlags & kHiddenFlag) != 0; }
    int32_t GetOffset() const { return m_nOffset; }
    const CRect& GetRect() const { return m_rect; }
    const CGuitarChunkData& GetGuitarData() const { return m_guitar; }
    const tagPOINT& GetPoint(int nIndex) const { return m_points[nIndex]; }
    int32_t GetFirstValue() const { return m_nFirstValue; }
    int32_t GetSecondValue() const { return m_nSecondValue; }
    int32_t GetThirdValue() const { return m_nThirdValue; }
    int32_t GetSecondID() const { return m_nSecondID; }
    int32_t GetType() const { return m_nType; }
    int32_t GetPitchWord() const { return m_nPitch; }
    int32_t GetTextReference() const { return m_nTextReference; }
    int32_t GetArpeggioProperty() const { return m_nArpeggioProperty; }
    int32_t GetSecondCount() const { return m_nSecondCount; }
    int GetColumn() const { return m_nColumn; }
    void SetColumn(int nColumn) { m_nColumn = nColumn; }

    bool IsMultiSimpleChunk() const;
    bool IsMultiSimpleChunkPoint() const;
    bool IsSimpleChunk() const;

    int32_t GetSymbolID() const { return m_nSymbolID; }
    int32_t GetDuration() const { return m_nDuration; }
    int32_t GetNumDots() const { return m_nDots; }
    int32_t GetNumAccidentals() const { return m_nAccidentalCount; }
    int32_t GetBarlineAltNum() const { return m_nSecondCount; }
    int32_t GetDynsType() const { return m_nType; }
    int32_t GetTempoSymbolType() const { return m_nType; }
    int32_t GetPedalSymbolType() const { return m_nType; }
    int32_t GetRehearsalType() const { return m_nType - 1; }
    // The voice's remainder by 4, signed: a record without a voice answers -1.
    int32_t GetVoice() const { return m_nVoice % 4; }
    int32_t GetPitch() const { return m_nPitch >> 8; }
    int32_t GetAccidental() const;
    bool IsRest() const;
    bool IsStemUp() const;
    void GetTimeSignatureData(int& nNumerator, int& nDenominator) const;
    bool IsCrescendo() const { return m_nType == 1; }
    bool IsAccelerando() const { return m_nType == 4; }
    int32_t GetClefType() const { return m_nType & ~0x80; }
    bool IsClefChange() const { return (m_nType & 0x80) != 0; }
    BarlineType GetBarlineType() const;
    bool IsBarlineAltEnd() const { return m_nAccidentalCount > 15; }
    // Bit k - 1 for each ending number k the barline starts; numbers past 32 have no bit.
    uint32_t GetBarlineAltEndSheme() const;
    void GetTupletData(int& nFirst, int& nSecond, CString& strText) const;
    CStemArticulation GetStemArticulation() const;
    // -1 above, 0 none, +1 below.
    int GetFermata() const;

private:
    static constexpr int kHiddenFlag = 2;

    void Skip(int nBytes);
    int32_t U8();
    int32_t U16();
    int32_t S16();
    int32_t Scaled(int32_t value) const;
    void ReadArcPoints();

    CZAZLoader* m_pLoader;
    int m_nResolution = 0;
    uint32_t m_nTag = 0;
    int m_nCount = 0;
    int m_nFlags = 0;
    int32_t m_nOffset = 0;
    CRect m_rect{0, 0, 0, 0};
    CGuitarChunkData m_guitar;
    int32_t m_nType = 0;
    int32_t m_nSymbolID = 0;
    // Also the pedal line's step count.
    int32_t m_nSecondID = 0;
    int32_t m_nAccidentalKind = 0;
    int32_t m_nAccidentalCount = 0;
    int32_t m_nSecondCount = 0;
    int32_t m_nPitch = 0;
    int32_t m_nDuration = 0;
    int32_t m_nDots = 0;
    int32_t m_nVoice = 0;
    // A pedal step's x offset and step index are the first and second value.
    int32_t m_nFirstValue = 0;
    int32_t m_nSecondValue = 0;
    int32_t m_nThirdValue = 0;
    uint8_t m_nStemFlags = 0;
    int32_t m_nArticulation1 = 0;
    int32_t m_nArticulation2 = 0;
    int32_t m_nArticulation3 = 0;
    int32_t m_nArticulation4 = 0;
    int32_t m_nStemFlags2 = 0;
    int32_t m_nTremolo = 0;
    int32_t m_nTextReference = 0;
    int32_t m_nArpeggioProperty = 0;
    tagPOINT m_points[4] = {};
    int m_nColumn = -1;
};

} // namespace vq
