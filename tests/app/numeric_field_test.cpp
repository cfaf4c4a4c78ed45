// CheckNumericField on a field of the test's own that keeps its text as any
// window does and notes what is done to it, and ReadLevelField on the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/kalto.h"
#include "tests/win16/layer_test_support.h"

namespace {

using win16::test::LayerTest;

constexpr const char* kFieldClass = "NumericTestField";
constexpr const char* kCheckedFieldClass = "NumericTestCheckedField";
constexpr const char* kOwnerClass = "NumericTestOwner";
constexpr int kFieldId = 1007;

// What the user would see happen, in order: the box (with the field's text
// while it is up), its answer, and what the check does to the field.
std::vector<std::string> events;

LRESULT CALLBACK FieldProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(h, m, w, l);
            char text[64];
            GetWindowText(h, text, sizeof text);
            events.push_back("text \"" + std::string(text) + "\"");
            return r;
        }
        case WM_SETFOCUS: events.push_back("focus"); break;
        case EM_SETSEL:
            events.push_back("select " + std::to_string(w) + " " + std::to_string(LOWORD(l)) + " " +
                             std::to_string(HIWORD(l)));
            return 0;
    }
    return DefWindowProc(h, m, w, l);
}

// A field that tells its window when it loses the focus, as an edit tells
// its dialog EN_KILLFOCUS; the window checks it then, as the steps do.
LRESULT CALLBACK CheckedFieldProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_KILLFOCUS) SendMessage(GetParent(h), WM_COMMAND, WPARAM(GetDlgCtrlID(h)), MAKELONG(h, EN_KILLFOCUS));
    return FieldProc(h, m, w, l);
}

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && HIWORD(l) == EN_KILLFOCUS) {
        const WORD result = CheckNumericField(LOWORD(l));
        events.push_back("checked on leaving it: " + std::to_string(result));
        return result;
    }
    return DefWindowProc(h, m, w, l);
}

class BoxObserver : public win16::Observer {
public:
    HWND owner = 0, field = 0;

    void messageBoxOpened(HWND box, const std::string& caption, const std::string& text, UINT style) override {
        char now[64];
        GetWindowText(field, now, sizeof now);
        events.push_back("box \"" + caption + "\" \"" + text + "\" style " + std::to_string(style) +
                         (GetWindow(box, GW_OWNER) == owner ? " over the field's window" : " over another window") +
                         ", the field \"" + now + "\"");
    }
    void messageBoxClosed(int result) override { events.push_back("closed " + std::to_string(result)); }
};

class NumericFieldTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        registerClass(kFieldClass, FieldProc);
        registerClass(kCheckedFieldClass, CheckedFieldProc);
        registerClass(kOwnerClass, OwnerProc);
        owner = CreateWindow(kOwnerClass, "Prova", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 300, 200, 0, 0,
                             win16::kernel().instance(), nullptr);
        other = CreateWindow(kFieldClass, "", WS_CHILD | WS_VISIBLE, 10, 40, 60, 20, owner, HMENU(1),
                             win16::kernel().instance(), nullptr);
        observer.owner = owner;
        win16::user().setObserver(&observer);
    }
    void TearDown() override {
        win16::user().setObserver(nullptr);
        events.clear();
        LayerTest::TearDown();
    }

    // A field holding text, with the focus elsewhere and nothing noted yet.
    HWND fieldWith(const char* text, const char* cls = kFieldClass) {
        HWND f = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, owner, HMENU(kFieldId),
                              win16::kernel().instance(), nullptr);
        SetWindowText(f, text);
        SetFocus(other);
        observer.field = f;
        events.clear();
        return f;
    }

    static std::string textOf(HWND h) {
        char text[64];
        GetWindowText(h, text, sizeof text);
        return text;
    }

    HWND owner = 0, other = 0;
    BoxObserver observer;
};

// ---- CheckNumericField ------------------------------------------------------------

// A rejected text: the box, with the field as typed while it is up; Enter;
// then the field cut, the focus, the caret at the cut.
std::vector<std::string> rejectionOf(const std::string& typed, const std::string& after, int caret) {
    const std::string at = std::to_string(caret);
    return {
        "box \"Errore nell'inserimento dei dati!\" \"Inserire solo numeri, utilizzando il punto come separatore "
        "decimale.\" style 0 over the field's window, the field \"" +
            typed + "\"",
        "closed 1", "text \"" + after + "\"", "focus", "select 0 " + at + " " + at};
}

