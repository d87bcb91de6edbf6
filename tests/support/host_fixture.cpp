/*
 * Plays a user at a real window in two ways: WindowDriver sends messages straight to the window
 * procedure, while RealMouse injects input into the system and waits for the pointer to arrive.
 * Both then pump the thread's queue, so that what the input posts is handled before the test goes
 * on. A message hook drops the leave reports that the distant real pointer would cause, and shares
 * one global record with the live RealMouse. Hook and pumping serve one thread, so the windows
 * must belong to it.
 */
#include "support/host_fixture.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "runtime/system.h"
#include "ui/host/popup_window.h"

namespace limitup {
namespace {

/// Only a failing test ever waits this long.
constexpr auto kPatience = std::chrono::seconds(20);

// x goes in the low word and y in the high one: {25, 45} becomes 0x002D0019.
LPARAM ParamOf(Point point) {
    return MAKELPARAM(point.x, point.y);
}

void SetKeyHeld(int key, bool held) {
    // SetKeyboardState replaces all 256 entries of this thread's table, so the others are read
    // first and written back unchanged.
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    keys.at(key) = held ? 0x80 : 0;
    SetKeyboardState(keys.data());
}

/// The window of the live `RealMouse`, and how many leaves the system has reported to it.
struct HeardLeaves {
    HWND window = nullptr;
    int count = 0;
} heardLeaves;

/// The real pointer is elsewhere, so the system would end every hover that a test begins with a
/// posted WM_MOUSELEAVE. This drops those, but for the window that a `RealMouse` works; a test that
/// wants one otherwise sends it.
LRESULT CALLBACK DropRealMouseLeave(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && message->message == WM_MOUSELEAVE) {
        if (message->hwnd != heardLeaves.window) {
            message->message = WM_NULL;
        } else if (wParam == PM_REMOVE) {
            // Counted on removal only: a message that is merely peeked passes the hook again later
            // and would count twice.
            ++heardLeaves.count;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void PointAway() {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, 0);
}

/// The system has queued the input by the time this returns.
void SendMouseInput(DWORD flags, POINT screen = {}) {
    // Absolute places are in 65536ths of the primary screen; one more keeps rounding on the pixel.
    const auto scale = [](LONG place, int metric) {
        // On a screen 1920 wide, place 100 scales to 3413, which maps back to 99.99 and so to
        // pixel 99; 3414 gives 100.02.
        return MulDiv(place, 65536, GetSystemMetrics(metric)) + 1;
    };
    INPUT input{.type = INPUT_MOUSE};
    input.mi = {
        .dx = scale(screen.x, SM_CXSCREEN), .dy = scale(screen.y, SM_CYSCREEN), .dwFlags = flags};
    SendInput(1, &input, sizeof input);
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    MSG message{};
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // One message at a time, so that a state which lasts for one timer tick is seen.
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            // Wakes after 10 ms even without a message, since the condition may hang on another
            // thread or on the clock.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

void Pump() {
    ProcessPendingMessages();
}

void RunFromLoop(std::function<void()> action) {
    // The callback learns nothing but the timer's id, so the action waits here under that id.
    static std::map<UINT_PTR, std::function<void()>> waiting;
    const TIMERPROC run = [](HWND, UINT, UINT_PTR id, DWORD) CALLBACK {
        // Timers repeat, so this one must end before the action runs: a loop inside the action
        // could let it fire again.
        KillTimer(nullptr, id);
        // Taken out of the map before the call, so that the action may itself call RunFromLoop.
        if (const auto entry = waiting.extract(id)) entry.mapped()();
    };
    waiting[SetTimer(nullptr, 0, USER_TIMER_MINIMUM, run)] = std::move(action);
}

LRESULT WindowDriver::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    const LRESULT answer = SendMessageW(window, message, wParam, lParam);
    Pump();
    return answer;
}

void WindowDriver::MoveTo(Point point) const {
    Send(WM_MOUSEMOVE, 0, ParamOf(point));
}

void WindowDriver::Press(Point point, WPARAM keys) const {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, ParamOf(point));
}

void WindowDriver::Release(Point point) const {
    Send(WM_LBUTTONUP, 0, ParamOf(point));
}

void WindowDriver::RightClick(Point point) const {
    Send(WM_RBUTTONDOWN, MK_RBUTTON, ParamOf(point));
    Send(WM_RBUTTONUP, 0, ParamOf(point));
}

void WindowDriver::Wheel(int notches) const {
    // Each notch is a message of its own: -3 sends three of -120, and 0 sends none.
    const int delta = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i) Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
}

void WindowDriver::Click(Point point) const {
    MoveTo(point);
    Press(point);
    Release(point);
}

void WindowDriver::DoubleClick(Point point) const {
    Click(point);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, ParamOf(point));
    Release(point);
}

