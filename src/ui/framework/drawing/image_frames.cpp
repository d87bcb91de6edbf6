#include "ui/framework/drawing/image_frames.h"

#include <span>

#include "runtime/byte_set.h"

namespace limitup {
namespace {

const GUID* TimeDimension() {
    static const GUID time = GuidFromText("{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}"_t);
    return &time;
}

}  // namespace

GUID GuidFromText(const TextValue& text) {
    GUID guid{};
    return SUCCEEDED(CLSIDFromString(TextToUtf16(text).c_str(), &guid)) ? guid : GUID{};
}

int ImageFrameCount(GpImage* image) {
    UINT count = 0;
    GdipImageGetFrameCount(image, TimeDimension(), &count);
    return static_cast<int>(count);
}

ValueArray<int> ImageFrameDelays(GpImage* image) {
    UINT size = 0;
    if (GdipGetPropertyItemSize(image, PropertyTagFrameDelay, &size) != Gdiplus::Ok) return {};
    ByteSet buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (GdipGetPropertyItem(image, PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return {};
    if (!item->value || (item->type != PropertyTagTypeLong && item->type != PropertyTagTypeSLONG)) {
        return {};
    }
    ValueArray<int> delays;
    for (const int delay : std::span(static_cast<int*>(item->value), item->length / sizeof(int))) {
        delays.Append(delay);
    }
    return delays;
}

bool SelectImageFrame(GpImage* image, int index) {
    return GdipImageSelectActiveFrame(image, TimeDimension(), static_cast<UINT>(index)) ==
           Gdiplus::Ok;
}

}  // namespace limitup
