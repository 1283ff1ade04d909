#pragma once
// A key signature shared by the run of measures of one staff from the measure where it is
// written up to the next key change. It is saved and drawn with its first measure; the staff
// links the keys of a staff into a chain so that a key knows what it cancels.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"

#include <cstdint>
#include <vector>

namespace vq {

class CAccidentalModifiers;
class CMeasure;
class CScoreObjectList;
class CStaffRect;

class CKeySignatureChunk : public CChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("kysg");
    static constexpr uint8_t kSharps = 0x80;
    static constexpr uint8_t kFlats = 0x20;
    static constexpr int kMaxCount = 7;

    explicit CKeySignatureChunk(uint32_t id);
    // Leaves its neighbours and every measure, without deleting anything else.
    ~CKeySignatureChunk() override;

    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    // Users, in ascending order of their system's index.
    void AssociateToMeasure(CMeasure* pMeasure);
    // With bDeleteWhenUnused and no user left, the key goes to the list (when given) and is
    // deleted.
    void DeassociateFromMeasure(CMeasure* pMeasure, bool bDeleteWhenUnused, CScoreObjectList* pRemoved);
    // The loading side of AssociateToMeasure: the measure already points at the key.
    void AddMeasure(CMeasure* pMeasure);
    void SortMeasures();
    bool IsFirst(const CMeasure* pMeasure) const;
    CMeasure* GetFirstMeasure() const;
    CMeasure* GetLastMeasure() const;
    const std::vector<CMeasure*>& GetMeasures() const { return m_measures; }

    uint8_t GetKind() const { return m_nKind; }
    // As read: up to 255 from a damaged file; GetCount is what every use of the count reads.
    uint8_t GetStoredCount() const { return m_nCount; }
    int GetCount() const;
    bool GetCourtesy() const { return m_bCourtesy; }
    // Sharps positive, flats negative, 0 for any other kind.
    int GetMidiValue() const;
    // The direct form of the key change.
    void Set(int nCount, uint8_t nKind, bool bCourtesy);
    // The undoable form: the change, then the staff checks its keys.
    void Set(CScoreOperator* pOperator, int nCount, uint8_t nKind, bool bCourtesy);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);

    CKeySignatureChunk* GetNextKey() const { return m_pNext; }
    CKeySignatureChunk* GetPrevKey() const { return m_pPrev; }
    void SetNextKey(CKeySignatureChunk* pKey) { m_pNext = pKey; }
    void SetPrevKey(CKeySignatureChunk* pKey) { m_pPrev = pKey; }

    int GetNumNaturals() const;
    int32_t GetWidth(int32_t nUnit, bool bWithCancel) const;
    void SetupAccidentalModifiers(CAccidentalModifiers& modifiers) const;
    // The rectangle carries the clef in force, which the drawing reads.
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit, std::vector<int>& list,
                                  int32_t nFlags, CChunk* pClef);

    // The direct form of the insertion: a new key with the id begins in the measure, then the
    // staff checks its keys. Returns the measure's key.
    static CKeySignatureChunk* InsertKeySignature(CScoreOperator* pOperator, uint32_t id, CMeasure* pMeasure);

private:
    std::vector<CMeasure*> m_measures;
    uint8_t m_nKind = 0;
    uint8_t m_nCount = 0;
    bool m_bCourtesy = false;
    CKeySignatureChunk* m_pNext = nullptr;
    CKeySignatureChunk* m_pPrev = nullptr;
};

} // namespace vq
