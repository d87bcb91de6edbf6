#include "ui/framework/drawing/fonts.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "runtime/system_handles.h"

namespace limitup {
namespace {

TextValue NameOf(GpFontFamily* family) {
    wchar_t name[LF_FACESIZE]{};
    if (family) GdipGetFamilyName(family, name, LANG_NEUTRAL);
    return Utf16ToText({name, std::size(name)});
}

/// Whether the family draws Chinese with glyphs of its own. Under Wine, GDI+ takes none from other
/// fonts, and without them every character is an empty box.
bool HasChineseGlyphs(const TextValue& family) {
    const std::wstring name = TextToUtf16(family);
    LOGFONTW description{.lfCharSet = DEFAULT_CHARSET};
    if (name.size() >= std::size(description.lfFaceName)) return false;
    std::wcsncpy(description.lfFaceName, name.c_str(), std::size(description.lfFaceName));
    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    const OwnedGdiFont font(CreateFontIndirectW(&description));
    if (!dc || !font) return false;
    const GdiSelection selection(dc.Get(), font.Get());
    // GDI gives another font in place of one that it does not know.
    wchar_t chosen[LF_FACESIZE]{};
    GetTextFaceW(dc.Get(), static_cast<int>(std::size(chosen)), chosen);
    constexpr std::wstring_view kSample = L"中文汉字";
    WORD glyphs[kSample.size()]{};
    return name == chosen &&
           GetGlyphIndicesW(dc.Get(), kSample.data(), static_cast<int>(kSample.size()), glyphs,
                            GGI_MARK_NONEXISTING_GLYPHS) == kSample.size() &&
           std::ranges::find(glyphs, 0xFFFF) == std::end(glyphs);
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
    // The library's text is Chinese on every system.
    std::ranges::stable_partition(names, HasChineseGlyphs);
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
