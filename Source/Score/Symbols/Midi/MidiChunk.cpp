/*
 * Stores and edits the MIDI events that are not notes, each as one CMidiChunkData record. An
 * undoable setter copies the record, alters the copy and hands it to ChangeData, which records an
 * atom or applies the change at once; SetData replaces the whole record and then has it mirrored.
 * The Create functions and PasteCopyOfSelf meet in InsertWithData, which brings a chunk and its
 * data into a measure. Load and SaveContents call their base first and must keep the same field
 * order. The setters named Direct write the field alone, without undo or mirroring.
 */
#include "Score/Symbols/Midi/MidiChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

#include <memory>

namespace vq {

namespace {

// Voices run from 0 to 3; -1 stands beside them for an event without a voice.
constexpr int kVoiceCount = 4;

// The limit keeps a record within its 16-bit length: 65506 data bytes and 29 for the other fields
// make 65535. So 65506 bytes pass, and 65507 are refused with a warning.
bool IsDataAcceptable(const std::vector<uint8_t>& data)
{
    if (data.size() <= CMidiChunk::kMaxDataBytes)
        return true;
    qCWarning(vq::lcScore) << "refused MIDI event data of" << data.size() << "bytes";
    return false;
}

} // namespace

CMidiChunk::CMidiChunk(uint32_t id, uint32_t tag) : CMeasureChunk(id, tag)
{
    // The record carries the tag as well, since PasteCopyOfSelf tells the kinds apart by it.
    m_data.kind = tag;
}

int CMidiChunk::GetChunkSubType() const
{
    return static_cast<int>(m_data.subtype);
}

void CMidiChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

// Gives false for a chunk outside a measure. With undo, the data change and the deletion form one
// operation; undo runs them backwards, so the chunk is there again before its data returns.
bool CMidiChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // The unchanged data goes first, so that an undo finds the mirror converted as it was.
    CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return false;
    if (!RecordsAtoms(pOperator)) {
        ChangeData(pOperator, m_data);
        return pMeasure->RemoveChunk(this, true, nullptr);
    }
    // Undo re-creates the chunk bare; the data change recorded first restores its data.
    pOperator->BeginOperation(0);
    ChangeData(pOperator, m_data);
    // Only the deletion decides the result; the operation is closed whether or not it succeeds.
    const bool bRemoved = pOperator->ExecuteAtom(std::make_unique<COpMeasureChunkDel>(this));
    pOperator->FinishOperation();
    return bRemoved;
}

void CMidiChunk::ChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    // An unchanged voice leaves here, so it adds no empty step to the undo history.
    if (nVoice == m_data.voice)
        return;
    CMidiChunkData data = m_data;
    data.voice = nVoice;
    ChangeData(pOperator, data);
}

int CMidiChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

// Fills the record in place rather than through SetData, so these reads do not mirror the chunk.
// Subclasses append their own fields after these three.
void CMidiChunk::Load(CZAZLoader& loader)
{
    CMeasureChunk::Load(loader);
    // The voice is stored as one signed byte, so it is read into a local of that type and not
    // straight into the 32-bit field.
    int8_t voice = -1;
    loader.GetNumber(m_data.subtype);
    loader.GetNumber(m_data.timePos);
    loader.GetNumber(voice);
    // For example 3 and -1 are kept, while 4 or -2 becomes -1.
    m_data.voice = voice >= -1 && voice < kVoiceCount ? voice : -1;
}

void CMidiChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.subtype);
    saver.AddNumber(m_data.timePos);
    saver.AddNumber(static_cast<int8_t>(m_data.voice));
}

CMidiChunkData CMidiChunk::GetData() const
{
    return m_data;
}

// The whole record is replaced, kind and subtype included, so the caller must fill in every field;
// starting from a copy of the current record does that.
bool CMidiChunk::SetData(const CMidiChunkData& data)
{
    // Handing the chunk its own record counts as success and skips the mirroring.
    if (&data == &m_data)
        return true;
    // Checked before anything is written, so refused data leaves the old record whole.
    if (!IsDataAcceptable(data.data))
        return false;
    m_data = data;
    // Comes after the assignment, because the mirror is made from the chunk's new data.
    MirrorMidiChunk(this);
    return true;
}

