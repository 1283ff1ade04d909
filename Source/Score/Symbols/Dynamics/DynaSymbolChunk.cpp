/*
 * Keeps a dynamic mark of one measure: its kind, volume, free text and the width that follows from
 * them. Measures and events that use the mark point at it, and the mark lists them in return; a
 * new volume reaches the MIDI mirror through the measure lists, and the destructor uses the lists
 * to clear those pointers. Edits from commands go through the operator, while SetVolume and
 * SetUncommonNameDirect change the mark itself.
 */
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkPaste.h"
#include "Score/Model/Selection/MarkRemoval.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace vq {

namespace {

struct KindRow
{
    int32_t volume;
    int32_t width; // 0: the kind keeps the width it has
    int command;
};

// Indexed directly by kind, so the order of the rows is fixed. Kind 3, for example, has volume 40,
// width 3 and command 16508.
constexpr std::array<KindRow, CDynaSymbolChunk::kKindCount> kKinds = {{
    {0, 0, 16513},
    {0, 0, 16513},
    {0, 0, 16513},
    {40, 3, 16508},
    {50, 2, 16509},
    {60, 1, 16510},
    {70, 3, 16511},
    {80, 3, 16512},
    {90, 1, 16513},
    {100, 2, 16514},
    {110, 2, 16515},
    {110, 0, 16513},
    {110, 0, 16513},
    {30, 4, 16554},
    {120, 3, 16555},
    {75, 2, 16558},
}};

constexpr int kForteCommand = 16513;

bool IsKnownKind(int32_t nKind)
{
    return nKind >= 0 && nKind < CDynaSymbolChunk::kKindCount;
}

} // namespace

CDynaSymbolChunk::CDynaSymbolChunk(uint32_t id, int32_t nKind)
    : CSimpleMeasureChunk(id, kTag, std::clamp(nKind, 0, kKindCount - 1), kDefaultPitchEx)
{
    // Read back from the base, which received the clamped kind, so it is a valid index: an
    // argument of -1 has become 0. The volume properties are numbered consecutively by kind, and
    // the table's volume serves when there is no properties owner.
    const int32_t kind = GetSubType();
    m_nVolume = SymbolSettings::GetInt(kFirstVolumeProperty + static_cast<uint32_t>(kind),
                                       kKinds[static_cast<size_t>(kind)].volume);
    CheckLen();
}

// The loops walk copies of the lists, because the setters shorten the originals during the walk.
CDynaSymbolChunk::~CDynaSymbolChunk()
{
    // Nothing may keep pointing at a mark that goes; the staff's next recalculation gives these
    // measures and events the mark before. Each setter takes its user off the list; a user
    // that points elsewhere is only dropped.
    for (CMeasure* pMeasure : std::vector<CMeasure*>(m_beginMeasures)) {
        if (pMeasure->GetBeginingDynamics() == this)
            pMeasure->SetBeginingDynamics(nullptr);
    }
    for (CMeasure* pMeasure : std::vector<CMeasure*>(m_endMeasures)) {
        if (pMeasure->GetEndingDynamics() == this)
            pMeasure->SetEndingDynamics(nullptr);
    }
    for (CVeBaseChunk* pEvent : std::vector<CVeBaseChunk*>(m_events)) {
        if (pEvent->GetDyna() == this)
            pEvent->SetDyna(nullptr);
    }
    m_beginMeasures.clear();
    m_endMeasures.clear();
    m_events.clear();
}

CMeasure* CDynaSymbolChunk::GetMeasure() const
{
    return dynamic_cast<CMeasure*>(GetParentMeasureObject());
}

void CDynaSymbolChunk::TakeHeightFromItsNotes(CScoreOperator* pOperator)
{
    const CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return;
    // Finds the nearest event at or after the mark. With the mark at 10 and events at 5, 12 and
    // 20, the one at 12 is taken; among events at the same position the first in the list wins.
    const CVerticalEventChunk* pFirst = nullptr;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        const auto* pEvent = dynamic_cast<const CVerticalEventChunk*>(pChunk);
        if (pEvent && pEvent->GetLogicalPos() >= GetLogicalPos()
            && (!pFirst || pEvent->GetLogicalPos() < pFirst->GetLogicalPos()))
            pFirst = pEvent;
    }
    // The height is adjusted only if that event carries a lyric; otherwise the mark stays where it
    // is.
    if (!pFirst || pFirst->GetNumNonEmptyLyric() == 0)
        return;
    SetBasePitchEx(pOperator,
                   SpanHeightBeyond(false, 0, pFirst->GetUpEnd(), kSpanTextLowest, kSpanTextHighest, kSpanTextGap));
}

