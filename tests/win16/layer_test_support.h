// What the tests of the core layer share: a headless System per test, a log
// of the messages that recording procedures see, small templates made in
// memory, input helpers, and scripts that drive a modal loop from the
// driver's idle handler.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win16/message_log.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/resources.h"
#include "win16/startup/system.h"
#include "win16/user/dialog.h"
#include "win16/windows.h"

namespace win16::test {

inline MessageLog& messageLog() {
    static MessageLog log;
    return log;
}

// A dialog procedure that records everything and lets the hook answer.
inline BOOL CALLBACK RecordingDlgProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    messageLog().note(h, msg, wp, lp);
    if (messageLog().hook)
        if (auto r = messageLog().hook(h, msg, wp, lp)) return BOOL(*r);
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// A window procedure that records everything and lets the hook answer.
inline LRESULT CALLBACK RecordingWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    messageLog().note(h, msg, wp, lp);
    if (messageLog().hook)
        if (auto r = messageLog().hook(h, msg, wp, lp)) return *r;
    return DefWindowProc(h, msg, wp, lp);
}

// A recording control that answers WM_GETDLGCODE as an edit does.
inline LRESULT CALLBACK RecordingFieldProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETDLGCODE) return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    return RecordingWndProc(h, msg, wp, lp);
}

constexpr const char* kRecorderClass = "LayerTestRecorder";
constexpr const char* kFieldClass = "LayerTestField";

// A template built in memory; its items stay where they are while it lives.
class Template {
public:
    explicit Template(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, const char* caption = "Prova",
                      int16_t x = 10, int16_t y = 10, int16_t cx = 200, int16_t cy = 200) {
        t_.name = "TEST";
        t_.style = style;
        t_.x = x;
        t_.y = y;
        t_.cx = cx;
        t_.cy = cy;
        t_.caption = caption;
        t_.fontName = "MS Sans Serif";
        t_.pointSize = 8;
    }
    Template& item(int16_t id, const char* cls, const char* text, DWORD style, int16_t x, int16_t y, int16_t cx = 40,
                   int16_t cy = 14) {
        items_.push_back({id, cls, text, uint32_t(style | WS_CHILD), x, y, cx, cy});
        return *this;
    }
    // Common items, stacked down the dialog.
    Template& button(int16_t id, const char* text, DWORD extra = WS_TABSTOP | WS_VISIBLE) {
        return item(id, "BUTTON", text, BS_PUSHBUTTON | extra, 10, nextY());
    }
    Template& defButton(int16_t id, const char* text, DWORD extra = WS_TABSTOP | WS_VISIBLE) {
        return item(id, "BUTTON", text, BS_DEFPUSHBUTTON | extra, 10, nextY());
    }
    Template& control(int16_t id, const char* text, DWORD style) {
        return item(id, "BUTTON", text, style, 10, nextY(), 80, 12);
    }
    Template& label(int16_t id, const char* text, DWORD extra = WS_VISIBLE) {
        return item(id, "STATIC", text, SS_LEFT | extra, 60, nextY(), 60, 10);
    }
    Template& field(int16_t id, DWORD extra = WS_TABSTOP | WS_VISIBLE) {
        return item(id, kFieldClass, "", extra, 60, nextY(), 60, 12);
    }
    const res::DialogTemplate& get() {
        t_.items = items_.data();
        t_.itemCount = items_.size();
        return t_;
    }

private:
    int16_t nextY() const { return int16_t(4 + 16 * items_.size()); }

    res::DialogTemplate t_{};
    std::vector<res::DialogItem> items_;
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { startSystem(1024, 768); }
    void TearDown() override {
        messageLog() = {};
        System::stop();
    }

