#pragma once

#include <optional>

#include "runtime/text_value.h"
#include "ui/framework/drawing/surface.h"

namespace limitup {

/// The library's window class, which its popups are made of.
inline constexpr wchar_t Kv_DirectUI[] = L"Kv_DirectUI";

/// As much of a popup menu as the start-up needs to fill the default edit menu.
class EditMenu {
public:
    /// Stops being the default edit menu, if it is that.
    virtual ~EditMenu();

    /// A row that sends WM_COMMAND with `command` to the menu's owner.
    virtual void AddCommand(const TextValue& text, int command) = 0;
    virtual void AddSeparator() = 0;
};

/// The commands of the default edit menu: the keys that do the same with Ctrl.
struct EditCommand {
    enum : int { Cut = 'X', Copy = 'C', Paste = 'V', SelectAll = 'A' };
};

enum class SystemFont { Menu = 1, Caption = 2, MessageBox = 3 };

/// The font that a control is asked to use. What is left out is that of the default font.
struct FontChoice {
    std::optional<TextValue> family;
    std::optional<int> size;   ///< Pixels.
    std::optional<int> style;  ///< Gdiplus::FontStyle bits.
};

/// What is left out is taken from the library and the program.
struct WindowClassOptions {
    const wchar_t* name = Kv_DirectUI;
    UINT style = CS_DBLCLKS;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    WNDPROC procedure = nullptr;
};

/// What the whole library shares. It is set up once, and stays until the process ends.
class UiModule {
public:
    UiModule() = delete;

    /// Call it before the first window. It fills `editMenu`, which stays the caller's, and makes it
    /// the context menu of every edit box.
    static void Load(EditMenu* editMenu = nullptr) { Initialise(editMenu); }
    /// Only the menu is dealt with again by a second call.
    static void Initialise(EditMenu* editMenu);

    /// 12 pixels, regular: "宋体" where GDI+ knows it, and else a family that the system has.
    static const SharedFont& DefaultFont();
    /// The pictures of all caption buttons, side by side.
    static const Surface& CaptionStrip();
    static int OsMajorVersion();
    static EditMenu* DefaultEditMenu();
    static HCURSOR DefaultCursor();
    static void SetDefaultCursor(HCURSOR cursor);
    static void SetDefaultCursor(LPCWSTR systemCursorId);

    /// `size` is in pixels. A family that GDI+ does not know gives way to the default font's.
    static OwnedFont CreateFont(const TextValue& family, float size,
                                int style = Gdiplus::FontStyleRegular);
    static OwnedFont CreateDefaultFont();
    /// `base` itself when nothing is chosen, and else a new font that differs from it as chosen.
    static SharedFont FontFor(const FontChoice& choice, const SharedFont& base = DefaultFont());
    /// The face of one of the system's fonts; "宋体" in place of Tahoma or one that cannot be made.
    static TextValue SystemFontFace(SystemFont which = SystemFont::Caption);

    static void ReadOsMajorVersion();
    /// False when the system refuses, as it does for a name that is taken.
    static bool RegisterHostClass(const WindowClassOptions& options = {});
};

/// The procedure of the library's window class, which has no behaviour of its own.
LRESULT CALLBACK DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The program's second module has no state to set up.
inline void EmptyModuleInit() {}

}  // namespace limitup