int32_t CDynaSymbolChunk::GetDefaultDynaVal(int32_t nKind)
{
    // A kind outside the table gets the neutral volume instead of an index out of range.
    // Properties are not consulted here, unlike in the constructor.
    return IsKnownKind(nKind) ? kKinds[static_cast<size_t>(nKind)].volume : kNeutralVolume;
}

void CDynaSymbolChunk::Load(CZAZLoader& loader)
{
    CSimpleMeasureChunk::Load(loader);
    uint16_t volume = 0;
    // Volume as 16 bits, then the text, in the order SaveContents writes them.
    loader.GetNumber(volume);
    m_nVolume = volume;
    m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
}

void CDynaSymbolChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CSimpleMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint16_t>(m_nVolume));
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
}

bool CDynaSymbolChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    return RemoveMark(this, pOperator, kDeleteSymbolName, [this, pOperator] {
        SetHidden(pOperator, false);
        // The volume is set to the value it already has; what changes is the hidden state and the
        // text.
        ChangeVolume(pOperator, m_nVolume);
        SetUncommonName(pOperator, CString());
    });
}

bool CDynaSymbolChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                             unsigned int nModifiers)
{
    if (nModifiers & ToolFlags::kForceModifier)
        return true;
    if (nToolFlags & 0x100100)
        return true;
    // The commands of the table's rows, in one run and three single numbers. Select and insert
    // tools both accept them, as well as command 0.
    const bool ownCommand =
        (nCommand >= 16508 && nCommand <= 16515) || nCommand == 16554 || nCommand == 16555 || nCommand == 16558;
    return (nToolFlags & (ToolFlags::kSelect | ToolFlags::kInsert)) && (nCommand == 0 || ownCommand);
}

int CDynaSymbolChunk::GetMainCommand(CStaffRect*)
{
    const int32_t kind = GetSubType();
    // Kinds 0 to 2 and unknown kinds answer with the shared fallback command.
    return kind >= 3 && IsKnownKind(kind) ? kKinds[static_cast<size_t>(kind)].command : kForteCommand;
}

void CDynaSymbolChunk::SetUncommonNameDirect(const CString& strName)
{
    m_strText = strName;
    CheckLen();
}

CString CDynaSymbolChunk::GetUncommonName() const
{
    return m_strText;
}

void CDynaSymbolChunk::CheckLen()
{
    // A text takes precedence over the kind: kind 13 is 4 wide, but 6 with a text of length 6.
    // Once the text is cleared the table's width returns, except for kinds with width 0, which
    // keep the last one.
    if (!m_strText.IsEmpty()) {
        m_nWidthFactor = m_strText.GetLength();
        return;
    }
    const int32_t kind = GetSubType();
    if (IsKnownKind(kind) && kKinds[static_cast<size_t>(kind)].width > 0)
        m_nWidthFactor = kKinds[static_cast<size_t>(kind)].width;
}

void CDynaSymbolChunk::SetVolume(int32_t nVolume)
{
    // Clamped because SaveContents writes the volume as 16 bits.
    m_nVolume = SymbolSettings::ClampToU16(nVolume);
    // The notes it governs sound at the new volume.
    for (const std::vector<CMeasure*>* pList : {&m_beginMeasures, &m_endMeasures}) {
        for (const CMeasure* pMeasure : *pList)
            MirrorMarkMeasure(pMeasure);
    }
}

CDynaSymbolChunk* CDynaSymbolChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator,
                                                    CPasteAssociationsMap* pMap, int32_t nOffset) const
{
    auto* pCopy = dynamic_cast<CDynaSymbolChunk*>(PasteMarkCopy(*this, pMeasure, pOperator, pMap, nOffset));
    // The volume is carried over explicitly through the operator, since a newly built mark starts
    // with the volume set for its kind. No copy, or one of another type, gives null.
    if (pCopy)
        pCopy->ChangeVolume(pOperator, m_nVolume);
    return pCopy;
}

void CDynaSymbolChunk::ChangeVolume(CScoreOperator* pOperator, int32_t nVolume)
{
    // The second argument tells whether the mark stands in a measure at the time of the change.
    RecordOrApply<COpDynamicsSymbolVolume>(pOperator, GetParentMeasureObject() != nullptr, this, 0, nVolume);
}

} // namespace vq
