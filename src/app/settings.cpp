#include "app/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "runtime/owned.h"
#include "runtime/program.h"
#include "runtime/text_operations.h"
#include "runtime/win32.h"

namespace limitup {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kTokenLength = 32;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsMadeOf(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == kNone;
}

bool IsPort(std::string_view text) {
    std::uint16_t port = 0;
    std::from_chars(text.data(), text.data() + text.size(), port);
    return IsMadeOf(text, "0123456789") && port != 0;
}

/// Of lower-case text.
bool IsNameOrAddress(std::string_view text) {
    if (text.starts_with('[') && text.ends_with(']')) {
        return text.find(':') != kNone &&
               IsMadeOf(text.substr(1, text.size() - 2), "0123456789abcdef:.");
    }
    const bool emptyLabel = text.starts_with('.') || text.find("..") != kNone;
    return !emptyLabel && IsMadeOf(text, "abcdefghijklmnopqrstuvwxyz0123456789-_.");
}

bool IsHost(std::string_view text) {
    const std::size_t colon = text.ends_with(']') ? kNone : text.rfind(':');
    return IsNameOrAddress(text.substr(0, colon)) &&
           (colon == kNone || IsPort(text.substr(colon + 1)));
}

void CloseFile(std::FILE* file) {
    std::fclose(file);
}

/// Empty when the file cannot be read.
std::string ReadWholeFile(const std::wstring& path) {
    const Owned<std::FILE*, CloseFile> file(_wfopen(path.c_str(), L"rb"));
    std::string bytes;
    if (!file) return bytes;
    for (int byte = std::fgetc(file.Get()); byte != EOF; byte = std::fgetc(file.Get())) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

TextValue Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return TextValue::FromBytes(text.substr(0, text.find_last_not_of(kBlanks) + 1));
}

/// The system's own reader would miss a section that follows a UTF-8 byte order mark.
Settings ParseSettings(std::string_view rest) {
    if (rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
    Settings settings;
    bool inSection = false;
    while (!rest.empty()) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));

        const std::size_t equals = line.find('=');
        const std::string key = ToLowerCase(Trimmed(line.substr(0, equals))).Bytes();
        if (key.starts_with('[')) inSection = key.starts_with("[service]");
        if (!inSection || equals == kNone) continue;
        if (key == "host") settings.host = Trimmed(line.substr(equals + 1));
        if (key == "token") settings.token = Trimmed(line.substr(equals + 1));
    }
    return settings;
}

void OverrideFromEnvironment(TextValue& setting, const wchar_t* variable) {
    std::wstring value(GetEnvironmentVariableW(variable, nullptr, 0), L'\0');
    GetEnvironmentVariableW(variable, value.data(), static_cast<DWORD>(value.size()));
    const TextValue text = TrimSpaces(Utf16ToText(value));
    if (!text.IsEmpty()) setting = text;
}

}  // namespace

bool Settings::IsValid() const {
    return IsHost(ToLowerCase(host).Bytes()) && token.Bytes().size() == kTokenLength &&
           IsMadeOf(token.Bytes(), "0123456789abcdef");
}

std::wstring SettingsFilePath() {
    return ProgramFolder() + L"limitup.ini";
}

Settings LoadSettings(const std::wstring& filePath) {
    Settings settings = ParseSettings(ReadWholeFile(filePath));
    OverrideFromEnvironment(settings.host, L"LIMITUP_HOST");
    OverrideFromEnvironment(settings.token, L"LIMITUP_TOKEN");
    return settings;
}

}  // namespace limitup
