/*
 * Keeps what a note owns (position, accidental, notehead, base velocity, ties and glissandi) and
 * derives the rest from its stem: voice, dots, hiding and dynamics, and through the stem's
 * vertical event the clef and accidentals that turn a position into a pitch. Edits go through
 * SetParam or an atom when they are to be undoable, while SetParamDirect writes the value itself
 * and has the stem react. Ties join notes into a chain that sounds the pitch of its first note. A
 * note without a stem or event still answers, with fallbacks such as voice -1 or its bare position
 * as pitch.
 */
#include "Score/Symbols/Notes/NoteChunk.h"

#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vq {

namespace {

// Indexes into m_IDLists: the first list holds the one stem id, the second the ids of ties and
// glissandi.
constexpr size_t kStemList = 0;
constexpr size_t kLinkList = 1;
// Upper bound of the walk back along a tie chain, 65536 steps.
constexpr int kMaxTieWalk = 1 << 16;
constexpr int kOctave = 12;

} // namespace

CNoteBaseChunk::CNoteBaseChunk(uint32_t tag, uint32_t id) : CChunk(tag, id) {}

CNoteBaseChunk* CNoteBaseChunk::CreateInStem(CScoreOperator* pOperator, CDurationChunk* pStem)
{
    const uint32_t id = NewChunkID(pOperator, pStem->GetParentMeasure());
    // An id of 0 means none could be had, and nothing has been inserted at this point.
    if (id == 0)
        return nullptr;
    // History is kept only for a stem that sits in a measure; for a detached one the same
    // insertion runs directly.
    if (RecordsAtoms(pOperator) && pStem->GetParentMeasure()) {
        RecordAtom(*pOperator, std::make_unique<COpNoteIns>(pStem, id));
    } else {
        uint32_t instrument = 0;
        COpNoteIns::DoIt(pStem, id, instrument);
    }
    // The insertion makes the note itself, so it is looked up by its id afterwards; the result is
    // null when no such note is there.
    return dynamic_cast<CNoteBaseChunk*>(pStem->FindSubChunkByID(id));
}

void CNoteBaseChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    loader.GetNumber(m_IDLists[kStemList][0]);
}

void CNoteBaseChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    // Load and SetStemID write element 0 without checking the size, so the list must have its one
    // place beforehand.
    m_IDLists[kStemList].resize(1);
}

void CNoteBaseChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint32_t>(m_pStem ? m_pStem->GetID() : 0));
}

uint32_t CNoteBaseChunk::GetStemID_Load() const
{
    return m_IDLists.empty() ? 0 : m_IDLists[kStemList][0];
}

void CNoteBaseChunk::SetStemID(uint32_t id)
{
    if (m_IDLists.empty())
        PrepareLoadData();
    m_IDLists[kStemList][0] = id;
}

CDynaSymbolChunk* CNoteBaseChunk::GetDynamics() const
{
    return m_pStem ? m_pStem->GetDynamics() : nullptr;
}

int CNoteBaseChunk::GetDurationDots() const
{
    return m_pStem ? m_pStem->GetNumDots() : 0;
}

bool CNoteBaseChunk::ChangeStem(CScoreOperator* pOperator, CDurationChunk* pStem)
{
    // A null stem is refused with false, while the stem the note already has counts as success and
    // records nothing.
    if (!pStem || pStem == m_pStem)
        return pStem != nullptr;
    // Both the old and the new stem must be in a measure for the move to be recorded; otherwise it
    // is done without history.
    if (RecordsAtoms(pOperator) && m_pStem && m_pStem->GetParentMeasure() && pStem->GetParentMeasure())
        return RecordAtom(*pOperator, std::make_unique<COpNoteHeadChgStem>(this, pStem));
    return COpNoteHeadChgStem::DoIt(this, pStem);
}

bool CNoteBaseChunk::IsHighlighted() const
{
    return CChunk::IsHighlighted() || (m_pStem && m_pStem->IsHighlighted());
}

bool CNoteBaseChunk::IsHidden() const
{
    // The stem alone decides here, so the note's own hidden state counts only while it has no
    // stem. Highlighting differs: the note's or the stem's is enough.
    return m_pStem ? m_pStem->IsHidden() : CChunk::IsHidden();
}

int CNoteBaseChunk::GetVoice() const
{
    return m_pStem ? m_pStem->GetVoice() : -1;
}

