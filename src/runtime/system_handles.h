#pragma once

#include <utility>

#include "runtime/owned.h"
#include "runtime/win32.h"

namespace limitup {

// Imported functions have no constant address, so each is wrapped before it goes in a template.
namespace release {
inline void GdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void MemoryDc(HDC dc) {
    DeleteDC(dc);
}
inline void Icon(HICON icon) {
    DestroyIcon(icon);
}
inline void Window(HWND window) {
    DestroyWindow(window);
}
inline void GlobalMemory(HGLOBAL memory) {
    GlobalFree(memory);
}
inline void Interface(IUnknown* object) {
    object->Release();
}
inline void Hook(HHOOK hook) {
    UnhookWindowsHookEx(hook);
}
inline void KernelObject(HANDLE object) {
    CloseHandle(object);
}
}  // namespace release

using OwnedGdiBitmap = Owned<HBITMAP, release::GdiObject>;
using OwnedGdiFont = Owned<HFONT, release::GdiObject>;
using OwnedGdiRegion = Owned<HRGN, release::GdiObject>;
using OwnedMemoryDc = Owned<HDC, release::MemoryDc>;
using OwnedIcon = Owned<HICON, release::Icon>;
using OwnedWindow = Owned<HWND, release::Window>;
using OwnedGlobalMemory = Owned<HGLOBAL, release::GlobalMemory>;
using OwnedHook = Owned<HHOOK, release::Hook>;
/// An event, a thread or another kernel object that is closed by `CloseHandle`.
using OwnedKernelObject = Owned<HANDLE, release::KernelObject>;

/// One reference to a COM object.
template <class Interface>
using OwnedInterface = Owned<Interface*, release::Interface>;

/// The device context of a window's client area, or of the screen for a null window.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { ReleaseDC(window_, dc_); }

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    LiveObject counted_;
};

/// Keeps a GDI object selected into a device context for a scope.
class GdiSelection {
public:
    GdiSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    GdiSelection(const GdiSelection&) = delete;
    GdiSelection& operator=(const GdiSelection&) = delete;
    ~GdiSelection() { SelectObject(dc_, previous_); }

    HGDIOBJ Previous() const { return previous_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// The address of moveable global memory, valid for a scope. Null when it cannot be locked.
class GlobalMemoryLock {
public:
    explicit GlobalMemoryLock(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    GlobalMemoryLock(const GlobalMemoryLock&) = delete;
    GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;
    ~GlobalMemoryLock() {
        if (data_) GlobalUnlock(memory_);
    }

    void* Data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

/// A window timer that stops with its owner. A copy is not running.
class WindowTimer {
public:
    WindowTimer() = default;
    WindowTimer(const WindowTimer&) {}
    WindowTimer& operator=(const WindowTimer&) {
        Stop();
        return *this;
    }
    ~WindowTimer() { Stop(); }

    /// Starts the timer, or starts it again. Without a procedure the ticks arrive as WM_TIMER.
    bool Start(HWND window, UINT_PTR id, int milliseconds, TIMERPROC procedure = nullptr) {
        Stop();
        const auto interval = static_cast<UINT>(milliseconds > 0 ? milliseconds : 0);
        if (!window || !SetTimer(window, id, interval, procedure)) return false;
        window_ = window;
        id_ = id;
        return true;
    }

    void Stop() {
        if (window_) KillTimer(std::exchange(window_, nullptr), id_);
    }

    bool IsRunning() const { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
    UINT_PTR id_ = 0;
};

}  // namespace limitup
