#pragma once

#include <vector>

#include "ui/framework/messages.h"

namespace limitup {

/// The routines that a control's user has bound, one to a message, in the order of binding.
class EventTable {
public:
    /// A message that is bound again keeps its place in the order.
    void Bind(UINT message, EventRoutine routine);

    /// The first routine that the event fires, if any. One bound to WM_LBUTTONDBLCLK fires on the
    /// marked second press, and so does one bound to WM_LBUTTONDOWN.
    EventRoutine RoutineFor(const Event& event) const;

    bool IsEmpty() const { return entries_.empty(); }

private:
    struct EventEntry {
        UINT message;
        EventRoutine routine;
    };

    std::vector<EventEntry> entries_;
};

}  // namespace limitup
