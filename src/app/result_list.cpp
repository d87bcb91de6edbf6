#include "app/result_list.h"

#include <tuple>
#include <utility>

#include "resources/pictures.h"

namespace limitup {
namespace {

struct Column {
    const char* title;
    int width;
};

constexpr Column kColumns[] = {{"序号", 38},         {"股票代码", 80}, {"股票名称", 80},
                               {"涨跌幅", 60},       {"最新价", 70},   {"流通市值", 80},
                               {"换手率", 65},       {"封板资金", 80}, {"首次封板时间", 90},
                               {"最后封板时间", 90}, {"炸板次数", 65}, {"涨停统计", 65},
                               {"连板数", 65},       {"所属行业", 65}};
static_assert(std::size(kColumns) == std::tuple_size_v<LimitUpRow>);

constexpr int kFirstVisibleColumn = 2;
constexpr Size kRowImageSize{65, 19};
constexpr Rgb kGrey = 0x606060;

}  // namespace

void ResultList::Create(HWND window) {
    const ControlHandle self = ListView::Create(window, kBounds,
                                                {.hideHeader = true,
                                                 .textColour = MakeArgb(kWhite, 180),
                                                 .hoverTextColour = MakeArgb(kWhite),
                                                 .selectedTextColour = MakeArgb(kWhite),
                                                 .hoverBackgroundColour = MakeArgb(kGrey, 100),
                                                 .selectedBackgroundColour = MakeArgb(kGrey, 150),
                                                 .backgroundColour = MakeArgb(kGrey, 35),
                                                 .borderColour = kNoColour});
    if (!IsLive(self)) return;

    // A list's first column cannot be centred, so ours has no width.
    InsertColumn({.width = 0});
    for (const Column& column : kColumns) {
        if (!IsLive(self)) return;
        InsertColumn({.title = TextValue::FromUtf8(column.title),
                      .width = column.width,
                      .alignment = Gdiplus::StringAlignmentCenter});
    }
    if (!IsLive(self)) return;
    rowImages_.Destroy();
    rowImages_.Create(kRowImageSize.width, kRowImageSize.height);
    rowImages_.AddPicture(pictures::kRowImage);
    SetImageLists({.items = rowImages_.Handle()});
}

void ResultList::ShowRows(std::vector<LimitUpRow> rows) {
    const ControlHandle self = Handle();
    // Or the empty list would flash between the old rows and the new.
    SuspendRedraw();
    ClearRows();
    for (LimitUpRow& cells : rows) {
        if (!IsLive(self)) return;
        const int row = InsertRow();
        int column = kFirstVisibleColumn;
        for (TextValue& cell : cells) {
            if (!IsLive(self)) return;
            SetCellText(row, column++, std::move(cell), Redraw::No);
        }
    }
    if (!IsLive(self)) return;
    ResumeRedraw();
    Render();
}

LRESULT ResultList::HandleMessage(const Event& event) {
    const LRESULT answer = ListView::HandleMessage(event);
    // Unless a handler has released the list meanwhile, whose destructor then does it.
    if (event.message == WM_DESTROY && IsLive(event.handle)) rowImages_.Destroy();
    return answer;
}

}  // namespace limitup
