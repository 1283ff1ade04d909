#pragma once
// The wavy line before a chord that spreads its notes ("arpg"). A vertical event owns at most
// one; arpeggios of events on neighbouring staves link into a chain (above, below) that is
// drawn, moved, removed and played as one. Two position limits choose the notes of the event
// that take part; the duration byte says how much of the chord's length the spread takes.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/RectManager.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CMidiArpeggio;
class CNoteChunk;
class CScoreOperator;
class CStaffRect;
class CVerticalEventChunk;
class CEditShapePoint;

enum ArpeggioType : int32_t
{
    kArpeggioUp = 0,
    // The second form of the sign, played from the highest note down.
    kArpeggioDown = 1,
};

class CArpeggioChunk : public CChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("arpg");
    static constexpr int kCommand = 16556;
    // "Insert arpeggio", "Delete arpeggio".
    static constexpr uint32_t kInsertName = 44118;
    static constexpr uint32_t kDeleteName = 44119;
    static constexpr int32_t kNoTopLimit = 0x7FFFFFFF;
    static constexpr int32_t kNoBottomLimit = 0;
    static constexpr uint32_t kDurationProperty = 1062;
    static constexpr uint8_t kFactoryDuration = 32;
    // The duration a removal leaves for undo to restore.
    static constexpr uint8_t kRemovedDuration = 32;

    CArpeggioChunk(uint32_t id, int32_t nType);
    // Leaves its event and the partners' back links.
    ~CArpeggioChunk() override;

    // A chain is selected as a whole.
    void Select() override;
    void Unselect() override;
    // Event id, above and below ids, type, limits, duration byte.
    void Load(CZAZLoader& loader) override;
    // Takes "arpg" objects named above and below; the event takes the arpeggio itself.
    void ConnectSelfTo(CScoreObject* pObject) override;
    // Decides which links are sound once every arpeggio of the file is connected.
    void OnFinishLoading() override;
    // Cuts the links found unsound; the arpeggio itself stays.
    bool RemoveSelfIfInvalid(CScoreObjectList* pRemoved) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    // Layout: one rectangle left of the event at x, d the line distance.
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t d, std::vector<int>& list,
                                  unsigned int nFlags);
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // A drag of an edit point: kind 0 the top limit, kind 1 the bottom limit.
    void RealizeMoveTo(int nKind, int32_t y, CScoreOperator* pOperator);
    using CChunk::RealizeMoveTo;

    static CArpeggioChunk* InsertArpeggio(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int32_t nType);
    void InsertSelfToVe(CVerticalEventChunk* pVE);
    // Forgets its event and its notes; with the flag it deletes itself.
    void RemoveSelf(bool bDelete);

    int32_t GetType() const { return m_nType; }
    int32_t GetTopLimit() const { return m_nTopLimit; }
    int32_t GetBottomLimit() const { return m_nBottomLimit; }
    uint8_t GetDurationProperty() const { return m_nDuration; }
    CArpeggioChunk* GetAbove() const { return m_pAbove; }
    CArpeggioChunk* GetBelow() const { return m_pBelow; }
    CVerticalEventChunk* GetVE() const { return m_pVE; }
    // The event id the record named; the event takes the arpeggio only when it names the event.
    uint32_t GetVEID_Load() const;
    // The ids an arpeggio made while importing names, as a record would: its event, the
    // arpeggios above and below it.
    void SetVEID(uint32_t id);
    void SetLinkIDs(uint32_t nAboveID, uint32_t nBelowID);
    uint32_t GetLinkID(bool bAbove) const;

    void SetPitches(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom);
    void SetPitchesDirect(int32_t nTop, int32_t nBottom);
    void SetDurationProperty(CScoreOperator* pOperator, int nValue);
    // The whole chain takes the value.
    void SetDurationPropertyDirect(int nValue);
    void ConnectDownTo(CScoreOperator* pOperator, CArpeggioChunk* pLower);
    void DisconnectFrom(CScoreOperator* pOperator, CArpeggioChunk* pOther);
    void ConnectDownToDirect(CArpeggioChunk* pLower, bool bBothSides);
    void ConnectUpToDirect(CArpeggioChunk* pUpper, bool bBothSides);

    // The chain from its topmost member down; a walk stops at a member already seen.
    std::vector<CArpeggioChunk*> GetChain() const;
    CArpeggioChunk* GetTopmost() const;
    CArpeggioChunk* GetBottommost() const;
    // The notes of its own event that take part, in voice and stem order: those inside the
    // limits, where a limit with a linked arpeggio beyond it does not count.
    std::vector<CNoteChunk*> GetTakingPartNotes() const;
    // The highest (lowest) taking-part note over the whole chain; null when none.
    CNoteChunk* GetTopNote() const;
    CNoteChunk* GetBottomNote() const;
    // In quarters of a notehead: the largest left extent + 2 of its event and, with the flags,
    // of the events of the arpeggios above and below.
    int GetLeftOffsetFromVe(bool bUp, bool bDown) const;
    bool CanBeMovedTo(int nPosition, bool bUp, bool bDown) const;
    void MoveTo(CScoreOperator* pOperator, int nPosition, bool bUp, bool bDown);
    CArpeggioChunk* PasteCopyOfSelfToVerticalEventChunk(CVerticalEventChunk* pTarget, CScoreOperator* pOperator,
                                                        std::map<uint32_t, CScoreObject*>& map);
    // The MIDI arpeggio (made when the event's measure has a MIDI mirror) takes the MIDI notes of
    // the taking-part notes again and marks its measures.
    void ReassociateMidi();
    CMidiArpeggio* GetCorrespondingMidiArpeggio() const;

private:
    int32_t m_nType;
    CArpeggioChunk* m_pAbove = nullptr;
    CArpeggioChunk* m_pBelow = nullptr;
    CVerticalEventChunk* m_pVE = nullptr;
    int32_t m_nTopLimit = kNoTopLimit;
    int32_t m_nBottomLimit = kNoBottomLimit;
    uint8_t m_nDuration;
    bool m_bCutAbove = false;
    bool m_bCutBelow = false;
};

} // namespace vq
