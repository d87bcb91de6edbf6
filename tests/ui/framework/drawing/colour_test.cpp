/*
 * Pins down the channel order, the handling of alpha and the threshold for darkness with worked
 * values.
 */
#include "ui/framework/drawing/colour.h"

#include <gtest/gtest.h>

namespace limitup {
namespace {

TEST(Colour, MakeArgbSwapsRedAndBlueAndIsNeverQuiteOpaque) {
    EXPECT_EQ(MakeArgb(RgbColour(0x11, 0x22, 0x33), 0x80), 0x80112233);
    EXPECT_EQ(MakeArgb(RgbColour(0x11, 0x22, 0x33)), 0xFE112233);
}

TEST(Colour, WithAlphaTakesTheLowByteAsItIs) {
    EXPECT_EQ(WithAlpha(0x80FF0000, 60), 0x3CFF0000u);
    // 511 is 0x1FF, of which 0xFF remains.
    EXPECT_EQ(WithAlpha(0x80FF0000, 511), 0xFFFF0000);
}

TEST(Colour, DarknessGoesByLumaAlone) {
    // Grey 0xBF is just dark and grey 0xC0 just not, although the latter is fully transparent.
    EXPECT_TRUE(IsColourDark(0xFFBFBFBF));
    EXPECT_FALSE(IsColourDark(0x00C0C0C0));
    EXPECT_FALSE(IsColourDark(0xFFFFFF00));
    EXPECT_TRUE(IsColourDark(0xFF00FFFF));
}

}  // namespace
}  // namespace limitup
