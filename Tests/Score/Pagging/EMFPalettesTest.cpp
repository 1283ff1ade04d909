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
    // The base class builds its own settings first, then the palettes add theirs. Only after that
    // does the object become the global owner, so code that looks up the global owner never meets
    // it without the saved-states setting.
    PaletteSettings()
    {
        InitializeHiddenProperties(false);
        CEMFPalettes::InitializeHiddenProperties(*this);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    // Owners must end in the reverse order of their creation, because each one puts back the
    // pointer it found when it was built.
    ~PaletteSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    // A copy would hold the same previous pointer and write it back a second time when destroyed,
    // so copying is ruled out.
    PaletteSettings(const PaletteSettings&) = delete;
    PaletteSettings& operator=(const PaletteSettings&) = delete;

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// Reduces a list to its command ids in iteration order, which is newest first, so one comparison
// covers length, content and order.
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
    // Every member saved here belongs to an object that all tests share. A test that changes
    // further state has to have it added both here and in TearDown, or the next test starts from
    // its leftovers.
    void SetUp() override
    {
        m_table = CEMFPalettes::m_aCmdState;
        m_nFlags = m_palettes.m_nFlags;
        m_states = m_palettes.GetStates();
        m_nNoteRest = m_palettes.m_nNoteRestCommand;
        m_customs = CEMFPalettes::m_aCustoms;
        m_hooks = CEMFPalettes::GetHooks();
        // Empty hooks keep any installed key or cursor functions out of the tests. A test that
        // needs one installs its own fake afterwards.
        CEMFPalettes::InstallHooks(CEMFPalettes::Hooks{});
    }
    void TearDown() override
    {
        CEMFPalettes::m_aCmdState = m_table;
        m_palettes.m_nFlags = m_nFlags;
        m_palettes.GetStates() = m_states;
        m_palettes.m_nNoteRestCommand = m_nNoteRest;
        // The list holds plain pointers to dialogs that are locals of a test body. They are
        // already destroyed when TearDown runs, so the pointers may only be dropped here, not
        // used.
        m_palettes.m_customDialogs.clear();
        CEMFPalettes::m_aCustoms = m_customs;
        CEMFPalettes::InstallHooks(m_hooks);
        // This switch lies outside m_nFlags and follows calls to Flags. Assigning m_nFlags above
        // does not turn it off, so it is reset on its own.
        SetShowHiddenSymbols(false);
    }

    CEMFPalettes& m_palettes = *CEMFPalettes::GetInstance();
    std::array<uint8_t, CEMFPalettes::kCommandCount> m_table{};
    uint64_t m_nFlags = 0;
    // The capacity 0 is only a starting value, since SetUp assigns the real list before it is
    // used.
    CEMFPalettes::States m_states{0};
    uint32_t m_nNoteRest = 0;
    CEMFPalettes::Customs m_customs;
    CEMFPalettes::Hooks m_hooks;
};

} // namespace

// Samples the table at both sides of places where the value changes, such as 16409 and 16410 or
// 16455 and 16456, so a run that is one entry too long or too short is noticed.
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
    // The table is indexed from the first command, so an id has to be reduced by kFirstCommand
    // before the lookup. The id is printed because the index alone would say little in a failure.
    for (const Case& c : kCases)
        EXPECT_EQ(c.nBits, table[c.nCommand - CEMFPalettes::kFirstCommand]) << c.nCommand;
    // With the initial table in place no entry is checked, and GetActiveCommand reports that as 0.
    CEMFPalettes::m_aCmdState = table;
    EXPECT_EQ(0u, m_palettes.GetActiveCommand());
    // The count is compared with itself because the list still holds whatever was there before
    // this test.
    const size_t nBefore = m_palettes.GetStates().GetCount();
    m_palettes.StoreState();
    EXPECT_EQ(nBefore, m_palettes.GetStates().GetCount()) << "no tool, nothing stored";
}

