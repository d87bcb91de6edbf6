#pragma once

#include "runtime/system_handles.h"
#include "ui/framework/drawing/surface.h"

namespace limitup {

/// The icon's picture with its transparency: from its alpha channel, or else from its mask. Empty
/// for a monochrome icon or none. The icon stays the caller's.
Surface IconToBitmap(HICON icon);

/// A DIB section with the bitmap's pixels: the bitmap itself when it already is one. Null when
/// that fails.
OwnedGdiBitmap CopyAsDib(OwnedGdiBitmap bitmap);

/// True for a 32-bit DIB section in which some pixel's alpha is not 0.
bool HasPixelAlpha(HBITMAP bitmap);

}  // namespace limitup
