#pragma once
// Octave lines: a passage of one staff that sounds an octave higher ("8va") or lower ("8vb") than
// written. The written notes stay where they are; every stem under the line lists it, and the
// stem's octave shift moves the MIDI pitch of its notes by twelve semitones per line.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Notes/StemLineChunkData.h"

#include <cstdint>

namespace vq {

class CAll8ChunkData;
class CMeasure;

class CAll8Chunk : public TStemLinePiece<CAll8Chunk, CAll8ChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("al8~");

    CAll8Chunk(uint32_t id, CAll8ChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
};

class CAll8ChunkData : public TStemLineData<CAll8ChunkData, CAll8Chunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("al8-");
    static constexpr int kOttavaAlto = 5;
    static constexpr int kOttavaBasso = 6;
    // "Ottava alto", "Ottava basso".
    static constexpr int kCommandAlto = 16546;
    static constexpr int kCommandBasso = 16547;
    // "Delete ottava alto", "Delete ottava baso".
    static constexpr uint32_t kDeleteAltoName = 44073;
    static constexpr uint32_t kDeleteBassoName = 44075;
    // Six staff steps below the reference position, sixteen above.
    static constexpr int32_t kDefaultBaseBelow = 0x087FFA00;
    static constexpr int32_t kDefaultBase = 0x08801000;

    CAll8ChunkData(uint32_t id, int nSubType);
    // Lets its stems go.
    ~CAll8ChunkData() override;

    // Span fields, sub-type, voice, base.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetSubType() const override { return m_nSubType; }
    void SetSubTypeDirect(int nSubType) { m_nSubType = nSubType; }
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // Only the voice: a copy stands at the default height of its sub-type.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    // Every sub-type but 8va lowers.
    bool IsAlto() const { return m_nSubType == kOttavaAlto; }
    static int32_t GetDefaultBase(int nSubType) { return nSubType == kOttavaBasso ? kDefaultBaseBelow : kDefaultBase; }

    // A new line with its markers at the logical positions of the two measures; null when the
    // measures lie on two staves or no id can be had.
    static CAll8ChunkData* Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                  int32_t nEnd, int nSubType);

protected:
    void LinkStem(CStemChunk* pStem) override;
    void UnlinkStem(CStemChunk* pStem) override;

private:
    int m_nSubType;
};

} // namespace vq
