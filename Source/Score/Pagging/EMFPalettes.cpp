/*
 * Keeps the state of the notation palettes: one byte of bits per command, a list of recently used
 * tools with the newest first, and a word of mode flags. UpdateCommandsState is the way in for a
 * chosen command; it toggles the command, clears rivals, refreshes what is enabled, and then
 * updates the window layer, the dialogs and the cursor. RestoreState replays a remembered state
 * through that same path. The command table, the custom numbers and the hooks are static and thus
 * shared, while flags and recent states belong to the instance.
 */
#include "Score/Pagging/EMFPalettes.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Page/LineDrawState.h"

#include <QtGui/QGuiApplication>

#include <algorithm>

namespace vq {

namespace {

// Both ends of a run are included, so a single command has nFirst equal to nLast.
struct PaletteRun
{
    uint32_t nFirst;
    uint32_t nLast;
    uint8_t nBits;
};

// The table as runs of commands with the same initial entry.
constexpr PaletteRun kPaletteInitialRuns[] = {
    {16400, 16409, 0xC0}, {16410, 16413, 0x00}, {16414, 16420, 0xC0}, {16421, 16421, 0x40}, {16422, 16433, 0xC0},
    {16434, 16446, 0xC3}, {16447, 16455, 0xC2}, {16456, 16473, 0xC1}, {16474, 16497, 0xC2}, {16498, 16503, 0xC0},
    {16504, 16517, 0xC4}, {16518, 16528, 0xC5}, {16529, 16545, 0xC6}, {16546, 16547, 0xC2}, {16548, 16548, 0xC3},
    {16549, 16551, 0xC6}, {16552, 16552, 0xC5}, {16553, 16553, 0xC2}, {16554, 16555, 0xC4}, {16556, 16557, 0xC3},
    {16558, 16558, 0xC4}, {16559, 16560, 0xC1}, {16561, 16561, 0xC0}, {16562, 16562, 0xC5}, {16563, 16567, 0xC3},
    {16568, 16573, 0x40}, {16574, 16575, 0x00}, {16576, 16577, 0xC6}, {16578, 16578, 0xC2}, {16579, 16579, 0x00},
};

// Spreads the runs over a table indexed by command number minus kFirstCommand. Commands that no
// run covers stay 0, which means neither tool, checked nor enabled.
constexpr std::array<uint8_t, CEMFPalettes::kCommandCount> MakePaletteTable()
{
    std::array<uint8_t, CEMFPalettes::kCommandCount> table{};
    for (const PaletteRun& run : kPaletteInitialRuns) {
        for (uint32_t nCommand = run.nFirst; nCommand <= run.nLast; ++nCommand)
            table[nCommand - CEMFPalettes::kFirstCommand] = run.nBits;
    }
    return table;
}

// The saved states of a first start, oldest first: decrescendo, crescendo, appoggiatura,
// acciaccatura, legato and metronome mark.
constexpr uint32_t kPaletteDefaultStates[] = {16505, 16504, 16575, 16574, 16436, 16528};

// Low byte first: 16505 is 0x4079 and is stored as 0x79, 0x40. Only the low 16 bits survive, so
// values must lie between 0 and 65535.
void PutPaletteU16(std::vector<uint8_t>& bytes, int32_t nValue)
{
    const auto nBits = static_cast<uint16_t>(nValue);
    bytes.push_back(static_cast<uint8_t>(nBits & 0xFF));
    bytes.push_back(static_cast<uint8_t>(nBits >> 8));
}

// The caller must make sure that nOffset + 1 is still inside the bytes.
int32_t GetPaletteU16(const std::vector<uint8_t>& bytes, size_t nOffset)
{
    return static_cast<int32_t>(bytes[nOffset] | (bytes[nOffset + 1] << 8));
}

} // namespace

// This is the live table that the methods change; InitialCommandStates builds a fresh one and does
// not reset it.
std::array<uint8_t, CEMFPalettes::kCommandCount> CEMFPalettes::m_aCmdState = MakePaletteTable();
CEMFPalettes::Customs CEMFPalettes::m_aCustoms;
CEMFPalettes::Hooks CEMFPalettes::s_hooks;

namespace {

bool IsPaletteDuration(uint32_t nCommand)
{
    return (nCommand >= 16401 && nCommand <= CEMFPalettes::kNoteShortest)
           || (nCommand >= CEMFPalettes::kRestWhole && nCommand <= CEMFPalettes::kRestShortest);
}

bool IsPaletteNoteRest(uint32_t nCommand)
{
    return (nCommand >= CEMFPalettes::kNoteBreve && nCommand <= CEMFPalettes::kNoteShortest)
           || (nCommand >= CEMFPalettes::kRestBreve && nCommand <= CEMFPalettes::kRestShortest);
}

bool IsPaletteDot(uint32_t nCommand)
{
    return nCommand == CEMFPalettes::kDot || nCommand == CEMFPalettes::kDoubleDot;
}

// Relies on the beam commands being numbered in one run from right to left beam, as do the loops
// over them further down.
bool IsPaletteBeam(uint32_t nCommand)
{
    return nCommand >= CEMFPalettes::kRightBeam && nCommand <= CEMFPalettes::kLeftBeam;
}

bool IsPaletteGrace(uint32_t nCommand)
{
    return nCommand == CEMFPalettes::kAcciaccatura || nCommand == CEMFPalettes::kAppoggiatura;
}

// Without a reader from the window layer: Shift from Qt's modifiers; Caps Lock cannot be told
// and counts as off.
bool PaletteKeyDown(int nVirtKey)
{
    if (CEMFPalettes::GetHooks().pfnIsKeyDown != nullptr)
        return CEMFPalettes::GetHooks().pfnIsKeyDown(nVirtKey);
    // Qt can be asked for the keyboard only once an application object exists; before that each
    // key counts as up.
    if (nVirtKey != CEMFPalettes::kKeyShift || QGuiApplication::instance() == nullptr)
        return false;
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
}

} // namespace

std::array<uint8_t, CEMFPalettes::kCommandCount> CEMFPalettes::InitialCommandStates()
{
    return MakePaletteTable();
}

// Each command appears once: an older entry for it is dropped and the new one goes to the front.
// Adding 16504 to the list 16505, 16504 gives 16504, 16505.
void CEMFPalettes::States::AddState(const EMF_LAST_STATE& state)
{
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(),
                                  [&state](const EMF_LAST_STATE& other) { return other.command == state.command; }),
                   m_states.end());
    PushState(state);
}

