/*
 * Implements three tempo sources placed in a measure: a metronome mark with a note value and
 * count, a rubato mark that shifts the tempo before it by a per mille value, and a tempo word with
 * a number of its own. GetBPM turns each stored form into a tempo and OpSetBPM turns a requested
 * tempo back into that form. Edits pass through ChangeData or ChangeValue, where RecordOrApply
 * gets the operator and whether the chunk is in a measure. A rubato mark stores no absolute tempo,
 * so its result follows whatever mark precedes it.
 */
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkPaste.h"
#include "Score/Model/Selection/MarkRemoval.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

constexpr int kMetronomeCommand = 16528;
// Stands in for the main command of a tempo symbol whose kind has no row in the table.
constexpr int kAllegroCommand = 16522;
constexpr unsigned int kTempoMarkChunkEraseOrSignatures = 0x100100;

// What one kind of tempo symbol starts with: property and tempo together yield its first number,
// width holds while it has no text of its own, and command is what it reports as its main command.
struct TempoKindRow
{
    uint32_t property;
    // A symbol whose stored tempo is 0 takes the default tempo in GetBPM.
    int32_t tempo;
    int32_t width;
    int command;
};

// Kinds 1 to 9.
constexpr std::array<TempoKindRow, 9> kTempoKinds = {{
    {1053, 60, 5, 16518},
    {1054, 70, 5, 16519},
    {1055, 80, 6, 16520},
    {1056, 90, 7, 16521},
    {1057, 120, 6, 16522},
    {1058, 110, 8, 16523},
    {1059, 180, 5, 16524},
    {1060, 210, 10, 16525},
    {1067, 0, 6, 16562},
}};

// Kinds count from 1, so kind 1 is row 0 and kind 9 is row 8; any kind outside the limits gives
// null. The check uses kMinKind and kMaxKind rather than the size of the table, so the two must
// change together.
const TempoKindRow* TempoKind(int32_t nKind)
{
    if (nKind < CTempoSymbolChunk::kMinKind || nKind > CTempoSymbolChunk::kMaxKind)
        return nullptr;
    return &kTempoKinds[static_cast<size_t>(nKind - 1)];
}

CMeasure* MeasureOf(const CMeasureChunk& chunk)
{
    return dynamic_cast<CMeasure*>(chunk.GetParentMeasureObject());
}

// The rule the three tempo chunks share for the select, insert and erase tools.
bool AcceptsTempoEdit(unsigned int nToolFlags, unsigned int nCommand, unsigned int nModifiers, bool bOwnCommand)
{
    if (nModifiers & ToolFlags::kForceModifier)
        return true;
    if ((nToolFlags & ToolFlags::kSelect) && (nCommand == 0 || bOwnCommand))
        return true;
    // These tools are accepted with whatever command they hold.
    if (nToolFlags & kTempoMarkChunkEraseOrSignatures)
        return true;
    return (nToolFlags & ToolFlags::kInsert) && (nToolFlags & ToolFlags::kEmptyCommand) && nCommand == 0;
}

} // namespace

// Metronome mark.

CTempoMarkChunk::CTempoMarkChunk(uint32_t id) : CMeasureSimplePosChunk(id, kTag, kDefaultPitchEx) {}

int32_t CTempoMarkChunk::GetAbsBaseTime(int32_t nValue, int32_t nDots)
{
    if (nValue == 4 && nDots == 0)
        return kQuarterLength;
    int32_t base = kQuarterLength;
    // From value 19 on the length is 0, which also keeps the shift count small. Callers that
    // divide by the length have to check for that.
    if (nValue > 4)
        base = nValue - 4 < 15 ? kQuarterLength >> (nValue - 4) : 0;
    else if (nValue >= 1 && nValue <= 3)
        base = kQuarterLength << (4 - nValue);
    int32_t length = base;
    // Past 30 dots every further one adds nothing.
    for (int32_t i = 1; i <= std::min(nDots, 30); ++i)
        length += base >> i;
    return length;
}

