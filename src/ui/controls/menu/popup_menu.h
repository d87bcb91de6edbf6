#pragma once

#include <utility>

#include "runtime/value_array.h"
#include "ui/controls/menu/menu_item_record.h"
#include "ui/framework/ui_module.h"
#include "ui/host/host_options.h"

namespace limitup {

/// A list of commands, separators and sub-menus that opens as a modal menu.
///
///     sort.AddItem("按代码(&C)"_t, {.action = [&] { SortByCode(); }});
///     menu.AddItem("排序(&S)"_t, {.kind = MenuItemKind::SubMenu, .action = sort.Handle()});
///     menu.Popup(window);
///
/// An open menu works from a copy of its items, so the object may be changed, shown again or
/// released meanwhile. Indexes start at 1; a bad one changes nothing and answers an empty value.
class PopupMenu : public EditMenu {
public:
    /// Gets the menu's window when its rows stand, before it is shown.
    using PopupRoutine = std::function<void(HWND window, bool topLevel)>;

    PopupMenu() = default;
    /// A copy has the source's items and settings, and a handle of its own.
    PopupMenu(const PopupMenu& other) : EditMenu(), contents_(other.contents_) {}
    PopupMenu& operator=(const PopupMenu&) = delete;

    /// Opens the menu at a point of the screen, or for (0, 0) beside the cursor, and returns when
    /// it has closed. The owner's control under the cursor gets the focus, and so the commands.
    void Popup(HWND owner = nullptr, Point position = {}) const;
    /// Opens the menu beside the focused row of another menu's window, if it has one.
    void ShowAsSubMenu(HWND parentMenuWindow) const;
    /// The action of an item that opens this menu.
    MenuHandle Handle() const { return self_; }

    void AddItem(const TextValue& text, const MenuItemOptions& options = {});
    void AddCommand(const TextValue& text, int command) override;
    void AddSeparator() override;
    bool DeleteItem(int index);
    void ClearItems() { contents_.items.Clear(); }
    bool IsValidIndex(int index) const { return contents_.items.Has(index); }

    MenuItemState ItemState(int index) const { return ItemAt(index).state; }
    void ItemState(int index, MenuItemState state);
    TextValue ItemText(int index) const { return Utf16ToText(ItemAt(index).text); }
    void ItemText(int index, const TextValue& text) { ItemTextBytes(index, TextToUtf16(text)); }
    std::wstring ItemTextBytes(int index) const { return ItemAt(index).text; }
    void ItemTextBytes(int index, std::wstring text);
    ByteSet ItemIcon(int index) const { return ItemAt(index).icon; }
    void ItemIcon(int index, ByteView picture);

    /// The colour of the icon column, and from now on the hot colour of the present items that have
    /// none. Without it the owner's theme colour is used.
    void ThemeColour(ArgbColour colour);
    /// In pixels, and at least 50. With 0 the menu fits its texts.
    void SetFixedWidth(int width) { contents_.fixedWidth = width; }
    void SetOnPopup(PopupRoutine routine) { contents_.onPopup = std::move(routine); }
    /// Draws the background in place of `PaintMenuBackground`.
    void SetPainter(PaintHook painter) { contents_.painter = std::move(painter); }
    /// Forgets the fixed width and both routines.
    void Destroy();

    /// A white panel with a shadow, and a tinted column for the icons.
    static void PaintMenuBackground(HWND window, GpGraphics* graphics, Size size);

private:
    struct Contents {
        ValueArray<MenuItemRecord> items;
        int fixedWidth = 0;
        PopupRoutine onPopup;
        PaintHook painter;
        ArgbColour themeColour = kNoColour;
    };
    struct Opening;

    const MenuItemRecord& ItemAt(int index) const;
    Size MeasureWindow() const;
    static void ShowMenu(Contents contents, const Opening& opening);

    Contents contents_;
    /// Owns nothing: its end is what makes the handles expire.
    std::shared_ptr<const PopupMenu> self_{this, [](const PopupMenu*) {}};
};

}  // namespace limitup
