/*
 * Shows an image button in a real window and judges it by the pixels it leaves, with plain
 * coloured tiles standing for its states. The constructor opens the window and creates the button,
 * so a test starts with a button that has no images until GiveImages or a setter supplies them. A
 * change of state may fade over several frames; tests therefore wait for FadeEnds before they look
 * at a final colour, and skip that wait where the change has to be immediate.
 */
#include "ui/controls/image_button.h"

#include <memory>

#include "support/host_fixture.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

using testing::Not;

constexpr RectF kBounds{20, 20, 80, 30};
// Four pixels in from the button's corner, so it falls within a 12 x 12 tile at its own size and
// past a rim of 2.
constexpr Point kOnImage{24, 24};
constexpr Point kFarCorner{95, 45};
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGrey = 0xFF404040;
constexpr std::uint32_t kGround = 0xFFFFFFFF;

/// A BMP file of 12 x 12 pixels, with a rim of 2.
ByteSet Tile(std::uint32_t colour, std::optional<std::uint32_t> rim = {}) {
    constexpr int kSide = 12;
    constexpr int kHeaders = 54;
    ByteSet file{'B', 'M'};
    const auto append = [&](int value) { std::ranges::copy(ToBytes(value), back_inserter(file)); };
    // Thirteen values of four bytes follow the two letters, which makes the 54 bytes of the
    // headers. The 32 << 16 | 1 packs two 16-bit fields, one plane and 32 bits a pixel. At four
    // bytes a pixel the rows need no padding.
    for (const int field : {kHeaders + kSide * kSide * 4, 0, kHeaders, 40, kSide, kSide,
                            32 << 16 | 1, 0, 0, 0, 0, 0, 0}) {
        append(field);
    }
    for (int i = 0; i < kSide * kSide; ++i) {
        // Index 26 gives column 2 and row 2, the first pixel inside the rim. The rim is symmetric,
        // so the order in which rows are stored does not matter.
        const bool inside = PointInRect({2, 2, kSide - 4, kSide - 4}, {i % kSide, i / kSide});
        append(static_cast<int>(inside ? colour : rim.value_or(colour)));
    }
    return file;
}

class ImageButtonTest : public HostTest {
protected:
    ImageButtonTest() {
        Open();
        button.Create(window, kBounds);
    }

    void GiveImages() {
        button.SetSkin({.normal = Tile(kRed), .hover = Tile(kGreen), .pressed = Tile(kBlue)});
    }
    bool FadeEnds() {
        // The count is also 0 before a fade has begun, so the change that starts it must have been
        // handled before this is called.
        return PumpUntil([&] { return button.TransitionFrames() == 0; });
    }
    // Reads the button's own surface, so the result is relative to its corner and not to the
    // window.
    Rect Ink() const { return InkBounds(StateOf(button.Handle())->surface.Pixels()); }

    ImageButton button;
};

TEST_F(ImageButtonTest, FadesUnderTheMouseButShowsAPressAtOnceAndIgnoresTheFocus) {
    GiveImages();
    EXPECT_EQ(button.Type(), ControlType::ImageButton);
    Key(VK_TAB);
    ASSERT_TRUE(button.HasFocus());
    EXPECT_THAT(Pixel(kOnImage), IsColour(kRed));

    // Sent directly and checked without pumping, so the fade has begun but the old image still
    // shows.
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(kOnImage.x, kOnImage.y));
    EXPECT_THAT(Pixel(kOnImage), IsColour(kRed));
    ASSERT_TRUE(FadeEnds());
    EXPECT_THAT(Pixel(kOnImage), IsColour(kGreen));
    Press(kOnImage);
    EXPECT_THAT(Pixel(kOnImage), IsColour(kBlue));
    Release(kOnImage);
    EXPECT_THAT(Pixel(kOnImage), IsColour(kGreen));
    MoveTo({5, 5});
    ASSERT_TRUE(FadeEnds());
    EXPECT_THAT(Pixel(kOnImage), IsColour(kRed));
}

TEST_F(ImageButtonTest, WhenDisabledItIsDimmedUnlessItHasAnImageForThat) {
    GiveImages();
    button.Disabled(true);
    Pump();
    // Red mixed half and half with the white ground: 0 and 255 average to 0x80 in green and blue.
    EXPECT_THAT(Pixel(kOnImage), IsColour(0xFFFF8080));
    button.DisabledImage(Tile(kGrey));
    ASSERT_TRUE(FadeEnds());
    EXPECT_THAT(Pixel(kOnImage), IsColour(kGrey));
    button.Disabled(false);
    Pump();
    ASSERT_TRUE(FadeEnds());
    EXPECT_THAT(Pixel(kOnImage), IsColour(kRed));
}

