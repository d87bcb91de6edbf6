#include "runtime/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "runtime/byte_set.h"
#include "runtime/numbers.h"
#include "runtime/program.h"
#include "runtime/text_operations.h"
#include "runtime/value_array.h"

namespace limitup {
namespace {

// Volatile, so that the compiler neither refuses these allocations nor leaves them out.
volatile std::size_t tooMuch = SIZE_MAX / 4 * 3;
void* volatile allocation = nullptr;

TEST(FatalErrorTest, AllocationsThatMayFailStillAnswerNull) {
    allocation = operator new[](tooMuch, std::nothrow);
    EXPECT_EQ(allocation, nullptr);
    allocation = std::malloc(tooMuch);
    EXPECT_EQ(allocation, nullptr);
}

#ifdef _WIN64

void Print(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

std::string WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return ReplaceText(Utf16ToText(text), "\r\n"_t, "|"_t).ToUtf8();
}

/// Runs inside the message box's own loop: prints what the box shows, and closes it.
void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = FindWindowW(L"#32770", L"错误");
    if (!box || GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId()) return;
    KillTimer(nullptr, timer);
    Print(WindowText(GetDlgItem(box, 0xFFFF)));
    PostMessageW(box, WM_CLOSE, 0, 0);
}

void ExpectReport(const std::function<void()>& misuse, const std::string& expected) {
    const auto entry = [&] {
        RegisterExitRoutine([] { Print("exit routine"); });
        std::atexit([] { Print("exit handler"); });
        SetTimer(nullptr, 0, 10, ReadAndCloseBox);
        misuse();
        return 0;
    };
    EXPECT_EXIT(
        RunProgram(entry), testing::ExitedWithCode(-1),
        testing::Matcher<const std::string&>(testing::Eq("运行时出错!||" + expected + "|")));
}

TEST(FatalErrorDeathTest, ReportsBadIndexesWithTheirCodes) {
    ValueArray<int> array{1};
    ExpectReport([&] { array[0] = 1; }, "错误代码：4||错误信息：数组成员引用下标必须大于等于1");
    ExpectReport([&] { array[2] = 1; }, "错误代码：1||错误信息：数组成员引用下标超出定义范围");
    ExpectReport(
        [&] {
            array.At({1, 1});
        },
        "错误代码：3||错误信息：引用数组成员时维数不为1且不等于该数组目前所具有的维数");
    ExpectReport([] { Choose(2, {1}); },
                 "错误代码：9||错误信息：“多项选择”命令的索引值参数小于零或超出了所提供参数表范围");
    ExpectReport(
        [&] { array.Redefine(-1); },
        "错误代码：10||错误信息：“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零");
}

TEST(FatalErrorDeathTest, ReportsOtherMisuses) {
    ExpectReport([] { IntDivide(1, 0); }, "错误信息：不能整除于零");
    ExpectReport([] { Remainder(1, 0); }, "错误信息：不能求余数于零");
    ExpectReport([] { ReadValue({}, ValueKind{11}); }, "错误信息：“欲取出数据的类型”参数值无效");
    ExpectReport([] { ReadValue({}, ValueKind::Text).AsInt(); },
                 "错误代码：2||错误信息：未得到所需要的数值型数据");
    ExpectReport([] { ReadValue({}, ValueKind::Int).AsText(); },
                 "错误代码：5||错误信息：数据或数组类型不匹配");
    ExpectReport([] { LoadMainWindow({}), LoadMainWindow({}); }, "错误信息：载入启动窗口失败");
}

TEST(FatalErrorDeathTest, ReportsAFailedAllocationWithItsSize) {
    const std::size_t size = tooMuch / 2;
    ExpectReport([&] { allocation = ByteSet(size).data(); },
                 "错误信息：分配 " + std::to_string(size) + " 字节内存失败!");
}

#endif

}  // namespace
}  // namespace limitup
