#include "win16/drivers/sdl/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace win16 {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short, so that the socket's path fits a sockaddr_un.
        char tmpl[] = "/tmp/kalto-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        base_ = tmpl;
        dir_ = base_ / "run";
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
    fs::path dir_;
};

TEST_F(InstanceLockTest, SecondStartSeesTheFirstAndRaisesIt) {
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
    EXPECT_TRUE(second.raiseOther());
    EXPECT_EQ(firstRaised, 2);

    struct stat st {};
    ASSERT_EQ(::lstat(dir_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the directory is made private";
}

TEST_F(InstanceLockTest, LockPassesOnWhenTheFirstEnds) {
    {
        InstanceLock first(dir_, nullptr);
        ASSERT_EQ(first.state(), InstanceLock::State::First);
    }
    EXPECT_FALSE(fs::exists(dir_ / "raise.sock")) << "the socket goes with its owner";

    std::atomic<int> raised = 0;
    InstanceLock next(dir_, [&] { ++raised; });
    EXPECT_EQ(next.state(), InstanceLock::State::First);
    InstanceLock later(dir_, nullptr);
    ASSERT_TRUE(later.otherInstance());
    EXPECT_TRUE(later.raiseOther());
    EXPECT_EQ(raised, 1);
}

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
    ASSERT_TRUE(fs::remove(dir_ / "raise.sock"));
    InstanceLock second(dir_, nullptr);
    EXPECT_TRUE(second.otherInstance());
    EXPECT_FALSE(second.raiseOther());
}

enum class Unsafe { GroupWritable, OtherReadable, Symlink, RegularFile };

class UnsafeDirectory : public InstanceLockTest, public ::testing::WithParamInterface<Unsafe> {};

TEST_P(UnsafeDirectory, IsRefused) {
    switch (GetParam()) {
        case Unsafe::GroupWritable:
            ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(dir_.c_str(), 0770), 0);
            break;
        case Unsafe::OtherReadable:
            ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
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
    EXPECT_FALSE(ensurePrivateDirectory(dir_));
    InstanceLock lock(dir_, nullptr);
    EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
    EXPECT_FALSE(lock.otherInstance());
    EXPECT_FALSE(lock.raiseOther());
    EXPECT_FALSE(fs::exists(base_ / "target" / "lock")) << "nothing is made through a link";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeDirectory,
                         ::testing::Values(Unsafe::GroupWritable, Unsafe::OtherReadable, Unsafe::Symlink,
                                           Unsafe::RegularFile));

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
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    if (c.xdgMode != 0) {
        ASSERT_EQ(::mkdir(xdg.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(xdg.c_str(), c.xdgMode), 0);
    }
    const auto dir = instanceDirectory(c.xdgMode != 0 ? xdg.c_str() : nullptr, tmp);
    ASSERT_TRUE(dir.has_value());
    const fs::path expected = c.expectXdg ? xdg / "kalto" : tmp / ("kalto-" + std::to_string(::geteuid()));
    EXPECT_EQ(*dir, expected);
    struct stat st {};
    ASSERT_EQ(::lstat(dir->c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceDirectoryChoice,
                         ::testing::Values(DirectoryCase{"Private", 0700, true}, DirectoryCase{"Unset", 0, false},
                                           DirectoryCase{"GroupReadable", 0750, false},
                                           DirectoryCase{"WorldWritable", 0777, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceLockTest, FallbackDirectoryTakenByAnotherShapeIsRefused) {
    const fs::path tmp = base_ / "tmp";
    ASSERT_EQ(::mkdir(tmp.c_str(), 01777), 0);
    // Someone made our fallback name a link to a directory they chose.
    const fs::path elsewhere = base_ / "elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    fs::create_directory_symlink(elsewhere, tmp / ("kalto-" + std::to_string(::geteuid())));
    EXPECT_FALSE(instanceDirectory(nullptr, tmp).has_value());
}

}  // namespace
}  // namespace win16
