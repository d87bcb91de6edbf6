#include "ui/framework/drawing/fonts.h"

namespace limitup {

OwnedFontFamily MakeFontFamily(const TextValue& family) {
    OwnedFontFamily found;
    GdipCreateFontFamilyFromName(TextToUtf16(family).c_str(), nullptr, found.Out());
    return found;
}

OwnedFont MakeFont(GpFontFamily* family, float size, int style) {
    OwnedFont font;
    if (family) GdipCreateFont(family, size, style, Gdiplus::UnitPixel, font.Out());
    return font;
}

OwnedFont MakeFont(const TextValue& family, float size, int style) {
    return MakeFont(MakeFontFamily(family).Get(), size, style);
}

TextValue FontFamilyName(GpFont* font) {
    OwnedFontFamily family;
    GdipGetFamily(font, family.Out());
    wchar_t name[LF_FACESIZE]{};
    if (family) GdipGetFamilyName(family.Get(), name, LANG_NEUTRAL);
    return Utf16ToText({name, std::size(name)});
}

float FontSizeOf(GpFont* font) {
    float size = 0;
    GdipGetFontSize(font, &size);
    return size;
}

int FontStyleOf(GpFont* font) {
    INT style = 0;
    GdipGetFontStyle(font, &style);
    return style;
}

float FontHeightOf(GpGraphics* graphics, GpFont* font) {
    float height = 0;
    if (font) GdipGetFontHeight(font, graphics, &height);
    return height;
}

}  // namespace limitup