// Follows the states from bytes to list and back. A record is four 16-bit values with the low byte
// first: command, beam, dot and grace kind.
TEST_F(EMFPalettesTest, TheSavedStatesKeepTheirByteLayoutAndOrder)
{
    // Six records of 8 bytes, oldest first: the defaults end with the metronome mark.
    const std::vector<uint8_t> defaults = CEMFPalettes::DefaultStateBytes();
    ASSERT_EQ(48u, defaults.size());
    // The bytes 0x79, 0x40 read as 0x4079, which is 16505, the oldest default. The last record
    // starts with 0x90, 0x40, which is 0x4090 or 16528.
    EXPECT_EQ((std::vector<uint8_t>{0x79, 0x40, 0, 0, 0, 0, 0, 0}),
              std::vector<uint8_t>(defaults.begin(), defaults.begin() + 8));
    EXPECT_EQ((std::vector<uint8_t>{0x90, 0x40, 0, 0, 0, 0, 0, 0}),
              std::vector<uint8_t>(defaults.end() - 8, defaults.end()));

    // The owner has to exist before Profile is called, since Profile reads and writes through the
    // global owner. A fresh owner already answers with the default bytes.
    PaletteSettings settings;
    EXPECT_EQ(defaults, settings.GetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates));
    // Profile(0) loads and Profile(1) saves. The bytes run oldest first but the list runs newest
    // first, so loading turns the order round and the last record, 16528, becomes the front.
    ASSERT_TRUE(m_palettes.Profile(0));
    EXPECT_EQ((std::vector<int32_t>{16528, 16436, 16574, 16575, 16504, 16505}), Commands(m_palettes.GetStates()));
    EXPECT_EQ(16528, m_palettes.GetLastState().command);

    // A state with beam, dot and grace goes round unchanged, the flags are not stored.
    m_palettes.GetStates().AddState(EMF_LAST_STATE{0x10, 16405, 16411, 16433, 16574});
    // The list was full with six states, so adding 16405 pushed out the oldest, 16505. The saved
    // bytes therefore still hold six records, with the new one at the end.
    ASSERT_TRUE(m_palettes.Profile(1));
    const std::vector<uint8_t> stored = settings.GetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates);
    EXPECT_EQ((std::vector<uint8_t>{0x15, 0x40, 0x1B, 0x40, 0x31, 0x40, 0xBE, 0x40}),
              std::vector<uint8_t>(stored.end() - 8, stored.end()));
    ASSERT_TRUE(m_palettes.Profile(0));
    // The state was added with flags 0x10 but comes back with 0, as the 8 bytes have no room for
    // them.
    EXPECT_EQ((EMF_LAST_STATE{0, 16405, 16411, 16433, 16574}), m_palettes.GetLastState());
    EXPECT_EQ((std::vector<int32_t>{16405, 16528, 16436, 16574, 16575, 16504}), Commands(m_palettes.GetStates()));

    // A length that is no multiple of a record leaves no states; other records are taken as
    // stored.
    for (const size_t nLength : {size_t{7}, size_t{9}, size_t{47}}) {
        // The lengths are one byte short of one record, one byte more than one record, and one
        // byte short of six. Even the whole records inside 9 or 47 bytes are not used.
        settings.SetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates, std::vector<uint8_t>(nLength, 0x41));
        m_palettes.Profile(0);
        EXPECT_TRUE(m_palettes.GetStates().IsEmpty()) << nLength;
        EXPECT_EQ(EMF_LAST_STATE{}, m_palettes.GetLastState()) << "a zero state rather than a read past the list";
    }
    // Each value is read as unsigned, so 0xFFFF becomes 65535 and not -1. Loading does not compare
    // the ids with the command table.
    settings.SetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates, std::vector<uint8_t>(8, 0xFF));
    m_palettes.Profile(0);
    EXPECT_EQ((EMF_LAST_STATE{0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), m_palettes.GetLastState());
}

// Checks the two ways into the list, AddState and PushState, on a separate list, and then what
// StoreState gathers from the table and the flags.
TEST_F(EMFPalettesTest, TheListKeepsSixAndMovesAStoredCommandToTheFront)
{
    CEMFPalettes::States states(CEMFPalettes::kStatesCapacity);
    // Eight commands go into six places, so the first two, 16401 and 16402, fall off the end.
    for (int32_t nCommand = 16401; nCommand <= 16408; ++nCommand)
        states.AddState(EMF_LAST_STATE{0, nCommand, 0, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16408, 16407, 16406, 16405, 16404, 16403}), Commands(states));
    // 16405 is already in the list, with beam 0. The match is by command alone: the old entry
    // goes, the new one with beam 16410 takes the front, and the length stays six.
    states.AddState(EMF_LAST_STATE{0, 16405, 16410, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16405, 16408, 16407, 16406, 16404, 16403}), Commands(states));
    EXPECT_EQ(16410, states.Front().beam);
    // PushState does not look for an equal command, so 16408 is now there twice, and 16403 drops
    // out to keep the list at six.
    states.PushState(EMF_LAST_STATE{0, 16408, 0, 0, 0});
    EXPECT_EQ((std::vector<int32_t>{16408, 16405, 16408, 16407, 16406, 16404}), Commands(states)) << "no removal";

    // Storing takes the active tool, the first checked beam, dot and grace kind, and the mode
    // bits only.
    CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
    // The entries are set directly, which skips the rules of UpdateCommandsState. This way the
    // tool, beam, dot and grace kind can be checked at once with no side effects.
    CEMFPalettes::Entry(16404) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16412) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16433) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16575) |= CEMFPalettes::kChecked;
    // Of these bits only 0x10 reaches the stored state; 0xC00000 and 0x1 are not part of the mode
    // and are masked out.
    m_palettes.m_nFlags = 0xC00010 | 0x1;
    m_palettes.StoreState();
    EXPECT_EQ((EMF_LAST_STATE{0x10, 16404, 16412, 16433, 16575}), m_palettes.GetLastState());
}

