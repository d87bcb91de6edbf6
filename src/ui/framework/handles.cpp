#include "ui/framework/handles.h"

#include <unordered_map>
#include <variant>

namespace limitup {
namespace {

class HandleTable {
public:
    using Object = std::variant<ControlBase*, HostState*>;

    std::uint32_t Add(Object object) {
        last_ += kStep;
        objects_.emplace(last_, object);
        return last_;
    }

    void Remove(std::uint32_t handle) { objects_.erase(handle); }

    template <class T>
    T* Find(std::uint32_t handle) const {
        const auto entry = objects_.find(handle);
        T* const* object = entry == objects_.end() ? nullptr : std::get_if<T*>(&entry->second);
        return object ? *object : nullptr;
    }

private:
    static constexpr std::uint32_t kStep = 4;

    std::unordered_map<std::uint32_t, Object> objects_;
    std::uint32_t last_ = 0x10000;
};

HandleTable& Table() {
    // Never destroyed: a control with static storage may go after it otherwise.
    static HandleTable& table = *new HandleTable;
    return table;
}

}  // namespace

ControlBase* Resolve(ControlHandle control) {
    return Table().Find<ControlBase>(ToParam(control));
}

HostState* Resolve(HostHandle host) {
    return Table().Find<HostState>(ToParam(host));
}

ControlHandle IssueHandle(ControlBase& control) {
    return ControlHandle{Table().Add(&control)};
}

HostHandle IssueHandle(HostState& host) {
    return HostHandle{Table().Add(&host)};
}

void RevokeHandle(ControlHandle control) {
    Table().Remove(ToParam(control));
}

void RevokeHandle(HostHandle host) {
    Table().Remove(ToParam(host));
}

}  // namespace limitup
