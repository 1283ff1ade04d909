#pragma once
// One fret number on one string of a tablature staff, owned by a tablature stem. Its pitch is
// the string's open pitch under the measure's tuning plus the fret.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Notes/NoteChunk.h"

#include <cstdint>

namespace vq {

class CMeasure;
class CNoteChunk;
class CStemChunk;
class CTabulatureStemChunk;

class CTabulatureNoteChunk : public CNoteBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("tnot");
    // Velocity and stored MIDI pitch are stored from this version on.
    static constexpr int kVelocityVersion = 579;
    static constexpr int kParamFret = 5;
    static constexpr int kParamString = 6;
    static constexpr int kMaxFret = 99;
    // The frets a pitch change may choose.
    static constexpr int kMaxChosenFret = 24;
    static constexpr int kEditPointString = 6;
    static constexpr uint32_t kStaffOwn = 0x80000;
    // Where a notation note made from a tablature note starts before its pitch places it.
    static constexpr uint32_t kNotationPastePosition = 0x88000;

    enum EditState
    {
        kNotEdited = 0,
        kEntryBegun = 1,
        kEditing = 2,
    };

    CTabulatureNoteChunk(uint32_t id, int nString, int nFret);

    // A new note on the string (or on the string of a position word) of the stem; null without
    // an id.
    static CTabulatureNoteChunk* CreateOnLine(CScoreOperator* pOperator, CTabulatureStemChunk* pStem, int nString);
    static CTabulatureNoteChunk* CreateOnPitch(CScoreOperator* pOperator, CTabulatureStemChunk* pStem,
                                               uint32_t nPosition);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect*) override { return 0; }
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetParam(int nParam) const override;
    void SetParamDirect(int nParam, int nValue) override;

    int GetString() const { return m_nString; }
    int GetFret() const { return m_nFret; }
    int GetEditState() const { return m_nEditState; }
    // The fret number centred at x on the note's string, framed while it is being edited.
    void DrawAt(CScoreDC* pDC, int32_t x, int32_t nHalfWidth, unsigned int nFlags) const;
    // The extended pitch of the note's string line.
    int32_t GetLinePitchEx() const;
    void SetEditState(int nState) { m_nEditState = nState; }
    CTabulatureStemChunk* GetTabulatureStem() const;
    CMeasure* GetMeasure() const;

    // The position word of the string.
    uint32_t GetPitch() const;
    // 0 for a string outside the measure's lines or its tuning.
    int GetMidiPitch() const;
    int GetMidiPitch(bool) const override { return GetMidiPitch(); }
    // The note leaves its stem and is deleted; the stem goes instead when the note's own
    // rectangle is removed and it is the stem's only note.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // The current string first, then every string from the bottom: the first that reaches the
    // pitch with a fret 0..24 takes the note; none leaves it unchanged.
    void SetMidiPitch(int nPitch, CScoreOperator* pOperator);
    // A notation note at position word 0x88000 of the stem sounding this note's stored pitch.
    CNoteChunk* PasteCopyOfSelfToStemChunk(CStemChunk* pStem, CScoreOperator* pOperator) const;
    void StoreMidiPitch() { m_nStoredMidiPitch = GetMidiPitch(); }
    // A drag of the string's edit point to an extended pitch: one string down or up, keeping the
    // sounding pitch, swapping with a note already on that string.
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t nPitchEx);
    using CChunk::RealizeMoveTo;
    // The string's edit point: at the middle of the note's rectangle, on its string's line.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // Tablature has two voices: the note goes to slot voice mod 2, taking its stem along when it
    // is the stem's only note and the slot is free, else joining or making a stem there.
    void ChangeVoice(CScoreOperator* pOperator, int nVoice) override;
    // The same string and fret in a tablature stem.
    CTabulatureNoteChunk* PasteCopyOfSelfToTabulatureStemChunk(CTabulatureStemChunk* pStem, CScoreOperator* pOperator);
    void AddNum(CScoreOperator* pOperator, int nDigit);
    void DelNum(CScoreOperator* pOperator);

private:
    int m_nString;
    int m_nFret;
    int m_nEditState = kNotEdited;
};

} // namespace vq
