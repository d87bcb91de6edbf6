/*
 * Puts the library and the main window under heavy or hostile use and checks that nothing crashes
 * or stays behind. The heap guard is proved first, since the control and random input tests after
 * it rely on it to turn a misuse of memory into a crash. The endurance tests share one path: a
 * reply is queued at a loopback server, the search button is clicked, and the rows then in the
 * list are counted, while a timer closes error boxes. Their object counts are compared with a
 * baseline taken after a first round, because that round may create objects that last.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/http_client.h"
#include "app/main_window.h"
#include "runtime/text_operations.h"
#include "stress/bystander.h"
#include "stress/guarded.h"
#include "stress/unruly_window.h"
#include "support/gdi_census.h"
#include "support/host_fixture.h"
#include "support/loopback_server.h"
#include "support/probe_control.h"
#include "support/sample_replies.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit/edit_box.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

// The fallback serves only when the variable is unset. Text that is no number reads as 0, so a bad
// event count runs no seeds at all.
int NumberFromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

#ifdef LIMITUP_CHECKED

/// The same pointer, where the compiler cannot see that it is.
volatile char* Hidden(volatile char* pointer) {
    // The variable itself is volatile, not just what it points to, so its value must be read back
    // from memory and cannot be traced to the argument.
    volatile char* volatile hidden = pointer;
    return hidden;
}

/// Each misuse must fault where it happens, and not damage memory that a later use trips over.
TEST(GuardedHeap, FaultsAtTheMisuseItself) {
    using Misuse = void (*)(volatile char*);
    // The blocks are 39 bytes long, which rounds up to 48 in steps of 16. Index 39 is thus the
    // first byte of padding and index 48 the first byte beyond it.
    const std::pair<const char*, Misuse> misuses[] = {
        {"a read after delete",
         [](volatile char* block) {
             delete[] block;
             static_cast<void>(block[0]);
         }},
        {"a write after delete",
         [](volatile char* block) {
             delete[] block;
             block[5] = 1;
         }},
        {"a write past the padding", [](volatile char* block) { block[48] = 1; }},
        {"a write into the padding, found by its delete",
         [](volatile char* block) {
             block[39] = 1;
             delete[] block;
         }},
        {"a double delete",
         [](volatile char* block) {
             delete[] block;
             delete[] Hidden(block);
         }},
        {"a delete of what was never new",
         [](volatile char* block) { delete[] Hidden(block + 16); }},
    };
    for (const auto& [name, misuse] : misuses) {
        SCOPED_TRACE(name);
        // A death test runs its statement in a child process, so the loop outlives each crash. The
        // guard is made inside the statement, before the block that it is to watch.
        EXPECT_DEATH(
            {
                const GuardedAllocations guarded;
                misuse(new char[39]);
            },
            "Crash: exception");
    }
    // A correct pair of new and delete must pass, or the deaths above would prove nothing about
    // the misuses.
    const GuardedAllocations guarded;
    delete[] new char[39];
}

#endif

using ReleasedControl = HostTest;

// A control's members go before the part that all controls share. The handlers that its end runs
// must meet the control whole, so it ends its life before they go.
TEST_F(ReleasedControl, IsWholeWhileItsChildrenGo) {
    Open();
    const GuardedAllocations guarded;
    const RectF bounds{10, 10, 200, 150};
    const auto list = [&] {
        auto control = std::make_unique<ListView>();
        control->Create(window, bounds, ListViewOptions{});
        control->InsertColumn({});
        control->InsertRow({.text = "行"_t});
        return control;
    };
    const auto page = [&] {
        auto control = std::make_unique<EditBox>();
        control->Create(
            window, bounds,
            EditOptions{
                .text = "一行\r\n二行"_t, .multiLine = true, .scrollStyle = ScrollStyle::Both});
        return control;
    };
    const auto combo = [&] {
        auto control = std::make_unique<ComboBox>();
        control->Create(window, bounds, ComboBoxOptions{.items = {"一"_t}, .editable = true});
        return control;
    };
    const TextValue lines = RepeatText(40, "一行很长的文字\r\n"_t);
    const std::vector<
        std::pair<std::function<std::unique_ptr<ControlBase>()>, std::function<void(ControlBase&)>>>
        cases = {{list,
                  [](ControlBase& control) {
                      auto& view = static_cast<ListView&>(control);
                      view.InsertColumn({.width = 400});
                      for (int row = 0; row < 30; ++row) view.InsertRow({.text = "行"_t});
                      view.EnsureVisible(29);
                  }},
                 {page,
                  [&](ControlBase& control) {
                      static_cast<EditBox&>(control).Text(lines, CaretPlace::End);
                  }},
                 {combo, [](ControlBase& control) {
                      auto& box = static_cast<ComboBox&>(control);
                      box.InsertItem(0, "二"_t);
                      box.Text("三"_t);
                  }}};
    for (const auto& [make, use] : cases) {
        std::unique_ptr<ControlBase> control = make();
        ControlBase* const object = control.get();
        // While an object is destroyed its dynamic type falls back towards the base class, one
        // destructor at a time. The type is noted now, so that the handler can tell whether the
        // derived part is still there.
        const std::type_info& type = typeid(*object);
        const ControlHandle handle = object->Handle();
        Bystander bystander;
        // Created inside the control, so the control's end also ends the bystander and runs its
        // handler.
        bystander.Create(handle, {20, 20, 10, 10});
        bool metWhole = false;
        // The handler goes through the raw pointer because reset() empties the unique_ptr before
        // it deletes the object.
        bystander.onDestroy = [&] {
            metWhole = Resolve(handle) == object && typeid(*object) == type;
            use(*object);
        };
        control.reset();
        EXPECT_TRUE(metWhole);
        EXPECT_FALSE(IsLive(handle));
        EXPECT_FALSE(bystander.IsCreated());
    }
}

using RandomInput = HostTest;

// For a long run, set LIMITUP_STRESS_EVENTS, LIMITUP_STRESS_SEED and LIMITUP_TEST_SECONDS. A seed
// fixes the input but not when real timers fire, so a failure may take several runs to come back.
TEST_F(RandomInput, NeverCrashesHangsOrLeaks) {
    constexpr int kEventsPerSeed = 2000;
    const int first = NumberFromEnvironment("LIMITUP_STRESS_SEED", 1);
    // Whole seeds only: 6000 events make 3 seeds, 5000 make 2, and fewer than 2000 make none.
    const int seeds = NumberFromEnvironment("LIMITUP_STRESS_EVENTS", 6000) / kEventsPerSeed;
    const GuardedAllocations guarded;
    // The library's owners do not count the device contexts that the system makes for it. The
    // first seed may make some that last.
    std::optional<int> memoryDcs;
    for (int seed = first; seed < first + seeds; ++seed) {
        // Beforehand, since a crash leaves no time for it.
        std::printf("seed %d\n", seed);
        // Buffered text would be lost with the process in a crash.
        std::fflush(stdout);
        SCOPED_TRACE(seed);
        {
            // Declared before the window, so it is destroyed after it, when the window has let go
            // of what it held.
            const LeakCheck leakCheck;
            UnrulyWindow unruly(seed);
            unruly.Play(kEventsPerSeed);
            // A run without mischief or popups would pass without having tested them.
            EXPECT_GT(unruly.Mischiefs(), 0);
            EXPECT_GT(unruly.PopupEvents(), 0);
        }
        const int left = CountGdiObjects(OBJ_MEMDC);
        // On the first seed the optional is empty and the count is compared with itself. After
        // that each seed must match the one before: if the first leaves 4, the second must leave 4
        // too.
        EXPECT_EQ(left, memoryDcs.value_or(left)) << "memory device contexts were left alive";
        memoryDcs = left;
    }
}

/// The real main window, with the limit-up pool chosen and a real server behind it.
class Endurance : public HostTest {
protected:
    static constexpr Point kSelector{60, 20};
    static constexpr Point kSearchButton{380, 20};

    void SetUp() override {
        // Both variables are set before OnCreated, so the main window comes up with them in place.
        SetEnvironmentVariableW(L"LIMITUP_HOST", TextToUtf16(server.Host()).c_str());
        SetEnvironmentVariableW(L"LIMITUP_TOKEN", std::wstring(32, L'0').c_str());
        window = owned_.Get();
        main_.OnCreated(window);
        At<ComboBox>(kSelector).CurrentIndex(2);
        // A message box runs its own loop and holds up the click that raised it. That loop still
        // dispatches timers, so the callback can close the box and let the test go on.
        dismisser_.Start(window, 1, 20, DismissMessageBox);
    }

    void TearDown() override { SharedPicture().Clear(); }

    template <class Control>
    Control& At(Point point) const {
        // Points are relative to the window's corner and are turned into screen coordinates here.
        // A control of the requested type must lie there, since the result is dereferenced.
        const Rect frame = WindowBounds(window);
        return *Resolve<Control>(
            ControlAtCursor(window, Point{frame.x + point.x, frame.y + point.y}));
    }

    /// Answers how many rows the reply gave.
    int Search(const std::string& body) {
        // Queued before the click that asks for it. The rows are read as soon as the click
        // returns, so the search must be over by then.
        server.ReplyNext(HttpReply(200, body));
        Click(kSearchButton);
        return At<ListView>({500, 300}).RowCount();
    }

    /// The button's fade holds a snapshot, which is no leak.
    int SettledObjectCount() const {
        const ControlBase& button = At<ImageButton>(kSearchButton);
        EXPECT_TRUE(PumpUntil([&] { return !StateOf(button.Handle())->snapshot; }));
        Pump();
        return LiveObject::Count();
    }

    // Static because a timer callback is given no object. It carries over between searches, so a
    // test sets it to zero before the search whose messages it counts.
    static inline int messagesShown = 0;
    LoopbackServer server;

private:
    static void CALLBACK DismissMessageBox(HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowW(nullptr, L"错误");
        if (!box || !IsWindowVisible(box)) return;
        ++messagesShown;
        EndDialog(box, IDOK);
    }

    // Members are destroyed in reverse order: the timer, then the window, then main_, which is
    // therefore still there while its window ends. The server, declared earlier, outlasts all
    // three.
    MainWindow main_;
    OwnedWindow owned_ = MakeWindow(MainWindow::kSize);
    WindowTimer dismisser_;
};

TEST_F(Endurance, HostileRepliesEndInRowsOrAMessage) {
    const OddReply odd = ReplyWithOddValues();
    EXPECT_EQ(Search(odd.body), odd.rowCount);
    Click({500, 300});
    Wheel(-odd.rowCount / 3);

    EXPECT_EQ(Search(ReplyWithMember("n", '"' + std::string(1 << 20, 'x') + '"')), 1);
    MoveTo({170, 90});

    messagesShown = 0;
    // Cut off in the middle of the JSON, the reply must give no rows and exactly one message.
    EXPECT_EQ(Search(SampleReply(170).substr(0, 9000)), 0);
    EXPECT_EQ(messagesShown, 1);

    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        std::printf("seed %u\n", seed);
        std::fflush(stdout);
        messagesShown = 0;
        const int rows = Search(MutatedReply(seed));
        // A mutated reply may still parse, so rows alone, a message alone or neither will do. Only
        // both together fail, such as 5 rows and 1 message.
        EXPECT_TRUE(rows == 0 || messagesShown == 0) << seed;
    }
}

TEST_F(Endurance, AHundredThousandRowsCanBeScrolledToTheirEnd) {
    // Codes alone, since a hundred thousand whole stocks would be more than a reply may hold.
    std::string reply = R"({"data":{"pool":[)";
    for (int row = 1; row <= 100'000; ++row) {
        char code[16];
        // Six digits keep every entry at 15 characters with its comma, about 1.5 million in all.
        std::snprintf(code, sizeof code, "%06d", row);
        reply += R"({"c":")" + std::string(code) + R"("},)";
    }
    // Overwrites the comma after the last entry, which JSON does not allow, with the bracket that
    // closes the array.
    reply.back() = ']';
    reply += "}}";
    ASSERT_LT(reply.size(), kLargestResponseBody);
    ASSERT_EQ(Search(reply), 100'000);
    ListView& list = At<ListView>({500, 300});
    list.EnsureVisible(100'000);
    // Asks for the row found near the bottom of the view, so it checks where the list scrolled to
    // and not just what it stores.
    EXPECT_EQ(list.CellText(list.HitTest({500, 625}).row, 2), "100000"_t);
}

TEST_F(Endurance, AThousandSearchesLeaveNothingBehind) {
    const auto search = [&](int seed) { return Search(SampleReply(1, seed)); };
    search(0);
    const int before = SettledObjectCount();
    for (int seed = 1; seed <= 1000; ++seed) ASSERT_EQ(search(seed), 1);
    EXPECT_EQ(SettledObjectCount(), before);
    // The search before the baseline counts too: 1 + 1000.
    EXPECT_EQ(server.Requests().size(), 1001U);
}

TEST_F(Endurance, AThousandDropDownsLeaveNothingBehind) {
    int opened = 0;
    At<ComboBox>(kSelector).SetOnDropDown([&] {
        // Put off to the message loop, so that the list's window can be found by then. Escape
        // closes it, and the next click opens it anew.
        RunFromLoop([&] {
            const HWND list = FindWindowW(Kv_DirectUI, L"Kv_DirectUI_Combox");
            // Posting to a null window succeeds, as it goes to the thread's own queue, so the
            // handle is tested as well before the opening counts.
            opened += PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0) && list;
        });
    });
    Click(kSelector);
    const int before = SettledObjectCount();
    for (int i = 0; i < 1000; ++i) Click(kSelector);
    EXPECT_EQ(SettledObjectCount(), before);
    EXPECT_EQ(opened, 1001);
}

}  // namespace
}  // namespace limitup
