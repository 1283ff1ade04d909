#pragma once
// A drag handle of a symbol on a line staff: the ends of a slur, a span's markers, a note's
// height. The chunk makes its handles when its line staff's handles are first asked for after
// a layout, and keeps their indexes; the records live in a pool of the score and go back there
// when the chunk goes or the layout is rebuilt.

#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/RectManager.h"

#include <cstdint>
#include <vector>

namespace vq {

class CChunk;
class CScoreOperator;
class CZAZStaff;

// What a drag of a handle changes: 1 vertical only, 2 horizontal only, 3 both.
enum ESMoveType : int32_t
{
    kESMoveVertical = 1,
    kESMoveHorizontal = 2,
    kESMoveFree = 3,
};

// Finds a handle again after its line staff rebuilt them: the owning symbol's key (its id, the
// span's for a span piece; 0 without a symbol), what the handle moves and which of the
// symbol's handles it is.
struct EditShapeKey
{
    uint32_t nChunkKey = 0;
    int32_t moveType = 0;
    int32_t nChunkIndex = 0;

    bool operator==(const EditShapeKey&) const = default;
};

class CEditShapePoint
{
public:
    using Pool = CRectManager<CEditShapePoint>;
    // The chunk moves itself from an x relative to the line staff (span pieces and pedal-line
    // steps, which may change measure), rather than from a position inside its own measure.
    static constexpr int32_t kStaffRelativeX = 2;

    void Initialize(Pool* pPool, int32_t nIndex);
    // Stores the handle and registers it with the chunk, which gives it back when it goes.
    void Set(int32_t x, int32_t y, ESMoveType moveType, CChunk* pChunk, int32_t nChunkIndex)
    {
        m_x = x;
        m_y = y;
        m_nMoveType = static_cast<uint16_t>(moveType);
        m_nChunkIndex = nChunkIndex;
        // A reused handle set by its former chunk goes to the end of the chunk's list, where a
        // handle taken anew would be put.
        if (m_nReuseStamp == kReusedUnset && pChunk && pChunk == m_pChunk) {
            m_nReuseStamp = 0;
            pChunk->MoveEditShapePointToEnd(m_nIndex);
            return;
        }
        SetOtherChunk(pChunk);
    }
    // The chunk, the line staff and the partner forget the handle; called by the pool when it is
    // given back.
    void Free();
    // A line staff laying out its handles again marks those it holds; a marked handle is taken
    // again (Reuse) in place of a free one and ends as a handle taken anew: unpaired until its
    // symbol pairs it, and last in its chunk's list once a chunk sets it.
    void MarkReusable(uint32_t nStamp) { m_nReuseStamp = nStamp; }
    bool IsReusable(uint32_t nStamp) const { return m_pManager && m_nReuseStamp == nStamp; }
    void Reuse()
    {
        // As a handle given back and taken anew, but still listed by its chunk until it is set.
        if (CEditShapePoint* pPair = GetPair(); pPair && pPair->m_nPair == m_nIndex)
            pPair->m_nPair = -1;
        m_pStaff = nullptr;
        m_nDrawnX = 0;
        m_nDrawnY = 0;
        m_nFlags = 0;
        m_nOffset = 0;
        m_nPair = -1;
        m_nReuseStamp = kReusedUnset;
    }
    // Pairs the two handles both ways; an earlier partner of either is unpaired.
    void ConnectWith(int32_t nIndex)
    {
        // Symbols pair the handles they have just taken, which have no partner yet.
        if (m_pManager && nIndex != m_nIndex && m_nPair < 0) {
            CEditShapePoint& other = (*m_pManager)[nIndex];
            if (other.m_nPair < 0) {
                m_nPair = nIndex;
                other.m_nPair = m_nIndex;
                return;
            }
        }
        ConnectWithPaired(nIndex);
    }
    CEditShapePoint* GetPair() const { return m_nPair < 0 || !m_pManager ? nullptr : &(*m_pManager)[m_nPair]; }
    EditShapeKey GetKey() const;