int CNoteBaseChunk::GetParam(int nParam) const
{
    return nParam == CNoteChunk::kParamBaseVelocity ? m_nBaseVelocity : 0;
}

void CNoteBaseChunk::SetParamDirect(int nParam, int nValue)
{
    if (nParam == CNoteChunk::kParamBaseVelocity)
        SetBaseVelocityDirect(nValue);
}

void CNoteBaseChunk::SetBaseVelocityDirect(int nValue)
{
    m_nBaseVelocity = std::clamp(nValue, 0, kMaxBaseVelocity);
}

// Scales the base velocity by the dynamic in force, then raises a grace note by a quarter, and
// caps the result last. With a base of 80 and no dynamic a grace note gets 80 * 5 / 4 = 100.
int CNoteBaseChunk::GetVelocity() const
{
    int velocity = m_nBaseVelocity;
    // The product is formed in 64 bits so that a large volume cannot overflow it before the
    // division.
    if (const CDynaSymbolChunk* pDynamics = GetDynamics())
        velocity = static_cast<int>(static_cast<int64_t>(velocity) * pDynamics->GetVolume()
                                    / CDynaSymbolChunk::kNeutralVolume);
    if (IsGrace())
        velocity = velocity * 5 / 4;
    return std::min(velocity, kMaxVelocity);
}

void CNoteBaseChunk::SetVelocity(CScoreOperator* pOperator, int nVelocity)
{
    int base = std::clamp(nVelocity, 0, kMaxVelocity);
    // Undoes the dynamic's scaling: under a dynamic of half the neutral volume, a wanted 40
    // becomes a base of 80. The lower bound of 1 keeps a volume of 0 from dividing by zero.
    if (const CDynaSymbolChunk* pDynamics = GetDynamics())
        base = base * CDynaSymbolChunk::kNeutralVolume / std::max(1, pDynamics->GetVolume());
    SetParam(pOperator, CNoteChunk::kParamBaseVelocity, base);
}

void CNoteBaseChunk::SetBaseVelocity(CScoreOperator* pOperator, int nValue)
{
    SetParam(pOperator, CNoteChunk::kParamBaseVelocity, nValue);
}

void CNoteBaseChunk::SetParam(CScoreOperator* pOperator, int nParam, int nValue)
{
    RecordOrApply<COpNoteParam>(pOperator, m_pStem && m_pStem->GetParentMeasure(), this, nParam, nValue);
}

CNoteChunk::CNoteChunk(uint32_t id, uint32_t nPosition, uint8_t nAccidental)
    : CNoteBaseChunk(kTag, id), m_nPosition(nPosition), m_nAccidental(nAccidental)
{
    // Load indexes the id lists directly, so they have to exist from construction on.
    PrepareLoadData();
}

CNoteChunk::~CNoteChunk()
{
    // Links are held behind a pointer, and a note that has none has nothing to sign off from.
    if (!m_pLinks)
        return;
    // Ties and glissandi keep pointers to their notes; each is told to forget this one, or it
    // would point to a destroyed note.
    for (CTieChunkData* pTie : m_pLinks->ties) {
        if (pTie)
            pTie->ForgetNote(this);
    }
    for (CGlissChunkData* pGlissando : m_pLinks->glissandi) {
        if (pGlissando)
            pGlissando->ForgetNote(this);
    }
}

uint32_t CNoteChunk::GetLoadedLinkID(LinkKind kind, bool bIncoming) const
{
    // The list ends after its last link: the slots past it are empty.
    const size_t nSlot = kind + (bIncoming ? 0 : 1);
    if (m_IDLists.size() <= kLinkList || m_IDLists[kLinkList].size() <= nSlot)
        return 0;
    return m_IDLists[kLinkList][nSlot];
}

// Tie 1 is the outgoing one, which this note begins; tie 0 is the incoming one, which it ends.
// Null means there is no such tie or that the tie lacks its other note.
CNoteChunk* CNoteChunk::GetNextTiedNote() const
{
    CTieChunkData* pTie = GetTie(1);
    return pTie ? pTie->GetEndNote() : nullptr;
}

CNoteChunk* CNoteChunk::GetPrevTiedNote() const
{
    CTieChunkData* pTie = GetTie(0);
    return pTie ? pTie->GetBeginNote() : nullptr;
}