void CTempoMarkChunk::Load(CZAZLoader& loader)
{
    CMeasureSimplePosChunk::Load(loader);
    uint8_t value = 0;
    uint8_t dots = 0;
    uint16_t count = 0;
    uint8_t hidden = 0;
    uint8_t shown = 1;
    loader.GetNumber(value);
    loader.GetNumber(dots);
    loader.GetNumber(count);
    loader.GetNumber(hidden);
    // Data older than kShownVersion has no such byte, and the mark then counts as shown.
    if (loader.GetVersion() >= kShownVersion)
        loader.GetNumber(shown);
    SetHiddenDirect(hidden != 0);
    // Comes last because SetData ends by mirroring the tempo, when the hidden state should already
    // be in place.
    SetData(value, dots, count, shown != 0);
}

void CTempoMarkChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureSimplePosChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nValue));
    saver.AddNumber(static_cast<uint8_t>(m_nDots));
    // The count fits 16 bits because SetData clamps it to that range.
    saver.AddNumber(static_cast<uint16_t>(m_nCount));
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(m_bShown ? 1 : 0));
}

bool CTempoMarkChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Writing the present data again is not idle: undo brings back a bare mark, so its data and
    // hidden state have to be recorded before it goes.
    RemoveMark(this, pOperator, kRemoveTempoMarkName, [this, pOperator] {
        ChangeData(pOperator, m_nValue, m_nDots, m_nCount);
        SetHidden(pOperator, false);
    });
    return true;
}

bool CTempoMarkChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                            unsigned int nModifiers)
{
    // The metronome mark also answers to the commands of the tempo words; 16562 belongs to the
    // ninth kind and lies apart from the run.
    const bool own = (nCommand >= 16518 && nCommand <= 16528) || nCommand == 16562;
    return AcceptsTempoEdit(nToolFlags, nCommand, nModifiers, own);
}

int CTempoMarkChunk::GetMainCommand(CStaffRect*)
{
    return kMetronomeCommand;
}

int CTempoMarkChunk::GetBPM() const
{
    // Converts the count to quarters per minute: 80 dotted quarters give 80 * 1.5 = 120. The
    // product is taken in 64 bits before the division.
    return static_cast<int>(static_cast<int64_t>(m_nCount) * GetAbsBaseTime(m_nValue, m_nDots) / kQuarterLength);
}

uint32_t CTempoMarkChunk::GetMidiTimePos() const
{
    return GetTimePosFromPosition();
}

void CTempoMarkChunk::OpSetBPM(CScoreOperator* pOperator, int64_t nBPM)
{
    const int32_t length = GetAbsBaseTime(m_nValue, m_nDots);
    // A note value too short to have a length would be a zero divisor, so the mark is left as it
    // is.
    if (length <= 0)
        return;
    // The reverse of GetBPM with the note value kept: 120 on a dotted quarter stores 80. The
    // division rounds down, so 100 stores 66.
    ChangeData(pOperator, m_nValue, m_nDots, SymbolSettings::ClampToU16(nBPM * kQuarterLength / length));
}

// Callers may pass raw numbers, as each one is brought into range here. The mirroring comes last
// so that it sees the new data.
void CTempoMarkChunk::SetData(int32_t nValue, int32_t nDots, int32_t nCount, bool bShown)
{
    m_nValue = std::clamp(nValue, kMinValue, kMaxValue);
    m_nDots = std::clamp(nDots, 0, kMaxDots);
    m_nCount = SymbolSettings::ClampToU16(nCount);
    m_bShown = bShown;
    MirrorTempo(this);
}

void CTempoMarkChunk::GetData(int32_t& nValue, int32_t& nDots, int32_t& nCount) const
{
    nValue = m_nValue;
    nDots = m_nDots;
    nCount = m_nCount;
}

