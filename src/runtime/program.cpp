#include "runtime/program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/fatal_error.h"
#include "runtime/system_handles.h"

namespace limitup {
namespace {

constexpr wchar_t kOwnerWindowClass[] = L"LimitupOwner";
constexpr wchar_t kMainWindowClass[] = L"LimitupMain";
constexpr int kProgramIconId = 1;
constexpr DWORD kLongestPath = 32768;

struct ProgramState {
    std::vector<void (*)()> exitRoutines;
    OwnedWindow ownerWindow;
    /// Not an owner type: the user ends this window, or else the owner window's end does.
    HWND mainWindow = nullptr;
    std::function<bool()> canClose;
    bool isPumping = false;
};

ProgramState& State() {
    static ProgramState state;
    return state;
}

/// Keeps OLE initialised on this thread for a scope.
class OleScope {
public:
    OleScope() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;
    ~OleScope() {
        if (initialised_) OleUninitialize();
    }

private:
    bool initialised_;
};

void RunExitRoutines() {
    auto& routines = State().exitRoutines;
    while (!routines.empty()) {
        const auto routine = routines.back();
        routines.pop_back();
        routine();
    }
}

/// Registering a class a second time fails and does no harm.
const wchar_t* RegisteredClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kProgramIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    return name;
}

OwnedWindow CreateOwnerWindow() {
    return OwnedWindow(CreateWindowExW(
        WS_EX_TOOLWINDOW, RegisteredClass(kOwnerWindowClass, DefWindowProcW), L"", WS_POPUP, 0, 0,
        0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

void OnCloseRequest(HWND window) {
    // A copy, because the event may destroy the window and the stored routine with it.
    const std::function<bool()> canClose = State().canClose;
    if (canClose && !canClose()) return;
    if (window == MainWindowHandle()) DestroyWindow(window);
}

void OnMainWindowGone() {
    State().mainWindow = nullptr;
    State().canClose = nullptr;
    // This wakes the pump, and ends the modal loops that run inside it.
    if (State().isPumping) PostQuitMessage(0);
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            OnCloseRequest(window);
            return 0;
        case WM_NCDESTROY:
            OnMainWindowGone();
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

/// On a screen too small for the window its top-left corner, at least, stays within reach.
POINT CentredPosition(int width, int height) {
    return {std::max((GetSystemMetrics(SM_CXSCREEN) - width) / 2, 0),
            std::max((GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0)};
}

HWND CreateFromTemplate(const WindowTemplate& from) {
    DWORD style = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
    if (from.minimiseBox) style |= WS_MINIMIZEBOX;
    if (from.maximiseBox) style |= WS_MAXIMIZEBOX;
    // An owned window has a taskbar button only when it asks for one.
    const DWORD extendedStyle = from.taskbarButton ? WS_EX_APPWINDOW : 0;
    const POINT position = from.position.value_or(CentredPosition(from.width, from.height));
    return CreateWindowExW(extendedStyle, RegisteredClass(kMainWindowClass, MainWindowProcedure),
                           TextToUtf16(from.title).c_str(), style, position.x, position.y,
                           from.width, from.height, State().ownerWindow.Get(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int RunProgram(const std::function<int()>& entry) {
    const OleScope ole;
    SetCurrentDirectoryW(ProgramFolder().c_str());
    State().ownerWindow = CreateOwnerWindow();

    const int exitCode = entry();

    RunExitRoutines();
    State().ownerWindow.Reset();
    return exitCode;
}

std::wstring ProgramFolder() {
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

void RegisterExitRoutine(void (*routine)()) {
    auto& routines = State().exitRoutines;
    if (routine && std::ranges::count(routines, routine) == 0) routines.push_back(routine);
}

void LoadMainWindow(const WindowTemplate& windowTemplate) {
    const HWND window = MainWindowHandle() ? nullptr : CreateFromTemplate(windowTemplate);
    if (!window) RuntimeFatalError("载入启动窗口失败"_t);
    State().mainWindow = window;
    State().canClose = windowTemplate.canClose;

    if (windowTemplate.onCreated) windowTemplate.onCreated();
    if (window == MainWindowHandle() && !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
}

HWND MainWindowHandle() {
    return State().mainWindow;
}

void MessagePump() {
    State().isPumping = true;
    MSG message;
    while (MainWindowHandle() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    State().isPumping = false;
    // The quit message was meant for this loop, and must not end a later one.
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace limitup