// Unlike AddState, this leaves earlier entries for the same command in the list.
void CEMFPalettes::States::PushState(const EMF_LAST_STATE& state)
{
    m_states.push_front(state);
    TrimToCapacity();
}

// The oldest states are at the back, so they are the ones that fall out.
void CEMFPalettes::States::TrimToCapacity()
{
    while (m_states.size() > m_nCapacity)
        m_states.pop_back();
}

// Each state becomes four 16-bit values, which is 8 bytes; kRecordBytes and FromBytes must agree
// with this order. The mode flags are not written.
std::vector<uint8_t> CEMFPalettes::States::ToBytes() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_states.size() * kRecordBytes);
    // Oldest first, so that reading them in order leaves the newest at the front.
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it) {
        PutPaletteU16(bytes, it->command);
        PutPaletteU16(bytes, it->beam);
        PutPaletteU16(bytes, it->dot);
        PutPaletteU16(bytes, it->grace);
    }
    return bytes;
}

// A length that is not a whole number of records is rejected as a whole and leaves the list empty.
// Flags come back as 0. Going through AddState means repeated commands are merged and the capacity
// holds for stored data too.
void CEMFPalettes::States::FromBytes(const std::vector<uint8_t>& bytes)
{
    m_states.clear();
    if (bytes.size() % kRecordBytes != 0)
        return;
    for (size_t nOffset = 0; nOffset < bytes.size(); nOffset += kRecordBytes)
        AddState(EMF_LAST_STATE{0, GetPaletteU16(bytes, nOffset), GetPaletteU16(bytes, nOffset + 2),
                                GetPaletteU16(bytes, nOffset + 4), GetPaletteU16(bytes, nOffset + 6)});
}

void CEMFPalettes::States::WriteToSettings(IPropertiesOwner& owner) const
{
    owner.SetHiddenPropertyValue_binary(kPropSavedStates, ToBytes());
}

