#pragma once
// A lyric of the MIDI model and the syllable the karaoke view shows. A lyric text is the
// syllable followed by one connector character: a space after the last syllable of a word, a
// hyphen when the word goes on. In a score's mirror the lyric stands for line 0 of a vertical
// event's lyrics.

#include "MIDI/Events/MidiMetaText.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <cstdint>

namespace vq {

class CVerticalEventChunk;

class CMidiSyllabe : public CLyricSyllabe
{
public:
    CMidiSyllabe() = default;
    CMidiSyllabe(int64_t nStart, int64_t nDuration, const CString& strText, char cSeparator, int nLine);
    CMidiSyllabe(int64_t nStart, int64_t nDuration, const CLyricSyllabe& syllabe);

    void SetText(const CString& strText)
    {
        static_cast<CLyricSyllabe&>(*this) = CLyricSyllabe(strText, GetSeparator(), GetLine());
    }
    int64_t GetStart() const { return m_nStart; }
    int64_t GetDuration() const { return m_nDuration; }

private:
    int64_t m_nStart = 0;
    int64_t m_nDuration = 0;
};

class CMidiLyricText : public CMidiMetaText
{
public:
    static constexpr uint32_t kEventClass = kLyricClass;
    uint32_t GetEventClasses() const override { return CMidiMetaText::GetEventClasses() | kEventClass; }
    static constexpr char kWordEnd = ' ';
    static constexpr char kWordGoesOn = '-';

    explicit CMidiLyricText(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    // None for the time of a lyric that follows the score.
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    void OpChangeText(CScoreOperator* pOperator, const CString& strText) override;

    CVerticalEventChunk* GetCorrespondingVE() const;
    void SetCorrespondingVE(CVerticalEventChunk* pEvent);
    // The syllable without its connector; "_" for an empty text.
    CString GetClearText() const;
    char GetConnectorChar() const;
    CMidiSyllabe GetSyllabe() const;

    static CMidiLyricText* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                    const CString& strText);
    // In a score's mirror the text becomes the first lyric line of the vertical event nearest to
    // the offset (a new one holding a whole rest when the measure has none); the result is the
    // event's MIDI lyric. Without a score measure as OpInsert.
    static CMidiLyricText* OpInsertToNearestVE(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                               const CString& strText);
};

} // namespace vq
