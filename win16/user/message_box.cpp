// MessageBox: a modal dialog built from a template made in memory for the
// call (the icon, the text, the buttons of the style), with the Windows 3.1
// layout and the button texts of the Italian Windows 3.1.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/resources.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

// ---- the layout, in dialog units ------------------------------------------------

constexpr int kMarginX = 8;    // left and right of the contents
constexpr int kMarginTop = 8;  // above the icon and the text
constexpr int kIconCx = 22;    // holds the 32 x 32 icon
constexpr int kIconCy = 20;
constexpr int kIconGap = 8;  // between the icon and the text
constexpr int kButtonCx = 40;
constexpr int kButtonCy = 14;
constexpr int kButtonGap = 6;     // between two buttons
constexpr int kButtonsAbove = 8;  // between the contents and the buttons
constexpr int kMarginBottom = 6;
constexpr int kCaptionPadding = 12;  // pixels around the caption text

constexpr int kIconSize = 32;  // pixels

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
    size_t type = style & 0x000F;
    return kButtonSets[type < kButtonSets.size() ? type : MB_OK];
}

// ---- the icons ---------------------------------------------------------------------

// A round icon with a glyph on it: '#' pixels of the pattern take the glyph
// colour. The names are the system icons' resource names, as an SS_ICON
// static of a template names its icon.
struct IconLook {
    UINT style;        // MB_ICONHAND ...
    const char* name;  // the SS_ICON static's text
    Color body;
    Color glyph;
    const std::string_view* pattern;
    size_t rows;
};

constexpr std::string_view kStopGlyph[] = {
    "###........###",  //
    "####......####",  //
    ".####....####.",  //
    "..####..####..",  //
    "...########...",  //
    "....######....",  //
    ".....####.....",  //
    ".....####.....",  //
    "....######....",  //
    "...########...",  //
    "..####..####..",  //
    ".####....####.",  //
    "####......####",  //
    "###........###",  //
};

constexpr std::string_view kQuestionGlyph[] = {
    "..######..",  //
    ".########.",  //
    "###....###",  //
    "##......##",  //
    "........##",  //
    ".......###",  //
    "......###.",  //
    ".....###..",  //
    "....###...",  //
    "....##....",  //
    "....##....",  //
    "..........",  //
    "..........",  //
    "....##....",  //
    "...####...",  //
    "....##....",  //
};

constexpr std::string_view kExclamationGlyph[] = {
    ".####.",  //
    "######",  //
    "######",  //
    "######",  //
    ".####.",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "......",  //
    "......",  //
    "..##..",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
};

constexpr std::string_view kInformationGlyph[] = {
    "..##..",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
    "......",  //
    "......",  //
    "####..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    ".####.",  //
    "######",  //
};

constexpr std::array<IconLook, 4> kIcons = {
    IconLook{MB_ICONHAND, "#32513", rgb(255, 0, 0), colors::white, kStopGlyph, std::size(kStopGlyph)},
    IconLook{MB_ICONQUESTION, "#32514", colors::white, rgb(0, 0, 255), kQuestionGlyph, std::size(kQuestionGlyph)},
    IconLook{MB_ICONEXCLAMATION, "#32515", rgb(255, 255, 0), colors::black, kExclamationGlyph,
             std::size(kExclamationGlyph)},
    IconLook{MB_ICONASTERISK, "#32516", rgb(0, 0, 255), colors::white, kInformationGlyph, std::size(kInformationGlyph)},
};

const IconLook* iconOfStyle(UINT style) {
    for (const IconLook& i : kIcons)
        if (i.style == (style & 0x00F0)) return &i;
    return nullptr;
}

const IconLook* iconNamed(std::string_view name) {
    for (const IconLook& i : kIcons)
        if (name == i.name) return &i;
    return nullptr;
}

// A disc of diameter 30 with a black outline and a grey shadow below and to
// the right, and the glyph centred on it.
void drawIcon(Canvas& c, const IconLook& icon, int left, int top) {
    constexpr int kDiameter = kIconSize - 2;
    constexpr int kShadow = 2;
    auto inDisc = [](int x, int y, int diameter) {
        int dx = 2 * x + 1 - kDiameter, dy = 2 * y + 1 - kDiameter;
        return dx * dx + dy * dy <= diameter * diameter;
    };
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            if (inDisc(x, y, kDiameter))
                c.pixel(left + x, top + y, inDisc(x, y, kDiameter - 3) ? icon.body : colors::black);
            else if (inDisc(x - kShadow, y - kShadow, kDiameter))
                c.pixel(left + x, top + y, colors::shadow);
        }
    }
    int gw = int(icon.pattern[0].size()), gh = int(icon.rows);
    int gx = left + (kDiameter - gw) / 2, gy = top + (kDiameter - gh) / 2;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            if (icon.pattern[y][size_t(x)] == '#') c.pixel(gx + x, gy + y, icon.glyph);
}

bool isIconStatic(const Window& w) { return w.cls && w.cls->name == "STATIC" && (w.style & 0x0F) == SS_ICON; }

void paintBox(HWND box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    Canvas canvas(dc);
    if (Window* w = win(box); w && canvas.valid()) {
        for (HWND ch : w->children) {
            Window* c = win(ch);
            if (!c || !isIconStatic(*c)) continue;
            if (const IconLook* icon = iconNamed(c->text)) drawIcon(canvas, *icon, c->rect.left, c->rect.top);
        }
    }
    EndPaint(box, &ps);
}

