// Times the result list beside the system's own list control, taking turns, and prints the medians
// (the fastest turns, for the growth of a fill) as "name ratio" followed by the two times. Every
// timing ends when the message queue is empty. What the figures depend on most comes first: the
// processor, and whether the list draws its texts from remembered glyphs.

#include <intrin.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/limit_up_request.h"
#include "app/main_window.h"
#include "resources/pictures.h"
#include "runtime/program.h"
#include "runtime/system.h"
#include "support/sample_replies.h"
#include "system_list.h"
#include "ui/host/popup_window.h"

namespace limitup {
namespace {

constexpr int kUsualRows = 170;
constexpr int kManyRows = 10'000;
constexpr int kMostRows = 100'000;
constexpr int kRounds = 15;
constexpr int kGrowthRounds = 5;
/// A long fill is more often caught by a slow spell of the machine.
constexpr int kFillGrowthRounds = 10;
constexpr int kNotches = 20;
constexpr int kHoveredRows = 20;

/// The times that one thing took, in milliseconds.
class Samples {
public:
    void Time(const auto& action, double share = 1) {
        const auto start = std::chrono::steady_clock::now();
        action();
        ProcessPendingMessages();
        GdiFlush();
        const std::chrono::duration<double, std::milli> taken =
            std::chrono::steady_clock::now() - start;
        times_.push_back(taken.count() * share);
    }

    double Median() {
        std::ranges::sort(times_);
        return times_[times_.size() / 2];
    }

    double Fastest() const { return std::ranges::min(times_); }

private:
    std::vector<double> times_;
};

struct Figure {
    const char* name;
    Samples ours;
    Samples reference;

    void Print() { Print(ours.Median(), reference.Median()); }
    /// For a few long turns, of which a slow spell of the machine could take the middle one: what
    /// else runs there only ever adds time.
    void PrintFastest() { Print(ours.Fastest(), reference.Fastest()); }

private:
    void Print(double our, double their) const {
        std::printf("%s %.2f   %.4g ms   %.4g ms\n", name, our / their, our, their);
    }
};

/// The application's list in a window like the application's.
class OurList {
public:
    OurList() {
        host_.Attach(Window(),
                     {.image = pictures::kSkin, .caption = CaptionFlags::Close, .edgeGlow = false});
        list_.Create(Window());
        host_.Show(WindowAnimation::None);
        host_.FocusControl(list_.Handle());
    }

    HWND Window() const { return window_.Get(); }
    const ListView& List() const { return list_; }

