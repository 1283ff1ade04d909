// The pieces of a span lay out their lengths from the span's two ends. A damaged file gives ends
// anywhere in the int range; the lengths must stay in it rather than wrap, which would give a
// span a negative length, or one of 1, to divide its positions by.

#include "Score/Symbols/Spans/SpanPieces.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace vq {
namespace {

// A piece outside any measure: its measure's width is 0, so only the span's ends give lengths.
struct LoosePiece
{
    CScoreObject* GetParentMeasureObject() const { return nullptr; }
    void SetExtent(int32_t nBegin, int32_t nEnd)
    {
        nBeginX = nBegin;
        nEndX = nEnd;
    }
    void SetLengths(int32_t nPrev, int32_t nNext)
    {
        nPrevLength = nPrev;
        nNextLength = nNext;
    }
    int32_t GetBeginX() const { return nBeginX; }
    int32_t GetEndX() const { return nEndX; }
    int32_t GetPrevLength() const { return nPrevLength; }

    int32_t nBeginX = 0;
    int32_t nEndX = 0;
    int32_t nPrevLength = 0;
    int32_t nNextLength = 0;
};

TEST(SpanPiecesTest, LengthsStayInTheIntRangeWhateverTheEnds)
{
    struct Case
    {
        const char* name;
        int nPieces;
        int32_t nBeginX;
        int32_t nEndX;
        int32_t nTotal;
    };
    const Case cases[] = {
        {"one piece, ends in range", 1, 100, 400, 300},
        {"two pieces, ends in range", 2, -300, 400, 700},
        {"one piece from the lowest to the highest x", 1, INT32_MIN, INT32_MAX, INT32_MAX},
        {"two pieces from the lowest to the highest x", 2, INT32_MIN, INT32_MAX, INT32_MAX},
        {"three pieces ending at the highest x", 3, -10, INT32_MAX, INT32_MAX},
        {"an end before the start", 1, INT32_MAX, INT32_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LoosePiece> store(static_cast<size_t>(c.nPieces));
        std::vector<LoosePiece*> pieces;
        for (LoosePiece& piece : store)
            pieces.push_back(&piece);
        EXPECT_EQ(LayOutSpanPieces(pieces, c.nBeginX, c.nEndX), c.nTotal);
        for (const LoosePiece* pPiece : pieces) {
            EXPECT_GE(pPiece->nPrevLength, 0);
            EXPECT_GE(pPiece->nNextLength, 0);
        }
    }
}

} // namespace
} // namespace vq
