// Orders of handlers that end a control, its host or its window while one of them is still at
// work. Each runs under the guard, so that a use of what has gone faults where it happens.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/result_list.h"
#include "stress/bystander.h"
#include "stress/foreign_procedure.h"
#include "stress/guarded.h"
#include "support/gdi_census.h"
#include "support/host_fixture.h"
#include "ui/controls/menu/menu_item.h"
#include "ui/framework/properties.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr RectF kBox{20, 40, 30, 30};

/// A menu row that counts how often its class is told that it goes.
class CountedRow : public MenuItem {
public:
    ~CountedRow() override { EndLife(); }

    LRESULT HandleMessage(const Event& event) override {
        destroys += event.message == WM_DESTROY;
        return MenuItem::HandleMessage(event);
    }

    int destroys = 0;
};

/// Brings up the tip of the control at `point` as a resting pointer does; false if it never comes.
bool ShowToolTip(const WindowDriver& user, Point point, HWND tip) {
    const Rect frame = WindowBounds(user.window);
    SetCursorPos(frame.x + point.x, frame.y + point.y);
    user.MoveTo({point.x - 1, point.y});
    user.MoveTo(point);
    return PumpUntil([&] { return IsWindowVisible(tip) != FALSE; });
}

HWND ToolTipOf(const HostWindow& host) {
    return reinterpret_cast<HWND>(GetProperty(host.Handle(), HostProperty::ToolTipWindow));
}

bool IsToolTipPop(UINT message, LPARAM lParam) {
    return message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_POP;
}

class HostEnd : public HostTest {
protected:
    /// Attaches the host, shows its window and makes that the active one, as a tip needs.
    [[nodiscard]] static bool ShowOn(HostWindow& other, HWND window) {
        if (!other.Attach(window, PlainOptions())) return false;
        other.Show(WindowAnimation::None);
        SetForegroundWindow(window);
        return true;
    }
};
using HostEndFunction = std::function<void(std::unique_ptr<HostWindow>&, HWND)>;

/// The ways in which a host lets go of a window that lives on.
const std::pair<const char*, HostEndFunction> kLettingGo[] = {
    {"detached", [](auto& other, HWND) { other->Detach(); }},
    {"released", [](auto& other, HWND) { other.reset(); }},
};