CTempoMarkChunk* CTempoMarkChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id)
{
    if (!pMeasure)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        if (!RecordAtom(*pOperator, std::make_unique<COpMeasureChunkIns>(pMeasure, kTag, nPosition, id, 0)))
            return nullptr;
        // The atom does the insertion and hands back no chunk, so the new one is looked up by its
        // id.
        return dynamic_cast<CTempoMarkChunk*>(pMeasure->FindChunkByID(id));
    }
    auto* pMark = new CTempoMarkChunk(id);
    pMark->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pMark);
    return pMark;
}

void CTempoMarkChunk::ChangeData(CScoreOperator* pOperator, int32_t nValue, int32_t nDots, int32_t nCount)
{
    // The shown flag goes along unchanged, because the atom's value replaces all four fields
    // together.
    RecordOrApply<COpTempoMarkData>(pOperator, GetParentMeasureObject() != nullptr, this, 0,
                                    TempoMarkDataTraits::Value{nValue, nDots, nCount, m_bShown});
}

// Tempo rubato mark.

CTempoRubatoChunk::CTempoRubatoChunk(uint32_t id) : CMeasureSimplePosChunk(id, kTag, kDefaultPitchEx) {}

void CTempoRubatoChunk::Load(CZAZLoader& loader)
{
    CMeasureSimplePosChunk::Load(loader);
    // The stored size follows the type of m_nValue, so a change of that type changes the file
    // format in both directions.
    loader.GetNumber(m_nValue);
}

void CTempoRubatoChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureSimplePosChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nValue);
}

bool CTempoRubatoChunk::IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int)
{
    // No score tool may act on a rubato mark, not even with the force modifier that the other two
    // tempo chunks accept.
    return false;
}

int CTempoRubatoChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

bool CTempoRubatoChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Undo brings the point back bare: its value and its hidden state are recorded first.
    return RemoveMark(this, pOperator, 0, [this, pOperator] {
        ChangeData(pOperator, m_nValue);
        SetHidden(pOperator, false);
    });
}

// Finds the tempo that the per mille value is applied to. A mark without a measure, system or
// manager gets kUnplacedBaseBPM.
int CTempoRubatoChunk::GetBaseBPM() const
{
    const CMeasure* pMeasure = MeasureOf(*this);
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    const CSystemManager* pManager = pSystem ? pMeasure->GetSystemManager() : nullptr;
    if (!pManager)
        return kUnplacedBaseBPM;
    // The latest metronome mark or tempo symbol of the part strictly before this mark: in an
    // earlier system, or in the same one at a smaller position. Rubato marks never serve.
    for (int index = pSystem->GetIndex(); index >= 0; --index) {
        const CSystem* pColumn = pManager->GetSystemRef(index);
        if (!pColumn)
            continue;
        const ITempoChange* pLatest = nullptr;
        int32_t latestPos = 0;
        // Every row of the system is searched, so a tempo on another staff counts as well.
        for (size_t row = 0; row < pColumn->GetNumMeasures(); ++row) {
            const CMeasure* pCell = pColumn->GetMeasureRef(static_cast<int>(row));
            if (!pCell)
                continue;
            for (const CMeasureChunk* pChunk : pCell->GetChunks()) {
                if (pChunk->GetTag() != CTempoMarkChunk::kTag && pChunk->GetTag() != CTempoSymbolChunk::kTag)
                    continue;
                // Positions are compared only within the mark's own system; in earlier systems
                // each tempo already lies before it.
                if (pColumn == pSystem && pChunk->GetLogicalPos() >= GetLogicalPos())
                    continue;
                // At equal positions the one met later wins, that is, the later chunk or the lower
                // row.
                if (!pLatest || pChunk->GetLogicalPos() >= latestPos) {
                    pLatest = dynamic_cast<const ITempoChange*>(pChunk);
                    latestPos = pChunk->GetLogicalPos();
                }
            }
        }
        // The walk goes backwards, so the first system that holds a tempo has the nearest one and
        // ends the search.
        if (pLatest)
            return pLatest->GetBPM();
    }
    return SymbolSettings::GetDefaultTempoBPM(this);
}

