#pragma once

#include <utility>

#include "ui/controls/menu/menu_item_record.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {

/// One row of an open `PopupMenu`, which makes and owns its rows. The row whose sub-menu is open is
/// the focused control of the menu's window, and stays hot for as long as it is.
class MenuItem : public ControlBase {
public:
    ~MenuItem() override { EndLife(); }
    ControlHandle Create(HWND menuWindow, const RectF& bounds, const MenuItemRecord& record,
                         bool visible = true);

    /// A new record shows at the next paint.
    const MenuItemRecord& Item() const { return record_; }
    void Item(MenuItemRecord record) { record_ = std::move(record); }

    /// Closes the window's open sub-menu if the cursor has left both it and its row. With none
    /// open, it opens this row's if the row is hovered, and returns when that has closed. Between
    /// closing one and opening the other there is a pause, unless `immediate`.
    void SubMenuTracking(bool immediate = false);

    void Paint(bool hot);
    LRESULT HandleMessage(const Event& event) override;

private:
    bool HasSubMenu() const { return record_.kind == MenuItemKind::SubMenu; }

    void OnMouseEnter();
    void OnClick();
    void RunCommand() const;
    void OpenSubMenu();

    void PaintItem(const PaintContext& paint, bool hot) const;
    void PaintText(const PaintContext& paint, ArgbColour colour) const;
    void PaintIcon(GpGraphics* graphics) const;

    MenuItemRecord record_;
    TextFormat format_;
    WindowTimer restTimer_;  ///< Ticks once, when the pointer has rested long enough.
};

}  // namespace limitup
