#pragma once

#include <gtest/gtest.h>

#include "runtime/owned.h"

namespace limitup {

/// Fails the test unless as many owned objects live at its end as did at its start.
class LeakCheck {
public:
    LeakCheck() = default;
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;
    ~LeakCheck() {
        EXPECT_EQ(LiveObject::Count(), before_) << "Owned objects or event blocks were left alive.";
    }

private:
    int before_ = LiveObject::Count();
};

}  // namespace limitup