// The first argument of Flags names the bits to clear and the second the bits to set. Both are
// ints applied to a 64-bit word, so how they are widened matters.
TEST_F(EMFPalettesTest, FlagsTakeSignExtendedMasksAndDriveTheHiddenSymbols)
{
    m_palettes.m_nFlags = 0x10;
    // Nothing is cleared and 0x10000 is added to 0x10, giving 0x10010. The same call turns on the
    // global hidden-symbols switch.
    m_palettes.Flags(0, static_cast<int>(CEMFPalettes::kFlagHiddenSymbols));
    EXPECT_EQ(0x10010u, m_palettes.m_nFlags);
    EXPECT_TRUE(ShowHiddenSymbols());
    // Clearing the mode mask removes 0x10 but leaves 0x10000, which is not a mode bit. Adding
    // 0x100 then gives 0x10100.
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x100);
    EXPECT_EQ(0x10100u, m_palettes.m_nFlags);
    // A negative mask reaches the upper half of the word.
    m_palettes.m_nFlags = 0xFFFF'0000'0000'0010;
    // As an int, -1 widens to 64 one bits and clears the whole word. Widened without its sign it
    // would leave 0xFFFF in the top 16 bits.
    m_palettes.Flags(-1, 0);
    EXPECT_EQ(0u, m_palettes.m_nFlags);
    EXPECT_FALSE(ShowHiddenSymbols());
    m_palettes.Flags(0, -2);
    EXPECT_EQ(0xFFFF'FFFF'FFFF'FFFEu, m_palettes.m_nFlags);
}

namespace {

constexpr uint8_t kUsable = CEMFPalettes::kEnabled;

bool Checked(uint32_t nCommand)
{
    return (CEMFPalettes::Entry(nCommand) & CEMFPalettes::kChecked) != 0;
}

bool Enabled(uint32_t nCommand)
{
    return (CEMFPalettes::Entry(nCommand) & kUsable) != 0;
}

// This is not the opposite of BeamsDisabled: when only some of the three beams are enabled, both
// return false. Tests that check both thus also catch a partly updated group.
bool BeamsEnabled()
{
    return Enabled(16410) && Enabled(16411) && Enabled(16412);
}

bool BeamsDisabled()
{
    return !Enabled(16410) && !Enabled(16411) && !Enabled(16412);
}

bool GracesEnabled()
{
    return Enabled(16574) && Enabled(16575);
}

// The cursor ids asked for, each answered with a cursor unless it is the refused one.
std::vector<int32_t> g_cursorRequests;
// With 0 no cursor a test asks for is refused. A test that sets another id has to put 0 back,
// because the value outlives the test.
int32_t g_nRefusedCursor = 0;
char g_cursorToken = 0;

CCursor* RecordCursor(int32_t nID)
{
    g_cursorRequests.push_back(nID);
    return nID == g_nRefusedCursor ? nullptr : reinterpret_cast<CCursor*>(&g_cursorToken);
}

bool g_bShift = false;
bool g_bCapsLock = false;

// Keys other than shift and caps lock are reported as up.
bool FakeKeys(int nVirtKey)
{
    return nVirtKey == CEMFPalettes::kKeyShift ? g_bShift : nVirtKey == CEMFPalettes::kKeyCapsLock && g_bCapsLock;
}

// Holds two numbers and remembers whether it was shown, so a test can see values moving in either
// direction. The index is not checked and has to be 0 or 1.
class FakeCustomDialog : public CEMFPalettes::ICustomDialog
{
public:
    FakeCustomDialog(int a, int b) : m_numbers{a, b} {}
    int GetNumber(int nIndex) const override { return m_numbers[nIndex]; }
    void SetNumber(int nIndex, int nValue) override { m_numbers[nIndex] = nValue; }
    void Show(bool bShow) override { m_bShown = bShow; }
    int m_numbers[2];
    bool m_bShown = false;
};

} // namespace