void CNoteChunk::SetTieID(bool bIncoming, uint32_t id)
{
    if (m_IDLists.empty())
        PrepareLoadData();
    const size_t nSlot = bIncoming ? 0 : 1;
    // The list grows only as far as the slot needs: setting the outgoing id on an empty list gives
    // two places, the incoming one holding 0.
    if (m_IDLists[kLinkList].size() <= nSlot)
        m_IDLists[kLinkList].resize(nSlot + 1);
    m_IDLists[kLinkList][nSlot] = id;
}

// The fields are read in the order SaveContents writes them, so a change to one needs the same
// change in the other.
void CNoteChunk::Load(CZAZLoader& loader)
{
    CNoteBaseChunk::Load(loader);
    loader.GetNumber(m_nPosition);
    loader.GetNumber(m_nAccidental);
    // The record keeps these pitches as signed bytes; reading through temporaries of that width
    // takes exactly one byte for each.
    int8_t letter = 0;
    int8_t music = 0;
    loader.GetNumber(letter);
    loader.GetNumber(music);
    m_nLetterPitch = letter;
    m_nMusicAccidental = music;
    // Earlier records have no such byte, and reading one would shift every field after it.
    if (loader.GetVersion() >= kStoredPitchVersion) {
        int8_t stored = 0;
        loader.GetNumber(stored);
        m_nStoredMidiPitch = stored;
    }
    loader.LoadSlotIDs(m_IDLists[kLinkList], kLinkCount, true);
    uint8_t velocity = kDefaultVelocity;
    loader.GetNumber(velocity);
    m_nBaseVelocity = velocity;
    loader.GetNumber(m_nNotehead);
    m_recogRect.Load(loader);
    loader.CheckRecordEnd();
}

void CNoteChunk::UpdateWrittenPitches()
{
    const CVerticalEventChunk* pVE = GetParent() ? GetParent()->GetVE() : nullptr;
    // Without an event there is no clef to read by, so letter pitch and alteration keep their last
    // values and only the MIDI pitch is stored anew.
    if (!pVE) {
        StoreMidiPitch();
        return;
    }
    const CVeBaseChunk* pInForce = pVE->GetInForceForSide(GetStaffSide());
    CalculateMusicPitch(pInForce->GetClef(), pInForce->GetAccidentalsAfter());
    // A tied note sounds the pitch of the chain's first note; any other sounds its own under
    // what is in force here, which is at hand.
    if (GetPrevTiedNote())
        StoreMidiPitch();
    else
        m_nStoredMidiPitch = GetMidiPitchUnder(*pInForce, m_nPosition, m_nAccidental);
}

void CNoteChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    // Letter pitch, alteration and the stored MIDI pitch follow the clef and accidentals in
    // force when the note is written, whatever was cached before. A save that only learns the
    // order of the records writes nothing else: that is all it wants of a note.
    if (saver.IsOrderOnly()) {
        UpdateWrittenPitches();
        return;
    }
    CNoteBaseChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nPosition);
    saver.AddNumber(m_nAccidental);
    UpdateWrittenPitches();
    saver.AddNumber(static_cast<int8_t>(m_nLetterPitch));
    saver.AddNumber(static_cast<int8_t>(m_nMusicAccidental));
    saver.AddNumber(static_cast<int8_t>(m_nStoredMidiPitch));
    // Slots run tie in, tie out, glissando in, glissando out, with 0 for a missing link. A note
    // with only an outgoing tie gives 0, id, 0, 0.
    uint32_t links[kLinkCount] = {};
    for (int n = 0; n < 2; ++n) {
        const CTieChunkData* pTie = GetTie(n);
        const CGlissChunkData* pGlissando = GetGlissando(n);
        links[n] = pTie ? pTie->GetID() : 0;
        links[n + 2] = pGlissando ? pGlissando->GetID() : 0;
    }
    saver.AddIDList(links, kLinkCount);
    saver.AddNumber(static_cast<uint8_t>(m_nBaseVelocity));
    saver.AddNumber(m_nNotehead);
    m_recogRect.Save(saver);
}

void CNoteChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

