#pragma once
// Two-note tremolos: two consecutive stems of one voice joined by one to several beam-like
// strokes; in playback the two chords alternate quickly for the length of both. The data names
// its two stems directly (there are no markers), each stem links back to it, and one piece lies
// in every measure from the first stem's to the second stem's.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Ornaments/OrnamentPlayback.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <vector>

namespace vq {

class CLongTremoloChunkData;
class CPasteAssociationsMap;
class CScoreOperator;
class CStaff;
class CStemChunk;

class CLongTremoloChunk : public TSpanPiece<CLongTremoloChunk, CLongTremoloChunkData, CLongChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tre~");

    CLongTremoloChunk(uint32_t id, CLongTremoloChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // From the piece's begin to its end x at the measure's x origin, over a band at the staff's
    // middle.
    void CalculateChunkRectangle(int32_t nXOffset, CStaffRect& rect);
};

class CLongTremoloChunkData : public TSpanData<CLongTremoloChunk, CLongChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tre-");
    // The span property that holds the strokes.
    static constexpr int kStrokesProperty = 2;
    // "Delete tremolo".
    static constexpr uint32_t kDeleteName = 44193;

    explicit CLongTremoloChunkData(uint32_t id);
    // Lets both stems go.
    ~CLongTremoloChunkData() override;
    // The MIDI tremolo takes the MIDI notes of the last notes of its two stems again.
    void ReassociateMidi() override;

    // Span fields, the two stem ids (load-time list 2), strokes.
    void Load(CZAZLoader& loader) override;
    void PrepareLoadData() override;
    // Takes a stem named by one of the two ids whose own record names this tremolo and that no
    // other tremolo took; other objects go to the span's connection.
    void ConnectSelfTo(CScoreObject* pObject) override;
    // A tremolo that lacks a stem cannot be laid out, drawn or written: it leaves the model. One
    // that no staff took lets its stems go and stays with the loader, which deletes it.
    bool RemoveSelfIfInvalid(CScoreObjectList* pRemoved) override;
    bool IsHidden() const override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override { return IsComplete(); }
    bool IsComplete() const override;
    void SetEnd(CLongChunkEnd* pMarker) override;
    void RemoveEnd(CLongChunkEnd* pMarker) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // An incomplete tremolo writes nothing.
    void Save(CZAZSaver& saver) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetProperty(int nProperty) const override;
    void SetPropertyDirect(int nProperty, int nValue) override;
    int GetVoice() const override;

    // Stores the stem in the first free slot and links the stem back.
    void AssociateDirect(CStemChunk* pStem);
    // Clears the stem's slot and its link.
    void DeassociateDirect(CStemChunk* pStem);
    // A stem that is being destroyed: its slot is cleared, nothing else is touched.
    void ForgetStem(const CStemChunk* pStem);
    void AssociateStem(CScoreOperator* pOperator, CStemChunk* pStem);
    void DeassociateStem(CScoreOperator* pOperator, CStemChunk* pStem);
    // A new tremolo on the first stem's staff joining the two stems.
    static CLongTremoloChunkData* CreateTremolo(CScoreOperator* pOperator, CStemChunk* pFirst, CStemChunk* pSecond);
    // Stems on two staves end the tremolo; stems moved together to another staff take it along.
    void CorrectStaffAttachment(CScoreOperator* pOperator);
    // It goes into the clipboard only with both of its stems.
    bool IsToCopy() const override;
    // A copy on the target staff joining the pasted copies of both stems, with the strokes; null
    // when the paste did not bring both stems (half a tremolo cannot stand) or one of them is in
    // a tremolo already.
    CLongTremoloChunkData* PasteCopyOfSelf(CStaff* pTarget, CScoreOperator* pOperator,
                                           const CPasteAssociationsMap& map) const;

    // What the last notes of the two stems play from the start tick for their lengths; empty when
    // they play as written.
    std::vector<OrnamentPlayback::PlayedNote> Alternate(int32_t nStart, int32_t nFirstLength, int32_t nSecondLength,
                                                        int nTicksPerQuarter) const;

    CStemChunk* GetFirstStem() const { return m_pFirst; }
    CStemChunk* GetLastStem() const { return m_pSecond; }
    // The other stem, or the first stem for one that is not the first.
    CStemChunk* GetPair(const CStemChunk* pStem) const { return pStem == m_pFirst ? m_pSecond : m_pFirst; }
    bool IsInverted() const;
    int GetStrokes() const { return m_nStrokes; }
    void SetNumDirect(int nStrokes) { m_nStrokes = nStrokes; }
    int32_t GetTotalLength() const { return m_nTotalLength; }
    int32_t GetFirstEnd() const { return m_nFirstEnd; }
    int32_t GetSecondEnd() const { return m_nSecondEnd; }

private:
    CStemChunk* m_pFirst = nullptr;
    CStemChunk* m_pSecond = nullptr;
    int m_nStrokes = 1;
    int32_t m_nTotalLength = 1;
    int32_t m_nFirstEnd = 0;
    int32_t m_nSecondEnd = 0;
};

} // namespace vq