// ---- the box's dialog procedure ----------------------------------------------------

const Window* textStatic(HWND box) {
    const Window* w = win(box);
    if (!w) return nullptr;
    for (HWND ch : w->children)
        if (const Window* c = win(ch); c && c->cls && c->cls->name == "STATIC" && !isIconStatic(*c)) return c;
    return nullptr;
}

void initBox(HWND box) {
    // Centred on the screen, whoever the owner is.
    RECT r;
    GetWindowRect(box, &r);
    int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    SetWindowPos(box, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The default button takes the focus once the box is activated.
    Window* w = win(box);
    if (w && w->dialog) w->dialog->focusSave = GetDlgItem(box, w->dialog->defId);

    // The innermost call in progress is this box's: any call made while it
    // was being built has returned by now.
    if (sys().observer && w && !sys().messageBoxes.empty()) {
        const Window* text = textStatic(box);
        sys().observer->messageBoxOpened(box, w->text, text ? text->text : std::string(),
                                         sys().messageBoxes.back().style);
    }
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
        case WM_PAINT: paintBox(box); return TRUE;
        case WM_COMMAND: command(box, wp); return TRUE;
        default: return FALSE;
    }
}

// ---- the template -------------------------------------------------------------------

int pixelsToUnitsX(int px) { return (px * 4 + sys().baseUnitX() - 1) / sys().baseUnitX(); }
int pixelsToUnitsY(int px) { return (px * 8 + sys().baseUnitY() - 1) / sys().baseUnitY(); }

struct TextSize {
    int width = 0;  // pixels
    int height = 0;
};

// The text as the static will lay it out (word wrap, no prefixes): at most
// maxWidth wide, and no wider than its longest line needs.
TextSize measureText(std::string_view text, int maxWidth) {
    const Font& font = sys().font();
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
        const IconLook* icon = iconOfStyle(style);
        const int frame = 2 * GetSystemMetrics(SM_CXDLGFRAME);

        const int textLeft = kMarginX + (icon ? kIconCx + kIconGap : 0);
        const int maxBox = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
        const int maxText = maxBox - frame - unitsX(textLeft + kMarginX);
        const TextSize size = measureText(text, maxText);
        const int textCx = pixelsToUnitsX(size.width);
        const int textCy = pixelsToUnitsY(size.height);

        const int n = int(set.count);
        const int buttonsCx = n * kButtonCx + (n - 1) * kButtonGap;
        const int captionCx = pixelsToUnitsX(
            std::min(sys().font().textWidth(caption) + kCaptionHeight + 1 + 2 * kCaptionPadding, maxBox - frame));
        const int cx = std::max({textLeft + textCx + kMarginX, buttonsCx + 2 * kMarginX, captionCx});

        const int contentCy = std::max(icon ? kIconCy : 0, textCy);
        const int textTop = kMarginTop + (contentCy - textCy) / 2;
        const int buttonsTop = kMarginTop + contentCy + kButtonsAbove;
        const int cy = buttonsTop + kButtonCy + kMarginBottom;

        if (icon)
            items_.push_back(
                {-1, "STATIC", icon->name, WS_CHILD | WS_VISIBLE | SS_ICON, kMarginX, kMarginTop, kIconCx, kIconCy});
        items_.push_back({-1, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, int16_t(textLeft),
                          int16_t(textTop), int16_t(textCx), int16_t(textCy)});
        // The first button unless MB_DEFBUTTON2 or 3 names one that exists.
        size_t defIndex = (style & 0x0F00) >> 8;
        if (defIndex >= set.count) defIndex = 0;
        int x = (cx - buttonsCx) / 2;
        for (size_t i = 0; i < set.count; ++i) {
            DWORD s = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            items_.push_back({set.buttons[i].id, "BUTTON", set.buttons[i].text, s, int16_t(x), int16_t(buttonsTop),
                              kButtonCx, kButtonCy});
            x += kButtonCx + kButtonGap;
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
    static int unitsX(int x) { return x * sys().baseUnitX() / 4; }

    std::vector<res::DialogItem> items_;
    res::DialogTemplate template_{};
};

// Marks a call in progress for as long as the box is up.
class CallInProgress {
public:
    CallInProgress(HWND owner, UINT style) { sys().messageBoxes.push_back({owner, style}); }
    ~CallInProgress() {
        if (System::running() && !sys().messageBoxes.empty()) sys().messageBoxes.pop_back();
    }
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;
};

bool boxUpFor(HWND owner) {
    const auto& calls = sys().messageBoxes;
    return std::any_of(calls.begin(), calls.end(), [&](const MessageBoxCall& c) { return c.owner == owner; });
}

}  // namespace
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
    if (top && boxUpFor(top)) return 0;
    CallInProgress call(top, style);
    BoxTemplate t(caption ? caption : "Error", text ? text : "", style);
    HINSTANCE instance = top ? GetWindowWord(top, GWW_HINSTANCE) : sys().instance;
    int result = dialogBoxIndirect(instance, t.get(), top, MessageBoxProc);
    if (sys().observer) sys().observer->messageBoxClosed(result);
    return result;
}
