#include "ui/framework/ui_module.h"

#include <bit>
#include <cstddef>

#include "resources/pictures.h"
#include "runtime/fatal_error.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/images.h"

namespace limitup {
namespace {

constexpr float kDefaultFontSize = 12;
constexpr WORD kProgramIconId = 0x81;

struct ModuleState {
    bool loaded = false;
    SharedFont defaultFont;
    Surface captionStrip;
    int osMajorVersion = 0;
    HCURSOR defaultCursor = nullptr;
    EditMenu* editMenu = nullptr;
};

ModuleState& State() {
    // Never destroyed: objects with static storage may use it until the very end.
    static ModuleState& state = *new ModuleState;
    return state;
}

TextValue PreferredFace() {
    return "宋体"_t;
}

const LOGFONTW& ChooseFont(const NONCLIENTMETRICSW& metrics, SystemFont which) {
    switch (which) {
        case SystemFont::Menu:
            return metrics.lfMenuFont;
        case SystemFont::Caption:
            return metrics.lfCaptionFont;
        case SystemFont::MessageBox:
            return metrics.lfMessageFont;
    }
    RuntimeFatalError(RuntimeErrorCode::ChoiceOutOfRange);
}

void FillEditMenu(EditMenu& menu) {
    menu.AddCommand("剪切(&T)"_t, EditCommand::Cut);
    menu.AddCommand("复制(&C)"_t, EditCommand::Copy);
    menu.AddCommand("粘贴(&P)"_t, EditCommand::Paste);
    menu.AddSeparator();
    menu.AddCommand("全部选择(&A)"_t, EditCommand::SelectAll);
}

}  // namespace

EditMenu::~EditMenu() {
    if (State().editMenu == this) State().editMenu = nullptr;
}

void UiModule::Initialise(EditMenu* editMenu) {
    ModuleState& state = State();
    if (!state.loaded) {
        state.loaded = true;
        StartGdiplus();
        ReadOsMajorVersion();
        state.defaultFont = LiveObject::Permanent(CreateDefaultFont);
        SetDefaultCursor(IDC_ARROW);
        state.captionStrip = LiveObject::Permanent(
            [] { return ImageFromBytes(pictures::kCaptionStrip, PngSignature::Missing); });
        RegisterHostClass();
    }
    if (editMenu && editMenu != state.editMenu) {
        FillEditMenu(*editMenu);
        state.editMenu = editMenu;
    }
}

const SharedFont& UiModule::DefaultFont() {
    return State().defaultFont;
}

const Surface& UiModule::CaptionStrip() {
    return State().captionStrip;
}

int UiModule::OsMajorVersion() {
    return State().osMajorVersion;
}

EditMenu* UiModule::DefaultEditMenu() {
    return State().editMenu;
}

HCURSOR UiModule::DefaultCursor() {
    return State().defaultCursor;
}

void UiModule::SetDefaultCursor(HCURSOR cursor) {
    State().defaultCursor = cursor;
}

void UiModule::SetDefaultCursor(LPCWSTR systemCursorId) {
    SetDefaultCursor(LoadCursorW(nullptr, systemCursorId));
}

OwnedFont UiModule::CreateFont(const TextValue& family, float size, int style) {
    // Only a family that GDI+ does not know is replaced; a size or style it refuses gives null.
    OwnedFontFamily found = MakeFontFamily(family);
    if (!found) found = MakeFontFamily(FontFamilyName(DefaultFont().Get()));
    return MakeFont(found.Get(), size, style);
}

OwnedFont UiModule::CreateDefaultFont() {
    // Only on a Chinese Windows does GDI+ know the family by its Chinese name.
    for (const TextValue& name : {PreferredFace(), "SimSun"_t}) {
        if (OwnedFont font = MakeFont(name, kDefaultFontSize)) return font;
    }
    if (OwnedFont font = MakeFont(SystemFontFace(), kDefaultFontSize)) return font;
    // Without a default font every text would vanish, and a system may lack all of the above: the
    // caption face of an older Windows, or of Wine, is Tahoma, which stands for "宋体" here. Each
    // family is tried by its name, so that fonts of other sizes can be made from that name.
    for (const TextValue& name : FallbackFontFamilies()) {
        if (OwnedFont font = MakeFont(name, kDefaultFontSize)) return font;
    }
    return {};
}

SharedFont UiModule::FontFor(const FontChoice& choice, const SharedFont& base) {
    if (!choice.family && !choice.size && !choice.style) return base;
    return CreateFont(choice.family.value_or(FontFamilyName(base.Get())),
                      choice.size ? static_cast<float>(*choice.size) : FontSizeOf(base.Get()),
                      choice.style.value_or(FontStyleOf(base.Get())));
}

TextValue UiModule::SystemFontFace(SystemFont which) {
    // The older, shorter record, which every Windows accepts.
    NONCLIENTMETRICSW metrics{.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)};
    const LOGFONTW& font = ChooseFont(metrics, which);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        return PreferredFace();
    }
    const TextValue face = Utf16ToText({font.lfFaceName, LF_FACESIZE});
    return face != "Tahoma"_t && CreateFont(face, kDefaultFontSize) ? face : PreferredFace();
}

void UiModule::ReadOsMajorVersion() {
    // Unlike GetVersionEx, this reads the process environment block whatever the manifest says.
    using GetVersionNumbers = void(WINAPI*)(DWORD * major, DWORD * minor, DWORD * build);
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"ntdll"), "RtlGetNtVersionNumbers");
    DWORD major = 0;
    if (address) std::bit_cast<GetVersionNumbers>(address)(&major, nullptr, nullptr);
    State().osMajorVersion = static_cast<int>(major);
}

bool UiModule::RegisterHostClass(const WindowClassOptions& options) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const WNDCLASSEXW windowClass{
        .cbSize = sizeof windowClass,
        .style = options.style,
        .lpfnWndProc = options.procedure ? options.procedure : DefaultWindowProc,
        .hInstance = program,
        .hIcon = options.icon ? options.icon : LoadIconW(program, MAKEINTRESOURCEW(kProgramIconId)),
        .hCursor = options.cursor ? options.cursor : DefaultCursor(),
        .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
        .lpszClassName = options.name};
    return RegisterClassExW(&windowClass) != 0;
}

LRESULT CALLBACK DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace limitup
