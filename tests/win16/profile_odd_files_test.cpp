// Profile files that are not what an INI file usually is: a UTF-8 byte-order
// mark, UTF-16, something other than a file at the path, links that lead
// nowhere or round in a circle. What reads is read whole; what can't be read
// says why (GetProfileReadError) and is never written.
//
// The permission case needs a user who is not root: as root it skips here,
// and tests/archive/data-file-permissions runs it again as an unprivileged user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "tests/win16/kernel_test_support.h"
#include "win16/cp1252.h"
#include "win16/kernel/profile.h"

namespace win16::test {
namespace {

namespace fs = std::filesystem;

const std::string kMark = "\xEF\xBB\xBF";

// ASCII text as UTF-16, low byte first or high byte first.
std::string utf16(const std::string& ascii, bool littleEndian) {
    std::string out;
    for (char c : ascii) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

class ProfileOddFileTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        std::string pattern = ::testing::TempDir() + "/profile-odd-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Only the file's own bits: a link may name a device.
        if (fs::is_regular_file(fs::symlink_status(file())))
            fs::permissions(file(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        KernelTest::TearDown();
    }

public:
    void put(const std::string& text, const std::string& name = "kalto.db") const {
        std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good());
    }

protected:
    std::string file() const { return dir_ + "/kalto.db"; }
    // The bytes of a regular file there, or nothing.
    std::optional<std::string> bytes(const std::string& name = "kalto.db") const {
        const std::string p = dir_ + "/" + name;
        std::error_code notThere;  // a circle of links, too
        if (!fs::is_regular_file(p, notThere)) return std::nullopt;
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }
    std::string value(const char* section, const char* key) const {
        char text[80];
        GetPrivateProfileString(section, key, "", text, sizeof(text), file().c_str());
        return text;
    }
    std::string readReason() const {
        char text[160];
        const int n = GetProfileReadError(file().c_str(), text, sizeof(text));
        EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
        return text;
    }
    static std::string writeReason() {
        char text[160];
        GetLastProfileWriteError(text, sizeof(text));
        return text;
    }

    std::string dir_;
};

// ---- files that can't be read -----------------------------------------------------

struct Unreadable {
    const char* name;
    std::function<void(ProfileOddFileTest&, const std::string& dir)> make;
    std::string reason;
};
void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class ProfileUnreadableTest : public ProfileOddFileTest, public ::testing::WithParamInterface<Unreadable> {};

// Read as Windows-1252, the Lact of each of these files would be lost, and a
// write would add a section of another encoding to it (or replace a device).
TEST_P(ProfileUnreadableTest, SaysWhyReadsNothingAndWritesNothing) {
    const Unreadable& c = GetParam();
    if (c.reason == "permesso negato" && ::geteuid() == 0)
        GTEST_SKIP() << "root reads every file: tests/archive/data-file-permissions runs this case as an "
                        "unprivileged user";
    c.make(*this, dir_);
    const std::optional<std::string> before = bytes();
    const std::set<std::string> entriesBefore = entries();
    const auto type = fs::symlink_status(file()).type();

    EXPECT_EQ(readReason(), c.reason);
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, file().c_str()), 85u);
    EXPECT_EQ(value("NOMEDPI", "1"), "");

    EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "80", file().c_str()), 0);
    EXPECT_EQ(writeReason(), c.reason);
    EXPECT_EQ(WritePrivateProfileString("NOMEDPI", nullptr, nullptr, file().c_str()), 0);
    EXPECT_EQ(bytes(), before) << "the file changed";
    EXPECT_EQ(fs::symlink_status(file()).type(), type);
    EXPECT_EQ(entries(), entriesBefore) << "a file was left beside it";
    EXPECT_EQ(readReason(), c.reason) << "the reason did not last";
}

const std::string kSettings = "[SETTINGS]\r\nLact=90\r\n[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n";
const std::string kNotText = "non è un testo che il programma legge: è in UTF-16"_cp;
const std::string kNotAFile = "non è un file: al suo posto c'è un dispositivo o una coda"_cp;