    // Only handles of selected symbols take part in a move of several handles at once.
    bool ReadyForMultiMove() const;
    // A drag of the handle starts: a span lights the symbols it is attached to.
    void BeginDraging();
    // A drag to (x, y) in the frame of the handle's own position (x from the line staff's left
    // edge, y an extended pitch). A handle of a selected symbol on a line staff moves every
    // selected handle of its kind on that staff by the same offset.
    void MovePointTo(int32_t x, int32_t y, CScoreOperator* pOperator);
    void MovePointBy(int32_t dx, int32_t dy, CScoreOperator* pOperator);
    // Lets the symbol move itself so that the handle lies at (x, y), the x made a position
    // inside a measure unless the symbol moves itself along the line; answers whether it moved.
    bool RealizeMovePointTo(int32_t x, int32_t y, CScoreOperator* pOperator);

    int32_t GetIndex() const { return m_nIndex; }
    Pool* GetPool() const { return m_pManager; }
    CChunk* GetChunk() const { return m_pChunk; }
    CZAZStaff* GetStaff() const { return m_pStaff; }
    void SetStaff(CZAZStaff* pStaff) { m_pStaff = pStaff; }
    int32_t GetChunkIndex() const { return m_nChunkIndex; }
    ESMoveType GetMoveType() const { return static_cast<ESMoveType>(m_nMoveType); }
    int32_t GetPairIndex() const { return m_nPair; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetFlags() const { return m_nFlags; }
    void SetFlags(int32_t nFlags) { m_nFlags = static_cast<uint16_t>(nFlags); }
    bool IsStaffRelative() const { return (m_nFlags & kStaffRelativeX) != 0; }
    // How far the handle sits from the place its drag moves: a span's end drawn beyond its
    // marker is dragged at the drawn end, and the marker lands this much nearer.
    int32_t GetOffset() const { return m_nOffset; }
    void SetOffset(int32_t nOffset) { m_nOffset = nOffset; }

    int32_t m_nDrawnX = 0;
    int32_t m_nDrawnY = 0;

private:
    // ConnectWith where either handle may have a partner.
    void ConnectWithPaired(int32_t nIndex);
    // Set's chunk for a handle that is new, or reused and set by another chunk than its former
    // one (or none).
    void SetOtherChunk(CChunk* pChunk);

    // A first layout makes a handle or two for nearly every symbol of every line: the pointers
    // first, then the 4-byte fields, and the move type and flags in two bytes each, so that no
    // padding is left and a handle takes 64 bytes.
    Pool* m_pManager = nullptr;
    CZAZStaff* m_pStaff = nullptr;
    CChunk* m_pChunk = nullptr;
    int32_t m_nIndex = -1;
    int32_t m_nChunkIndex = 0;
    int32_t m_nPair = -1;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nOffset = 0;
    // The stamp of the layout that may take the handle again; kReusedUnset from its reuse until
    // it is set.
    uint32_t m_nReuseStamp = 0;
    static constexpr uint32_t kReusedUnset = UINT32_MAX;
    uint16_t m_nMoveType = kESMoveFree;
    uint16_t m_nFlags = 0;
    static_assert(kESMoveFree <= UINT16_MAX && kStaffRelativeX <= UINT16_MAX);
};

static_assert(sizeof(CEditShapePoint) <= 64, "a handle's fields are packed");

using EditPointIndexList = std::vector<int>;

// Takes a handle for the chunk, sets it, appends it to the list and answers its index; every
// symbol's handles are taken through here, so the call is spared.
[[gnu::always_inline]] inline int TakeEditPoint(CEditShapePoint::Pool& pool, EditPointIndexList& list, CChunk* pChunk,
                                                int32_t x, int32_t y, int nMoveType, int nKind)
{
    const auto taken = pool.TakeRecord();
    taken.record.Set(x, y, static_cast<ESMoveType>(nMoveType), pChunk, nKind);
    list.push_back(taken.nIndex);
    return taken.nIndex;
}
// The same for a handle whose chunk moves itself from a staff-relative x, with its offset.
int TakeStaffRelativeEditPoint(CEditShapePoint::Pool& pool, EditPointIndexList& list, CChunk* pChunk, int32_t x,
                               int32_t y, int nMoveType, int nKind, int32_t nOffset);

} // namespace vq
