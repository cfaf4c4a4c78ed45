// kalto-drive: runs the real application on the headless driver, feeds it
// a script of user actions and prints what a user would see.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tools/drive/keys.h"
#include "tools/drive/shots.h"
#include "tools/drive/transcript.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/drivers/headless/png.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/file_names.h"
#include "win16/kernel/module.h"
#include "win16/user/internal.h"
#include "win16/user/task.h"
#include "win16/windows.h"

namespace {

struct Options {
    std::string module;
    int width = 1024;
    int height = 768;
    bool previousInstance = false;
    std::string script;  // empty: standard input
};

// Exits with 2 and never returns, so callers go on as though their check had passed. A bad action
// in the script goes to Runner::error instead.
[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "kalto-drive: %s\nusage: kalto-drive [--module PATH] [--screen WxH] [--previous-instance] [SCRIPT]\n"
                 "actions, one a line:\n"
                 "  key COMBO | type TEXT | click ID | rclick ID | dblclick ID   (ID: a control, caption, sysmenu)\n"
                 "  click-at X Y | rclick-at X Y | dblclick-at X Y\n"
                 "  drag X1 Y1 X2 Y2   press, move in steps, release: from a caption it moves the window,\n"
                 "                     from a sizing border it sizes it (a line: size \"CAPTION\" WxH)\n"
                 "  wheel X Y N       N notches of the mouse wheel at X Y, up positive, down negative\n"
                 "  resize W H | deactivate | activate | wait MS | dump | clipboard | shot FILE.png\n"
                 "  compare FILE1.png FILE2.png   whether two shots show the same (the caret left out)\n",
                 why);
    std::exit(2);
}

// An option that needs a value matches only when another argument follows, so "--module" in last
// place falls through to the unknown-option case. The first argument without a dash is the script;
// a second is refused.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--module" && i + 1 < argc) {
            o.module = argv[++i];
        } else if (a == "--screen" && i + 1 < argc) {
            // sscanf returns how many numbers it stored: "800x600" gives 2, while "800" gives 1
            // and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                usage("--screen takes WxH, e.g. 1024x768");
        } else if (a == "--previous-instance") {
            o.previousInstance = true;
        } else if (!a.empty() && a[0] == '-') {
            usage(("unknown option " + a).c_str());
        } else if (o.script.empty()) {
            o.script = a;
        } else {
            usage("only one script");
        }
    }
    if (o.module.empty()) o.module = win16::executablePath(argv[0]);
    return o;
}

// Turns script lines into driver events or transcript lines. The driver, the transcript and the
// stream are borrowed by reference, so all three must outlive it.
class Runner {
public:
    Runner(win16::HeadlessDriver& driver, drive::Transcript& transcript, std::istream& in)
        : driver_(driver), transcript_(transcript), in_(in) {}

    // Called whenever the application waits for input with nothing left to do.
    bool next() {
        std::string text;
        // Performs one action a call, passing over blank lines and # lines, so that the
        // application reacts to an action before the next is read. The end of the script ends the
        // process with code 3, so false is never returned.
        while (std::getline(in_, text)) {
            // getline leaves the CR of a CRLF script on the line, where it would end up in a typed
            // text or spoil a number.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            size_t start = text.find_first_not_of(" \t");
            if (start == std::string::npos || text[start] == '#') continue;
            perform(text.substr(start));
            return true;
        }
        transcript_.line("end running");
        finish(3);
    }

    // _Exit runs no destructors and need not flush stdio, so without the flush the last transcript
    // lines could be lost. It is static so that main's exhausted-input handler can call it without
    // a Runner.
    [[noreturn]] static void finish(int code) {
        std::fflush(stdout);
        std::_Exit(code);
    }

private:
    // Reports in the transcript, in order with the events before it. As it never returns, callers
    // use an optional or a handle right after their check.
    [[noreturn]] void error(const std::string& what) {
        transcript_.line("error " + what);
        finish(2);
    }

    void mouse(win16::InputKind kind, int x, int y, int button = win16::ButtonLeft) {
        win16::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        driver_.pushEvent(e);
    }

    void click(int x, int y, int button) {
        // The move comes first so that the pointer is already at the point when the button goes
        // down.
        mouse(win16::InputKind::MouseMove, x, y, button);
        mouse(win16::InputKind::MouseDown, x, y, button);
        mouse(win16::InputKind::MouseUp, x, y, button);
    }

    // The left button pressed at from, the mouse moved to to in even steps,
    // as a hand would, and released there.
    void drag(win16::Point from, win16::Point to) {
        constexpr int kSteps = 8;
        mouse(win16::InputKind::MouseMove, from.x, from.y);
        mouse(win16::InputKind::MouseDown, from.x, from.y);
        // Multiplying before dividing keeps the steps even and lands the last one exactly on the
        // target: from x 10 to 25 the moves go to 11, 13, 15, 17, 19, 21, 23 and 25.
        for (int i = 1; i <= kSteps; ++i)
            mouse(win16::InputKind::MouseMove, from.x + (to.x - from.x) * i / kSteps,
                  from.y + (to.y - from.y) * i / kSteps);
        mouse(win16::InputKind::MouseUp, to.x, to.y);
    }

