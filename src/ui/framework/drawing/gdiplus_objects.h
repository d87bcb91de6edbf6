#pragma once

// clang-format off
#include "runtime/win32.h"
#include <gdiplus.h>
// clang-format on

#include "runtime/owned.h"

namespace limitup {

// The library calls the flat API of GDI+, and owns its objects through the types below.
using namespace Gdiplus::DllExports;

using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpImageAttributes;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpRegion;
using Gdiplus::GpStringFormat;

using OwnedBitmap = Owned<GpBitmap*, GdipDisposeImage>;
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