// An atom is recorded only when the operator records and the chunk is in a measure; otherwise the
// change is applied directly and cannot be undone through this call.
bool CMidiChunk::ChangeData(CScoreOperator* pOperator, const CMidiChunkData& data)
{
    // The size is tested before the atom is built, so refused data returns false and leaves
    // nothing in the history.
    if (RecordsAtoms(pOperator) && GetMeasure())
        return IsDataAcceptable(data.data) && RecordAtom(*pOperator, std::make_unique<COpMidiChunkChg>(this, data));
    return COpMidiChunkChg::DoIt(this, data);
}

void CMidiChunk::SetVoiceDirect(int nVoice)
{
    m_data.voice = nVoice;
}

int CMidiChunk::GetVoice() const
{
    return m_data.voice;
}

CMeasure* CMidiChunk::GetMeasure() const
{
    // Null both without a parent and when the parent is not a measure; Remove and ChangeData rely
    // on that test.
    return dynamic_cast<CMeasure*>(GetParentMeasureObject());
}

int32_t CMidiChunk::GetInsertPosition(const CMeasure*, uint32_t) const
{
    // Most kinds all sit at the start of the measure and keep their real place in timePos. Program
    // changes override this, because their sign is drawn at the logical position.
    return 0;
}

CMidiChunk* CMidiChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift) const
{
    // The staff's name travels with the staff, not with the clipboard.
    if (!pMeasure || (m_data.kind == CMetaEvChunk::kTag && m_data.subtype == CMetaEvChunk::kTrackName))
        return nullptr;
    // Only the logical position is shifted; the old time is not used, since the target measure may
    // count its time differently.
    int32_t position = nShift + GetLogicalPos();
    // A position equal to kMeasureEnd still belongs to this measure. One of kMeasureEnd + 10
    // becomes 10 in the next, and 2 * kMeasureEnd + 5 becomes 5 two measures on.
    while (position > kMeasureEnd) {
        pMeasure = pMeasure->GetNextMeasure();
        if (!pMeasure)
            return nullptr;
        position -= kMeasureEnd;
    }
    // Taken after the walk, so that the id is asked for the measure the copy lands in.
    const uint32_t id = NewChunkID(pOperator, pMeasure);
    auto* pCopy = dynamic_cast<CMidiChunk*>(CScoreObjectList::CreateObjectForTag(GetTag(), id));
    if (!pCopy)
        return nullptr;
    // Voice, subtype, values and bytes are copied as they are; only the time is worked out anew
    // from the target measure.
    CMidiChunkData data = m_data;
    data.timePos = static_cast<uint32_t>(pMeasure->GetTimePosForLogPosDirect(position));
    return InsertWithData(pOperator, pCopy, pMeasure, GetInsertPosition(pMeasure, data.timePos), data);
}

// Takes over pChunk in every case: it is deleted on refusal, replaced by another object when atoms
// are recorded, and inserted itself otherwise. Callers must therefore go on with the returned
// pointer, which may be null, and never with the one they passed.
CMidiChunk* CMidiChunk::InsertWithData(CScoreOperator* pOperator, CMidiChunk* pChunk, CMeasure* pMeasure,
                                       int32_t nPosition, const CMidiChunkData& data)
{
    // Testing the size first means that neither path below has to take an inserted chunk out
    // again.
    if (!pMeasure || !IsDataAcceptable(data.data)) {
        delete pChunk;
        return nullptr;
    }
    if (RecordsAtoms(pOperator)) {
        // The insertion atom makes the chunk bare under the id; the data follows as its own
        // change, so that undo and redo pass through the same two steps.
        const uint32_t id = pChunk->GetID();
        // Id and tag must be read before the delete; they are all the atom needs of the caller's
        // object besides the subtype.
        const uint32_t tag = pChunk->GetTag();
        delete pChunk;
        pOperator->BeginOperation(0);
        CMidiChunk* pNew = nullptr;
        // The atom makes an object of its own, so the new chunk has to be looked up by its id.
        if (pOperator->ExecuteAtom(
                std::make_unique<COpMeasureChunkIns>(pMeasure, tag, nPosition, id, static_cast<int32_t>(data.subtype))))
            pNew = dynamic_cast<CMidiChunk*>(pMeasure->FindChunkByID(id));
        if (pNew)
            pNew->ChangeData(pOperator, data);
        // Reached after a failed insertion too, so that the operation is never left open.
        pOperator->FinishOperation();
        return pNew;
    }
    pChunk->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pChunk);
    // Set after the insertion, so the mirroring in SetData meets a chunk already handed to its
    // measure.
    pChunk->SetData(data);
    return pChunk;
}