// A host that lets go of its window passes over the controls whose end is under way, since a
// handler run by that end is at work. They must not stay live in a host that has gone.
TEST_F(HostEnd, LeavesNoControlLiveWhoseEndWasUnderWay) {
    const GuardedAllocations guarded;
    const std::pair<const char*, HostEndFunction> ends[] = {
        {"detached", [](auto& other, HWND) { other->Detach(); }},
        {"by the window's end", [](auto&, HWND owned) { DestroyWindow(owned); }},
        {"released", [](auto& other, HWND) { other.reset(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        const OwnedWindow owned = MakeWindow();
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(owned.Get(), PlainOptions()));
        CountedRow row;
        MenuItemRecord record;
        record.text = L"&Row";
        const ControlHandle handle = row.Create(owned.Get(), kBox, record);
        Bystander child;
        child.Create(handle, kBox);
        bool rowOutlivedTheHost = false;
        child.onDestroy = [&] {
            end(other, owned.Get());
            rowOutlivedTheHost = IsLive(handle);
            // What a handler may still send to the row that it holds.
            DispatchControlMessage(handle, ControlMessage::MouseEnter);
            DispatchControlMessage(handle, ControlMessage::Click);
        };
        row.Destroy();
        EXPECT_FALSE(rowOutlivedTheHost);
        EXPECT_EQ(row.destroys, 1);
        EXPECT_FALSE(row.IsCreated());
        EXPECT_FALSE(child.IsCreated());
    }
}

// Attached again by a handler that its release runs, the host would stay in the handle table after
// its memory had gone.
TEST_F(HostEnd, ARehomingHandlerCannotKeepAReleasedHost) {
    const GuardedAllocations guarded;
    const OwnedWindow first = MakeWindow();
    const OwnedWindow second = MakeWindow();
    for (const bool detachedFirst : {false, true}) {
        SCOPED_TRACE(detachedFirst ? "detached first" : "attached at once");
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(first.Get(), PlainOptions()));
        Bystander control;
        control.Create(first.Get(), kBox);
        HostWindow* const object = other.get();
        bool attached = true;
        control.onDestroy = [&] {
            if (detachedFirst) object->Detach();
            attached = object->Attach(second.Get(), PlainOptions());
        };
        other.reset();
        EXPECT_FALSE(attached);
        EXPECT_EQ(HostOf(second.Get()), HostHandle::None);
        EXPECT_EQ(HostOf(first.Get()), HostHandle::None);
        EXPECT_FALSE(control.IsCreated());
    }
}

// A host attached elsewhere lets go of its window first, and the handlers that this runs may
// release it, attach it to yet another window, or end or take the one that it was to hold.
TEST_F(HostEnd, AttachingElsewhereHoldsWhateverLettingGoRan) {
    const GuardedAllocations guarded;
    struct Windows {
        HWND target, third;
        HostWindow& rival;
    };
    const std::pair<const char*, std::function<void(std::unique_ptr<HostWindow>&, Windows)>>
        handlers[] = {
            {"released", [](auto& other, Windows) { other.reset(); }},
            {"attached to a third",
             [](auto& other, Windows windows) { other->Attach(windows.third, PlainOptions()); }},
            {"target taken",
             [](auto&, Windows windows) { windows.rival.Attach(windows.target, PlainOptions()); }},
            {"target ended", [](auto&, Windows windows) { DestroyWindow(windows.target); }},
        };
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        const OwnedWindow first = MakeWindow();
        const OwnedWindow target = MakeWindow();
        const OwnedWindow third = MakeWindow();
        HostWindow rival;
        std::unique_ptr<HostWindow> other = std::make_unique<Guarded<HostWindow>>();
        ASSERT_TRUE(other->Attach(first.Get(), PlainOptions()));
        Bystander control;
        control.Create(first.Get(), kBox);
        HostWindow* const object = other.get();
        control.onDestroy = [&] { handler(other, {target.Get(), third.Get(), rival}); };
        EXPECT_FALSE(object->Attach(target.Get(), PlainOptions()));
        EXPECT_EQ(HostOf(first.Get()), HostHandle::None);
        EXPECT_EQ(HostOf(target.Get()), rival.Handle());
        if (other) {
            // Attached only where a handler put it, and run from there.
            EXPECT_EQ(HostOf(third.Get()), other->Handle());
            SendMessageW(third.Get(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            other.reset();
        }
        EXPECT_EQ(HostOf(third.Get()), HostHandle::None);
        EXPECT_FALSE(control.IsCreated());
    }
}

// Until the host's procedure goes in, the window's own procedure hears of each change to its frame,
// and may end the window or the host there.
TEST_F(HostEnd, AttachHoldsWhatTheWindowsOwnProcedureDidMeanwhile) {
    const GuardedAllocations guarded;
    const std::pair<const char*, HostEndFunction> ends[] = {
        {"released", [](auto& other, HWND) { other.reset(); }},
        {"detached", [](auto& other, HWND) { other->Detach(); }},
        {"window ended", [](auto&, HWND owned) { DestroyWindow(owned); }},
    };
    for (const auto& [name, end] : ends) {
        for (const UINT heard : {WM_STYLECHANGED, WM_NCCALCSIZE}) {
            SCOPED_TRACE(testing::Message() << name << " at " << heard);
            // A border, so that one is stripped.
            const OwnedWindow owned = MakeWindow(kWindowSize, WS_POPUP | WS_BORDER);
            std::unique_ptr<HostWindow> other = std::make_unique<Guarded<HostWindow>>();
            HostWindow* const object = other.get();
            // It held another window before, whose procedure it must not hand to this one.
            ASSERT_TRUE(other->Attach(MakeWindow().Get(), PlainOptions()));
            bool armed = true;
            int moves = 0;
            const ForeignProcedure<0> own(owned.Get(), [&](UINT message, LPARAM) {
                if (message == heard && std::exchange(armed, false)) end(other, owned.Get());
                moves += message == WM_MOUSEMOVE;
            });
            EXPECT_FALSE(object->Attach(owned.Get(), PlainOptions()));
            EXPECT_FALSE(armed);
            EXPECT_EQ(HostOf(owned.Get()), HostHandle::None);
            if (other) {
                EXPECT_EQ(other->Handle(), HostHandle::None);
            }
            // Run by its own procedure again.
            SendMessageW(owned.Get(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            EXPECT_EQ(moves, IsWindow(owned.Get()) ? 1 : 0);
        }
    }
}

// A host attached while the window's end is under way would never be told of that end.
TEST_F(HostEnd, NoHostStaysWithAWindowThatIsGone) {
    const GuardedAllocations guarded;
    enum class Where { HostsHook, WindowsProcedureBehindAHost, WindowsProcedureAlone };
    for (const Where where :
         {Where::HostsHook, Where::WindowsProcedureBehindAHost, Where::WindowsProcedureAlone}) {
        SCOPED_TRACE(static_cast<int>(where));
        OwnedWindow owned = MakeWindow();
        const HWND target = owned.Get();
        HostWindow first;
        HostWindow second;
        std::vector<bool> attached;
        const auto attachSecond = [&](UINT message) {
            if (message != WM_DESTROY) return;
            first.Detach();
            attached.push_back(second.Attach(target, PlainOptions()));
        };
        const ForeignProcedure<0> own(target, [&](UINT message, LPARAM) {
            if (where != Where::HostsHook) attachSecond(message);
        });
        if (where != Where::WindowsProcedureAlone) {
            ASSERT_TRUE(first.Attach(target, PlainOptions()));
            first.SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM) {
                if (where == Where::HostsHook) attachSecond(message);
                return kUnhandled;
            });
        }
        owned.Reset();
        EXPECT_EQ(attached.size(), 1U);
        // Through a host the attempt is refused; without one nothing can tell, and the host lets go
        // at the window's very last message.
        if (where != Where::WindowsProcedureAlone) {
            EXPECT_FALSE(attached.at(0));
        }
        EXPECT_EQ(second.Handle(), HostHandle::None);
        EXPECT_EQ(first.Handle(), HostHandle::None);
    }
}

// The tooltip's notices reach the window's hooks, which may end the host while the host, or the
// system's tooltip inside it, is still at work.
TEST_F(HostEnd, ByANoticeOfTheToolTip) {
    const GuardedAllocations guarded;
    const std::pair<const char*, std::function<void(ProbeControl&, const WindowDriver&)>>
        hidings[] = {
            {"hidden by a press",
             [](auto&, const WindowDriver& user) {
                 user.Press({25, 45});
             }},
            {"replaced", [](ProbeControl& control, auto&) { control.ToolTip("新的"_t, true); }}};
    for (const auto& [name, hide] : hidings) {
        SCOPED_TRACE(name);
        const OwnedWindow owned = MakeWindow();
        const WindowDriver user(owned.Get());
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(ShowOn(*other, owned.Get()));
        ProbeControl control;
        control.Create(owned.Get(), kBox);
        control.ToolTip("提示"_t);
        const HWND tip = ToolTipOf(*other);
        ASSERT_TRUE(ShowToolTip(user, {25, 45}, tip));

        other->SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM lParam) {
            if (IsToolTipPop(message, lParam)) other.reset();
            return kUnhandled;
        });
        hide(control, user);
        EXPECT_EQ(other, nullptr);
        EXPECT_FALSE(control.IsCreated());
        EXPECT_FALSE(IsWindow(tip));
    }
}

