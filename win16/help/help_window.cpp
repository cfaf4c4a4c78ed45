/*
 * Shows a help file in a single window made of a topic list and a text view that draws its own
 * scroll bar. showHelp finds or creates the window, reads the file, fills the list and picks the
 * topic; a choice in the list later takes the same path through showTopic. The state belongs to
 * the outer window, and the view reaches it through its parent. Choosing a topic only marks the
 * layout as out of date: the next paint or resize of the view wraps the text, and the paint then
 * draws it shifted by the scroll position.
 */
#include "win16/help/help_window.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/help/help_file.h"
#include "win16/help/help_layout.h"
#include "win16/help/help_placement.h"
#include "win16/kernel/codepage.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

constexpr const char* kWindowClass = "MS_WINHELP";
constexpr const char* kViewClass = "KaltoHelpText";
constexpr const char* kCaption = "Kalto - Guida";
constexpr int kTopicListId = 1;
constexpr int kViewId = 2;
constexpr int kGap = 4;            // round the topic list
constexpr int kListDropped = 200;  // the topic list's height, dropped

// What the help window keeps: the file, the topic shown, its layout and
// how far it is scrolled.
struct HelpState : ControlState {
    HelpFile file;
    HelpTopic shown;  // the topic, or the words that say it is missing
    HelpLayout layout;
    // The width the layout was made for. relayout asks for at least 1, so -1 matches no width and
    // forces a new layout.
    int layoutWidth = -1;
    int scroll = 0;  // pixels of the topic above the view
    bool thumbHeld = false;
    int thumbGrab = 0;  // where the thumb was taken, from its top
};

int scrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// The fonts of the help text. The fixed one is opened the first time help
// is shown, and kept: a font never changes once opened.
HelpFonts helpFonts() {
    static const std::shared_ptr<const Font> courier = [] {
        std::string why;
        return std::shared_ptr<const Font>(Font::open(FontRequest{"Courier", 11, false}, why));
    }();
    // Without a fixed face, literal lines are still shown, in the dialog font.
    return {gdi().font(), gdi().systemFont(), courier ? *courier : gdi().font()};
}

// Takes the help window, not the view: the view's code passes GetParent(view). Callers check for
// null.
HelpState* stateOf(HWND w) { return controlState<HelpState>(w); }