// The member pointer picks the field, so the subclasses share one setter for value1 and value2. An
// equal value returns early and records nothing.
void CMidiChunk::ChangeValue(CScoreOperator* pOperator, int32_t CMidiChunkData::*pField, int32_t nValue)
{
    if (m_data.*pField == nValue)
        return;
    CMidiChunkData data = m_data;
    data.*pField = nValue;
    ChangeData(pOperator, data);
}

CMidiChunkData CMidiChunk::MakeData(uint32_t kind, uint32_t nTime, int nVoice, uint32_t nSubType, int32_t nValue1,
                                    int32_t nValue2, std::vector<uint8_t> data)
{
    // The values are matched to the fields by position, so this list must follow the order of the
    // declarations in CMidiChunkData.
    return {kind, nTime, nVoice, nSubType, nValue1, nValue2, std::move(data)};
}

CChanPressureChunk::CChanPressureChunk(uint32_t id, uint32_t tag) : CMidiChunk(id, tag) {}

void CChanPressureChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    // The pressure sits in value2, which leaves value1 free for the key of the derived class.
    loader.GetNumber(m_data.value2);
}

void CChanPressureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.value2);
}

void CChanPressureChunk::SetPressure(CScoreOperator* pOperator, int nPressure)
{
    ChangeValue(pOperator, &CMidiChunkData::value2, nPressure);
}

CChanPressureChunk* CChanPressureChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id,
                                               uint32_t nTime, int nVoice, int nPressure)
{
    return static_cast<CChanPressureChunk*>(InsertWithData(pOperator, new CChanPressureChunk(id), pMeasure, 0,
                                                           MakeData(kTag, nTime, nVoice, 0, 0, nPressure)));
}

// Passes its own tag up, so that the record's kind is not that of the channel pressure.
CKeyPressureChunk::CKeyPressureChunk(uint32_t id) : CChanPressureChunk(id, kTag) {}

void CKeyPressureChunk::Load(CZAZLoader& loader)
{
    CChanPressureChunk::Load(loader);
    loader.GetNumber(m_data.value1);
}

void CKeyPressureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChanPressureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.value1);
}

void CKeyPressureChunk::SetKey(CScoreOperator* pOperator, int nKey)
{
    ChangeValue(pOperator, &CMidiChunkData::value1, nKey);
}

// The pressure comes before the key here, but MakeData takes the key first, as value1.
CKeyPressureChunk* CKeyPressureChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                             int nVoice, int nPressure, int nKey)
{
    return static_cast<CKeyPressureChunk*>(InsertWithData(pOperator, new CKeyPressureChunk(id), pMeasure, 0,
                                                          MakeData(kTag, nTime, nVoice, 0, nKey, nPressure)));
}

CControlEvChunk::CControlEvChunk(uint32_t id) : CMidiChunk(id, kTag) {}

void CControlEvChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    // The controller's number is in value1 and its value in value2, in the file as well.
    loader.GetNumber(m_data.value1);
    loader.GetNumber(m_data.value2);
}

void CControlEvChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.value1);
    saver.AddNumber(m_data.value2);
}

int CControlEvChunk::GetEventCount() const
{
    return 1;
}

int CControlEvChunk::GetControllerVoice(int) const
{
    return m_data.voice;
}

int CControlEvChunk::GetControllerNumber(int) const
{
    return m_data.value1;
}

int CControlEvChunk::GetValue(int) const
{
    return m_data.value2;
}

void CControlEvChunk::OpSetValue(CScoreOperator* pOperator, int, int nValue)
{
    ChangeValue(pOperator, &CMidiChunkData::value2, nValue);
}

uint32_t CControlEvChunk::GetMidiTimePos(int) const
{
    return m_data.timePos;
}

void CControlEvChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int, uint32_t nTime)
{
    SetTimePos(pOperator, pSystem, nTime);
}

CMidiControlEvent* CControlEvChunk::GetCorrespondingMidiControlEv() const
{
    const auto& controls = GetCorrespondingMidiControls();
    return controls.empty() ? nullptr : controls.front();
}