// Choosing a note value decides whether beams and grace kinds can be used. Short values enable the
// beams; for 1/64 the grace kinds need a checked beam as well.
TEST_F(EMFPalettesTest, NoteValuesEnableTheBeamsAndGraceKinds)
{
    // A quarter: checked, active and remembered; beams and grace kinds need an eighth or less.
    EXPECT_EQ(1, m_palettes.UpdateCommandsState(16403));
    EXPECT_EQ(16403u, m_palettes.GetActiveCommand());
    EXPECT_EQ(16403u, m_palettes.m_nNoteRestCommand);
    EXPECT_TRUE(BeamsDisabled());
    EXPECT_FALSE(Enabled(16574) || Enabled(16575));

    struct Case
    {
        const char* name;
        uint32_t nBeamFirst;
        uint32_t nNote;
        bool bBeams;
        bool bGraces;
    };
    const Case cases[] = {
        {"1/8", 0, 16404, true, true},
        {"1/16", 0, 16405, true, true},
        {"1/64 without a beam", 0, 16407, true, false},
        {"1/64 with a beam", 16410, 16407, true, true},
        {"1/4 with a beam", 16410, 16403, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the initial table, so neither a checked beam nor an enabled group
        // carries over from the case before.
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        if (c.nBeamFirst != 0) {
            // The beams are not enabled in the initial table, so an eighth is chosen first to
            // enable them. The case's own note then replaces the eighth.
            m_palettes.UpdateCommandsState(16404);
            m_palettes.UpdateCommandsState(c.nBeamFirst);
            ASSERT_TRUE(Checked(c.nBeamFirst)) << c.name;
        }
        m_palettes.UpdateCommandsState(c.nNote);
        EXPECT_EQ(c.nNote, m_palettes.GetActiveCommand()) << c.name;
        EXPECT_EQ(c.bBeams, BeamsEnabled()) << c.name;
        EXPECT_EQ(!c.bBeams, BeamsDisabled()) << c.name;
        EXPECT_EQ(c.bGraces, GracesEnabled()) << c.name;
        if (c.nBeamFirst != 0) {
            // Checked and enabled are separate bits. In the quarter case the beam is no longer
            // enabled but still keeps its check.
            EXPECT_TRUE(Checked(c.nBeamFirst)) << c.name << ": a checked beam stays";
        }
    }
}

// The dot is 16432 and the double dot 16433. Both can be checked beside a duration, and
// GetActiveCommand then returns the lowest checked id, which is the duration.
TEST_F(EMFPalettesTest, TheDotGoesWithADurationButNotWithTheBreve)
{
    m_palettes.UpdateCommandsState(16403);
    m_palettes.UpdateCommandsState(16432);
    EXPECT_TRUE(Checked(16403));
    EXPECT_TRUE(Checked(16432));
    EXPECT_EQ(16403u, m_palettes.GetActiveCommand()) << "the lower id";
    // The quarter switched off leaves the dot, which becomes the tool.
    m_palettes.UpdateCommandsState(16403);
    // Choosing the checked quarter again switches it off. With no lower id checked, the dot is the
    // next one found.
    EXPECT_FALSE(Checked(16403));
    EXPECT_EQ(16432u, m_palettes.GetActiveCommand());
    // Another duration switches the dot off.
    m_palettes.UpdateCommandsState(16405);
    EXPECT_FALSE(Checked(16432));
    EXPECT_EQ(16405u, m_palettes.GetActiveCommand());
    // The double dot replaces the dot; the breve is no duration here.
    m_palettes.UpdateCommandsState(16432);
    m_palettes.UpdateCommandsState(16433);
    EXPECT_FALSE(Checked(16432));
    EXPECT_TRUE(Checked(16405));
    // The table is reset so the double dot and 16405 do not mix with the breve case.
    CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
    m_palettes.UpdateCommandsState(16400);
    m_palettes.UpdateCommandsState(16432);
    EXPECT_FALSE(Checked(16400));
    EXPECT_EQ(16432u, m_palettes.GetActiveCommand());
    EXPECT_EQ(16400u, m_palettes.m_nNoteRestCommand) << "the dot is no note or rest";
}

// Covers which groups exclude each other, which commands switch off when chosen twice, and how ids
// outside the table are turned away.
TEST_F(EMFPalettesTest, AccidentalsBeamsAndCommandsOutsideTheTable)
{
    // The active sharp chosen again stays; the double sharp chosen again goes.
    EXPECT_EQ(1, m_palettes.UpdateCommandsState(16416));
    // The result 0 means that nothing changed, while a second choice of 16417 below returns 1
    // because its check is removed.
    EXPECT_EQ(0, m_palettes.UpdateCommandsState(16416));
    EXPECT_TRUE(Checked(16416));
    m_palettes.UpdateCommandsState(16417);
    EXPECT_FALSE(Checked(16416));
    EXPECT_EQ(1, m_palettes.UpdateCommandsState(16417));
    EXPECT_EQ(0u, m_palettes.GetActiveCommand());

    // Beams exclude each other and leave the tool alone.
    m_palettes.UpdateCommandsState(16404);
    m_palettes.UpdateCommandsState(16410);
    m_palettes.UpdateCommandsState(16411);
    EXPECT_FALSE(Checked(16410));
    EXPECT_TRUE(Checked(16411));
    EXPECT_EQ(16404u, m_palettes.GetActiveCommand());
    // IsCommandActive includes both ends of its range and returns the checked id it finds, or 0 if
    // there is none.
    EXPECT_EQ(16411u, m_palettes.IsCommandActive(16410, 16412));
    m_palettes.UpdateCommandsState(16411);
    EXPECT_EQ(0u, m_palettes.IsCommandActive(16410, 16412));
    // So do the grace kinds.
    m_palettes.UpdateCommandsState(16574);
    m_palettes.UpdateCommandsState(16575);
    EXPECT_EQ(16575u, m_palettes.IsCommandActive(16574, 16575));

    // 16399 and 16580 lie just outside the two ends of the table. Comparing the whole table shows
    // that neither call wrote to a neighbouring entry.
    const auto table = CEMFPalettes::m_aCmdState;
    EXPECT_EQ(0, m_palettes.UpdateCommandsState(16399));
    EXPECT_EQ(0, m_palettes.UpdateCommandsState(16580));
    EXPECT_EQ(table, CEMFPalettes::m_aCmdState);
    EXPECT_EQ(0u, m_palettes.IsCommandActive(16412, 16410)) << "an empty range";

    for (const uint32_t nFixed : {16414u, 16415u, 16431u, 16432u, 16433u})
        EXPECT_FALSE(CEMFPalettes::IsChangeable(nFixed)) << nFixed;
    EXPECT_TRUE(CEMFPalettes::IsChangeable(16403));

    // Unchecking the tools leaves the beams; all of them goes further, but never to 16579.
    CEMFPalettes::Entry(16579) |= CEMFPalettes::kChecked;
    // With 0 the call clears the tools but leaves groups such as the grace kinds checked; with 1
    // it clears those too.
    m_palettes.UncheckAll(0);
    EXPECT_EQ(0u, m_palettes.GetActiveCommand());
    EXPECT_TRUE(Checked(16575));
    m_palettes.UncheckAll(1);
    EXPECT_FALSE(Checked(16575));
    EXPECT_TRUE(Checked(16579)) << "the last entry is never scanned";
}

// Each store is followed by a change to the table or the mode before the restore, so the expected
// values can only come from what was stored.
TEST_F(EMFPalettesTest, StatesAndModesComeBack)
{
    // An empty list: every checked bit goes, the flags stay.
    m_palettes.GetStates().Clear();
    m_palettes.UpdateCommandsState(16404);
    m_palettes.UpdateCommandsState(16410);
    m_palettes.m_nFlags = 0x200010;
    m_palettes.RestoreState();
    EXPECT_EQ(0u, m_palettes.IsCommandActive(16400, 16578));
    EXPECT_EQ(0x200010u, m_palettes.m_nFlags);

    // A stored tool with its beam and dot, and its mode.
    m_palettes.UpdateCommandsState(16405);
    m_palettes.UpdateCommandsState(16411);
    m_palettes.UpdateCommandsState(16432);
    // The auto-beams flag is outside the mode mask. It is neither stored with the state nor
    // cleared by the mode change below, so it is still set after the restore.
    m_palettes.m_nFlags = 0x10 | CEMFPalettes::kFlagAutoBeams;
    m_palettes.StoreState();
    m_palettes.UncheckAll(1);
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x800);
    m_palettes.RestoreState();
    EXPECT_EQ(16405u, m_palettes.GetActiveCommand());
    EXPECT_TRUE(Checked(16411));
    EXPECT_TRUE(Checked(16432));
    // Without a cursor loader the arrow stands in (flag 0x4); the restoring flag is gone.
    EXPECT_EQ(0x10 | CEMFPalettes::kFlagAutoBeams, m_palettes.m_nFlags & ~CEMFPalettes::kFlagPlainCursor);

    // The mode alone: kept in the newest state and given back.
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x100);
    // StoreMode writes into the front state and adds no new one. Only the mode goes in, which is
    // why the stored flags are 0x100 without the auto-beams flag.
    m_palettes.StoreMode();
    EXPECT_EQ(0x100, m_palettes.GetLastState().flags);
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x800);
    m_palettes.RestoreMode();
    EXPECT_EQ(0x100 | CEMFPalettes::kFlagAutoBeams, m_palettes.m_nFlags & ~CEMFPalettes::kFlagPlainCursor);

    // The current state is one more slot beside the list.
    const size_t nCount = m_palettes.GetStates().GetCount();
    // This slot is separate from the list, so the number of states is the same after storing and
    // restoring.
    m_palettes.StoreCurrentState();
    m_palettes.UncheckAll(1);
    m_palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x200000);
    m_palettes.RestoreCurrentState();
    EXPECT_EQ(16405u, m_palettes.GetActiveCommand());
    EXPECT_EQ(0x100u, m_palettes.m_nFlags & CEMFPalettes::kModeMask);
    EXPECT_EQ(nCount, m_palettes.GetStates().GetCount());

    // With an empty list there is no front state to write or read. StoreMode must not create one,
    // and RestoreMode must cope without it.
    m_palettes.GetStates().Clear();
    m_palettes.StoreMode();
    m_palettes.RestoreMode();
    EXPECT_TRUE(m_palettes.GetStates().IsEmpty());
}

