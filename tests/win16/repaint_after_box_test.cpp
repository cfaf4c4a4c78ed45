// What a dialog shows once a message box over it has gone: every control as
// it is, the same pixels that painting the whole dialog again gives (the
// dialog moved away and back). The dialogs paint their own background over
// their whole client area, as the steps do, so a control the background
// covered after the control painted itself would be missing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "tools/drive/shots.h"

namespace win16::test {
namespace {

constexpr int kFieldId = 200;
constexpr int kOtherFieldId = 201;
constexpr COLORREF kBackground = RGB(255, 255, 0);

// Where the box comes from, and what the dialog does once it is gone.
enum class Box {
    FieldRefused,  // a field refused as it loses the focus, repaired after the box
    OverControls,  // a box over controls, nothing changed after it
    OverABox,      // a box over another box, whose text and button lie under it
};

struct RepaintCase {
    const char* name;
    Box box;
    bool centred;  // the dialog in the middle of the screen, under the box
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class RepaintAfterBoxTest : public LayerTest, public ::testing::WithParamInterface<RepaintCase> {
protected:
    // A dialog of edit fields and labels in rows across its whole client
    // area, a push button last; its background is its own painting.
    HWND makeDialog(bool centred) {
        t_ = Template(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Prova", 4, 16, 300, 200);
        int id = kFieldId;
        for (int16_t y = 6; y + 14 <= 180; y += 18)
            for (int16_t x = 6; x + 40 <= 300; x += 72) {
                t_.item(int16_t(id++), "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, x, y, 40, 14);
                t_.item(-1, "STATIC", "Etichetta", SS_LEFT | WS_VISIBLE, int16_t(x + 42), y, 28, 14);
            }
        t_.item(IDOK, "BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 6, 182, 40, 14);
        messageLog().hook = [this](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
            if (h != dialog_) return std::nullopt;
            if (msg == WM_PAINT) {
                paintBackground(h);
                return TRUE;
            }
            if (msg == WM_COMMAND && wp == refusedId_ && HIWORD(lp) == EN_KILLFOCUS) refuse(HWND(LOWORD(lp)));
            return std::nullopt;
        };
        dialog_ = modeless(t_);
        if (centred) {
            RECT r;
            GetWindowRect(dialog_, &r);
            const int w = r.right - r.left, h = r.bottom - r.top;
            MoveWindow(dialog_, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
                       TRUE);
        }
        pump(dialog_);
        return dialog_;
    }

    // The field nearest the middle of the screen: under the box when the
    // dialog is centred.
    HWND middleField() const {
        HWND best = 0;
        long bestDistance = 0;
        const Point middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
        for (HWND c = GetWindow(dialog_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(c) < kFieldId) continue;
            const Point p = centreOf(c);
            const long d = long(p.x - middle.x) * (p.x - middle.x) + long(p.y - middle.y) * (p.y - middle.y);
            if (!best || d < bestDistance) best = c, bestDistance = d;
        }
        return best;
    }

    // The steps' background: the whole client area, whatever needs painting.
    static void paintBackground(HWND h) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        HBRUSH b = CreateSolidBrush(kBackground);
        FillRect(dc, &rc, b);
        DeleteObject(b);
        EndPaint(h, &ps);
    }

    // What a numeric field's check does: the box, then the field cut before
    // the wrong character, the focus and the caret back in it. The box's
    // own taking of the focus checks nothing.
    void refuse(HWND field) {
        if (refusing_) return;
        refusing_ = true;
        MessageBox(field, "Inserire solo numeri.", "Errore", MB_OK);
        refusing_ = false;
        SetWindowText(field, "9");
        SetFocus(field);
        SendMessage(field, EM_SETSEL, 0, MAKELONG(1, 1));
    }

    // The window painted afresh: moved away and back, and painted.
    void moveAwayAndBack(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        const int w = r.right - r.left, ht = r.bottom - r.top;
        MoveWindow(h, r.left + 40, r.top + 60, w, ht, TRUE);
        pump();
        MoveWindow(h, r.left, r.top, w, ht, TRUE);
        pump();
    }

    // The screen now must be what painting h afresh gives.
    void expectShownAsRepainted(HWND h, const char* what) {
        pump();
        const Surface afterBox = drive::paintedScreen(driver());
        moveAwayAndBack(h);
        const Surface repainted = drive::paintedScreen(driver());
        const Rect d = drive::differingPixels(afterBox, repainted);
        EXPECT_TRUE(d.empty()) << what << " differs in " << d.left << "," << d.top << " - " << d.right << ","
                               << d.bottom;
    }

    HWND dialog_ = 0;
    WPARAM refusedId_ = 0;
    bool refusing_ = false;

private:
    Template t_;
};

TEST_P(RepaintAfterBoxTest, EveryControlShowsAsItIs) {
    const RepaintCase& c = GetParam();
    HWND dlg = makeDialog(c.centred);
    HWND field = c.centred ? middleField() : GetDlgItem(dlg, kFieldId);
    ASSERT_NE(field, 0);
    switch (c.box) {
        case Box::FieldRefused: {
            refusedId_ = WPARAM(GetDlgCtrlID(field));
            SetFocus(field);
            SetWindowText(field, "9x");
            script({[&] { key(VK_RETURN); }});
            key(VK_TAB);
            pump(dlg);
            ASSERT_TRUE(scriptDone());
            EXPECT_EQ(GetFocus(), field);
            expectShownAsRepainted(dlg, "the dialog");
            break;
        }
        case Box::OverControls: {
            SetWindowText(GetDlgItem(dlg, kOtherFieldId), "12.5");
            SetFocus(field);
            pump(dlg);
            script({[&] { key(VK_RETURN); }});
            EXPECT_EQ(MessageBox(dlg, "Attenzione: non tutte le caselle di testo contengono un valore numerico.",
                                 "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION),
                      IDOK);
            expectShownAsRepainted(dlg, "the dialog");
            break;
        }
        case Box::OverABox: {
            SetFocus(field);
            pump(dlg);
            script({
                [&] {
                    HWND outer = GetActiveWindow();
                    EXPECT_EQ(MessageBox(outer, "Interno", "Secondo", MB_OK), IDOK);
                    expectShownAsRepainted(outer, "the box under the box");
                    key(VK_RETURN);
                },
                [&] { key(VK_RETURN); },
            });
            EXPECT_EQ(MessageBox(dlg, "Un testo lungo quanto basta per stare sotto il secondo riquadro.", "Primo",
                                 MB_OKCANCEL | MB_ICONEXCLAMATION),
                      IDOK);
            EXPECT_TRUE(scriptDone());
            expectShownAsRepainted(dlg, "the dialog");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, RepaintAfterBoxTest,
                         ::testing::Values(RepaintCase{"FieldRefusedAwayFromTheBox", Box::FieldRefused, false},
                                           RepaintCase{"FieldRefusedUnderTheBox", Box::FieldRefused, true},
                                           RepaintCase{"BoxOverControls", Box::OverControls, true},
                                           RepaintCase{"BoxOverABoxOverControls", Box::OverABox, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
