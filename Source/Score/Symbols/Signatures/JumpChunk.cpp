/*
 * Keeps a roadmap mark's kind, place and visibility, and its tie to a barline. Loading stores just
 * the barline's id; the pointer is set later through InsertSelfToBarline or SetBarline, and from
 * then on saving takes the id from the barline itself. Position and visibility changes can go
 * through undo atoms, with the barline link deciding whether a position change is recorded.
 */
#include "Score/Symbols/Signatures/JumpChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

namespace vq {

namespace {

// Palette commands of the kinds 1 to 12.
constexpr int kJumpCommands[] = {16462, 16464, 16463, 16465, 16466, 16467, 16470, 16471, 16472, 16473, 16559, 16560};
constexpr int kSegnoCommand = 16467;
constexpr unsigned int kFirstJumpCommand = 16462;
constexpr unsigned int kLastJumpCommand = 16472;
constexpr unsigned int kEndingStartCommand = 16468;
constexpr unsigned int kEndingEndCommand = 16469;
constexpr unsigned int kDaCapoCommand = 16559;
constexpr unsigned int kDalSegnoCommand = 16560;
constexpr unsigned int kJumpToolSymbols = 0x10;
constexpr unsigned int kJumpToolBarlines = 0x40;
constexpr unsigned int kJumpToolAnyChunk = 0x10000;

} // namespace

CJumpChunk::CJumpChunk(uint32_t id, int32_t nKind) : CChunk(kTag, id), m_nKind(nKind)
{
    // Creates the id slot at once, since SetParentID, Load and GetBarlineID_Load index it without
    // a check.
    PrepareLoadData();
}

CJumpChunk::~CJumpChunk()
{
    if (m_pBarline)
        m_pBarline->RemoveJumpSymbol(this);
}

void CJumpChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    m_IDLists[0].resize(1);
}

void CJumpChunk::SetParentID(uint32_t id)
{
    m_IDLists[0][0] = id;
}

uint32_t CJumpChunk::GetBarlineID_Load() const
{
    return m_IDLists[0][0];
}

void CJumpChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    uint8_t kind = 0;
    loader.GetNumber(kind);
    m_nKind = kind;
    loader.GetNumber(m_IDLists[0][0]);
    loader.GetNumber(m_nOffset);
    loader.GetNumber(m_nVerticalPosition);
    uint8_t hidden = 0;
    loader.GetNumber(hidden);
    SetHiddenDirect(hidden != 0);
    loader.CheckRecordEnd();
}

int CJumpChunk::GetMainCommand(CStaffRect*)
{
    // A loaded kind can be any byte; one outside 1 to 12 gets the segno command instead of reading
    // past the table.
    if (m_nKind >= REPEAT_DC_AL_CODA && m_nKind <= REPEAT_DS)
        return kJumpCommands[m_nKind - REPEAT_DC_AL_CODA];
    return kSegnoCommand;
}

bool CJumpChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    if (nModifiers & 1)
        return true;
    if (nToolFlags & kJumpToolBarlines) {
        // The two ending commands lie inside the numeric range but do not belong to jump marks, so
        // they are cut out: 16467 passes and 16468 does not.
        const bool jumpCommand = nCommand >= kFirstJumpCommand && nCommand <= kLastJumpCommand
                                 && nCommand != kEndingStartCommand && nCommand != kEndingEndCommand;
        if (nCommand == 0 || jumpCommand || nCommand == kDaCapoCommand || nCommand == kDalSegnoCommand)
            return true;
    }
    // Without the barline flag both other flags are needed, and no command may be chosen: flags
    // 0x10010 accept command 0 but refuse 16467.
    return (nToolFlags & kJumpToolSymbols) && (nToolFlags & kJumpToolAnyChunk) && nCommand == 0;
}

void CJumpChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nKind));
    // A mark not yet attached writes the id it was loaded with, so its reference survives a save.
    saver.AddNumber(static_cast<uint32_t>(m_pBarline ? m_pBarline->GetID() : GetBarlineID_Load()));
    saver.AddNumber(m_nOffset);
    saver.AddNumber(m_nVerticalPosition);
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

// An earlier barline is not told, so an attached mark must leave it through RemoveSelf first.
void CJumpChunk::InsertSelfToBarline(CBarlineChunk* pBarline)
{
    m_pBarline = pBarline;
    pBarline->AddJumpSymbol(this);
}

void CJumpChunk::RemoveSelf(bool bDelete)
{
    if (m_pBarline)
        m_pBarline->RemoveJumpSymbol(this);
    // Cleared before the delete, so that the destructor does not leave the barline a second time.
    m_pBarline = nullptr;
    if (bDelete)
        delete this;
}

void CJumpChunk::SetPosDirect(int32_t nVertical, int32_t nOffset)
{
    m_nVerticalPosition = nVertical;
    m_nOffset = nOffset;
}

void CJumpChunk::SetPos(CScoreOperator* pOperator, int32_t nVertical, int32_t nOffset)
{
    if (RecordsAtoms(pOperator) && m_pBarline)
        RecordAtom(*pOperator, std::make_unique<COpJumpSymbolPos>(this, nOffset, nVertical));
    else
        SetPosDirect(nVertical, nOffset);
}

void CJumpChunk::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideJumpSymbol>(pOperator, m_pBarline != nullptr, this, 0, bHidden);
}

} // namespace vq