// A press that ends on another control enters that one, which takes away the tip in view: here the
// pressed control's, which a loop in its release's handler has shown again.
TEST_F(HostEnd, ByANoticeOfTheToolTipAsAPressEndsOnAnotherControl) {
    const GuardedAllocations guarded;
    const OwnedWindow owned = MakeWindow();
    const WindowDriver user(owned.Get());
    std::unique_ptr<HostWindow> other = std::make_unique<Guarded<HostWindow>>();
    ASSERT_TRUE(ShowOn(*other, owned.Get()));
    ProbeControl pressed;
    ProbeControl released;
    pressed.Create(owned.Get(), kBox);
    released.Create(owned.Get(), {100, 40, 30, 30});
    pressed.ToolTip("提示"_t);
    const HWND tip = ToolTipOf(*other);
    ASSERT_TRUE(ShowToolTip(user, {25, 45}, tip));
    user.Press({25, 45});
    ASSERT_EQ(ControlFromParam(GetProperty(other->Handle(), HostProperty::PressedControl)),
              pressed.Handle());

    bool shownAgain = false;
    pressed.BindEvent(WM_LBUTTONUP, [&](const Event&) {
        shownAgain = ShowToolTip(user, {25, 45}, tip);
        other->SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM lParam) {
            if (IsToolTipPop(message, lParam)) other.reset();
            return kUnhandled;
        });
    });
    user.Release({115, 55});
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(other, nullptr);
    EXPECT_FALSE(pressed.IsCreated());
    EXPECT_FALSE(released.IsCreated());
    EXPECT_FALSE(IsWindow(tip));
}

