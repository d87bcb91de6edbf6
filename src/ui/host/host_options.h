#pragma once

#include <functional>
#include <optional>

#include "runtime/byte_set.h"
#include "ui/framework/host_state.h"

namespace limitup {

/// What a host window shows along its top. Combine them with `|`.
enum class CaptionFlags {
    None = 0,
    Icon = 1,
    Text = 2,
    Close = 4,
    Maximise = 8,
    Minimise = 16,
    DropDown = 32,
    Shirt = 64,
    Bubble = 128,
    Gear = 256,
    Shadow = 512,       ///< Around a layered window. Attaching always adds it.
    FromStyles = 1024,  ///< Icon, text and close, and the boxes that the window's style has.
};

constexpr CaptionFlags operator|(CaptionFlags a, CaptionFlags b) {
    return static_cast<CaptionFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(CaptionFlags flags, CaptionFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// How a window with a frame places its picture. Any other value leaves it out.
enum class BackgroundImageMode { Natural = 0, Stretch = 1, Centre = 2 };

struct HostOptions {
    ByteView image;
    std::optional<Rgb> colour;            ///< The theme colour; else the image's mean, else black.
    std::optional<CaptionFlags> caption;  ///< As `FromStyles` unless given.
    WindowAlpha alpha = kOpaqueWindow;
    BackgroundImageMode imageMode = BackgroundImageMode::Natural;
    FrameStyle frameStyle = FrameStyle::Rounded;
    bool deferPresent = true;        ///< Only recorded: a window shows nothing before it is shown.
    std::optional<bool> resizable;   ///< Unless given, when the window has WS_THICKFRAME.
    bool draggable = true;           ///< A press that no control takes moves the window.
    bool edgeGlow = true;            ///< The image's edges fade into the theme colour.
    std::optional<bool> blurBehind;  ///< Unless given, wherever the system can.
    RECT margins{};  ///< Without a frame: the part of the image that stretches, in its pixels.
    HWND backgroundSource = nullptr;  ///< An adopted window whose image and colour are borrowed.
};

enum class PresentMode { None = -1, Now = 0, FadeIn = 1 };

struct BackgroundOptions {
    std::optional<ByteView> image;  ///< Replaces the image; bytes that do not decode leave none.
    std::optional<Rgb> colour;      ///< The theme colour; else a new image's mean.
    PresentMode present = PresentMode::Now;
    bool quiet = false;  ///< Controls get no BackgroundChanged.
};

/// What the mouse and focus hooks are told. The control may be none.
struct HookEvent {
    HWND window = nullptr;
    ControlHandle control = ControlHandle::None;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    ControlType type = ControlType::None;
};

using ControlHook = std::function<void(const HookEvent&)>;
/// Draws over the background and under the frame, whenever the background is rebuilt.
using PaintHook = std::function<void(HWND, GpGraphics*, Size)>;
/// Sees every window message first. Any answer but `kUnhandled` ends its handling.
using MessageHook = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using SizeHook = std::function<void(HWND, Size)>;

}  // namespace limitup
