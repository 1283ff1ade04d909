// The palette state the editing reads: its mode flags, the active command of the state table,
// and the stored states that a temporary tool puts back.

#include "Score/Pagging/EMFPalettes.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

constexpr uint8_t kOn = CEMFPalettes::kStateEnabled | CEMFPalettes::kStateChecked;

TEST(EMFPalettesTest, FlagsAndTheActiveCommand)
{
    CEMFPalettes palettes;
    palettes.Flags(0, 0x8010);
    palettes.Flags(0x10, 0x800);
    EXPECT_EQ(palettes.GetFlags(), 0x8800u);
    EXPECT_EQ(palettes.GetActiveCommand(), 0u);
    // Checked but not enabled is not active; the range query only asks for the check.
    palettes.SetCommandState(16405, CEMFPalettes::kStateChecked);
    palettes.SetCommandState(16410, kOn);
    EXPECT_EQ(palettes.GetActiveCommand(), 16410u);
    EXPECT_EQ(palettes.IsCommandActive(16400, 16420), 16405u);
    EXPECT_EQ(palettes.IsCommandActive(16406, 16409), 0u);
    // Commands outside the table have no state and change nothing.
    palettes.SetCommandState(16399, kOn);
    palettes.SetCommandState(16580, kOn);
    EXPECT_EQ(palettes.GetCommandState(16580), 0);
    EXPECT_EQ(palettes.GetCommandState(16579), 0);
    palettes.UncheckAll();
    EXPECT_EQ(palettes.GetActiveCommand(), 0u);
    EXPECT_EQ(palettes.GetCommandState(16410), CEMFPalettes::kStateEnabled);
}

TEST(EMFPalettesTest, RestoringAStateBringsBackItsToolAndCommand)
{
    CEMFPalettes palettes;
    palettes.Flags(0xFFFFFFFF, CEMFPalettes::EMF_MODE_INSERT | 0x400000);
    palettes.SetCommandState(16410, kOn);
    palettes.StoreState();
    palettes.Flags(CEMFPalettes::EMF_TOOL_MASK, CEMFPalettes::EMF_MODE_HAND);
    palettes.UncheckAll();
    palettes.SetCommandState(16450, kOn);
    palettes.RestoreState();
    // The tool bits come back, other bits stay, and the state is marked restored.
    EXPECT_EQ(palettes.GetFlags(), CEMFPalettes::EMF_MODE_INSERT | 0x400000u | CEMFPalettes::EMF_MODE_RESTORED);
    EXPECT_EQ(palettes.GetActiveCommand(), 16410u);
    EXPECT_EQ(palettes.GetCommandState(16450), CEMFPalettes::kStateEnabled);
    EXPECT_EQ(palettes.GetStoredStateCount(), 0u);
    // Nothing stored: nothing changes.
    palettes.RestoreState();
    EXPECT_EQ(palettes.GetActiveCommand(), 16410u);
}

} // namespace
} // namespace vq
