#include "ui/host/popup_window.h"

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

class PopupWindowTest : public HostTest {
protected:
    void OpenAs(PopupKind kind) {
        Open();
        SetWindowProperty(window, Kv_Wnd_Flags, kind);
        if (kind == PopupKind::Menu) SetWindowProperty(window, Kv_DirectUI_Host, window);
        host.SetMessageHook(PopupWindowHook);
    }
};

TEST_F(PopupWindowTest, IsCentredInAWorkAreaThatDoesNotStartAtTheOrigin) {
    RECT before = RectFToRect(MakeRectF(WorkArea()));
    RECT shifted{100, 50, 900, 650};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &shifted, 0);
    const OwnedWindow popup = CreatePopupWindow(nullptr, {.title = "弹出"_t});
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &before, 0);

    EXPECT_EQ(WindowBounds(popup.Get()), (Rect{310, 225, 380, 250}));
    EXPECT_EQ(WindowTextAnsi(popup.Get()), "弹出"_t);
    EXPECT_FALSE(IsWindowVisible(popup.Get()));
}

TEST_F(PopupWindowTest, ClosesOnEscapeAndWhenTheActivationLeavesItsKind) {
    const OwnedWindow otherMenu = MakeWindow();
    SetWindowProperty(otherMenu.Get(), Kv_DirectUI_Host, otherMenu.Get());
    struct Case {
        PopupKind kind;
        HWND activated;
        bool closes;
    };
    const Case cases[] = {{PopupKind::Menu, otherMenu.Get(), false},
                          {PopupKind::Menu, nullptr, true},
                          {PopupKind::DropDown, otherMenu.Get(), true},
                          {PopupKind::None, nullptr, false}};
    for (const Case& test : cases) {
        OpenAs(test.kind);
        Send(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(test.activated));
        EXPECT_EQ(!IsWindow(window), test.closes);
        Key(VK_ESCAPE);
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST_F(PopupWindowTest, OnlyLettersAndDigitsAreAMenusAccessKeys) {
    OpenAs(PopupKind::Menu);
    ProbeControl row;
    host.SetMnemonic(row.Create(window, {20, 40, 30, 30}), 't');
    Key(VK_F5);
    EXPECT_FALSE(row.Received(ControlMessage::Click));
    Key('T');
    EXPECT_TRUE(row.Received(ControlMessage::Click));

    const Rect frame = WindowBounds(window);
    EXPECT_EQ(ControlAtCursor(window, Point{frame.x + 20, frame.y + 40}), row.Handle());
    EXPECT_EQ(ControlAtCursor(window, Point{frame.x + 19, frame.y + 40}), ControlHandle::None);
}

}  // namespace
}  // namespace limitup
