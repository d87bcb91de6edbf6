#pragma once

#include <memory>
#include <optional>

#include "runtime/value_array.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"

namespace limitup {

/// Any other value draws no image.
enum class ImageDrawMode {
    Natural = 0,  ///< At the top-left corner.
    Stretch = 1,
    Centre = 2,
    NineGrid = 3,  ///< Only the edges and the centre stretch.
};

struct PictureOptions {
    bool animate = false;
    ArgbColour backColour = kNoColour;
    bool fixZeroDelays = false;  ///< Frames without a delay show for 100 ms.
    ImageDrawMode drawMode = ImageDrawMode::Stretch;
    RECT nineGridCentre{};  ///< In image pixels.
    BorderStyle border = BorderStyle::None;
    bool visible = true;
};

struct IconPictureOptions {
    ArgbColour backColour = kNoColour;
    ImageDrawMode drawMode = ImageDrawMode::Stretch;
    BorderStyle border = BorderStyle::None;
    bool visible = true;
};

/// The milliseconds to wait before a frame, counted from 0; 100 for one that `delays` lacks.
int FrameDelay(const ValueArray<int>& delays, int frame, bool fixZeroDelays);

/// Shows a picture or an icon, and plays the frames of an animated GIF.
class PictureBox : public ControlBase {
public:
    ~PictureBox() override { EndLife(); }
    ControlHandle Create(ControlParent parent, const RectF& bounds, ByteView image,
                         const PictureOptions& options = {});
    /// The icon stays the caller's.
    ControlHandle CreateFromIcon(ControlParent parent, const RectF& bounds, HICON icon,
                                 const IconPictureOptions& options = {});

    /// The bytes that the picture was made from; none for an icon.
    const ByteSet& Image() const { return bytes_; }
    /// An animation stands still until the transition has finished.
    void Image(ByteView image, std::optional<Transition> transition = {},
               Redraw redraw = Redraw::Yes);
    /// Setting it goes back to the first frame.
    bool Animate() const { return look_.animate; }
    void Animate(bool on);
    ArgbColour BackColour() const { return look_.backColour; }
    void BackColour(ArgbColour colour) { Restyle(look_.backColour, colour); }

    /// Draws the frame that is due, and waits for the next.
    void Paint();
    LRESULT HandleMessage(const Event& event) override;

private:
    void Load(ByteView image);
    GpImage* Picture() const { return loaded_ ? loaded_->image.Get() : icon_.Image(); }
    void DrawPicture(const PaintContext& paint) const;
    void OnTimer();

    PictureOptions look_;
    ByteSet bytes_;
    /// Copies share it safely, since each selects its own frame before it draws.
    std::shared_ptr<const LoadedImage> loaded_;
    Surface icon_;
    int frameCount_ = 0;
    int dueFrame_ = 0;  ///< From 0.
    ValueArray<int> delays_;
    WindowTimer frameTimer_;
    bool transitionPending_ = false;
};

}  // namespace limitup