uint32_t CTempoRubatoChunk::GetMidiTimePos() const
{
    return GetTimePosFromPosition();
}

int CTempoRubatoChunk::GetBPM() const
{
    const int64_t base = GetBaseBPM();
    // With base 120 and value 100 the change is (12000 + 500) / 1000 = 12, which gives 132; the
    // 500 rounds an increase to the nearest whole number.
    return static_cast<int>(base + (static_cast<int64_t>(m_nValue) * base + 500) / 1000);
}

void CTempoRubatoChunk::OpSetBPM(CScoreOperator* pOperator, int64_t nBPM)
{
    const int64_t base = GetBaseBPM();
    // The base is a divisor below, so it must be at least 1. Asking for the tempo the mark already
    // has leaves the stored value alone, since several per mille values can give the same whole
    // tempo.
    if (base < 1 || nBPM == GetBPM())
        return;
    const int64_t value = ((nBPM - base) * 1000 - 500) / base;
    // The result is held within kMaxPermill on either side before it is narrowed to 32 bits.
    ChangeData(pOperator, static_cast<int32_t>(std::clamp<int64_t>(value, -kMaxPermill, kMaxPermill)));
}

void CTempoRubatoChunk::ChangeData(CScoreOperator* pOperator, int32_t nValue)
{
    RecordOrApply<COpTempoRubatoData>(pOperator, GetParentMeasureObject() != nullptr, this, 0, nValue);
}

CTempoRubatoChunk* CTempoRubatoChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition,
                                             uint32_t id, int32_t nPermill)
{
    if (!pMeasure)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        if (!RecordAtom(*pOperator, std::make_unique<COpMeasureChunkIns>(pMeasure, kTag, nPosition, id, 0)))
            return nullptr;
        auto* pPoint = dynamic_cast<CTempoRubatoChunk*>(pMeasure->FindChunkByID(id));
        // The recorded insertion carries no value, so the value follows as a second change on the
        // new chunk.
        if (pPoint)
            pPoint->ChangeData(pOperator, nPermill);
        return pPoint;
    }
    auto* pPoint = new CTempoRubatoChunk(id);
    pPoint->SetLogicalPos(nPosition);
    // On the direct path the value is in place before the measure gets the chunk.
    pPoint->SetData(nPermill);
    pMeasure->InsertChunk(pPoint);
    return pPoint;
}

int32_t CTempoRubatoChunk::GetPitchForPermill(int32_t nValue)
{
    const int32_t value = std::clamp(nValue, -kMaxPermill, kMaxPermill);
    // Maps the range evenly onto the lane: -kMaxPermill lies at kLaneLow, 0 half a span higher and
    // kMaxPermill a whole span higher.
    return kLaneLow + (value + kMaxPermill) * kLaneSpan / (2 * kMaxPermill);
}

int32_t CTempoRubatoChunk::GetPermillForPitch(int32_t nPitchEx)
{
    const int32_t pitch = std::clamp(nPitchEx, kLaneLow, kLaneHigh);
    // The reverse mapping; a pitch outside the lane counts as its nearer edge, so anything below
    // kLaneLow gives -kMaxPermill.
    return (pitch - kLaneLow) * (2 * kMaxPermill) / kLaneSpan - kMaxPermill;
}

// Tempo symbol.

CTempoSymbolChunk::CTempoSymbolChunk(uint32_t id, int32_t nKind)
    : CSimpleMeasureChunk(id, kTag, std::clamp(nKind, kMinKind, kMaxKind), kDefaultPitchEx)
{
    // The row is used without a null check, which relies on the kind having been clamped in the
    // initializer above.
    const TempoKindRow* row = TempoKind(GetSubType());
    // Assigned directly and not through SetValue, so building a symbol mirrors no tempo.
    m_nValue = SymbolSettings::GetHiddenInt(row->property, row->tempo);
    CheckLen();
}