// A procedure that went in front of the host's holds the host's code, and calls it or puts it back
// whenever it likes. Letting go must leave that procedure working, and no freed code in the chain.
TEST_F(HostEnd, LeavesAProcedureInFrontOfItsOwnWorking) {
    const GuardedAllocations guarded;
    for (const auto& [name, end] : kLettingGo) {
        for (const bool goesBeforeTheWindow : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << name << (goesBeforeTheWindow ? ", then the procedure goes" : ""));
            OwnedWindow owned = MakeWindow();
            int ownMoves = 0, laterMoves = 0;
            const ForeignProcedure<0> own(
                owned.Get(), [&](UINT message, LPARAM) { ownMoves += message == WM_MOUSEMOVE; });
            auto other = std::make_unique<HostWindow>();
            ASSERT_TRUE(other->Attach(owned.Get(), PlainOptions()));
            ForeignProcedure<1> later(
                owned.Get(), [&](UINT message, LPARAM) { laterMoves += message == WM_MOUSEMOVE; });
            later.removeAtTheEnd = true;
            const auto move = [&] { SendMessageW(owned.Get(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); };
            move();
            end(other, owned.Get());
            EXPECT_EQ(HostOf(owned.Get()), HostHandle::None);
            move();
            EXPECT_EQ(laterMoves, 2);
            EXPECT_EQ(ownMoves, 2);
            if (goesBeforeTheWindow) {
                later.Remove();
                move();
                EXPECT_EQ(laterMoves, 2);
                EXPECT_EQ(ownMoves, 3);
            }
            // At its last message the procedure puts back the host's code, and passes it that.
            owned.Reset();
        }
    }
}

// Such a procedure may end the window while it handles a message, and pass that message on to the
// code that it found after the window has gone.
TEST_F(HostEnd, AProcedureInFrontMayEndTheWindowAndThenPassItsMessageOn) {
    const GuardedAllocations guarded;
    for (const bool byTheTip : {false, true}) {
        for (const bool letGoBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << (byTheTip ? "the tip's notice" : "Escape")
                                            << (letGoBefore ? ", let go before" : ""));
            const OwnedWindow owned = MakeWindow();
            const HWND window = owned.Get();
            const WindowDriver user(window);
            auto other = std::make_unique<HostWindow>();
            ASSERT_TRUE(ShowOn(*other, window));
            ProbeControl control;
            control.Create(window, kBox);
            control.ToolTip("提示"_t);
            const HWND tip = ToolTipOf(*other);
            if (byTheTip) {
                ASSERT_TRUE(ShowToolTip(user, {25, 45}, tip));
            }

            const ForeignProcedure<1> front(window, [&](UINT message, LPARAM lParam) {
                if (byTheTip ? IsToolTipPop(message, lParam) : message == WM_KEYDOWN) {
                    DestroyWindow(window);
                }
            });
            if (letGoBefore) other->Detach();
            if (byTheTip) {
                control.ToolTip("新的"_t, true);
            } else {
                SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            EXPECT_FALSE(IsWindow(window));
            EXPECT_EQ(other->Handle(), HostHandle::None);
        }
    }
}