void CEMFPalettes::States::ReadFromSettings(const IPropertiesOwner& owner)
{
    FromBytes(owner.GetHiddenPropertyValue_binary(kPropSavedStates));
}

// Starts the list with the tool that is checked in the table at this moment, if there is one.
CEMFPalettes::CEMFPalettes()
{
    StoreState();
}

CEMFPalettes* CEMFPalettes::GetInstance()
{
    static CEMFPalettes s_palettes;
    return &s_palettes;
}

bool CEMFPalettes::Create(CWnd*)
{
    return true;
}

// Nonzero nSave writes the recent states, 0 reads them and replaces the list. Without an
// application object nothing is done, and that still counts as success.
bool CEMFPalettes::Profile(int nSave)
{
    IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    if (pOwner == nullptr)
        return true;
    if (nSave != 0)
        m_states.WriteToSettings(*pOwner);
    else
        m_states.ReadFromSettings(*pOwner);
    return true;
}

// The commands are added oldest first, so 16528 ends up at the front. ToBytes then writes from the
// back, and the bytes begin with 16505.
std::vector<uint8_t> CEMFPalettes::DefaultStateBytes()
{
    States states(kStatesCapacity);
    for (const uint32_t nCommand : kPaletteDefaultStates)
        states.AddState(EMF_LAST_STATE{0, static_cast<int32_t>(nCommand), 0, 0, 0});
    return states.ToBytes();
}

void CEMFPalettes::InitializeHiddenProperties(IPropertiesOwner& owner)
{
    owner.CreateItem_binary(kPropSavedStates, true, DefaultStateBytes());
}

// A command is active when it is both a tool and checked. A dot can be checked along with a
// duration; of several matches the lowest number wins, and 0 means no tool.
uint32_t CEMFPalettes::GetActiveCommand() const
{
    for (uint32_t nCommand = kFirstCommand; nCommand <= kLastScannedCommand; ++nCommand) {
        if ((Entry(nCommand) & (kTool | kChecked)) == (kTool | kChecked))
            return nCommand;
    }
    return 0;
}

EMF_LAST_STATE CEMFPalettes::GetCurrentState() const
{
    EMF_LAST_STATE state;
    state.flags = static_cast<int32_t>(m_nFlags & kModeMask);
    state.command = static_cast<int32_t>(GetActiveCommand());
    // At most one beam goes into the state, the first one found in this order.
    for (const uint32_t nBeam : {kRightBeam, kMiddleBeam, kLeftBeam}) {
        if (IsChecked(nBeam)) {
            state.beam = static_cast<int32_t>(nBeam);
            break;
        }
    }
    state.dot = IsChecked(kDot) ? kDot : IsChecked(kDoubleDot) ? kDoubleDot : 0;
    state.grace = IsChecked(kAcciaccatura) ? kAcciaccatura : IsChecked(kAppoggiatura) ? kAppoggiatura : 0;
    return state;
}

EMF_LAST_STATE CEMFPalettes::GetLastState() const
{
    // Asked before anything was saved: a zero state rather than a read past the list.
    return m_states.IsEmpty() ? EMF_LAST_STATE{} : m_states.Front();
}

// With no active tool there is nothing to remember, so the list keeps its last real tool at the
// front.
void CEMFPalettes::StoreState()
{
    const EMF_LAST_STATE state = GetCurrentState();
    if (state.command != 0)
        m_states.AddState(state);
}

// Gives the lowest checked command of the range, or 0. Numbers outside the table are passed over,
// and a reversed range is empty.
uint32_t CEMFPalettes::IsCommandActive(uint32_t nFirst, uint32_t nLast) const
{
    for (uint32_t nCommand = nFirst; nCommand <= nLast && nFirst <= nLast; ++nCommand) {
        if (IsCommand(nCommand) && IsChecked(nCommand))
            return nCommand;
    }
    return 0;
}

bool CEMFPalettes::IsChangeable(uint32_t nCommand)
{
    return nCommand != kTie && nCommand != kMultipleTie && nCommand != kMultipleRest && !IsPaletteDot(nCommand);
}

