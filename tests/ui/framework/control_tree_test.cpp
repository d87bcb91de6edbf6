/*
 * Creates, moves, copies and destroys probe controls in a real window and checks three things
 * against each other: the messages a control receives, the lists and markers the host keeps in its
 * state, and the pixels in the window. The controls mostly share one box, so a single pixel inside
 * it tells which was painted last. After a change of order or a removal the pixel is read once
 * Pump has run, whereas the list of top-level controls is also read straight after a call.
 */
#include <memory>

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/framework/properties.h"
#include "ui/framework/raw_memory.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr RectF kBox{20, 40, 30, 30};
constexpr ControlHandle kNone = ControlHandle::None;

class ControlTreeTest : public HostTest {
protected:
    void SetUp() override { Open(); }

    // Members of the derived fixture are destroyed before those of HostTest, so the controls go
    // before whatever the base class holds.
    ProbeControl first, second, third;
};

TEST_F(ControlTreeTest, CreateSendsCreateThenPaintOnceAndIssuesAFreshHandleEachLife) {
    const ControlHandle handle = first.Create(window, kBox);
    EXPECT_THAT(first.TakeMessages(), ElementsAre(WM_CREATE, WM_PAINT));
    // The number of a handle is a multiple of four and too large for 16 bits.
    EXPECT_EQ(ToParam(handle) % 4, 0U);
    EXPECT_GE(ToParam(handle), 0x10000U);

    // Creating a live control again changes nothing: it returns the handle it has, sends no
    // message and keeps kBox instead of taking {1, 2, 3, 4}.
    EXPECT_EQ(first.Create(window, {1, 2, 3, 4}), handle);
    EXPECT_THAT(first.TakeMessages(), IsEmpty());
    EXPECT_EQ(first.Bounds(), kBox);

    first.Destroy();
    // The same object gets another handle for its second life, so a handle kept from the first
    // stays dead and does not reach the new control.
    EXPECT_NE(first.Create(window, kBox), handle);
    EXPECT_FALSE(IsLive(handle));
    EXPECT_EQ(Resolve(ControlFromParam(ToParam(host.Handle()))), nullptr);
}

TEST_F(ControlTreeTest, ARefusedCreateLeavesTheControlUncreated) {
    const OwnedWindow unadopted = MakeWindow();
    // A handle that was valid once, to set beside kNone, which never was.
    const ControlHandle stale = second.Create(window, kBox);
    second.Destroy();

    // The parents refused are a window with no host attached, a dead handle, no handle and a null
    // window. One object goes through all four and is then created properly, so a refusal must
    // leave nothing behind in it.
    for (const ControlParent parent : {ControlParent(unadopted.Get()), ControlParent(stale),
                                       ControlParent(kNone), ControlParent(HWND{})}) {
        EXPECT_EQ(first.Create(parent, kBox), kNone);
        EXPECT_FALSE(first.IsCreated());
    }
    EXPECT_THAT(first.TakeMessages(), IsEmpty());
    EXPECT_NE(first.Create(window, kBox), kNone);
    EXPECT_THAT(Pixel({25, 45}), IsColour(ProbeControl::kRed));
}

TEST_F(ControlTreeTest, ACopyHasTheSettingsAndLeavesItsSourceAlone) {
    first.Create(window, kBox);
    first.Tag("甲"_t);
    {
        // The copy takes over the tag but not the handle. The inner scope ends its life while the
        // source is still live, which must take only the copy out of the list.
        ProbeControl copy(first);
        EXPECT_FALSE(copy.IsCreated());
        EXPECT_EQ(copy.Tag(), "甲"_t);
        copy.Create(window, kBox);
        EXPECT_THAT(State().topLevel, ElementsAre(first.Handle(), copy.Handle()));
    }
    Pump();
    EXPECT_THAT(State().topLevel, ElementsAre(first.Handle()));
    EXPECT_THAT(Pixel({25, 45}), IsColour(ProbeControl::kRed));
}