// The window's own procedure, behind the host's code, may send the window a message at its last
// one, as code that takes back its icons there does.
TEST_F(HostEnd, AMessageThatTheWindowSendsItselfAtItsEndReachesLiveCode) {
    const GuardedAllocations guarded;
    for (const bool frontGoesFirst : {false, true}) {
        SCOPED_TRACE(frontGoesFirst ? "the procedure in front went before" : "it goes at the end");
        OwnedWindow owned = MakeWindow();
        const HWND window = owned.Get();
        int heardAtTheEnd = 0;
        const ForeignProcedure<0> own(window, [&](UINT message, LPARAM) {
            if (message == WM_NCDESTROY) SendMessageW(window, WM_APP, 0, 0);
            heardAtTheEnd += message == WM_APP;
        });
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(window, PlainOptions()));
        ForeignProcedure<1> front(window);
        front.removeAtTheEnd = true;
        other.reset();
        if (frontGoesFirst) front.Remove();
        owned.Reset();
        EXPECT_EQ(heardAtTheEnd, 1);
    }
}

// Two procedures in front of the host's, of which the first goes first and so cuts the second out
// of the chain. The second, going later, puts the first back, which passes on to the host's code.
TEST_F(HostEnd, ProceduresThatGoOutOfOrderFindTheHostsCodeStillThere) {
    const GuardedAllocations guarded;
    for (const auto& [name, end] : kLettingGo) {
        SCOPED_TRACE(name);
        OwnedWindow owned = MakeWindow();
        const HWND window = owned.Get();
        int ownMessages = 0;
        const ForeignProcedure<0> own(
            window, [&](UINT message, LPARAM) { ownMessages += message == WM_APP; });
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(window, PlainOptions()));
        ForeignProcedure<1> first(window);
        ForeignProcedure<2> second(window);
        first.Remove();
        end(other, window);
        second.Remove();
        SendMessageW(window, WM_APP, 0, 0);
        EXPECT_EQ(ownMessages, 1);
        owned.Reset();
    }
}

/// Bytes of executable memory that the process has committed.
std::size_t ExecutableBytes() {
    std::size_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<const char*>(nullptr);
         VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE &&
            region.Protect == PAGE_EXECUTE_READWRITE) {
            bytes += region.RegionSize;
        }
    }
    return bytes;
}

// Each round a host attaches, a procedure goes in front of its code, the host lets go, and the
// procedure goes as the rules allow, putting back what it found. However many rounds, a message
// crosses as many procedures, and the window keeps as much code, as after the first.
TEST_F(HostEnd, RoundsOfLettingGoLeaveTheChainAndTheCodeAsTheyWere) {
    constexpr int kRounds = 300;
    const OwnedWindow owned = MakeWindow();
    const HWND window = owned.Get();
    std::uintptr_t reached = 0;
    const ForeignProcedure<0> own(window, [&](UINT message, LPARAM) {
        const char here = 0;
        if (message == WM_APP) reached = reinterpret_cast<std::uintptr_t>(&here);
    });
    /// How far down the stack a message sent now reaches the window's own procedure.
    const auto depth = [&] {
        const char here = 0;
        SendMessageW(window, WM_APP, 0, 0);
        return reinterpret_cast<std::uintptr_t>(&here) - reached;
    };
    std::vector<std::uintptr_t> depths;
    std::size_t firstBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(window, PlainOptions()));
        ForeignProcedure<1> front(window);
        kLettingGo[round % std::size(kLettingGo)].second(other, window);
        front.Remove();
        depths.push_back(depth());
        if (round == 0) firstBytes = ExecutableBytes();
    }
    EXPECT_EQ(*std::ranges::max_element(depths), depths.front());
    EXPECT_LE(ExecutableBytes(), firstBytes);
}