bool CNoteChunk::IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    using namespace ToolFlags;
    constexpr unsigned int kTieCommand = 16414;
    constexpr unsigned int kClusterCommand = 16409;
    constexpr unsigned int kArpeggioCommand = 16556;
    constexpr unsigned int kGlissandoCommand = 16557;
    const bool bOnAccidental = pRect != nullptr && (pRect->m_nKindFlags & kRectAccidental) != 0;
    const bool bAccidentalCommand = nCommand >= 16416 && nCommand <= 16420;
    // The forcing modifier reaches the accidental only; the notehead is its stem's.
    if (nModifiers & kForceModifier)
        return bOnAccidental;
    // Inserting asks whether the mark can still be added, so an event that already has an arpeggio
    // refuses another. Selecting, further down, asks the reverse for ties and glissandi: the note
    // must already have an outgoing one.
    if (nToolFlags & kInsert) {
        const CVerticalEventChunk* pEvent = GetParent() != nullptr ? GetParent()->GetVE() : nullptr;
        if (bAccidentalCommand || (nCommand == kGlissandoCommand && CanInsertGlissando())
            || (nCommand == kArpeggioCommand && pEvent != nullptr && pEvent->GetArpeggio() == nullptr)
            || (nCommand == kTieCommand && CanInsertTie()))
            return true;
    }
    if (nToolFlags & kSelect) {
        if ((nCommand == 0 && bOnAccidental) || nCommand == kClusterCommand || bAccidentalCommand
            || (nCommand == kTieCommand && GetTie(1) != nullptr)
            || (nCommand == kGlissandoCommand && GetGlissando(1) != nullptr))
            return true;
    }
    // Reached when neither mode accepted the command; signature tools are then accepted whatever
    // the command is.
    return (nToolFlags & kSignatures) != 0
           || ((nToolFlags & kInsert) != 0 && (nToolFlags & kEmptyCommand) != 0 && nCommand == 0);
}

int CNoteChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

int CNoteChunk::GetParam(int nParam) const
{
    switch (nParam) {
    case kParamAccidental:
        return m_nAccidental;
    // Both pitch parameters read the same position; they differ only when set, where kParamPitch
    // carries tied notes along and kParamPitchOwn does not.
    case kParamPitch:
    case kParamPitchOwn:
        return static_cast<int>(m_nPosition);
    case kParamNotehead:
        return m_nNotehead;
    default:
        return CNoteBaseChunk::GetParam(nParam);
    }
}

void CNoteChunk::SetParamDirect(int nParam, int nValue)
{
    switch (nParam) {
    case kParamAccidental:
        m_nAccidental = static_cast<uint8_t>(nValue);
        RelayOutStem();
        break;
    case kParamPitch: {
        // Tied notes keep one pitch: the change runs along the chain both ways.
        const auto position = static_cast<uint32_t>(nValue);
        m_nPosition = position;
        // Spreads from the note through its neighbours. With A, B and C tied and B changed, A and
        // C are pending; each takes the position and queues its own neighbours, among them B,
        // which is skipped because it already has it. No note is changed twice, so the loop ends
        // even if the ties form a circle.
        std::vector<CNoteChunk*> pending{GetPrevTiedNote(), GetNextTiedNote()};
        while (!pending.empty()) {
            CNoteChunk* pNote = pending.back();
            pending.pop_back();
            if (!pNote || pNote->m_nPosition == position)
                continue;
            pNote->m_nPosition = position;
            // The changed neighbour may now stand elsewhere among its chord's notes, so its stem
            // is sorted again.
            if (auto* pStem = dynamic_cast<CStemChunk*>(pNote->GetParent()))
                pStem->SortNotes();
            pending.push_back(pNote->GetPrevTiedNote());
            pending.push_back(pNote->GetNextTiedNote());
        }
        // The stem keeps its notes in order whoever changes the pitch, an undo included.
        RelayOutStem();
        break;
    }
    case kParamPitchOwn:
        m_nPosition = static_cast<uint32_t>(nValue);
        RelayOutStem();
        break;
    case kParamNotehead:
        m_nNotehead = static_cast<uint8_t>(nValue);
        break;
    default:
        CNoteBaseChunk::SetParamDirect(nParam, nValue);
        break;
    }
}

CNoteChunk* CNoteChunk::Create(CScoreOperator* pOperator, CStemChunk* pStem, uint32_t nPosition)
{
    if (!pStem)
        return nullptr;
    auto* pNote = dynamic_cast<CNoteChunk*>(CreateInStem(pOperator, pStem));
    // The note is inserted first and given its position by a separate change, so the insertion
    // itself carries no pitch.
    if (pNote)
        pNote->SetPitch(pOperator, nPosition, false);
    return pNote;
}