void CControlEvChunk::SetCorrespondingMidiControlEv(CMidiControlEvent* pEvent)
{
    CMidiControlEvent* pFirst = GetCorrespondingMidiControlEv();
    // The event already in front is left alone. When there is no first event and pEvent is null,
    // this test fails, but both steps below are skipped.
    if (pFirst && pFirst == pEvent)
        return;
    if (pFirst)
        RemoveCorrespondingMidiControl(pFirst);
    if (pEvent)
        AddCorrespondingMidiControl(pEvent, 0);
}

CControlEvChunk* CControlEvChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                         int nVoice, int nNumber, int nValue)
{
    return static_cast<CControlEvChunk*>(InsertWithData(pOperator, new CControlEvChunk(id), pMeasure, 0,
                                                        MakeData(kTag, nTime, nVoice, 0, nNumber, nValue)));
}

CPitchBendChunk::CPitchBendChunk(uint32_t id) : CMidiChunk(id, kTag) {}

void CPitchBendChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    loader.GetNumber(m_data.value1);
}

void CPitchBendChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.value1);
}

void CPitchBendChunk::SetBend(CScoreOperator* pOperator, int nBend)
{
    ChangeValue(pOperator, &CMidiChunkData::value1, nBend);
}

CPitchBendChunk* CPitchBendChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                         int nVoice, int nBend)
{
    return static_cast<CPitchBendChunk*>(
        InsertWithData(pOperator, new CPitchBendChunk(id), pMeasure, 0, MakeData(kTag, nTime, nVoice, 0, nBend, 0)));
}

CProgramChangeChunk::CProgramChangeChunk(uint32_t id) : CMidiChunk(id, kTag) {}

void CProgramChangeChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    // The program takes one byte in the file while value1 has 32 bits, hence the local.
    uint8_t program = 0;
    loader.GetNumber(program);
    m_data.value1 = program;
}

void CProgramChangeChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    // SetInstrumentType and Create take a uint8_t, so a program set through them loses nothing in
    // this cast.
    saver.AddNumber(static_cast<uint8_t>(m_data.value1));
}

bool CProgramChangeChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                unsigned int)
{
    using namespace ToolFlags;
    // Command 0 is what GetMainCommand returns, so the select tool accepts it like kMainCommand.
    // Any other command falls through to the erase and signature tools, which accept whatever the
    // command is.
    if ((nToolFlags & kSelect) && (nCommand == 0 || nCommand == kMainCommand))
        return true;
    return (nToolFlags & kErase) || (nToolFlags & kSignatures);
}

int32_t CProgramChangeChunk::GetSignPitch() const
{
    // Voices -1, 0 and 1 share the upper pitch; 2 and 3 lie 0x1000 below it.
    return m_data.voice == 2 || m_data.voice == 3 ? kLowerVoicesPitch : kUpperVoicesPitch;
}

// The sign has no rectangle until this has run, and the rectangle keeps the voice and position of
// that moment; after a change of either it must be calculated again.
void CProgramChangeChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance)
{
    const int anchor = SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos());
    const int32_t pitch = GetSignPitch();
    // Halves are whole numbers: a line distance of 9 reaches 4 to each side. The upper sign spans
    // pitches 0x8800b00 to 0x8800d00.
    m_rect = CSymbolRect{anchor - nLineDistance / 2, anchor + nLineDistance / 2, pitch + kSignHalfHeight,
                         pitch - kSignHalfHeight, anchor};
}

void CProgramChangeChunk::SetInstrumentType(CScoreOperator* pOperator, uint8_t nProgram)
{
    if (nProgram == GetInstrumentType())
        return;
    CMidiChunkData data = m_data;
    data.value1 = nProgram;
    ChangeData(pOperator, data);
}

int32_t CProgramChangeChunk::GetInsertPosition(const CMeasure* pMeasure, uint32_t nTime) const
{
    // The null test is needed because Create asks for the position before InsertWithData has
    // checked the measure.
    return pMeasure ? pMeasure->GetLogPosForTimePos(static_cast<int32_t>(nTime)) : 0;
}

CProgramChangeChunk* CProgramChangeChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id,
                                                 uint32_t nTime, int nVoice, uint8_t nProgram)
{
    auto* pChunk = new CProgramChangeChunk(id);
    // Worked out before the call below, which may delete pChunk.
    const int32_t position = pChunk->GetInsertPosition(pMeasure, nTime);
    return static_cast<CProgramChangeChunk*>(
        InsertWithData(pOperator, pChunk, pMeasure, position, MakeData(kTag, nTime, nVoice, 0, nProgram, 0)));
}

