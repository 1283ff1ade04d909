// The settings readers of the dynamic marks' velocities and the tempo words' tempi, against
// the program's declared settings and their defaults.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Support/ProgramSettings.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

TEST(ProfileValues, VelocitiesAndTempiFromTheSettingsAndTheirFallbacks)
{
    ProgramSettings settings;
    EXPECT_EQ(0, GetProfileDynaVal(0));
    EXPECT_EQ(40, GetProfileDynaVal(3));
    EXPECT_EQ(75, GetProfileDynaVal(15));
    EXPECT_EQ(85, GetProfileDynaVal(16));
    EXPECT_EQ(85, GetProfileDynaVal(255));
    SetProfileDynaVal(3, 99);
    EXPECT_EQ(99, GetProfileDynaVal(3));
    SetProfileDynaVal(16, 1);
    EXPECT_EQ(85, GetProfileDynaVal(16));

    const uint16_t settingsTempi[] = {60, 70, 80, 90, 120, 110, 180, 210, 0};
    for (uint8_t t = 1; t <= 9; ++t) {
        EXPECT_EQ(settingsTempi[t - 1], GetProfileTempoVal(t)) << int(t);
        // The built-in tempi differ from the settings' defaults.
        EXPECT_EQ(t == 9 ? 0 : 30 * t, GetDefaultTempoVal(t)) << int(t);
    }
    for (const uint8_t t : {uint8_t(0), uint8_t(10), uint8_t(200)}) {
        EXPECT_EQ(120, GetProfileTempoVal(t)) << int(t);
        EXPECT_EQ(120, GetDefaultTempoVal(t)) << int(t);
    }
    SetProfileTempoVal(9, 77);
    EXPECT_EQ(77, GetProfileTempoVal(9));
    SetProfileTempoVal(2, 0x12345 & 0xFFFF);
    EXPECT_EQ(0x2345, GetProfileTempoVal(2));
    SetProfileTempoVal(10, 5);
    EXPECT_EQ(120, GetProfileTempoVal(10));
}

} // namespace
} // namespace vq::test
