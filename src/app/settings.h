#pragma once

#include <string>

#include "runtime/text_value.h"

namespace limitup {

/// How to reach the market-data service. There are no built-in values.
struct Settings {
    TextValue host;   ///< A name or an address, with an optional ":port".
    TextValue token;  ///< 32 lowercase hexadecimal digits. A secret: never show it.

    /// Whether both have their form. Only then are they safe to put in a URL.
    bool IsValid() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

/// The path of limitup.ini beside the program.
std::wstring SettingsFilePath();

/// Reads `host` and `token` from the file's `[service]` section. LIMITUP_HOST and LIMITUP_TOKEN
/// override them unless empty. What is set nowhere stays empty.
Settings LoadSettings(const std::wstring& filePath = SettingsFilePath());

}  // namespace limitup
