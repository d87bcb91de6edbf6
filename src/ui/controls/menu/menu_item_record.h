#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "runtime/byte_set.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {

class PopupMenu;

/// Names a menu without keeping it alive. Once the menu is released it names nothing.
using MenuHandle = std::weak_ptr<const PopupMenu>;

enum class MenuItemKind { Command = 0, Separator = 1, SubMenu = 2 };

/// Any value not named here is `Normal`.
enum class MenuItemState {
    Disabled = -1,
    Normal = 0,
    Checked = 4,  ///< A check mark takes the icon's place.
    Hidden = 5,   ///< The item gets no row.
};

using MenuRoutine = std::function<void()>;

/// A command calls a routine, or sends a number to the menu's owner as WM_COMMAND. A sub-menu item
/// opens another menu. An action that does not suit the item's kind does nothing.
using MenuAction = std::variant<MenuRoutine, int, MenuHandle>;

/// Everything about an item but its text.
struct MenuItemOptions {
    ByteSet icon;  ///< A picture file; 20 x 20 pixels of it show.
    MenuItemState state = MenuItemState::Normal;
    MenuItemKind kind = MenuItemKind::Command;
    MenuAction action;
    ArgbColour textColour = kDefaultTextColour;
    TextEffect effect = TextEffect::None;
    ArgbColour effectColour = kNoColour;
    ArgbColour hotColour = kNoColour;  ///< Without one, the theme colour of the menu's owner.
};

struct MenuItemRecord : MenuItemOptions {
    std::wstring text;  ///< An "&" marks the access key.
};

}  // namespace limitup
