// MessageBox: a modal dialog built from a template made in memory for the
// call (the icon, the text, the buttons of the style), with the Windows 3.1
// layout and the button texts of the Italian Windows 3.1.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/font.h"
#include "win16/resources.h"
#include "win16/user/dialog.h"
#include "win16/user/dialog_units.h"
#include "win16/user/internal.h"
#include "win16/user/message_box.h"

namespace win16 {
namespace {

// ---- the layout, in dialog units ------------------------------------------------

constexpr int kMarginX = 8;    // left and right of the contents
constexpr int kMarginTop = 8;  // above the icon and the text
constexpr int kIconCx = 22;    // holds the 32 x 32 icon
constexpr int kIconCy = 20;
constexpr int kIconGap = 8;  // between the icon and the text
// A button is 40 x 14 units of the font its label is in: of the System
// font here, so the template gives it the fewest dialog units that cover that.
constexpr int kButtonCx = 40;
constexpr int kButtonCy = 14;
constexpr int kButtonGap = 6;     // between two buttons
constexpr int kButtonsAbove = 8;  // between the contents and the buttons
constexpr int kMarginBottom = 6;
constexpr int kCaptionPadding = 12;  // pixels around the caption text

// ---- the button sets -----------------------------------------------------------------

struct ButtonSpec {
    int16_t id;
    const char* text;  // Windows-1252
};

struct ButtonSet {
    std::array<ButtonSpec, 3> buttons;
    size_t count;
};

constexpr ButtonSpec kOk{IDOK, "OK"};
constexpr ButtonSpec kCancel{IDCANCEL, "Annulla"};
constexpr ButtonSpec kYes{IDYES, "&Sì"_cp};
constexpr ButtonSpec kNo{IDNO, "&No"};
constexpr ButtonSpec kRetry{IDRETRY, "&Riprova"};
constexpr ButtonSpec kAbort{IDABORT, "&Interrompi"};
constexpr ButtonSpec kIgnore{IDIGNORE, "&Ignora"};

// Indexed by the low four bits of the style (MB_OK .. MB_RETRYCANCEL).
constexpr std::array<ButtonSet, 6> kButtonSets = {
    ButtonSet{{kOk}, 1},                      // MB_OK
    ButtonSet{{kOk, kCancel}, 2},             // MB_OKCANCEL
    ButtonSet{{kAbort, kRetry, kIgnore}, 3},  // MB_ABORTRETRYIGNORE
    ButtonSet{{kYes, kNo, kCancel}, 3},       // MB_YESNOCANCEL
    ButtonSet{{kYes, kNo}, 2},                // MB_YESNO
    ButtonSet{{kRetry, kCancel}, 2},          // MB_RETRYCANCEL
};

const ButtonSet& buttonSetOf(UINT style) {
    size_t type = style & MB_TYPEMASK;
    return kButtonSets[type < kButtonSets.size() ? type : MB_OK];
}

// ---- the icons ---------------------------------------------------------------------

// The system icon of each MB_ICON style, by the resource name an SS_ICON
// static of the box's template gives it.
struct IconName {
    UINT style;
    const char* name;
};

constexpr std::array<IconName, 4> kIconNames = {
    IconName{MB_ICONHAND, "#32513"},
    IconName{MB_ICONQUESTION, "#32514"},
    IconName{MB_ICONEXCLAMATION, "#32515"},
    IconName{MB_ICONASTERISK, "#32516"},
};

const char* iconOfStyle(UINT style) {
    for (const IconName& i : kIconNames)
        if (i.style == (style & MB_ICONMASK)) return i.name;
    return nullptr;
}

// ---- the box's dialog procedure ----------------------------------------------------

void initBox(HWND box) {
    // Centred on the screen, whoever the owner is.
    RECT r;
    GetWindowRect(box, &r);
    int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    SetWindowPos(box, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The text and the buttons are in the bold System font, as the template
    // measured them (the icon draws no text).
    if (Window* b = win(box))
        for (HWND c : b->children()) SendMessage(c, WM_SETFONT, WPARAM(GetStockObject(SYSTEM_FONT)), FALSE);

    // The default button takes the focus once the box is activated.
    Window* w = win(box);
    if (w && w->dialog) w->dialog->focusSave = GetDlgItem(box, w->dialog->defId);

    // The innermost call in progress is this box's: any call made while it
    // was being built has returned by now.
    const MessageBoxCalls::Call* call = user().messageBoxes().innermost();
    if (Observer* o = user().observer(); o && w && call) o->messageBoxOpened(box, w->text, call->text, call->style);
}

void command(HWND box, WPARAM id) {
    if (SendMessage(GetDlgItem(box, id), WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
        EndDialog(box, id);
        return;
    }
    // Esc, Alt+F4 and Close ask for IDCANCEL. A box with only OK answers
    // them with OK; one that has neither Cancel nor OK alone ignores them:
    // its question must be answered.
    if (id == IDCANCEL && GetDlgItem(box, IDOK)) EndDialog(box, IDOK);
}

BOOL CALLBACK MessageBoxProc(HWND box, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: initBox(box); return FALSE;
        case WM_COMMAND: command(box, wp); return TRUE;
        default: return FALSE;
    }
}

// ---- the template -------------------------------------------------------------------

struct TextSize {
    int width = 0;  // pixels
    int height = 0;
};

// The text as the static will lay it out (word wrap, no prefixes): at most
// maxWidth wide, and no wider than its longest line needs.
TextSize measureText(std::string_view text, int maxWidth) {
    const Font& font = gdi().systemFont();
    constexpr unsigned kFormat = TextLeft | TextWordBreak | TextNoPrefix;
    auto heightAt = [&](int width) {
        return std::max(font.height(), layoutText(nullptr, font, text, {0, 0, width, 0}, kFormat, 0, {}));
    };
    maxWidth = std::max(maxWidth, 1);
    const int height = heightAt(maxWidth);
    // The narrowest width that keeps as few lines.
    int lo = 1, hi = maxWidth;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (heightAt(mid) <= height)
            hi = mid;
        else
            lo = mid + 1;
    }
    return {lo, heightAt(lo)};
}

class BoxTemplate {
public:
    BoxTemplate(const char* caption, const char* text, UINT style) {
        const ButtonSet& set = buttonSetOf(style);
        const char* icon = iconOfStyle(style);
        const int frame = 2 * GetSystemMetrics(SM_CXDLGFRAME);

        const int textLeft = kMarginX + (icon ? kIconCx + kIconGap : 0);
        const int maxBox = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
        const int maxText = maxBox - frame - unitsToPixelsX(textLeft + kMarginX);
        const TextSize size = measureText(text, maxText);
        const int textCx = pixelsToUnitsX(size.width);
        const int textCy = pixelsToUnitsY(size.height);

        const Font& system = gdi().systemFont();
        const int16_t buttonCx = int16_t(pixelsToUnitsX(kButtonCx * system.averageWidth() / 4));
        const int16_t buttonCy = int16_t(pixelsToUnitsY(kButtonCy * system.height() / 8));
        const int n = int(set.count);
        const int buttonsCx = n * buttonCx + (n - 1) * kButtonGap;
        const int captionCx = pixelsToUnitsX(
            std::min(system.textWidth(caption) + kCaptionHeight + 1 + 2 * kCaptionPadding, maxBox - frame));
        const int cx = std::max({textLeft + textCx + kMarginX, buttonsCx + 2 * kMarginX, captionCx});

        const int contentCy = std::max(icon ? kIconCy : 0, textCy);
        const int textTop = kMarginTop + (contentCy - textCy) / 2;
        const int buttonsTop = kMarginTop + contentCy + kButtonsAbove;
        const int cy = buttonsTop + buttonCy + kMarginBottom;

        if (icon)
            items_.push_back(
                {-1, "STATIC", icon, WS_CHILD | WS_VISIBLE | SS_ICON, kMarginX, kMarginTop, kIconCx, kIconCy});
        items_.push_back({-1, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, int16_t(textLeft),
                          int16_t(textTop), int16_t(textCx), int16_t(textCy)});
        // The first button unless MB_DEFBUTTON2 or 3 names one that exists.
        size_t defIndex = (style & MB_DEFMASK) >> 8;
        if (defIndex >= set.count) defIndex = 0;
        int x = (cx - buttonsCx) / 2;
        for (size_t i = 0; i < set.count; ++i) {
            DWORD s = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            items_.push_back({set.buttons[i].id, "BUTTON", set.buttons[i].text, s, int16_t(x), int16_t(buttonsTop),
                              buttonCx, buttonCy});
            x += buttonCx + kButtonGap;
        }

        template_.name = "MessageBox";
        template_.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        template_.x = 0;
        template_.y = 0;
        template_.cx = int16_t(cx);
        template_.cy = int16_t(cy);
        template_.caption = caption;
        template_.fontName = "";
        template_.pointSize = 0;
        template_.items = items_.data();
        template_.itemCount = items_.size();
    }
    BoxTemplate(const BoxTemplate&) = delete;
    BoxTemplate& operator=(const BoxTemplate&) = delete;