// More than a query: once Shift is up, it ends the temporary lock by bringing back the last stored
// state and clearing the flag. From then on Caps Lock alone decides. Callers must expect the
// active tool to change.
bool CEMFPalettes::IsActiveStaffLocked()
{
    if ((m_nFlags & kFlagStaffLock) == 0)
        return PaletteKeyDown(kKeyCapsLock);
    if (PaletteKeyDown(kKeyShift))
        return true;
    RestoreState();
    m_nFlags &= ~kFlagStaffLock;
    return PaletteKeyDown(kKeyCapsLock);
}

// bWasChecked says that nCommand is being switched off. Choosing a dot keeps the checked duration,
// and switching a duration off keeps its dot. Choosing a different duration clears the dot, so
// dots do not carry over from one note value to the next.
void CEMFPalettes::ExcludeOtherTools(uint32_t nCommand, bool bWasChecked)
{
    const bool bDot = IsPaletteDot(nCommand);
    const bool bDuration = IsPaletteDuration(nCommand);
    for (uint32_t nOther = kFirstCommand; nOther <= kLastScannedCommand; ++nOther) {
        if (nOther == nCommand || !IsTool(nOther) || !IsChecked(nOther))
            continue;
        // A dot goes with a duration; a duration switched off leaves its dot.
        if (bDot && IsPaletteDuration(nOther))
            continue;
        if (IsPaletteDot(nOther) && bDuration && bWasChecked)
            continue;
        Entry(nOther) &= static_cast<uint8_t>(~kChecked);
    }
}

void CEMFPalettes::VerifyStandardState(uint32_t nCommand)
{
    if (!IsCommand(nCommand))
        return;
    // The exclusion has to run before the toggle, since it needs to know whether the command was
    // checked until now.
    if (IsTool(nCommand))
        ExcludeOtherTools(nCommand, IsChecked(nCommand));
    Entry(nCommand) ^= kChecked;
}

void CEMFPalettes::VerifyStandardState(uint32_t nCommand, int nCheck)
{
    if (!IsCommand(nCommand))
        return;
    // Here the caller sets the state, so nCheck of 0 stands for switching off and spares a
    // duration's dot.
    if (IsTool(nCommand))
        ExcludeOtherTools(nCommand, nCheck == 0);
    if (nCheck != 0)
        Entry(nCommand) |= kChecked;
    else
        Entry(nCommand) &= static_cast<uint8_t>(~kChecked);
}

// Makes a range of non-tool commands exclusive, for beams and graces. It runs after the toggle: if
// nCommand is now checked, the others are cleared; if it was just switched off, nothing happens
// and the range may end up with none checked. Tools are left to ExcludeOtherTools.
void CEMFPalettes::VerifyCheckState(uint32_t nFirst, uint32_t nLast, uint32_t nCommand)
{
    if (nCommand < nFirst || nCommand > nLast || !IsCommand(nCommand) || !IsCommand(nLast))
        return;
    if (!IsChecked(nCommand) || IsTool(nCommand))
        return;
    for (uint32_t nOther = nFirst; nOther <= nLast; ++nOther)
        Entry(nOther) &= static_cast<uint8_t>(~kChecked);
    Entry(nCommand) |= kChecked;
}

// Enables the whole target range as soon as one command of the source range is checked and
// disables it otherwise. Testing both ends of the target keeps the loop inside the table.
void CEMFPalettes::VerifyEnableState(uint32_t nFirst, uint32_t nLast, uint32_t nFirstTarget, uint32_t nLastTarget)
{
    if (!IsCommand(nFirstTarget) || !IsCommand(nLastTarget))
        return;
    const bool bAny = IsCommandActive(nFirst, nLast) != 0;
    for (uint32_t nTarget = nFirstTarget; nTarget <= nLastTarget; ++nTarget) {
        if (bAny)
            Entry(nTarget) |= kEnabled;
        else
            Entry(nTarget) &= static_cast<uint8_t>(~kEnabled);
    }
}

