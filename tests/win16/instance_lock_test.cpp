/*
 * Checks the guard by which a later start of the program finds the running one and asks it,
 * through a Unix socket, to come forward. The starts are mostly several InstanceLock objects in
 * one process on the same directory: the one built first holds the file "lock" and listens on
 * "raise.sock", a later one finds the lock taken and connects. The order of construction therefore
 * decides the roles, and the first must stay alive while others are tested. The remaining tests
 * put links, files, pipes or another user's entries where the directory, the lock or the socket
 * belong, and check the state, the raise and the line on standard error.
 */
#include "win16/kernel/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace win16 {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder, base_, and in it the name of the instance directory, dir_.
// Whatever a test plants goes under base_, so that TearDown removes it all.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short, so that the socket's path fits a sockaddr_un.
        char tmpl[] = "/tmp/kalto-lock-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so tmpl must be an array that can be
        // written to, and base_ is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        base_ = tmpl;
        // Only named here, not made: InstanceLock has to create it itself, and some tests first
        // put something else under that name.
        dir_ = base_ / "run";
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
    fs::path dir_;
};

TEST_F(InstanceLockTest, SecondStartSeesTheFirstAndRaisesIt) {
    // The callback runs while this thread waits inside raiseOther, hence the atomic. It is
    // declared before the lock so that it outlives the callback that refers to it.
    std::atomic<int> firstRaised = 0;
    InstanceLock first(dir_, [&] { ++firstRaised; });
    ASSERT_EQ(first.state(), InstanceLock::State::First);
    EXPECT_FALSE(first.otherInstance());
    EXPECT_FALSE(first.raiseOther()) << "the first start has nobody to raise";

    InstanceLock second(dir_, [] { FAIL() << "the second start is never asked to raise"; });
    EXPECT_EQ(second.state(), InstanceLock::State::Second);
    EXPECT_TRUE(second.otherInstance());
    // raiseOther returns once the first has run its callback and answered.
    EXPECT_TRUE(second.raiseOther());
    EXPECT_EQ(firstRaised, 1);
    // A second request on the same pair shows that the listener goes on after its first answer and
    // that one start may ask repeatedly.
    EXPECT_TRUE(second.raiseOther());
    EXPECT_EQ(firstRaised, 2);

    struct stat st {};
    // lstat, not stat, so that a link would show as itself. The mask leaves the permission bits
    // without the file type.
    ASSERT_EQ(::lstat(dir_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the directory is made private";
}

TEST_F(InstanceLockTest, LockPassesOnWhenTheFirstEnds) {
    {
        // The inner block ends this lock before the next one is built. Without a callback the lock
        // is taken all the same.
        InstanceLock first(dir_, nullptr);
        ASSERT_EQ(first.state(), InstanceLock::State::First);
    }
    EXPECT_FALSE(fs::exists(dir_ / "raise.sock")) << "the socket goes with its owner";

    std::atomic<int> raised = 0;
    InstanceLock next(dir_, [&] { ++raised; });
    EXPECT_EQ(next.state(), InstanceLock::State::First);
    InstanceLock later(dir_, nullptr);
    ASSERT_TRUE(later.otherInstance());
    // This succeeds only if the new first copy has made a socket of its own where the old one was
    // removed.
    EXPECT_TRUE(later.raiseOther());
    EXPECT_EQ(raised, 1);
}

// The first lock is there to make the directory with its proper mode. The name left in it must be
// cleared by the next first copy, since bind fails on a name that exists; the raise at the end
// proves that the new socket took its place.
TEST_F(InstanceLockTest, StaleSocketFromACrashIsReplaced) {
    {
        InstanceLock first(dir_, nullptr);
        ASSERT_EQ(first.state(), InstanceLock::State::First);
    }
    // A copy that was killed leaves its socket file behind.
    ASSERT_EQ(::mknod((dir_ / "raise.sock").c_str(), S_IFREG | 0600, 0), 0);
    std::atomic<int> raised = 0;
    InstanceLock first(dir_, [&] { ++raised; });
    ASSERT_EQ(first.state(), InstanceLock::State::First);
    InstanceLock second(dir_, nullptr);
    EXPECT_TRUE(second.raiseOther());
    EXPECT_EQ(raised, 1);
}

TEST_F(InstanceLockTest, SecondStartWithTheFirstUnreachableReportsNoRaise) {
    InstanceLock first(dir_, nullptr);
    ASSERT_EQ(first.state(), InstanceLock::State::First);
    // Removing the name leaves the lock held and the listener open, but a Unix socket is reached
    // by its path. The second start must still know that it is second, and its raise must come
    // back with false instead of waiting.
    ASSERT_TRUE(fs::remove(dir_ / "raise.sock"));
    InstanceLock second(dir_, nullptr);
    EXPECT_TRUE(second.otherInstance());
    EXPECT_FALSE(second.raiseOther());
}

// The ways in which the instance directory can be unfit before the lock is built. Each value is
// turned into a real entry at dir_ by the switch in the test.
enum class Unsafe { GroupWritable, OtherReadable, Symlink, RegularFile };

class UnsafeDirectory : public InstanceLockTest, public ::testing::WithParamInterface<Unsafe> {};

TEST_P(UnsafeDirectory, IsRefused) {
    switch (GetParam()) {
        case Unsafe::GroupWritable:
            ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
            // chmod sets the mode exactly, whereas the mode given to mkdir is cut by the umask and
            // might lose the group's write bit.
            ASSERT_EQ(::chmod(dir_.c_str(), 0770), 0);
            break;
        case Unsafe::OtherReadable:
            ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
            // One bit beyond the owner's is enough: 0704 lets others list the directory and do
            // nothing else.
            ASSERT_EQ(::chmod(dir_.c_str(), 0704), 0);
            break;
        case Unsafe::Symlink: {
            // Even pointing at a perfectly private directory of ours.
            const fs::path target = base_ / "target";
            ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
            fs::create_directory_symlink(target, dir_);
            break;
        }
        case Unsafe::RegularFile: ASSERT_EQ(::mknod(dir_.c_str(), S_IFREG | 0600, 0), 0); break;
    }
    // The check must refuse the entry and leave it as it is, not repair it, because the lock built
    // next has to meet the same entry and refuse it too.
    EXPECT_FALSE(ensurePrivateDirectory(dir_));
    InstanceLock lock(dir_, nullptr);
    // Unavailable differs from Second: the guard could not be set up, so it does not claim that
    // another copy runs, and there is nobody to raise.
    EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
    EXPECT_FALSE(lock.otherInstance());
    EXPECT_FALSE(lock.raiseOther());
    // This has force in the symlink case, the one that makes "target"; in the others the path is
    // missing in any event.
    EXPECT_FALSE(fs::exists(base_ / "target" / "lock")) << "nothing is made through a link";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeDirectory,
                         ::testing::Values(Unsafe::GroupWritable, Unsafe::OtherReadable, Unsafe::Symlink,
                                           Unsafe::RegularFile));

// One setting of the runtime directory and whether it should be chosen. A mode of 0 doubles as the
// sign that no directory is made and a null pointer is passed.
struct DirectoryCase {
    const char* name;
    mode_t xdgMode;  // 0: XDG_RUNTIME_DIR unset
    bool expectXdg;
};

class InstanceDirectoryChoice : public InstanceLockTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(InstanceDirectoryChoice, UsesTheRuntimeDirectoryOnlyWhenPrivate) {
    const DirectoryCase& c = GetParam();
    const fs::path xdg = base_ / "xdg";
    const fs::path tmp = base_ / "tmp";
    // The sticky, world-writable mode is the usual one of a shared temporary directory. Unlike the
    // instance directory, this parent may be open to others.
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    if (c.xdgMode != 0) {
        ASSERT_EQ(::mkdir(xdg.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(xdg.c_str(), c.xdgMode), 0);
    }
    // A cache folder is offered as well, but no case here expects it: the name in tmp is free, so
    // the choice ends there.
    const auto dir = instanceDirectory(c.xdgMode != 0 ? xdg.c_str() : nullptr, tmp, base_ / "cache");
    ASSERT_TRUE(dir.has_value());
    // The fallback name carries the effective user id, so that users who share a temporary
    // directory do not meet on one name: for id 1000 it ends in "-1000".
    const fs::path expected = c.expectXdg ? xdg / "kalto" : tmp / ("kalto-" + std::to_string(::geteuid()));
    EXPECT_EQ(*dir, expected);
    struct stat st {};
    // The directory must exist on return, with mode 0700, so instanceDirectory makes what it names
    // and does not just compute a path.
    ASSERT_EQ(::lstat(dir->c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceDirectoryChoice,
                         ::testing::Values(DirectoryCase{"Private", 0700, true}, DirectoryCase{"Unset", 0, false},
                                           DirectoryCase{"GroupReadable", 0750, false},
                                           DirectoryCase{"WorldWritable", 0777, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fallback name in the shared temporary directory, made first by someone
// else: refused, said once, and the lock goes to the user's cache folder.
struct TakenFallback {
    const char* name;
    bool needsRoot;  // makes a directory of another user with chown
    // Puts the obstacle at fallback. base is passed for cases that need a second place, such as
    // the target of a link.
    std::function<void(const fs::path& base, const fs::path& fallback)> take;
    // The reason word for word as it stands in the line on standard error, between the path and ";
    // not used".
    const char* why;
};
// GoogleTest finds this overload by the type's namespace and prints a case by its name instead of
// its raw bytes.
void PrintTo(const TakenFallback& c, std::ostream* os) { *os << c.name; }

class TakenFallbackDirectory : public InstanceLockTest, public ::testing::WithParamInterface<TakenFallback> {};

TEST_P(TakenFallbackDirectory, MovesTheLockToTheCacheFolder) {
    const TakenFallback& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can make a directory of another user";
    const fs::path tmp = base_ / "tmp";
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    const fs::path fallback = tmp / ("kalto-" + std::to_string(::geteuid()));
    // The order matters: the parent tmp must exist by now, and the obstacle must be there before
    // instanceDirectory looks at the name.
    c.take(base_, fallback);
    // The cache folder itself need not exist yet.
    const fs::path cache = base_ / "home" / ".cache";
    ::testing::internal::CaptureStderr();
    const auto dir = instanceDirectory(nullptr, tmp, cache);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir, cache / "kalto");
    // Comparing the whole text, not a part, also proves that the refusal is said once and that
    // nothing else is written.
    EXPECT_EQ(err, "kalto: " + fallback.native() + ": " + c.why + "; not used: the lock goes in " +
                       (cache / "kalto").native() + "\n");
    struct stat st {};
    ASSERT_EQ(::lstat((cache / "kalto").c_str(), &st), 0);
    // whyNotPrivate answers with an empty string when it has no objection, so the new folder
    // passes the same check that refused the first choice.
    EXPECT_EQ(whyNotPrivate(st, ::geteuid()), "");
    // The guard works there: a second start sees the first.
    InstanceLock first(*dir, nullptr);
    InstanceLock second(*dir, nullptr);
    EXPECT_EQ(first.state(), InstanceLock::State::First);
    EXPECT_EQ(second.state(), InstanceLock::State::Second);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakenFallbackDirectory,
                         ::testing::Values(TakenFallback{"ADirectoryOfAnotherUser", true,
                                                         [](const fs::path&, const fs::path& fallback) {
                                                             ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
                                                             // The mode stays 0700, so the owner is the only
                                                             // thing wrong. The expected text can name this user
                                                             // as 0 because the case is skipped unless root runs
                                                             // it.
                                                             ASSERT_EQ(::chown(fallback.c_str(), 65534, 65534), 0);
                                                         },
                                                         "belongs to user 65534, not to this user (0)"},
                                           TakenFallback{"ALinkToADirectoryOfTheirChoice", false,
                                                         [](const fs::path& base, const fs::path& fallback) {
                                                             const fs::path elsewhere = base / "elsewhere";
                                                             // The target is itself a private directory, so the
                                                             // refusal can rest only on the link.
                                                             ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
                                                             fs::create_directory_symlink(elsewhere, fallback);
                                                         },
                                                         "is a symbolic link, not a directory"},
                                           TakenFallback{"AFile", false,
                                                         [](const fs::path&, const fs::path& fallback) {
                                                             std::ofstream(fallback) << "x";
                                                         },
                                                         "is not a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceLockTest, ATakenFallbackWithoutACacheFolderRunsAlone) {
    const fs::path tmp = base_ / "tmp";
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    const fs::path fallback = tmp / ("kalto-" + std::to_string(::geteuid()));
    std::ofstream(fallback) << "x";
    ::testing::internal::CaptureStderr();
    // An empty path stands for having no cache folder. With the fallback taken there is no place
    // left, and the result is empty instead of a directory that was refused.
    EXPECT_FALSE(instanceDirectory(nullptr, tmp, fs::path()).has_value());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 matches only at the start, so this is a test for a prefix; the rest of
    // the line is left open.
    EXPECT_EQ(err.rfind("kalto: " + fallback.native() + ": is not a directory; not used", 0), 0u) << err;
}

// The check itself, on the status lstat would give: only a real directory of
// this user, closed to everyone else, is private.
struct StatCase {
    const char* name;
    mode_t mode;
    uid_t owner;
    const char* why;
};
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

class PrivateDirectoryStatus : public ::testing::TestWithParam<StatCase> {};

// No file is touched: the status is filled in by hand and judged for user 1000, so owners that
// would need root on a real disk can be tried by anyone.
TEST_P(PrivateDirectoryStatus, IsJudgedByTypeOwnerAndMode) {
    const StatCase& c = GetParam();
    // All fields but the two set below are zero, so the verdict can rest only on type, permissions
    // and owner.
    struct stat st {};
    st.st_mode = c.mode;
    st.st_uid = c.owner;
    EXPECT_EQ(whyNotPrivate(st, 1000), c.why);
}

// The type is judged before the permissions: a link with mode 0777 is called a link, not open to
// others. Root's directory is refused like that of any other user, while a missing write bit of
// the owner's (0500) does no harm. The mode is printed in octal with the sticky bit, as 1777.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateDirectoryStatus,
    ::testing::Values(StatCase{"Ours", S_IFDIR | 0700, 1000, ""},
                      StatCase{"OursWithoutWriting", S_IFDIR | 0500, 1000, ""},
                      StatCase{"AnotherUsers", S_IFDIR | 0700, 1001, "belongs to user 1001, not to this user (1000)"},
                      StatCase{"Roots", S_IFDIR | 0700, 0, "belongs to user 0, not to this user (1000)"},
                      StatCase{"GroupReadable", S_IFDIR | 0750, 1000, "is open to other users (mode 0750)"},
                      StatCase{"OthersWritableSticky", S_IFDIR | 01777, 1000, "is open to other users (mode 1777)"},
                      StatCase{"ALink", S_IFLNK | 0777, 1000, "is a symbolic link, not a directory"},
                      StatCase{"AFile", S_IFREG | 0600, 1000, "is not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Names another user could have planted ---------------------------------------

constexpr uid_t kOtherUser = 65534;

// A listening socket at path, made by this process.
UniqueFd listenAt(const fs::path& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address starts out zeroed and its last byte is never written, so the path stays
    // terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    // The tests run from left to right, so bind is tried only on a valid socket and listen only
    // once it is bound. Any failure gives an empty UniqueFd, which the caller must check.
    if (!fd || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd.get(), 4) != 0)
        return UniqueFd();
    return fd;
}

// What a test plants before the starts, and what the starts must make of it.
struct Planted {
    const char* name;
    bool needsRoot;  // makes files of another user with chown
    // Plants in base (the test's folder) around dir (the instance directory).
    std::function<void(const fs::path& base, const fs::path& dir)> plant;
    // The first copy has to come before the planting where the test tampers with its live socket;
    // the other cases plant into a folder without an instance directory.
    bool withFirst;             // a first copy starts before the planting
    InstanceLock::State state;  // of the start after the planting
    const char* refusedName;    // the name the line on stderr gives, under base; "" for no line
    const char* why;            // what the line says of it
    bool raisesFirst;           // that start still brings the first up
};
void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

class PlantedName : public InstanceLockTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedName, IsRefusedAndSaidOnStandardError) {
    const Planted& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can make files that belong to another user";
    // Both the first copy and the later start count here. With a first copy the total must be
    // exactly 1 or 0, so a start that called its own callback by mistake would show too.
    std::atomic<int> raised = 0;
    // Optional because just some cases have a first copy, yet it must live until the end of the
    // test, beyond the block that builds it.
    std::optional<InstanceLock> first;
    if (c.withFirst) {
        first.emplace(dir_, [&] { ++raised; });
        ASSERT_EQ(first->state(), InstanceLock::State::First);
    }
    c.plant(base_, dir_);

    ::testing::internal::CaptureStderr();
    bool raisedOther = false;
    InstanceLock::State state;
    {
        // The whole life of this start lies inside the capture, so its line is caught whether it
        // is written while building the lock or while raising.
        InstanceLock start(dir_, [&] { ++raised; });
        state = start.state();
        // Called in each state: a start that is first or has no guard must answer false, which the
        // table expects as raisesFirst false.
        raisedOther = start.raiseOther();
        if (state == InstanceLock::State::First) {
            // A copy that replaced a planted socket is reachable by the next start.
            InstanceLock next(dir_, nullptr);
            // For this to succeed the start must have removed the planted entry and bound its own
            // socket under the same name.
            EXPECT_TRUE(next.raiseOther());
        }
    }
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(state, c.state);
    EXPECT_EQ(raisedOther, c.raisesFirst);
    if (c.withFirst) {
        EXPECT_EQ(raised, c.raisesFirst ? 1 : 0);
    }
    if (*c.refusedName == '\0') {
        EXPECT_EQ(err, "");
    } else {
        const std::string line = "kalto: " + (base_ / c.refusedName).native() + ": " + c.why + "; ";
        // The path and the reason must open the line. What follows the semicolon, the consequence,
        // differs between directory, lock and socket and is not compared.
        EXPECT_EQ(err.rfind(line, 0), 0u) << err;
        // The first line break must also be the last character, so there is exactly one line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

// For the case that plants nothing, the control for the others: an ordinary second start raises
// the first and writes no line.
void nothing(const fs::path&, const fs::path&) {}

// ASSERT_EQ leaves only the function it stands in, so after a failure here the planting that
// called it still goes on, with the failure recorded.
void makeDir(const fs::path& dir) { ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0); }

// The outcome depends on what is spoilt. A bad directory or lock file gives Unavailable. A bad
// socket name beside a running copy gives Second without a raise, as the lock still tells the
// truth. A bad socket name with no copy running gives First, after the entry has been replaced.
INSTANTIATE_TEST_SUITE_P(Cases, PlantedName,
                         ::testing::Values(Planted{"NothingPlanted", false, nothing, true, InstanceLock::State::Second,
                                                   "", "", true},
                                           Planted{"DirectoryIsASymlink", false,
                                                   [](const fs::path& base, const fs::path& dir) {
                                                       makeDir(base / "elsewhere");
                                                       fs::create_directory_symlink(base / "elsewhere", dir);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run",
                                                   "is a symbolic link, not a directory", false},
                                           Planted{"DirectoryOpenToTheGroup", false,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       ASSERT_EQ(::chmod(dir.c_str(), 0770), 0);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run",
                                                   "is open to other users (mode 0770)", false},
                                           Planted{"DirectoryOpenToAll", false,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run",
                                                   "is open to other users (mode 0777)", false},
                                           Planted{"DirectoryOfAnotherUser", true,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherUser), 0);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run",
                                                   "belongs to user 65534, not to this user (0)", false},
                                           Planted{"LockIsASymlink", false,
                                                   [](const fs::path& base, const fs::path& dir) {
                                                       makeDir(dir);
                                                       // The link leads to an ordinary file that could be
                                                       // opened without trouble, so only a look at the link
                                                       // itself can refuse it.
                                                       std::ofstream(base / "target") << "keep";
                                                       fs::create_symlink(base / "target", dir / "lock");
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run/lock",
                                                   "is a symbolic link", false},
                                           Planted{"LockIsAPipe", false,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       // Opening one end of a pipe can block until the
                                                       // other end is opened, so a start must get past this
                                                       // entry without hanging.
                                                       ASSERT_EQ(::mkfifo((dir / "lock").c_str(), 0600), 0);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run/lock",
                                                   "is not a regular file", false},
                                           Planted{"LockOfAnotherUser", true,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       std::ofstream(dir / "lock") << "";
                                                       ASSERT_EQ(
                                                           ::chown((dir / "lock").c_str(), kOtherUser, kOtherUser), 0);
                                                   },
                                                   false, InstanceLock::State::Unavailable, "run/lock",
                                                   "belongs to user 65534, not to this user (0)", false},
                                           Planted{"SocketIsASymlinkToTheFirst", false,
                                                   [](const fs::path& base, const fs::path& dir) {
                                                       // Even a link that reaches the running copy.
                                                       fs::rename(dir / "raise.sock", base / "moved.sock");
                                                       // Renaming a bound socket does not disturb its
                                                       // listener, so connecting through the link would
                                                       // reach the first copy. The refusal must come from
                                                       // the name being a link, not from a failed
                                                       // connection.
                                                       fs::create_symlink(base / "moved.sock", dir / "raise.sock");
                                                   },
                                                   true, InstanceLock::State::Second, "run/raise.sock",
                                                   "is a symbolic link", false},
                                           Planted{"SocketOfAnotherUser", true,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       // lchown changes the entry itself and never follows
                                                       // a link. The first copy goes on listening, yet the
                                                       // start must not use a socket file that another user
                                                       // owns.
                                                       ASSERT_EQ(::lchown((dir / "raise.sock").c_str(), kOtherUser,
                                                                          kOtherUser),
                                                                 0);
                                                   },
                                                   true, InstanceLock::State::Second, "run/raise.sock",
                                                   "belongs to user 65534, not to this user (0)", false},
                                           Planted{"SocketIsAFile", false,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       // The socket's name must go first, since a socket
                                                       // cannot be opened as a file. The first copy keeps
                                                       // its lock, so the start is still second.
                                                       fs::remove(dir / "raise.sock");
                                                       std::ofstream(dir / "raise.sock") << "";
                                                   },
                                                   true, InstanceLock::State::Second, "run/raise.sock",
                                                   "is not a socket", false},
                                           Planted{"SymlinkLeftWhereTheSocketGoes", false,
                                                   [](const fs::path& base, const fs::path& dir) {
                                                       makeDir(dir);
                                                       // The target does not exist, so the link dangles.
                                                       // The start must replace the link itself, not make a
                                                       // socket at the place it points to.
                                                       fs::create_symlink(base / "nowhere.sock", dir / "raise.sock");
                                                   },
                                                   false, InstanceLock::State::First, "run/raise.sock",
                                                   "is a symbolic link", false},
                                           Planted{"SocketOfAnotherUserLeftBehind", true,
                                                   [](const fs::path&, const fs::path& dir) {
                                                       makeDir(dir);
                                                       {
                                                           // Closing a listening socket does not remove its
                                                           // name, so after this block the file remains with
                                                           // nobody behind it, as after a crash.
                                                           UniqueFd fd = listenAt(dir / "raise.sock");
                                                           ASSERT_TRUE(fd);
                                                       }
                                                       ASSERT_EQ(::lchown((dir / "raise.sock").c_str(), kOtherUser,
                                                                          kOtherUser),
                                                                 0);
                                                   },
                                                   false, InstanceLock::State::First, "run/raise.sock",
                                                   "belongs to user 65534, not to this user (0)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The socket file is ours, but the program listening on it runs as another
// user: a second start does not talk to it.
TEST_F(InstanceLockTest, ASocketAnsweredByAnotherUsersProgramIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a listener as another user";
    ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
    // The lock is held (flock conflicts between two opens of one process).
    UniqueFd held(::open((dir_ / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(held);
    // The held lock plays the running copy: the start below finds it taken and becomes Second.
    // LOCK_NB makes a conflict fail at once instead of blocking the test.
    ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);

    // Through this pipe the child says that it is listening. Without that signal the parent could
    // try the socket before it exists and see a false for the wrong reason.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into GoogleTest, or the remaining tests would run twice. It
    // leaves through _exit or stays in its loop until it is killed.
    if (child == 0) {
        // Bound as root, listening as the other user: the peer's credentials are
        // those of the process that called listen.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = (dir_ / "raise.sock").native();
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        // The order is needed: bind must come while the process is still root, as the directory is
        // closed to others. The group is dropped before the user, since afterwards the right to
        // change it is gone.
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0 || ::listen(fd, 4) != 0)
            ::_exit(1);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            char request;
            // The child gives a full answer to a request, so a start that failed to check who is
            // listening would take the raise as done.
            if (client >= 0 && ::read(client, &request, 1) == 1) n = ::write(client, "K", 1);
            if (client >= 0) ::close(client);
        }
    }
    ::close(ready[1]);
    char r = 0;
    // If the child fails and exits, the last write end closes and read returns 0 instead of
    // waiting. That needs the parent's own write end to be closed first, as above.
    const bool listening = ::read(ready[0], &r, 1) == 1;
    ::close(ready[0]);

    ::testing::internal::CaptureStderr();
    // Both values start as the opposite of what is expected, so the checks cannot pass unless the
    // block below has set them.
    bool raisedOther = true;
    InstanceLock::State state = InstanceLock::State::Unavailable;
    if (listening) {
        InstanceLock second(dir_, nullptr);
        state = second.state();
        raisedOther = second.raiseOther();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // Asserted only now, because an assertion that left the test earlier would leave the child
    // running and not waited for.
    ASSERT_TRUE(listening);
    EXPECT_EQ(state, InstanceLock::State::Second);
    EXPECT_FALSE(raisedOther);
    EXPECT_EQ(err, "kalto: " + (dir_ / "raise.sock").native() +
                       ": is answered by a program of user 65534; not used: the running copy is not brought to the "
                       "front\n");
}

TEST_F(InstanceLockTest, ARefusedRuntimeDirectoryIsSaidAndTheFallbackUsed) {
    const fs::path xdg = base_ / "xdg";
    const fs::path tmp = base_ / "tmp";
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    // Mode 0755 lets others read but not write, and even that rules the runtime directory out.
    ASSERT_EQ(::mkdir(xdg.c_str(), 0755), 0);
    ::testing::internal::CaptureStderr();
    const auto dir = instanceDirectory(xdg.c_str(), tmp, base_ / "cache");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const fs::path fallback = tmp / ("kalto-" + std::to_string(::geteuid()));
    EXPECT_EQ(dir, fallback);
    // The line names the runtime directory itself, not a folder inside it: the parent is judged
    // before anything is made there.
    EXPECT_EQ(err, "kalto: " + xdg.native() + ": is open to other users (mode 0755); not used: the lock goes in " +
                       fallback.native() + "\n");
}

}  // namespace
}  // namespace win16
