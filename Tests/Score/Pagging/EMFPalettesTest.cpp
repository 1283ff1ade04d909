// The palettes' tool state as the main window and a new document use it: the initial table,
// the saved states in their hidden setting (byte layout, round trip, damaged lengths), the
// bounded list with move-to-front, the mode flags and the hidden-symbols switch.

#include "Score/Pagging/EMFPalettes.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Page/LineDrawState.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

// A settings owner with only the saved-states setting, registered as the global owner while
// it lives.
class PaletteSettings : public IPropertiesOwner
{
public:
    PaletteSettings()
    {
        InitializeHiddenProperties(false);
        CEMFPalettes::InitializeHiddenProperties(*this);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~PaletteSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    PaletteSettings(const PaletteSettings&) = delete;
    PaletteSettings& operator=(const PaletteSettings&) = delete;

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

std::vector<int32_t> Commands(const CEMFPalettes::States& states)
{
    std::vector<int32_t> commands;
    for (const EMF_LAST_STATE& state : states)
        commands.push_back(state.command);
    return commands;
}

// The process-wide object, given back as it was found.
class EMFPalettesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table = CEMFPalettes::m_aCmdState;
        m_nFlags = m_palettes.m_nFlags;
        m_states = m_palettes.GetStates();
    }
    void TearDown() override
    {
        CEMFPalettes::m_aCmdState = m_table;
        m_palettes.m_nFlags = m_nFlags;
        m_palettes.GetStates() = m_states;
        SetShowHiddenSymbols(false);
    }

    CEMFPalettes& m_palettes = *CEMFPalettes::GetInstance();
    std::array<uint8_t, CEMFPalettes::kCommandCount> m_table{};
    uint64_t m_nFlags = 0;
    CEMFPalettes::States m_states{0};
};

} // namespace

TEST_F(EMFPalettesTest, TheInitialTableHasItsRunsAndNoActiveTool)
{
    const auto table = CEMFPalettes::InitialCommandStates();
    struct Case
    {
        uint32_t nCommand;
        uint8_t nBits;
    };
    const Case kCases[] = {
        {16400, 0xC0}, {16409, 0xC0}, {16410, 0x00}, {16413, 0x00}, {16421, 0x40}, {16433, 0xC0},
        {16434, 0xC3}, {16455, 0xC2}, {16456, 0xC1}, {16497, 0xC2}, {16503, 0xC0}, {16504, 0xC4},
        {16528, 0xC5}, {16545, 0xC6}, {16548, 0xC3}, {16552, 0xC5}, {16553, 0xC2}, {16561, 0xC0},
        {16568, 0x40}, {16573, 0x40}, {16574, 0x00}, {16576, 0xC6}, {16578, 0xC2}, {16579, 0x00},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.nBits, table[c.nCommand - CEMFPalettes::kFirstCommand]) << c.nCommand;
    CEMFPalettes::m_aCmdState = table;
    EXPECT_EQ(0u, m_palettes.GetActiveCommand());
    const size_t nBefore = m_palettes.GetStates().GetCount();
    m_palettes.StoreState();
    EXPECT_EQ(nBefore, m_palettes.GetStates().GetCount()) << "no tool, nothing stored";
}

