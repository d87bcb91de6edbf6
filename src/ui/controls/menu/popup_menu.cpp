#include "ui/controls/menu/popup_menu.h"

namespace limitup {

void PopupMenu::AddItem(const TextValue& text, const MenuItemOptions& options) {
    contents_.items.Append({options, TextToUtf16(text)});
}

void PopupMenu::AddCommand(const TextValue& text, int command) {
    AddItem(text, {.action = command});
}

void PopupMenu::AddSeparator() {
    AddItem({}, {.kind = MenuItemKind::Separator});
}

bool PopupMenu::DeleteItem(int index) {
    if (!IsValidIndex(index)) return false;
    contents_.items.Remove(index);
    return true;
}

const MenuItemRecord& PopupMenu::ItemAt(int index) const {
    static const MenuItemRecord none;
    return IsValidIndex(index) ? contents_.items[index] : none;
}

void PopupMenu::ItemState(int index, MenuItemState state) {
    if (IsValidIndex(index)) contents_.items[index].state = state;
}

void PopupMenu::ItemTextBytes(int index, std::wstring text) {
    if (IsValidIndex(index)) contents_.items[index].text = std::move(text);
}

void PopupMenu::ItemIcon(int index, ByteView picture) {
    if (IsValidIndex(index)) contents_.items[index].icon.assign(picture.begin(), picture.end());
}

void PopupMenu::ThemeColour(ArgbColour colour) {
    contents_.themeColour = colour;
    for (MenuItemRecord& item : contents_.items) {
        if (item.hotColour == kNoColour) item.hotColour = colour;
    }
}

void PopupMenu::Destroy() {
    contents_.fixedWidth = 0;
    contents_.onPopup = nullptr;
    contents_.painter = nullptr;
}

}  // namespace limitup
