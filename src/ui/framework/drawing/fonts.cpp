#include "ui/framework/drawing/fonts.h"

namespace limitup {

OwnedFont MakeFont(const TextValue& family, float size, int style) {
    OwnedFontFamily found;
    GdipCreateFontFamilyFromName(TextToUtf16(family).c_str(), nullptr, found.Out());
    OwnedFont font;
    if (found) GdipCreateFont(found.Get(), size, style, Gdiplus::UnitPixel, font.Out());
    return font;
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
