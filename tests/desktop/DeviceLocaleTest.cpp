// The desktop's language and data folder, as SDL reports them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/DesktopProgram.h"
#include "desktop/DeviceLocale.h"
#include "tests/harness/TempAssets.h"

namespace desktoptest {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate what
        // getenv returned. An empty optional means the variable was unset, which differs from set
        // but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DeviceLocale, TheFirstUsableLocaleGivesLanguageAndCountry) {
    struct Case {
        const char* language;  // LANGUAGE, the user's list of preferences
        const char* lang;      // LANG
        const char* wantLanguage;
        const char* wantCountry;
    };
    // Encoding and modifier are dropped, so "en_GB@euro" gives en and GB. In the last case neither
    // fr nor de is usable, and the choice falls through to LANG.
    const Case cases[] = {
        {nullptr, "pt_BR.UTF-8", "pt", "BR"},
        {nullptr, "en_GB@euro", "en", "GB"},
        {nullptr, "es", "es", ""},
        {nullptr, "C", "en", "US"},  // no language named: the phone default
        {nullptr, "C.UTF-8", "en", "US"},
        {nullptr, nullptr, "en", "US"},
        {"fr:de", "pt_BR.UTF-8", "pt", "BR"},
    };
    // LC_ALL overrides LANG, so a value from the machine running the test would hide the cases.
    ScopedEnv noAll("LC_ALL", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(no LANG)");
        ScopedEnv language("LANGUAGE", c.language);
        ScopedEnv lang("LANG", c.lang);
        const desktop::DeviceLocale l = desktop::preferredLocale();
        EXPECT_EQ(l.language, c.wantLanguage);
        EXPECT_EQ(l.country, c.wantCountry);
    }
}

TEST(DeviceLocale, TheDataFolderFollowsXdgDataHome) {
    const harness::TempAssets folder;
    const std::filesystem::path& base = folder.root();
    // Declared after the folder, so the variable is put back before the folder object is
    // destroyed.
    ScopedEnv xdg("XDG_DATA_HOME", base.c_str());
    const std::string dir = desktop::DesktopProgram::userDataDir();
    EXPECT_EQ(dir, (base / "quiz").string());
    // The folder must already exist when its path is returned.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
}  // namespace desktoptest