    void Fill(const std::string& reply) { list_.ShowRows(ReadLimitUpReply(BytesOf(reply)).rows); }
    void Wheel(int delta) const { SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); }
    void Hover(int row) const {
        const Rect place = list_.Layout().RowRect(row);
        SendMessageW(Window(), WM_MOUSEMOVE, 0,
                     MAKELPARAM(300, list_.Top() + place.y + place.height / 2));
    }

private:
    OwnedWindow window_ = CreatePopupWindow(
        nullptr,
        {.x = 0, .y = 0, .width = MainWindow::kSize.width, .height = MainWindow::kSize.height});
    HostWindow host_;
    ResultList list_;
};

/// A reply that no earlier one has shared its texts with.
std::string FreshReply(int rows) {
    static std::uint32_t seed = 0;
    return SampleReply(rows, ++seed);
}

std::vector<SystemList::Row> WideRows(const std::string& reply) {
    std::vector<SystemList::Row> rows;
    for (const LimitUpRow& row : ReadLimitUpReply(BytesOf(reply)).rows) {
        std::ranges::transform(row, rows.emplace_back().begin(),
                               [](const TextValue& cell) { return TextToUtf16(cell); });
    }
    return rows;
}

std::string ProcessorName() {
    constexpr int kFirstNameLeaf = 0x80000002;
    constexpr int kNameLeaves = 3;
    std::array<int, 4> leaf{};
    __cpuid(leaf.data(), kFirstNameLeaf & ~0xFFFF);
    if (leaf[0] < kFirstNameLeaf + kNameLeaves - 1) return "an unnamed processor";
    std::string name;
    for (int index = 0; index < kNameLeaves; ++index) {
        __cpuid(leaf.data(), kFirstNameLeaf + index);
        name.append(reinterpret_cast<const char*>(leaf.data()), sizeof leaf);
    }
    name.resize(std::strlen(name.c_str()));
    return name.substr(std::min(name.find_first_not_of(' '), name.size()));
}

void BringForward(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ProcessPendingMessages();
}

void TimeNotches(Samples& samples, const auto& list) {
    for (int notch = 0; notch < kNotches; ++notch) samples.Time([&] { list.Wheel(-WHEEL_DELTA); });
}

void CompareWithTheSystem(OurList& ours) {
    const SystemList system(ours.List());
    Figure fill{"fill"}, wheel{"wheel"}, hover{"hover"};
    for (int round = 0; round < kRounds; ++round) {
        const std::string reply = FreshReply(kUsualRows);
        BringForward(ours.Window());
        fill.ours.Time([&] { ours.Fill(reply); });
        for (int row = 1; row <= kHoveredRows; ++row) hover.ours.Time([&] { ours.Hover(row); });
        TimeNotches(wheel.ours, ours);

        auto rows = WideRows(reply);
        BringForward(system.Window());
        fill.reference.Time([&] { system.Fill(rows); });
        for (int row = 1; row <= kHoveredRows; ++row) {
            hover.reference.Time([&] { system.RedrawRows(row - 1, row); });
        }
        TimeNotches(wheel.reference, system);
    }
    const ListLayout layout = ours.List().Layout();
    if (system.RowHeight() != layout.RowRect(1).height ||
        system.TopRow() != layout.VisibleRows().first) {
        std::puts("The two lists did not do the same work.");
        std::exit(EXIT_FAILURE);
    }
    for (Figure* figure : {&fill, &wheel, &hover}) figure->Print();
}

// The machine's speed drifts over seconds, so the two sides of a growth figure take turns closely.
void CompareSizes(OurList& ours) {
    Figure wheel{"wheel-growth"}, fill{"fill-growth"};
    const auto timeFill = [&](Samples& samples, int rows) {
        const std::string reply = FreshReply(rows);
        // Freeing the rows of the round before is no part of this one.
        ours.Fill({});
        samples.Time([&] { ours.Fill(reply); }, 1.0 / rows);
    };
    // The first long fill grows the heap, which later ones find grown.
    ours.Fill(FreshReply(kMostRows));
    for (int round = 0; round < kFillGrowthRounds; ++round) {
        timeFill(fill.reference, kManyRows);
        timeFill(fill.ours, kMostRows);
        timeFill(fill.reference, kManyRows);
    }

    OurList few;
    few.Fill(FreshReply(kUsualRows));
    ours.Fill(FreshReply(kMostRows));
    for (int notch = 0; notch < kGrowthRounds * kNotches; ++notch) {
        // Down and back up again, so that the short list has rows to go to as well.
        const int delta = notch / kNotches % 2 == 0 ? -WHEEL_DELTA : WHEEL_DELTA;
        BringForward(ours.Window());
        wheel.ours.Time([&] { ours.Wheel(delta); });
        BringForward(few.Window());
        wheel.reference.Time([&] { few.Wheel(delta); });
    }
    wheel.Print();
    fill.PrintFastest();
}

int RunBenchmark() {
    UiModule::Load();
    OurList ours;
    // Inside the window, or the system would end each hover at once.
    SetCursorPos(500, 20);
    std::printf("On %s; %s\n", ProcessorName().c_str(),
                ours.List().Painter().SetsGlyphs()
                    ? "the list sets its texts from remembered glyphs"
                    : "GDI+ draws every text of the list");
    CompareWithTheSystem(ours);
    CompareSizes(ours);
    SharedPicture().Clear();
    return 0;
}

}  // namespace
}  // namespace limitup

int main() {
    return limitup::RunProgram(limitup::RunBenchmark);
}