Rect clientOf(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// Both strings must already be in Windows-1252, as parsed topics are, since nothing converts them
// later.
HelpTopic notice(const char* title, const std::string& text) {
    HelpTopic t;
    t.title = title;
    t.blocks.push_back({HelpBlock::Kind::Paragraph, text});
    return t;
}

// ---- the text and its scroll bar ----------------------------------------------------

struct Bar {
    Rect up, down, track, thumb;  // in the view's client coordinates; no thumb when all fits
};

// The thumb is a square of the bar's width, and its place is in proportion to the scroll. With a
// client height of 300, a bar width of 16 and a topic of 600, the track runs from 16 to 284,
// travel is 252 and range 300, so a scroll of 150 puts the thumb's top at 16 + 126 = 142.
Bar barOf(const Rect& client, const HelpState& st) {
    const int w = scrollBarWidth();
    Bar b;
    const int x = client.right - w;
    // Half the height at most, so that the two arrow boxes do not overlap in a very low view.
    b.up = {x, 0, client.right, std::min(w, client.height() / 2)};
    b.down = {x, std::max(b.up.bottom, client.bottom - w), client.right, client.bottom};
    b.track = {x, b.up.bottom, client.right, b.down.top};
    const int range = st.layout.height - client.height();
    // A track no taller than the thumb gets none either, which also keeps travel above zero.
    if (range > 0 && b.track.height() > w) {
        const int travel = b.track.height() - w;
        const int top = b.track.top + int(long(travel) * st.scroll / range);
        b.thumb = {x, top, client.right, top + w};
    }
    return b;
}

int maxScroll(HWND view, const HelpState& st) { return std::max(0, st.layout.height - clientOf(view).height()); }

// The arrows, keys, wheel and thumb all scroll through here, so callers may pass a position past
// either end. An unchanged position causes no repaint.
void scrollTo(HWND view, HelpState& st, int y) {
    y = std::clamp(y, 0, maxScroll(view, st));
    if (y == st.scroll) return;
    st.scroll = y;
    InvalidateRect(view, nullptr, FALSE);
}

// Wrapping depends on the width alone, so a call with the same width costs next to nothing and
// paintView can make it each time.
void relayout(HWND view, HelpState& st) {
    const int width = std::max(1, clientOf(view).width() - scrollBarWidth());
    if (width == st.layoutWidth) return;
    st.layoutWidth = width;
    st.layout = layoutHelpTopic(st.shown, width, helpFonts());
    // Other line breaks give another height, and the old position may lie past the new end. This
    // needs the new layout, so it comes after it.
    st.scroll = std::clamp(st.scroll, 0, maxScroll(view, st));
}

// A raised box, as a push button's face: the scroll bar's arrows and thumb.
void raisedBox(Canvas& c, const Rect& r) {
    c.fill(r, colors::face);
    c.frame(r, colors::black);
    c.hline(r.left + 1, r.right - 1, r.top + 1, colors::white);
    c.vline(r.left + 1, r.top + 1, r.bottom - 1, colors::white);
    // The shadow comes after the white and so takes the two corners where they meet.
    c.hline(r.left + 1, r.right - 1, r.bottom - 2, colors::shadow);
    c.vline(r.right - 2, r.top + 1, r.bottom - 1, colors::shadow);
}

// The arrow of an arrow box: a triangle pointing up or down.
void arrow(Canvas& c, const Rect& r, bool up, Color ink) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        // Row 0 is the tip. Pointing up, the rows go from cy - 2 down to cy + 1; pointing down,
        // from cy + 1 up to cy - 2, so both arrows fill the same four rows.
        const int y = up ? cy - 2 + row : cy + 1 - row;
        c.hline(cx - row, cx + row + 1, y, ink);
    }
}

void paintView(HWND view, Canvas& c, const Rect& client) {
    HelpState* st = stateOf(GetParent(view));
    if (!st) return;
    // Before barOf, which needs the height of the current layout. After showTopic this is where
    // the new topic may first be laid out.
    relayout(view, *st);
    const Bar b = barOf(client, *st);
    c.fill(b.track, colors::face);
    c.vline(b.track.left, client.top, client.bottom, colors::black);
    const bool canScroll = !b.thumb.empty();
    raisedBox(c, b.up);
    raisedBox(c, b.down);
    arrow(c, b.up, true, canScroll ? colors::black : colors::grayText);
    arrow(c, b.down, false, canScroll ? colors::black : colors::grayText);
    if (canScroll) raisedBox(c, b.thumb);
    // The text last: the clip it needs stays to the end.
    const Rect text{client.left, client.top, client.right - scrollBarWidth(), client.bottom};
    c.fill(text, colors::white);
    c.clip(text);
    for (const HelpLine& l : st->layout.lines) {
        const int y = l.y - st->scroll;
        const Font& f = fontOf(l, helpFonts());
        // Only lines wholly outside are skipped; one that is partly in view is drawn, and the clip
        // cuts it.
        if (y + f.height() <= text.top || y >= text.bottom) continue;
        // "&" is a letter here like any other.
        c.text(l.text, {l.x, y, text.right, y + f.height()}, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, colors::black, f);
    }
}

int lineStep() { return gdi().font().height(); }

