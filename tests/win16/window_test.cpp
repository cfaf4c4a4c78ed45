// Windows as the application handles them: finding, placing and sizing
// them, their instance, the screen metrics, the title the driver shows, and
// handles that outlive their window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

class WindowTest : public LayerTest {
protected:
    // Returns the whole window in screen coordinates, frame included; GetClientRect gives the
    // inside.
    RECT rectOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }
};

TEST_F(WindowTest, FindWindowByClass) {
    HWND main = topWindow("Kalto");
    // A null title matches any caption; with a title, class and caption must both match, as the
    // "Altro" lookup below shows.
    EXPECT_EQ(FindWindow(kRecorderClass, nullptr), main);
    EXPECT_EQ(FindWindow(kRecorderClass, "Kalto"), main);
    EXPECT_EQ(FindWindow("layertestrecorder", nullptr), main) << "class names match without regard to case";
    EXPECT_EQ(FindWindow(kRecorderClass, "Altro"), 0);
    EXPECT_EQ(FindWindow("NoSuchClass", nullptr), 0);
    DestroyWindow(main);
    // The class is still registered, but a destroyed window must no longer be found.
    EXPECT_EQ(FindWindow(kRecorderClass, nullptr), 0);
}

TEST_F(WindowTest, InstanceOfAWindowAndOfADialogsControls) {
    // An arbitrary nonzero value, so that a word left at zero or filled from elsewhere would fail
    // the comparisons.
    const HINSTANCE instance = 0x2345;
    HWND h = CreateWindow(kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    EXPECT_EQ(GetWindowWord(h, GWW_HINSTANCE), instance);
    Template t;
    t.button(10, "OK");
    // The instance is passed only here, yet the button made from the template must carry it too.
    HWND d = createDialogFromTemplate(instance, t.get(), h, RecordingDlgProc);
    EXPECT_EQ(GetWindowWord(d, GWW_HINSTANCE), instance);
    EXPECT_EQ(GetWindowWord(GetDlgItem(d, 10), GWW_HINSTANCE), instance);
    EXPECT_EQ(GetWindowWord(GetDlgItem(d, 10), GWW_ID), 10);
    EXPECT_EQ(GetWindowWord(d, GWW_HWNDPARENT), h) << "a popup's parent word is its owner";
}

TEST_F(WindowTest, SetWindowPosWithNoMoveAndNoZOrderOnlyResizes) {
    HWND below = topWindow("Sotto", WS_POPUP, {50, 60, 250, 210});
    HWND above = topWindow("Sopra", WS_POPUP, {400, 300, 500, 400});
    // The window created last stands on top; the Z-order checks below rest on this starting order.
    ASSERT_EQ(GetWindow(below, GW_HWNDFIRST), above);
    messageLog().entries.clear();
    // The position 700, 700 and HWND_TOP are there to be ignored: the two flags must leave 50, 60
    // and the place below the other window as they were.
    EXPECT_TRUE(SetWindowPos(below, HWND_TOP, 700, 700, 123, 77, SWP_NOMOVE | SWP_NOZORDER));
    RECT r = rectOf(below);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 123);
    EXPECT_EQ(r.bottom - r.top, 77);
    EXPECT_EQ(GetWindow(below, GW_HWNDFIRST), above) << "the Z-order is kept";
    EXPECT_EQ(GetWindow(above, GW_HWNDNEXT), below);
    // find gives the index of the message in the log, or -1 when the window never got it.
    EXPECT_EQ(messageLog().find(below, WM_MOVE), -1) << "it did not move";
    int size = messageLog().find(below, WM_SIZE);
    // An assertion that stops the test, because -1 cast to size_t would index far outside the log.
    ASSERT_GE(size, 0);
    // A plain WS_POPUP has no frame or caption, so its client area is the full 123 x 77.
    EXPECT_EQ(messageLog().entries[size_t(size)].lp, MAKELONG(123, 77));

    // Without SWP_NOZORDER it comes to the top.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // This time the zeros for place and size are the ignored arguments, and only the order
    // changes.
    EXPECT_EQ(GetWindow(above, GW_HWNDFIRST), below);
    EXPECT_EQ(rectOf(below).left, 50);
}

