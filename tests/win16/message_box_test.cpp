// MessageBox: the buttons of each style and which is the default, what Esc,
// Enter, Alt+F4 and mnemonics answer, the owner while the box is up, what the
// observer hears, the layout, the icons, and one box at a time per owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/user/window_tree.h"

namespace win16::test {
namespace {

// One call on the observer. ownerEnabled and boxAlive are sampled inside the callback, because by
// the time MessageBox has returned both may have changed. A Beeped entry leaves the other fields
// at their defaults.
struct BoxEvent {
    enum Kind { Opened, Closed, Beeped } kind = Opened;
    HWND box = 0;
    std::string caption, text;
    UINT style = 0;
    int result = 0;
    bool ownerEnabled = false;  // at the time
    bool boxAlive = false;
};

// Keeps the calls in the order they come, so a test can check the sequence as well as the values.
// owner must be set before a box opens, since the callbacks for opening and closing ask whether
// that window is enabled.
class RecordingObserver : public Observer {
public:
    HWND owner = 0;
    std::vector<BoxEvent> events;

    void messageBoxOpened(HWND box, const std::string& caption, const std::string& text, UINT style) override {
        events.push_back(
            {BoxEvent::Opened, box, caption, text, style, 0, bool(IsWindowEnabled(owner)), bool(IsWindow(box))});
    }
    // The call carries no handle, so the box is taken from the entry before it, which is its own
    // opening as long as nothing else was recorded in between. With no entry at all the handle is
    // 0.
    void messageBoxClosed(int result) override {
        HWND box = events.empty() ? 0 : events.back().box;
        events.push_back({BoxEvent::Closed, box, "", "", 0, result, bool(IsWindowEnabled(owner)), bool(IsWindow(box))});
    }
    void beeped(UINT) override {
        BoxEvent e;
        e.kind = BoxEvent::Beeped;
        events.push_back(e);
    }
};

class MessageBoxTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        makeOwner();
    }
    // Also called a second time by the layout test after it starts a system of another size, so
    // the template is emptied first and the observer registered anew. The focus goes to field 101,
    // the control that later tests expect to lose it to a box and get it back.
    void makeOwner() {
        owner_ = Template{};
        owner_.button(100, "Primo").field(101).button(102, "Terzo");
        owner = modeless(owner_);
        SetFocus(GetDlgItem(owner, 101));
        observer.owner = owner;
        user().setObserver(&observer);
    }
    // The observer is a member of the fixture and is registered by address, so it is detached
    // before the base class tears its part down.
    void TearDown() override {
        user().setObserver(nullptr);
        LayerTest::TearDown();
    }

    // The box that is up: the active window while a box is shown.
    static HWND box() { return GetActiveWindow(); }
    // Asks each child what it is through WM_GETDLGCODE instead of knowing the ids in advance. The
    // order is that of the child list, which the callers rely on: the ids are compared as a
    // sequence and the layout test expects each button to the right of the one before.
    static std::vector<HWND> buttonsOf(HWND b) {
        std::vector<HWND> out;
        for (HWND c = GetWindow(b, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) out.push_back(c);
        return out;
    }
    // Texts longer than 255 characters come back cut, so it suits captions and labels and not text
    // of any length.
    static std::string textOf(HWND h) {
        char buf[256];
        GetWindowText(h, buf, sizeof buf);
        return buf;
    }
    static RECT rectOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }
    // The static that shows the text, and the one that holds the icon.
    static HWND staticOf(HWND b, bool icon) {
        // Stops at the first static of the wanted kind and gives 0 when there is none, which is
        // how the tests find out that a box has no icon.
        for (HWND c = GetWindow(b, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) continue;
            // The low four bits of the style hold the type of the static. Without the mask, flags
            // such as SS_NOPREFIX or WS_VISIBLE would make the comparison with SS_ICON fail.
            bool isIcon = (GetWindowLong(c, GWL_STYLE) & 0x0F) == SS_ICON;
            if (isIcon == icon) return c;
        }
        return 0;
    }

    HWND owner = 0;
    RecordingObserver observer;

private:
    Template owner_;
};

// ---- the buttons of each style -------------------------------------------------------

struct ButtonsCase {
    const char* name;
    UINT style;
    // In the order of the buttons on the box; texts runs parallel to it.
    std::vector<int> ids;
    std::vector<std::string> texts;
    // Compared with four things: the id the dialog reports, the button that has the focus, the one
    // with the default look, and the result of Enter.
    int defaultId;
};