namespace {

// Load writes the bytes without SetData, so the size limit has to be applied here too. Too long a
// buffer fails the loader and leaves the event empty.
std::vector<uint8_t> LoadEventData(CZAZLoader& loader)
{
    std::vector<uint8_t> data = loader.GetBuffer();
    // A longer buffer would make a record that cannot be written back.
    if (data.size() > CMidiChunk::kMaxDataBytes) {
        loader.SetFailed("MIDI event data longer than a record can hold");
        return {};
    }
    return data;
}

} // namespace

CMetaEvChunk::CMetaEvChunk(uint32_t id, uint32_t nMetaType) : CMidiChunk(id, kTag)
{
    m_data.subtype = nMetaType;
}

void CMetaEvChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    m_data.data = LoadEventData(loader);
}

void CMetaEvChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    saver.AddBuffer(m_data.data.data(), m_data.data.size());
}

// Unlike ChangeValue this does not compare with the old bytes. False means that the data was
// refused or the change failed.
bool CMetaEvChunk::SetMetaData(CScoreOperator* pOperator, const std::vector<uint8_t>& data)
{
    CMidiChunkData changed = m_data;
    changed.data = data;
    return ChangeData(pOperator, changed);
}

CString CMetaEvChunk::GetTextData() const
{
    // The vector holds no closing zero, so the text is built from its range; an empty vector gives
    // an empty text.
    return CString(std::string(m_data.data.begin(), m_data.data.end()));
}

namespace {

std::vector<uint8_t> TextBytes(const CString& strText)
{
    const char* text = strText;
    // The closing zero is not stored: "Solo" gives four bytes.
    return std::vector<uint8_t>(text, text + strText.GetLength());
}

} // namespace

bool CMetaEvChunk::SetTextData(CScoreOperator* pOperator, const CString& strText)
{
    return SetMetaData(pOperator, TextBytes(strText));
}

// Neither recorded for undo nor mirrored, but the size limit still holds, and a refused text
// leaves the old one in place.
bool CMetaEvChunk::SetTextDataDirect(const CString& strText)
{
    std::vector<uint8_t> bytes = TextBytes(strText);
    if (!IsDataAcceptable(bytes))
        return false;
    m_data.data = std::move(bytes);
    return true;
}

// The type goes both to the constructor and into the data, because SetData overwrites the subtype
// with the rest. The voice is -1, as the event belongs to none.
CMetaEvChunk* CMetaEvChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nMetaType,
                                   uint32_t nTime, const std::vector<uint8_t>& data)
{
    return static_cast<CMetaEvChunk*>(InsertWithData(pOperator, new CMetaEvChunk(id, nMetaType), pMeasure, 0,
                                                     MakeData(kTag, nTime, -1, nMetaType, 0, 0, data)));
}

CMetaEvChunk* CMetaEvChunk::CreateText(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nMetaType,
                                       uint32_t nTime, const CString& strText)
{
    return Create(pOperator, pMeasure, id, nMetaType, nTime, TextBytes(strText));
}

CSysExEvChunk::CSysExEvChunk(uint32_t id, uint32_t nKind) : CMidiChunk(id, kTag)
{
    m_data.subtype = nKind;
}

void CSysExEvChunk::Load(CZAZLoader& loader)
{
    CMidiChunk::Load(loader);
    m_data.data = LoadEventData(loader);
}

void CSysExEvChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMidiChunk::SaveContents(saver, bCopyOnly);
    saver.AddBuffer(m_data.data.data(), m_data.data.size());
}

// Takes the same path as SetMetaData: the subtype and time stay, and only the bytes are exchanged.
bool CSysExEvChunk::SetSysExData(CScoreOperator* pOperator, const std::vector<uint8_t>& data)
{
    CMidiChunkData changed = m_data;
    changed.data = data;
    return ChangeData(pOperator, changed);
}

CSysExEvChunk* CSysExEvChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nKind,
                                     uint32_t nTime, const std::vector<uint8_t>& data)
{
    return static_cast<CSysExEvChunk*>(InsertWithData(pOperator, new CSysExEvChunk(id, nKind), pMeasure, 0,
                                                      MakeData(kTag, nTime, -1, nKind, 0, 0, data)));
}

} // namespace vq