// Taking away the tip in view sends its notice to the window, whose hooks may end the control
// that is to have the tip, or attach the host again here or elsewhere.
TEST_F(HostEnd, NoTipIsAddedForAControlThatANoticeOfTheTipEnded) {
    const GuardedAllocations guarded;
    const OwnedWindow elsewhere = MakeWindow();
    using Handler = std::function<void(HostWindow&, std::unique_ptr<ProbeControl>&, HWND)>;
    const std::pair<const char*, Handler> handlers[] = {
        {"released", [](auto&, auto& entered, HWND) { entered.reset(); }},
        {"attached again",
         [](HostWindow& other, auto&, HWND window) {
             other.Detach();
             other.Attach(window, PlainOptions());
         }},
        {"attached elsewhere",
         [&](HostWindow& other, auto&, HWND) { other.Attach(elsewhere.Get(), PlainOptions()); }},
    };
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        const OwnedWindow owned = MakeWindow();
        const WindowDriver user(owned.Get());
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(ShowOn(*other, owned.Get()));
        ProbeControl tipped;
        tipped.Create(owned.Get(), {20, 40, 60, 30});
        tipped.ToolTip("下面"_t);
        // Over the tipped one, so that the pointer enters it without leaving that.
        auto entered = std::make_unique<ProbeControl>();
        entered->Create(owned.Get(), {50, 40, 30, 30});
        entered->ToolTip("上面"_t);
        ASSERT_TRUE(ShowToolTip(user, {25, 45}, ToolTipOf(*other)));

        bool armed = true;
        other->SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM lParam) {
            if (IsToolTipPop(message, lParam) && std::exchange(armed, false)) {
                handler(*other, entered, owned.Get());
            }
            return kUnhandled;
        });
        user.MoveTo({60, 45});
        EXPECT_FALSE(armed);
        const HWND tip = ToolTipOf(*other);
        EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
        other->SetMessageHook(nullptr);
    }
}

class ResultListEnd : public HostTest {
protected:
    ResultListEnd() { Open(); }
    void TearDown() override { SharedPicture().Clear(); }
};

TEST_F(ResultListEnd, StopsOnceAHandlerHasReleasedIt) {
    const GuardedAllocations guarded;
    auto list = std::make_unique<ResultList>();
    list->BindEvent(WM_CREATE, [&](const Event&) { list.reset(); });
    list->Create(window);
    EXPECT_EQ(list, nullptr);

    // Its old rows go through the window, whose hooks see that.
    list = std::make_unique<ResultList>();
    list->Create(window);
    list->ShowRows(std::vector<LimitUpRow>(2));
    host.SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM) {
        if (message >= HostMessage::RequestFocus) list.reset();
        return kUnhandled;
    });
    list->ShowRows(std::vector<LimitUpRow>(3));
    host.SetMessageHook({});
    EXPECT_EQ(list, nullptr);
}

TEST_F(ResultListEnd, GivesBackItsImageListWhenItGoes) {
    // The first list may leave what the system keeps for any image list.
    ResultList().Create(window);
    const int before = CountGdiObjects(OBJ_MEMDC);
    auto list = std::make_unique<ResultList>();
    list->Create(window);
    list->Destroy();
    EXPECT_EQ(CountGdiObjects(OBJ_MEMDC), before) << "destroyed";
    list->Create(window);
    list.reset();
    EXPECT_EQ(CountGdiObjects(OBJ_MEMDC), before) << "released";
}

#ifdef LIMITUP_CHECKED
/// Adds a member and forgets to end its life before that goes.
struct Forgetful : ProbeControl {
    std::vector<int> member{1, 2, 3};
};

TEST_F(HostEnd, AClassThatForgetsToEndItsLifeStopsTheCheckedBuildAtOnce) {
    Open();
    EXPECT_DEATH(
        {
            Forgetful control;
            control.Create(window, kBox);
        },
        "went without ending its life");
    Forgetful uncreated;
}
#endif

// A stale pointer to a guarded object must fault, however many objects have come and gone since.
TEST(GuardedObject, IsNeverHandedOutAgain) {
    std::set<const void*> seen;
    for (int i = 0; i < 300; ++i) {
        const auto* object = new Guarded<ProbeControl>;
        ASSERT_TRUE(seen.insert(object).second) << i;
        delete object;
    }
#ifdef LIMITUP_CHECKED
    EXPECT_DEATH(
        {
            auto* const object = new Guarded<ProbeControl>;
            delete object;
            for (int i = 0; i < 100; ++i) delete new Guarded<ProbeControl>;
            static_cast<void>(*reinterpret_cast<volatile const char*>(Identity(object)));
        },
        "Crash: exception");
#endif
}

}  // namespace
}  // namespace limitup