// Values move from the dialogs to m_aCustoms when a custom command is chosen, and the other way
// through UpdateCustomCommandsSettings with false. The first checks rely on the values still being
// the defaults.
TEST_F(EMFPalettesTest, CustomValuesAndTheirDialogs)
{
    EXPECT_EQ(2, CEMFPalettes::m_aCustoms.nRestCount);
    EXPECT_EQ(4, CEMFPalettes::m_aCustoms.aTimeSignature[0]);
    EXPECT_EQ(4, CEMFPalettes::m_aCustoms.aTimeSignature[1]);
    EXPECT_EQ(3, CEMFPalettes::m_aCustoms.aRhythmicGroup[0]);
    EXPECT_EQ(1, CEMFPalettes::m_aCustoms.aRhythmicGroup[1]);
    // Without dialogs nothing changes.
    m_palettes.UpdateCommandsState(16503);
    EXPECT_EQ(3, CEMFPalettes::m_aCustoms.aRhythmicGroup[0]);

    FakeCustomDialog rest(7, 0);
    // 0x10003 does not fit in 16 bits. Its low half is 3, so together with the 8 the result is a
    // 3/8 time signature.
    FakeCustomDialog time(0x10003, 8);
    FakeCustomDialog group(5, 2);
    // The position in the list ties a dialog to its command: rest first, then time signature, then
    // rhythmic group.
    m_palettes.m_customDialogs = {&rest, &time, &group};
    m_palettes.UpdateCommandsState(16497);
    EXPECT_EQ(3, CEMFPalettes::m_aCustoms.aTimeSignature[0]) << "the low 16 bits";
    EXPECT_EQ(8, CEMFPalettes::m_aCustoms.aTimeSignature[1]);
    EXPECT_TRUE(time.m_bShown);
    EXPECT_FALSE(group.m_bShown);
    // While a state is restored the dialogs keep their values.
    m_palettes.m_nFlags |= CEMFPalettes::kFlagRestoring;
    m_palettes.UpdateCommandsState(16431);
    EXPECT_EQ(2, CEMFPalettes::m_aCustoms.nRestCount);
    m_palettes.m_nFlags &= ~CEMFPalettes::kFlagRestoring;
    // Here the stored 3 and 1 replace the 5 and 2 held by the group dialog.
    m_palettes.UpdateCustomCommandsSettings(false, 16503);
    EXPECT_EQ(3, group.m_numbers[0]);
    EXPECT_EQ(1, group.m_numbers[1]);
}

