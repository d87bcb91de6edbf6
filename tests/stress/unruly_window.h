#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "stress/bystander.h"
#include "ui/controls/menu/popup_menu.h"
#include "ui/host/host_window.h"

namespace limitup {

/// A window with every kind of control, whose user does things at random and whose handlers hide,
/// move, destroy and re-create controls and close popups.
class UnrulyWindow {
public:
    explicit UnrulyWindow(std::uint32_t seed);
    ~UnrulyWindow();

    /// Plays at least that many events, some of them inside the loops of popups.
    void Play(int events);

    int PopupEvents() const { return popupEvents_; }
    int Mischiefs() const { return mischiefs_; }

private:
    enum class Kind {
        Label,
        Picture,
        Button,
        Calendar,
        Bar,
        Line,
        Page,
        WrappedPage,
        Combo,
        EditableCombo,
        Report,
        Icons,
        List,
        Count
    };

    int Below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
    bool OneIn(int count) { return Below(count) == 0; }
    Kind AnyKind() { return Kind{Below(static_cast<int>(Kind::Count))}; }
    TextValue AnyText();
    ControlHandle AnyControlOf(HWND window);

    void OpenWindow();
    void Recreate(Kind kind);
    template <class Control, class... Arguments>
    ControlHandle Make(Kind kind, const Arguments&... arguments);
    void Connect(ControlHandle control);

    void SendEvent();
    void SendMouse(HWND window);
    void SendKey(HWND window);
    void ContinueInPopup();

    void MaybeMisbehave();
    void Misbehave(ControlHandle control);
    void ChangeContent(ControlHandle control);
    /// A child whose end, and its parent's, does something drastic.
    void AddDoomedChild(ControlHandle parent);
    /// What a doomed child, or the window's end, does; `self` may be null.
    void Doom(ControlHandle parent, Bystander* self);

    std::mt19937 random_;
    OwnedWindow metronome_;  ///< Its messages reach whichever loop is running.
    HostWindow metronomeHost_;
    WindowTimer watchdog_;
    PopupMenu editMenu_, menu_, subMenu_;
    OwnedWindow window_;
    std::unique_ptr<HostWindow> host_;
    std::array<std::unique_ptr<ControlBase>, static_cast<int>(Kind::Count)> controls_;
    std::vector<std::unique_ptr<Bystander>> doomed_;
    OwnedWindow spareWindow_;  ///< For hosts that handlers attach elsewhere.
    std::unique_ptr<HostWindow> spareHost_;

    int events_ = 0;
    int popupEvents_ = 0;
    int mischiefs_ = 0;
    int eventsLeftInPopups_ = 0;
    int mischiefsLeft_ = 0;  ///< In this event; without a limit, handlers could go on for ever.
};

}  // namespace limitup
