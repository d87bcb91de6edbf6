#include "ui/framework/drawing/pixels.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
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

/// The blends below put `source` over `under` into `target`, which may be `under` itself.
template <Pixel (*Over)(Pixel, Pixel, Pixel)>
void BlendRow(Pixel* target, const Pixel* under, const Pixel* source, int count, Pixel opacity) {
    // Most of a control is a flat colour, or clear, over a flat background: one result serves a
    // run.
    for (int i = 0; i < count;) {
        const Pixel below = under[i];
        const Pixel above = source[i];
        const Pixel alpha = DividePair((above >> 24) * opacity);
        const Pixel result = alpha == 0 ? below : Over(below, above, alpha);
        for (; i < count && source[i] == above && under[i] == below; ++i) target[i] = result;
    }
}

/// Each 16-bit lane divided by 255, rounding, as `DividePair` does.
__m128i DivideLanes(__m128i lanes) {
    lanes = _mm_add_epi16(lanes, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(lanes, _mm_srli_epi16(lanes, 8)), 8);
}

/// `OverPremultiplied` four pixels at a time, to the bit. Composing a window is mostly this, and
/// mostly of a flat colour over a flat background: four pixels that repeat the last ones take
/// their result.
void BlendPremultipliedRow(Pixel* target, const Pixel* under, const Pixel* source, int count,
                           Pixel opacity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(kOpaque);
    const __m128i weight = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    constexpr int kLastLane = 0xFF;
    // Nothing over nothing gives nothing.
    __m128i lastAbove = zero;
    __m128i lastBelow = zero;
    __m128i lastResult = zero;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i same =
            _mm_and_si128(_mm_cmpeq_epi32(above, lastAbove), _mm_cmpeq_epi32(below, lastBelow));
        if (_mm_movemask_epi8(same) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), lastResult);
            continue;
        }
        __m128i alpha = DivideLanes(_mm_mullo_epi16(_mm_srli_epi32(above, 24), weight));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i colour = _mm_or_si128(above, alphaMask);
        const auto mixHalf = [&](auto unpack) {
            const __m128i share = unpack(alpha, zero);
            return DivideLanes(
                _mm_add_epi16(_mm_mullo_epi16(unpack(colour, zero), share),
                              _mm_mullo_epi16(unpack(below, zero), _mm_sub_epi16(full, share))));
        };
        const __m128i low = mixHalf([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); });
        const __m128i high = mixHalf([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); });
        const __m128i result = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), result);
        lastAbove = _mm_shuffle_epi32(above, kLastLane);
        lastBelow = _mm_shuffle_epi32(below, kLastLane);
        lastResult = _mm_shuffle_epi32(result, kLastLane);
    }
    BlendRow<OverPremultiplied>(target + i, under + i, source + i, count - i, opacity);
}

void FillRow(Pixel* row, int count, Pixel value) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    int i = 0;
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
    std::fill_n(row + i, count - i, value);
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
               [value](Pixel* row, const Pixel*, int count) { FillRow(row, count, value); });
}

void BlendColour(PixelView target, const Rect& area, ArgbColour colour) {
    const auto over = OverFor(target);
    // What lies below is mostly one colour, so the last result is mostly the next one.
    Pixel below = 0;
    Pixel result = over(below, colour, colour >> 24);
    ForEachRow(target, area, target, {}, [&](Pixel* row, const Pixel*, int count) {
        for (int i = 0; i < count; ++i) {
            if (row[i] != below) below = row[i], result = over(below, colour, colour >> 24);
            row[i] = result;
        }
    });
}

void BlendColourThrough(PixelView target, std::span<const Rect> areas, ConstPixelView stencil,
                        ArgbColour colour) {
    const auto over = OverFor(target);
    // Text lies on a flat colour, and has few shades: the results for that colour are kept, each
    // marked with the turn of the colour that they belong to.
    struct Shade {
        std::uint32_t turn = 0;
        Pixel result = 0;
    };
    std::array<Shade, kOpaque + 1> shades{};
    std::uint32_t turn = 1;
    Pixel below = 0;
    const auto blendRow = [&](Pixel* to, const Pixel* from, int count) {
        for (int i = 0; i < count; ++i) {
            if (to[i] != below) below = to[i], ++turn;
            const Pixel cover = from[i] >> 24;
            Shade& shade = shades[cover];
            if (shade.turn != turn) {
                const Pixel alpha = DividePair(cover * (colour >> 24));
                shade = {turn, cover == 0 ? below : over(below, colour, alpha)};
            }
            to[i] = shade.result;
        }
    };
    for (const Rect& area : areas) ForEachRow(target, area, stencil, {}, blendRow);
}

std::vector<Rect> FindInk(ConstPixelView pixels, int gap) {
    std::vector<Rect> runs;
    const auto clear = [](Pixel pixel) { return pixel >> 24 == 0; };
    for (int y = 0; y < pixels.size.height; ++y) {
        const Pixel* const row = pixels.Address(0, y);
        const Pixel* const end = row + pixels.size.width;
        for (const Pixel* start = std::find_if_not(row, end, clear); start != end;) {
            const Pixel* last = start;
            const Pixel* next = std::find_if_not(start + 1, end, clear);
            while (next != end && next - last <= gap + 1) {
                last = next;
                next = std::find_if_not(next + 1, end, clear);
            }
            runs.push_back(
                {static_cast<int>(start - row), y, static_cast<int>(last - start) + 1, 1});
            start = next;
        }
    }
    return runs;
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
    const auto blendRow =
        target.format == AlphaFormat::Straight ? BlendRow<OverStraight> : BlendPremultipliedRow;
    ForEachRow(target, area, source, origin, [=](Pixel* to, const Pixel* from, int count) {
        blendRow(to, to, from, count, Weight(opacity));
    });
}

void BlendPixelsOver(PixelView target, const Rect& area, ConstPixelView below,
                     ConstPixelView source, Point origin, int opacity) {
    const auto blendRow =
        target.format == AlphaFormat::Straight ? BlendRow<OverStraight> : BlendPremultipliedRow;
    const Rect placed{origin.x, origin.y, source.size.width, source.size.height};
    const Rect part = Intersection(
        Intersection(Intersection(area, RectOf(target.size)), RectOf(below.size)), placed);
    for (int y = part.y; y < part.Bottom(); ++y) {
        blendRow(target.Address(part.x, y), below.Address(part.x, y),
                 source.Address(part.x - origin.x, y - origin.y), part.width, Weight(opacity));
    }
}

void MixPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin,
               int weight) {
    ForEachRow(target, area, source, origin,
               [share = Weight(weight)](Pixel* to, const Pixel* from, int count) {
                   for (int i = 0; i < count; ++i) to[i] = Mix(to[i], from[i], share);
               });
}

}  // namespace limitup
