// WIN.INI's [intl]: the decimal point and the thousands separator of the
// desktop's locale; every other key is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <win16/windows.h>

namespace {

// LOCPATH and LC_ALL set for the test, as they were after it.
class LocaleEnvironment {
public:
    // Both variables are saved before either is set, since setenv overwrites the values that the
    // destructor has to put back.
    LocaleEnvironment(const std::string& locpath, const std::string& all) {
        save("LOCPATH");
        save("LC_ALL");
        setenv("LOCPATH", locpath.c_str(), 1);
        setenv("LC_ALL", all.c_str(), 1);
    }
    // A variable that was unset before is removed again, not set to an empty string, because the
    // two differ to code that reads the environment.
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void save(const char* name) {
        // The value is copied into a string at once: the pointer from getenv may stop being valid
        // at the next setenv.
        const char* v = std::getenv(name);
        saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An Italian locale made for the tests in a folder of their own, removed
// when the tests end.
struct MadeLocales {
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalto-locales-" + std::to_string(::getpid()));
    MadeLocales() {
        std::filesystem::create_directories(dir);
        // The exit status is ignored here; whether the locale exists is checked by the test that
        // needs it.
        const std::string cmd = "localedef -i it_IT -f UTF-8 '" + (dir / "it_IT.UTF-8").string() + "' >/dev/null 2>&1";
        (void)std::system(cmd.c_str());
    }
    ~MadeLocales() {
        // With an error_code, remove_all reports a failure to delete through ec instead of
        // throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& italianLocales() {
    // Built at the first call, shared by the later ones and destroyed at program exit, so
    // localedef runs at most once per process.
    static const MadeLocales made;
    return made.dir;
}

// The default "?" is no separator in the table, so getting it back shows that the key was not
// found.
std::string profile(const char* section, const char* key, const char* def = "?") {
    char buf[32];
    GetProfileString(section, key, def, buf, sizeof buf);
    return buf;
}

struct IntlCase {
    const char* name;
    const char* locale;
    const char* section;
    const char* key;
    const char* expected;
};
void PrintTo(const IntlCase& c, std::ostream* os) { *os << c.name; }

class WinIni : public ::testing::TestWithParam<IntlCase> {};

TEST_P(WinIni, AnswersFromTheLocale) {
    const IntlCase& c = GetParam();
    // Only the cases that need the Italian locale can be skipped; the "C" and unknown locale cases
    // run without localedef's result.
    if (std::string(c.locale) == "it_IT.UTF-8" && !std::filesystem::exists(italianLocales() / "it_IT.UTF-8"))
        GTEST_SKIP() << "localedef could not make it_IT.UTF-8";
    // Must come before the profile call and live past it, as the answer is expected to follow
    // these variables.
    LocaleEnvironment env(italianLocales().string(), c.locale);
    EXPECT_EQ(profile(c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WinIni,
    ::testing::Values(IntlCase{"DecimalPoint", "C", "intl", "sDecimal", "."},
                      IntlCase{"DecimalComma", "it_IT.UTF-8", "intl", "sDecimal", ","},
                      IntlCase{"ItalianThousands", "it_IT.UTF-8", "intl", "sThousand", "."},
                      IntlCase{"NamesWithoutCase", "it_IT.UTF-8", "INTL", "SDECIMAL", ","},
                      IntlCase{"AnUnknownLocaleIsTheDefault", "xx_YY.UTF-8", "intl", "sDecimal", "?"},
                      IntlCase{"AnotherKeyIsAbsent", "it_IT.UTF-8", "intl", "sCurrency", "?"},
                      IntlCase{"AnotherSectionIsAbsent", "it_IT.UTF-8", "windows", "sDecimal", "?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinIniBuffer, CutsToTheBuffer) {
    char buf[3];
    // Three bytes hold two letters and the terminating zero, so "lungo" becomes "lu", and the
    // count returned, 2, leaves the zero out.
    EXPECT_EQ(GetProfileString("x", "y", "lungo", buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "lu");
    // An absent number comes back as the default passed in.
    EXPECT_EQ(GetProfileInt("intl", "iCountry", 39), 39u);
}

}  // namespace