void WindowDriver::Drag(Point from, Point to) const {
    MoveTo(from);
    Press(from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, ParamOf(to));
    Release(to);
}

void WindowDriver::Key(int virtualKey) const {
    // Not pumped here, so what the key-down posts stays queued until the key-up is handled, unless
    // a handler runs a loop.
    SendMessageW(window, WM_KEYDOWN, virtualKey, 0);
    Send(WM_KEYUP, virtualKey);
}

void WindowDriver::Type(std::wstring_view text) const {
    for (const wchar_t unit : text) Send(WM_CHAR, unit);
}

HostState& WindowDriver::State() const {
    HostState* state = Resolve(HostOf(window));
    if (!state) throw std::logic_error("The window has no host.");
    return *state;
}

std::uint32_t WindowDriver::Pixel(Point point) const {
    return State().backBuffer.Pixels().At(point.x, point.y);
}

std::vector<std::uint32_t> WindowDriver::Pixels(const Rect& area) const {
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(area.width) * area.height);
    // An area at {20, 40} passes {-20, -40}, so that its corner lands on the copy's first pixel.
    CopyPixels({copy.data(), {area.width, area.height}}, {0, 0, area.width, area.height},
               State().backBuffer.Pixels(), {-area.x, -area.y});
    return copy;
}

void WindowDriver::SavePicture(const wchar_t* path) const {
    CLSID pngEncoder{};
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &pngEncoder);
    GdipSaveImageToFile(Canvas(State().backBuffer.Pixels()).image.Get(), path, &pngEncoder,
                        nullptr);
}

HeldKey::HeldKey(int virtualKey) : key_(virtualKey) {
    SetKeyHeld(key_, true);
}

HeldKey::~HeldKey() {
    SetKeyHeld(key_, false);
}

RealMouse::RealMouse(HWND window) : window_(window) {
    heardLeaves = {window, 0};
}

RealMouse::~RealMouse() {
    // The button is the system's own, so one left down would carry over into later tests.
    if (pressed_) Release();
    PointAway();
    Pump();
    // Cleared last, so that the hook still lets through a leave that the move away brings.
    heardLeaves = {};
}

void RealMouse::MoveTo(Point point) const {
    POINT target{point.x, point.y};
    ClientToScreen(window_, &target);
    SendMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, target);
    // SendInput does not wait for the pointer to move, so its place is polled while messages are
    // dispatched.
    const bool reached = PumpUntil([&] {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == target.x && cursor.y == target.y;
    });
    if (!reached) throw std::runtime_error("The pointer did not move there.");
    Pump();
}

void RealMouse::Press() {
    SendMouseInput(MOUSEEVENTF_LEFTDOWN);
    pressed_ = true;
    Pump();
}

void RealMouse::Release() {
    SendMouseInput(MOUSEEVENTF_LEFTUP);
    pressed_ = false;
    Pump();
}

int RealMouse::Leaves() const {
    return heardLeaves.count;
}

HostTest::HostTest() {
    UiModule::Load();
    // Static, so that the hook is set once, on the thread of the first test, and serves the later
    // ones.
    [[maybe_unused]] static const HHOOK hook =
        SetWindowsHookExW(WH_GETMESSAGE, DropRealMouseLeave, nullptr, GetCurrentThreadId());
    // Out of the way of every window, whatever an earlier test did with it.
    PointAway();
}

HostTest::~HostTest() {
    // Destroyed while `host` still lives, then pumped, so that what the destruction posts is
    // handled. `leakCheck_` is declared first and so counts last, after both are gone.
    ownedWindow_.Reset();
    Pump();
}

HostOptions HostTest::PlainOptions() {
    return {.colour = kWhite, .caption = CaptionFlags::None, .draggable = false};
}

OwnedWindow HostTest::MakeWindow(Size size, DWORD style) {
    return CreatePopupWindow(
        nullptr, {.x = 40, .y = 60, .width = size.width, .height = size.height, .style = style});
}

void HostTest::Open(const HostOptions& options, Size size) {
    ownedWindow_ = MakeWindow(size);
    window = ownedWindow_.Get();
    ASSERT_TRUE(host.Attach(window, options));
    host.Show(WindowAnimation::None);
    SetForegroundWindow(window);
    Pump();
}

void PrintTo(ControlHandle control, std::ostream* out) {
    *out << "control " << ToParam(control);
}

}  // namespace limitup