TEST_F(EMFPalettesTest, TheSavedStatesKeepTheirByteLayoutAndOrder)
{
    // Six records of 8 bytes, oldest first: the defaults end with the metronome mark.
    const std::vector<uint8_t> defaults = CEMFPalettes::DefaultStateBytes();
    ASSERT_EQ(48u, defaults.size());
    EXPECT_EQ((std::vector<uint8_t>{0x79, 0x40, 0, 0, 0, 0, 0, 0}),
              std::vector<uint8_t>(defaults.begin(), defaults.begin() + 8));
    EXPECT_EQ((std::vector<uint8_t>{0x90, 0x40, 0, 0, 0, 0, 0, 0}),
              std::vector<uint8_t>(defaults.end() - 8, defaults.end()));

    PaletteSettings settings;
    EXPECT_EQ(defaults, settings.GetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates));
    ASSERT_TRUE(m_palettes.Profile(0));
    EXPECT_EQ((std::vector<int32_t>{16528, 16436, 16574, 16575, 16504, 16505}), Commands(m_palettes.GetStates()));
    EXPECT_EQ(16528, m_palettes.GetLastState().command);

    // A state with beam, dot and grace goes round unchanged, the flags are not stored.
    m_palettes.GetStates().AddState(EMF_LAST_STATE{0x10, 16405, 16411, 16433, 16574});
    ASSERT_TRUE(m_palettes.Profile(1));
    const std::vector<uint8_t> stored = settings.GetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates);
    EXPECT_EQ((std::vector<uint8_t>{0x15, 0x40, 0x1B, 0x40, 0x31, 0x40, 0xBE, 0x40}),
              std::vector<uint8_t>(stored.end() - 8, stored.end()));
    ASSERT_TRUE(m_palettes.Profile(0));
    EXPECT_EQ((EMF_LAST_STATE{0, 16405, 16411, 16433, 16574}), m_palettes.GetLastState());
    EXPECT_EQ((std::vector<int32_t>{16405, 16528, 16436, 16574, 16575, 16504}), Commands(m_palettes.GetStates()));

    // A length that is no multiple of a record leaves no states; other records are taken as
    // stored.
    for (const size_t nLength : {size_t{7}, size_t{9}, size_t{47}}) {
        settings.SetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates, std::vector<uint8_t>(nLength, 0x41));
        m_palettes.Profile(0);
        EXPECT_TRUE(m_palettes.GetStates().IsEmpty()) << nLength;
        EXPECT_EQ(EMF_LAST_STATE{}, m_palettes.GetLastState()) << "a zero state rather than a read past the list";
    }
    settings.SetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates, std::vector<uint8_t>(8, 0xFF));
    m_palettes.Profile(0);
    EXPECT_EQ((EMF_LAST_STATE{0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), m_palettes.GetLastState());
}

TEST_F(EMFPalettesTest, TheListKeepsSixAndMovesAStoredCommandToTheFront)
{
    CEMFPalettes::States states(CEMFPalettes::kStatesCapacity);
    for (int32_t nCommand = 16401; nCommand <= 16408; ++nCommand)
        states.AddState(EMF_LAST_STATE{0, nCommand, 0, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16408, 16407, 16406, 16405, 16404, 16403}), Commands(states));
    states.AddState(EMF_LAST_STATE{0, 16405, 16410, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16405, 16408, 16407, 16406, 16404, 16403}), Commands(states));
    EXPECT_EQ(16410, states.Front().beam);
    states.PushState(EMF_LAST_STATE{0, 16408, 0, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16408, 16405, 16408, 16407, 16406, 16404}), Commands(states)) << "no removal";

    // Storing takes the active tool, the first checked beam, dot and grace kind, and the mode
    // bits only.
    CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
    CEMFPalettes::Entry(16404) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16412) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16433) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16575) |= CEMFPalettes::kChecked;
    m_palettes.m_nFlags = 0xC00010 | 0x1;
    m_palettes.StoreState();
    EXPECT_EQ((EMF_LAST_STATE{0x10, 16404, 16412, 16433, 16575}), m_palettes.GetLastState());
}

TEST_F(EMFPalettesTest, FlagsTakeSignExtendedMasksAndDriveTheHiddenSymbols)
{
    m_palettes.m_nFlags = 0x10;
    m_palettes.Flags(0, static_cast<int>(CEMFPalettes::kFlagHiddenSymbols));
    EXPECT_EQ(0x10010u, m_palettes.m_nFlags);
    EXPECT_TRUE(ShowHiddenSymbols());
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x100);
    EXPECT_EQ(0x10100u, m_palettes.m_nFlags);
    // A negative mask reaches the upper half of the word.
    m_palettes.m_nFlags = 0xFFFF'0000'0000'0010;
    m_palettes.Flags(-1, 0);
    EXPECT_EQ(0u, m_palettes.m_nFlags);
    EXPECT_FALSE(ShowHiddenSymbols());
    m_palettes.Flags(0, -2);
    EXPECT_EQ(0xFFFF'FFFF'FFFF'FFFEu, m_palettes.m_nFlags);
}

} // namespace vq::test
