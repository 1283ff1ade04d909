#include "MIDI/Events/MidiLyricText.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

namespace vq {

namespace {

// Stands for an empty text, both when it is sent to the score and when it is read back as a
// syllable.
constexpr char kEmptySyllable[] = "_";

} // namespace

CMidiSyllabe::CMidiSyllabe(int64_t nStart, int64_t nDuration, const CString& strText, char cSeparator, int nLine)
    : CLyricSyllabe(strText, cSeparator, static_cast<uint32_t>(nLine)), m_nStart(nStart), m_nDuration(nDuration)
{}

CMidiSyllabe::CMidiSyllabe(int64_t nStart, int64_t nDuration, const CLyricSyllabe& syllabe)
    : CLyricSyllabe(syllabe), m_nStart(nStart), m_nDuration(nDuration)
{}

CMidiLyricText::CMidiLyricText(uint32_t id) : CMidiMetaText(id, kLyric) {}

CMidiTrackEvent* CMidiLyricText::Clone() const
{
    auto* pCopy = new CMidiLyricText(GetID());
    CopyTextInto(*pCopy);
    return pCopy;
}

std::unique_ptr<CMidiParam> CMidiLyricText::GetParam(int nIndex)
{
    if (nIndex == kParamTime && GetCorrespondingVE())
        return nullptr;
    return CMidiMetaText::GetParam(nIndex);
}

CMidiTrackEvent* CMidiLyricText::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    // Takes GetText and not GetClearText, so that the connector at the end goes along.
    return OpInsert(pOperator, pMeasure, nOffset, GetText());
}

void CMidiLyricText::OpChangeText(CScoreOperator* pOperator, const CString& strText)
{
    CVerticalEventChunk* pEvent = GetCorrespondingVE();
    if (!pEvent) {
        CMidiMetaText::OpChangeText(pOperator, strText);
        return;
    }
    const int nLength = strText.GetLength();
    // Only a final space ends the word: "la " gives a space, while "la-", "la" and an empty text
    // give a hyphen. The length is tested first because an empty text has no last character.
    const char cSeparator = nLength > 0 && strText[nLength - 1] == kWordEnd ? kWordEnd : kWordGoesOn;
    const CString strSyllable = nLength == 0 ? CString(kEmptySyllable) : strText;
    pEvent->SetLyricLine(pOperator, 0, CLyricSyllabe(strSyllable, cSeparator, 0));
}

CVerticalEventChunk* CMidiLyricText::GetCorrespondingVE() const
{
    return dynamic_cast<CVerticalEventChunk*>(GetCorrespondingScoreObject());
}

void CMidiLyricText::SetCorrespondingVE(CVerticalEventChunk* pEvent)
{
    SetCorrespondingScoreObject(pEvent);
}

CString CMidiLyricText::GetClearText() const
{
    if (GetOwnText().IsEmpty())
        return CString(kEmptySyllable);
    const CString strText = GetText();
    // A text of one character is returned whole, so a lone "-" stays "-" and does not become an
    // empty syllable; "la-" gives "la".
    const int nLength = strText.GetLength();
    // Only a connector is dropped: a file's lyric need not end with one.
    if (nLength >= 2 && (strText[nLength - 1] == kWordEnd || strText[nLength - 1] == kWordGoesOn))
        return strText.Left(nLength - 1);
    return strText;
}

char CMidiLyricText::GetConnectorChar() const
{
    // An empty lyric ends its word, while a text without a connector, such as "la", counts as
    // going on.
    if (GetOwnText().IsEmpty())
        return kWordEnd;
    const CString strText = GetText();
    const int nLength = strText.GetLength();
    return nLength > 0 && strText[nLength - 1] == kWordEnd ? kWordEnd : kWordGoesOn;
}

CMidiSyllabe CMidiLyricText::GetSyllabe() const
{
    // The system converts the score's length to MIDI time. Outside a system the duration is 0, as
    // it is for a lyric without a partner.
    if (const CVerticalEventChunk* pEvent = GetCorrespondingVE()) {
        const CMidiMeasure* pMeasure = GetMeasure();
        const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
        const int64_t nDuration =
            pSystem ? pSystem->GetMidiDuration(static_cast<uint32_t>(pEvent->GetMaxTimeDur(true))) : 0;
        return CMidiSyllabe(GetTime(), nDuration, pEvent->GetLyric(0));
    }
    return CMidiSyllabe(GetTime(), 0, GetClearText(), GetConnectorChar(), 0);
}

CMidiLyricText* CMidiLyricText::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                         const CString& strText)
{
    // The callback sets the text before OpInsertMidiSide finishes its operation, so the insertion
    // and the text belong together.
    return dynamic_cast<CMidiLyricText*>(
        OpInsertMidiSide(pOperator, pMeasure, nOffset, kLyric, [&](CMidiTrackEvent* p) {
            if (auto* pLyric = dynamic_cast<CMidiLyricText*>(p))
                pLyric->OpChangeText(pOperator, strText);
        }));
}

CMidiLyricText* CMidiLyricText::OpInsertToNearestVE(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                                    const CString& strText)
{
    static constexpr uint32_t kInsertLyricOperationID = 44181;
    CMeasure* pScoreMeasure = pMeasure ? pMeasure->GetCorrespondingScoreMeasure() : nullptr;
    // A null measure leaves by this branch as well, so pMeasure can be dereferenced below.
    if (!pScoreMeasure || !pOperator)
        return OpInsert(pOperator, pMeasure, nOffset, strText);
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    const auto nPosition = static_cast<int32_t>(pSystem ? pSystem->GetScoreTimePos(nOffset) : 0);
    pOperator->BeginOperation(kInsertLyricOperationID);
    CVerticalEventChunk* pEvent = pScoreMeasure->FindClosestVerticalEvent(nPosition, 0);
    if (!pEvent) {
        pEvent = CVerticalEventChunk::Create(pOperator, pScoreMeasure, nPosition);
        if (pEvent)
            CRestChunk::Create(pOperator, pEvent, 0, CDurationChunk::kWhole);
    }
    if (pEvent) {
        // An unlinked lyric reads the text as a file's lyric would: the connector split off.
        CMidiLyricText reading(kNoID);
        reading.SetText(strText);
        // For "la " this is the syllable "la" with a space as its separator.
        pEvent->SetLyricLine(pOperator, 0, reading.GetSyllabe());
    }
    // Reached with or without an event, so that the operation begun above is closed on both paths.
    // The partner is looked up after that.
    pOperator->FinishOperation();
    return pEvent ? pEvent->GetCorrespondingMidiLyric() : nullptr;
}

} // namespace vq
