#pragma once

#include "runtime/text_value.h"
#include "runtime/value_array.h"
#include "ui/framework/drawing/gdiplus_objects.h"

// The frames of an animated picture.

namespace limitup {

/// All zero for a text that is no GUID in braces.
GUID GuidFromText(const TextValue& text);

/// 0 when GDI+ fails, as it may for a still picture.
int ImageFrameCount(GpImage* image);
/// How long to wait before each frame, in hundredths of a second. Empty when the image does not
/// say.
ValueArray<int> ImageFrameDelays(GpImage* image);
/// Makes the frame, counted from 0, the one that is drawn.
bool SelectImageFrame(GpImage* image, int index);

}  // namespace limitup
