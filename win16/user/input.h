// The driver's input turned into the messages a Windows program expects:
// keys to the focus, the mouse to the window under it (or to the capture),
// double clicks, a window moved by its caption or from the keyboard, and
// everything to the open menu while there is one.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/drivers/driver.h"
#include "win16/user.h"

namespace win16 {

struct Window;

class Input {
public:
    void process(const InputEvent& ev);

    Point cursor() const { return cursor_; }
    unsigned modifiers() const { return modifiers_; }  // Modifier bits of the last key or button event

    // Moves an outline of window with the mouse, and the window to it when
    // the left button comes up; grab is where the mouse holds it, relative
    // to its top-left corner. Esc meanwhile leaves the window where it was.
    void startDrag(HWND window, Point grab);
    // Moves an outline of window with the arrow keys (or the mouse, without
    // a button): Enter or a click puts the window there, Esc leaves it.
    void startKeyboardMove(HWND window);
    // Sizes an outline of window by the part of its sizing frame hit (HTLEFT
    // to HTBOTTOMRIGHT) pressed at a screen point; the window takes it when
    // the left button comes up. Esc leaves it as it was. The window is asked
    // first (WM_GETMINMAXINFO) how small and how large it may be.
    void startSize(HWND window, int hit, Point at);
    // The same from the keyboard: the arrows move the right and bottom edges.
    void startKeyboardSize(HWND window);
    bool dragging() const { return dragged_ != 0; }
    // A destroyed window is neither dragged nor the first half of a double click.
    void forget(HWND h);

private:
    struct Press {
        HWND window = 0;
        int button = 0;
        bool client = false;
        uint32_t time = 0;
        Point at;
    };
    void key(const InputEvent& ev);
    void text(const InputEvent& ev);
    void mouse(const InputEvent& ev);
    // The wheel: to the window under the mouse, or to the capture.
    void wheel(const InputEvent& ev);
    // Whether a press of button on window at p completes a double click.
    bool secondPress(HWND window, bool client, int button, Point p);
    // The mouse while a window is being moved; ends the drag on the release.
    void drag(const InputEvent& ev);
    // A key while a window is being moved.
    void moveKey(const InputEvent& ev);
    // Shows the outline at r, moved so that the grabbed point stays on the screen.
    void placeOutline(const Rect& r);
    // from with the edges being sized moved by dx, dy, within the sizes the
    // window allows.
    Rect sized(const Rect& from, int dx, int dy) const;
    // Starts sizing window: asks it for its tracking sizes, shows the outline.
    void beginSizing(Window& w, unsigned edges, bool keyboard);
    void setSizeOutline(const Rect& r);
    // Puts the window where the outline is.
    void finishDrag();
    void endDrag();

    Point cursor_;
    unsigned modifiers_ = 0;
    HWND dragged_ = 0;
    bool keyboardMove_ = false;
    enum Edge : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    unsigned sizing_ = 0;  // the edges being sized; 0 for a move
    Point pressAt_;        // where the press that sizes went down
    Point minTrack_;       // the smallest and largest size while sizing (WM_GETMINMAXINFO)
    Point maxTrack_;
    Point grab_;    // the point of the window that stays on the screen, from its corner
    Rect outline_;  // where the window would go, on the screen
    Press lastPress_;
    bool altAlone_ = false;  // Alt is down, and no other key or click came since
    // The last key went to a menu (the one of this count of openings), and
    // so does the text it types.
    std::optional<unsigned> menuKey_;
};

}  // namespace win16
