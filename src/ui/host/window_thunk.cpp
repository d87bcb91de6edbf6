#include "ui/host/window_thunk.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace limitup {
namespace {

#pragma pack(push, 1)
#if defined(__i386__)
struct Thunk {
    std::uint8_t callNext[5] = {0xE8, 4, 0, 0, 0};  // Pushes the address of the next field.
    HostProcedure procedure;
    std::uint8_t popEcx = 0x59;
    std::uint8_t moveToFirstArgument[4] = {0xC7, 0x44, 0x24, 0x04};  // mov dword [esp + 4], host
    HostHandle host;
    std::uint8_t jumpThroughEcx[2] = {0xFF, 0x21};
};
static_assert(sizeof(Thunk) == 20);
#elif defined(__x86_64__)
struct Thunk {
    std::uint8_t moveToRax[2] = {0x48, 0xB8};
    HostProcedure procedure;
    std::uint8_t moveToFirstArgument = 0xB9;  // mov ecx, host
    HostHandle host;
    std::uint8_t jumpToRax[2] = {0xFF, 0xE0};
};
#else
#error "There is no window procedure thunk for this processor."
#endif
#pragma pack(pop)

}  // namespace

ExecutableMemory MakeWndProcThunk(HostHandle host, HostProcedure procedure) {
    const Thunk thunk{.procedure = procedure, .host = host};
    ExecutableMemory memory = AllocExecutable(sizeof thunk);
    if (memory) {
        std::memcpy(memory.Get(), &thunk, sizeof thunk);
        FlushInstructionCache(GetCurrentProcess(), memory.Get(), sizeof thunk);
    }
    return memory;
}

void RetargetWndProcThunk(const ExecutableMemory& thunk, HostProcedure procedure) {
    auto* const field = static_cast<std::byte*>(thunk.Get()) + offsetof(Thunk, procedure);
    std::memcpy(field, &procedure, sizeof procedure);
    FlushInstructionCache(GetCurrentProcess(), thunk.Get(), sizeof(Thunk));
}

}  // namespace limitup