void viewKey(HWND view, HelpState& st, WPARAM vk) {
    // A page is the view's height less one line, so that a line of the old page stays in sight:
    // 300 pixels with lines of 16 move by 284. In a very low view it is still one line.
    const int page = std::max(lineStep(), clientOf(view).height() - lineStep());
    switch (vk) {
        case VK_UP: scrollTo(view, st, st.scroll - lineStep()); break;
        case VK_DOWN: scrollTo(view, st, st.scroll + lineStep()); break;
        case VK_PRIOR: scrollTo(view, st, st.scroll - page); break;
        case VK_NEXT: scrollTo(view, st, st.scroll + page); break;
        case VK_HOME: scrollTo(view, st, 0); break;
        case VK_END: scrollTo(view, st, maxScroll(view, st)); break;
        // Posted rather than sent, so this handler is done with the state before the window is
        // destroyed.
        case VK_ESCAPE: PostMessage(GetParent(view), WM_CLOSE, 0, 0); break;
        default: break;
    }
}

void viewPress(HWND view, HelpState& st, Point p) {
    SetFocus(view);
    const Rect client = clientOf(view);
    const Bar b = barOf(client, st);
    const int page = std::max(lineStep(), client.height() - lineStep());
    if (b.up.contains(p)) {
        scrollTo(view, st, st.scroll - lineStep());
    } else if (b.down.contains(p)) {
        // The thumb lies inside the track, so it must be tested first; a press on the rest of the
        // track moves one page towards the pointer.
        scrollTo(view, st, st.scroll + lineStep());
    } else if (!b.thumb.empty() && b.thumb.contains(p)) {
        st.thumbHeld = true;
        st.thumbGrab = p.y - b.thumb.top;
        // With the capture the view gets the moves and the release even when the pointer leaves
        // it, until WM_LBUTTONUP gives it back.
        SetCapture(view);
    } else if (!b.thumb.empty() && b.track.contains(p)) {
        scrollTo(view, st, st.scroll + (p.y < b.thumb.top ? -page : page));
    }
}

// The reverse of barOf's sum: with a travel of 252 and 300 pixels to scroll, a thumb 126 below the
// track's top gives 126 * 300 / 252 = 150. Taking off thumbGrab keeps the thumb from jumping to
// the pointer when the drag starts.
void viewDrag(HWND view, HelpState& st, Point p) {
    if (!st.thumbHeld) return;
    const Rect client = clientOf(view);
    const Bar b = barOf(client, st);
    const int travel = b.track.height() - scrollBarWidth();
    // Leaves nothing to drag along, and the division below needs a travel above zero.
    if (travel <= 0) return;
    const int top = std::clamp(p.y - st.thumbGrab - b.track.top, 0, travel);
    scrollTo(view, st, int(long(top) * maxScroll(view, st) / travel));
}

// The halves are signed: during a drag the pointer may be above or left of the view, and 0xFFFB
// must read as -5, not 65531.
Point pointOf(LPARAM lp) { return {int16_t(LOWORD(lp)), int16_t(HIWORD(lp))}; }

void paint(HWND view) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view, &ps);
    Canvas c(dc);
    if (c.valid()) paintView(view, c, clientOf(view));
    EndPaint(view, &ps);
}

