#include "ui/framework/drawing/fonts.h"

#include <algorithm>

namespace limitup {
namespace {

TextValue NameOf(GpFontFamily* family) {
    wchar_t name[LF_FACESIZE]{};
    if (family) GdipGetFamilyName(family, name, LANG_NEUTRAL);
    return Utf16ToText({name, std::size(name)});
}

}  // namespace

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

std::vector<TextValue> FallbackFontFamilies() {
    // These families belong to GDI+, which hands out the same ones again: they are not deleted.
    std::vector<TextValue> names;
    if (GpFontFamily* generic = nullptr;
        GdipGetGenericFontFamilySansSerif(&generic) == Gdiplus::Ok) {
        names.push_back(NameOf(generic));
    }
    Gdiplus::GpFontCollection* installed = nullptr;
    INT count = 0;
    GdipNewInstalledFontCollection(&installed);
    GdipGetFontCollectionFamilyCount(installed, &count);
    if (count <= 0) return names;
    std::vector<GpFontFamily*> families(static_cast<std::size_t>(count));
    INT listed = 0;
    GdipGetFontCollectionFamilyList(installed, count, families.data(), &listed);
    families.resize(static_cast<std::size_t>(std::clamp(listed, 0, count)));
    for (GpFontFamily* family : families) names.push_back(NameOf(family));
    return names;
}

TextValue FontFamilyName(GpFont* font) {
    OwnedFontFamily family;
    GdipGetFamily(font, family.Out());
    return NameOf(family.Get());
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
