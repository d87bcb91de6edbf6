// A test that crashes on purpose, for `tools/run_tests.py crash`, which checks that the crash
// report of each build names the functions that crashed and called.

#include <gtest/gtest.h>

namespace limitup {
namespace {

int* volatile nowhere = nullptr;

[[gnu::noinline]] void WriteThroughNull(int value) {
    *nowhere = value;
}

[[gnu::noinline]] void CallOnward(int value) {
    WriteThroughNull(value + 1);
    asm volatile("");  // Keeps the call from becoming a jump, so that this frame stays.
}

TEST(CrashReport, DISABLED_NamesTheFunctionsThatCrashed) {
    CallOnward(1);
}

}  // namespace
}  // namespace limitup