TEST_F(ControlTreeTest, ZOrderAndReparentDecideThePaintOrder) {
    const ControlHandle a = first.Create(window, kBox, ProbeControl::kRed);
    const ControlHandle b = second.Create(window, kBox, ProbeControl::kGreen);
    const ControlHandle c = third.Create(window, kBox, ProbeControl::kBlue);

    // The list starts as a, b, c. Bottom moves c to the front, giving c, a, b, and ZOrder{3} puts
    // a at the end of the three, giving c, b, a. The last in the list is painted last, hence red.
    third.SetZOrder(ZOrder::Bottom);
    first.SetZOrder(ZOrder{3});
    Pump();
    EXPECT_THAT(State().topLevel, ElementsAre(c, b, a));
    EXPECT_THAT(Pixel({25, 45}), IsColour(ProbeControl::kRed));

    // As a child, c leaves the top-level list and is painted after its parent, so blue now covers
    // the red of a.
    third.Reparent(a);
    Pump();
    EXPECT_THAT(State().topLevel, ElementsAre(b, a));
    EXPECT_THAT(Pixel({25, 45}), IsColour(ProbeControl::kBlue));

    // Either call would make a control its own ancestor, so both must be ignored.
    first.Reparent(c);  // Its own child.
    first.Reparent(a);
    EXPECT_EQ(first.Parent(), kNone);

    // Moving to the window appends to the end of the top-level list and empties the child list of
    // a.
    third.Reparent(window);
    EXPECT_THAT(State().topLevel, ElementsAre(b, a, c));
    EXPECT_EQ(third.Parent(), kNone);
    EXPECT_EQ(FirstChild(a), kNone);

    // No handle is no destination, so nothing moves. Naming the window for a control that is
    // already at the top level takes it to the end.
    second.Reparent(kNone);
    EXPECT_THAT(State().topLevel, ElementsAre(b, a, c));
    second.Reparent(window);
    Pump();
    EXPECT_THAT(State().topLevel, ElementsAre(a, c, b));
    EXPECT_THAT(Pixel({25, 45}), IsColour(ProbeControl::kGreen));

    HostWindow elsewhere;
    const OwnedWindow other = MakeWindow();
    elsewhere.Attach(other.Get());
    ProbeControl stranger;
    // A parent that lives in another host's window is refused, and third keeps its place.
    third.Reparent(stranger.Create(other.Get(), kBox));
    EXPECT_EQ(third.Parent(), kNone);
    EXPECT_THAT(State().topLevel, ElementsAre(a, c, b));
}

TEST_F(ControlTreeTest, DestroyGoesFromTheLeavesUpAndClearsTheHostsMarkers) {
    struct Ordered : ProbeControl {
        // Ends the control's life while the override below can still be reached: once this
        // destructor is done, virtual calls go to ProbeControl instead.
        ~Ordered() override { EndLife(); }
        LRESULT HandleMessage(const Event& event) override {
            if (event.message == WM_DESTROY) order->push_back(event.handle);
            return ProbeControl::HandleMessage(event);
        }
        ControlList* order = nullptr;
    };
    // Declared before the controls, so it outlives them; their destructors may still send
    // WM_DESTROY, which writes here.
    ControlList order;
    Ordered root, child, grandchild;
    root.order = child.order = grandchild.order = &order;
    const ControlHandle a = root.Create(window, kBox);
    const ControlHandle b = child.Create(a, kBox);
    const ControlHandle c = grandchild.Create(b, kBox);
    root.BindEvent(WM_DESTROY, [](const Event&) { ADD_FAILURE() << "Only the class is told."; });
    // Gives the host markers to clear: the grandchild holds the focus and, after the press, is the
    // pressed control.
    host.FocusControl(c, /*byKeyboard=*/true);
    Press({25, 45});
    ASSERT_EQ(State().pressed, c);

    root.Destroy();
    // The second call must do nothing; otherwise the list checked below would hold more than three
    // handles.
    root.Destroy();
    Pump();

    EXPECT_THAT(order, ElementsAre(c, b, a));
    EXPECT_THAT(
        (ControlList{State().focused, State().keyboardFocused, State().hovered, State().pressed}),
        testing::Each(kNone));
    EXPECT_FALSE(State().pressCaptured);
    EXPECT_THAT(Pixel({25, 45}), IsColour(0xFEFEFEFE));
}

TEST_F(ControlTreeTest, TheEndOfTheWindowDestroysUnlinkedControlsToo) {
    first.Create(window, kBox);
    second.Create(first.Handle(), kBox);
    // Once unlinked, second is still created but is no longer to be found by going down from
    // first, and the end of the window must reach it all the same.
    second.Unlink();
    DestroyWindow(window);
    EXPECT_FALSE(first.IsCreated());
    EXPECT_FALSE(second.IsCreated());
}

