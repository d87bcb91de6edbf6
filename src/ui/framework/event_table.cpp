#include "ui/framework/event_table.h"

#include <algorithm>
#include <utility>

namespace limitup {

void EventTable::Bind(UINT message, EventRoutine routine) {
    const auto entry = std::ranges::find(entries_, message, &EventEntry::message);
    if (entry != entries_.end()) {
        entry->routine = std::move(routine);
    } else {
        entries_.push_back({message, std::move(routine)});
    }
}

EventRoutine EventTable::RoutineFor(const Event& event) const {
    const auto entry = std::ranges::find_if(entries_, [&](const EventEntry& bound) {
        return bound.message == WM_LBUTTONDBLCLK ? event.IsDoubleClick()
                                                 : bound.message == event.message;
    });
    return entry == entries_.end() ? nullptr : entry->routine;
}

}  // namespace limitup
