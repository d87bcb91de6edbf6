/*
 * Creates the list control, routes its messages, and keeps metrics, background and header in step
 * with its size, columns and images. `HandleMessage` offers each message to `PreviewMessage` first
 * and then to one handler. Calls outwards may destroy the list, so the code checks that it still
 * lives before it touches a member again.
 */
#include "ui/listview/list_view.h"

namespace limitup {

ControlHandle ListView::Create(ControlParent parent, const RectF& bounds,
                               const ListViewOptions& options) {
    if (IsCreated()) return Handle();
    // Must precede the creation, because the handling of `WM_CREATE` measures with the painter's
    // font.
    painter_.Configure(options);
    singleSelection_ = options.singleSelection;
    barUpdatePosted_ = false;
    return ControlBase::Create(parent, bounds, ControlType::ListView, {.visible = options.visible});
}

void ListView::SetImageLists(const ListImageLists& lists) {
    painter_.SetImageLists(lists);
    // Before creation the lists are only stored, and `OnResized` measures with them later.
    if (!IsCreated() || !ComputeMetrics()) return;
    RenderHeader();
    PostBarUpdate();
    // Last, because it calls outwards and its answer is not looked at.
    LayoutScrollBars();
}

LRESULT ListView::HandleMessage(const Event& event) {
    const LRESULT answer = PreviewMessage(event);
    // `PreviewMessage` may have destroyed the list even if it left the message unhandled.
    if (answer != kUnhandled || !IsLive(event.handle)) return answer;

    switch (event.message) {
        case WM_CREATE:
            if (CreateScrollBars()) OnResized();
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_PAINT:
            // Makes the rows be drawn afresh instead of copied from kept pictures.
            painter_.ForgetRows();
            Paint();
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(event.Position());
            break;
        case ControlMessage::MouseLeave:
            OnMouseLeave();
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            OnPress(event.Position(), event.message == WM_RBUTTONDOWN);
            break;
        case WM_LBUTTONUP:
            OnRelease(event.Position(), onClick_);
            break;
        case WM_RBUTTONUP:
            OnRelease(event.Position(), onRightClick_);
            break;
        case WM_MOUSEWHEEL:
            OnWheel(GET_WHEEL_DELTA_WPARAM(event.wParam));
            break;
        case WM_KEYDOWN:
            OnKeyDown(event.wParam, event.lParam);
            break;
        case ControlMessage::FocusIn:
        case ControlMessage::FocusOut:
            RedrawRowIfVisible(CurrentRow());
            break;
        case ControlMessage::Resized:
            OnResized();
            break;
        case ControlMessage::OpacityChanged:
            OnOpacityChanged(static_cast<int>(event.lParam));
            break;
        case ControlMessage::BackgroundChanged:
            OnBackgroundChanged();
            break;
        case ListViewMessage::RowsChanged:
            OnRowsChanged(static_cast<RowChange>(event.wParam), static_cast<int>(event.lParam));
            break;
        case ListViewMessage::RowsCleared:
            ScrollTo(0);
            break;
        case ListViewMessage::ScrollTo:
            ScrollTo(static_cast<int>(event.lParam));
            break;
        case ListViewMessage::UpdateVerticalBar:
            OnBarUpdate(event.wParam != 0);
            break;
        case ListViewMessage::ColumnsChanged:
            OnColumnsChanged();
            break;
    }
    // A handler may have ended the list, so no member is read on the way out.
    return kUnhandled;
}

bool ListView::ComputeMetrics() {
    // The handle and the metrics are locals, so that an `OnMetricsComputed` that destroys the list
    // leaves nothing here pointing into it. The metrics are stored only once the list is known to
    // live.
    const ControlHandle self = Handle();
    ListMetrics metrics = painter_.Measure({Width(), Height()});
    OnMetricsComputed(metrics.inner, metrics.header, metrics.body);
    if (!IsLive(self)) return false;
    metrics_ = metrics;
    return true;
}

void ListView::OnResized() {
    if (!ComputeMetrics()) return;
    background_ = painter_.RenderBackground({Width(), Height()});
    RenderHeader();
    // The surface is new, and WM_PAINT follows.
    painted_ = {};
    UpdateScrollBars();
}

void ListView::OnDestroy() {
    // The new model counts its revisions from 0 again, so pictures kept from the old rows could
    // pass for new ones. `Release` drops them.
    model_ = {};
    painter_.Release();
    background_ = {};
    header_ = {};
    columnsWidth_ = 0;
    scroll_ = {};
}

void ListView::OnColumnsChanged() {
    RenderHeader();
    // After false the list is gone, and `Paint` must not run.
    if (UpdateScrollBars()) Paint();
}

void ListView::OnRowsChanged(RowChange change, int row) {
    if (change == RowChange::Content) {
        RedrawRowIfVisible(row);
    } else {
        // Inserting or removing row 4 moves every row after it, so all from 4 to the last in view
        // are redrawn.
        RedrawRowsFrom(row);
    }
}

}  // namespace limitup