    const res::DialogTemplate& get() const { return template_; }

private:
    std::vector<res::DialogItem> items_;
    res::DialogTemplate template_{};
};

// Marks a call in progress for as long as the box is up.
class CallInProgress {
public:
    CallInProgress(HWND owner, const char* text, UINT style) { user().messageBoxes().begin(owner, text, style); }
    ~CallInProgress() {
        if (User::running()) user().messageBoxes().end();
    }
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;
};

}  // namespace
}  // namespace win16

namespace win16 {

bool isMessageBox(HWND h) {
    const Window* w = win(h);
    return w && w->dialog && w->dialog->proc == MessageBoxProc;
}

}  // namespace win16

using namespace win16;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    HWND top = topLevelOf(owner);
    // Opening a box moves the focus away from the owner (it is disabled)
    // and onto the box. A field that checks its contents when it loses the
    // focus and complains with a message box is entered again by that very
    // move, before the first box is even built: the well-known double box.
    // One box at a time per owner, so the second call shows nothing and
    // returns 0, as a box that could not be made.
    if (top && user().messageBoxes().upFor(top)) return 0;
    if (!text) text = "";
    CallInProgress call(top, text, style);
    BoxTemplate t(caption ? caption : "Error", text, style);
    HINSTANCE instance = top ? GetWindowWord(top, GWW_HINSTANCE) : kernel().instance();
    int result = dialogBoxIndirect(instance, t.get(), top, MessageBoxProc);
    if (Observer* o = user().observer()) o->messageBoxClosed(result);
    return result;
}