    void pushKind(win16::InputKind kind) {
        win16::InputEvent e;
        e.kind = kind;
        driver_.pushEvent(e);
    }

    // Where a click on target lands: the middle of a control of the active
    // window (by its identifier), of its caption, or of its system-menu box.
    win16::Point targetPoint(const std::string& verb, const std::string& target) {
        HWND active = GetActiveWindow();
        if (!active) error("no active window for " + verb + " " + target);
        RECT r;
        if (target == "caption" || target == "sysmenu") {
            win16::Window* w = win16::win(active);
            if (!w || !w->hasCaption()) error("the active window has no caption");
            if (target == "sysmenu") {
                const win16::Rect box = win16::sysMenuBoxOnScreen(*w);
                if (box.empty()) error("the active window has no system menu");
                return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            }
            GetWindowRect(active, &r);
            win16::Insets in = win16::frameInsets(w->style);
            // The caption is taken to end one pixel above the bottom of the top inset. With an
            // inset of 24 and a caption of 19, say, it starts at row 4 and the point is 9 further
            // down, at row 13.
            int top = in.top - win16::kCaptionHeight - 1;
            return {(r.left + r.right) / 2, r.top + top + win16::kCaptionHeight / 2};
        }
        char* end = nullptr;
        long id = std::strtol(target.c_str(), &end, 10);
        if (!end || *end) error(verb + " takes a control identifier, caption or sysmenu: " + target);
        HWND c = GetDlgItem(active, int(id));
        if (!c) error("no control " + target + " in the active window");
        GetWindowRect(c, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void perform(const std::string& text) {
        // The verb ends at the first space and only that space is dropped, so a second space after
        // "type" is itself typed. Without a space the whole line is the verb and rest stays empty.
        std::string verb = text.substr(0, text.find(' '));
        std::string rest = text.size() > verb.size() ? text.substr(verb.size() + 1) : std::string();
        if (verb == "key") {
            auto k = drive::parseCombo(rest);
            if (!k) error("unknown key " + rest);
            for (const win16::InputEvent& e : drive::keyEvents(*k)) driver_.pushEvent(e);
        } else if (verb == "type") {
            win16::InputEvent t;
            t.kind = win16::InputKind::Text;
            // The text is split by code point, not by byte: é is two bytes in UTF-8 but goes out
            // as one event.
            for (char32_t u : win16::utf8ToCodepoints(rest)) {
                // One character at a time, as a typist would.
                t.text = win16::codepointToUtf8(u);
                driver_.pushEvent(t);
            }
        } else if (verb == "click" || verb == "rclick" || verb == "dblclick") {
            const win16::Point p = targetPoint(verb, rest);
            click(p.x, p.y, verb == "rclick" ? win16::ButtonRight : win16::ButtonLeft);
            // A double click is two full clicks pushed within one action, so no other action can
            // come between them.
            if (verb == "dblclick") click(p.x, p.y, win16::ButtonLeft);
        } else if (verb == "click-at" || verb == "rclick-at" || verb == "dblclick-at") {
            int x = 0, y = 0;
            if (std::sscanf(rest.c_str(), "%d %d", &x, &y) != 2) error(verb + " takes X Y");
            click(x, y, verb == "rclick-at" ? win16::ButtonRight : win16::ButtonLeft);
            if (verb == "dblclick-at") click(x, y, win16::ButtonLeft);
        } else if (verb == "drag") {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (std::sscanf(rest.c_str(), "%d %d %d %d", &x1, &y1, &x2, &y2) != 4) error("drag takes X1 Y1 X2 Y2");
            drag({x1, y1}, {x2, y2});
        } else if (verb == "wheel") {
            // N notches at X Y: up (away from the user) positive, down negative.
            int x = 0, y = 0, n = 0;
            if (std::sscanf(rest.c_str(), "%d %d %d", &x, &y, &n) != 3 || n == 0) error("wheel takes X Y N");
            mouse(win16::InputKind::MouseMove, x, y);
            win16::InputEvent e;
            e.kind = win16::InputKind::MouseWheel;
            e.x = x;
            e.y = y;
            e.wheel = n * win16::kWheelNotch;
            driver_.pushEvent(e);
        } else if (verb == "resize") {
            int w = 0, h = 0;
            if (std::sscanf(rest.c_str(), "%d %d", &w, &h) != 2 || w <= 0 || h <= 0) error("resize takes W H");
            driver_.resizeScreen(w, h);
        } else if (verb == "clipboard") {
            // What a paste elsewhere on the desktop would get.
            const auto text = driver_.clipboardText();
            // quote takes Windows-1252, so the driver's UTF-8 is converted first, or used
            // unchanged when the conversion gives nothing. Having no text prints none without
            // quotes, which tells it from a copied word "none".
            transcript_.line("clipboard " + (text ? drive::quote(win16::utf8ToCp1252(*text).value_or(*text)) : "none"));
        } else if (verb == "deactivate") {
            // Another desktop window takes the focus, and gives it back.
            pushKind(win16::InputKind::AppDeactivate);
        } else if (verb == "activate") {
            pushKind(win16::InputKind::AppActivate);
        } else if (verb == "wait") {
            char* end = nullptr;
            unsigned long ms = std::strtoul(rest.c_str(), &end, 10);
            if (rest.empty() || !end || *end) error("wait takes milliseconds");
            driver_.advanceClock(uint32_t(ms));
        } else if (verb == "dump") {
            transcript_.dump();
        } else if (verb == "shot") {
            std::string why;
            // The PNG holds the screen as it stands, while the copy kept for compare leaves the
            // caret out. A later shot under the same name replaces that copy.
            if (rest.empty() || !win16::writePng(driver_.screen(), rest, why)) error("shot " + rest + ": " + why);
            shots_.insert_or_assign(rest, drive::paintedScreen(driver_));
        } else if (verb == "compare") {
            compare(rest);
        } else {
            error("unknown action " + text);
        }
    }

    // Two shots taken before, the caret left out of both: the same pixels,
    // or the rectangle that holds every pixel that differs.
    void compare(const std::string& rest) {
        // Names are split at whitespace and a third word is an error, so a shot meant for
        // comparison needs a name without spaces. They are looked up among this run's shots, not
        // on disk.
        std::istringstream names(rest);
        std::string a, b, more;
        if (!(names >> a >> b) || (names >> more)) error("compare takes two shots' files");
        const auto first = shots_.find(a), second = shots_.find(b);
        if (first == shots_.end() || second == shots_.end())
            error("compare: no shot " + (first == shots_.end() ? a : b));
        const win16::Rect d = drive::differingPixels(first->second, second->second);
        char where[64] = "same";
        // Right and bottom lie one past the last differing pixel: a single one at 5,7 prints as
        // 5,7 - 6,8.
        if (!d.empty()) std::snprintf(where, sizeof where, "differ in %d,%d - %d,%d", d.left, d.top, d.right, d.bottom);
        transcript_.line("compare " + a + " " + b + " " + where);
    }

    win16::HeadlessDriver& driver_;
    drive::Transcript& transcript_;
    std::istream& in_;
    std::map<std::string, win16::Surface> shots_;  // by file name
};

}  // namespace

int main(int argc, char** argv) {
    Options o = parseOptions(argc, argv);
    std::ifstream file;
    if (!o.script.empty()) {
        file.open(o.script);
        if (!file) usage(("cannot read " + o.script).c_str());
    }
    std::istream& in = o.script.empty() ? std::cin : file;

    auto owned = std::make_unique<win16::HeadlessDriver>(o.width, o.height);
    // Taken before ownership moves into System::start. Moving the unique_ptr leaves the driver at
    // the same address, so the transcript and the runner can go on using this reference.
    win16::HeadlessDriver& driver = *owned;
    std::string why;
    driver.open(why);
    const bool started = win16::System::start(std::move(owned), why);
    if (!started) {
        std::fprintf(stderr, "kalto-drive: %s\n", why.c_str());
        return 255;
    }
    win16::kernel().setModuleFileName(win16::layerPath(o.module).value_or(o.module));
    // Another copy of the program "runs" when the script says so.
    win16::kernel().setOtherInstance(std::make_unique<win16::PretendedInstance>(o.previousInstance));
    drive::Transcript transcript(&driver);
    // The observer and both handlers must be in place before WinMain, which runs the whole
    // application. They refer to locals of main, which stay alive because main ends through _Exit
    // and does not return.
    win16::user().setObserver(&transcript);
    Runner runner(driver, transcript, in);
    driver.setIdleHandler([&runner] { return runner.next(); });
    win16::user().setOnInputExhausted([] { Runner::finish(3); });

    char commandLine[] = "";
    // With --previous-instance the application gets its own instance handle as the previous one,
    // otherwise 0.
    int code = WinMain(win16::kernel().instance(), o.previousInstance ? win16::kernel().instance() : 0, commandLine,
                       SW_SHOWNORMAL);
    win16::endTask();
    // The application's exit code is only printed; the runner itself exits with 0, which tells a
    // run that reached its end from the codes 2 and 3.
    transcript.line("exit " + std::to_string(code));
    std::fflush(stdout);
    std::_Exit(0);
}
