#pragma once
// The rhythm of a tablature staff: a duration chunk in a voice slot whose notes are fret
// numbers on strings, at most one per string when edited.

#include "Score/DurationChunk.h"
#include "Score/LoadIndex.h"
#include "Score/ZAZTag.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;
class CTabulatureNoteChunk;
class CVerticalEventChunk;

class CTabulatureStemChunk : public CDurationChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("tstm");
    // The beam link is stored from this version on.
    static constexpr int kBeamVersion = 579;
    static constexpr int kNoFret = 0x7fffffff;
    // The staff bit of an extended pitch on the own staff.
    static constexpr int32_t kOwnStaffEx = 0x8000000;
    static constexpr int kFirstDurationCommand = 16399;
    static constexpr int kQuarterCommand = 16403;
    static constexpr int kOneDotCommand = 16432;
    static constexpr int kTwoDotsCommand = 16433;

    CTabulatureStemChunk(uint32_t id, ZAZ_DURATION nValue, int nDots);
    ~CTabulatureStemChunk() override;

    // The stem in a slot of the event: one already there (of any kind) is returned; a rest there
    // gives way to a new tablature stem of the value. Null without an id or a free slot.
    static CDurationChunk* Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue);
    CTabulatureStemChunk(const CTabulatureStemChunk&) = delete;
    CTabulatureStemChunk& operator=(const CTabulatureStemChunk&) = delete;

    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void AddToList(CScoreObjectList& list) override;
    void Select() override;
    void Unselect() override;
    void ToCopy(bool bToCopy) override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void SaveSubChunks(CZAZSaver& saver, bool bCopyOnly) override;
    CChunk* FindSubChunkByID(uint32_t id) override;
    bool IsComplete() const override { return !m_notes.empty(); }
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    int GetSubCommand1(CStaffRect* pRect) override;
    int GetSubCommand2(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    // Only tablature notes are taken.
    bool InsertNote(CNoteBaseChunk* pNote) override;
    void RemoveNote(CNoteBaseChunk* pNote) override;
    bool CanHaveNotes() const override { return true; }
    int GetHiPitch() const override;
    int GetLoPitch() const override;

    const std::vector<CTabulatureNoteChunk*>& GetNotes() const { return m_notes; }
    CTabulatureNoteChunk* GetFirstNote() const { return m_notes.empty() ? nullptr : m_notes.front(); }
    CTabulatureNoteChunk* GetLastNote() const { return m_notes.empty() ? nullptr : m_notes.back(); }
    // The note after the given one; the first without one.
    CTabulatureNoteChunk* GetNextNote(const CTabulatureNoteChunk* pNote) const;
    CTabulatureNoteChunk* GetNoteOnLine(int nString) const;
    bool HasNoteOnLine(int nString) const { return GetNoteOnLine(nString) != nullptr; }
    void GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const;
    CTabulatureNoteChunk* CreateNote(uint32_t id);
    int GetMinNonZeroFret() const;
    // A copy in a slot of a tablature event, with the dots and draw priority and the same
    // strings and frets; null for another kind of event, whose notation notes would need their
    // pitch editing.
    CTabulatureStemChunk* PasteCopyOfSelfToVerticalEventChunk(CVerticalEventChunk* pVE, int nSlot,
                                                              CScoreOperator* pOperator) const;
    // Takes the other stem's notes on strings this one leaves free, and its shorter value.
    void MergeWith(CScoreOperator* pOperator, CTabulatureStemChunk* pOther);
    // Extended pitches of the top and the bottom line.
    int32_t GetUpEnd() const;
    int32_t GetDownEnd() const;
    void StoreMidiPitches();
    void GetStoredMidiPitches(std::vector<int>& pitches) const;

    // The staff's bottom line step and its line count.
    int GetFirstLine() const;
    int GetLineCount() const;

    void AddNoteID(uint32_t id);

private:
    std::vector<CTabulatureNoteChunk*> m_notes;
    CLoadIndex m_noteIndex;
};

} // namespace vq