// Beams and graces make sense only with short notes. While a beam is checked, both follow any
// checked note from the eighth to the shortest. With no beam checked, beams follow the same notes,
// but graces are limited to the eighth, the sixteenth and the thirty-second. Only the enabled bits
// of beams and graces are decided from the notes, so the note bits must be settled first.
void CEMFPalettes::UpdateBeamAndGraceEnabling()
{
    const auto setEnabled = [](uint32_t nCommand, bool bEnabled) {
        if (bEnabled)
            Entry(nCommand) |= kEnabled;
        else
            Entry(nCommand) &= static_cast<uint8_t>(~kEnabled);
    };
    const auto setBeams = [&setEnabled](bool bEnabled) {
        for (uint32_t nBeam = kRightBeam; nBeam <= kLeftBeam; ++nBeam)
            setEnabled(nBeam, bEnabled);
    };
    const auto setGraces = [&setEnabled](bool bEnabled) {
        setEnabled(kAcciaccatura, bEnabled);
        setEnabled(kAppoggiatura, bEnabled);
    };
    if (IsCommandActive(kRightBeam, kLeftBeam) != 0) {
        const bool bShort = IsCommandActive(kNoteEighth, kNoteShortest) != 0;
        setBeams(bShort);
        setGraces(bShort);
    } else if (IsChecked(kNoteEighth)) {
        setBeams(true);
        setGraces(true);
    } else {
        setBeams(IsCommandActive(kNoteSixteenth, kNoteShortest) != 0);
        for (uint32_t nBeam = kRightBeam; nBeam <= kLeftBeam; ++nBeam)
            Entry(nBeam) &= static_cast<uint8_t>(~kChecked);
        setGraces(IsChecked(kNoteSixteenth) || IsChecked(kNoteThirtySecond));
    }
}

// Returns 1 when the command was toggled and 0 when nothing changed. A number outside the table,
// such as 0, merely refreshes the cursor.
int CEMFPalettes::UpdateCommandsState(uint32_t nCommand)
{
    if (!IsCommand(nCommand)) {
        LoadEMFCursor(GetActiveCommand(), false, false, false);
        return 0;
    }
    // Choosing the active accidental again keeps it.
    if ((nCommand == kSharp || nCommand == kFlat || nCommand == kNatural) && nCommand == GetActiveCommand())
        return 0;
    // The order matters: the toggle comes first, then the exclusive groups, then the enabling that
    // depends on them. The window layer and the cursor follow, because they read the finished
    // bits.
    VerifyStandardState(nCommand);
    if (IsPaletteBeam(nCommand))
        VerifyCheckState(kRightBeam, kLeftBeam, nCommand);
    if (IsPaletteGrace(nCommand))
        VerifyCheckState(kAcciaccatura, kAppoggiatura, nCommand);
    UpdateBeamAndGraceEnabling();
    if (s_hooks.pfnUpdateCommandUI != nullptr)
        s_hooks.pfnUpdateCommandUI();
    DialogCommands(nCommand);
    LoadEMFCursor(GetActiveCommand(), false, false, false);
    // Remembers the last note or rest that was chosen, even if this call switched it off.
    if (IsPaletteNoteRest(nCommand))
        m_nNoteRestCommand = nCommand;
    return 1;
}

// With nAll of 0 only tools are cleared, and checks on other commands such as beams stay.
void CEMFPalettes::UncheckAll(int nAll)
{
    for (uint32_t nCommand = kFirstCommand; nCommand <= kLastScannedCommand; ++nCommand) {
        if (nAll != 0 || IsTool(nCommand))
            Entry(nCommand) &= static_cast<uint8_t>(~kChecked);
    }
}

void CEMFPalettes::DialogCommands(uint32_t nCommand)
{
    // While a state is being replayed the dialogs are left alone, so they do not open or overwrite
    // the custom numbers.
    if ((m_nFlags & kFlagRestoring) != 0 || m_customDialogs.size() < 3)
        return;
    if (IsCommand(nCommand) && IsTool(nCommand))
        UpdateCustomCommandsSettings(true, nCommand);
    // The order matches the indices of m_customDialogs: 0 multiple rest, 1 time signature, 2
    // rhythmic group. UpdateCustomCommandsSettings uses the same indices.
    const uint32_t aCommands[] = {kMultipleRest, kCustomTimeSignature, kCustomRhythmicGroup};
    for (size_t i = 0; i < 3; ++i) {
        if (m_customDialogs[i] != nullptr)
            m_customDialogs[i]->Show(IsChecked(aCommands[i]));
    }
}

