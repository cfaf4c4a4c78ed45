// kalto-soak: the real application on the headless driver under a long run
// of random keys and clicks, with the wizard's invariants checked after every
// action. The wizard runs once per process, so each run of the application
// is a process of its own, and each starts from the same data file, so a
// failure names the seed and the run that repeat it (kalto-soak --seed S
// --run R replays that run alone).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/kalto.h"
#include "tools/drive/keys.h"
#include "tools/soak/invariants.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"
#include "win16/user/internal.h"
#include "win16/user/task.h"

namespace {

struct Options {
    uint64_t seed = 1;
    long actions = 3000;
    long perRun = 400;       // actions before a run is ended from outside
    std::optional<int> run;  // replay one run in this process
    std::string dir;         // the program's folder: its data file lies there
    std::string dataFile;    // copied there before each run, optional (absolute)
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "kalto-soak: %s\nusage: kalto-soak --dir DIR [--db FILE] [--seed N] [--actions N] [--per-run N] "
                 "[--run R]\n",
                 why);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--seed" && more)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--actions" && more)
            o.actions = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--per-run" && more)
            o.perRun = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--run" && more)
            o.run = int(std::strtol(argv[++i], nullptr, 10));
        else if (a == "--dir" && more)
            o.dir = argv[++i];
        else if (a == "--db" && more)
            o.dataFile = argv[++i];
        else
            usage(("unknown argument " + a).c_str());
    }
    if (o.dir.empty()) usage("--dir is needed");
    if (o.actions <= 0 || o.perRun <= 0) usage("--actions and --per-run take a positive number");
    return o;
}

// One run of the application, fed random actions whenever it waits for input.
class Monkey {
public:
    Monkey(win16::HeadlessDriver& driver, uint64_t seed, int run, long budget, std::string dataFile)
        : driver_(driver),
          rng_(seed * 0x9E3779B97F4A7C15ull + uint64_t(run)),
          budget_(budget),
          dataFile_(std::move(dataFile)) {}

    // Called whenever the application has nothing left to do.
    bool next() {
        check();
        if (done_ == budget_) finish();
        act();
        ++done_;
        return true;
    }

    // Every invariant, after the last action's effects have settled.
    void check() {
        if (auto broken = soak::brokenInvariant(dataFile_)) fail(*broken);
        if (const int step = soak::shownStep()) reached_ |= 1u << step;
    }

    [[noreturn]] void finish() {
        std::printf("%ld %u\n", done_, reached_);
        std::fflush(stdout);
        std::_Exit(0);
    }

    [[noreturn]] void fail(const std::string& why) {
        std::fprintf(stderr, "kalto-soak: after action %ld: %s\nkalto-soak: the last actions were:\n", done_,
                     why.c_str());
        for (const auto& a : last_) std::fprintf(stderr, "  %s\n", a.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

private:
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return pick(100) < percent; }

    void note(std::string what) {
        last_.push_back(std::move(what));
        if (last_.size() > 24) last_.pop_front();
    }

    void push(win16::InputKind kind, int x = 0, int y = 0) {
        win16::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = win16::ButtonLeft;
        driver_.pushEvent(e);
    }

    void click(win16::Point p, bool twice) {
        note(std::string(twice ? "dblclick-at " : "click-at ") + std::to_string(p.x) + " " + std::to_string(p.y));
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            push(win16::InputKind::MouseMove, p.x, p.y);
            push(win16::InputKind::MouseDown, p.x, p.y);
            push(win16::InputKind::MouseUp, p.x, p.y);
        }
    }

    void key(const std::string& combo) {
        auto k = drive::parseCombo(combo);
        if (!k) fail("the soak asked for an unknown key " + combo);
        note("key " + combo);
        for (const win16::InputEvent& e : drive::keyEvents(*k)) driver_.pushEvent(e);
    }

    void type(const std::string& utf8) {
        note("type " + utf8);
        win16::InputEvent t;
        t.kind = win16::InputKind::Text;
        t.text = utf8;
        driver_.pushEvent(t);
    }

    // A point inside a visible, enabled control of the active window, or
    // inside the window itself when it has none.
    win16::Point somewhere(HWND active) {
        std::vector<HWND> controls;
        if (win16::Window* w = win16::win(active))
            for (HWND c : w->children())
                if (win16::Window* cw = win16::win(c); cw && win16::isVisible(*cw) && win16::isEnabled(*cw))
                    controls.push_back(c);
        // "Annulla" ends the wizard: mostly passed over, so that runs reach
        // the later steps.
        HWND target = active;
        if (!controls.empty() && !chance(15)) {
            target = controls[size_t(pick(int(controls.size())))];
            if (GetDlgCtrlID(target) == IDCANCEL && !chance(10)) target = controls[size_t(pick(int(controls.size())))];
        }
        RECT r;
        GetWindowRect(target, &r);
        const int w = std::max(1, r.right - r.left), h = std::max(1, r.bottom - r.top);
        if (chance(60)) return {r.left + w / 2, r.top + h / 2};
        return {r.left + pick(w), r.top + pick(h)};
    }

