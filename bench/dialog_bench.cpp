// The two largest dialogs on the headless driver, with their real templates
// and procedures over a data file of 10,000 protectors: a full repaint
// (frame, client area and every control made invalid, then painted and
// composed onto the screen) and the whole opening (WM_INITDIALOG reads the
// archive and fills the list, then the first paint). IDD_SELECT has the most
// controls (36), IDD_CONFRONTO the most pixels (488 x 352 with its frame,
// against 423 x 386) and a list of one line per protector.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/kalto.h"
#include "archive/archive_ids.h"
#include "bench/archive_file.h"
#include "report/compare_dialog.h"
#include "report/compare_ids.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/kernel/profile.h"
#include "win16/resources.h"
#include "win16/startup/system.h"
#include "win16/user/dialog.h"
#include "win16/user/window.h"
#include "win16/user/window_tree.h"

namespace {

constexpr long kProtectors = 10000;

LRESULT CALLBACK BenchMainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class Fixture {
public:
    Fixture() {
        std::string why;
        auto driver = std::make_unique<win16::HeadlessDriver>(1024, 768);
        driver->open(why);
        win16::System::start(std::move(driver), why);
        std::string pattern = (std::filesystem::temp_directory_path() / "dialog-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        // The program's data file lies beside it.
        win16::kernel().setModuleFileName(dir_ + "/kalto");
        std::ofstream(dir_ + "/kalto.db", std::ios::binary | std::ios::trunc) << benchArchiveText(kProtectors);
        InitWizardState(&wizard);
        // The comparison measures the archive against the noise of the last
        // method step: the corrected SNR's, at 95 dB(A).
        wizard.method = METHOD_SNR_CORRECTED;
        wizardNoise.laeq = 95;
        WNDCLASS wc{};
        wc.lpfnWndProc = BenchMainProc;
        wc.lpszClassName = "bench_main";
        RegisterClass(&wc);
        main_ = CreateWindow("bench_main", "", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0, 0, win16::kernel().instance(),
                             nullptr);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        win16::System::stop();
    }

    // The dialog opened and shown as DialogBox shows it, painted once; 0 when
    // the template is missing or the dialog did not open.
    HWND open(const char* name, DLGPROC proc) {
        const auto& r = win16::res::applicationResources();
        for (size_t i = 0; i < r.dialogCount; ++i) {
            if (std::strcmp(r.dialogs[i].name, name) != 0) continue;
            HWND dlg = win16::createDialogFromTemplate(win16::kernel().instance(), r.dialogs[i], main_, proc);
            if (!dlg) return 0;
            ShowWindow(dlg, SW_SHOW);
            UpdateWindow(dlg);
            return dlg;
        }
        return 0;
    }

private:
    std::string dir_;
    HWND main_ = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The window's frame, its client area and all its descendants' become invalid.
void invalidateAll(HWND h) {
    if (win16::Window* w = win16::user().windows().get(h)) w->frameDirty = true;
    InvalidateRect(h, nullptr, TRUE);
    for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) invalidateAll(child);
}

// Whether h and every visible descendant wait for a paint (waiting) or none
// does (!waiting): the repaint below paints the whole tree.
bool treeWaits(HWND h, bool waiting) {
    const win16::Window* w = win16::user().windows().get(h);
    if (!w) return false;
    if (IsWindowVisible(h) && w->updateRect.empty() == waiting) return false;
    for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!treeWaits(child, waiting)) return false;
    return true;
}

void repaint(benchmark::State& state, const char* name, DLGPROC proc) {
    HWND dlg = fixture().open(name, proc);
    if (!dlg) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    invalidateAll(dlg);
    if (!treeWaits(dlg, true)) state.SkipWithError("a window was not made invalid");
    UpdateWindow(dlg);
    if (!treeWaits(dlg, false)) state.SkipWithError("a window was left unpainted");
    for (auto _ : state) {
        invalidateAll(dlg);
        UpdateWindow(dlg);  // paints the tree, then composes and presents the screen
    }
    // The window's size on the screen, frame included.
    RECT r;
    GetWindowRect(dlg, &r);
    state.counters["width"] = r.right - r.left;
    state.counters["height"] = r.bottom - r.top;
    DestroyWindow(dlg);
}

// listId's list must hold every protector once the dialog is open.
// fresh: the data file is new to the store, read and parsed as at a start.
void opening(benchmark::State& state, const char* name, DLGPROC proc, int listId, UINT countMessage,
             bool fresh = false) {
    Fixture& f = fixture();  // the layer starts here
    for (auto _ : state) {
        if (fresh) win16::profileStore().reset();
        // The menu command that opens it starts a turn of the message loop.
        win16::profileStore().newTurn();
        HWND dlg = f.open(name, proc);
        if (!dlg) {
            state.SkipWithError("the dialog did not open");
            return;
        }
        state.PauseTiming();
        const LRESULT listed = SendDlgItemMessage(dlg, listId, countMessage, 0, 0);
        DestroyWindow(dlg);
        if (listed != kProtectors) {
            state.SkipWithError("the list does not hold every protector");
            return;
        }
        state.ResumeTiming();
    }
}

void BM_RepaintSelectDialog(benchmark::State& state) { repaint(state, "IDD_SELECT", StepTable[12].lpfnDlgProc); }
void BM_RepaintComparisonDialog(benchmark::State& state) { repaint(state, "IDD_CONFRONTO", CONFRONTO_DLGPROC); }
void BM_OpenSelectDialog(benchmark::State& state) {
    opening(state, "IDD_SELECT", StepTable[12].lpfnDlgProc, IDC_PROTECTOR_LIST, CB_GETCOUNT);
}
// The start to the archive: its dialog opened over a data file that the
// store has not read yet, the reference that the archive's changes are
// measured against.
void BM_StartToSelectDialog(benchmark::State& state) {
    opening(state, "IDD_SELECT", StepTable[12].lpfnDlgProc, IDC_PROTECTOR_LIST, CB_GETCOUNT, true);
}
void BM_OpenComparisonDialog(benchmark::State& state) {
    opening(state, "IDD_CONFRONTO", CONFRONTO_DLGPROC, IDC_COMPARE_LIST, LB_GETCOUNT);
}

BENCHMARK(BM_RepaintSelectDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintComparisonDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSelectDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToSelectDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenComparisonDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
