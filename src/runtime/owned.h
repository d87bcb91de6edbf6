#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace limitup {

/// Counts one system object or event block for as long as it lives. The system's own counters
/// know nothing of GDI+, so this is what leak tests read. An HTTP exchange's thread owns objects
/// too, so the count is shared by all threads.
class LiveObject {
public:
    LiveObject() { ++count_; }
    LiveObject(const LiveObject&) { ++count_; }
    LiveObject& operator=(const LiveObject&) = default;
    ~LiveObject() { --count_; }

    static int Count() { return count_; }

    /// Makes something that stays until the process ends, and leaves it out of the count.
    template <class Make>
    static auto Permanent(Make make) {
        const int before = count_;
        auto made = make();
        count_ = before;
        return made;
    }

private:
    template <class, auto>
    friend class Owned;

    static inline std::atomic<int> count_ = 0;
};

/// The sole owner of a system handle, which it gives to `Release` in the end. Null means none.
template <class Handle, auto Release>
class Owned {
public:
    class OutParameter;

    Owned() = default;
    explicit Owned(Handle handle) { Reset(handle); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    Owned& operator=(Owned&& other) noexcept {
        Reset(other.Disown());
        return *this;
    }
    ~Owned() { Reset(); }

    Handle Get() const { return handle_; }
    Handle operator->() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    void Reset(Handle handle = {}) {
        if (handle) ++LiveObject::count_;
        if (const Handle old = std::exchange(handle_, handle)) {
            --LiveObject::count_;
            Release(old);
        }
    }

    /// Gives the handle up to a new owner, usually the system.
    Handle Disown() {
        if (handle_) --LiveObject::count_;
        return std::exchange(handle_, Handle{});
    }

    /// For calls that answer through a pointer. The result is adopted at the end of the full
    /// expression, so test the owner in the next statement.
    OutParameter Out() { return OutParameter(*this); }

private:
    Handle handle_{};
};

template <class Handle, auto Release>
class Owned<Handle, Release>::OutParameter {
public:
    explicit OutParameter(Owned& owner) : owner_(owner) {}
    OutParameter(const OutParameter&) = delete;
    OutParameter& operator=(const OutParameter&) = delete;
    ~OutParameter() { owner_.Reset(untyped_ ? static_cast<Handle>(untyped_) : typed_); }

    operator Handle*() { return &typed_; }
    operator void**() { return &untyped_; }

private:
    Owned& owner_;
    Handle typed_{};
    void* untyped_ = nullptr;
};

/// Joint ownership of what an `Owned` holds: how copies of a control share a font.
template <class Owner>
class Shared {
public:
    Shared() = default;
    Shared(Owner&& owner) : owner_(std::make_shared<const Owner>(std::move(owner))) {}

    auto Get() const { return owner_ ? owner_->Get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::shared_ptr<const Owner> owner_;
};

}  // namespace limitup
