#include "app/main_window.h"

#include "app/http_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "runtime/program.h"
#include "support/host_fixture.h"
#include "support/loopback_server.h"
#include "support/sample_replies.h"
#include "ui/host/popup_window.h"

namespace limitup {
namespace {

using testing::ElementsAre;

constexpr Point kOnSelector{60, 24};
constexpr Point kOnDateBox{280, 24};
constexpr Point kOnSearch{390, 24};
constexpr int kLimitUpPool = 2;

/// The middle of one of the calendar's cells. Its header is row -1.
constexpr Point CalendarCell(int column, int row) {
    return {242 + column * 30 - 15, 35 + (row + 1) * 20 + 10};
}

class MainWindowTest : public HostTest {
protected:
    MainWindowTest() {
        SetSettings(TextToUtf16(server.Host()).c_str(), L"0123456789abcdef0123456789abcdef");
        LoadMainWindow({.width = MainWindow::kSize.width, .height = MainWindow::kSize.height});
        window = MainWindowHandle();
        frame.Reset(window);
        application.OnCreated(window);
        SetForegroundWindow(window);
        Pump();
    }

    ~MainWindowTest() override {
        SetSettings(nullptr, nullptr);
        SharedPicture().Clear();
    }

    static void SetSettings(const wchar_t* serviceHost, const wchar_t* token) {
        SetEnvironmentVariableW(L"LIMITUP_HOST", serviceHost);
        SetEnvironmentVariableW(L"LIMITUP_TOKEN", token);
    }

    /// The window's one control of that class.
    template <class Control>
    Control& The() const {
        const auto isOne = [](ControlHandle control) { return Resolve<Control>(control); };
        return *Resolve<Control>(*std::ranges::find_if(State().topLevel, isOne));
    }

    /// Runs the action from whichever message loop is running once the condition holds.
    static void When(std::function<bool()> condition, std::function<void()> action) {
        RunFromLoop([=] { condition() ? action() : When(condition, action); });
    }

    void PickPool(int index) const {
        const auto openList = [] { return FindWindowW(Kv_DirectUI, L"Kv_DirectUI_Combox"); };
        When(openList, [=] { WindowDriver(openList()).Click({50, 19 * index - 9}); });
        Click(kOnSelector);
        ASSERT_EQ(The<ComboBox>().CurrentIndex(), index);
    }

    /// Searches, and has the service hold its reply back until the user has acted. False when the
    /// system dispatches no message while it waits.
    bool SearchWhile(std::function<void()> act, const std::string& reply) {
        const auto acted = std::make_shared<std::promise<void>>();
        const std::shared_future<void> done = acted->get_future();
        const auto within = [done](int seconds) {
            return done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
        };
        const auto asked = std::make_shared<std::atomic<bool>>();
        server.RespondNext([=](const RecordedRequest&) {
            *asked = true;
            within(10);
            *asked = false;
            return reply;
        });
        When([=] { return asked->load(); },
             [=] {
                 act();
                 acted->set_value();
             });
        The<ComboBox>().CurrentIndex(kLimitUpPool);
        Click(kOnSearch);
        return within(0);
    }

    std::vector<std::string> DatesAskedFor() const {
        std::vector<std::string> dates;
        for (const RecordedRequest& request : server.Requests()) {
            const std::string rest = request.line.substr(request.line.rfind('=') + 1);
            dates.push_back(rest.substr(0, rest.find(' ')));
        }
        return dates;
    }

