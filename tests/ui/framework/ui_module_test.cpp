#include "ui/framework/ui_module.h"

#include <memory>
#include <string>

#include "support/host_fixture.h"
#include "ui/framework/drawing/fonts.h"

namespace limitup {
namespace {

using UiModuleTest = HostTest;

TEST_F(UiModuleTest, FillsTheEditMenuOnceAndForgetsItWhenItGoes) {
    struct WrittenMenu : EditMenu {
        void AddCommand(const TextValue& text, int command) override {
            rows += text.ToUtf8() + std::to_string(command) + " ";
        }
        void AddSeparator() override { rows += "- "; }
        std::string rows;
    };
    {
        WrittenMenu menu;
        UiModule::Load(&menu);
        UiModule::Load(&menu);
        EXPECT_EQ(menu.rows, "剪切(&T)88 复制(&C)67 粘贴(&P)86 - 全部选择(&A)65 ");
        EXPECT_EQ(UiModule::DefaultEditMenu(), &menu);
    }
    EXPECT_EQ(UiModule::DefaultEditMenu(), nullptr);
}

TEST_F(UiModuleTest, SetsUpWhatTheLibraryShares) {
    EXPECT_EQ(UiModule::CaptionStrip().Bounds(), (Rect{0, 0, 729, 20}));
    EXPECT_EQ(FontSizeOf(UiModule::DefaultFont().Get()), 12);
    EXPECT_GE(UiModule::OsMajorVersion(), 6);
    EXPECT_FALSE(UiModule::RegisterHostClass()) << "The start-up has taken the name.";
    for (const SystemFont font : {SystemFont::Menu, SystemFont::Caption, SystemFont::MessageBox}) {
        EXPECT_NE(UiModule::SystemFontFace(font), "Tahoma"_t);
        EXPECT_FALSE(UiModule::SystemFontFace(font).IsEmpty());
    }
}

TEST_F(UiModuleTest, AFontTakesWhatItLacksFromTheDefaultFont) {
    GpFont* standard = UiModule::DefaultFont().Get();
    EXPECT_EQ(UiModule::FontFor({}).Get(), standard);

    const SharedFont font = UiModule::FontFor({.family = "No such family"_t, .size = 20});
    EXPECT_EQ(FontFamilyName(font.Get()), FontFamilyName(standard));
    EXPECT_EQ(FontSizeOf(font.Get()), 20);

    const SharedFont bold = UiModule::FontFor({.style = Gdiplus::FontStyleBold}, font);
    EXPECT_EQ(FontSizeOf(bold.Get()), 20);
    EXPECT_EQ(FontStyleOf(bold.Get()), Gdiplus::FontStyleBold);
}

TEST_F(UiModuleTest, TheBackgroundIsDarkByMostOfNineSamplesOrElseByTheTheme) {
    Open();
    EXPECT_FALSE(IsBackgroundDark(window, {0, 0, 10, 10}));
    host.SetBackground({.colour = kBlack});
    EXPECT_TRUE(IsBackgroundDark(window, {0, 0, 10, 10}));
    EXPECT_FALSE(IsBackgroundDark(MakeWindow().Get(), {0, 0, 10, 10}));

    const auto image = std::make_shared<Surface>(Size{100, 100});
    State().backgroundImage = image;
    FillPixels(image->Pixels(), image->Bounds(), 0xFFFFFFFF);
    FillPixels(image->Pixels(), {0, 0, 60, 60}, 0xFF000000);
    EXPECT_FALSE(IsBackgroundDark(window, {0, 0, 100, 100}));
    FillPixels(image->Pixels(), {80, 80, 1, 1}, 0xFF000000);
    EXPECT_TRUE(IsBackgroundDark(window, {0, 0, 100, 100}));
    EXPECT_TRUE(IsBackgroundDark(window, {90, 0, 100, 100})) << "Beyond the image counts as dark.";
}

}  // namespace
}  // namespace limitup