TEST_F(WindowTest, MoveWindowPlacesAndSizesAndTellsTheWindow) {
    // A frame of one pixel and a caption: the client area is inset.
    HWND h = topWindow("Finestra", WS_POPUP | WS_CAPTION, {10, 10, 110, 110});
    // Measured before the move to learn what the frame and caption take from the 100 x 100 window,
    // instead of writing their sizes into the test.
    RECT client0;
    GetClientRect(h, &client0);
    // Drops the messages of the creation, so that those found below come from MoveWindow.
    messageLog().entries.clear();
    MoveWindow(h, 200, 150, 300, 220, TRUE);
    RECT r = rectOf(h);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right, 500);
    // MoveWindow takes a width and a height while RECT holds edges: 150 + 220 = 370.
    EXPECT_EQ(r.bottom, 370);
    RECT client;
    GetClientRect(h, &client);
    // The frame takes the same share at any size. If 98 of the 100 pixels were client area, the
    // frame would take 2, and 298 would be left of 300.
    EXPECT_EQ(client.right, 300 - (100 - client0.right));
    EXPECT_EQ(client.bottom, 220 - (100 - client0.bottom));
    POINT origin{0, 0};
    // Turns the client area's corner 0, 0 into screen coordinates, which lie inside the window's
    // own corner 200, 150 by the frame and caption.
    ClientToScreen(h, &origin);
    // WM_MOVE carries the client area's origin, WM_SIZE its size.
    int move = messageLog().find(h, WM_MOVE);
    int size = messageLog().find(h, WM_SIZE);
    ASSERT_GE(move, 0);
    ASSERT_GE(size, 0);
    EXPECT_EQ(messageLog().entries[size_t(move)].lp, MAKELONG(origin.x, origin.y));
    EXPECT_EQ(messageLog().entries[size_t(size)].lp, MAKELONG(client.right, client.bottom));
}

TEST_F(WindowTest, ScreenMetricsFollowTheScreenSize) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    topWindow();
    // The screen changes under a running system with a window open; the metrics are read after the
    // pending events are pumped.
    driver().resizeScreen(800, 600);
    pump();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    // A system started afresh must report its own size, not the 800 x 600 left by the resize.
    startSystem(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

// The driver's title is the active window's caption, "Kalto" when it has
// none or nothing is active.
TEST_F(WindowTest, TitleFollowsTheActiveWindowsCaption) {
    HWND first = topWindow("Primo passo");
    EXPECT_EQ(driver().title(), "Primo passo");
    HWND untitled = topWindow("");
    // A new top window becomes active by being created, so its empty caption decides the title.
    EXPECT_EQ(GetActiveWindow(), untitled);
    EXPECT_EQ(driver().title(), "Kalto");
    SetActiveWindow(first);
    EXPECT_EQ(driver().title(), "Primo passo");
    SetWindowText(first, "Secondo passo");
    EXPECT_EQ(driver().title(), "Secondo passo");
    // The text is kept by the inactive window and shows up as the title further down, once that
    // window is active again.
    SetWindowText(untitled, "Non attiva");
    EXPECT_EQ(driver().title(), "Secondo passo") << "only the active window's caption counts";
    // Windows-1252 captions reach the driver as UTF-8.
    SetWindowText(first, "Protezione dell'udito: è tutto"_cp);
    // The single byte E8 of Windows-1252 becomes the two bytes C3 A8.
    EXPECT_EQ(driver().title(), "Protezione dell'udito: \xC3\xA8 tutto");
    DestroyWindow(first);
    // Destroying the active window hands activation to the one remaining, and the title follows
    // without another call.
    EXPECT_EQ(GetActiveWindow(), untitled);
    EXPECT_EQ(driver().title(), "Non attiva");
    DestroyWindow(untitled);
    EXPECT_EQ(driver().title(), "Kalto");
}

TEST_F(WindowTest, HandleOfADestroyedWindowStaysInvalidWhenItsSlotIsReused) {
    HWND first = topWindow("A");
    ASSERT_TRUE(IsWindow(first));
    DestroyWindow(first);
    EXPECT_FALSE(IsWindow(first));
    HWND second = topWindow("B");
    ASSERT_TRUE(IsWindow(second));
    // The same slot of the table, another handle.
    EXPECT_EQ(second >> 4, first >> 4);
    // Equal after the shift by 4 but not equal as a whole: the two handles differ in their low
    // four bits, which is how a stale handle is told from the slot's new owner.
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    // Calls with the stale handle must fail or answer zero, and not reach the window now in that
    // slot.
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_EQ(GetWindowTextLength(first), 0);
    EXPECT_EQ(SetFocus(first), GetFocus()) << "nothing happens to the new window";
    EXPECT_TRUE(IsWindowVisible(second));
}

TEST_F(WindowTest, DestroyingAnOwnerDestroysWhatItOwns) {
    HWND main = topWindow("Principale");
    Template t;
    t.button(IDOK, "OK");
    // The dialog is created with main as its owner, which the next assertion confirms before the
    // test relies on it.
    HWND d = modeless(t, main);
    ASSERT_EQ(GetWindow(d, GW_OWNER), main);
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(d));
    // The owned dialog must be told of its end by WM_DESTROY, not just lose its handle.
    EXPECT_EQ(messageLog().find(d, WM_DESTROY) >= 0, true);
}

}  // namespace
}  // namespace win16::test
