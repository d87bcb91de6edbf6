#include "ui/controls/edit/input_method.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace limitup {
namespace {

/// A window's input context, borrowed for a scope.
class InputContextAccess {
public:
    explicit InputContextAccess(HWND window) : window_(window), context_(ImmGetContext(window)) {}
    InputContextAccess(const InputContextAccess&) = delete;
    InputContextAccess& operator=(const InputContextAccess&) = delete;
    ~InputContextAccess() {
        if (context_) ImmReleaseContext(window_, context_);
    }

    HIMC Get() const { return context_; }

private:
    HWND window_;
    HIMC context_;
};

}  // namespace

HIMC DetachInputContext(HWND window) {
    const HIMC context = InputContextAccess(window).Get();
    if (context) ImmAssociateContext(window, nullptr);
    return context;
}

void AttachInputContext(HWND window, HIMC context) {
    ImmAssociateContext(window, context);
}

void DetachedInputContext::Take(HWND window) {
    if (context_) return;
    window_ = window;
    context_ = DetachInputContext(window);
}

void DetachedInputContext::GiveBack() {
    if (context_) AttachInputContext(window_, std::exchange(context_, nullptr));
}

TextValue CompositionResultText(HWND window) {
    const InputContextAccess context(window);
    const LONG size = ImmGetCompositionStringW(context.Get(), GCS_RESULTSTR, nullptr, 0);
    if (size <= 0) return {};
    std::wstring units(size / sizeof(wchar_t), L'\0');
    ImmGetCompositionStringW(context.Get(), GCS_RESULTSTR, units.data(), size);
    const TextValue text = Utf16ToText(units);
    return HasHighByte(text) ? text : TextValue();
}

bool HasHighByte(const TextValue& text) {
    return std::ranges::any_of(text.Bytes(), [](unsigned char byte) { return byte > 0x80; });
}

void SystemCaret::Create(HWND window, int height) {
    window_ = window;
    height_ = height;
    // Wine shows a hidden caret along with its window. A black shape inverts no pixel.
    const std::vector<WORD> blackLines(std::max(height, 1));
    Destroy();
    shape_ = OwnedGdiBitmap(CreateBitmap(1, std::max(height, 1), 1, 1, blackLines.data()));
    if (CreateCaret(window, shape_.Get(), 0, 0)) holder_ = this;
}

void SystemCaret::MoveTo(Point place) {
    if (holder_ != this) Create(window_, height_);
    SetCaretPos(place.x, place.y);
}

void SystemCaret::Destroy() {
    if (holder_ != this) return;
    holder_ = nullptr;
    DestroyCaret();
}

}  // namespace limitup
