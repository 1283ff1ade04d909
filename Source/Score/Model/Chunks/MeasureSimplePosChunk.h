#pragma once
// A measure chunk placed freely: besides its logical position it has a vertical position, an
// extended pitch (staff step × 256 plus a fraction, and the staff it refers to).

#include "Score/Model/Chunks/MeasureChunk.h"

#include <cstdint>

namespace vq {

class CMeasureSimplePosChunk : public CMeasureChunk
{
public:
    // Staff-reference bits of an extended pitch, and the one that names the chunk's own staff.
    static constexpr int32_t kStaffReferenceMask = 0x2f000000;
    static constexpr int32_t kOwnStaff = 0x08000000;
    // The hidden byte is stored from this version on.
    static constexpr int kHiddenByteVersion = 582;

    CMeasureSimplePosChunk(uint32_t id, uint32_t tag, int32_t nBasePitchEx);

    // Base pitch and, from version 582, the hidden byte. A pitch that names no staff refers to
    // the chunk's own.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetPitchEx() const override;
    // Moves the chunk to the vertical position through SetBasePitchEx.
    void SetPitchEx(CScoreOperator* pOperator, int nPitchEx) override;
    // The undoable form: a joinable drag atom when the operator keeps a history and the chunk
    // stands in a measure, else the position is set directly.
    void SetBasePitchEx(CScoreOperator* pOperator, int32_t nPitchEx);

    int32_t GetBasePitchEx() const { return m_nBasePitchEx; }
    void SetBasePitchExDirect(int32_t nPitchEx) { m_nBasePitchEx = nPitchEx; }

private:
    int32_t m_nBasePitchEx;
};

} // namespace vq