TEST_F(ImageButtonTest, TheSkinModeDecidesHowTheImageCoversIt) {
    EXPECT_EQ(Ink(), Rect{}) << "no image, no look";
    button.NormalImage(Tile(kRed, kBlue));
    EXPECT_EQ(Ink(), (Rect{0, 0, 12, 12}));

    constexpr Point kNearLeftEdge{24, 35};
    // Stretching 12 pixels to 80 widens the rim of 2 to about 13, so a point 4 pixels in is blue.
    // The nine-grid keeps the rim at its own width, and the same point turns red.
    button.SkinMode(SkinMode::Stretch);
    EXPECT_THAT(Pixel(kNearLeftEdge), IsColour(kBlue));
    EXPECT_THAT(Pixel({60, 35}), IsColour(kRed));
    button.SkinMode(SkinMode::NineGrid);
    button.NineGridMargins({4, 4, 8, 8});
    EXPECT_THAT(Pixel(kNearLeftEdge), IsColour(kRed));
    EXPECT_THAT(Pixel(kFarCorner), IsColour(kRed));

    button.SkinMode(SkinMode{2});
    EXPECT_EQ(Ink(), Rect{});
    // Three bytes that are no image must leave the button blank. The mode is set back to Stretch,
    // so the mode before it cannot be what keeps the surface empty.
    button.SetSkin({.normal = ByteSet{1, 2, 3}, .mode = SkinMode::Stretch});
    EXPECT_EQ(Ink(), Rect{});
}

TEST_F(ImageButtonTest, IconAndCaptionSinkByAPixelWhenPressed) {
    button.IconImage(Tile(kRed));
    const Rect iconAlone = Ink();
    button.Caption("查询"_t);
    const Rect both = Ink();
    EXPECT_LT(both.x, iconAlone.x);
    EXPECT_GT(both.width, iconAlone.width + 20);
    // Painted with the state passed in, so neither the mouse nor a fade has a part in the shift.
    button.Paint(ButtonState::Pressed);
    EXPECT_EQ(Ink(), (Rect{both.x + 1, both.y + 1, both.width, both.height}));
}

TEST_F(ImageButtonTest, TheAccessKeyFollowsTheCaption) {
    int clicks = 0;
    button.Destroy();
    button.Create(window, kBounds, {.caption = "查询(&Q)"_t});
    button.BindEvent(ControlMessage::Click, [&](const Event&) { ++clicks; });
    // The lower-case q has to match the Q marked in the caption.
    Send(WM_SYSCHAR, 'q');
    button.Caption("&Find"_t);
    EXPECT_EQ(clicks, 1);
    Send(WM_SYSCHAR, 'f');
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImageButtonTest, AReplacedFontIsReleasedAndACopyKeepsItsOwn) {
    GiveImages();
    button.FontSize(20);
    // Counted after the first font change. The two setters that follow may replace the font, but
    // must release the one they replace for the count to stay level.
    const int objects = LiveObject::Count();
    button.FontStyle(Gdiplus::FontStyleBold);
    button.FontName(button.FontName());
    EXPECT_EQ(LiveObject::Count(), objects);

    auto copy = std::make_unique<ImageButton>(button);
    button.Destroy();
    EXPECT_EQ(copy->FontSize(), 20);
    EXPECT_EQ(copy->FontStyle(), Gdiplus::FontStyleBold);
    copy->Create(window, kBounds);
    EXPECT_THAT(Pixel(kOnImage), IsColour(kRed));
    // The handler deletes the button during its own click, so nothing of it may be used once the
    // handler returns. The bare ground then shows that it has left the window.
    copy->BindEvent(ControlMessage::Click, [&](const Event&) { copy.reset(); });
    Click(kOnImage);
    EXPECT_THAT(Pixel(kOnImage), IsColour(kGround));
}

TEST_F(ImageButtonTest, AClassThatDrawsNoSkinGetsThePlainFaceAndTheFocusFrame) {
    class PlainButton : public ImageButton {
    public:
        // Called here because a base destructor no longer reaches the overrides of this class.
        ~PlainButton() override { EndLife(); }

    private:
        bool DrawSkin(const PaintContext&, ButtonState) override { return false; }
        bool OnContentLaidOut(const PaintContext&, ButtonState, ImageTextLayout&) override {
            return false;
        }
    } plain;
    plain.Create(window, kBounds);
    EXPECT_THAT(Pixel(kOnImage), Not(IsColour(kGround)));
    const auto unfocused = Pixels(Truncated(kBounds));
    host.FocusControl(plain.Handle(), /*byKeyboard=*/true);
    // Draws at once, so the frame is in the pixels compared next.
    plain.Render();
    EXPECT_FALSE(Pixels(Truncated(kBounds)) == unfocused);
}

}  // namespace
}  // namespace limitup
