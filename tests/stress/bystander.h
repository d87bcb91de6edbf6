#pragma once

#include <functional>
#include <utility>

#include "support/probe_control.h"

namespace limitup {

/// A control that runs a routine, once, as its class is told that it goes.
class Bystander : public ProbeControl {
public:
    ~Bystander() override { EndLife(); }

    LRESULT HandleMessage(const Event& event) override {
        if (event.message == WM_DESTROY && onDestroy) {
            std::exchange(onDestroy, nullptr)();
            // The routine may have released this very object.
            if (!IsLive(event.handle)) return kUnhandled;
        }
        return ProbeControl::HandleMessage(event);
    }

    std::function<void()> onDestroy;
};

}  // namespace limitup
