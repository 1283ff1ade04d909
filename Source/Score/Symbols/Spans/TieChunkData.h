#pragma once
// A tie: an arc that joins two notes of the same pitch so that they sound as one, with one
// piece in every measure from the begin note's to the end note's. The notes link back to it.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/ArcChunkData.h"
#include "Score/Symbols/Spans/NotePairSpan.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CStaffRect;
class CTieChunkData;
class CZAZStaff;

class CTieChunk : public TSpanPiece<CTieChunk, CTieChunkData, CArcChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tie~");

    CTieChunk(uint32_t id, CTieChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;

    // What the drawing knows of the piece's rectangle on its line.
    struct LinePlace
    {
        int32_t left = 0;
        int32_t right = 0;
        int32_t lineWidth = 0;
        int lineDistance = 0;
        // The line distance of the piece's own staff, and its measure's current values.
        int ownLineDistance = 0;
        int measureLineDistance = 0;
        int32_t beginZoneWidth = 0;
        // The tie's length on this line before and after the piece.
        int32_t before = 0;
        int32_t after = 0;
        int32_t width = 0;
    };

    // One arc per line: a piece that starts a line continues the tie from half a line distance
    // before the end of the begin zone without the begin inset; one that ends a line runs to its
    // end without the end inset.
    std::array<CArcPoint, 4> CalculateDrawingPoints(const LinePlace& place) const;

    // From the piece's begin to its end x at the measure's page x, over the curve; the line
    // is nLineWidth wide. The lengths in the line are computed again when next drawn.
    void CalculateChunkRectangle(int32_t nMeasureX, int32_t nLineWidth, CStaffRect& rect);
    // The line staff of the piece's latest rectangle; null without one.
    CZAZStaff* GetLineStaff() const;
    // The width of the piece's latest rectangle on that line staff; 0 without one.
    int32_t GetRectWidth(const CZAZStaff* pLine) const;
    // The tie's length in the same line before and after the piece; -1 until computed.
    int32_t GetLengthBeforeInLine() const { return m_nLineBefore; }
    int32_t GetLengthAfterInLine() const { return m_nLineAfter; }
    void SetLengthBeforeInLine(int32_t nLength) { m_nLineBefore = nLength; }
    void SetLengthAfterInLine(int32_t nLength) { m_nLineAfter = nLength; }

private:
    int32_t m_nLineWidth = 0;
    int32_t m_nLineBefore = -1;
    int32_t m_nLineAfter = -1;
};

class CTieChunkData : public TNotePairSpan<CTieChunkData, CTieChunk, CArcChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tie-");
    // Property 1: 1 below the noteheads bending down, 0 above bending up.
    static constexpr int kPropertyDirection = 1;
    static constexpr int32_t kHeightOffset = 288;

    explicit CTieChunkData(uint32_t id);
    // Clears the links of its notes, end note first.
    ~CTieChunkData() override;

    // Arc fields, begin and end note ids, direction.
    void Load(CZAZLoader& loader) override;
    bool IsHidden() const override;
    void RecalculateSelf() override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetProperty(int nProperty) const override;
    void SetPropertyDirect(int nProperty, int nValue) override;
    int GetVoice() const override;

    bool IsValid() const;
    // The tie's first and last piece, in the begin and the end note's measure; null without.
    CTieChunk* GetFirstMeasureAssociacion() const { return GetPieces().empty() ? nullptr : GetPieces().front(); }
    CTieChunk* GetLastMeasureAssociacion() const { return GetPieces().empty() ? nullptr : GetPieces().back(); }
    // Whether the note lies on this tie, searching back (-1), forward (1) or both ways (0).
    bool IsOnTie(const CNoteChunk* pNote, int nWay) const;
    int GetDirection() const { return m_nDirection; }

    // The bend for a length c with line distance a: 48 below a, 128 below 4a, 256 up to 8a,
    // 512 up to 16a, 768 beyond.
    static int32_t CalculateBend(int32_t nLineDistance, int32_t nLength);
    int32_t CalculateDeltaX(int32_t nLength) const { return nLength / 3; }
    // The bend, negative for a tie below the notes.
    int32_t CalculateDeltaY(int32_t nLineDistance, int32_t nLength) const;
    void RecalculateControllPoints();
    // Every piece on the line of the given piece's rectangle takes the summed widths of the
    // earlier (later) pieces on that line; pieces on other lines are left alone.
    void CalculatePrevLengthInStaff(const CTieChunk* pPiece);
    void CalculateNextLengthInStaff(const CTieChunk* pPiece);
    double GetBeginInset() const { return m_fBeginInset; }
    double GetEndInset() const { return m_fEndInset; }

protected:
    // Two different notes that name it back, on a chain without a loop. Every tie of a file
    // decides before any leaves, so a loop drops all of its ties.
    bool IsSound() const override;

private:
    uint8_t m_nDirection = 1;
    double m_fBeginInset = 1.2;
    double m_fEndInset = 0.2;
};

} // namespace vq
