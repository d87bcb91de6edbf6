/*
 * Runs the program shell for real: its start and exit routines, its main window with the message
 * loop, and the clipboard. The window tests share the thread's message queue, so a quit message
 * left behind by one would end the pump of another. The clipboard tests read back both through the
 * library and through the Windows calls.
 */
#include "runtime/program.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "runtime/clipboard.h"
#include "runtime/system.h"
#include "runtime/system_handles.h"
#include "support/printers.h"

namespace limitup {
namespace {

namespace fs = std::filesystem;

TEST(ProgramTest, StartsInItsOwnFolderAndRunsEachExitRoutineOnce) {
    // Static because the routines are plain function pointers, whose lambdas can capture nothing.
    static std::string events;
    events.clear();
    const fs::path before = fs::current_path();
    // Starts from a different folder, so that finding the executable by its bare name proves that
    // `RunProgram` changed to its folder.
    fs::current_path(fs::temp_directory_path());
    const int exitCode = RunProgram([] {
        EXPECT_TRUE(fs::exists("runtime_test.exe"));
        void (*const first)() = [] { events += " first"; };
        RegisterExitRoutine(first);
        RegisterExitRoutine([] { events += " second"; });
        // The repeated registration adds no second run: the events end as "entry second first".
        RegisterExitRoutine(first);
        events += "entry";
        return 7;
    });
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(before);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(events, "entry second first");
}

TEST(ProgramTest, PumpsUntilTheMainWindowAgreesToClose) {
    RunProgram([] {
        bool createdHidden = false;
        int asked = 0;
        LoadMainWindow({.width = 300,
                        .height = 200,
                        .onCreated =
                            [&] {
                                createdHidden = IsWindow(MainWindowHandle()) &&
                                                !IsWindowVisible(MainWindowHandle());
                            },
                        .canClose = [&] { return ++asked == 2; }});
        const HWND window = MainWindowHandle();
        EXPECT_TRUE(createdHidden);
        EXPECT_TRUE(IsWindowVisible(window));
        // Windows gives an owned window no taskbar button unless it has `WS_EX_APPWINDOW`, hence
        // the two checks together.
        EXPECT_NE(GetWindow(window, GW_OWNER), nullptr);
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        // With the three styles masked out, only the minimize box may remain: no caption and no
        // maximize box.
        EXPECT_EQ(
            GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            WS_MINIMIZEBOX);
        RECT bounds;
        GetWindowRect(window, &bounds);
        // Centred on the screen: on one of 1920 by 1080, left is 810 and bottom is 640.
        EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
        EXPECT_EQ(bounds.bottom, (GetSystemMetrics(SM_CYSCREEN) + 200) / 2);

        // The first request makes `asked` 1 and is turned down; the second makes it 2 and closes
        // the window, which ends the pump.
        PostMessageW(window, WM_CLOSE, 0, 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
        MessagePump();
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(MainWindowHandle(), nullptr);
        MSG message;
        EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        return 0;
    });
}

TEST(ProgramTest, PendingMessagesAreDispatchedButQuitIsLeft) {
    LoadMainWindow({});
    PostMessageW(MainWindowHandle(), WM_CLOSE, 0, 0);
    PostQuitMessage(5);
    ProcessPendingMessages();
    EXPECT_EQ(MainWindowHandle(), nullptr);
    MSG message;
    // Takes the quit message out of the queue, so that the pump below can return only for want of
    // a window.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5U);
    MessagePump();  // With no window left it must not wait.
}

TEST(ClipboardTest, CarriesTextAsUnicode) {
    ASSERT_TRUE(SetClipboardText("涨停 a"_t));
    EXPECT_EQ(ClipboardText(), "涨停 a"_t);

    ASSERT_TRUE(OpenClipboard(nullptr));
    {
        // The inner scope unlocks the memory before `EmptyClipboard` frees it.
        const GlobalMemoryLock lock(GetClipboardData(CF_UNICODETEXT));
        EXPECT_STREQ(static_cast<const wchar_t*>(lock.Data()), L"涨停 a");
    }
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(ClipboardText(), ""_t);
}

TEST(ClipboardTest, AnUnterminatedTextEndsWithItsBlock) {
    // For fixed memory the handle is the address itself, so the text can be written without a
    // lock.
    OwnedGlobalMemory block(GlobalAlloc(GMEM_FIXED, 4 * sizeof(wchar_t)));
    ASSERT_TRUE(block);
    std::ranges::copy(std::wstring_view(L"abcd"), static_cast<wchar_t*>(block.Get()));
    // Shrunk in place, so that more text lies just past the block's end.
    ASSERT_EQ(GlobalReAlloc(block.Get(), 2 * sizeof(wchar_t), 0), block.Get());
    EXPECT_EQ(TextOfGlobalMemory(block.Get()), "ab"_t);
    EXPECT_EQ(TextOfGlobalMemory(nullptr), ""_t);
}

}  // namespace
}  // namespace limitup
