// Orders of handlers that end a control, its host or its window while one of them is still at
// work. Each runs under the guard, so that a use of what has gone faults where it happens.

#include <set>

#include "stress/guarded.h"
#include "support/host_fixture.h"
#include "support/probe_control.h"

namespace limitup {
namespace {

// A stale pointer to a guarded object must fault, however many objects have come and gone since.
TEST(GuardedObject, IsNeverHandedOutAgain) {
    std::set<const void*> seen;
    for (int i = 0; i < 300; ++i) {
        const auto* object = new Guarded<ProbeControl>;
        ASSERT_TRUE(seen.insert(object).second) << i;
        delete object;
    }
#ifdef LIMITUP_CHECKED
    EXPECT_DEATH(
        {
            auto* const object = new Guarded<ProbeControl>;
            delete object;
            for (int i = 0; i < 100; ++i) delete new Guarded<ProbeControl>;
            static_cast<void>(*reinterpret_cast<volatile const char*>(Identity(object)));
        },
        "Crash: exception");
#endif
}

}  // namespace
}  // namespace limitup
