#pragma once

#include <optional>
#include <string>

#include "runtime/byte_set.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/image_text_layout.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/drawing/text_format.h"
#include "ui/framework/ui_module.h"

namespace limitup {

enum class ButtonState { Disabled = -1, Normal = 0, Hover = 1, Pressed = 2, Focused = 3 };

/// How a state's image covers the button. Any other value draws no image.
enum class SkinMode { Natural = 0, Stretch = 1, NineGrid = 3 };

struct ImageButtonOptions {
    TextValue caption;  ///< An "&" marks the access key.
    ArgbColour textColour = kDefaultTextColour;
    FontChoice font;
    TextEffect effect = TextEffect::None;
    ArgbColour effectColour = kNoColour;
    std::optional<bool> roundedCorners;  ///< Unless given, when the window's frame is not square.
    bool visible = true;
};

/// What is left out stays as it is.
struct ButtonSkin {
    std::optional<ByteView> normal;
    std::optional<ByteView> hover;
    std::optional<ByteView> pressed;
    std::optional<ByteView> disabled;
    std::optional<SkinMode> mode;
    std::optional<RECT> nineGrid;  ///< The part of each image that stretches, in its pixels.
};

/// A push button made of one picture for each state, with an icon and a caption over it. A state
/// without a picture shows only those two. Bind `ControlMessage::Click` to learn of a press.
///
/// Images are picture files, which the button copies. Every setter paints it again.
class ImageButton : public ControlBase {
public:
    ~ImageButton() override { EndLife(); }
    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const ImageButtonOptions& options = {});

    void SetSkin(const ButtonSkin& skin);
    const ByteSet& NormalImage() const { return normal_.bytes; }
    void NormalImage(ByteView image) { SetSkin({.normal = image}); }
    const ByteSet& HoverImage() const { return hover_.bytes; }
    void HoverImage(ByteView image) { SetSkin({.hover = image}); }
    const ByteSet& PressedImage() const { return pressed_.bytes; }
    void PressedImage(ByteView image) { SetSkin({.pressed = image}); }
    /// Without one, a disabled button shows its normal image dimmed.
    const ByteSet& DisabledImage() const { return disabled_.bytes; }
    void DisabledImage(ByteView image) { SetSkin({.disabled = image}); }
    limitup::SkinMode SkinMode() const { return skinMode_; }
    void SkinMode(limitup::SkinMode mode) { SetSkin({.mode = mode}); }
    /// Paints again only in the mode that uses it.
    RECT NineGridMargins() const { return nineGrid_; }
    void NineGridMargins(const RECT& centre);

    TextValue Caption() const { return Utf16ToText(caption_); }
    void Caption(const TextValue& text) { CaptionW(TextToUtf16(text)); }
    const std::wstring& CaptionW() const { return caption_; }
    void CaptionW(std::wstring text);
    ArgbColour TextColour() const { return textColour_; }
    void TextColour(ArgbColour colour) { Restyle(textColour_, colour); }
    /// White or black text, whichever stands out from the window.
    bool AutoContrast() const { return autoContrast_; }
    void AutoContrast(bool on) { Restyle(autoContrast_, on); }
    TextEffect Effect() const { return effect_; }
    void Effect(TextEffect effect) { Restyle(effect_, effect); }
    ArgbColour EffectColour() const { return effectColour_; }
    void EffectColour(ArgbColour colour) { Restyle(effectColour_, colour); }
    /// Of the plain face, which shows only where `DrawSkin` leaves the button to it.
    bool RoundedCorners() const { return roundedCorners_; }
    void RoundedCorners(bool rounded) { Restyle(roundedCorners_, rounded); }

    const SharedFont& Font() const { return font_; }
    void Font(SharedFont font) { Restyle(font_, std::move(font)); }
    TextValue FontName() const { return FontFamilyName(font_.Get()); }
    void FontName(const TextValue& family) { Font(UiModule::FontFor({.family = family}, font_)); }
    int FontStyle() const { return FontStyleOf(font_.Get()); }
    void FontStyle(int style) { Font(UiModule::FontFor({.style = style}, font_)); }
    float FontSize() const { return FontSizeOf(font_.Get()); }
    void FontSize(float pixels) { Font(UiModule::CreateFont(FontName(), pixels, FontStyle())); }
    GpStringFormat* StringFormat() const { return format_.Handle(); }
    void SetStringFormat(OwnedStringFormat format) {
        Restyle(format_, TextFormat(std::move(format)));
    }

    const ByteSet& IconImage() const { return icon_.bytes; }
    void IconImage(ByteView image) { Restyle(icon_, Picture(image)); }
    ImageTextArrangement IconArrangement() const { return arrangement_; }
    void IconArrangement(ImageTextArrangement arrangement) { Restyle(arrangement_, arrangement); }
    int IconOffsetX() const { return spacing_.xOffset; }
    void IconOffsetX(int pixels) { Restyle(spacing_.xOffset, pixels); }
    int IconOffsetY() const { return spacing_.yOffset; }
    void IconOffsetY(int pixels) { Restyle(spacing_.yOffset, pixels); }
    int IconGap() const { return spacing_.gap; }
    void IconGap(int pixels) { Restyle(spacing_.gap, pixels); }

    /// In that state, or else in the one last painted. `commit` is that of `PaintOptions`.
    void Paint(std::optional<ButtonState> state = {}, bool commit = true);
    LRESULT HandleMessage(const Event& event) override;

protected:
    // Each is asked before the one after it; any answer but `kUnhandled` ends the handling.
    virtual LRESULT PreviewSkinMessage(const Event&) { return kUnhandled; }
    virtual LRESULT PreviewMessage(const Event& event);

    /// Draws the state's image. False asks for a plain face in the window's theme colour.
    virtual bool DrawSkin(const PaintContext& paint, ButtonState state);
    /// May move the caption and the icon, in surface coordinates. False asks for the dashed frame
    /// around a button that was focused by the keyboard.
    virtual bool OnContentLaidOut(const PaintContext&, ButtonState, ImageTextLayout&) {
        return true;
    }
    virtual void ReleaseFont() { font_ = {}; }

private:
    /// A picture file, decoded once.
    struct Picture {
        Picture() = default;
        explicit Picture(ByteView file);

        ByteSet bytes;
        Surface image;
    };

    bool HasDisabledImage() const { return !disabled_.bytes.empty(); }
    GpImage* ImageFor(ButtonState state) const;
    TextRun Run() const { return {caption_, font_.Get(), format_.Handle()}; }
    ImageTextLayout LayOutContent(const PaintContext& paint) const;
    void PaintContent(const PaintContext& paint);
    void FadeTo(ButtonState state);

    ButtonState shown_ = ButtonState::Normal;
    Picture normal_, hover_, pressed_, disabled_;
    limitup::SkinMode skinMode_ = limitup::SkinMode::Natural;
    RECT nineGrid_{};
    bool roundedCorners_ = false;

    std::wstring caption_;
    SharedFont font_;
    TextFormat format_;
    ArgbColour textColour_ = kDefaultTextColour;
    bool autoContrast_ = false;
    TextEffect effect_ = TextEffect::None;
    ArgbColour effectColour_ = kNoColour;

    Picture icon_;
    ImageTextArrangement arrangement_ = ImageTextArrangement::ImageThenText;
    ImageTextSpacing spacing_;
};

}  // namespace limitup
