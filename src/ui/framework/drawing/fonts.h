#pragma once

#include <vector>

#include "runtime/text_value.h"
#include "ui/framework/drawing/gdiplus_objects.h"

// Sizes are in pixels. A null font answers 0 or the empty text.

namespace limitup {

/// Null when GDI+ does not know the family.
OwnedFontFamily MakeFontFamily(const TextValue& family);
/// Null when there is no family or GDI+ refuses the size or the style. `style` holds
/// Gdiplus::FontStyle bits.
OwnedFont MakeFont(GpFontFamily* family, float size, int style = Gdiplus::FontStyleRegular);
OwnedFont MakeFont(const TextValue& family, float size, int style = Gdiplus::FontStyleRegular);
/// Families that GDI+ has on any system: its generic sans serif, when it finds one, and then every
/// installed family, in the order that GDI+ lists them, except that those which hold Chinese
/// glyphs come first.
std::vector<TextValue> FallbackFontFamilies();

TextValue FontFamilyName(GpFont* font);
float FontSizeOf(GpFont* font);
int FontStyleOf(GpFont* font);
/// The distance from one line to the next.
float FontHeightOf(GpGraphics* graphics, GpFont* font);

}  // namespace limitup