TEST_F(ControlTreeTest, AHandlerMayReleaseTheControlDuringAnyOperation) {
    // Pairs a message with an operation that leads to it, either during the call or in the Pump
    // that follows.
    struct Case {
        UINT message;
        std::function<void(ProbeControl&)> operation;
    };
    const Case cases[] = {
        {ControlMessage::Resized, [](ProbeControl& control) { control.Width(50); }},
        {WM_PAINT, [](ProbeControl& control) { control.Width(50); }},
        {ControlMessage::Moved, [](ProbeControl& control) { control.Left(50); }},
        {ControlMessage::Hidden, [](ProbeControl& control) { control.Visible(false); }},
        {ControlMessage::QueryFocus, [](ProbeControl& control) { control.Disabled(true); }},
        {ControlMessage::OpacityChanged, [](ProbeControl& control) { control.Opacity(9); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        auto control = std::make_unique<ProbeControl>();
        control->Create(window, kBox);
        // The handler deletes the very control it is bound to, possibly while one of that
        // control's methods is still running. After sending a message, such a method may not touch
        // its members until it knows that the control still exists.
        control->BindEvent(test.message, [&](const Event&) { control.reset(); });
        test.operation(*control);
        Pump();
        EXPECT_EQ(control, nullptr);
        EXPECT_THAT(Pixel({25, 45}), IsColour(0xFEFEFEFE));
    }

    auto control = std::make_unique<ProbeControl>();
    control->BindEvent(WM_CREATE, [&](const Event&) { control.reset(); });
    // A control released during WM_CREATE has no handle to return, so Create must report none.
    EXPECT_EQ(control->Create(window, kBox), kNone);
}

TEST_F(ControlTreeTest, PropertiesByNumberAreTheSameMembers) {
    const ControlHandle a = first.Create(window, kBox);
    const ControlHandle b = second.Create(a, kBox);
    const ControlHandle c = third.Create(a, kBox);
    const auto link = [](ControlHandle control, int number) {
        return ControlFromParam(GetProperty(control, ControlProperty{number}));
    };
    // Read from the expected values, 14 and 15 are the first and last child, 3 is the parent, and
    // 16 and 17 are the previous and next sibling. So b has none before it and c after it.
    EXPECT_THAT((ControlList{link(a, 14), link(a, 15), link(b, 3), link(b, 16), link(b, 17),
                             link(c, 16), link(c, 17)}),
                ElementsAre(b, c, a, kNone, c, b, kNone));
    EXPECT_EQ(ReadRectF(GetProperty(a, ControlProperty{10})), kBox);

    const TextValue tag = "乙"_t;
    // The tag is passed as the address of a text, the opacity as the number itself.
    SetProperty(a, ControlProperty{12}, Identity(&tag));
    SetProperty(a, ControlProperty{22}, 77);
    // Setting the parent by property is ignored even for a live handle: b stays under a.
    SetProperty(b, ControlProperty::Parent, ToParam(c));
    EXPECT_EQ(first.Tag(), tag);
    EXPECT_EQ(first.Opacity(), 77);
    EXPECT_EQ(second.Parent(), a);

    ControlBase* variable = &third;
    EXPECT_FALSE(SwapObjectWithControl(a, nullptr));
    // The variable and the control exchange objects: the variable held third and now holds first,
    // while the handle a leads to third. Without a variable the call refuses.
    EXPECT_TRUE(SwapObjectWithControl(a, &variable));
    EXPECT_EQ(variable, &first);
    EXPECT_EQ(SwappedObjectOf(a), &third);

    first.Destroy();
    // On a dead handle a write is dropped and a read gives 0.
    SetProperty(a, ControlProperty::Opacity, 1);
    EXPECT_EQ(GetProperty(a, ControlProperty::Opacity), 0);
}

TEST(RawMemory, ExchangesUnalignedValuesAndKeepsTheSignOfWords) {
    std::uint8_t bytes[5]{};
    PokeInt(Identity(bytes + 1), -2);
    // Starting at the second byte makes the address unaligned. The old -2 comes back, and the new
    // value is stored low byte first as 1, 2, 3, 4, with the byte in front left at 0.
    EXPECT_EQ(ExchangeInt(0x04030201, Identity(bytes + 1)), -2);
    EXPECT_THAT(bytes, ElementsAre(0, 1, 2, 3, 4));
    // Each word is read as signed 16 bits: 65535 becomes -1 and 32768 becomes -32768.
    EXPECT_EQ(PointFromParam(MAKELPARAM(65535, 32768)), (Point{-1, -32768}));
}

}  // namespace
}  // namespace limitup
