#pragma once
// The rhythm of a tablature staff: a duration chunk in a voice slot whose notes are fret
// numbers on strings, at most one per string when edited.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteOwningStem.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CMeasure;
class CTabulatureNoteChunk;
class CVerticalEventChunk;

// The tablature side of pasting a duration chunk into an event: a tablature stem pastes itself;
// a chord pasted into a tablature event becomes a tablature stem (slots 0 and 1 only) whose
// notes sound the chord's stored pitches. False for the other pastes, which the caller makes;
// bPasted tells whether a copy was made.
bool PasteTabulatureChunkCopy(CScoreOperator* pOperator, const CDurationChunk* pSource, CVerticalEventChunk* pTarget,
                              int nSlot, std::map<uint32_t, CScoreObject*>* pMap, bool& bPasted);
// When both are tablature stems the target absorbs the chunk's notes on free strings (the chunk
// goes once it has none left); false, and nothing done, otherwise.
bool MergeTabulatureStems(CScoreOperator* pOperator, CDurationChunk* pChunk, CDurationChunk* pTarget);

class CTabulatureStemChunk : public TNoteOwningStem<CTabulatureStemChunk, CTabulatureNoteChunk>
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
    static constexpr int kBeamFirstCommand = 16410;
    static constexpr int kBeamInsideCommand = 16411;
    static constexpr int kBeamLastCommand = 16412;

    CTabulatureStemChunk(uint32_t id, ZAZ_DURATION nValue, int nDots);
    ~CTabulatureStemChunk() override;

    // The stem in a slot of the event: one already there (of any kind) is returned; a rest there
    // gives way to a new tablature stem of the value. Null without an id or a free slot.
    static CDurationChunk* Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue);
    CTabulatureStemChunk(const CTabulatureStemChunk&) = delete;
    CTabulatureStemChunk& operator=(const CTabulatureStemChunk&) = delete;

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsComplete() const override { return !m_notes.empty(); }
    // The whole event goes when the stem's own rectangle holds the event's only note.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;

protected:
    // Each note's own removal.
    void RecordOwnState(CScoreOperator& scoreOperator) override;
    // Kept in the order read.
    void AddLoadedNote(CTabulatureNoteChunk* pNote) override;

public:
    // The notes (with bSubChunks), then the rhythm sign.
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bSubChunks) override;
    // The rhythm sign above the staff for voice 0, below it for the others, one rectangle per
    // note on its string.
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                  std::vector<int>& list) override;
    // Half the width of a note's rectangle for a line distance.
    static int32_t GetNoteHalfWidth(int32_t nUnit) { return nUnit * 9 / 8 * 3 / 4; }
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
    void AddTabulatureNotes(std::vector<CNoteBaseChunk*>& notes) const override;

    const std::vector<CTabulatureNoteChunk*>& GetNotes() const { return m_notes; }
    CTabulatureNoteChunk* GetFirstNote() const { return m_notes.empty() ? nullptr : m_notes.front(); }
    CTabulatureNoteChunk* GetLastNote() const { return m_notes.empty() ? nullptr : m_notes.back(); }
    CTabulatureNoteChunk* GetNoteOnLine(int nString) const;
    // The note whose position word (its string's place on the staff) is the given one.
    CTabulatureNoteChunk* GetNoteOnPitch(uint32_t nPosition) const;
    bool HasNoteOnLine(int nString) const { return GetNoteOnLine(nString) != nullptr; }
    void GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const;
    // At nIndex among the notes (a note that comes back takes its old place), or last.
    CTabulatureNoteChunk* CreateNote(uint32_t id, int nIndex = -1);
    // The note's place among the stem's notes, or -1.
    int FindNote(const CNoteBaseChunk* pNote) const;
    int GetMinNonZeroFret() const;
    // A copy in a slot of the event with the dots and draw priority: a tablature stem with the
    // same strings and frets on a tablature event, else a chord whose notes sound the stored
    // pitches. The map learns the copy under this stem's id.
    CDurationChunk* PasteCopyOfSelfToVerticalEventChunk(CVerticalEventChunk* pVE, int nSlot, CScoreOperator* pOperator,
                                                        std::map<uint32_t, CScoreObject*>* pMap = nullptr) const;
    // Takes the other stem's notes on strings this one leaves free, and its shorter value.
    void MergeWith(CScoreOperator* pOperator, CTabulatureStemChunk* pOther);
    // Extended pitches of the top and the bottom line, whatever the notes.
    int32_t GetUpEnd(bool bOwnHeight) const override;
    int32_t GetDownEnd(bool bOwnHeight) const override;
    void StoreMidiPitches();
    void GetStoredMidiPitches(std::vector<int>& pitches) const;
    // The notes' pitches changed: the event chooses strings and frets for all its notes again.
    void OnMIDIPitchChange(CScoreOperator* pOperator);

    // The staff's bottom line step and its line count.
    int GetFirstLine() const;
    int GetLineCount() const;

    // Whether the record read names the beam.
    bool NamesBeam_Load(uint32_t id) const;

private:
    std::vector<CTabulatureNoteChunk*> m_notes;
};

} // namespace vq