    void act() {
        HWND active = GetActiveWindow();
        if (!active || chance(1)) {
            note("wait 1000");
            driver_.advanceClock(1000);
            return;
        }
        static const std::array<const char*, 14> keys = {"Tab",       "shift+Tab", "Return", "space", "Up",
                                                         "Down",      "Left",      "Right",  "Home",  "End",
                                                         "BackSpace", "Delete",    "alt+v",  "alt+i"};
        // Typed text reaches the driver as UTF-8, "\xC3\xA8" an e with a grave accent.
        static const std::array<const char*, 12> texts = {"0", "5",        "9", "85", "12.5", ".",
                                                          "a", "\xC3\xA8", " ", "-",  "100",  "3.14159"};
        const int roll = pick(100);
        if (roll < 40) {
            click(somewhere(active), chance(5));
        } else if (roll < 65) {
            key(keys[size_t(pick(int(keys.size())))]);
        } else if (roll < 75) {
            // Alt+A is "Annulla" in every step, and ends the run: rarely.
            char letter = char('a' + pick(26));
            if (letter == 'a' && !chance(10)) letter = char('b' + pick(25));
            key(std::string("alt+") + letter);
        } else if (roll < 90) {
            type(texts[size_t(pick(int(texts.size())))]);
        } else if (roll < 93) {
            key("alt+space");
        } else if (roll < 95) {
            key("F1");
        } else if (roll < 97) {
            key(chance(20) ? "Escape" : "Delete");
        } else if (roll < 98) {
            key(chance(20) ? "alt+F4" : "End");
        } else {
            // The window dragged by its caption.
            RECT r;
            GetWindowRect(active, &r);
            const int x = (r.left + r.right) / 2, y = r.top + 8;
            const int tx = pick(1024), ty = pick(768);
            note("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(tx) + " " +
                 std::to_string(ty));
            push(win16::InputKind::MouseMove, x, y);
            push(win16::InputKind::MouseDown, x, y);
            push(win16::InputKind::MouseMove, tx, ty);
            push(win16::InputKind::MouseUp, tx, ty);
        }
    }

    win16::HeadlessDriver& driver_;
    std::mt19937_64 rng_;
    long budget_;
    long done_ = 0;
    unsigned reached_ = 0;  // bit n: step n was shown
    std::string dataFile_;
    std::deque<std::string> last_;
};

// One run in this process: never returns.
[[noreturn]] void runOnce(const Options& o, int run, long budget) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::absolute(o.dir);
    // Whatever the program writes by a relative name or in the home folder
    // (a report) stays in the run's folder.
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    if (chdir(dir.c_str()) != 0) usage("cannot enter --dir");
    // Every run starts from the same archive.
    std::error_code ignored;
    fs::remove(dir / "kalto.db", ignored);
    if (!o.dataFile.empty()) fs::copy_file(o.dataFile, dir / "kalto.db", ignored);
    auto owned = std::make_unique<win16::HeadlessDriver>(1024, 768);
    win16::HeadlessDriver& driver = *owned;
    std::string why;
    driver.open(why);
    const bool started = win16::System::start(std::move(owned), why);
    if (!started) {
        std::fprintf(stderr, "kalto-soak: %s\n", why.c_str());
        std::_Exit(255);
    }
    win16::kernel().setModuleFileName((dir / "kalto").string());
    Monkey monkey(driver, o.seed, run, budget, (dir / "kalto.db").string());
    driver.setIdleHandler([&monkey] { return monkey.next(); });
    win16::user().setOnInputExhausted([&monkey] { monkey.finish(); });
    char commandLine[] = "";
    WinMain(win16::kernel().instance(), 0, commandLine, SW_SHOWNORMAL);
    win16::endTask();
    monkey.check();
    monkey.finish();
}

// The actions a child run took, from its standard output, with the steps it
// showed added to *reached; -1 when it failed, crashed or hung, with the
// reason told on stderr.
long childRun(const Options& o, int run, long budget, unsigned* reached) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        close(out[1]);
        // No action takes a second of real time: a run that takes this long hangs.
        alarm(120);
        runOnce(o, run, budget);
    }
    close(out[1]);
    std::string text;
    char buf[64];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "kalto-soak: run %d %s (signal %d)\n", run,
                     WTERMSIG(status) == SIGALRM ? "hung" : "crashed", WTERMSIG(status));
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kalto-soak: run %d failed (exit code %d)\n", run,
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    unsigned steps = 0;
    long actions = 0;
    if (std::sscanf(text.c_str(), "%ld %u", &actions, &steps) != 2) return -1;
    *reached |= steps;
    return actions;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    std::filesystem::create_directories(o.dir);
    if (o.run) runOnce(o, *o.run, o.perRun);

    long done = 0;
    int run = 0;
    unsigned reached = 0;
    while (done < o.actions) {
        const long actions = childRun(o, run, std::min(o.perRun, o.actions - done), &reached);
        if (actions < 0) {
            std::fprintf(stderr, "kalto-soak: to repeat it: kalto-soak --dir DIR --seed %llu --per-run %ld --run %d\n",
                         (unsigned long long)o.seed, std::min(o.perRun, o.actions - done), run);
            return 1;
        }
        done += std::max(1L, actions);
        ++run;
    }
    std::string steps;
    for (int step = 1; step <= STEP_COUNT; ++step)
        if (reached & (1u << step)) steps += (steps.empty() ? "" : " ") + std::to_string(step);
    std::printf(
        "kalto-soak: %ld actions in %d runs of the program, seed %llu: no crash, no hang, every invariant held; "
        "steps shown: %s\n",
        done, run, (unsigned long long)o.seed, steps.c_str());
    return 0;
}