// Calls the helper checks directly, on entries set by hand, so each rule is seen without the rest
// of UpdateCommandsState.
TEST_F(EMFPalettesTest, TheVerifyChecksKeepTheirRules)
{
    CEMFPalettes::Entry(16410) |= CEMFPalettes::kChecked;
    CEMFPalettes::Entry(16412) |= CEMFPalettes::kChecked;
    // Within the range given by the first two ids, only the third one keeps its check.
    m_palettes.VerifyCheckState(16410, 16412, 16412);
    EXPECT_FALSE(Checked(16410));
    EXPECT_TRUE(Checked(16412));
    // The second range is enabled if something in the first is checked and disabled otherwise. No
    // duration from 16404 to 16408 is checked yet, so the beams go off; checking 16406 turns them
    // on.
    m_palettes.VerifyEnableState(16404, 16408, 16410, 16412);
    EXPECT_TRUE(BeamsDisabled());
    CEMFPalettes::Entry(16406) |= CEMFPalettes::kChecked;
    m_palettes.VerifyEnableState(16404, 16408, 16410, 16412);
    EXPECT_TRUE(BeamsEnabled());
    // A duration switched on with the check value keeps a dot only when switched off.
    CEMFPalettes::Entry(16432) |= CEMFPalettes::kChecked;
    m_palettes.VerifyStandardState(16403, 1);
    EXPECT_FALSE(Checked(16432));
    EXPECT_FALSE(Checked(16406));
    EXPECT_TRUE(Checked(16403));
    CEMFPalettes::Entry(16432) |= CEMFPalettes::kChecked;
    m_palettes.VerifyStandardState(16403, 0);
    EXPECT_TRUE(Checked(16432));
    EXPECT_FALSE(Checked(16403));
    // Without a second argument the call checks the duration, as 1 does.
    m_palettes.VerifyStandardState(16403);
    EXPECT_TRUE(Checked(16403));
}

