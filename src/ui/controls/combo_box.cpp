#include "ui/controls/combo_box.h"

#include <algorithm>

#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/host_state.h"
#include "ui/framework/paint_pass.h"
#include "ui/framework/ui_module.h"

namespace limitup {
namespace {

constexpr int kFrameOpacity = 244;
/// What the text, or the edit box, is narrower and lower than the combo box.
constexpr Size kRoomAroundText{24, 8};

RectF ArrowBox(const RectF& face) {
    constexpr RectF kBox{-22, 0, 19, 22};
    return MakeRectF(Truncated(AdjustRectF(kBox, face.width, (face.height - kBox.height) / 2)));
}

RectF TextArea(const RectF& face, float left, float top) {
    return MakeRectF(
        Truncated(AdjustRectF(face, left, top, -kRoomAroundText.width, -kRoomAroundText.height)));
}

}  // namespace

ControlHandle ComboBox::Create(ControlParent parent, const RectF& bounds,
                               const ComboBoxOptions& options) {
    if (IsCreated()) return Handle();
    itemTexts_ = options.items;
    itemData_ = options.itemData;
    itemData_.Redefine(ItemCount());
    current_ = options.index;
    text_ = GetItemText(current_);
    textColour_ = options.textColour;
    editable_ = options.editable;
    open_ = false;
    format_.Create(Gdiplus::StringFormatFlagsLineLimit);

    const ControlHandle self =
        ControlBase::Create(parent, bounds, ControlType::ComboBox, {.visible = options.visible});
    if (options.editable) CallSlot(self, &ComboBox::CreateEdit);
    return IsLive(self) ? self : ControlHandle::None;
}

RectF ComboBox::EditBounds() const {
    return TextArea(Bounds(), 2, 4);
}

void ComboBox::CreateEdit() {
    const ControlHandle self = Handle();
    constexpr ArgbColour kClear = MakeArgb(kBlack, 0);
    // Visible whatever the combo box is: it shows and hides with its parent.
    edit_.Create(self, EditBounds(),
                 {.text = text_,
                  .textColour = textColour_,
                  .backgroundColour = kClear,
                  .border = BorderOfColour(kClear)});
    if (!IsLive(self)) return;
    edit_.SetOnChange([self](auto...) { CallSlot(self, &ComboBox::SyncTextFromEdit); });
    for (const UINT message : {ControlMessage::MouseLeave, ControlMessage::FocusOut}) {
        edit_.BindEvent(message, SlotAddress(self, &ComboBox::OnEditHotChanged));
    }
}

void ComboBox::Text(const TextValue& text) {
    if (text == text_) return;
    text_ = text;
    if (editable_) {
        edit_.Text(TextValue(text_));
    } else {
        Render();
    }
}

void ComboBox::CurrentIndex(int index) {
    if (!IsValidIndex(index)) return;
    current_ = index;
    Text(GetItemText(index));
}

void ComboBox::TextColour(ArgbColour colour) {
    textColour_ = colour;
    if (editable_) {
        edit_.SetTextColour(colour);
    } else {
        Render();
    }
}

TextValue ComboBox::GetItemText(int index) const {
    return IsValidIndex(index) ? itemTexts_[index] : TextValue();
}

bool ComboBox::SetItemText(int index, const TextValue& text) {
    if (!IsValidIndex(index)) return false;
    itemTexts_[index] = text;
    if (index == current_) Text(text);
    return true;
}

int ComboBox::GetItemData(int index) const {
    return IsValidIndex(index) ? itemData_[index] : 0;
}

bool ComboBox::SetItemData(int index, int value) {
    if (!IsValidIndex(index)) return false;
    itemData_[index] = value;
    return true;
}

void ComboBox::AddItem(const TextValue& text, int data) {
    InsertItem(ItemCount() + 1, text, data);
}

void ComboBox::InsertItem(int index, const TextValue& text, int data) {
    if (index < 1 || index > ItemCount() + 1) return;
    if (IsValidIndex(current_) && index <= current_) ++current_;
    itemTexts_.Insert(index, text);
    itemData_.Insert(index, data);
}

bool ComboBox::DeleteItem(int index) {
    if (!IsValidIndex(index)) return false;
    const bool wasCurrent = index == current_;
    if (IsValidIndex(current_) && index <= current_) current_ = std::max(current_ - 1, 1);
    itemTexts_.Remove(index);
    itemData_.Remove(index);
    if (wasCurrent) Text(GetItemText(current_));
    return true;
}

void ComboBox::ClearItems() {
    itemTexts_.Clear();
    itemData_.Clear();
    text_ = {};
}

EditInputMode ComboBox::EditBoxInputMode() const {
    return editable_ ? edit_.InputMode() : EditInputMode{};
}

void ComboBox::EditBoxInputMode(EditInputMode mode) {
    if (editable_) edit_.InputMode(mode);
}

void ComboBox::SetOnEditChange(EditBox::ChangeRoutine routine) {
    if (editable_) edit_.SetOnChange(std::move(routine));
}

void ComboBox::SyncTextFromEdit() {
    if (editable_) text_ = edit_.Text();
}

LRESULT ComboBox::HandleMessage(const Event& event) {
    switch (event.message) {
        case WM_DESTROY:
            ClearItems();
            format_.Delete();
            break;
        case WM_PAINT:
            Paint(ComboLook::Normal);
            break;
        case ControlMessage::MouseEnter:
            Paint(ComboLook::Hot);
            break;
        case ControlMessage::MouseLeave:
            if (IsEdit(event.OtherControl())) return 0;
            Paint(ComboLook::Normal);
            break;
        case ControlMessage::FocusIn:
            OnFocusIn();
            break;
        case ControlMessage::FocusOut:
            Paint(IsEdit(event.OtherControl()) ? ComboLook::Hot : ComboLook::Normal);
            break;
        case WM_LBUTTONDOWN:
            DropDown();
            break;
        case WM_KEYDOWN:
            if (event.wParam != VK_SPACE && event.wParam != VK_RETURN) break;
            DropDown();
            return 0;
        case ControlMessage::Resized:
            if (editable_) edit_.Bounds(EditBounds());
            break;
        case ControlMessage::QueryDisabledLook:
            if (editable_) edit_.Disabled(event.lParam == 1);
            break;
        case ControlMessage::QueryFocus:
            if (editable_ && edit_.HasFocus()) return 1;
            break;
        case ControlMessage::OpacityChanged:
            if (editable_) edit_.Opacity(static_cast<int>(event.lParam));
            break;
    }
    return kUnhandled;
}

void ComboBox::OnDisabledChanged() {
    if (editable_) edit_.Disabled(Disabled());
}

void ComboBox::OnEditHotChanged(const Event&) {
    const HostState* host = Resolve(Host());
    if (host && host->hovered != Handle()) Paint(ComboLook::Normal);
}

void ComboBox::OnFocusIn() {
    if (editable_) {
        SendMessageW(WindowHandle(), HostMessage::RequestFocus, 0, ToParam(edit_.Handle()));
    } else {
        Paint(ComboLook::Hot);
    }
}

void ComboBox::DropDown() {
    if (std::exchange(open_, true)) return;
    const ControlHandle self = Handle();
    Paint(ComboLook::Hot);
    if (IsLive(self)) CallByAddress(onDropDown_);
    if (!IsLive(self)) return;

    const int picked = ShowDropDown(WindowHandle(), Bounds(), itemTexts_, text_);
    if (IsLive(self)) CallByAddress(onCloseUp_);
    CallSlot(self, &ComboBox::ApplyPick, picked);
    if (!IsLive(self)) return;
    open_ = false;
    Paint(ComboLook::Hot);
}

void ComboBox::ApplyPick(int index) {
    // Handlers that ran while the list was open may have taken the item away.
    if (!IsValidIndex(index)) return;
    const ControlHandle self = Handle();
    text_ = itemTexts_[index];
    current_ = index;
    CallByAddress(onSelect_, index);
    if (IsLive(self) && editable_) edit_.Text(TextValue(text_), CaretPlace::End);
}

void ComboBox::Paint(std::optional<ComboLook> look) {
    shown_ = open_ ? ComboLook::Hot : look.value_or(shown_);
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    DrawComboFrame(paint->graphics, paint->rect, shown_, {.opacity = kFrameOpacity});
    DrawComboArrow(paint->graphics, ArrowBox(paint->rect),
                   open_ ? ComboArrow::Up : ComboArrow::Down);
    if (!editable_) PaintText(*paint);
    EndControlPaint(*paint);
}

void ComboBox::PaintText(const PaintContext& paint) const {
    GpFont* font = UiModule::DefaultFont().Get();
    const float top = (paint.rect.height - FontHeightOf(paint.graphics, font) + 3) / 2;
    DrawTextWithEffect(paint.graphics, TextArea(paint.rect, 4, top),
                       {TextToUtf16(text_), font, format_.Handle()}, textColour_);
}

}  // namespace limitup