// bTake true copies the numbers from the command's dialog into m_aCustoms, false puts them back
// into the dialog. Commands without a dialog do nothing, and a missing dialog is skipped.
void CEMFPalettes::UpdateCustomCommandsSettings(bool bTake, uint32_t nCommand)
{
    if ((m_nFlags & kFlagRestoring) != 0 || !IsCommand(nCommand) || !IsTool(nCommand) || m_customDialogs.size() < 3)
        return;
    const auto exchange = [bTake](ICustomDialog* pDialog, uint16_t* pValues, int nCount) {
        if (pDialog == nullptr)
            return;
        for (int i = 0; i < nCount; ++i) {
            if (bTake)
                pValues[i] = static_cast<uint16_t>(pDialog->GetNumber(i));
            else
                pDialog->SetNumber(i, pValues[i]);
        }
    };
    if (nCommand == kCustomRhythmicGroup)
        exchange(m_customDialogs[2], m_aCustoms.aRhythmicGroup, 2);
    else if (nCommand == kCustomTimeSignature)
        exchange(m_customDialogs[1], m_aCustoms.aTimeSignature, 2);
    else if (nCommand == kMultipleRest)
        exchange(m_customDialogs[0], &m_aCustoms.nRestCount, 1);
}

void CEMFPalettes::RestoreState()
{
    if (!m_states.IsEmpty())
        Flags(static_cast<int>(kModeMask), static_cast<int>(m_states.Front().flags & kModeMask));
    m_nFlags |= kFlagRestoring;
    // Everything has to be unchecked first, because the replay toggles: a command that was still
    // checked would be switched off instead of on.
    for (uint32_t nCommand = kFirstCommand; nCommand <= kLastScannedCommand; ++nCommand)
        Entry(nCommand) &= static_cast<uint8_t>(~kChecked);
    if (m_states.IsEmpty()) {
        m_nFlags &= ~kFlagRestoring;
        return;
    }
    // A copy, so the replay does not depend on the list entry staying in place.
    const EMF_LAST_STATE state = m_states.Front();
    RestoreState(state);
    m_nFlags &= ~kFlagRestoring;
}

// The command goes first, since choosing a duration clears a dot that is already set, while
// choosing a dot leaves the duration. The beam comes after the note that enables it.
void CEMFPalettes::RestoreState(const EMF_LAST_STATE& state)
{
    UpdateCommandsState(static_cast<uint32_t>(state.command));
    if (state.beam != 0)
        UpdateCommandsState(static_cast<uint32_t>(state.beam));
    // Choosing a dot toggles it, so a dot that is already checked must not be sent again.
    if (state.dot != 0 && !IsChecked(kDot) && !IsChecked(kDoubleDot))
        UpdateCommandsState(static_cast<uint32_t>(state.dot));
    // Set last, so that the stored mode holds whatever the replay did to these bits.
    Flags(static_cast<int>(kModeMask), static_cast<int>(state.flags & kModeMask));
}

// Updates the mode of the newest state only and leaves its command, beam and dot alone;
// RestoreMode is the way back.
void CEMFPalettes::StoreMode()
{
    if (!m_states.IsEmpty())
        m_states.Front().flags = static_cast<int32_t>(m_nFlags & kModeMask);
}

void CEMFPalettes::RestoreMode()
{
    if (!m_states.IsEmpty())
        Flags(static_cast<int>(kModeMask), static_cast<int>(m_states.Front().flags & kModeMask));
}

// Without a loader the result is null, which LoadEMFCursor treats like a cursor that could not be
// found.
CCursor* CEMFPalettes::TryLoadCursor(int32_t nID)
{
    return s_hooks.pfnLoadCursor != nullptr ? s_hooks.pfnLoadCursor(nID) : nullptr;
}

