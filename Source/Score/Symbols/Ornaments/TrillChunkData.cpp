/*
 * Carries a trill line's value and accidental through files, edits and playback. Load and
 * SaveContents must agree on the order and width of the fields. ChangeValue and ChangeAccidental
 * wrap one change in a named operation, while CopyParametersFrom makes its changes without opening
 * one of its own. For playback, SplitNote hands the masked value and the pitch from GetUpperPitch
 * to SplitTrillNote.
 */
#include "Score/Symbols/Ornaments/TrillChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Spans/SpanEdits.h"

namespace vq {

namespace {

// Tool commands of the accidentals ("Sharp", "Flat", "Natural").
constexpr unsigned int kCommandSharp = 16416;
constexpr unsigned int kCommandFlat = 16418;
constexpr unsigned int kCommandNatural = 16420;

} // namespace

CTrillChunk::CTrillChunk(uint32_t id, CTrillChunkData* pData) : TStemLinePiece(id, kTag, pData) {}

int CTrillChunk::GetMainCommand(CStaffRect*)
{
    return CTrillChunkData::kCommandTrill;
}

bool CTrillChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                        unsigned int nModifiers)
{
    const bool accidental = nCommand == kCommandSharp || nCommand == kCommandFlat || nCommand == kCommandNatural;
    // Under this tool flag an accidental is accepted whatever the modifiers; without it,
    // accidentals go through the same span check as the trill command.
    if ((nToolFlags & 0x10u) && accidental)
        return true;
    return IsSpanOperationRealizable(
        nToolFlags, accidental || nCommand == static_cast<unsigned int>(CTrillChunkData::kCommandTrill), nCommand,
        nModifiers);
}

// The accidental belongs to the data, so a change made through one piece holds for the whole line.
void CTrillChunk::ChangeAccidental(CScoreOperator* pOperator, uint8_t nCode)
{
    if (m_pData)
        m_pData->ChangeAccidental(pOperator, nCode);
}

CTrillChunkData::CTrillChunkData(uint32_t id)
    : TStemLineData(id, kTag, 0, kDefaultBase), m_nValue(SymbolSettings::GetHiddenInt(kValueSetting, kFactoryValue))
{}

CTrillChunkData::~CTrillChunkData()
{
    // Called here because virtual calls from a base destructor would no longer reach this class's
    // UnlinkStem.
    DeassociateAllStems();
}

void CTrillChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    const int version = loader.GetVersion();
    // Fields are read only from the version that added them. A version 525 record has value and
    // accidental but no voice or base, and reading those anyway would shift every field after
    // them.
    if (version >= kVoiceBaseVersion) {
        int8_t voice = 0;
        loader.GetNumber(voice);
        m_nVoice = ReadVoice(voice);
    }
    uint16_t value = 0;
    loader.GetNumber(value);
    // All 16 bits are kept although GetValue uses six: a stored 72 plays as 8 and is saved as 72
    // again.
    m_nValue = value;
    if (version >= kAccidentalVersion)
        loader.GetNumber(m_nAccidental);
    if (version >= kVoiceBaseVersion)
        loader.GetNumber(m_nBase);
    loader.CheckRecordEnd();
}

void CTrillChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    // Nothing here depends on a version, so the layout is the one Load reads from version 529 on.
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(static_cast<uint16_t>(m_nValue));
    saver.AddNumber(m_nAccidental);
    saver.AddNumber(m_nBase);
}

bool CTrillChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // The callback puts accidental, voice, visibility and base back to their defaults, but passes
    // on the value the trill already has.
    return RemoveMarkedSpan(this, pOperator, kDeleteName, [this](CScoreOperator& op) {
        ChangeAccidental(&op, 0);
        ChangeVoice(&op, kAllVoices);
        SetHidden(&op, false);
        SetBasePitchExOp(&op, kDefaultBase);
        ChangeTrillValueOp(&op, this, m_nValue);
    });
}

void CTrillChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    auto* pFrom = dynamic_cast<CTrillChunkData*>(pSource);
    // A null source or a span of another kind leaves this trill unchanged.
    if (!pFrom)
        return;
    ChangeVoice(pOperator, pFrom->GetVoice());
    ChangeTrillValueOp(pOperator, this, pFrom->GetValue());
    // A copy that lost its accidental would play a natural upper note.
    ChangeTrillAccidentalOp(pOperator, this, pFrom->GetAccidental());
}

void CTrillChunkData::ChangeValue(CScoreOperator* pOperator, int nValue)
{
    // Without an operator no named operation is opened or finished, but the change is still
    // requested.
    if (pOperator)
        pOperator->BeginOperation(kPropertiesName);
    ChangeTrillValueOp(pOperator, this, nValue);
    if (pOperator)
        pOperator->FinishOperation();
}

void CTrillChunkData::ChangeAccidental(CScoreOperator* pOperator, uint8_t nCode)
{
    if (pOperator)
        pOperator->BeginOperation(kAccidentalName);
    ChangeTrillAccidentalOp(pOperator, this, nCode);
    if (pOperator)
        pOperator->FinishOperation();
}

int CTrillChunkData::GetUpperPitch(const CNoteChunk& note) const
{
    return note.GetMidiPitchAt(note.GetPosition() + 1, m_nAccidental);
}

std::vector<OrnamentPlayback::PlayedNote> CTrillChunkData::SplitNote(const CNoteChunk& note, int32_t nStart,
                                                                     int32_t nLength, int nTicksPerQuarter) const
{
    // The masked value counts here: a stored 64 gives 0, so the result is empty and the note plays
    // whole.
    return OrnamentPlayback::SplitTrillNote({nStart, nLength, note.GetMidiPitch(false)}, nTicksPerQuarter, GetValue(),
                                            GetUpperPitch(note));
}

CTrillChunkData* CTrillChunkData::Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                         int32_t nEnd)
{
    // The cast holds because the factory makes nothing but CTrillChunkData; a null result stays
    // null and skips the measure check.
    auto* pSpan = static_cast<CTrillChunkData*>(CreateMarkedSpan(
        pOperator, [](uint32_t id) -> CLongChunkData* { return new CTrillChunkData(id); }, pBegin, nBegin, pEnd, nEnd));
    if (pSpan)
        pSpan->CheckMeasures();
    return pSpan;
}

} // namespace vq