void makeText(ProfileOddFileTest& t, const std::string& text) { t.put(text); }

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileUnreadableTest,
    ::testing::Values(
        Unreadable{"Utf16LittleEndianWithMark",
                   [](auto& t, auto&) { makeText(t, "\xFF\xFE" + utf16(kSettings, true)); }, kNotText},
        Unreadable{"Utf16BigEndianWithMark", [](auto& t, auto&) { makeText(t, "\xFE\xFF" + utf16(kSettings, false)); },
                   kNotText},
        Unreadable{"Utf16LittleEndianWithoutMark", [](auto& t, auto&) { makeText(t, utf16(kSettings, true)); },
                   kNotText},
        Unreadable{"Utf16BigEndianWithoutMark", [](auto& t, auto&) { makeText(t, utf16(kSettings, false)); }, kNotText},
        // An accented name among the ASCII: still mostly NUL on one side.
        Unreadable{"Utf16WithAccentedLetters",
                   [](auto& t, auto&) {
                       makeText(t, utf16(kSettings + "2=Tappo ", true) + "\xE8" + std::string(1, '\0') +
                                       utf16("\r\n", true));
                   },
                   kNotText},
        Unreadable{"MarkAlone", [](auto& t, auto&) { makeText(t, "\xFF\xFE"); }, kNotText},
        Unreadable{"Folder", [](auto&, const std::string& d) { fs::create_directory(d + "/kalto.db"); },
                   "al posto del file c'è una cartella"_cp},
        Unreadable{"Fifo", [](auto&, const std::string& d) { ASSERT_EQ(::mkfifo((d + "/kalto.db").c_str(), 0644), 0); },
                   kNotAFile},
        Unreadable{"Device", [](auto&, const std::string& d) { fs::create_symlink("/dev/null", d + "/kalto.db"); },
                   kNotAFile},
        Unreadable{"LinksInACircle",
                   [](auto&, const std::string& d) {
                       fs::create_symlink(d + "/other.db", d + "/kalto.db");
                       fs::create_symlink(d + "/kalto.db", d + "/other.db");
                   },
                   "i collegamenti simbolici del percorso rimandano l'uno all'altro senza fine"},
        Unreadable{"LinkToItself", [](auto&, const std::string& d) { fs::create_symlink("kalto.db", d + "/kalto.db"); },
                   "i collegamenti simbolici del percorso rimandano l'uno all'altro senza fine"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Permissions, ProfileUnreadableTest,
                         ::testing::Values(Unreadable{"NoReadPermission",
                                                      [](auto& t, const std::string& d) {
                                                          makeText(t, kSettings);
                                                          fs::permissions(d + "/kalto.db", fs::perms::owner_write);
                                                      },
                                                      "permesso negato"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- files that read ----------------------------------------------------------------

struct Readable {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string read;  // the key's value before the write
    const char* written;
    std::string after;
};
void PrintTo(const Readable& c, std::ostream* os) { *os << c.name; }

class ProfileReadableTest : public ProfileOddFileTest, public ::testing::WithParamInterface<Readable> {};

TEST_P(ProfileReadableTest, ReadsAndWritesKeepingWhatItDoesNotChange) {
    const Readable& c = GetParam();
    put(c.before);
    EXPECT_EQ(readReason(), "");
    EXPECT_EQ(value(c.section, c.key), c.read);
    ASSERT_EQ(WritePrivateProfileString(c.section, c.key, c.written, file().c_str()), 1);
    EXPECT_EQ(bytes(), c.after);
    EXPECT_EQ(value(c.section, c.key), c.written);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReadableTest,
    ::testing::Values(
        // The mark was read as part of the first header: the index was hidden
        // and the next append wrote a second one.
        Readable{"Utf8MarkBeforeTheIndex", kMark + "[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n", "NOMEDPI", "Ultimo", "1",
                 "2", kMark + "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia A\r\n"},
        Readable{"Utf8MarkBeforeTheSettings", kMark + "[SETTINGS]\nLact=90\n", "SETTINGS", "Lact", "90", "80",
                 kMark + "[SETTINGS]\nLact=80\n"},
        Readable{"Utf8MarkBeforeAKey", kMark + "Lact=70\n[SETTINGS]\nLact=90\n", "SETTINGS", "Lact", "90", "85",
                 kMark + "Lact=70\n[SETTINGS]\nLact=85\n"},
        Readable{"Utf8MarkAlone", kMark, "SETTINGS", "Lact", "", "80", kMark + "[SETTINGS]\r\nLact=80\r\n"},
        // A mark only counts at the start; elsewhere its bytes are Windows-1252 text.
        Readable{"Utf8MarkInsideAValue", "[s]\nk=\xEF\xBB\xBFx\n", "s", "k", "\xEF\xBB\xBFx", "y", "[s]\nk=y\n"},
        // NULs where a file is damaged are not UTF-16: the rest of it reads.
        Readable{"ZeroedByACrash", std::string(4096, '\0'), "SETTINGS", "Lact", "", "80",
                 std::string(4096, '\0') + "\r\n[SETTINGS]\r\nLact=80\r\n"},
        Readable{"SomeNuls", "[SETTINGS]\nLact=90\0\0\0\n; \0\0\0\0\0\0\n"s, "SETTINGS", "Lact", "90", "80",
                 "[SETTINGS]\nLact=80\n; \0\0\0\0\0\0\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- links -----------------------------------------------------------------------------

struct Link {
    const char* name;
    std::function<void(const std::string& dir)> make;
    const char* target;  // where the written file must be, in the directory
};
void PrintTo(const Link& c, std::ostream* os) { *os << c.name; }

class ProfileLinkTest : public ProfileOddFileTest, public ::testing::WithParamInterface<Link> {};

// A link whose file is missing is written through as one whose file is there:
// the first write creates the file it names, and the link stays.
TEST_P(ProfileLinkTest, FirstWriteCreatesTheFileTheLinkNames) {
    GetParam().make(dir_);
    EXPECT_EQ(readReason(), "");
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, file().c_str()), 85u);
    ASSERT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "80", file().c_str()), 1) << writeReason();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(bytes(GetParam().target), "[SETTINGS]\r\nLact=80\r\n");
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, file().c_str()), 80u);
    // The next write replaces the file beside the target, not the link.
    ASSERT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "90", file().c_str()), 1) << writeReason();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(bytes(GetParam().target), "[SETTINGS]\r\nLact=90\r\n");
}

