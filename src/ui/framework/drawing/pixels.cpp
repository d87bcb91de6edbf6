#include "ui/framework/drawing/pixels.h"

#include <algorithm>
#include <cstring>

namespace limitup {
namespace {

using Pixel = std::uint32_t;

constexpr Pixel kAlphaMask = 0xFF000000;
constexpr Pixel kFull = kOpaque;

Pixel Weight(int value) {
    return static_cast<Pixel>(std::clamp(value, 0, kOpaque));
}

/// Divides each 16-bit half by 255, rounding.
constexpr Pixel DividePair(Pixel pair) {
    pair += 0x00800080;
    return (pair + (pair >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
}

/// `from` moved towards `to` by `weight` / 255, two channels at a time.
constexpr Pixel Mix(Pixel from, Pixel to, Pixel weight) {
    const auto mixPair = [weight](Pixel a, Pixel b) {
        return DividePair((a & 0x00FF00FF) * (kFull - weight) + (b & 0x00FF00FF) * weight);
    };
    return mixPair(from, to) | mixPair(from >> 8, to >> 8) << 8;
}

constexpr Pixel OverPremultiplied(Pixel below, Pixel colour, Pixel alpha) {
    return Mix(below, colour | kAlphaMask, alpha);
}

constexpr Pixel OverStraight(Pixel below, Pixel colour, Pixel alpha) {
    const Pixel total = alpha + DividePair((below >> 24) * (kFull - alpha));
    const Pixel share = total == alpha ? kFull : (alpha * kFull + total / 2) / total;
    return (Mix(below, colour, share) & ~kAlphaMask) | total << 24;
}

auto OverFor(PixelView target) {
    return target.format == AlphaFormat::Straight ? OverStraight : OverPremultiplied;
}

template <Pixel (*Over)(Pixel, Pixel, Pixel)>
void BlendRow(Pixel* target, const Pixel* source, int count, Pixel opacity) {
    // Most of a control is a flat colour, or clear, over a flat background: one result serves a
    // run.
    for (int i = 0; i < count;) {
        const Pixel below = target[i];
        const Pixel above = source[i];
        const Pixel alpha = DividePair((above >> 24) * opacity);
        const Pixel result = alpha == 0 ? below : Over(below, above, alpha);
        for (; i < count && source[i] == above && target[i] == below; ++i) target[i] = result;
    }
}

/// Calls `combine(target row, source row, pixel count)` for the part of `area` that both have.
template <class Combine>
void ForEachRow(PixelView target, const Rect& area, ConstPixelView source, Point origin,
                Combine combine) {
    const Rect placed{origin.x, origin.y, source.size.width, source.size.height};
    const Rect part = Intersection(Intersection(area, RectOf(target.size)), placed);
    for (int row = 0; row < part.height; ++row) {
        // When a view scrolls down within itself, each row must be read before it is overwritten.
        const int y = origin.y > 0 ? part.Bottom() - 1 - row : part.y + row;
        combine(target.Address(part.x, y), source.Address(part.x - origin.x, y - origin.y),
                part.width);
    }
}

}  // namespace

void FillPixels(PixelView target, const Rect& area, ArgbColour colour) {
    const Pixel value = target.format == AlphaFormat::Premultiplied
                            ? OverPremultiplied(0, colour, colour >> 24)
                            : colour;
    ForEachRow(target, area, target, {},
               [value](Pixel* row, const Pixel*, int count) { std::fill_n(row, count, value); });
}

void BlendColour(PixelView target, const Rect& area, ArgbColour colour) {
    const auto over = OverFor(target);
    ForEachRow(target, area, target, {}, [=](Pixel* row, const Pixel*, int count) {
        for (int i = 0; i < count; ++i) row[i] = over(row[i], colour, colour >> 24);
    });
}

void BlendColourThrough(PixelView target, ConstPixelView stencil, ArgbColour colour) {
    const auto over = OverFor(target);
    ForEachRow(target, RectOf(target.size), stencil, {},
               [=](Pixel* to, const Pixel* from, int count) {
                   for (int i = 0; i < count; ++i) {
                       if (const Pixel cover = from[i] >> 24) {
                           to[i] = over(to[i], colour, DividePair(cover * (colour >> 24)));
                       }
                   }
               });
}

void SetPixelOpacity(PixelView target, const Rect& area, int opacity) {
    const auto over = OverFor(target);
    const Pixel alpha = Weight(opacity);
    ForEachRow(target, area, target, {}, [=](Pixel* row, const Pixel*, int count) {
        for (int i = 0; i < count; ++i) row[i] = over(0, row[i], alpha);
    });
}

void CopyPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin) {
    ForEachRow(target, area, source, origin, [](Pixel* to, const Pixel* from, int count) {
        std::memmove(to, from, count * sizeof(Pixel));
    });
}

void BlendPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin,
                 int opacity) {
    const auto blendRow = target.format == AlphaFormat::Straight ? BlendRow<OverStraight>
                                                                 : BlendRow<OverPremultiplied>;
    ForEachRow(target, area, source, origin, [=](Pixel* to, const Pixel* from, int count) {
        blendRow(to, from, count, Weight(opacity));
    });
}

void MixPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin,
               int weight) {
    ForEachRow(target, area, source, origin,
               [share = Weight(weight)](Pixel* to, const Pixel* from, int count) {
                   for (int i = 0; i < count; ++i) to[i] = Mix(to[i], from[i], share);
               });
}

}  // namespace limitup