// The staff is locked if caps lock is on, or if the lock flag is set and shift is still held. A
// set flag with shift up is cleared, and the newest state is restored.
TEST_F(EMFPalettesTest, TheStaffLockFollowsShiftAndCapsLock)
{
    CEMFPalettes::Hooks hooks;
    hooks.pfnIsKeyDown = FakeKeys;
    CEMFPalettes::InstallHooks(hooks);
    m_palettes.GetStates().Clear();
    // The only stored state has the tool 16405, while each case starts with no tool. Finding 16405
    // active therefore proves that a restore took place.
    m_palettes.GetStates().AddState(EMF_LAST_STATE{0x10, 16405, 0, 0, 0});
    struct Case
    {
        bool bLockFlag;
        bool bShift;
        bool bCapsLock;
        bool bLocked;
        bool bFlagAfter;
        bool bRestored;
    };
    const Case cases[] = {
        {true, true, false, true, true, false},     {true, true, true, true, true, false},
        {true, false, false, false, false, true},   {true, false, true, true, false, true},
        {false, true, false, false, false, false},  {false, false, true, true, false, false},
        {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        m_palettes.m_nFlags = 0x100 | (c.bLockFlag ? CEMFPalettes::kFlagStaffLock : 0);
        g_bShift = c.bShift;
        g_bCapsLock = c.bCapsLock;
        const std::string name = std::string("flag ") + (c.bLockFlag ? "on" : "off") + ", shift "
                                 + (c.bShift ? "held" : "up") + ", caps lock " + (c.bCapsLock ? "on" : "off");
        EXPECT_EQ(c.bLocked, m_palettes.IsActiveStaffLocked()) << name;
        EXPECT_EQ(c.bFlagAfter, (m_palettes.m_nFlags & CEMFPalettes::kFlagStaffLock) != 0) << name;
        EXPECT_EQ(c.bRestored, m_palettes.GetActiveCommand() == 16405) << name;
    }
    g_bShift = false;
    g_bCapsLock = false;
}

// Each case gives the flags, tool and beam and expects one cursor id. Modes such as zoom win over
// the tool, while a tool's own cursor is its command id plus an offset for deleting, beam or
// flipped stems.
TEST_F(EMFPalettesTest, EachToolAndModeLoadsItsCursor)
{
    CEMFPalettes::Hooks hooks;
    hooks.pfnLoadCursor = RecordCursor;
    CEMFPalettes::InstallHooks(hooks);
    struct Case
    {
        const char* name;
        uint64_t nFlags;
        uint32_t nCommand;
        uint32_t nBeam;
        bool bOverlay;
        bool bOverlayCursor;
        bool bGrabbing;
        int32_t nCursor;
        bool bPlain;
    };
    // For the quarter, deleting adds 512 (16403 to 16915) and flipped stems add 2048 (18451). For
    // the eighth, the right beam adds 768 (17172) and the left 896 (17300). The breve keeps 16400
    // even with flipped stems. The arrow id 32512 alone does not imply the plain-cursor flag, and
    // zoom sets that flag with a different id.
    const Case cases[] = {
        {"overlay with its cursor", 0x10, 16403, 0, true, true, false, 221, false},
        {"overlay without", 0x10, 16403, 0, true, false, false, 32512, false},
        {"hidden symbols", 0x10000, 0, 0, false, false, false, 20607, false},
        {"hidden symbols deleting", 0x10040, 0, 0, false, false, false, 20602, false},
        {"hidden symbols zooming", 0x10800, 0, 0, false, false, false, 20603, true},
        {"deleting", 0x40, 0, 0, false, false, false, 20602, false},
        {"zoom", 0x800, 16403, 0, false, false, false, 20603, true},
        {"paste", 0x2000, 0, 0, false, false, false, 165, false},
        {"rectangle selection", 0x200, 0, 0, false, false, false, 19353, false},
        {"voice change", 0x400, 16403, 0, false, false, false, 32512, false},
        {"properties", 0x100000, 0, 0, false, false, false, 32512, false},
        {"hand", 0x200000, 0, 0, false, false, false, 342, false},
        {"hand grabbing", 0x200000, 0, 0, false, false, true, 343, false},
        {"shape edit", 0x8000, 0, 0, false, false, false, 212, false},
        {"no tool, no mode", 0x10, 0, 0, false, false, false, 32512, true},
        {"quarter", 0x10, 16403, 0, false, false, false, 16403, false},
        {"quarter deleting", 0x50, 16403, 0, false, false, false, 16915, false},
        {"quarter with flipped stems", 0x12, 16403, 0, false, false, false, 18451, false},
        {"eighth with the right beam", 0x10, 16404, 16410, false, false, false, 17172, false},
        {"eighth with the left beam", 0x10, 16404, 16412, false, false, false, 17300, false},
        {"half with flipped stems", 0x12, 16402, 0, false, false, false, 18450, false},
        {"breve with flipped stems", 0x12, 16400, 0, false, false, false, 16400, false},
        {"staccato", 0x10, 16434, 0, false, false, false, 16434, false},
    };
    for (const Case& c : cases) {
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        if (c.nBeam != 0) {
            CEMFPalettes::Entry(c.nBeam) |= CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
        }
        // Assigning the whole word also drops a plain-cursor flag left by the previous case.
        m_palettes.m_nFlags = c.nFlags;
        g_cursorRequests.clear();
        EXPECT_NE(nullptr, m_palettes.LoadEMFCursor(c.nCommand, c.bOverlay, c.bOverlayCursor, c.bGrabbing)) << c.name;
        EXPECT_EQ(c.nCursor, m_palettes.GetCursorId()) << c.name;
        EXPECT_EQ(c.nCommand, m_palettes.GetCursorCommand()) << c.name;
        EXPECT_EQ(c.bPlain, (m_palettes.m_nFlags & CEMFPalettes::kFlagPlainCursor) != 0) << c.name;
    }
    // A cursor that cannot be loaded gives the arrow.
    m_palettes.m_nFlags = 0x10;
    // UpdateCommandsState loads the cursor itself. The request for 16405 is refused, and the arrow
    // 32512 is loaded in its place with the plain-cursor flag set.
    g_nRefusedCursor = 16405;
    m_palettes.UpdateCommandsState(16405);
    EXPECT_EQ(32512, m_palettes.GetCursorId());
    EXPECT_NE(0u, m_palettes.m_nFlags & CEMFPalettes::kFlagPlainCursor);
    g_nRefusedCursor = 0;
    // The redraw asks for the active tool.
    m_palettes.RedrawCursor(false, false, false);
    EXPECT_EQ(16405, m_palettes.GetCursorId());
    EXPECT_EQ(0u, m_palettes.m_nFlags & CEMFPalettes::kFlagPlainCursor);
}

} // namespace vq::test