void CNoteChunk::SetPitch(CScoreOperator* pOperator, uint32_t nPosition, bool bOwnOnly)
{
    SetParam(pOperator, bOwnOnly ? kParamPitchOwn : kParamPitch, static_cast<int>(nPosition));
    if (auto* pStem = dynamic_cast<CStemChunk*>(GetParent()))
        pStem->SortNotes();
}

void CNoteChunk::ChangeAccidental(CScoreOperator* pOperator, uint8_t nAccidental)
{
    SetParam(pOperator, kParamAccidental, nAccidental);
}

void CNoteChunk::SetNotehead(CScoreOperator* pOperator, uint8_t nNotehead)
{
    SetParam(pOperator, kParamNotehead, nNotehead);
}

bool CNoteChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Without history, or outside a measure, there is nothing to restore, and the note is deleted
    // straight away.
    if (!RecordsAtoms(pOperator) || !GetParent() || !GetParent()->GetParentMeasure())
        return COpNoteDel::DoIt(this);
    // Undo re-creates a bare note; the changes recorded first give it its values back. The
    // note lets go of its ties and glissandi by atoms, before anything else, so that undo binds
    // the note again once it has its values: its destructor would only make them forget it.
    pOperator->BeginOperation(0);
    for (int n : {0, 1}) {
        // An incoming and an outgoing link are released separately, since each is its own object
        // with its own atom.
        if (CTieChunkData* pTie = GetTie(n))
            pOperator->ExecuteAtom(std::make_unique<COpLongChunkDeassociate>(pTie, this));
        if (CGlissChunkData* pGlissando = GetGlissando(n))
            pOperator->ExecuteAtom(std::make_unique<COpLongChunkDeassociate>(pGlissando, this));
    }
    // Undo runs backwards: the bare note returns first, then its position, notehead, velocity and
    // accidental, and last its glissandi and ties. Moving one of these steps breaks that order.
    ChangeAccidental(pOperator, 0);
    SetBaseVelocity(pOperator, 0);
    SetNotehead(pOperator, 0);
    // Setting the position it already has changes nothing now, but records it for undo. The
    // own-only form leaves other notes out of it.
    SetPitch(pOperator, m_nPosition, true);
    const bool bRemoved = pOperator->ExecuteAtom(std::make_unique<COpNoteDel>(this));
    pOperator->FinishOperation();
    return bRemoved;
}

void CNoteChunk::RelayOutStem()
{
    // Only a standard stem is told; under another kind of parent the call does nothing.
    if (auto* pStem = dynamic_cast<CStemChunk*>(GetParent()))
        pStem->OnNotePitchAccidentalChange();
}

bool CNoteChunk::IsGrace() const
{
    return GetParent() && GetParent()->GetGraceType() != 0;
}

void CNoteChunk::GetAccidentalSizes(int& nAbove, int& nBelow, int& nWidth) const
{
    struct Sizes
    {
        uint8_t code;
        int above;
        int below;
        int width;
    };
    static constexpr Sizes kSizes[] = {
        {0x80, 3, 3, 4}, {0x84, 3, 3, 6}, {0xC0, 1, 1, 4}, {0xC4, 1, 1, 6}, {0x08, 3, 3, 3},
        {0x0C, 3, 3, 6}, {0x20, 4, 2, 3}, {0x24, 4, 3, 6}, {0x30, 4, 2, 6}, {0x34, 4, 3, 8},
    };
    // An accidental that is not in the table, none included, leaves all three sizes at 0. A code
    // of 0x20 gives 4 above, 2 below and a width of 3.
    nAbove = nBelow = nWidth = 0;
    for (const Sizes& sizes : kSizes) {
        if (sizes.code == m_nAccidental) {
            nAbove = sizes.above;
            nBelow = sizes.below;
            nWidth = sizes.width;
        }
    }
}

// Multiplies before dividing, so rounding down happens once: a unit of 8 gives 6, 14 or 12 for
// type 1, type 2 or any other, and a unit of 5 with type 1 gives 15 / 4 = 3.
int CNoteChunk::GetLedgerWidth(int nUnit, int nWidthType)
{
    switch (nWidthType) {
    case 1:
        return nUnit * 3 / 4;
    case 2:
        return nUnit * 7 / 4;
    default:
        return nUnit * 6 / 4;
    }
}

