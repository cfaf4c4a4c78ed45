// A process killed at any moment while it appends protectors leaves the data
// file as it was before or after one of its writes, never part of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"

namespace {

constexpr int kAppends = 20;
constexpr int kRounds = 10;
constexpr unsigned kSeed = 20261230;

const std::string kStart =
    "[SETTINGS]\r\nLact=90\r\n[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n" + recordSection("Cuffia A");

std::string nameOf(int i) { return "Protettore " + std::to_string(i); }

}  // namespace

TEST_F(ArchiveTest, AKilledAppendLeavesTheFileAsBeforeOrAfterOneOfItsWrites) {
    // Every state the file goes through: the same writes, one by one, on a
    // file of its own, with the time they take. The child's appends take
    // about as long; it is killed within the first half of that time.
    std::set<std::string> states;
    const std::string reference = dir_ + "/reference.db";
    { std::ofstream(reference, std::ios::binary) << kStart; }
    auto snapshot = [&] {
        std::ifstream in(reference, std::ios::binary);
        states.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    snapshot();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kAppends; i++) {
        const ProtectorRecord r = record(nameOf(i).c_str());
        ASSERT_TRUE(writeAsAppendWould(r, reference.c_str(), snapshot));
    }
    const auto duration = std::chrono::steady_clock::now() - started;
    const std::string finished = [&] {
        std::ifstream in(reference, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_EQ(states.size(), 1u + kAppends * (2u + PROTECTOR_VALUES));

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count() / 2);
    int halfway = 0;
    for (int round = 0; round < kRounds; round++) {
        const long wait = delay(random);
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round) + ", killed after " +
                     std::to_string(wait) + " us");
        put(kStart);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < kAppends; i++) {
                const ProtectorRecord r = record(nameOf(i).c_str());
                if (!AppendProtector(&r, path())) ::_exit(1);
            }
            ::_exit(0);
        }
        const timespec pause{wait / 1000000, (wait % 1000000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "an append failed";
        }

        const std::optional<std::string> left = contents();
        ASSERT_TRUE(left.has_value());
        EXPECT_TRUE(states.contains(*left)) << "the file is in no state that a write leaves:\n" << *left;
        if (*left != kStart && *left != finished) halfway++;
        // And it reads: the list holds the names of the entries written.
        EXPECT_GE(listed().size(), 1u);
    }
    // The kills fell among the writes, not only before or after all of them.
    EXPECT_GT(halfway, 0) << "seed " << kSeed;
}
