// A process killed at a random moment while it adds, changes, renames and
// deletes protectors leaves the data file as it was before or after one of
// its changes, never part of one: every listed protector keeps all eleven
// values. docs/reliability.md gives the figures of this test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"

namespace {

constexpr int kCycles = 6;
constexpr int kRounds = 200;
constexpr unsigned kSeed = 20261230;

const std::string kStart = "[SETTINGS]\r\nLact=90\r\n[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n[Cuffia A]\r\nNote=x\r\n" +
                           recordSection("Cuffia A").substr(std::string("[Cuffia A]\r\n").size());

std::string nameOf(const char* stem, int i) { return stem + std::to_string(i); }

LPCSTR kNewTexts[PROTECTOR_VALUES] = {"31", "32", "33", "34", "35", "36", "37", "38.5", "39", "40", "41"};
LPCSTR kOldTexts[PROTECTOR_VALUES] = {"20.0", "21.0", "22.0", "23.0", "24.0", "25.0",
                                      "26.0", "30.0", "25.0", "20.0", "28.0"};

// The changes, in order, each a whole operation of the archive: per cycle an
// add, a change of its values under the same name, a change of the protector
// with foreign keys, a rename, and the deletion of the previous cycle's one.
std::vector<std::function<bool(const char*)>> changes() {
    std::vector<std::function<bool(const char*)>> list;
    for (int i = 0; i < kCycles; i++) {
        const std::string added = nameOf("Protettore ", i), renamed = nameOf("Rinominato ", i);
        list.push_back([=](const char* file) {
            const ProtectorRecord r = record(added.c_str());
            return AppendProtector(&r, file) != 0;
        });
        list.push_back(
            [=](const char* file) { return ReplaceProtector(added.c_str(), added.c_str(), kNewTexts, file) != 0; });
        list.push_back([=](const char* file) {
            return ReplaceProtector("Cuffia A", "Cuffia A", i % 2 ? kOldTexts : kNewTexts, file) != 0;
        });
        list.push_back(
            [=](const char* file) { return ReplaceProtector(added.c_str(), renamed.c_str(), kOldTexts, file) != 0; });
        if (i > 0)
            list.push_back(
                [=](const char* file) { return DeleteProtector(nameOf("Rinominato ", i - 1).c_str(), file) != 0; });
    }
    return list;
}

}  // namespace

TEST_F(ArchiveTest, AKilledChangeLeavesTheFileAsBeforeOrAfterOneOfTheChanges) {
    // Every state the file may be found in: the start, and the file after
    // each change, made one by one on a file of its own, with the time they
    // take. The child's changes take about as long; it is killed within the
    // first half of that time.
    const auto list = changes();
    std::set<std::string> states;
    const std::string reference = dir_ + "/reference.db";
    { std::ofstream(reference, std::ios::binary) << kStart; }
    auto snapshot = [&] {
        std::ifstream in(reference, std::ios::binary);
        states.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    snapshot();
    const auto started = std::chrono::steady_clock::now();
    for (const auto& change : list) {
        ASSERT_TRUE(change(reference.c_str()));
        snapshot();
    }
    const auto duration = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(states.size(), 1u + list.size());

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count() / 2);
    int kills = 0, damaged = 0, lost = 0, between = 0;
    for (int round = 0; round < kRounds; round++) {
        const long wait = delay(random);
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round) + ", killed after " +
                     std::to_string(wait) + " us");
        put(kStart);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const auto& change : list)
                if (!change(path())) ::_exit(1);
            ::_exit(0);
        }
        const timespec pause{wait / 1000000, (wait % 1000000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a change failed";
        } else {
            kills++;
        }

        const std::optional<std::string> left = contents();
        ASSERT_TRUE(left.has_value());
        if (!states.contains(*left)) damaged++;
        EXPECT_TRUE(states.contains(*left)) << "the file is in no state that a change leaves:\n" << *left;
        if (*left != kStart && *left != *std::prev(states.end()) && states.contains(*left)) between++;
        // It reads, and every protector it lists has its eleven values.
        for (const std::string& name : listed())
            for (LPCSTR key : ProtectorKeys)
                if (read(name, key) == "<absent>") {
                    lost++;
                    ADD_FAILURE() << name << " lost its value " << key;
                    break;
                }
    }
    std::printf("%d kills in %d rounds: %d files damaged, %d protectors lost, %d left between two changes\n", kills,
                kRounds, damaged, lost, between);
    // The kills fell among the changes, not only before or after all of them.
    EXPECT_GT(between, 0) << "seed " << kSeed;
}
