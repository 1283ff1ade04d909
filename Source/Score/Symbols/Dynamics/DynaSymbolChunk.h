#pragma once
// A loudness mark ("ppp" to "ffff", "sf", "sfz", "fp" or a text of the user's) placed freely in
// a measure. Its volume scales the velocities of the notes it governs: 85 plays them as written.
// The mark governs from its place in the staff to the next mark.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;
class CPasteAssociationsMap;
class CVeBaseChunk;

class CDynaSymbolChunk : public CSimpleMeasureChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("dyns");
    // A mark nothing places (an imported one, a new one in code) stands where engravers put
    // dynamics: three spaces under the bottom line, below notes and stems that stay on the staff
    // and away from the metronome marks and measure numbers over it. It shares its height with
    // a hairpin's axis, so that the marks and the hairpins between them line up.
    static constexpr int32_t kDefaultPitchEx = 0x087FFA00;
    static constexpr int32_t kKindCount = 16;
    // The volume that leaves velocities as they are written.
    static constexpr int32_t kNeutralVolume = 85;
    // The volume of kind k is the setting kFirstVolumeProperty + k.
    static constexpr uint32_t kFirstVolumeProperty = 1031;

    // The kind is limited to 0..15; the volume comes from the kind's setting.
    CDynaSymbolChunk(uint32_t id, int32_t nKind);
    // Leaves the measures and vertical events it governs without a mark.
    ~CDynaSymbolChunk() override;

    // Base fields, volume (16 bits) and text. A kind above 15 is kept as read.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void SetUncommonNameDirect(const CString& strName) override;
    CString GetUncommonName() const override;
    void CheckLen() override;

    // A new mark of the kind at the position of the measure, as an undoable insertion; null
    // when nothing was inserted.
    static CDynaSymbolChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nKind, int32_t nPosition);
    // Where a new mark goes: over notes that are sung (the first event at or after it) the words
    // of the song lie under the staff, and the mark goes above the staff, a gap over the notes'
    // upper ends, rather than onto the words; elsewhere it keeps its height.
    void TakeHeightFromItsNotes(CScoreOperator* pOperator);
    // The factory volume of a kind; 85 for a kind outside the table.
    static int32_t GetDefaultDynaVal(int32_t nKind);

    int32_t GetVolume() const { return m_nVolume; }
    // The direct setter; the volume is kept within what the file's 16 bits hold.
    void SetVolume(int32_t nVolume);
    // The undoable form.
    void ChangeVolume(CScoreOperator* pOperator, int32_t nVolume);
    // A copy of the mark with its kind, position (shifted), vertical place, text and volume.
    CDynaSymbolChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                      int32_t nOffset) const;

    // The measures whose mark in force at their start (or end) is this one, by system index,
    // and the vertical events under it in the order they were attached. The measures and events
    // keep these lists through their setters; none of them is owned.
    const std::vector<CMeasure*>& GetBeginMeasures() const { return m_beginMeasures; }
    const std::vector<CMeasure*>& GetEndMeasures() const { return m_endMeasures; }
    const std::vector<CVeBaseChunk*>& GetVerticalEvents() const { return m_events; }
    void AddMeasureReference(CMeasure* pMeasure, bool bEnding);
    void RemoveMeasureReference(CMeasure* pMeasure, bool bEnding);
    void AddVerticalEvent(CVeBaseChunk* pEvent);
    void RemoveVerticalEvent(CVeBaseChunk* pEvent);

private:
    CMeasure* GetMeasure() const;

    int32_t m_nVolume;
    CString m_strText;
    std::vector<CMeasure*> m_beginMeasures;
    std::vector<CMeasure*> m_endMeasures;
    std::vector<CVeBaseChunk*> m_events;
};

} // namespace vq
