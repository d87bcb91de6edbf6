#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "support/leak_check.h"
#include "support/pixel_checks.h"
#include "support/printers.h"
#include "ui/host/host_window.h"

namespace limitup {

/// Dispatches messages until the condition holds; false if it never does.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
/// Dispatches the messages that are waiting.
void Pump();
/// Runs the action from the next message loop, which may be the modal loop of a popup.
void RunFromLoop(std::function<void()> action);

/// Stands in for the user of one adopted window. Input is sent as real window messages, and what it
/// posts is dispatched before each call returns. Places are in client coordinates.
class WindowDriver {
public:
    explicit WindowDriver(HWND window = nullptr) : window(window) {}

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void MoveTo(Point point) const;
    /// `keys` are MK_ bits. Like the three after it, it sends no move first.
    void Press(Point point, WPARAM keys = 0) const;
    void Release(Point point) const;
    void RightClick(Point point) const;
    /// Up is positive.
    void Wheel(int notches) const;
    /// Moves there, presses and releases.
    void Click(Point point) const;
    void DoubleClick(Point point) const;
    void Drag(Point from, Point to) const;

    /// Presses and releases a key.
    void Key(int virtualKey) const;
    /// One WM_CHAR for each unit.
    void Type(std::wstring_view text) const;

    /// The window's host, which must be attached.
    HostState& State() const;
    /// A pixel of the back buffer: premultiplied 0xAARRGGBB.
    std::uint32_t Pixel(Point point) const;
    /// An area of the back buffer, row by row.
    std::vector<std::uint32_t> Pixels(const Rect& area) const;
    /// Writes the back buffer to a PNG file, to look at.
    void SavePicture(const wchar_t* path) const;

    HWND window;
};

/// Holds a key down for a scope, as far as GetKeyState can tell.
class HeldKey {
public:
    explicit HeldKey(int virtualKey);
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    ~HeldKey();

private:
    int key_;
};

/// Works the system's own pointer and left button, for what only real input shows: which window
/// the system gives a release to, and when it reports that the pointer has left a window. While one
/// lives, those reports reach its window, which the fixture otherwise spares them. Places are in
/// the client coordinates of that window. One at a time.
class RealMouse {
public:
    explicit RealMouse(HWND window);
    RealMouse(const RealMouse&) = delete;
    RealMouse& operator=(const RealMouse&) = delete;
    /// Lets go of the button, and takes the pointer out of the way again.
    ~RealMouse();

    /// Returns once the pointer is there. Each of these three dispatches what it brings.
    void MoveTo(Point point) const;
    void Press();
    void Release();
    /// How often the system has told the window that the pointer left it.
    int Leaves() const;

private:
    HWND window_;
    bool pressed_ = false;
};

/// A test with one real host window. Declare controls in the test or in a derived fixture:
///
///     TEST_F(HostTest, ShowsARedBox) {
///         Open();
///         box.Create(window, {20, 40, 30, 30}, ...);
///         Click({25, 45});
///         EXPECT_THAT(Pixel({25, 45}), IsColour(0xFFFF0000));
///     }
class HostTest : public testing::Test, public WindowDriver {
private:
    LeakCheck leakCheck_;

protected:
    static constexpr Size kWindowSize{400, 300};

    HostTest();
    ~HostTest() override;

    /// White and without caption widgets. It cannot be dragged, since the system's move loop would
    /// wait for a real mouse.
    static HostOptions PlainOptions();
    /// Makes the window, adopts it, shows it and makes it the active one.
    void Open(const HostOptions& options = PlainOptions(), Size size = kWindowSize);
    /// A window that nobody has adopted, away from the real mouse pointer.
    static OwnedWindow MakeWindow(Size size = kWindowSize, DWORD style = WS_POPUP);

    HostWindow host;

private:
    OwnedWindow ownedWindow_;
};

void PrintTo(ControlHandle control, std::ostream* out);

}  // namespace limitup