struct CheckCase {
    const char* typed;
    WORD result;
    const char* after;  // the field's text afterwards
    int caret;          // where the caret is put, -1 when the field is left alone
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class CheckNumericFieldTest : public NumericFieldTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckNumericFieldTest, LooksAtTheFirstSevenCharacters) {
    const CheckCase& c = GetParam();
    HWND field = fieldWith(c.typed);
    // A box that opens is answered with Enter; one that should not open
    // finds no answer and fails the test.
    if (c.caret >= 0)
        script({[&] { key(VK_RETURN); }});
    else
        script({});

    // The test alone, on the same text, stops where the check cuts.
    EXPECT_EQ(FirstRefusedCharacter(c.typed), c.caret);
    EXPECT_EQ(CheckNumericField(field), c.result);
    EXPECT_EQ(textOf(field), c.after);
    EXPECT_EQ(events, c.caret >= 0 ? rejectionOf(c.typed, c.after, c.caret) : std::vector<std::string>{});
    EXPECT_EQ(GetFocus(), c.caret >= 0 ? field : other);
    EXPECT_TRUE(scriptDone());
}

INSTANTIATE_TEST_SUITE_P(Passing, CheckNumericFieldTest,
                         ::testing::Values(CheckCase{"12.5", 1, "12.5", -1}, CheckCase{" 5.0", 1, " 5.0", -1},
                                           CheckCase{"1.2.3", 1, "1.2.3", -1}, CheckCase{".", 1, ".", -1},
                                           CheckCase{"   ", 1, "   ", -1}, CheckCase{"0", 1, "0", -1},
                                           CheckCase{"9876543", 1, "9876543", -1},
                                           // Only the first seven are looked at, and nothing is cut.
                                           CheckCase{"1234.5678", 1, "1234.5678", -1},
                                           CheckCase{"1234567x", 1, "1234567x", -1},
                                           CheckCase{"0123456789", 1, "0123456789", -1}));

// Empty: 0, with no box and the field untouched.
INSTANTIATE_TEST_SUITE_P(Empty, CheckNumericFieldTest, ::testing::Values(CheckCase{"", 0, "", -1}));

INSTANTIATE_TEST_SUITE_P(Rejected, CheckNumericFieldTest,
                         ::testing::Values(CheckCase{"-5", 0, "", 0}, CheckCase{"12a4", 0, "12", 2},
                                           CheckCase{"12,5", 0, "12", 2}, CheckCase{"123456x89", 0, "123456", 6},
                                           CheckCase{"+5", 0, "", 0}, CheckCase{"1e3", 0, "1", 1},
                                           CheckCase{"\t5", 0, "", 0}, CheckCase{"12\xE8", 0, "12", 2},
                                           CheckCase{"12 -3", 0, "12 ", 3},
                                           // Only the first rejected character counts.
                                           CheckCase{"1a2b", 0, "1", 1}));

// Opening the box takes the focus from the field that has it, and a step
// that checks a field on leaving it checks it from there, before the box is
// shown: that check does nothing. The field being checked is cut once,
// after the box; another field is not cut without a message of its own (it
// is checked again when next it is left, or at "Avanti").
struct FocusCase {
    const char* name;
    bool focusOnAnother;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class CheckFromInsideTheBoxTest : public NumericFieldTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(CheckFromInsideTheBoxTest, DoesNothing) {
    HWND another = CreateWindow(kCheckedFieldClass, "3x", WS_CHILD | WS_VISIBLE, 10, 70, 60, 20, owner, HMENU(1005),
                                win16::kernel().instance(), nullptr);
    HWND field = fieldWith("12a4", kCheckedFieldClass);
    SetFocus(GetParam().focusOnAnother ? another : field);
    events.clear();
    script({[&] { key(VK_RETURN); }});
    EXPECT_EQ(CheckNumericField(field), 0);
    std::vector<std::string> expected = rejectionOf("12a4", "12", 2);
    expected.insert(expected.begin(), "checked on leaving it: 0");
    EXPECT_EQ(events, expected);
    EXPECT_EQ(textOf(another), "3x");
}

INSTANTIATE_TEST_SUITE_P(Focus, CheckFromInsideTheBoxTest,
                         ::testing::Values(FocusCase{"the field checked", false}, FocusCase{"another field", true}));

// ---- ReadLevelField -----------------------------------------------------------------

struct ReadCase {
    const char* text;
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadLevelFieldTest : public NumericFieldTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadLevelFieldTest, ReadsTheFirstSevenCharactersAsADecimal) {
    fieldWith(GetParam().text);
    EXPECT_EQ(ReadLevelField(owner, kFieldId), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadLevelFieldTest,
                         ::testing::Values(ReadCase{"12 5", 12}, ReadCase{"1.2.3", 1.2}, ReadCase{".", 0},
                                           ReadCase{"   ", 0}, ReadCase{"100.12345", 100.123}, ReadCase{" 5.0", 5},
                                           ReadCase{"1234.5678", 1234.56}, ReadCase{".123456", 0.123456},
                                           ReadCase{"9999999", 9999999}, ReadCase{"12345678", 1234567},
                                           ReadCase{"0.0", 0}, ReadCase{"25.5", 25.5}));

}  // namespace