bool CNoteChunk::CanOverlapWith(const CNoteChunk& other) const
{
    // The document's permission comes with the score; without a score sharing is allowed.
    const CDurationChunk* pOwn = GetParent();
    const CDurationChunk* pOther = other.GetParent();
    if (!pOwn || !pOther)
        return false;
    const int own = pOwn->GetDuration();
    const int theirs = pOther->GetDuration();
    // Larger numbers are shorter values, so this turns away breves and wholes.
    if (own < CDurationChunk::kHalf || theirs < CDurationChunk::kHalf)
        return false;
    // A half shares only with another half, while shorter values mix: a quarter and an eighth may
    // share if their dots agree, a half and a quarter may not.
    if (own != theirs && (own == CDurationChunk::kHalf || theirs == CDurationChunk::kHalf))
        return false;
    return pOwn->GetNumDots() == pOther->GetNumDots();
}

uint32_t CNoteChunk::GetStaffSide() const
{
    // A position without selector bits belongs to the note's own staff, so 0 is answered as
    // kStaffOwn and callers need not treat it apart.
    const uint32_t side = m_nPosition & kSelectorMask;
    return side == 0 ? kStaffOwn : side;
}

bool CNoteChunk::IsOnNeighbourStaff() const
{
    const uint32_t side = GetStaffSide();
    return side == NotePitch::kStaffAbove || side == NotePitch::kStaffBelow;
}

int CNoteChunk::GetMidiPitch(bool bOwn) const
{
    // A tie chain sounds the pitch of its first note. Chains end (loading drops ties that
    // loop), but the walk stays bounded whatever the links.
    if (!bOwn) {
        const CNoteChunk* pFirst = this;
        // Besides the step limit, the walk stops when the next note back would be this one, which
        // ends a circle after one round.
        for (int steps = 0; steps < kMaxTieWalk && pFirst->GetPrevTiedNote() && pFirst->GetPrevTiedNote() != this;
             ++steps)
            pFirst = pFirst->GetPrevTiedNote();
        // Asking the first note for its own pitch avoids a second walk and applies the clef and
        // accidentals in force at that note, not at this one.
        if (pFirst != this)
            return pFirst->GetMidiPitch(true);
    }
    return GetMidiPitchAt(m_nPosition, m_nAccidental);
}

int CNoteChunk::GetMidiPitchAt(uint32_t nPosition, uint32_t nAccidental) const
{
    const CVerticalEventChunk* pVE = GetParent() ? GetParent()->GetVE() : nullptr;
    // With no event there is no clef or accidental to apply, so the bare position stands in for
    // the pitch.
    if (!pVE)
        return NotePitch::StripSelector(nPosition);
    // The accidentals after the slot hold those of this chord as well.
    return GetMidiPitchUnder(*pVE->GetInForceForSide(GetStaffSide()), nPosition, nAccidental);
}

int CNoteChunk::GetMidiPitchUnder(const CVeBaseChunk& inForce, uint32_t nPosition, uint32_t nAccidental) const
{
    const CClefChunk* pClef = inForce.GetClef();
    if (pClef && pClef->GetEffectiveType() == CLEF_PERCUSSION) {
        // A drum staff maps each of its positions to a key, by its real number of lines.
        const auto* pMeasure = dynamic_cast<const CMeasure*>(inForce.GetParentMeasureObject());
        const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
        if (!pStaff)
            return 0;
        // The selector is replaced by that of the own staff, so a note written on a neighbour
        // staff finds the same drum key as one at that position on its own.
        const auto nOwnPosition =
            static_cast<int>(static_cast<uint32_t>(NotePitch::StripSelector(nPosition)) | kStaffOwn);
        return pStaff->GetDrumSet().GetMidiPitch(pMeasure->GetRealNumStaffLines(), nOwnPosition);
    }
    const int pitch = NotePitch::GetMidiPitch(pClef, nPosition, nAccidental, inForce.GetAccidentalsAfter());
    // Octave lines over the stem move the sound, never the writing; a note without a pitch
    // (0) stays without one.
    const auto* pStem = TagCast<CStemChunk>(GetParent());
    if (pitch == 0 || !pStem)
        return pitch;
    // Each octave of the modifier is 12 semitones: pitch 60 with a modifier of 1 sounds 72, with
    // -1 it sounds 48. The sum is made in 64 bits and then clamped, so an extreme pitch cannot
    // wrap round.
    const int64_t sounding = int64_t{pitch} + int64_t{kOctave} * pStem->GetOctavaModifier();
    return ClampToInt32(sounding);
}

