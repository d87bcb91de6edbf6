#pragma once

// clang-format off
#include "runtime/win32.h"
#include <gdiplus.h>
// clang-format on

#include "runtime/owned.h"

namespace limitup {

// The library calls the flat API of GDI+. MinGW declares all of its objects as void, so they get
// distinct types here: a font cannot be passed for a brush, yet each converts for a flat call.
using namespace Gdiplus::DllExports;

struct GpBrush;
struct GpFont;
struct GpFontFamily;
struct GpGraphics;
struct GpImage;
struct GpImageAttributes;
struct GpPath;
struct GpPen;
struct GpRegion;
struct GpStringFormat;

using OwnedBrush = Owned<GpBrush*, GdipDeleteBrush>;
using OwnedFont = Owned<GpFont*, GdipDeleteFont>;
using OwnedFontFamily = Owned<GpFontFamily*, GdipDeleteFontFamily>;
using OwnedGraphics = Owned<GpGraphics*, GdipDeleteGraphics>;
using OwnedImage = Owned<GpImage*, GdipDisposeImage>;
using OwnedImageAttributes = Owned<GpImageAttributes*, GdipDisposeImageAttributes>;
using OwnedPath = Owned<GpPath*, GdipDeletePath>;
using OwnedPen = Owned<GpPen*, GdipDeletePen>;
using OwnedRegion = Owned<GpRegion*, GdipDeleteRegion>;
using OwnedStringFormat = Owned<GpStringFormat*, GdipDeleteStringFormat>;

/// How controls hold a font: their own and the library's default font are treated alike.
using SharedFont = Shared<OwnedFont>;

/// Starts GDI+ for the rest of the process's life. Later calls do nothing.
void StartGdiplus();

}  // namespace limitup
