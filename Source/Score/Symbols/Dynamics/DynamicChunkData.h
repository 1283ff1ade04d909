#pragma once
// Gradual changes of loudness over a stretch of one staff: the crescendo text ("cre-", a word or
// a text of the user's with a dashed continuation line) and the hairpin ("dyn-", a wedge). The
// span keeps its two levels in per mille of the base velocity of its first note; playback puts
// the notes under it on a straight line between the two velocities.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <vector>

namespace vq {

class CDynamicCommonChunk;
class CMeasure;
class CStemChunk;
class CMidiCrescendo;
class CEditShapePoint;

class CDynamicCommonChunkData : public TSpanData<CDynamicCommonChunk, CLongChunkData>
{
public:
    // The four tags of a span kind.
    class ChunkTypes
    {
    public:
        virtual ~ChunkTypes() = default;
        virtual uint32_t GetPieceTag() const = 0;
        virtual uint32_t GetDataTag() const = 0;
        virtual uint32_t GetBeginTag() const = 0;
        virtual uint32_t GetEndTag() const = 0;
    };
    static const ChunkTypes& CrescendoTypes();
    static const ChunkTypes& HairpinTypes();

    static constexpr int kCrescendo = 1;
    static constexpr int kDecrescendo = 2;
    // "Delete crescendo", "Delete decrescendo".
    static constexpr uint32_t kDeleteCrescendoName = 44063;
    static constexpr uint32_t kDeleteDecrescendoName = 44065;
    static constexpr int32_t kDefaultBasePitchEx = 0x08801000;
    // Files before this version carry no voice byte.
    static constexpr int kVoiceVersion = 524;

    CDynamicCommonChunkData(uint32_t id, const ChunkTypes& types, int nSubType);
    // Takes its pieces out of their measures and lets go of its markers.
    ~CDynamicCommonChunkData() override;
    // The MIDI crescendo takes the MIDI notes of every note of its stems again.
    void ReassociateMidi() override;
    CMidiCrescendo* GetCorrespondingMidiCrescendo() const;
    void SetCorrespondingMidiCrescendo(CMidiCrescendo* pGroup);
    // After a change of level or velocity: the MIDI crescendo plays again everywhere it reaches.
    void RecalculateCorrespondingMidi();

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    // A marker set outside loading lays the span out again.
    void SetEnd(CLongChunkEnd* pMarker) override;
    int GetSubType() const override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool HasBasePitchEx() const override;
    int GetBasePitchEx() const override;
    void SetBasePitchExDirect(int nPitchEx) override;
    int GetVoice() const override;
    void SetVoiceDirect(int nVoice) override;
    int GetEndOffset(int nUnit) const override;
    // A change of voice collects the stems again.
    void Reassociate() override;
    // Highlights or unhighlights the stems under the span.
    void HighlightAssociated(bool bHighlight) override;

    virtual CDynamicCommonChunk* CreateChunkFromSelf(uint32_t id) = 0;
    virtual int GetBeginVelocity() const = 0;
    virtual int GetEndVelocity() const = 0;

    // The stems of the span's voice (or of all voices) between its markers, in staff order;
    // rests and tablature stems never.
    std::vector<CStemChunk*> GetAssociatedStems() const;
    // The stems the span was last laid over, each of which lists the span in turn; taken again
    // whenever the span checks its measures.
    void AssociateStem(CStemChunk* pStem);
    void DeassociateStem(CStemChunk* pStem);
    const std::vector<CStemChunk*>& GetStems() const { return m_stems; }
    CStemChunk* GetFirstStem() const { return m_pFirstStem; }

    const ChunkTypes& GetTypes() const { return *m_pTypes; }

    // Makes a span of the kind from x1 in the first measure to x2 in the second: the data in the
    // first measure's staff, then its begin and end markers. Null without a staff.
    static CDynamicCommonChunkData* Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                           int32_t x2, const ChunkTypes& types, int nSubType);

protected:
    // What undo needs to restore the span after its deletion, recorded before it.
    virtual void RecordState(CScoreOperator* pOperator) = 0;
    uint32_t GetDeleteNameID() const;

private:
    void ReassociateStems();
    // The MIDI crescendo takes (or lets go of) the MIDI notes of the stem's notes at once, so
    // that a change of the stems plays before the mirror's next rebuild; the stem's measure
    // plays again.
    void FollowStemInMidi(CStemChunk* pStem, bool bJoin);

    const ChunkTypes* m_pTypes;
    std::vector<CStemChunk*> m_stems;
    // The first of them, kept beside the span's values: every recalculation of a measure the
    // span covers asks for its base velocity, and the list lies elsewhere.
    CStemChunk* m_pFirstStem = nullptr;
    int m_nSubType;
    int m_nVoice = -1;
    int m_nBasePitchEx = kDefaultBasePitchEx;
    bool m_bLoading = false;
};

class CRelativeDynamicChunkData : public CDynamicCommonChunkData
{
public:
    static constexpr int32_t kNeutralLevel = 1000;
    // Levels are 16 bits from this version on; before, one byte where 85 meant 1000.
    static constexpr int kWideLevelsVersion = 586;
    static constexpr int32_t kOldNeutralByte = 85;