void CNoteChunk::ApplyAccidental(const CClefChunk* pClef, CAccidentalModifiers& running) const
{
    // A missing accidental, or one in parentheses, leaves the running accidentals as they are for
    // the notes that follow.
    if (m_nAccidental == 0 || (m_nAccidental & NotePitch::kParenthesis))
        return;
    const int letter = pClef->GetLetterPitchForStaffPitch(NotePitch::StripSelector(m_nPosition));
    // A negative letter pitch names no letter, and dividing it would give no valid place in the
    // running table.
    if (letter < 0)
        return;
    // The alteration is worked out from the running state before Set changes it. The letter pitch
    // splits into its octave and the letter within it, so the entry holds for that octave's
    // letter.
    running.Set(letter / CAccidentalModifiers::kLetters, letter % CAccidentalModifiers::kLetters,
                NotePitch::GetAlteration(m_nAccidental, letter, running));
}

// The letter pitch has to be set first, because the alteration is looked up for it. The clef is
// used without a test and must not be null.
void CNoteChunk::CalculateMusicPitch(const CClefChunk* pClef, const CAccidentalModifiers& after)
{
    m_nLetterPitch = pClef->GetLetterPitchForStaffPitch(NotePitch::StripSelector(m_nPosition));
    CalculateMusicAccidental(after);
}

int CNoteChunk::CalculateMusicAccidental(const CAccidentalModifiers& after)
{
    // The written accidental is the one the pass entered for the note's letter; asking it first
    // keeps the value right for a note whose slot has not been through the pass.
    m_nMusicAccidental = NotePitch::GetAlteration(m_nAccidental, m_nLetterPitch, after);
    // A tied note without an accidental of its own keeps the alteration of the note it
    // continues, even past a barline.
    if (m_nMusicAccidental == 0 && !(m_nAccidental & NotePitch::kNatural) && GetPrevTiedNote())
        m_nMusicAccidental = GetPrevTiedNote()->GetMusicAccidental();
    return m_nMusicAccidental;
}

uint8_t CNoteChunk::GetModifiedAccidental() const
{
    // A written accidental is answered as it stands; without one the answer is what is in force
    // for the note's letter after the event, or 0 when there is no event.
    if (m_nAccidental != 0)
        return m_nAccidental;
    const CVerticalEventChunk* pVE = GetParent() ? GetParent()->GetVE() : nullptr;
    if (!pVE)
        return 0;
    const CVeBaseChunk* pInForce = pVE->GetInForceForSide(GetStaffSide());
    const int letter = pInForce->GetClef()->GetLetterPitchForStaffPitch(NotePitch::StripSelector(m_nPosition));
    return static_cast<uint8_t>(pInForce->GetAccidentalsAfter().GetForLetterPitch(letter));
}

void CNoteChunk::SetPitchFromMusicPitch(CScoreOperator* pOperator)
{
    const CVerticalEventChunk* pVE = GetParent() ? GetParent()->GetVE() : nullptr;
    // The starting value matches what GetMidiPitchAt answers without an event.
    int pitch = NotePitch::StripSelector(m_nPosition);
    if (pVE) {
        // Relies on the cached letter pitch and alteration, so these must be set before the call.
        // The octave shift is added as in GetMidiPitchUnder, which makes the target the sounding
        // pitch.
        pitch = NotePitch::GetMidiPitchForLetterPitch(m_nLetterPitch, m_nMusicAccidental);
        if (const auto* pStem = dynamic_cast<const CStemChunk*>(GetParent()))
            pitch += kOctave * pStem->GetOctavaModifier();
    }
    SetMidiPitch(pitch, pOperator);
}

bool CNoteChunk::IsInArpeggio() const
{
    const CVerticalEventChunk* pVE = GetParent() ? GetParent()->GetVE() : nullptr;
    const CArpeggioChunk* pArpeggio = pVE ? pVE->GetArpeggio() : nullptr;
    if (!pArpeggio)
        return false;
    // The position is widened to a signed 64-bit value so that comparing it with the limits cannot
    // misread a large unsigned number.
    const auto position = static_cast<int64_t>(m_nPosition);
    // An arpeggio flagged above or below is open on that side and its limit is not tested;
    // otherwise a note exactly at a limit still belongs to it.
    return (pArpeggio->GetAbove() || position <= pArpeggio->GetTopLimit())
           && (pArpeggio->GetBelow() || position >= pArpeggio->GetBottomLimit());
}

} // namespace vq