void CTempoSymbolChunk::Load(CZAZLoader& loader)
{
    CSimpleMeasureChunk::Load(loader);
    uint16_t value = 0;
    uint8_t hidden = 0;
    loader.GetNumber(value);
    m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
    loader.GetNumber(hidden);
    m_nValue = value;
    SetHiddenDirect(hidden != 0);
}

void CTempoSymbolChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CSimpleMeasureChunk::SaveContents(saver, bCopyOnly);
    // The number, the text and the hidden flag must keep this order, as Load reads them one after
    // another.
    saver.AddNumber(static_cast<uint16_t>(m_nValue));
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

bool CTempoSymbolChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    return RemoveMark(this, pOperator, kDeleteSymbolName, [this, pOperator] {
        // The number, the name and the hidden state are all recorded before the removal, so that
        // undo can restore them on the re-created symbol.
        ChangeValue(pOperator, m_nValue);
        SetUncommonName(pOperator, CString());
        SetHidden(pOperator, false);
    });
}

CTempoSymbolChunk* CTempoSymbolChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator,
                                                      CPasteAssociationsMap* pMap, int32_t nOffset) const
{
    auto* pCopy = dynamic_cast<CTempoSymbolChunk*>(PasteMarkCopy(*this, pMeasure, pOperator, pMap, nOffset));
    // The copy's number is set explicitly, so an edited tempo is carried over and not just the
    // kind.
    if (pCopy)
        pCopy->ChangeValue(pOperator, m_nValue);
    return pCopy;
}

bool CTempoSymbolChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                              unsigned int nModifiers)
{
    // The eight kinds with consecutive commands, and the ninth with its separate one; the
    // metronome command is not among them.
    const bool own = (nCommand >= 16518 && nCommand <= 16525) || nCommand == 16562;
    return AcceptsTempoEdit(nToolFlags, nCommand, nModifiers, own);
}

int CTempoSymbolChunk::GetMainCommand(CStaffRect*)
{
    const TempoKindRow* row = TempoKind(GetSubType());
    return row ? row->command : kAllegroCommand;
}

void CTempoSymbolChunk::SetUncommonNameDirect(const CString& strName)
{
    m_strText = strName;
    // The width depends on the text, so both change together here and callers need no CheckLen of
    // their own.
    CheckLen();
}

CString CTempoSymbolChunk::GetUncommonName() const
{
    return m_strText;
}

// A text of its own decides the width by its length; without one the table does, so kind 8 is 10
// wide. An empty text with an unknown kind leaves the width as it was.
void CTempoSymbolChunk::CheckLen()
{
    if (!m_strText.IsEmpty())
        m_nWidthFactor = m_strText.GetLength();
    else if (const TempoKindRow* row = TempoKind(GetSubType()))
        m_nWidthFactor = row->width;
}

int CTempoSymbolChunk::GetBPM() const
{
    // A stored 0 means that the symbol has no tempo of its own, and setting 0 therefore returns it
    // to the default.
    return m_nValue != 0 ? m_nValue : SymbolSettings::GetDefaultTempoBPM(this);
}

void CTempoSymbolChunk::OpSetBPM(CScoreOperator* pOperator, int64_t nBPM)
{
    // Clamped before the change is made, so a request for 70000 is stored as 65535 and a negative
    // one as 0.
    ChangeValue(pOperator, SymbolSettings::ClampToU16(nBPM));
}

void CTempoSymbolChunk::SetValue(int32_t nValue)
{
    m_nValue = SymbolSettings::ClampToU16(nValue);
    // Mirrored after the assignment, so that the new number is the one passed on.
    MirrorTempo(this);
}

uint32_t CTempoSymbolChunk::GetMidiTimePos() const
{
    return GetTimePosFromPosition();
}

void CTempoSymbolChunk::ChangeValue(CScoreOperator* pOperator, int32_t nValue)
{
    RecordOrApply<COpChangeTempo>(pOperator, GetParentMeasureObject() != nullptr, this, 0, nValue);
}

} // namespace vq
