/*
 * Gives tests a control that fills itself with one colour and logs each event before answering it.
 * The result comes from `answers`, or is `kUnhandled` for a message with no entry there; a
 * WM_PAINT is painted either way. `TakeMessages` empties the log, while `Received` only looks
 * through what has gathered since.
 */
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ui/framework/control_base.h"
#include "ui/framework/paint_pass.h"

namespace limitup {

/// A block of one colour that remembers every message its class receives.
class ProbeControl : public ControlBase {
public:
    // After this body a virtual call would reach the base class's `HandleMessage`, so `EndLife`
    // runs while this override and its members still exist.
    ~ProbeControl() override { EndLife(); }

    static constexpr ArgbColour kRed = 0xFFFF0000;
    static constexpr ArgbColour kGreen = 0xFF00FF00;
    static constexpr ArgbColour kBlue = 0xFF0000FF;

    ControlHandle Create(ControlParent parent, const RectF& bounds, ArgbColour look = kRed,
                         const ControlOptions& options = {.visible = true}) {
        colour = look;
        return ControlBase::Create(parent, bounds, ControlType::PictureBox, options);
    }

    LRESULT HandleMessage(const Event& event) override {
        received.push_back(event);
        const auto answer = answers.find(event.message);
        const LRESULT result = answer == answers.end() ? kUnhandled : answer->second;
        if (event.message == WM_PAINT) Paint();
        return result;
    }

    /// The numbers of the messages since the last call.
    std::vector<UINT> TakeMessages() {
        std::vector<UINT> messages;
        // `std::exchange` empties the log and hands over the old events, which the loop keeps
        // alive until it ends.
        for (const Event& event : std::exchange(received, {})) messages.push_back(event.message);
        return messages;
    }

    bool Received(UINT message) const {
        return std::ranges::count(received, message, &Event::message) != 0;
    }

    ArgbColour colour = kRed;
    std::map<UINT, LRESULT> answers;
    std::vector<Event> received;

private:
    void Paint() {
        const auto paint = BeginControlPaint(Handle(), {.commit = true});
        if (!paint) return;
        FillPixels(paint->surface->Pixels(), paint->surface->Bounds(), colour);
        EndControlPaint(*paint);
    }
};

}  // namespace limitup
