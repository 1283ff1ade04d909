#include "Score/Pagging/EMFPalettes.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Page/LineDrawState.h"

#include <algorithm>

namespace vq {

namespace {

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

void PutPaletteU16(std::vector<uint8_t>& bytes, int32_t nValue)
{
    const auto nBits = static_cast<uint16_t>(nValue);
    bytes.push_back(static_cast<uint8_t>(nBits & 0xFF));
    bytes.push_back(static_cast<uint8_t>(nBits >> 8));
}

int32_t GetPaletteU16(const std::vector<uint8_t>& bytes, size_t nOffset)
{
    return static_cast<int32_t>(bytes[nOffset] | (bytes[nOffset + 1] << 8));
}

} // namespace

std::array<uint8_t, CEMFPalettes::kCommandCount> CEMFPalettes::m_aCmdState = MakePaletteTable();

std::array<uint8_t, CEMFPalettes::kCommandCount> CEMFPalettes::InitialCommandStates()
{
    return MakePaletteTable();
}

void CEMFPalettes::States::AddState(const EMF_LAST_STATE& state)
{
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(),
                                  [&state](const EMF_LAST_STATE& other) { return other.command == state.command; }),
                   m_states.end());
    PushState(state);
}

void CEMFPalettes::States::PushState(const EMF_LAST_STATE& state)
{
    m_states.push_front(state);
    TrimToCapacity();
}

void CEMFPalettes::States::TrimToCapacity()
{
    while (m_states.size() > m_nCapacity)
        m_states.pop_back();
}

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

void CEMFPalettes::StoreState()
{
    const EMF_LAST_STATE state = GetCurrentState();
    if (state.command != 0)
        m_states.AddState(state);
}

void CEMFPalettes::Flags(int nClear, int nSet)
{
    const auto nClearBits = static_cast<uint64_t>(static_cast<int64_t>(nClear));
    const auto nSetBits = static_cast<uint64_t>(static_cast<int64_t>(nSet));
    m_nFlags = (m_nFlags & ~nClearBits) | nSetBits;
    // Hidden symbols get rectangles only while the palettes show them.
    SetShowHiddenSymbols((m_nFlags & kFlagHiddenSymbols) != 0);
}

} // namespace vq
