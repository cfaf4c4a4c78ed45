// What the dialog manager asks of its dialog procedure and of the controls:
// the result a procedure gives through DWL_MSGRESULT, the default push
// button as the controls tell it, and the message WM_GETDLGCODE is asked
// about.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/user/internal.h"

namespace win16::test {
namespace {

constexpr UINT kFirst = WM_USER + 40;

// A control class of the test's own.
void registerControl(const char* name, WNDPROC_T proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = kernel().instance();
    wc.lpszClassName = name;
    ASSERT_TRUE(RegisterClass(&wc));
}
constexpr UINT kSecond = WM_USER + 41;

// What a dialog's window procedure answers for a message its dialog
// procedure handles: DWL_MSGRESULT as that very call set it, 0 when it set
// nothing. A value set for one message never leaks into the next.
struct ResultCase {
    const char* name;
    std::optional<LONG> firstSets;   // what handling kFirst stores in DWL_MSGRESULT
    std::optional<LONG> secondSets;  // what handling kSecond stores
    LRESULT first;
    LRESULT second;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class MsgResultTest : public LayerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MsgResultTest, IsThatOfTheCallThatSetIt) {
    const ResultCase& c = GetParam();
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        const std::optional<LONG>& set = msg == kFirst ? c.firstSets : msg == kSecond ? c.secondSets : std::nullopt;
        if (msg != kFirst && msg != kSecond) return std::nullopt;
        if (set) SetWindowLong(h, DWL_MSGRESULT, *set);
        return TRUE;
    };
    Template t;
    t.button(IDOK, "OK");
    HWND d = modeless(t);
    EXPECT_EQ(SendMessage(d, kFirst, 0, 0), c.first);
    EXPECT_EQ(SendMessage(d, kSecond, 0, 0), c.second);
    EXPECT_EQ(SendMessage(d, kSecond, 0, 0), c.second) << "asked again";
}

INSTANTIATE_TEST_SUITE_P(Cases, MsgResultTest,
                         ::testing::Values(ResultCase{"NeitherSets", std::nullopt, std::nullopt, 0, 0},
                                           ResultCase{"FirstSetsSecondDoesNot", 42, std::nullopt, 42, 0},
                                           ResultCase{"BothSet", 42, 7, 42, 7},
                                           ResultCase{"SecondSetsZero", 42, 0, 42, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control that says it is a default push button, whatever its class.
LRESULT CALLBACK DefaultButtonLikeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETDLGCODE) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    return DefWindowProc(h, msg, wp, lp);
}

class DefaultButtonTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        registerControl("LayerTestDefault", DefaultButtonLikeProc);
    }
};

// The dialog's default is the first control that answers DLGC_DEFPUSHBUTTON,
// told by the control, not by its class name and style bits.
TEST_F(DefaultButtonTest, IsTheFirstControlThatSaysItIsOne) {
    Template t;
    t.button(10, "Uno").item(11, "LayerTestDefault", "Mio", WS_TABSTOP | WS_VISIBLE, 10, 40).defButton(12, "Dopo");
    HWND d = modeless(t);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELONG(11, DC_HASDEFID));
}

TEST_F(DefaultButtonTest, NoneWhenNoControlSaysSo) {
    Template t;
    t.button(10, "Uno").button(11, "Due");
    HWND d = modeless(t);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), 0);
}

// WM_GETDLGCODE carries the message being looked at in lParam, as a far
// pointer to its MSG: a control may want some keys and not others.
std::vector<MSG>& askedAbout() {
    static std::vector<MSG> asked;
    return asked;
}

LRESULT CALLBACK AskedFieldProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETDLGCODE) {
        if (const MSG* m = lp ? static_cast<const MSG*>(FarPtrTarget(lp)) : nullptr) askedAbout().push_back(*m);
        return DLGC_WANTCHARS;
    }
    return DefWindowProc(h, msg, wp, lp);
}

struct AskedCase {
    const char* name;
    WORD vk;
};
void PrintTo(const AskedCase& c, std::ostream* os) { *os << c.name; }

class DlgCodeMessageTest : public LayerTest, public ::testing::WithParamInterface<AskedCase> {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        askedAbout().clear();
        registerControl("LayerTestAsked", AskedFieldProc);
    }
};

TEST_P(DlgCodeMessageTest, NamesTheKeyInItsLParam) {
    const AskedCase& c = GetParam();
    Template t;
    t.item(20, "LayerTestAsked", "", WS_TABSTOP | WS_VISIBLE, 10, 10).button(21, "Altro");
    HWND d = modeless(t);
    HWND field = GetDlgItem(d, 20);
    SetFocus(field);
    askedAbout().clear();
    key(c.vk);
    pump(d);
    ASSERT_FALSE(askedAbout().empty()) << "the control was never asked about the key";
    const MSG& m = askedAbout().front();
    EXPECT_EQ(m.hwnd, field);
    EXPECT_EQ(m.message, UINT(WM_KEYDOWN));
    EXPECT_EQ(m.wParam, c.vk);
}

INSTANTIATE_TEST_SUITE_P(Keys, DlgCodeMessageTest,
                         ::testing::Values(AskedCase{"Tab", VK_TAB}, AskedCase{"Return", VK_RETURN},
                                           AskedCase{"Down", VK_DOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

// An SS_ICON static draws the system icon its text names, by itself: in a
// plain window as in a message box.
TEST_F(LayerTest, IconStaticDrawsItsIconItself) {
    HWND parent = topWindow("Icona", WS_POPUP);
    HWND icon = CreateWindow("STATIC", "#32515", WS_CHILD | WS_VISIBLE | SS_ICON, 20, 10, 32, 32, parent, HMENU(-1),
                             kernel().instance(), nullptr);
    ASSERT_NE(icon, 0);
    UpdateWindow(parent);
    const Surface& s = user().windows().get(parent)->surface;
    int yellow = 0;
    for (int y = 10; y < 42; ++y)
        for (int x = 20; x < 52; ++x) yellow += s.pixel(x, y) == rgb(255, 255, 0);
    EXPECT_GT(yellow, 300) << "the exclamation icon's yellow disc";
    EXPECT_EQ(s.pixel(19, 9), rgb(255, 255, 255)) << "nothing outside the static";
}

}  // namespace
}  // namespace win16::test