INSTANTIATE_TEST_SUITE_P(Links, ProfileLinkTest,
                         ::testing::Values(Link{"Absolute",
                                                [](const std::string& d) {
                                                    fs::create_symlink(d + "/data.ini", d + "/kalto.db");
                                                },
                                                "data.ini"},
                                           Link{"Relative",
                                                [](const std::string& d) {
                                                    fs::create_directory(d + "/store");
                                                    fs::create_symlink("store/data.ini", d + "/kalto.db");
                                                },
                                                "store/data.ini"},
                                           // A relative link in a link's folder is taken from that folder.
                                           Link{"Chain",
                                                [](const std::string& d) {
                                                    fs::create_directory(d + "/store");
                                                    fs::create_symlink("data.ini", d + "/store/middle");
                                                    fs::create_symlink(d + "/store/middle", d + "/kalto.db");
                                                },
                                                "store/data.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileOddFileTest, LinkToAMissingFolderTellsTheFolder) {
    fs::create_symlink(dir_ + "/absent/data.ini", file());
    EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "80", file().c_str()), 0);
    EXPECT_EQ(writeReason(), "la cartella non esiste");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(dir_ + "/absent"));
}

// ---- the reasons ------------------------------------------------------------------------

// Every errno that open, read, write, fsync, rename, mkstemp, fchmod, stat,
// access and readlink document, and the layer's own: each in words, none
// the fallback that gives a number.
TEST(ProfileReasonTest, EveryReasonIsInWords) {
    const int reasons[] = {
        EACCES,
        EPERM,
        EROFS,
        ENOSPC,
        EDQUOT,
        EFBIG,
        EOVERFLOW,
        EISDIR,
        ENOENT,
        ENOTDIR,
        ELOOP,
        ENAMETOOLONG,
        EIO,
        EUCLEAN,
        EBADMSG,
        ENXIO,
        ENODEV,
        ENOMEDIUM,
        EBUSY,
        ETXTBSY,
        EAGAIN,
        EWOULDBLOCK,
        EINTR,
        ENOLCK,
        EDEADLK,
        EMFILE,
        ENFILE,
        ENOMEM,
        EMLINK,
        ENOTEMPTY,
        EEXIST,
        EXDEV,
        EOPNOTSUPP,
        ENOTSUP,
        ENOSYS,
        EINVAL,
        EPIPE,
        ESTALE,
        ETIMEDOUT,
        EHOSTDOWN,
        EHOSTUNREACH,
        ENOTCONN,
        ECONNRESET,
        ENOLINK,
        ECONNABORTED,
        ENETDOWN,
        ENETUNREACH,
        EREMOTEIO,
        EBADF,
        EFAULT,
        ECANCELED,
        EKEYEXPIRED,
        ENOKEY,
        ERANGE,
        profile_reason::notAFile,
        profile_reason::notText,
    };
    for (const int reason : reasons) {
        const std::string text = profileReasonText(reason);
        EXPECT_FALSE(text.empty()) << reason;
        EXPECT_EQ(text.find("imprevisto"), std::string::npos) << reason << ": " << text;
        // The application's boxes give a reason 79 characters.
        EXPECT_LT(text.size(), 80u) << reason << ": " << text;
    }
    EXPECT_EQ(profileReasonText(0), "");
}

TEST_F(ProfileOddFileTest, AFileThatReadsOrIsMissingHasNoReason) {
    EXPECT_EQ(readReason(), "");
    put(kSettings);
    EXPECT_EQ(readReason(), "");
    char text[4] = "xyz";
    EXPECT_EQ(GetProfileReadError(nullptr, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(ProfileOddFileTest, AReasonIsCutToTheBuffer) {
    fs::create_directory(file());
    char text[6];
    EXPECT_EQ(GetProfileReadError(file().c_str(), text, sizeof(text)), 5);
    EXPECT_STREQ(text, "al po");
    EXPECT_EQ(GetProfileReadError(file().c_str(), text, 0), 0);
}

}  // namespace
}  // namespace win16::test
