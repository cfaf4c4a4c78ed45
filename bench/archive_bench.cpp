// The archive operations on data files of 100 to 100,000 protectors (the
// index of the largest holds the 65534 first: its numbers are 16-bit), and one
// parse of the same file for comparison: filling the list reads the file once
// (the profile store keeps its parsed copy while the file's stamp holds), so
// it costs one parse (BM_ParseFile) when the file is new to the store and a
// look-up per entry (BM_FillProtectorList, timed with the parsed copy held),
// not a parse per entry. Each iteration is a turn of the message loop, as a
// command of the archive dialog is in the program: the profile store checks
// the file once a turn, not once a value.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "archive/archive.h"
#include "archive/protector_list.h"
#include "bench/archive_file.h"
#include "tests/archive/test_list.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/kernel/profile.h"
#include "win16/startup/system.h"

namespace {

long listed = 0;

LRESULT CALLBACK BenchListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == CB_RESETCONTENT) {
        listed = 0;
        return 0;
    }
    if (m == CB_ADDSTRING) return ++listed;
    return DefWindowProc(h, m, w, l);
}

class Fixture {
public:
    Fixture() {
        std::string why;
        auto driver = std::make_unique<win16::HeadlessDriver>(1024, 768);
        driver->open(why);
        win16::System::start(std::move(driver), why);
        std::string pattern = (std::filesystem::temp_directory_path() / "archive-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        dialog_ = makeTestListDialog(BenchListProc);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        win16::System::stop();
    }

    HWND dialog() const { return dialog_; }

    // The path of a file of n protectors, written afresh.
    std::string file(long n) {
        const std::string path = dir_ + "/kalto-" + std::to_string(n) + ".db";
        if (!texts_.contains(n)) texts_[n] = benchArchiveText(n);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << texts_[n];
        return path;
    }
    const std::string& text(long n) {
        if (!texts_.contains(n)) texts_[n] = benchArchiveText(n);
        return texts_[n];
    }

private:
    std::string dir_;
    HWND dialog_ = 0;
    std::map<long, std::string> texts_;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_FillProtectorList(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    FillProtectorList(fixture().dialog(), path.c_str());  // the one parse, outside the timing
    for (auto _ : state) {
        win16::profileStore().newTurn();
        FillProtectorList(fixture().dialog(), path.c_str());
    }
    if (listed != benchIndexed(state.range(0))) state.SkipWithError("the list does not hold every protector");
}

void BM_FindLastProtector(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    const std::string last = benchProtectorName(benchIndexed(state.range(0)));
    FindProtectorIndex(last.c_str(), path.c_str());  // the one parse, outside the timing
    for (auto _ : state) {
        win16::profileStore().newTurn();
        benchmark::DoNotOptimize(FindProtectorIndex(last.c_str(), path.c_str()));
    }
    if (FindProtectorIndex(last.c_str(), path.c_str()) != benchIndexed(state.range(0)))
        state.SkipWithError("not found");
}

// Choosing a protector in the archive dialog reads its eleven values.
void BM_ReadProtector(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    const std::string last = benchProtectorName(benchIndexed(state.range(0)));
    ProtectorRecord r{};
    ReadArchiveProtector(last.c_str(), &r, path.c_str());  // the one parse, outside the timing
    for (auto _ : state) {
        win16::profileStore().newTurn();
        ReadArchiveProtector(last.c_str(), &r, path.c_str());
        benchmark::DoNotOptimize(r);
    }
    if (r.SNR != 28) state.SkipWithError("the protector's values were not read");
}

void BM_AppendProtector(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    const std::string last = benchProtectorName(benchIndexed(state.range(0)));
    FindProtectorIndex(last.c_str(), path.c_str());
    ProtectorRecord r{};
    for (double& v : r.bandAttenuation) v = 20;
    r.H = r.M = r.L = r.SNR = 25;
    std::snprintf(r.name, sizeof(r.name), "%s", "Nuovo protettore");
    for (auto _ : state) {
        win16::profileStore().newTurn();
        if (!AppendProtector(&r, path.c_str())) state.SkipWithError("append failed");
        state.PauseTiming();
        fixture().file(state.range(0));
        // The dialog that makes the change has the file read already.
        win16::profileStore().newTurn();
        FindProtectorIndex(last.c_str(), path.c_str());
        state.ResumeTiming();
    }
}

void BM_ReplaceProtector(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    const std::string last = benchProtectorName(benchIndexed(state.range(0)));
    LPCSTR first[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    LPCSTR second[PROTECTOR_VALUES] = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"};
    bool odd = false;
    for (auto _ : state) {
        win16::profileStore().newTurn();
        ReplaceProtector(last.c_str(), last.c_str(), odd ? first : second, path.c_str());
        odd = !odd;
    }
}

void BM_DeleteProtector(benchmark::State& state) {
    const std::string path = fixture().file(state.range(0));
    const std::string last = benchProtectorName(benchIndexed(state.range(0)));
    FindProtectorIndex(last.c_str(), path.c_str());
    for (auto _ : state) {
        win16::profileStore().newTurn();
        DeleteProtector(last.c_str(), path.c_str());
        state.PauseTiming();
        fixture().file(state.range(0));
        // The dialog that makes the change has the file read already.
        win16::profileStore().newTurn();
        FindProtectorIndex(last.c_str(), path.c_str());
        state.ResumeTiming();
    }
}

void BM_ParseFile(benchmark::State& state) {
    const std::string& text = fixture().text(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(win16::ProfileDocument::parse(text));
}

#define ARCHIVE_SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Arg(60000)->Arg(100000)->Unit(benchmark::kMicrosecond)

BENCHMARK(BM_FillProtectorList) ARCHIVE_SIZES;
BENCHMARK(BM_FindLastProtector) ARCHIVE_SIZES;
BENCHMARK(BM_ReadProtector) ARCHIVE_SIZES;
BENCHMARK(BM_AppendProtector) ARCHIVE_SIZES;
BENCHMARK(BM_ReplaceProtector) ARCHIVE_SIZES;
BENCHMARK(BM_DeleteProtector) ARCHIVE_SIZES;
BENCHMARK(BM_ParseFile) ARCHIVE_SIZES;

}  // namespace

BENCHMARK_MAIN();
