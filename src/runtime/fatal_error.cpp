#include "runtime/fatal_error.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <new>
#include <string_view>

#include "runtime/win32.h"

namespace limitup {
namespace {

constexpr UINT kFatalExitCode = static_cast<UINT>(-1);
constexpr std::wstring_view kMessageLabel = L"错误信息：";

/// The report's text. It lives on the stack, because the heap may be what has failed.
class Report {
public:
    Report() { *this << L"运行时出错!\r\n\r\n"; }

    Report& operator<<(std::wstring_view units) { return Append(units); }
    Report& operator<<(std::uint64_t number) {
        std::array<char, 20> digits;
        char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return Append(std::string_view(digits.data(), end));
    }

    [[noreturn]] void ShowAndExit() const {
        MessageBoxW(nullptr, text_.data(), L"错误", MB_ICONERROR);
        // ExitProcess would let the C library run its exit handlers over the broken state.
        TerminateProcess(GetCurrentProcess(), kFatalExitCode);
        std::abort();
    }

private:
    Report& Append(auto characters) {
        characters = characters.substr(0, text_.size() - 1 - length_);
        std::ranges::copy(characters, text_.begin() + length_);
        length_ += characters.size();
        return *this;
    }

    std::array<wchar_t, 1024> text_{};
    std::size_t length_ = 0;
};

std::wstring_view MessageOf(RuntimeErrorCode code) {
    switch (code) {
        case RuntimeErrorCode::IndexAboveSize:
            return L"数组成员引用下标超出定义范围";
        case RuntimeErrorCode::NotANumber:
            return L"未得到所需要的数值型数据";
        case RuntimeErrorCode::WrongIndexCount:
            return L"引用数组成员时维数不为1且不等于该数组目前所具有的维数";
        case RuntimeErrorCode::IndexBelowOne:
            return L"数组成员引用下标必须大于等于1";
        case RuntimeErrorCode::TypeMismatch:
            return L"数据或数组类型不匹配";
        case RuntimeErrorCode::UnbalancedStack:
            return L"调用DLL命令后发现堆栈错误";
        case RuntimeErrorCode::ChoiceOutOfRange:
            return L"“多项选择”命令的索引值参数小于零或超出了所提供参数表范围";
        case RuntimeErrorCode::NegativeArraySize:
            return L"“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零";
    }
    return {};
}

}  // namespace

void RuntimeFatalError(RuntimeErrorCode code) {
    Report report;
    report << L"错误代码：" << static_cast<std::uint64_t>(code) << L"\r\n\r\n";
    report << kMessageLabel << MessageOf(code) << L"\r\n";
    report.ShowAndExit();
}

void RuntimeFatalError(const TextValue& message) {
    Report report;
    if (!message.IsEmpty()) report << kMessageLabel << TextToUtf16(message) << L"\r\n";
    report.ShowAndExit();
}

#ifdef LIMITUP_CHECKED
namespace {

// Constant-initialised, so that they hold before the first static constructor allocates.
constinit std::atomic<void* (*)(std::size_t)> allocateHook = nullptr;
constinit std::atomic<bool (*)(void*)> releaseHook = nullptr;
constinit std::atomic<bool (*)(std::size_t)> refuseHook = nullptr;

}  // namespace

void SetHeapHooks(HeapHooks hooks) {
    refuseHook = hooks.refuse;
    releaseHook = hooks.release;
    allocateHook = hooks.allocate;
}
#endif

namespace {

/// Null when the memory cannot be had.
void* Allocate(std::size_t bytes) {
    bytes = std::max<std::size_t>(bytes, 1);
#ifdef LIMITUP_CHECKED
    if (const auto refuse = refuseHook.load(); refuse && refuse(bytes)) return nullptr;
    if (const auto allocate = allocateHook.load()) {
        if (void* const memory = allocate(bytes)) return memory;
    }
#endif
    return std::malloc(bytes);
}

void Release(void* memory) {
#ifdef LIMITUP_CHECKED
    if (const auto release = releaseHook.load(); release && release(memory)) return;
#endif
    std::free(memory);
}

}  // namespace

void ReportFailedAllocation(std::uint64_t bytes) {
    Report report;
    report << kMessageLabel << L"分配 " << bytes << L" 字节内存失败!\r\n";
    report.ShowAndExit();
}

}  // namespace limitup

// A new-handler is not told the size, so the operators themselves are replaced. They share a file
// with the report so that the linker, which takes only what is asked for from a library, cannot
// take one without the other. The standard non-throwing forms call the throwing ones, and so must
// be replaced with them.

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return limitup::Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void* operator new(std::size_t size) {
    void* const memory = operator new(size, std::nothrow);
    if (memory) return memory;
    if (limitup::FailedAllocationsThrow::Apply()) throw std::bad_alloc();
    limitup::ReportFailedAllocation(size);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    limitup::Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    limitup::Release(memory);
}

void operator delete[](void* memory) noexcept {
    limitup::Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    limitup::Release(memory);
}