LRESULT CALLBACK HelpViewProc(HWND view, UINT msg, WPARAM wp, LPARAM lp) {
    HelpState* st = stateOf(GetParent(view));
    switch (msg) {
        case WM_ERASEBKGND: return TRUE;  // the paint covers it all
        case WM_PAINT: paint(view); return 0;
        case WM_SIZE:
            if (st) relayout(view, *st);
            InvalidateRect(view, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            if (st) viewKey(view, *st, wp);
            return 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click.
        // It counts as a press, or fast clicking on an arrow would lose steps.
        case WM_LBUTTONDBLCLK:
            if (st) viewPress(view, *st, pointOf(lp));
            return 0;
        case WM_MOUSEMOVE:
            if (st) viewDrag(view, *st, pointOf(lp));
            return 0;
        case WM_LBUTTONUP:
            if (st && st->thumbHeld) {
                st->thumbHeld = false;
                ReleaseCapture();
            }
            return 0;
        case WM_MOUSEWHEEL:
            if (st) scrollTo(view, *st, st->scroll + wheelLines(wp) * lineStep());
            return 0;
        // Tells the dialog keyboard handling to leave the arrow keys to the view, which scrolls
        // with them.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        default: return DefWindowProc(view, msg, wp, lp);
    }
}

// ---- the window -----------------------------------------------------------------------

// The topic list across the top, the text below it: they fill the client area.
void placeChildren(HWND help) {
    const Rect c = clientOf(help);
    HWND list = GetDlgItem(help, kTopicListId);
    HWND view = GetDlgItem(help, kViewId);
    // Without a list the text starts at the top; with one that is 24 high when closed it starts at
    // 4 + 24 + 4 = 32.
    int top = 0;
    if (list) {
        // The combo box keeps the height it has closed; only its width follows.
        RECT lr;
        GetWindowRect(list, &lr);
        MoveWindow(list, kGap, kGap, std::max(1, c.width() - 2 * kGap), lr.bottom - lr.top, TRUE);
        top = kGap + (lr.bottom - lr.top) + kGap;
    }
    if (view) MoveWindow(view, 0, top, c.width(), std::max(1, c.height() - top), TRUE);
}

// The list is created without CBS_SORT, so entry i is st.file.topics[i]. showTopic and WM_COMMAND
// both rely on that order.
void fillTopicList(HWND help, const HelpState& st) {
    HWND list = GetDlgItem(help, kTopicListId);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    for (const HelpTopic& t : st.file.topics) SendMessage(list, CB_ADDSTRING, 0, FarPtr(t.title.c_str()));
}

// Expects loadFile and fillTopicList to have run. An unknown number shows a notice, while a file
// without topics keeps the one loadFile wrote.
void showTopic(HWND help, HelpState& st, unsigned long context) {
    int index = -1;
    for (size_t i = 0; i < st.file.topics.size(); ++i)
        if (st.file.topics[i].context == context) index = int(i);
    if (index >= 0) {
        st.shown = st.file.topics[size_t(index)];
    } else if (st.file.topics.empty()) {
        // The words were put there when the file could not be read.
    } else {
        st.shown = notice("Argomento non trovato", "Il file della guida non contiene l'argomento n. " +
                                                       std::to_string(context) +
                                                       ". Scegliere un argomento dall'elenco qui sopra.");
    }
    // An index of -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not
    // call back into showTopic.
    SendMessage(GetDlgItem(help, kTopicListId), CB_SETCURSEL, WPARAM(index), 0);
    // The width is the same as before, so without this relayout would keep the old topic's lines.
    st.layoutWidth = -1;
    st.scroll = 0;
    InvalidateRect(GetDlgItem(help, kViewId), nullptr, FALSE);
}

void loadFile(HelpState& st, const std::string& path) {
    // Emptied first, so that a failed read leaves no topics, by which showTopic knows to keep the
    // notice.
    st.file = {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it passes here and gets the notice
    // about missing topics below. A path that Windows-1252 cannot express is named as "kalto.hlp"
    // in both notices.
    if (!in) {
        st.shown = notice("Guida non disponibile", "Impossibile leggere il file della guida: " +
                                                       utf8ToCp1252(path).value_or(std::string("kalto.hlp")) + ".");
        return;
    }
    st.file = parseHelpFile(text.str());
    if (st.file.topics.empty())
        st.shown = notice("Guida non disponibile", "Il file della guida " +
                                                       utf8ToCp1252(path).value_or(std::string("kalto.hlp")) +
                                                       " non contiene alcun argomento.");
}

LRESULT CALLBACK HelpWndProc(HWND help, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // The state is made before WM_CREATE creates the children, because the view's messages
        // already ask its parent for it.
        case WM_NCCREATE: makeControlState<HelpState>(help); return DefWindowProc(help, msg, wp, lp);
        case WM_CREATE:
            // Position and width are provisional until placeChildren runs below; the height given
            // to a combo box is that of its dropped list.
            CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kGap, kGap,
                         100, kListDropped, help, HMENU(kTopicListId), kernel().instance(), nullptr);
            CreateWindow(kViewClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 100, help, HMENU(kViewId),
                         kernel().instance(), nullptr);
            placeChildren(help);
            return 0;
        case WM_SIZE: placeChildren(help); return 0;
        case WM_SETFOCUS: SetFocus(GetDlgItem(help, kViewId)); return 0;
        // Wherever it is turned over the window (the closed topic list, the
        // frame), the wheel scrolls the topic.
        case WM_MOUSEWHEEL: return SendMessage(GetDlgItem(help, kViewId), msg, wp, lp);
        case WM_COMMAND:
            // In the 16-bit form of WM_COMMAND, wp is the control's id alone and the high word of
            // lp is the notification.
            if (wp == kTopicListId && HIWORD(lp) == CBN_SELCHANGE) {
                HelpState* st = stateOf(help);
                // CB_ERR may come back as 0xFFFF; the cast makes it -1, which the test below
                // refuses.
                const int i = int(int16_t(SendMessage(GetDlgItem(help, kTopicListId), CB_GETCURSEL, 0, 0)));
                if (st && i >= 0 && size_t(i) < st->file.topics.size())
                    showTopic(help, *st, st->file.topics[size_t(i)].context);
            }
            return 0;
        case WM_CLOSE: DestroyWindow(help); return 0;
        default: return DefWindowProc(help, msg, wp, lp);
    }
}

