#include "ui/host/caption_button.h"

#include <utility>
#include <vector>

#include "support/host_fixture.h"

namespace limitup {
namespace {

using Kind = CaptionButtonKind;
using Look = CaptionButtonState;

struct OpenCaptionButton : CaptionButton {
    ~OpenCaptionButton() override { EndLife(); }

    /// Whether it has drawn exactly the cell of the strip that begins at `x`.
    bool ShowsCellAt(int x) const {
        Surface cell({Width(), Height()});
        CopyPixels(cell.Pixels(), cell.Bounds(), UiModule::CaptionStrip().Pixels(), {-x, -2});
        Surface expected({Width(), Height()});
        BlendPixels(expected.Pixels(), expected.Bounds(), cell.Pixels());
        return ChannelDistance(OwnSurface().Pixels(), expected.Pixels()) <= 1;
    }
};

class CaptionButtonTest : public HostTest {
protected:
    CaptionButtonTest() { Open(); }

    void Create(Kind kind) {
        button.Destroy();
        const Size size = CaptionButtonSize(kind);
        button.Create(window, MakeRectF(100, 50, size.width, size.height), kind);
    }

    void SetStyleBit(LONG bit) {
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | bit);
    }

    using Commands = std::vector<std::pair<UINT, WPARAM>>;

    /// What a click asks of the window, which is kept from obeying.
    Commands CommandsOfAClick() {
        Commands commands;
        host.SetMessageHook([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
            if (message != WM_CLOSE && message != WM_SYSCOMMAND) return kUnhandled;
            commands.emplace_back(message, wParam);
            return 0;
        });
        Click(kInside);
        host.SetMessageHook({});
        return commands;
    }

    static constexpr Point kInside{110, 60};
    OpenCaptionButton button;
};

TEST_F(CaptionButtonTest, EachKindAndStateHasItsCell) {
    for (const auto& [kind, x] : {std::pair{Kind::Maximise, 120},
                                  {Kind::Minimise, 294},
                                  {Kind::DropDown, 381},
                                  {Kind::Shirt, 468},
                                  {Kind::Bubble, 555},
                                  {Kind::Gear, 642}}) {
        EXPECT_EQ(CaptionSpriteRect(window, kind, Look::Pressed), MakeRectF(x + 58, 2, 28, 19));
    }
    for (const Look look : {Look::Normal, Look::Disabled, Look::Focused}) {
        EXPECT_EQ(CaptionSpriteRect(window, Kind::Close, look), (RectF{0, 2, 39, 19}));
    }
    EXPECT_EQ(CaptionSpriteRect(window, Kind::Close, Look{4}), RectF{});
    EXPECT_EQ(CaptionSpriteRect(window, Kind::None, Look::Normal), RectF{});
}

TEST_F(CaptionButtonTest, HoverFadesButAPressShowsAtOnce) {
    Create(Kind::Gear);
    const auto expectLook = [&](int cellX, int frames) {
        EXPECT_TRUE(button.ShowsCellAt(cellX)) << cellX;
        EXPECT_EQ(button.TransitionFrames(), frames) << cellX;
    };
    expectLook(642, 0);
    const auto normal = Pixels({100, 50, 28, 19});
    MoveTo(kInside);
    expectLook(671, 3);
    Press(kInside);
    expectLook(700, 0);
    EXPECT_NE(Pixels({100, 50, 28, 19}), normal);
    Release(kInside);
    expectLook(671, 0);
    MoveTo({200, 200});
    expectLook(642, 4);
    EXPECT_TRUE(PumpUntil([&] { return Pixels({100, 50, 28, 19}) == normal; }));
    EXPECT_FALSE(button.HasFocus());
}

TEST_F(CaptionButtonTest, OnlyTheThreeWindowButtonsActByThemselves) {
    const std::pair<Kind, Commands> cases[] = {
        {Kind::Close, {{WM_CLOSE, 0}}},
        {Kind::Maximise, {{WM_SYSCOMMAND, SC_MAXIMIZE}}},
        {Kind::Shirt, {}},
        {Kind::Minimise, {{WM_SYSCOMMAND, SC_MINIMIZE}}},
    };
    for (const auto& [kind, commands] : cases) {
        Create(kind);
        EXPECT_EQ(CommandsOfAClick(), commands) << static_cast<int>(kind);
    }
    SetStyleBit(WS_MINIMIZE);
    EXPECT_EQ(CommandsOfAClick(), Commands{});

    Create(Kind::Close);
    button.Disabled(true);
    button.SendEvent(ControlMessage::Click);
    Pump();
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(CaptionButtonTest, MaximiseBecomesRestoreInAMaximisedWindow) {
    Create(Kind::Maximise);
    SetStyleBit(WS_MAXIMIZE);
    button.Left(101);
    EXPECT_TRUE(button.ShowsCellAt(207));
    EXPECT_EQ(CommandsOfAClick(), (Commands{{WM_SYSCOMMAND, SC_RESTORE}}));
}

}  // namespace
}  // namespace limitup
