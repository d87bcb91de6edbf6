#include "ui/framework/drawing/icons.h"

#include <array>

#include "drawing_fixture.h"

namespace limitup {
namespace {

using Icons = DrawingFixture;
using FourPixels = std::array<std::uint32_t, 4>;

OwnedGdiBitmap TwoByTwo(const FourPixels& pixels) {
    return OwnedGdiBitmap(CreateBitmap(2, 2, 1, 32, pixels.data()));
}

/// The mask hides the top right pixel.
OwnedIcon IconOf(HBITMAP colours) {
    const std::array<std::uint8_t, 4> maskRows{0b0100'0000, 0, 0, 0};
    const OwnedGdiBitmap mask(CreateBitmap(2, 2, 1, 1, maskRows.data()));
    ICONINFO parts{.fIcon = TRUE, .hbmMask = mask.Get(), .hbmColor = colours};
    return OwnedIcon(CreateIconIndirect(&parts));
}

FourPixels PixelsOf(const Surface& picture) {
    const ConstPixelView pixels = picture.Pixels();
    return {pixels.At(0, 0), pixels.At(1, 0), pixels.At(0, 1), pixels.At(1, 1)};
}

TEST_F(Icons, TransparencyComesFromTheAlphaChannelOrElseTheMask) {
    const FourPixels translucent{0x80FF0000, kSolidGreen, 0, 0x400000FF};
    const OwnedIcon withAlpha = IconOf(TwoByTwo(translucent).Get());
    EXPECT_EQ(PixelsOf(IconToBitmap(withAlpha.Get())), translucent);

    const OwnedIcon masked = IconOf(TwoByTwo({0xFF0000, 0, 0x00FF00, 0x0000FF}).Get());
    EXPECT_EQ(PixelsOf(IconToBitmap(masked.Get())),
              (FourPixels{kSolidRed, kNoColour, kSolidGreen, kSolidBlue}));
}

TEST_F(Icons, AMonochromeIconOrNoneGivesNoPicture) {
    const OwnedIcon monochrome = IconOf(nullptr);
    ASSERT_TRUE(monochrome);
    EXPECT_FALSE(IconToBitmap(monochrome.Get()));
    EXPECT_FALSE(IconToBitmap(nullptr));
}

TEST_F(Icons, OnlyADibSectionCanHaveAlphaAndItIsNotCopiedAgain) {
    OwnedGdiBitmap lastPixelOnly = TwoByTwo({0, 0, 0, 0x01000000});
    EXPECT_FALSE(HasPixelAlpha(lastPixelOnly.Get()));
    OwnedGdiBitmap dib = CopyAsDib(std::move(lastPixelOnly));
    const HBITMAP handle = dib.Get();
    EXPECT_TRUE(HasPixelAlpha(handle));
    EXPECT_EQ(CopyAsDib(std::move(dib)).Get(), handle);

    EXPECT_FALSE(HasPixelAlpha(CopyAsDib(TwoByTwo({0xFFFFFF, 1, 2, 3})).Get()));
    EXPECT_FALSE(CopyAsDib({}));
}

}  // namespace
}  // namespace limitup