// googletest finds this overload by the argument's type and uses it in failure messages, which
// then name the case instead of dumping the bytes of the struct.
void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class ButtonsTest : public MessageBoxTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(ButtonsTest, ShowsTheStylesButtonsWithTheDefaultFocused) {
    const ButtonsCase& c = GetParam();
    std::vector<int> ids;
    std::vector<std::string> texts;
    int defId = 0, focusId = 0;
    bool allDefaultLook = true;
    // The step is handed over before the call because MessageBox does not return until the box is
    // closed. It runs while the box is up, so whatever is to be known about its windows must be
    // read before the Enter that ends it.
    script({[&] {
        HWND b = box();
        for (HWND btn : buttonsOf(b)) {
            ids.push_back(GetDlgCtrlID(btn));
            texts.push_back(textOf(btn));
            bool looksDefault = (SendMessage(btn, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
            // Compares both ways: the default button must have the look and the others must not. A
            // single mismatch keeps the flag false for the remaining buttons.
            allDefaultLook = allDefaultLook && looksDefault == (GetDlgCtrlID(btn) == c.defaultId);
        }
        LRESULT def = SendMessage(b, DM_GETDEFID, 0, 0);
        // DM_GETDEFID answers with DC_HASDEFID in the high word and the id in the low word.
        // Without that mark the id is taken as 0, which equals no case's default.
        defId = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : 0;
        focusId = GetDlgCtrlID(GetFocus());
        key(VK_RETURN);
    }});
    int result = MessageBox(owner, "Testo", "Titolo", c.style);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(defId, c.defaultId);
    EXPECT_EQ(focusId, c.defaultId);
    EXPECT_TRUE(allDefaultLook) << "only the default button has the default look";
    EXPECT_EQ(result, c.defaultId) << "Enter gives the default button";
}

// The labels are compared as the window holds them, with the ampersand before the mnemonic; OK and
// Annulla have none. MB_DEFBUTTON2 and MB_DEFBUTTON3 count along ids from the left, so with Yes,
// No, Cancel they give IDNO and IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonsTest,
    ::testing::Values(
        ButtonsCase{"Ok", MB_OK, {IDOK}, {"OK"}, IDOK},
        ButtonsCase{"OkCancel", MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Annulla"}, IDOK},
        ButtonsCase{"AbortRetryIgnore",
                    MB_ABORTRETRYIGNORE,
                    {IDABORT, IDRETRY, IDIGNORE},
                    {"&Interrompi", "&Riprova", "&Ignora"},
                    IDABORT},
        ButtonsCase{"YesNoCancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"&Sì"_cp, "&No", "Annulla"}, IDYES},
        ButtonsCase{"YesNo", MB_YESNO, {IDYES, IDNO}, {"&Sì"_cp, "&No"}, IDYES},
        ButtonsCase{"RetryCancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {"&Riprova", "Annulla"}, IDRETRY},
        ButtonsCase{"OkCancelDefault2", MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {"OK", "Annulla"}, IDCANCEL},
        ButtonsCase{"YesNoCancelDefault2",
                    MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION,
                    {IDYES, IDNO, IDCANCEL},
                    {"&Sì"_cp, "&No", "Annulla"},
                    IDNO},
        ButtonsCase{"YesNoCancelDefault3",
                    MB_YESNOCANCEL | MB_DEFBUTTON3,
                    {IDYES, IDNO, IDCANCEL},
                    {"&Sì"_cp, "&No", "Annulla"},
                    IDCANCEL},
        ButtonsCase{"AbortRetryIgnoreDefault3",
                    MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
                    {IDABORT, IDRETRY, IDIGNORE},
                    {"&Interrompi", "&Riprova", "&Ignora"},
                    IDIGNORE},
        // A default beyond the buttons there are falls back to the first.
        ButtonsCase{"YesNoDefault3", MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, {"&Sì"_cp, "&No"}, IDYES},
        ButtonsCase{"OkDefault2", MB_OK | MB_DEFBUTTON2, {IDOK}, {"OK"}, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- keys -----------------------------------------------------------------------------

enum class Key { Esc, AltF4, Close, AltLetter, Letter, TabEnter, ShiftTabEnter, Space };

struct KeyCase {
    const char* name;
    UINT style;
    Key key;
    // Lower case, and used by the two letter keys only; 0 in the other cases.
    char letter;
    bool closes;  // false: the key leaves the box up (Enter ends it then)
    // Where closes is false this is the default button, because the Enter of the second step is
    // then what ends the box.
    int result;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysTest : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// The second step is reached only if the first left the box up, so stillUp tells whether the key
// closed it. It also keeps the test from hanging on a box that ignores the key: for Esc on Yes/No
// the first step changes nothing, then Enter gives IDYES.
TEST_P(KeysTest, AnswersWhatTheKeyAsksFor) {
    const KeyCase& c = GetParam();
    bool stillUp = false;
    script({
        [&] {
            switch (c.key) {
                case Key::Esc: key(VK_ESCAPE); break;
                case Key::AltF4: key(VK_F4, ModAlt); break;
                case Key::Close: closeEvent(); break;
                // Virtual-key codes of letters are the upper-case ASCII codes, so 'n' - 'a' + 'A'
                // sends 'N'.
                case Key::AltLetter: key(WORD(c.letter - 'a' + 'A'), ModAlt); break;
                // Goes in as typed text without Alt. The focus is on a push button, which takes no
                // characters, so the dialog may treat a bare letter as a mnemonic.
                case Key::Letter: typeText(std::string(1, c.letter)); break;
                case Key::TabEnter:
                    // Tab moves the focus one button on and Enter then presses the focused button,
                    // not the one that was the default at first: from Yes to No, result IDNO.
                    key(VK_TAB);
                    key(VK_RETURN);
                    break;
                case Key::ShiftTabEnter:
                    // From the first button, going back wraps to the last: from Yes to Cancel,
                    // result IDCANCEL.
                    key(VK_TAB, ModShift);
                    key(VK_RETURN);
                    break;
                case Key::Space: key(VK_SPACE); break;
            }
        },
        [&] {
            stillUp = true;
            key(VK_RETURN);
        },
    });
    // The count is taken before the box and compared after it, so neither opening the box nor a
    // key it ignores may beep.
    int beeps = driver().beepCount();
    EXPECT_EQ(MessageBox(owner, "Testo", "Titolo", c.style), c.result);
    EXPECT_EQ(stillUp, !c.closes);
    EXPECT_EQ(driver().beepCount(), beeps);
}

// Esc, Alt+F4 and closing share one rule: a box with Cancel answers IDCANCEL whatever its default
// is, a box with OK alone answers IDOK, and a box with neither stays up. The letters follow the
// Italian labels, so Yes is 's'.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysTest,
    ::testing::Values(KeyCase{"EscOkOnly", MB_OK, Key::Esc, 0, true, IDOK},
                      KeyCase{"EscOkCancel", MB_OKCANCEL, Key::Esc, 0, true, IDCANCEL},
                      KeyCase{"EscYesNoCancel", MB_YESNOCANCEL, Key::Esc, 0, true, IDCANCEL},
                      KeyCase{"EscRetryCancel", MB_RETRYCANCEL, Key::Esc, 0, true, IDCANCEL},
                      KeyCase{"EscYesNoStaysUp", MB_YESNO, Key::Esc, 0, false, IDYES},
                      KeyCase{"EscAbortRetryIgnoreStaysUp", MB_ABORTRETRYIGNORE, Key::Esc, 0, false, IDABORT},
                      KeyCase{"EscWithCancelAsDefault", MB_OKCANCEL | MB_DEFBUTTON2, Key::Esc, 0, true, IDCANCEL},
                      KeyCase{"AltF4OkOnly", MB_OK | MB_ICONHAND, Key::AltF4, 0, true, IDOK},
                      KeyCase{"AltF4YesNoCancel", MB_YESNOCANCEL, Key::AltF4, 0, true, IDCANCEL},
                      KeyCase{"AltF4YesNoStaysUp", MB_YESNO, Key::AltF4, 0, false, IDYES},
                      KeyCase{"CloseOkOnly", MB_OK, Key::Close, 0, true, IDOK},
                      KeyCase{"CloseOkCancel", MB_OKCANCEL, Key::Close, 0, true, IDCANCEL},
                      KeyCase{"CloseYesNoStaysUp", MB_YESNO, Key::Close, 0, false, IDYES},
                      KeyCase{"AltNo", MB_YESNO, Key::AltLetter, 'n', true, IDNO},
                      KeyCase{"LetterNo", MB_YESNO, Key::Letter, 'n', true, IDNO},
                      KeyCase{"LetterYesFromNo", MB_YESNOCANCEL | MB_DEFBUTTON2, Key::Letter, 's', true, IDYES},
                      KeyCase{"LetterRetry", MB_RETRYCANCEL, Key::Letter, 'r', true, IDRETRY},
                      KeyCase{"TabThenEnter", MB_YESNOCANCEL, Key::TabEnter, 0, true, IDNO},
                      KeyCase{"ShiftTabWraps", MB_YESNOCANCEL, Key::ShiftTabEnter, 0, true, IDCANCEL},
                      KeyCase{"SpaceOnTheDefault", MB_OKCANCEL, Key::Space, 0, true, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the owner and the observer ----------------------------------------------------------

TEST_F(MessageBoxTest, OwnerIsDisabledWhileTheBoxIsUpAndGetsItsFocusBack) {
    HWND boxOwner = 0, active = 0;
    // Starts as true so that the false expected below can only have been read while the box was
    // up.
    bool ownerEnabled = true;
    script({[&] {
        active = box();
        boxOwner = GetWindow(box(), GW_OWNER);
        ownerEnabled = IsWindowEnabled(owner);
        key(VK_RETURN);
    }});
    // Given one of the owner's controls, the box belongs to the window that holds it.
    EXPECT_EQ(MessageBox(GetDlgItem(owner, 101), "Testo", "Titolo", MB_OK), IDOK);
    EXPECT_NE(active, owner);
    EXPECT_EQ(boxOwner, owner);
    EXPECT_FALSE(ownerEnabled);
    // The return from MessageBox is the point where the owner must be usable again: enabled,
    // active, and with the focus on the same field as before the box.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), GetDlgItem(owner, 101));
}

TEST_F(MessageBoxTest, ObserverHearsTheBoxOpenAndCloseAndNoBeep) {
    HWND shown = 0;
    script({[&] {
        shown = box();
        key(VK_ESCAPE);
    }});
    const UINT style = MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    EXPECT_EQ(MessageBox(owner, "Il valore deve essere fra 0 e 140.", "Attenzione", style), IDCANCEL);
    // An assertion that stops the test, since the entries are indexed below.
    ASSERT_EQ(observer.events.size(), 2u) << "opened and closed, and no beep";
    const BoxEvent& opened = observer.events[0];
    EXPECT_EQ(opened.kind, BoxEvent::Opened);
    EXPECT_EQ(opened.box, shown);
    EXPECT_EQ(opened.caption, "Attenzione");
    EXPECT_EQ(opened.text, "Il valore deve essere fra 0 e 140.");
    // The style arrives whole, with the icon and default-button bits still in it.
    EXPECT_EQ(opened.style, style);
    EXPECT_FALSE(opened.ownerEnabled) << "the owner is disabled before the box is announced";
    EXPECT_TRUE(opened.boxAlive);
    const BoxEvent& closed = observer.events[1];
    EXPECT_EQ(closed.kind, BoxEvent::Closed);
    EXPECT_EQ(closed.result, IDCANCEL);
    EXPECT_FALSE(closed.boxAlive) << "announced closed once destroyed";
    // The owner is already enabled again when the closing is announced, so an observer may act on
    // it from the callback.
    EXPECT_TRUE(closed.ownerEnabled);
}

TEST_F(MessageBoxTest, NullCaptionIsErrorAndNullTextIsEmpty) {
    // text starts as a question mark, because an empty start value would make the check for an
    // empty text pass without the box being read.
    std::string caption, text = "?";
    script({[&] {
        caption = textOf(box());
        text = textOf(staticOf(box(), false));
        key(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(owner, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(text, "");
    ASSERT_FALSE(observer.events.empty());
    EXPECT_EQ(observer.events[0].caption, "Error");
}

TEST_F(MessageBoxTest, ABoxWithoutOwnerWorksToo) {
    // Starts as nonzero so that the 0 expected below must come from GetWindow.
    HWND boxOwner = 1;
    script({[&] {
        boxOwner = GetWindow(box(), GW_OWNER);
        key(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(0, "Testo", "Titolo", MB_YESNO), IDYES);
    EXPECT_EQ(boxOwner, 0);
    // The fixture's owner exists here but was not passed to the call, and is still enabled
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The desktop names the program by the window the box was asked for while
// the box is up, and by the box's caption after "Kalto - " when there is none.
TEST_F(MessageBoxTest, TheDesktopTitleStaysTheOwnersWhileTheBoxIsUp) {
    SetWindowText(owner, "Kalto - Passo");
    std::vector<std::string> titles;
    // The two steps serve two boxes. The first reads the title before and after the rename under
    // the owned box, the next is used by the box without owner. With the reading between the calls
    // that gives four titles, the third showing that the rename outlasts the first box.
    script({[&] {
                titles.push_back(driver().title());
                // The owner's new caption reaches the desktop under the box.
                SetWindowText(owner, "Kalto - Passo rinominato");
                titles.push_back(driver().title());
                key(VK_RETURN);
            },
            [&] {
                titles.push_back(driver().title());
                key(VK_RETURN);
            }});
    MessageBox(owner, "Testo", "Cuffia A", MB_OK);
    titles.push_back(driver().title());
    MessageBox(0, "Testo", "Errore", MB_OK);
    EXPECT_EQ(titles, (std::vector<std::string>{"Kalto - Passo", "Kalto - Passo rinominato", "Kalto - Passo rinominato",
                                                "Kalto - Errore"}));
    // Once the ownerless box is gone, the title goes back to the owner's current caption, not the
    // one it had at the start.
    EXPECT_EQ(driver().title(), "Kalto - Passo rinominato");
}

// ---- one box at a time per owner ------------------------------------------------------------

// A field that complains when it loses the focus: opening the box takes the
// focus from it, which must not open a second box.
TEST_F(MessageBoxTest, TheFocusTheBoxTakesOpensNoSecondBox) {
    HWND field = GetDlgItem(owner, 101);
    ASSERT_EQ(GetFocus(), field);
    std::vector<int> nested;
    // Watches for the field losing the focus and asks for a box from inside that message, while
    // the outer MessageBox is still opening. Returning nullopt means the hook gives no answer of
    // its own to the message.
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == field && msg == WM_KILLFOCUS) nested.push_back(MessageBox(owner, "Di nuovo", "Kalto", MB_OK));
        return std::nullopt;
    };
    int opened = 0;
    // Counted while the outer box is still up, so a second box would show here even if it were
    // closed again later.
    script({[&] {
        for (const BoxEvent& e : observer.events) opened += e.kind == BoxEvent::Opened;
        key(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(owner, "Valore non valido", "Kalto", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(opened, 1);
    // The single 0 says two things: the field lost the focus once, and the nested call returned at
    // once with a result that is no button's id.
    EXPECT_EQ(nested, std::vector<int>{0}) << "the field's complaint while the box opened shows nothing";

    // Once the box is gone, the owner may have another.
    messageLog().hook = nullptr;
    // The hook had to go first, since this box takes the focus from the field too and would set
    // off the complaint again.
    script({[&] { key(VK_RETURN); }});
    EXPECT_EQ(MessageBox(owner, "Ancora", "Kalto", MB_OK), IDOK);
    // The events of the first box are still in the list, so 2 means one opening for each of the
    // two outer calls and none for the refused one.
    int total = 0;
    for (const BoxEvent& e : observer.events) total += e.kind == BoxEvent::Opened;
    EXPECT_EQ(total, 2);
}

// The limit is one box per owner, and the inner box has the first box as its owner, so it is
// allowed. The first step does not end until the inner box is closed: the second step runs inside
// it and presses Esc, the inner call returns IDCANCEL, and the third step closes the outer box.
TEST_F(MessageBoxTest, ABoxMayOwnAnotherBox) {
    HWND first = 0, second = 0;
    bool firstDisabled = false;
    int inner = 0;
    script({
        [&] {
            first = box();
            inner = MessageBox(first, "Interno", "Secondo", MB_OKCANCEL);
        },
        [&] {
            second = box();
            firstDisabled = !IsWindowEnabled(first);
            key(VK_ESCAPE);
        },
        [&] { key(VK_RETURN); },
    });
    EXPECT_EQ(MessageBox(owner, "Esterno", "Primo", MB_OK), IDOK);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_NE(second, first);
    EXPECT_TRUE(firstDisabled);
    // Shows that no step was left over, so both boxes were really answered.
    EXPECT_TRUE(scriptDone());
}

// ---- layout -------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* text;
    UINT style;
    // The height follows as three quarters of it: 1024 x 768 or 640 x 480.
    int screenWidth;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public MessageBoxTest, public ::testing::WithParamInterface<LayoutCase> {};

// Too long for one line within the width a box may have, so it has to wrap.
const char* const kLongText =
    "Il livello di esposizione personale giornaliera supera il valore limite: scegliere un protettore "
    "auricolare con un'attenuazione maggiore, oppure ridurre il tempo di esposizione del lavoratore "
    "nell'ambiente rumoroso, prima di continuare con il calcolo.";

TEST_P(LayoutTest, Windows31Layout) {
    const LayoutCase& c = GetParam();
    // A width other than 1024 needs a system of its own. The observer is detached before the
    // restart, and makeOwner then builds a new owner and attaches it again.
    if (c.screenWidth != 1024) {
        user().setObserver(nullptr);
        startSystem(c.screenWidth, c.screenWidth * 3 / 4);
        makeOwner();
    }
    RECT boxR{}, textR{}, iconR{};
    std::vector<RECT> buttons;
    bool hasIcon = false;
    int textHeightNeeded = 0, textClientWidth = 0;
    script({[&] {
        HWND b = box();
        boxR = rectOf(b);
        HWND text = staticOf(b, false);
        textR = rectOf(text);
        RECT tc;
        GetClientRect(text, &tc);
        textClientWidth = tc.right;
        // With no surface to draw on, layoutText is used for the height it returns: that of the
        // text wrapped at the static's width. TextNoPrefix counts an ampersand as a character to
        // show, as in "Rumore & vibrazioni".
        textHeightNeeded =
            layoutText(nullptr, gdi().systemFont(), c.text, {0, 0, tc.right, 0}, TextWordBreak | TextNoPrefix, 0, {});
        if (HWND icon = staticOf(b, true)) {
            hasIcon = true;
            iconR = rectOf(icon);
        }
        for (HWND btn : buttonsOf(b)) buttons.push_back(rectOf(btn));
        key(VK_RETURN);
    }});
    MessageBox(owner, c.text, "Titolo", c.style);
    // The limits are worked out from the screen in use. At 640 wide the box may take 640 * 5 / 8 =
    // 400 pixels, with 2 to spare; the 1 allowed in the centring covers halving odd sums.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);

    // Centred on the screen.
    EXPECT_NEAR((boxR.left + boxR.right) / 2, sw / 2, 1);
    EXPECT_NEAR((boxR.top + boxR.bottom) / 2, sh / 2, 1);
    // No wider than about 5/8 of the screen.
    EXPECT_LE(boxR.right - boxR.left, sw * 5 / 8 + 2);

    // The text fits its static.
    EXPECT_LE(textHeightNeeded, textR.bottom - textR.top);
    EXPECT_GT(textClientWidth, 0);

    // The icon at the left, the text to its right.
    EXPECT_EQ(hasIcon, (c.style & 0xF0) != 0);
    // The bits of 0xF0 are those of the icon styles, from MB_ICONHAND at 0x10 to MB_ICONASTERISK
    // at 0x40, so the default-button bits do not count as an icon.
    if (hasIcon) {
        EXPECT_GE(iconR.right - iconR.left, 32);
        EXPECT_GE(iconR.bottom - iconR.top, 32);
        EXPECT_GT(textR.left, iconR.right);
        EXPECT_LT(iconR.left - boxR.left, textR.left - boxR.left);
    }

    // Buttons of 40 x 14 units of the System font they are labelled in (80 x
    // 28 pixels, with the part of a dialog unit that covers them), on one
    // row below everything, centred.
    ASSERT_FALSE(buttons.empty());
    const Font& system = gdi().systemFont();
    // A dialog unit is a quarter of the average character width across and an eighth of the
    // character height down. With a width of 8 and a height of 16 that gives 40 * 8 / 4 = 80 and
    // 14 * 16 / 8 = 28; the extra pixel allowed below is for rounding up.
    const int bw = 40 * system.averageWidth() / 4, bh = 14 * system.height() / 8;
    for (const RECT& r : buttons) {
        EXPECT_GE(r.right - r.left, bw);
        EXPECT_LE(r.right - r.left, bw + 1);
        EXPECT_GE(r.bottom - r.top, bh);
        EXPECT_LE(r.bottom - r.top, bh + 1);
        EXPECT_EQ(r.top, buttons[0].top);
        EXPECT_GT(r.top, textR.bottom);
        if (hasIcon) {
            EXPECT_GT(r.top, iconR.bottom);
        }
    }
    for (size_t i = 1; i < buttons.size(); ++i) EXPECT_GT(buttons[i].left, buttons[i - 1].right);
    // Measured from the outer edges of the row, so the centring holds for one button as well as
    // for three.
    int leftGap = buttons.front().left - boxR.left, rightGap = boxR.right - buttons.back().right;
    EXPECT_NEAR(leftGap, rightGap, 2);
    EXPECT_LT(buttons[0].bottom, boxR.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutTest,
    ::testing::Values(LayoutCase{"ShortTextOk", "Fatto.", MB_OK, 1024},
                      LayoutCase{"ShortTextThreeButtons", "Salvare?", MB_YESNOCANCEL, 1024},
                      LayoutCase{"IconAndText", "Valore non valido.", MB_OK | MB_ICONEXCLAMATION, 1024},
                      LayoutCase{"LongTextWraps", kLongText, MB_OKCANCEL | MB_ICONHAND, 1024},
                      LayoutCase{"LongTextSmallScreen", kLongText, MB_OK | MB_ICONASTERISK, 640},
                      LayoutCase{"LinesOfTheirOwn", "Prima riga\nSeconda riga\nTerza", MB_OK | MB_ICONQUESTION, 1024},
                      LayoutCase{"AmpersandIsShown", "Rumore & vibrazioni", MB_OK, 1024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, LongTextWidensTheBoxThenWraps) {
    // Shows one box with the given text and returns the rectangles of the box and of its text.
    // They are copied inside the step because the windows no longer exist when MessageBox returns.
    auto measure = [&](const char* text) {
        RECT boxR{}, textR{};
        script({[&] {
            boxR = rectOf(box());
            textR = rectOf(staticOf(box(), false));
            key(VK_RETURN);
        }});
        MessageBox(owner, text, "T", MB_OK);
        return std::pair{boxR, textR};
    };
    auto [shortBox, shortText] = measure("Breve.");
    auto [midBox, midText] = measure("Un testo di media lunghezza, su una riga sola.");
    auto [longBox, longText] = measure(kLongText);
    const int lineHeight = gdi().systemFont().height();
    EXPECT_GT(midBox.right - midBox.left, shortBox.right - shortBox.left);
    EXPECT_GE(longBox.right - longBox.left, midBox.right - midBox.left);
    // Twice the line height divides the two cases: with lines of 16 pixels one line stays under
    // 32, while two lines reach it.
    EXPECT_LT(midText.bottom - midText.top, 2 * lineHeight) << "one line";
    EXPECT_GE(longText.bottom - longText.top, 2 * lineHeight) << "wrapped";
    EXPECT_GT(longText.right - longText.left, midText.right - midText.left) << "wider than one line before it wraps";
}

TEST_F(MessageBoxTest, ALongCaptionWidensTheBox) {
    const char* caption = "Kalto - scelta dei protettori auricolari";
    int boxWidth = 0;
    script({[&] {
        boxWidth = rectOf(box()).right - rectOf(box()).left;
        key(VK_RETURN);
    }});
    // The text is kept very short so that the width can only come from the caption.
    MessageBox(owner, "Sì."_cp, caption, MB_OK);
    // The caption bar needs more than its text, so the box must exceed the text's width by more
    // than the height of the bar.
    EXPECT_GT(boxWidth, gdi().systemFont().textWidth(caption) + GetSystemMetrics(SM_CYCAPTION));
}

// The text is drawn in the bold System font, pixel for pixel; the buttons
// keep the dialog font, which a control uses when it is given none.
TEST_F(MessageBoxTest, TheTextAndTheButtonsAreInTheSystemFont) {
    const char* text = "Inserire valori numerici!";
    HGDIOBJ textFont = 0;
    std::vector<LRESULT> buttonFonts;
    Surface shown, expected;
    script({[&] {
        HWND b = box();
        HWND t = staticOf(b, false);
        textFont = HGDIOBJ(SendMessage(t, WM_GETFONT, 0, 0));
        for (HWND btn : buttonsOf(b)) buttonFonts.push_back(SendMessage(btn, WM_GETFONT, 0, 0));
        RECT tr = rectOf(t), br = rectOf(b);
        // Both rectangles are in screen coordinates. Taking off the box's corner turns the
        // static's into a place on the box's surface, where the child's text is drawn too.
        const Rect area{tr.left - br.left, tr.top - br.top, tr.right - br.left, tr.bottom - br.top};
        // Both surfaces start white and have the size of the static, so the text wraps and lands
        // alike on the two and only its pixels can differ.
        shown = Surface(area.width(), area.height(), colors::white);
        shown.blit(user().windows().get(b)->surface, area, {0, 0}, shown.bounds());
        expected = Surface(area.width(), area.height(), colors::white);
        layoutText(&expected, gdi().systemFont(), text, expected.bounds(), TextWordBreak | TextNoPrefix, colors::black,
                   expected.bounds());
        key(VK_RETURN);
    }});
    MessageBox(owner, text, "Errore", MB_YESNOCANCEL);
    EXPECT_EQ(textFont, GetStockObject(SYSTEM_FONT));
    // Three entries for the three buttons of MB_YESNOCANCEL, each answering WM_GETFONT with the
    // stock System font.
    EXPECT_EQ(buttonFonts, std::vector<LRESULT>(3, LRESULT(GetStockObject(SYSTEM_FONT))));
    // Compared as a plain truth value, so a failure prints the message and not the whole pixel
    // data.
    EXPECT_TRUE(shown.data() == expected.data()) << "the text's pixels differ from the System font's";
}

// ---- icons --------------------------------------------------------------------------------

struct IconCase {
    const char* name;
    UINT style;
    // The colour of the disc; glyph is the colour of the sign on it.
    Color body;
    Color glyph;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class IconTest : public MessageBoxTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, DrawsTheIconOfTheStyle) {
    const IconCase& c = GetParam();
    // Inside the disc every pixel is the body's or the glyph's; its edge is black.
    int body = 0, glyph = 0, other = 0, outline = 0;
    script({[&] {
        HWND b = box();
        HWND icon = staticOf(b, true);
        ASSERT_NE(icon, 0);
        RECT ir = rectOf(icon), br = rectOf(b);
        const Surface& s = user().windows().get(b)->surface;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Color p = s.pixel(ir.left - br.left + x, ir.top - br.top + y);
                // Distances are doubled so that pixel centres are whole numbers: the pixel at x
                // has its centre at 2x + 1, and the disc's centre, at 15, becomes 30. Below 24 is
                // within 12 pixels of the centre. From 28 to 30 is the rim: x = 0, y = 15 gives
                // -29 and 1, so 842, between 784 and 900.
                int dx = 2 * x + 1 - 30, dy = 2 * y + 1 - 30, d2 = dx * dx + dy * dy;
                if (d2 < 24 * 24) {
                    body += p == c.body;
                    glyph += p == c.glyph;
                    // Pixels between the two radii are not looked at, so the change from disc to
                    // outline may fall anywhere there.
                    other += p != c.body && p != c.glyph;
                } else if (d2 >= 28 * 28 && d2 <= 30 * 30) {
                    outline += p == colors::black;
                }
            }
        key(VK_RETURN);
    }});
    MessageBox(owner, "Testo", "Titolo", MB_OK | c.style);
    // The inner circle of radius 12 holds about 450 pixels, so these minimums leave the shape of
    // the glyph free, while the 0 for other colours is exact. The rim has about 90, of which over
    // 40 must be black.
    EXPECT_GT(body, 250) << "the disc";
    EXPECT_GT(glyph, 30) << "the glyph on it";
    EXPECT_EQ(other, 0);
    EXPECT_GT(outline, 40) << "the outline";
}

// The Exclamation glyph is black like the outline, but the two are counted in separate rings and
// so cannot be confused.
INSTANTIATE_TEST_SUITE_P(Table, IconTest,
                         ::testing::Values(IconCase{"Hand", MB_ICONHAND, rgb(255, 0, 0), colors::white},
                                           IconCase{"Question", MB_ICONQUESTION, colors::white, rgb(0, 0, 255)},
                                           IconCase{"Exclamation", MB_ICONEXCLAMATION, rgb(255, 255, 0), colors::black},
                                           IconCase{"Asterisk", MB_ICONASTERISK, rgb(0, 0, 255), colors::white}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, NoIconStyleDrawsNoIcon) {
    bool hasIconStatic = true;
    int coloured = 0;
    script({[&] {
        HWND b = box();
        hasIconStatic = staticOf(b, true) != 0;
        const Surface& s = user().windows().get(b)->surface;
        // Looks over the whole box, not just where an icon would be. Every icon has at least one
        // of these three colours: the question mark's disc is white, but its glyph is blue.
        for (Color p : s.data()) coloured += p == rgb(255, 255, 0) || p == rgb(255, 0, 0) || p == rgb(0, 0, 255);
        key(VK_RETURN);
    }});
    MessageBox(owner, "Testo", "Titolo", MB_OK);
    EXPECT_FALSE(hasIconStatic);
    EXPECT_EQ(coloured, 0);
}

}  // namespace
}  // namespace win16::test
