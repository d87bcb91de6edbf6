// The entry point of every test program. A crash ends the process at once and says where it was.

#include <gmock/gmock.h>

#include <windows.h>

#include <dbghelp.h>
#include <ole2.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <span>

namespace limitup {
namespace {

constexpr UINT kCrashExitCode = 3;
constexpr DWORD kMaxFrames = 32;

HMODULE ModuleAt(const void* address) {
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(address, &memory, sizeof memory);
    return static_cast<HMODULE>(memory.AllocationBase);
}

/// Prints an address of this program as addr2line takes it, which tools/run_tests.py does, and one
/// of a DLL as an offset.
void PrintFrame(const void* address) {
    const HMODULE module = ModuleAt(address);
    std::array<char, MAX_PATH> name{};
    if (module == GetModuleHandleW(nullptr)) {
        std::fprintf(stderr, "  at %p\n", address);
    } else if (GetModuleFileNameA(module, name.data(), MAX_PATH) != 0) {
        std::fprintf(stderr, "  in %s+%tx\n", name.data(),
                     static_cast<const char*>(address) - reinterpret_cast<const char*>(module));
    }
}

// A return address may already belong to the line after the call, so each is printed less one.

#ifdef __i386__
/// The 32-bit release build keeps no frame pointers, so a walk of them from a handler ends in the
/// system's exception dispatch. The unwind tables lead from the crashed frame to its callers.
void PrintCallers(const CONTEXT* crashed) {
    CONTEXT context{};
    if (crashed) {
        context = *crashed;
    } else {
        RtlCaptureContext(&context);
    }
    const HANDLE process = GetCurrentProcess();
    if (!SymInitialize(process, nullptr, TRUE)) return;
    STACKFRAME64 frame{.AddrPC = {context.Eip, 0, AddrModeFlat},
                       .AddrFrame = {context.Ebp, 0, AddrModeFlat},
                       .AddrStack = {context.Esp, 0, AddrModeFlat}};
    // The first step gives the frame that the context is of, which is printed already or is this.
    for (DWORD step = 0; step <= kMaxFrames; ++step) {
        if (!StackWalk64(IMAGE_FILE_MACHINE_I386, process, GetCurrentThread(), &frame, &context,
                         nullptr, SymFunctionTableAccess64, SymGetModuleBase64, nullptr) ||
            frame.AddrPC.Offset == 0) {
            return;
        }
        if (step > 0) PrintFrame(reinterpret_cast<const char*>(frame.AddrPC.Offset) - 1);
    }
}
#else
void PrintCallers(const CONTEXT*) {
    std::array<void*, kMaxFrames> frames{};
    const WORD count = CaptureStackBackTrace(1, kMaxFrames, frames.data(), nullptr);
    for (void* frame : std::span(frames).first(count)) {
        if (frame) PrintFrame(static_cast<char*>(frame) - 1);
    }
}
#endif

/// Prints the callers of the crashed frame, or else of the caller.
void PrintCallersAndExit(const CONTEXT* crashed = nullptr) {
    std::fflush(nullptr);  // The walk itself may fail.
    PrintCallers(crashed);
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const bool trap = record.ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION;
    std::fprintf(stderr, "Crash: exception %08lX%s\n", record.ExceptionCode,
                 trap ? " (how the checked build traps undefined behaviour)" : "");
    PrintFrame(record.ExceptionAddress);
    PrintCallersAndExit(exception->ContextRecord);
    return EXCEPTION_EXECUTE_HANDLER;
}

bool IsCrash(const EXCEPTION_RECORD& record) {
    switch (record.ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION: {
            // These two probe the pointers they are given, and handle the fault themselves.
            const HMODULE module = ModuleAt(record.ExceptionAddress);
            return module != GetModuleHandleW(L"kernel32") &&
                   module != GetModuleHandleW(L"kernelbase");
        }
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_STACK_OVERFLOW:
            return true;
        default:
            return false;
    }
}

/// The system swallows a crash inside some window procedure calls, so it is caught before that.
LONG WINAPI OnFirstChance(EXCEPTION_POINTERS* exception) {
    return IsCrash(*exception->ExceptionRecord) ? OnCrash(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int) {
    std::fputs("Crash: abort\n", stderr);
    PrintCallersAndExit();
}

void ExitOnCrash() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    AddVectoredExceptionHandler(TRUE, OnFirstChance);
    SetUnhandledExceptionFilter(OnCrash);
    std::signal(SIGABRT, OnAbort);
}

}  // namespace
}  // namespace limitup

#ifdef __i386__
// GoogleTest echoes each failure and skip to the debugger, which raises an exception. The emulator
// that may run this build resumes from it with another thread's registers, so drop the echo.
static void WINAPI DropDebugOutput(const char*) {}
auto outputDebugStringImport asm("__imp__OutputDebugStringA@4") = &DropDebugOutput;
#endif

int main(int argc, char** argv) {
    limitup::ExitOnCrash();
    testing::InitGoogleMock(&argc, argv);
    // The first trace starts a thread, which the 32-bit emulator must not mix up with a test's.
    { SCOPED_TRACE("start-up"); }
    if (FAILED(OleInitialize(nullptr))) return EXIT_FAILURE;
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
