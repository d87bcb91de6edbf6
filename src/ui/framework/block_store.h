#pragma once

#include <limits>
#include <optional>
#include <unordered_map>

#include "ui/framework/messages.h"

namespace limitup {

/// A message on its way to a control through the host window.
struct EventBlock {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

/// A repaint request on its way to the host.
struct RepaintBlock {
    ControlHandle control = ControlHandle::None;  ///< While it lives, its bounds replace `area`.
    RectF area;                                   ///< In the host window's client coordinates.
};

/// Keeps the blocks that travel with window messages. The message carries only a ticket, so a
/// forged or repeated one finds nothing, and blocks whose message is lost go with the store.
template <class Block>
class BlockStore {
public:
    /// Answers the block's ticket.
    LPARAM Put(const Block& block) {
        // One series for all stores, since a window can get a new host while messages wait.
        constexpr LPARAM kFirstTicket = 0x10000;
        static LPARAM last = kFirstTicket;
        last = last == std::numeric_limits<LPARAM>::max() ? kFirstTicket : last + 1;
        blocks_.emplace(last, Kept{block});
        return last;
    }

    std::optional<Block> Take(LPARAM ticket) {
        const auto node = blocks_.extract(ticket);
        return node ? std::optional(node.mapped().block) : std::nullopt;
    }

    void Clear() { blocks_.clear(); }

private:
    struct Kept {
        Block block;
        LiveObject counted;
    };

    std::unordered_map<LPARAM, Kept> blocks_;
};

}  // namespace limitup
