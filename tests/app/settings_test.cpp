#include "app/settings.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/win32.h"
#include "support/printers.h"

namespace limitup {
namespace {

using testing::FieldsAre;

const TextValue kToken = "0123456789abcdef0123456789abcdef"_t;

TEST(Settings, AHostIsANameOrAddressWithAnOptionalPortAndNothingElse) {
    for (const TextValue& host : {"localhost"_t, "Quotes-1.example:8080"_t, "127.0.0.1:65535"_t,
                                  "[::1]"_t, "[fe80::1]:80"_t}) {
        EXPECT_TRUE((Settings{host, kToken}.IsValid())) << host.ToUtf8();
    }
    for (const TextValue& host :
         {""_t, ":80"_t, "a:"_t, "a:0"_t, "a:65536"_t, "a:80x"_t, "a:1:2"_t, "http://a"_t, "a/b"_t,
          "a?b"_t, "a#b"_t, "me@a"_t, "a b"_t, "a\r\nb"_t, "a..b"_t, "[]"_t, "[::1"_t, "行情"_t}) {
        EXPECT_FALSE((Settings{host, kToken}.IsValid())) << host.ToUtf8();
    }
}

TEST(Settings, ATokenIsThirtyTwoLowercaseHexadecimalDigits) {
    const TextValue head = TextValue::FromBytes(kToken.Bytes().substr(1));
    for (const TextValue& token : {""_t, head, kToken + "0"_t, head + "A"_t, head + "g"_t}) {
        EXPECT_FALSE((Settings{"a"_t, token}.IsValid())) << token.ToUtf8();
    }
}

class SettingsFile : public testing::Test {
protected:
    SettingsFile() { SetOverrides(nullptr, nullptr); }
    ~SettingsFile() override {
        SetOverrides(nullptr, nullptr);
        std::filesystem::remove(path_);
    }

    static void SetOverrides(const wchar_t* host, const wchar_t* token) {
        SetEnvironmentVariableW(L"LIMITUP_HOST", host);
        SetEnvironmentVariableW(L"LIMITUP_TOKEN", token);
    }

    Settings Load(const std::string& content) const {
        std::ofstream(path_, std::ios::binary) << content;
        return LoadSettings(path_.wstring());
    }

    const std::filesystem::path path_ = std::filesystem::temp_directory_path() / L"设置.ini";
};

TEST_F(SettingsFile, IsReadAsEditorsWriteIt) {
    for (const char* content :
         {"[service]\nhost=h:1\ntoken=t", "\xEF\xBB\xBF[service]\r\nhost=h:1\r\ntoken=t\r\n",
          "; 注\n [Service] \n\tHOST = h:1 \nToken=\tt\n;host=old\nhost\n[other]\nhost=x\n"}) {
        EXPECT_THAT(Load(content), FieldsAre("h:1"_t, "t"_t)) << content;
    }
    EXPECT_EQ(Load("host=h\ntoken=t\n"), Settings());
}

TEST_F(SettingsFile, TheEnvironmentOverridesEachValueUnlessEmpty) {
    SetOverrides(L"other", L"");
    EXPECT_THAT(LoadSettings(path_.wstring()), FieldsAre("other"_t, ""_t));
    EXPECT_THAT(Load("[service]\nhost=h\ntoken=t"), FieldsAre("other"_t, "t"_t));
    SetOverrides(nullptr, L"secret");
    EXPECT_THAT(Load("[service]\nhost=h\ntoken=t"), FieldsAre("h"_t, "secret"_t));
}

TEST_F(SettingsFile, LiesBesideTheProgram) {
    const std::filesystem::path path = SettingsFilePath();
    EXPECT_EQ(path.filename(), "limitup.ini");
    EXPECT_TRUE(exists(path.parent_path() / "app_test.exe"));
}

}  // namespace
}  // namespace limitup
