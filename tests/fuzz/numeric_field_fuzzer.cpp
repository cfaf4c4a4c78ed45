// The numeric field rules on any text in a real edit field of a headless
// dialog: CheckNumericField passes the field exactly when its first seven
// characters are digits, points and blanks (an empty field is neither passed
// nor refused); a refusal shows the box once and leaves the field cut before
// the first other character, focused, the caret at the cut; a pass touches
// nothing. The value read is atof of the first seven characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/kalto.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/headless_system.h"
#include "win16/resources.h"
#include "win16/startup/system.h"
#include "win16/user/dialog.h"
#include "win16/windows.h"

namespace {

using fuzz::escaped;

constexpr int kFieldId = 1007;
constexpr int kOtherId = 3;
constexpr std::size_t kMaxText = 40;
constexpr const char* kCaption = "Errore nell'inserimento dei dati!";
constexpr const char* kText = "Inserire solo numeri, utilizzando il punto come separatore decimale.";

BOOL CALLBACK FieldDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Counts the boxes and what they said, and closes each with Enter when its
// loop waits for input.
class Boxes : public win16::Observer {
public:
    int opened = 0, closed = 0;
    bool asExpected = true;

    void messageBoxOpened(HWND, const std::string& caption, const std::string& text, UINT style) override {
        ++opened;
        asExpected = asExpected && caption == kCaption && text == kText && style == MB_OK;
    }
    void messageBoxClosed(int result) override {
        ++closed;
        asExpected = asExpected && result == IDOK;
    }
};

struct Dialog {
    HWND dialog = 0, field = 0, other = 0;
    Boxes boxes;
};

void pressEnter(win16::HeadlessDriver& driver) {
    win16::InputEvent e;
    e.kind = win16::InputKind::KeyDown;
    e.vk = VK_RETURN;
    driver.pushEvent(e);
    e.kind = win16::InputKind::KeyUp;
    driver.pushEvent(e);
}

Dialog& fieldDialog() {
    static Dialog* made = [] {
        win16::HeadlessDriver& driver = fuzz::headlessSystem();
        static Dialog d;
        static const win16::res::DialogItem items[] = {
            {kFieldId, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 40, 12},
            {kOtherId, "BUTTON", "A&vanti", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 30, 50, 14},
        };
        static const win16::res::DialogTemplate dialog{"FUZZ",  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                                       10,      10,
                                                       120,     60,
                                                       "Prova", "MS Sans Serif",
                                                       8,       items,
                                                       2};
        d.dialog = win16::createDialogFromTemplate(win16::kernel().instance(), dialog, 0, FieldDlgProc);
        FUZZ_REQUIRE(d.dialog != 0, "the dialog is made");
        ShowWindow(d.dialog, SW_SHOW);
        d.field = GetDlgItem(d.dialog, kFieldId);
        d.other = GetDlgItem(d.dialog, kOtherId);
        win16::user().setObserver(&d.boxes);
        win16::user().setOnInputExhausted([] { fuzz::fail("a loop waited for input with no box to close"); });
        driver.setIdleHandler([&driver] {
            if (d.boxes.opened == d.boxes.closed) return false;
            pressEnter(driver);
            return true;
        });
        return &d;
    }();
    return *made;
}

std::string textOf(HWND h) {
    char text[kMaxText + 8];
    const int n = GetWindowText(h, text, sizeof text);
    return std::string(text, std::size_t(n));
}

bool numeric(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ' '; }

// Equal as doubles, NaN equal to NaN (atof reads "nan" only with letters,
// which never pass, but the value is read of any text).
bool same(double a, double b) { return a == b || (a != a && b != b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The pure reading: at most seven characters, as atof reads them.
    const std::string text = input.substr(0, std::min(input.find('\0'), kMaxText));
    const std::string first7 = text.substr(0, 7);
    FUZZ_REQUIRE(same(LevelFieldValue(text.c_str()), std::atof(first7.c_str())),
                 "the value of the first seven characters: " + escaped(text));

    Dialog& d = fieldDialog();
    SetFocus(d.other);
    SetWindowText(d.field, text.c_str());
    const std::string held = textOf(d.field);
    FUZZ_REQUIRE(held == text, "the field holds what was put in: " + escaped(text));
    d.boxes.opened = d.boxes.closed = 0;
    d.boxes.asExpected = true;

    const WORD result = CheckNumericField(d.field);
    const std::size_t bad = first7.find_first_not_of("0123456789. ");
    const std::string what = escaped(text);
    if (text.empty()) {
        FUZZ_REQUIRE(result == 0 && d.boxes.opened == 0 && textOf(d.field).empty(), "an empty field: no box, 0");
    } else if (bad == std::string::npos) {
        for (const char c : first7) FUZZ_REQUIRE(numeric(c), "a passed field holds only digits, points and blanks");
        FUZZ_REQUIRE(result == 1, "passes: " + what);
        FUZZ_REQUIRE(d.boxes.opened == 0, "no box for a passing field: " + what);
        FUZZ_REQUIRE(textOf(d.field) == text, "a passing field is not touched: " + what);
        FUZZ_REQUIRE(GetFocus() == d.other, "a passing field does not take the focus: " + what);
    } else {
        FUZZ_REQUIRE(result == 0, "refused: " + what);
        FUZZ_REQUIRE(d.boxes.opened == 1 && d.boxes.closed == 1 && d.boxes.asExpected, "one box, its words: " + what);
        FUZZ_REQUIRE(textOf(d.field) == text.substr(0, bad),
                     "the field cut before " + std::to_string(bad) + ": " + what);
        FUZZ_REQUIRE(GetFocus() == d.field, "the refused field has the focus: " + what);
        const LRESULT selection = SendMessage(d.field, EM_GETSEL, 0, 0);
        FUZZ_REQUIRE(LOWORD(selection) == bad && HIWORD(selection) == bad, "the caret at the cut: " + what);
    }
    const std::string now = textOf(d.field);
    FUZZ_REQUIRE(same(ReadLevelField(d.dialog, kFieldId), std::atof(now.substr(0, 7).c_str())),
                 "the field's value as read: " + escaped(now));

    // Whatever the box left behind, so the next input starts from nothing.
    MSG m;
    for (int i = 0; PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
        FUZZ_REQUIRE(i < 10000, "the queue empties");
        DispatchMessage(&m);
    }
    return 0;
}
