#include "Mac/MacMFC/WinApi/WinRegistry.h"

#include "Mac/MacOthers/System/MacPreferences.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using vq::CMacPreferences;

// The profile structures always live in the program's own store.
CMacPreferences ProgramStore()
{
    return CMacPreferences("Tavorin", "VelzaQuorn Vantor");
}

TEST(WinRegistryTest, ClosingAKeyDeletesItsStore)
{
    EXPECT_EQ(vq::RegCloseKey(nullptr), vq::kRegErrorInvalidHandle);
    EXPECT_EQ(vq::RegCloseKey(new CMacPreferences("Tavorin", "VelzaQuorn Vantor")), vq::kRegErrorSuccess);
}

TEST(WinRegistryTest, StructuresRoundTripInTheirFileAndSectionGroup)
{
    std::array<uint8_t, 24> block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 11);
    ASSERT_EQ(vq::WritePrivateProfileStructA("S", "Block", block.data(), 24, "a.ini"), 1);

    uint8_t* pRaw = nullptr;
    uint32_t nLength = 0;
    ASSERT_TRUE(ProgramStore().GetBinary("a.ini:S", "Block", &pRaw, &nLength));
    delete[] pRaw;
    EXPECT_EQ(nLength, 24u);

    std::array<uint8_t, 24> read{};
    ASSERT_EQ(vq::GetPrivateProfileStructA("S", "Block", read.data(), 24, "a.ini"), 1);
    EXPECT_EQ(read, block);
}

TEST(WinRegistryTest, StructureOfAnotherSizeIsNotRead)
{
    const uint8_t twenty[20] = {1};
    ASSERT_EQ(vq::WritePrivateProfileStructA("S", "Short", twenty, sizeof(twenty), "b.ini"), 1);

    std::array<uint8_t, 24> destination;
    destination.fill(0xAA);
    EXPECT_EQ(vq::GetPrivateProfileStructA("S", "Short", destination.data(), 24, "b.ini"), 0);
    EXPECT_EQ(vq::GetPrivateProfileStructA("S", "Missing", destination.data(), 24, "b.ini"), 0);
    EXPECT_EQ(vq::GetPrivateProfileStructA("Other", "Short", destination.data(), 20, "b.ini"), 0);
    for (const uint8_t byte : destination)
        ASSERT_EQ(byte, 0xAA);
    EXPECT_EQ(vq::GetPrivateProfileStructA("S", "Short", nullptr, 20, "b.ini"), 0);
}

TEST(WinRegistryTest, NullOrEmptyStructuresAreNotWritten)
{
    const uint8_t byte = 1;
    EXPECT_EQ(vq::WritePrivateProfileStructA("S", "K", nullptr, 4, "c.ini"), 0);
    EXPECT_EQ(vq::WritePrivateProfileStructA("S", "K", &byte, 0, "c.ini"), 0);
    uint8_t read = 0;
    EXPECT_EQ(vq::GetPrivateProfileStructA("S", "K", &read, 1, "c.ini"), 0);
}

} // namespace
