#include "gallery/gallery.h"

#include "resources/pictures.h"
#include "runtime/text_operations.h"
#include "support/sample_gif.h"
#include "support/sample_pictures.h"

namespace limitup {
namespace {

constexpr Rgb kBlueTheme = RgbColour(70, 130, 180);
constexpr Rgb kGreenTheme = RgbColour(60, 140, 110);

/// A picture file of one colour.
ByteSet Plate(Rgb colour) {
    constexpr int kSide = 64;
    return EncodePng({kSide, kSide, std::vector(kSide * kSide, MakeArgb(colour))});
}

}  // namespace

void Gallery::Build(HWND window) {
    using enum CaptionFlags;
    host_.Attach(window, {.colour = kBlueTheme,
                          .caption = FromStyles | DropDown | Shirt | Bubble | Gear,
                          .resizable = true});
    status_.Create(window, {20, 660, 860, 24}, {.autoContrast = true});
    AddLabels(window);
    AddPictures(window);
    AddEditBoxes(window);
    AddChoosers(window);
    AddMenu(window);
    AddLists(window);

    host_.SetSizeHook([this](HWND, Size size) { status_.Top(size.height - 40); });
    host_.SetCloseAnimation(WindowAnimation::Zoom);
    host_.Show(WindowAnimation::LeftEdge);
}

void Gallery::Say(const TextValue& news) {
    status_.Text(news, Transition{.kind = TransitionKind::SlideFromBottom, .interval = 30});
}

void Gallery::AddLabels(HWND window) {
    labels_[0].Create(window, {20, 44, 200, 28},
                      {.text = "光晕 Glow"_t,
                       .textColour = MakeArgb(kWhite),
                       .font = {.size = 18, .style = Gdiplus::FontStyleBold},
                       .effect = TextEffect::Glow});
    labels_[1].Create(
        window, {230, 44, 200, 28},
        {.text = "描边 Outline"_t, .effect = TextEffect::Outline, .border = BorderStyle::Sunken});
    labels_[2].Create(window, {440, 44, 200, 28},
                      {.text = "渐变，居中"_t,
                       .gradientColour1 = MakeArgb(kWhite),
                       .gradientColour2 = MakeArgb(kWhite, 40),
                       .alignment = Gdiplus::StringAlignmentCenter,
                       .border = BorderStyle::Raised});
    labels_[3].Create(window, {650, 44, 230, 68},
                      {.text = "多行标签：文字到了右边就换行，颜色随窗口的背景变成白色或黑色。"_t,
                       .multiLine = true,
                       .autoContrast = true,
                       .border = BorderStyle::Flat});
    labels_[0].ToolTip("每个控件都可以有提示"_t);
}

void Gallery::AddPictures(HWND window) {
    pictures_[0].CreateFromIcon(window, {20, 80, 32, 32}, LoadIconW(nullptr, IDI_INFORMATION));
    pictures_[1].Create(window, {60, 80, 32, 32}, MakeGif({50, 50, 50}), {.animate = true});
    pictures_[2].Create(window, {100, 80, 120, 32}, pictures::kSearchButtonHot,
                        {.backColour = MakeArgb(kBlack, 60), .drawMode = ImageDrawMode::Centre});
    pictures_[3].Create(window, {230, 80, 200, 32}, pictures::kDateCaption,
                        {.drawMode = ImageDrawMode::NineGrid, .nineGridCentre = {50, 18, 128, 19}});
}

void Gallery::AddEditBoxes(HWND window) {
    const EditOptions lines[] = {{.text = "普通 text  with spaces"_t},
                                 {.text = "只读"_t, .inputMode = EditInputMode::ReadOnly},
                                 {.text = "密码abc"_t, .inputMode = EditInputMode::Password},
                                 {.text = "-42"_t, .inputMode = EditInputMode::Integer},
                                 {.text = "3.14"_t, .inputMode = EditInputMode::Decimal}};
    for (int i = 0; EditBox & box : lines_) {
        box.Create(window, MakeRectF(20, 124 + 30 * i, 200, 24), lines[i]);
        box.SetOnChange(
            [this, i](ControlHandle, ControlHandle) { Say("改了输入框 "_t + ToText(i + 1)); });
        ++i;
    }
    const TextValue text =
        RepeatText(14, "多行输入框 holds a line that is longer than the box 宽。\r\n"_t);
    pages_[0].Create(window, {230, 124, 200, 144}, {.text = text, .multiLine = true});
    pages_[1].Create(window, {440, 124, 200, 144},
                     {.text = text, .multiLine = true, .scrollStyle = ScrollStyle::Vertical});
}

void Gallery::AddChoosers(HWND window) {
    const ValueArray<TextValue> cities{"北京"_t, "上海"_t, "深圳"_t, "广州"_t,
                                       "杭州"_t, "成都"_t, "武汉"_t, "西安"_t};
    combos_[0].Create(window, {20, 280, 200, 24}, {.items = cities});
    combos_[1].Create(window, {230, 280, 200, 24}, {.index = 2, .items = cities, .editable = true});
    for (ComboBox& combo : combos_) {
        combo.SetOnSelect([this, &combo](int index) { Say("选了 "_t + combo.GetItemText(index)); });
    }
    calendar_.Create(window, {660, 124, 210, 160});
    calendar_.SetOnDayClick([this](ControlHandle, int) { Say(ToText(calendar_.SelectedDate())); });
}

void Gallery::AddMenu(HWND window) {
    sortMenu_.AddItem("按代码(&C)"_t,
                      {.state = MenuItemState::Checked, .action = [this] { Say("按代码"_t); }});
    sortMenu_.AddItem("按名称(&N)"_t, {.action = [this] { Say("按名称"_t); }});
    menu_.AddItem("刷新(&R)"_t, {.action = [this] { Say("刷新"_t); }});
    menu_.AddItem("不可用(&D)"_t, {.state = MenuItemState::Disabled});
    menu_.AddSeparator();
    menu_.AddItem("排序(&S)"_t, {.kind = MenuItemKind::SubMenu, .action = sortMenu_.Handle()});

    menuButton_.Create(window, {440, 280, 95, 24},
                       {.caption = "菜单(&M)"_t, .textColour = MakeArgb(kWhite)});
    fadeButton_.Create(window, {545, 280, 95, 24},
                       {.caption = "换色(&T)"_t, .textColour = MakeArgb(kWhite)});
    for (ImageButton* button : {&menuButton_, &fadeButton_}) {
        button->SetSkin({.normal = Plate(RgbColour(30, 70, 110)),
                         .hover = Plate(RgbColour(40, 100, 160)),
                         .pressed = Plate(RgbColour(20, 40, 70)),
                         .mode = SkinMode::Stretch});
    }
    menuButton_.BindEvent(ControlMessage::Click,
                          [this, window](const Event&) { menu_.Popup(window); });
    fadeButton_.BindEvent(ControlMessage::Click, [this](const Event&) {
        green_ = !green_;
        host_.SetBackground(
            {.colour = green_ ? kGreenTheme : kBlueTheme, .present = PresentMode::FadeIn});
    });
}

void Gallery::AddLists(HWND window) {
    icons_.Create(16, 16);
    for (const LPCWSTR id : {IDI_INFORMATION, IDI_WARNING, IDI_ERROR})
        icons_.AddIcon(LoadIconW(nullptr, id));
    lists_[0].Create(window, {20, 320, 410, 330}, {.singleSelection = false, .checkBoxes = true});
    lists_[1].Create(window, {440, 320, 240, 330}, {.mode = ListViewMode::Icons});
    lists_[2].Create(window, {690, 320, 190, 330}, {.mode = ListViewMode::List});
    for (ListView& list : lists_) {
        list.SetImageLists({.header = icons_.Handle(), .items = icons_.Handle()});
        list.InsertColumn({.title = "名称"_t, .width = 150, .image = 0});
        list.InsertColumn(
            {.title = "平方"_t, .width = 120, .alignment = Gdiplus::StringAlignmentFar});
        list.InsertColumn({.title = "说明"_t, .width = 220});
        for (int number = 1; number <= 60; ++number) {
            const int row = list.InsertRow({.text = "第 "_t + ToText(number) + " 项"_t,
                                            .image = number % 3,
                                            .indent = number % 5 == 0 ? 1 : 0});
            list.SetCellText(row, 2, ToText(number * number), Redraw::No);
            list.SetCellText(row, 3, "按住 Ctrl 或 Shift 可以多选"_t, Redraw::No);
        }
        list.SetOnClick([this, &list](const ListEvent& event) { Say(list.CellText(event.row)); });
        list.Render();
    }
}

}  // namespace limitup