// Picks one cursor by priority: overlay, deleting without a tool, zoom, paste, selection, arrow
// modes, hand, shape editing, and last the active command's own cursor. A new mode has to be
// placed in this chain according to what it should override.
CCursor* CEMFPalettes::LoadEMFCursor(uint32_t nCommand, bool bOverlayVisible, bool bOverlayCursor, bool bGrabbing)
{
    m_nCursorCommand = nCommand;
    m_nFlags &= ~kFlagPlainCursor;
    CCursor* pCursor = nullptr;
    int32_t nID = 0;
    const auto load = [this, &pCursor, &nID](int32_t nWanted) {
        nID = nWanted;
        pCursor = TryLoadCursor(nWanted);
    };
    // The choice is made on a copy, so setting kFlagPlainCursor on the way does not influence it.
    const uint64_t nFlags = m_nFlags;
    const bool bDelete = (nFlags & kFlagDelete) != 0;
    if (bOverlayVisible) {
        load(bOverlayCursor ? kCursorOverlay : kCursorArrow);
    } else if (nCommand == 0 && bDelete) {
        // Deleting without a tool, hidden symbols or not.
        load(kCursorDelete);
    } else {
        // A default for when no tool is active. A mode further down replaces both the cursor and
        // its id.
        if (nCommand == 0 && (nFlags & kFlagHiddenSymbols) != 0)
            load(kCursorHiddenSymbols);
        if ((nFlags & kFlagZoom) != 0) {
            load(kCursorZoom);
            m_nFlags |= kFlagPlainCursor;
        } else if ((nFlags & (kFlagPaste | kFlagPasteOther)) != 0) {
            load(kCursorPaste);
        } else if ((nFlags & (kFlagSelect | kFlagRectSelect)) != 0) {
            load(kCursorSelect);
        } else if ((nFlags & (kFlagVoiceChange | kFlagArrow)) != 0) {
            load(kCursorArrow);
        } else if ((nFlags & kFlagHand) != 0) {
            load(bGrabbing ? kCursorGrabbing : kCursorHand);
        } else if ((nFlags & kFlagShapeEdit) != 0) {
            load(kCursorShape);
        } else if (nCommand != 0) {
            // A command's cursor id is its own number plus an offset for each condition. An eighth
            // note in delete mode with a usable right beam gives kNoteEighth + kCursorDeleteOffset
            // + kCursorRightBeamOffset.
            int32_t nOwn = static_cast<int32_t>(nCommand);
            if (bDelete)
                nOwn += kCursorDeleteOffset;
            if (nCommand >= 16402 && nCommand <= kNoteShortest && (nFlags & kFlagInsert) != 0
                && (nFlags & kFlagStemFlip) != 0)
                nOwn += kCursorFlippedStemOffset;
            if (nCommand >= kNoteEighth && nCommand <= kNoteShortest) {
                // A checked beam counts only while it is also enabled, and just the first usable
                // one adds its offset.
                const auto usable = [](uint32_t nBeam) {
                    return (Entry(nBeam) & (kChecked | kEnabled)) == (kChecked | kEnabled);
                };
                if (usable(kRightBeam))
                    nOwn += kCursorRightBeamOffset;
                else if (usable(kMiddleBeam))
                    nOwn += kCursorMiddleBeamOffset;
                else if (usable(kLeftBeam))
                    nOwn += kCursorLeftBeamOffset;
            }
            load(nOwn);
        }
    }
    // Reached when no case applied or the wanted cursor could not be loaded. The id then names the
    // arrow, so m_nCursorId always tells what was asked for last.
    if (pCursor == nullptr) {
        load(kCursorArrow);
        m_nFlags |= kFlagPlainCursor;
    }
    m_pCursor = pCursor;
    m_nCursorId = nID;
    return pCursor;
}

// Clears first and sets second, so a bit in both arguments ends up set: flags 6, clear 3, set 1
// give 5. The arguments are sign-extended to 64 bits, so nClear of -1 clears the entire word, the
// upper half included.
void CEMFPalettes::Flags(int nClear, int nSet)
{
    const auto nClearBits = static_cast<uint64_t>(static_cast<int64_t>(nClear));
    const auto nSetBits = static_cast<uint64_t>(static_cast<int64_t>(nSet));
    m_nFlags = (m_nFlags & ~nClearBits) | nSetBits;
    // Hidden symbols get rectangles only while the palettes show them.
    SetShowHiddenSymbols((m_nFlags & kFlagHiddenSymbols) != 0);
}

} // namespace vq
