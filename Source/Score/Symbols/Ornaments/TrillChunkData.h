#pragma once
// Trill lines: the trill sign, optionally with the accidental of the upper note, followed by a
// wavy line over a passage of one staff. Every note of the stems under the line plays as a
// trill, alternating with the note one staff step above.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Notes/StemLineChunkData.h"
#include "Score/Symbols/Ornaments/OrnamentPlayback.h"

#include <cstdint>

namespace vq {

class CMeasure;
class CNoteChunk;
class CTrillChunkData;

class CTrillChunk : public TStemLinePiece<CTrillChunk, CTrillChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tri~");

    CTrillChunk(uint32_t id, CTrillChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    // "Trill".
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    void ChangeAccidental(CScoreOperator* pOperator, uint8_t nCode);
};

class CTrillChunkData : public TStemLineData<CTrillChunkData, CTrillChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tri-");
    static constexpr int kCommandTrill = 16440;
    // "Delete trill", "Change trill accidental", "Trill properties".
    static constexpr uint32_t kDeleteName = 44077;
    static constexpr uint32_t kAccidentalName = 44078;
    static constexpr uint32_t kPropertiesName = 44107;
    static constexpr int32_t kDefaultBase = 0x08801000;
    // The trill speed of new trills (hidden setting) and its factory value.
    static constexpr uint32_t kValueSetting = 1030;
    static constexpr int32_t kFactoryValue = 8;
    // Only the low six bits of the stored value count.
    static constexpr int kValueMask = 0x3f;
    // The versions that added the accidental, then the voice and the base.
    static constexpr int kAccidentalVersion = 520;
    static constexpr int kVoiceBaseVersion = 529;

    // Voice 0, the default height, the value of the trill setting, no accidental.
    explicit CTrillChunkData(uint32_t id);
    // Lets its stems go.
    ~CTrillChunkData() override;
    // The MIDI trill takes the MIDI notes of every note of its stems again.
    void ReassociateMidi() override;

    // Span fields, voice (529 on), value, accidental (520 on), base (529 on).
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetDrawValue() const override { return m_nAccidental; }
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // Voice, value and accidental; a copy stands at the default height.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    int GetValue() const { return m_nValue & kValueMask; }
    int GetStoredValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    uint8_t GetAccidental() const { return m_nAccidental; }
    void SetAccidentalDirect(uint8_t nCode) { m_nAccidental = nCode; }
    // The undoable forms.
    void ChangeValue(CScoreOperator* pOperator, int nValue);
    void ChangeAccidental(CScoreOperator* pOperator, uint8_t nCode);

    // The note one staff step above, with the trill's accidental.
    int GetUpperPitch(const CNoteChunk& note) const;
    // What a note of the trill plays from the start tick for the length; empty when it plays
    // whole.
    std::vector<OrnamentPlayback::PlayedNote> SplitNote(const CNoteChunk& note, int32_t nStart, int32_t nLength,
                                                        int nTicksPerQuarter) const;

    static CTrillChunkData* Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                   int32_t nEnd);
    // After recognition: a marker at most a notehead away from the nearest event of its
    // measure moves just outside that event (the begin one before it, the end one after it, the
    // end only when it shares the begin's measure), so the trill covers the note it was read
    // over.
    void PostRecog_SetupPosition(CScoreOperator* pOperator);

protected:
    void LinkStem(CStemChunk* pStem) override;
    void UnlinkStem(CStemChunk* pStem) override;

private:
    int32_t m_nValue;
    uint8_t m_nAccidental = 0;
};

} // namespace vq
