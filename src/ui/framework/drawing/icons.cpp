#include "ui/framework/drawing/icons.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include "ui/framework/drawing/images.h"

namespace limitup {
namespace {

/// All zero for what is no bitmap. Only a DIB section has `bmBits`.
BITMAP Describe(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    return description;
}

}  // namespace

Surface IconToBitmap(HICON icon) {
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts)) return {};
    const OwnedGdiBitmap mask(parts.hbmMask);
    const OwnedGdiBitmap colours = CopyAsDib(OwnedGdiBitmap(parts.hbmColor));
    const BITMAP dib = Describe(colours.Get());
    const Size size{dib.bmWidth, dib.bmHeight};

    Surface picture(size);
    if (HasPixelAlpha(colours.Get())) {
        // GDI+ would drop the alpha channel of the icon.
        CopyPixels(picture.Pixels(), picture.Bounds(),
                   {static_cast<const std::uint32_t*>(dib.bmBits), size});
    } else if (picture) {
        OwnedBitmap masked;
        GdipCreateBitmapFromHICON(icon, masked.Out());
        DrawImageAt(picture.Graphics(), masked.Get(), {});
    }
    return picture;
}

OwnedGdiBitmap CopyAsDib(OwnedGdiBitmap bitmap) {
    const BITMAP source = Describe(bitmap.Get());
    if (source.bmBits) return bitmap;
    if (source.bmWidth == 0) return {};

    // Anything less would need a palette.
    constexpr WORD kLeastBitsPerPixel = 24;
    BITMAPINFO topDown{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                     .biWidth = source.bmWidth,
                                     .biHeight = -source.bmHeight,
                                     .biPlanes = 1,
                                     .biBitCount = std::max(source.bmBitsPixel, kLeastBitsPerPixel),
                                     .biCompression = BI_RGB}};
    const WindowDc screen(nullptr);
    void* bits = nullptr;
    OwnedGdiBitmap dib(CreateDIBSection(screen.Get(), &topDown, DIB_RGB_COLORS, &bits, nullptr, 0));
    const auto rows = static_cast<UINT>(source.bmHeight);
    if (!dib || !GetDIBits(screen.Get(), bitmap.Get(), 0, rows, bits, &topDown, DIB_RGB_COLORS)) {
        return {};
    }
    return dib;
}

bool HasPixelAlpha(HBITMAP bitmap) {
    const BITMAP dib = Describe(bitmap);
    if (!dib.bmBits || dib.bmBitsPixel != 32) return false;
    const std::span pixels(static_cast<const ArgbColour*>(dib.bmBits),
                           std::size_t{1} * dib.bmWidth * std::abs(dib.bmHeight));
    return std::ranges::any_of(pixels,
                               [](ArgbColour pixel) { return SplitArgb(pixel).alpha != 0; });
}

}  // namespace limitup