    CRelativeDynamicChunkData(uint32_t id, const ChunkTypes& types, int nSubType);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetBeginVelocity() const override;
    int GetEndVelocity() const override;

    int32_t GetBeginPermill() const { return m_nBeginLevel; }
    int32_t GetEndPermill() const { return m_nEndLevel; }
    // The direct setters; levels are kept within what the file's 16 bits hold.
    void SetBeginPermill(int32_t nLevel);
    void SetEndPermill(int32_t nLevel);
    // The undoable form: one atom when the operator keeps a history.
    void ChangeBeginEndPermill(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd);
    // The stored base velocity of the first note of the first listed stem that has one; 85
    // without any.
    int GetBaseVelocity() const;
    // (base × level + 500) / 1000, within 0..127.
    static int VelocityForLevel(int nBase, int32_t nLevel);

protected:
    // Load reads the fields of the relative span up to and including the levels.
    void LoadLevels(CZAZLoader& loader);

private:
    int32_t m_nBeginLevel = kNeutralLevel;
    int32_t m_nEndLevel = kNeutralLevel;
};

class CCrescendoChunkData : public CRelativeDynamicChunkData
{
public:
    static constexpr uint32_t kTag = ZAZTag("cre-");
    // Files before this version carry no free text.
    static constexpr int kTextVersion = 577;

    CCrescendoChunkData(uint32_t id, int nSubType);
    static CCrescendoChunkData* Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                       int32_t x2, int nSubType);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void SetUncommonNameDirect(const CString& strName) override;
    CString GetUncommonName() const override;
    CDynamicCommonChunk* CreateChunkFromSelf(uint32_t id) override;
    // The source's height, voice, text and levels.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

protected:
    void RecordState(CScoreOperator* pOperator) override;

private:
    CString m_strText;
};

class CHairpinChunkData : public CRelativeDynamicChunkData
{
public:
    static constexpr uint32_t kTag = ZAZTag("dyn-");
    // The axis of a hairpin nothing places: below the staff on the line of the dynamic marks.
    static constexpr int32_t kHairpinBasePitchEx = 0x087FFA00;
    static constexpr int32_t kDefaultOpening = 512;
    // Dragging the open end never closes the wedge further.
    static constexpr int32_t kMinOpening = 128;

    CHairpinChunkData(uint32_t id, int nSubType);
    static CHairpinChunkData* Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                     int32_t x2, int nSubType);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool HasProperty() const override;
    int GetPropertyValue() const override;
    void SetPropertyValueDirect(int nValue) override;
    CDynamicCommonChunk* CreateChunkFromSelf(uint32_t id) override;
    // The source's height, voice, opening and levels.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    int32_t GetOpening() const { return m_nOpening; }

protected:
    void RecordState(CScoreOperator* pOperator) override;

private:
    int32_t m_nOpening = kDefaultOpening;
};

// The piece of a dynamics span in one measure; the whole span is selected as one symbol.
class CDynamicCommonChunk : public CSpanPiece<CDynamicCommonChunk, CDynamicCommonChunkData>
{
public:
    CDynamicCommonChunk(uint32_t id, CDynamicCommonChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;

    // The piece's rectangle for a measure drawn from x offset X with a symbol width.
    virtual void CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect);
};

class CCrescendoChunk : public CDynamicCommonChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("cre~");
    using CDynamicCommonChunk::CDynamicCommonChunk;
};

class CHarpinChunk : public CDynamicCommonChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("dyn~");
    using CDynamicCommonChunk::CDynamicCommonChunk;

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect) override;

    // Kind bits of the edit points: which marker a drag moves, and whether it sets the vertical
    // position or the opening; the edge bits tell the two points of the open end apart.
    static constexpr int kMoveBegin = 1;
    static constexpr int kMoveEnd = 2;
    static constexpr int kMoveBase = 4;
    static constexpr int kMoveOpening = 8;
    static constexpr int kUpperEdge = 16;
    static constexpr int kLowerEdge = 32;
    static constexpr int kEditMoveType = 3;
    // The narrowest opening a drag leaves.
    static constexpr int32_t kMinOpening = 128;

    // The closed end is one point on the axis; the open end a point on each edge. The first
    // piece has the begin's points, the last piece the end's.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // A drag of a point of the kind to (x, y): x in the drawing units of this piece's measure,
    // y an extended pitch. The opening and the vertical position go through their joining
    // atoms, so one drag is one atom of each; a marker moves inside its measure and keeps the
    // other marker's side. The end points stand the span's end offset right of the end marker.
    // With a line staff x is relative to it and the marker may cross into a neighbouring
    // measure of the line.
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int32_t nLineDistance,
                       CZAZStaff* pLineStaff = nullptr);
    // The same drag of a point, which carries its kind, its x correction and its line staff.
    bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator) override;

private:
    void MovePoint(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int32_t nOffset, CZAZStaff* pLineStaff);
};

} // namespace vq