void registerClasses() {
    // Both classes are registered together, so finding one is enough, and each showHelp may call
    // this.
    if (user().windows().findClass(kWindowClass)) return;
    registerBuiltInClass(kWindowClass, 0, HelpWndProc, HBRUSH(COLOR_WINDOW + 1));
    registerBuiltInClass(kViewClass, CS_DBLCLKS, HelpViewProc, HBRUSH(COLOR_WINDOW + 1));
}

// Beside asker; without one, as if a window stood in the screen's middle.
Rect placeBeside(HWND asker) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // On a screen of 640 by 480 this is an empty rectangle at 320, 120. Both sides then have 316
    // pixels, the right one wins the tie, and the help opens from 324, 40 to 640, 480.
    RECT r{sw / 2, sh / 4, sw / 2, sh / 4};
    if (asker) GetWindowRect(asker, &r);
    return placeHelpWindow({0, 0, sw, sh}, {r.left, r.top, r.right, r.bottom});
}

}  // namespace

HWND helpWindow() {
    for (HWND h : user().windows().zorder()) {
        // A window already being destroyed is passed over, so that showHelp creates a new one
        // instead of filling one about to go.
        Window* w = win(h);
        if (w && w->cls && w->cls->name == kWindowClass && !w->destroying) return h;
    }
    return 0;
}

// An open help window is reused where it stands; only a new one is placed beside asker. The file
// is read again at each call.
void showHelp(const std::string& path, unsigned long context, HWND asker) {
    registerClasses();
    HWND help = helpWindow();
    if (!help) {
        const Rect at = placeBeside(topLevelOf(asker));
        // Created without WS_VISIBLE: it appears only with SWP_SHOWWINDOW at the end, when the
        // topic is in place.
        help = CreateWindow(kWindowClass, kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, at.left, at.top,
                            at.width(), at.height(), 0, 0, kernel().instance(), nullptr);
        if (!help) return;
    }
    HelpState* st = stateOf(help);
    if (!st) return;
    loadFile(*st, path);
    fillTopicList(help, *st);
    showTopic(help, *st, context);
    // In front, but the window that asked keeps the keyboard.
    SetWindowPos(help, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void closeHelp() {
    if (HWND help = helpWindow()) DestroyWindow(help);
}

}  // namespace win16