    void startSystem(int width, int height) {
        auto driver = std::make_unique<HeadlessDriver>(width, height);
        driver_ = driver.get();
        std::string why;
        ASSERT_TRUE(System::start(std::move(driver), why)) << why;
        messageLog() = {};
        steps_.clear();
        next_ = 0;
        // A loop waiting for input the test did not give is a failure of the
        // test, not the end of the program.
        user().setOnInputExhausted(
            [] { throw std::runtime_error("a loop waited for input that the test did not give"); });
        registerClass(kRecorderClass, RecordingWndProc);
        registerClass(kFieldClass, RecordingFieldProc);
    }

    // A window class of the test's instance, its background one of the system colours.
    static void registerClass(const char* name, WNDPROC_T proc, int background = COLOR_WINDOW) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = kernel().instance();
        wc.hbrBackground = HBRUSH(background + 1);
        wc.lpszClassName = name;
        ASSERT_TRUE(RegisterClass(&wc)) << name;
    }

    HeadlessDriver& driver() { return *driver_; }

    // ---- scripts ----
    // Each time a loop waits for input, the next step runs. A step that
    // gives no input leaves a message to no window behind (and an event that
    // wakes the driver), so that the loop turns once and sees what the step
    // did (an EndDialog, a posted message).
    void script(std::vector<std::function<void()>> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        driver().setIdleHandler([this] {
            if (next_ >= steps_.size()) return false;
            // Taken before it runs: a step may open a loop of its own that
            // goes on with the script.
            auto step = steps_[next_++];
            step();
            if (driver().pendingEvents() == 0) {
                PostMessage(0, WM_NULL, 0, 0);
                InputEvent e;
                e.kind = InputKind::Expose;
                driver().pushEvent(e);
            }
            return true;
        });
    }
    bool scriptDone() const { return next_ >= steps_.size(); }

    // ---- input ----
    void key(WORD vk, unsigned mods = 0) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.vk = vk;
        e.modifiers = mods;
        driver().pushEvent(e);
        e.kind = InputKind::KeyUp;
        driver().pushEvent(e);
    }
    void typeText(const std::string& utf8) {
        InputEvent e;
        e.kind = InputKind::Text;
        e.text = utf8;
        driver().pushEvent(e);
    }
    void mouse(InputKind kind, Point p, int button = ButtonLeft) {
        InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        e.button = button;
        driver().pushEvent(e);
    }
    void click(Point p) {
        mouse(InputKind::MouseDown, p);
        mouse(InputKind::MouseUp, p);
    }
    // Notches of the wheel at p: up (away from the user) positive.
    void wheel(Point p, int notches) {
        InputEvent e;
        e.kind = InputKind::MouseWheel;
        e.x = p.x;
        e.y = p.y;
        e.wheel = notches * kWheelNotch;
        driver().pushEvent(e);
    }
    void closeEvent() {
        InputEvent e;
        e.kind = InputKind::Close;
        driver().pushEvent(e);
    }
    static Point centreOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // ---- loops ----
    // Dispatches what is queued (input included) the way a modeless dialog's
    // owner loop does, and paints what is invalid.
    void pump(HWND dialog = 0) {
        MSG m;
        for (int i = 0; PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
            ASSERT_LT(i, 100000) << "the queue never empties";
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                return;
            }
            if (dialog && IsDialogMessage(dialog, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    // A modeless dialog of the recording procedure, shown and active.
    HWND modeless(Template& t, HWND owner = 0) {
        HWND d = createDialogFromTemplate(kernel().instance(), t.get(), owner, RecordingDlgProc);
        EXPECT_NE(d, 0);
        ShowWindow(d, SW_SHOW);
        pump(d);
        return d;
    }

    // A plain top-level window of the recording class.
    HWND topWindow(const char* caption = "Principale", DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER,
                   RECT r = {0, 0, 400, 300}) {
        HWND h = CreateWindow(kRecorderClass, caption, style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, 0, 0, kernel().instance(), nullptr);
        EXPECT_NE(h, 0);
        return h;
    }

private:
    HeadlessDriver* driver_ = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

}  // namespace win16::test
