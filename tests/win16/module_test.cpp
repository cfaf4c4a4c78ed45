/*
 * Checks how the kernel layer finds the program's own file, reports the module file name into a
 * caller's buffer, and answers for another running copy. The name cases are a table run through
 * one parameterized test, while the other-instance test swaps pretended copies into the kernel and
 * watches them through a reference it keeps.
 */
#include "win16/kernel/module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "tests/win16/kernel_test_support.h"

namespace {

TEST(ExecutablePathTest, IsThisProgramsFile) {
    const std::filesystem::path path = win16::executablePath("argv0");
    EXPECT_TRUE(path.is_absolute()) << path;
    // Compares the files themselves, so a path spelled differently from the link still passes.
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe")) << path;
}

struct NameCase {
    const char* name;
    // Must stay below 16, because the test reads buffer[size] as its guard byte.
    int size;
    const char* expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class OtherInstanceTest : public win16::test::KernelTest {};

class ModuleFileNameTest : public win16::test::KernelTest, public ::testing::WithParamInterface<NameCase> {};

// At most size - 1 characters and a terminator; the result is the count copied.
TEST_P(ModuleFileNameTest, CopiesAtMostSizeMinusOne) {
    const NameCase& c = GetParam();
    win16::kernel().setModuleFileName("/opt/kalto");
    char buffer[16];
    // The fill makes stray writes visible: with size 10, nine characters and the terminator use
    // indexes 0 to 9, and index 10 must still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetModuleFileName(win16::kernel().instance(), buffer, c.size), static_cast<int>(std::strlen(c.expected)));
    // With size 0 not even a terminator is written, so the buffer is no string to compare.
    if (c.size > 0) {
        EXPECT_STREQ(buffer, c.expected);
    }
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModuleFileNameTest,
                         ::testing::Values(NameCase{"Roomy", 15, "/opt/kalto"}, NameCase{"Exact", 11, "/opt/kalto"},
                                           NameCase{"CutByOne", 10, "/opt/kalt"}, NameCase{"OnlyTerminator", 1, ""},
                                           NameCase{"NoRoom", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The other running copy: none until one is given; a pretended one answers
// as told and records the request to come forward.
TEST_F(OtherInstanceTest, PretendedCopyAnswersAndRecordsTheRaise) {
    EXPECT_FALSE(win16::kernel().previousInstance());
    EXPECT_FALSE(win16::kernel().raisePreviousInstance());
    for (bool previous : {false, true}) {
        auto pretended = std::make_unique<win16::PretendedInstance>(previous);
        // Taken before the move gives up ownership; the kernel must keep the object alive for the
        // later checks.
        const win16::PretendedInstance& copy = *pretended;
        win16::kernel().setOtherInstance(std::move(pretended));
        EXPECT_EQ(win16::kernel().previousInstance(), previous);
        EXPECT_FALSE(copy.raised());
        EXPECT_EQ(win16::kernel().raisePreviousInstance(), previous);
        // Holds for false too: the request is recorded even when the raise reports no previous
        // copy.
        EXPECT_TRUE(copy.raised());
    }
}

}  // namespace