    LoopbackServer server{HttpReply(200, SampleReply(3))};
    MainWindow application;
    OwnedWindow frame;
};

TEST(DateText, HasEightDigits) {
    EXPECT_EQ(FormatDateText(MakeDateTime(2024, 3, 9, 23, 59, 59)), "20240309"_t);
    EXPECT_EQ(FormatDateText(MakeDateTime(2024, 10, 10)), "20241010"_t);
}

TEST_F(MainWindowTest, OnlyTheLimitUpPoolAsksTheServiceAndTheOthersKeepItsRows) {
    const std::string today = The<EditBox>().Text().Bytes();
    Click(kOnSearch);
    PickPool(kLimitUpPool);
    server.ReplyNext(HttpReply(200, SampleReply(2)));
    Click(kOnSearch);
    for (const int other : {1, 3, 4, 5, 6}) {
        PickPool(other);
        Click(kOnSearch);
    }
    EXPECT_THAT(DatesAskedFor(), ElementsAre(today, today));
    EXPECT_EQ(The<ListView>().RowCount(), 2);
}

TEST_F(MainWindowTest, TheDateBoxIsEmptiedByTheFocusAndFilledByAnyPressOnTheCalendar) {
    const MonthCalendar& calendar = The<MonthCalendar>();
    const EditBox& dateBox = The<EditBox>();
    EXPECT_FALSE(calendar.Visible());

    const DateTimeValue lastYear = AddToTime(calendar.SelectedDate(), DateUnit::Year, -1);
    const DateTimeValue first = MakeDateTime(YearOf(lastYear), MonthOf(lastYear), 1);
    const std::pair<Point, DateTimeValue> presses[] = {{CalendarCell(1, -1), lastYear},
                                                       {CalendarCell(DayOfWeek(first), 1), first},
                                                       {CalendarCell(8, 5), first}};
    for (const auto& [spot, date] : presses) {
        Click(kOnDateBox);
        Type(L"1");
        EXPECT_EQ(dateBox.Text(), TextValue());
        ASSERT_TRUE(calendar.Visible());
        // Without a pause, or the header's button would repeat.
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            SendMessageW(window, message, 0, MAKELPARAM(spot.x, spot.y));
        }
        EXPECT_EQ(dateBox.Text(), FormatDateText(date));
        EXPECT_FALSE(calendar.Visible());
    }
}

TEST_F(MainWindowTest, LeavingTheDateBoxClosesTheCalendarAndAsksForNoDate) {
    Click(kOnDateBox);
    Key(VK_TAB);
    EXPECT_FALSE(The<MonthCalendar>().Visible());
    EXPECT_TRUE(The<ComboBox>().HasFocus());
    PickPool(kLimitUpPool);
    EXPECT_THAT(DatesAskedFor(), ElementsAre(""));
}

TEST_F(MainWindowTest, NoSecondRequestStartsWhileOneWaits) {
    if (!SearchWhile([&] { Click(kOnSearch); }, HttpReply(200, SampleReply(5)))) GTEST_SKIP();
    EXPECT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(The<ListView>().RowCount(), 5);
    Click(kOnSearch);
    EXPECT_EQ(The<ListView>().RowCount(), 3);
}

// The request object swallows the quit message; a pump that relied on it would never return.
TEST_F(MainWindowTest, ClosingWhileItWaitsEndsTheProgramBeforeTheReplyAndWithoutAMessage) {
    const int threadsBefore = HttpClient::RequestThreadsRunning();
    const auto pumpEnded = std::make_shared<std::promise<void>>();
    const std::shared_future<void> ended = pumpEnded->get_future();
    const auto asked = std::make_shared<std::atomic<bool>>();
    const auto answered = std::make_shared<std::atomic<bool>>();
    server.RespondNext([=](const RecordedRequest&) {
        *asked = true;
        // Within the time-out, so that a program that misses the quit message gets the reply.
        *answered = ended.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        return HttpReply(500);
    });
    RunFromLoop([&] {
        When([=] { return asked->load(); }, [&] { SendMessageW(window, WM_CLOSE, 0, 0); });
        The<ComboBox>().CurrentIndex(kLimitUpPool);
        Click(kOnSearch);
    });
    MessagePump();
    pumpEnded->set_value();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(*answered) << "The program waited for the reply.";
    EXPECT_TRUE(PumpUntil([&] { return HttpClient::RequestThreadsRunning() <= threadsBefore; }))
        << "The thread of the request that was given up still runs.";
}

}  // namespace
}  // namespace limitup
