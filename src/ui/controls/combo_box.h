#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "runtime/value_array.h"
#include "ui/controls/combo_skin.h"
#include "ui/controls/edit/edit_box.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {

struct ComboBoxOptions {
    int index = 1;  ///< Of the current item. It is stored even when there is no such item.
    ValueArray<TextValue> items;
    ValueArray<int> itemData;  ///< One value for each item; those left out are 0.
    bool editable = false;
    ArgbColour textColour = kDefaultTextColour;
    bool visible = true;
};

/// Shows one of several texts, and opens a modal list of them on a press, Space or Enter. An
/// editable one holds an edit box, in which any text can be typed.
///
/// Indexes start at 1; a bad one changes nothing and answers an empty value.
class ComboBox : public ControlBase {
public:
    ~ComboBox() override { EndLife(); }
    using SelectRoutine = std::function<void(int index)>;
    using Routine = std::function<void()>;

    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const ComboBoxOptions& options = {});

    /// It need not be the text of any item.
    const TextValue& Text() const { return text_; }
    void Text(const TextValue& text);
    /// Setting it shows that item's text, and calls no routine.
    int CurrentIndex() const { return current_; }
    void CurrentIndex(int index);
    ArgbColour TextColour() const { return textColour_; }
    void TextColour(ArgbColour colour);

    int ItemCount() const { return itemTexts_.Size(); }
    bool IsValidIndex(int index) const { return itemTexts_.Has(index); }
    TextValue GetItemText(int index) const;
    bool SetItemText(int index, const TextValue& text);
    int GetItemData(int index) const;
    bool SetItemData(int index, int value);

    void AddItem(const TextValue& text, int data = 0);
    /// Before `index`, which may be one past the end. The current item stays current.
    void InsertItem(int index, const TextValue& text, int data = 0);
    /// The current item is succeeded by the one before it, or else by the one after it.
    bool DeleteItem(int index);
    /// Empties `Text` too, but neither repaints nor touches the edit box or the current index.
    void ClearItems();

    // The list calls these three in this order. A pick of the current item counts as a pick.
    void SetOnDropDown(Routine routine) { onDropDown_ = std::move(routine); }
    void SetOnCloseUp(Routine routine) { onCloseUp_ = std::move(routine); }
    void SetOnSelect(SelectRoutine routine) { onSelect_ = std::move(routine); }

    // Without an edit box these answer zero and change nothing.
    ControlHandle EditControl() const { return edit_.Handle(); }
    EditInputMode EditBoxInputMode() const;
    void EditBoxInputMode(EditInputMode mode);
    /// From then on `Text` no longer follows what is typed, unless `SyncTextFromEdit` is called.
    void SetOnEditChange(EditBox::ChangeRoutine routine);
    void SyncTextFromEdit();

    /// In that look, or else in the one last painted. It is always hot while the list is open.
    void Paint(std::optional<ComboLook> look = {});
    LRESULT HandleMessage(const Event& event) override;

    /// Runs a list of the items below `bounds`, which are in the owner's client coordinates, or
    /// above them where the work area ends. The first item equal to `text` starts out selected.
    /// Answers the index that was clicked, or 0.
    static int ShowDropDown(HWND owner, RectF bounds, ValueArray<TextValue> items, TextValue text);
    static void PaintDropDownFrame(HWND window, GpGraphics* graphics, Size size);

protected:
    void OnDisabledChanged() override;

private:
    bool IsEdit(ControlHandle control) const { return editable_ && control == edit_.Handle(); }
    /// In the host window's client coordinates.
    RectF EditBounds() const;

    /// Closes the list's window, and answers the pick.
    static int OnDropDownItemClicked(ControlHandle list, int row);

    void CreateEdit();
    void OnEditHotChanged(const Event&);
    void OnFocusIn();
    void DropDown();
    void ApplyPick(int index);
    void PaintText(const PaintContext& paint) const;

    ValueArray<TextValue> itemTexts_;
    ValueArray<int> itemData_;  ///< Always as long as `itemTexts_`.
    int current_ = 0;
    TextValue text_;
    ArgbColour textColour_ = kDefaultTextColour;
    TextFormat format_;
    ComboLook shown_ = ComboLook::Normal;
    bool open_ = false;
    bool editable_ = false;
    EditBox edit_;  ///< Created only in an editable combo box.
    Routine onDropDown_;
    Routine onCloseUp_;
    SelectRoutine onSelect_;
};

}  // namespace limitup
