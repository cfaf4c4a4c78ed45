// The dialog manager's keyboard interface, driven by real key events through
// a dialog's loop: Tab, arrows in groups, mnemonics, Enter, Esc, Space,
// Alt+F4, characters the code page can't hold, and the default button's look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

// Ids of the controls of the main template.
enum : int16_t {
    kAlfa = 10,    // push button "&Alfa"
    kBeta = 11,    // push button "&Beta", disabled
    kGamma = 12,   // push button "&Gamma", hidden
    kName = 13,    // static "&Nome", names the field after it
    kField = 14,   // a field that wants characters
    kBox = 15,     // auto check box "&Casella"
    kDelta = 16,   // push button "&Delta"
    kSilent = 17,  // static with SS_NOPREFIX: "&Zeta" is no mnemonic
};

// A mnemonic typed with Alt, or as a plain letter.
enum class Way { Alt, Plain };

class KeyboardTest : public LayerTest {
protected:
    HWND makeDialog(bool alfaIsDefault = false) {
        t_.item(kAlfa, "BUTTON", "&Alfa", (alfaIsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_VISIBLE,
                10, 4)
            .button(kBeta, "&Beta", WS_TABSTOP | WS_VISIBLE | WS_DISABLED)
            .button(kGamma, "&Gamma", WS_TABSTOP)
            .label(kName, "&Nome")
            .field(kField)
            .control(kBox, "&Casella", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE)
            .button(kDelta, "&Delta")
            .label(kSilent, "&Zeta", WS_VISIBLE | SS_NOPREFIX);
        dialog = modeless(t_);
        return dialog;
    }
    HWND item(int id) { return GetDlgItem(dialog, id); }
    int focusId() { return GetDlgCtrlID(GetFocus()); }
    void focusOn(int id) {
        SendMessage(dialog, WM_NEXTDLGCTL, item(id), 1);
        ASSERT_EQ(focusId(), id);
        messageLog().entries.clear();
    }
    void run() { pump(dialog); }
    void mnemonicKey(Way way, char letter) {
        if (way == Way::Alt)
            key(WORD(letter - 'a' + 'A'), ModAlt);
        else
            typeText(std::string(1, letter));
    }
    std::vector<Logged> dialogCommands() {
        std::vector<Logged> out;
        for (const Logged& e : messageLog().commands())
            if (e.hwnd == dialog) out.push_back(e);
        return out;
    }
    std::vector<int> commandIds() {
        std::vector<int> out;
        for (const Logged& e : dialogCommands()) out.push_back(e.wp);
        return out;
    }

    HWND dialog = 0;

private:
    Template t_;
};

// ---- Tab and Shift+Tab ----------------------------------------------------------

struct TabCase {
    int from;
    bool shift;
    int to;
};

class TabTest : public KeyboardTest, public ::testing::WithParamInterface<TabCase> {};

// Tab stops in order: Alfa, the field, the check box, Delta (Beta is
// disabled, Gamma hidden, the statics no tab stops).
TEST_P(TabTest, MovesOverEnabledVisibleTabStopsAndWraps) {
    const TabCase& c = GetParam();
    makeDialog();
    focusOn(c.from);
    key(VK_TAB, c.shift ? unsigned(ModShift) : 0u);
    run();
    EXPECT_EQ(focusId(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, TabTest,
                         ::testing::Values(TabCase{kAlfa, false, kField}, TabCase{kField, false, kBox},
                                           TabCase{kBox, false, kDelta}, TabCase{kDelta, false, kAlfa},
                                           TabCase{kAlfa, true, kDelta}, TabCase{kField, true, kAlfa},
                                           TabCase{kDelta, true, kBox}));

TEST_F(KeyboardTest, TabSelectsTheWholeTextOfAnEditLikeField) {
    makeDialog();
    focusOn(kAlfa);
    key(VK_TAB);
    run();
    auto sel = messageLog().of(EM_SETSEL);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].hwnd, item(kField));
    EXPECT_EQ(sel[0].lp, MAKELONG(0, 32767));
}

// ---- arrows inside groups --------------------------------------------------------------

enum : int16_t { kOne = 20, kTwo = 21, kThree = 22, kFour = 23, kEnd = 30, kPlainA = 40, kPlainB = 41, kLast = 50 };

struct ArrowCase {
    const char* name;
    int from;
    WORD vk;
    int to;
    std::vector<int> checked;  // of the radio buttons, afterwards
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    void makeGroups() {
        t_.control(kOne, "Uno", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE)
            .control(kTwo, "Due", BS_AUTORADIOBUTTON | WS_VISIBLE)
            .control(kThree, "Tre", BS_AUTORADIOBUTTON | WS_VISIBLE | WS_DISABLED)
            .control(kFour, "Quattro", BS_AUTORADIOBUTTON | WS_VISIBLE)
            .button(kEnd, "Fine", WS_GROUP | WS_TABSTOP | WS_VISIBLE)
            .control(kPlainA, "A", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE)
            .control(kPlainB, "B", BS_RADIOBUTTON | WS_VISIBLE)
            .button(kLast, "Ultimo", WS_GROUP | WS_TABSTOP | WS_VISIBLE);
        dialog = modeless(t_);
    }

private:
    Template t_;
};

TEST_P(ArrowTest, MovesInsideTheGroupAndChecksAutoRadioButtons) {
    const ArrowCase& c = GetParam();
    makeGroups();
    focusOn(c.from);
    key(c.vk);
    run();
    EXPECT_EQ(focusId(), c.to);
    std::vector<int> checked;
    for (int id : {kOne, kTwo, kThree, kFour, kPlainA, kPlainB})
        if (IsDlgButtonChecked(dialog, id)) checked.push_back(id);
    EXPECT_EQ(checked, c.checked);
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowTest,
                         ::testing::Values(ArrowCase{"DownChecks", kOne, VK_DOWN, kTwo, {kTwo}},
                                           ArrowCase{"RightSkipsDisabled", kTwo, VK_RIGHT, kFour, {kFour}},
                                           ArrowCase{"DownWrapsInTheGroup", kFour, VK_DOWN, kOne, {kOne}},
                                           ArrowCase{"UpWrapsBack", kOne, VK_UP, kFour, {kFour}},
                                           ArrowCase{"LeftSkipsDisabled", kFour, VK_LEFT, kTwo, {kTwo}},
                                           ArrowCase{"AloneInItsGroup", kEnd, VK_DOWN, kEnd, {}},
                                           ArrowCase{"PlainRadioNotChecked", kPlainA, VK_DOWN, kPlainB, {}},
                                           ArrowCase{"PlainRadioWrapsUnchecked", kPlainB, VK_DOWN, kPlainA, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, MovingOntoAnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    makeGroups();
    CheckDlgButton(dialog, kOne, 1);
    CheckDlgButton(dialog, kPlainA, 1);
    focusOn(kOne);
    key(VK_DOWN);
    run();
    EXPECT_FALSE(IsDlgButtonChecked(dialog, kOne));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kTwo));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kPlainA));
    // The dialog hears of it as of a click.
    auto cmds = dialogCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wp, kTwo);
    EXPECT_EQ(HIWORD(cmds[0].lp), BN_CLICKED);
}

// ---- mnemonics ---------------------------------------------------------------------------

struct MnemonicCase {
    const char* name;
    int from;
    Way way;
    char letter;
    int focusAfter;
    std::vector<int> commands;
    int beeps;
    bool boxChecked = false;
    int defaultLook = -1;  // the push button drawn as the default afterwards (0: none; -1: not looked at)
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class MnemonicTest : public KeyboardTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MnemonicTest, ActsOnTheControlItNames) {
    const MnemonicCase& c = GetParam();
    makeDialog();
    focusOn(c.from);
    int beeps = driver().beepCount();
    mnemonicKey(c.way, c.letter);
    run();
    EXPECT_EQ(focusId(), c.focusAfter);
    EXPECT_EQ(commandIds(), c.commands);
    EXPECT_EQ(driver().beepCount() - beeps, c.beeps);
    EXPECT_EQ(bool(IsDlgButtonChecked(dialog, kBox)), c.boxChecked);
}

INSTANTIATE_TEST_SUITE_P(Table, MnemonicTest,
                         ::testing::Values(
                             // A static hands the focus to the next tab stop after it.
                             MnemonicCase{"AltStaticFocusesTheField", kAlfa, Way::Alt, 'n', kField, {}, 0},
                             MnemonicCase{"PlainStaticFromAButton", kDelta, Way::Plain, 'n', kField, {}, 0},
                             // A field that wants characters keeps plain letters for itself.
                             MnemonicCase{"PlainLetterInTheFieldIsTyped", kField, Way::Plain, 'n', kField, {}, 0},
                             // A push button's command is sent, the focus stays.
                             MnemonicCase{"AltPushButtonFromTheField", kField, Way::Alt, 'a', kField, {kAlfa}, 0},
                             MnemonicCase{"PlainPushButtonFromAButton", kDelta, Way::Plain, 'a', kDelta, {kAlfa}, 0},
                             MnemonicCase{"AltPushButtonItself", kAlfa, Way::Alt, 'd', kAlfa, {kDelta}, 0},
                             // A check box takes the focus and is clicked.
                             MnemonicCase{"AltCheckBox", kAlfa, Way::Alt, 'c', kBox, {kBox}, 0, true},
                             // Disabled or hidden controls have no mnemonic: with Alt nobody
                             // answers and it beeps, without Alt nothing happens.
                             MnemonicCase{"AltDisabledButton", kAlfa, Way::Alt, 'b', kAlfa, {}, 1},
                             MnemonicCase{"PlainDisabledButton", kDelta, Way::Plain, 'b', kDelta, {}, 0},
                             MnemonicCase{"AltHiddenButton", kAlfa, Way::Alt, 'g', kAlfa, {}, 1},
                             // SS_NOPREFIX: the "&" is shown, it marks nothing.
                             MnemonicCase{"AltNoPrefixStatic", kAlfa, Way::Alt, 'z', kAlfa, {}, 1},
                             MnemonicCase{"AltLetterNobodyHas", kAlfa, Way::Alt, 'q', kAlfa, {}, 1},
                             MnemonicCase{"AltLetterNobodyHasInTheField", kField, Way::Alt, 'q', kField, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- mnemonics that several controls share -------------------------------------------------

enum : int16_t {
    kAdd = 70,     // push button "&Aggiungi"
    kNameOf = 71,  // static "&Nome", names kNameField
    kNameField = 72,
    kAnnul = 73,    // push button "&Annulla": shares A with "&Aggiungi"
    kSave = 74,     // push button "&Salva"
    kMoveOff = 75,  // push button "&Sposta", disabled
    kWrite = 76,    // push button "&Scrivi", hidden
    kCheck = 77,    // auto check box "&Casella"
    kSurname = 78,  // static "&Cognome": shares C with the check box, names kSurnameField
    kSurnameField = 79,
    kNew = 80,  // push button "&Nuovo": shares N with the static "&Nome"
};

class SharedMnemonicTest : public KeyboardTest, public ::testing::WithParamInterface<MnemonicCase> {
protected:
    void makeShared() {
        t_.button(kAdd, "&Aggiungi")
            .label(kNameOf, "&Nome")
            .field(kNameField)
            .button(kAnnul, "&Annulla")
            .button(kSave, "&Salva")
            .button(kMoveOff, "&Sposta", WS_TABSTOP | WS_VISIBLE | WS_DISABLED)
            .button(kWrite, "&Scrivi", WS_TABSTOP)
            .control(kCheck, "&Casella", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE)
            .label(kSurname, "&Cognome")
            .field(kSurnameField)
            .button(kNew, "&Nuovo");
        dialog = modeless(t_);
    }
    int defaultLook() {
        for (int id : {kAdd, kAnnul, kSave, kNew})
            if (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return id;
        return 0;
    }

private:
    Template t_;
};

TEST_P(SharedMnemonicTest, MovesTheFocusToTheNextAndPressesNone) {
    const MnemonicCase& c = GetParam();
    makeShared();
    focusOn(c.from);
    mnemonicKey(c.way, c.letter);
    run();
    EXPECT_EQ(focusId(), c.focusAfter);
    EXPECT_EQ(commandIds(), c.commands);
    EXPECT_EQ(defaultLook(), c.defaultLook);
    EXPECT_EQ(bool(IsDlgButtonChecked(dialog, kCheck)), c.boxChecked);
    EXPECT_EQ(driver().beepCount(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharedMnemonicTest,
    ::testing::Values(
        // A letter of one control only acts as it always has.
        MnemonicCase{"UniquePushButtonIsPressed", kNameField, Way::Alt, 's', kNameField, {kSave}, 0, false, 0},
        MnemonicCase{"DisabledAndHiddenDoNotShare", kSurnameField, Way::Alt, 's', kSurnameField, {kSave}, 0, false, 0},
        // A shared pair: the next after the focus, round the end; the button
        // takes the focus as Tab gives it, and the default look with it.
        MnemonicCase{"PairFromTheFieldBetween", kNameField, Way::Alt, 'a', kAnnul, {}, 0, false, kAnnul},
        MnemonicCase{"PairFromTheFirst", kAdd, Way::Alt, 'a', kAnnul, {}, 0, false, kAnnul},
        MnemonicCase{"PairFromTheSecondWraps", kAnnul, Way::Alt, 'a', kAdd, {}, 0, false, kAdd},
        MnemonicCase{"PairFromAfterBothWraps", kSurnameField, Way::Alt, 'a', kAdd, {}, 0, false, kAdd},
        MnemonicCase{"PairByAPlainLetterFromAButton", kSave, Way::Plain, 'a', kAdd, {}, 0, false, kAdd},
        // A label counts as the control it names.
        MnemonicCase{"LabelFirstFocusesItsField", kAdd, Way::Alt, 'n', kNameField, {}, 0, false, 0},
        MnemonicCase{"FromTheLabelledFieldToTheButton", kNameField, Way::Alt, 'n', kNew, {}, 0, false, kNew},
        MnemonicCase{"FromTheButtonBackToTheLabelledField", kNew, Way::Alt, 'n', kNameField, {}, 0, false, 0},
        // A check box that shares its letter is focused, not clicked.
        MnemonicCase{"CheckBoxFocusedNotClicked", kNameField, Way::Alt, 'c', kCheck, {}, 0, false, 0},
        MnemonicCase{"FromTheCheckBoxToTheLabelledField", kCheck, Way::Alt, 'c', kSurnameField, {}, 0, false, 0},
        MnemonicCase{"FromTheLabelledFieldBackToTheCheckBox", kSurnameField, Way::Alt, 'c', kCheck, {}, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Once a shared letter has moved the focus, Enter presses the button it moved to.
TEST_F(SharedMnemonicTest, EnterThenPressesTheFocusedOne) {
    makeShared();
    focusOn(kNameField);
    key('A', ModAlt);
    key(VK_RETURN);
    run();
    EXPECT_EQ(commandIds(), std::vector<int>{kAnnul});
}

TEST_F(KeyboardTest, AltLetterArrivesAsSysKeyDownThenSysChar) {
    makeDialog();
    focusOn(kField);
    key('N', ModAlt);
    run();
    // The field saw the key as a system key, and the dialog manager took the
    // character it was translated into.
    EXPECT_GE(messageLog().find(item(kField), WM_SYSKEYDOWN, 'N'), 0);
    EXPECT_EQ(messageLog().find(item(kField), WM_SYSCHAR), -1);
    EXPECT_EQ(focusId(), kField) << "the static names the field itself";
}

// ---- Enter, Esc, Space, Alt+F4 --------------------------------------------------------------

struct EnterCase {
    const char* name;
    bool alfaIsDefault;
    int focus;
    int command;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterTest : public KeyboardTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, SendsTheFocusedOrDefaultPushButtonOrIdOk) {
    const EnterCase& c = GetParam();
    makeDialog(c.alfaIsDefault);
    focusOn(c.focus);
    key(VK_RETURN);
    run();
    ASSERT_EQ(commandIds(), std::vector<int>{c.command});
    const Logged cmd = dialogCommands()[0];
    EXPECT_EQ(HIWORD(cmd.lp), BN_CLICKED);
    EXPECT_EQ(HWND(LOWORD(cmd.lp)), item(c.command));
}

INSTANTIATE_TEST_SUITE_P(Table, EnterTest,
                         ::testing::Values(EnterCase{"FocusedPushButton", true, kDelta, kDelta},
                                           EnterCase{"DefaultFromTheField", true, kField, kAlfa},
                                           EnterCase{"DefaultFromACheckBox", true, kBox, kAlfa},
                                           EnterCase{"IdOkWithoutDefault", false, kField, IDOK},
                                           EnterCase{"FocusedPlainButtonWithoutDefault", false, kDelta, kDelta}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class CancelControl { None, Enabled, Disabled };

struct EscCase {
    const char* name;
    CancelControl control;
    bool commandSent;
    int beeps;
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }

class EscTest : public KeyboardTest, public ::testing::WithParamInterface<EscCase> {
protected:
    void makeCancelDialog(CancelControl c) {
        Template t;
        t.button(kAlfa, "&Alfa");
        if (c != CancelControl::None)
            t.button(IDCANCEL, "Annulla", WS_TABSTOP | WS_VISIBLE | (c == CancelControl::Disabled ? WS_DISABLED : 0));
        dialog = modeless(t);
    }
};

TEST_P(EscTest, SendsIdCancelUnlessItsControlIsDisabled) {
    const EscCase& c = GetParam();
    makeCancelDialog(c.control);
    focusOn(kAlfa);
    int beeps = driver().beepCount();
    key(VK_ESCAPE);
    run();
    EXPECT_EQ(driver().beepCount() - beeps, c.beeps);
    if (!c.commandSent) {
        EXPECT_TRUE(dialogCommands().empty());
        return;
    }
    ASSERT_EQ(commandIds(), std::vector<int>{IDCANCEL});
    EXPECT_EQ(dialogCommands()[0].lp, MAKELONG(item(IDCANCEL), BN_CLICKED));
}

INSTANTIATE_TEST_SUITE_P(Table, EscTest,
                         ::testing::Values(EscCase{"NoSuchControl", CancelControl::None, true, 0},
                                           EscCase{"EnabledControl", CancelControl::Enabled, true, 0},
                                           EscCase{"DisabledControlOnlyBeeps", CancelControl::Disabled, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt+F4 and the close button reach the dialog as WM_SYSCOMMAND / SC_CLOSE,
// then WM_CLOSE, which the default procedure turns into IDCANCEL.
TEST_P(EscTest, CloseBecomesIdCancel) {
    const EscCase& c = GetParam();
    for (bool altF4 : {true, false}) {
        SCOPED_TRACE(altF4 ? "Alt+F4" : "close button");
        if (dialog) DestroyWindow(dialog);
        makeCancelDialog(c.control);
        focusOn(kAlfa);
        int beeps = driver().beepCount();
        if (altF4)
            key(VK_F4, ModAlt);
        else
            closeEvent();
        run();
        std::vector<Expected> order = {{dialog, WM_SYSCOMMAND, SC_CLOSE}, {dialog, WM_CLOSE}};
        if (c.commandSent) order.push_back({dialog, WM_COMMAND, IDCANCEL, MAKELONG(item(IDCANCEL), BN_CLICKED)});
        EXPECT_TRUE(messagesMatch(messageLog(), order, Scope().listedMessagesOnly().onlyTo({dialog})));
        EXPECT_EQ(driver().beepCount() - beeps, c.beeps);
        if (c.commandSent) {
            EXPECT_TRUE(IsWindow(dialog)) << "only the procedure decides what IDCANCEL does";
        } else {
            EXPECT_TRUE(dialogCommands().empty());
        }
    }
}

struct SpaceCase {
    const char* name;
    int focus;
    bool boxChecked;
};

class SpaceTest : public KeyboardTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceTest, ClicksTheFocusedButton) {
    const SpaceCase& c = GetParam();
    makeDialog();
    focusOn(c.focus);
    key(VK_SPACE);
    typeText(" ");  // what the driver reports the key typed
    run();
    EXPECT_EQ(commandIds(), std::vector<int>{c.focus});
    EXPECT_EQ(bool(IsDlgButtonChecked(dialog, kBox)), c.boxChecked);
    EXPECT_EQ(focusId(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Table, SpaceTest,
                         ::testing::Values(SpaceCase{"PushButton", kDelta, false}, SpaceCase{"CheckBox", kBox, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the focus moving between two controls ------------------------------------------------

enum class Move { SetFocus, Tab, ShiftTab, NextDlgCtlTo, NextDlgCtlNext, NextDlgCtlPrevious, Mnemonic };

struct FocusMoveCase {
    const char* name;
    Move how;
};

void PrintTo(const FocusMoveCase& c, std::ostream* os) { *os << c.name; }

enum : int16_t { kFirstName = 60, kFirst = 61, kSecondName = 62, kSecond = 63 };

class FocusMoveTest : public KeyboardTest, public ::testing::WithParamInterface<FocusMoveCase> {
protected:
    // Two fields that record what they hear, each named by a static before it.
    void makeFields() {
        t_.label(kFirstName, "&Primo").field(kFirst).label(kSecondName, "&Secondo").field(kSecond);
        dialog = modeless(t_);
    }

private:
    Template t_;
};

// However the focus moves, the control losing it hears first, told which
// control takes it; then the new one, told which control had it.
TEST_P(FocusMoveTest, OldHearsOfTheNewThenTheNewOfTheOld) {
    makeFields();
    focusOn(kFirst);
    const HWND from = item(kFirst), to = item(kSecond);
    switch (GetParam().how) {
        case Move::SetFocus: SetFocus(to); break;
        case Move::Tab: key(VK_TAB); break;
        case Move::ShiftTab: key(VK_TAB, ModShift); break;  // wraps round
        case Move::NextDlgCtlTo: SendMessage(dialog, WM_NEXTDLGCTL, to, 1); break;
        case Move::NextDlgCtlNext: SendMessage(dialog, WM_NEXTDLGCTL, 0, 0); break;
        case Move::NextDlgCtlPrevious: SendMessage(dialog, WM_NEXTDLGCTL, 1, 0); break;
        case Move::Mnemonic: key('S', ModAlt); break;
    }
    run();
    EXPECT_EQ(GetFocus(), to);
    EXPECT_TRUE(messagesMatch(messageLog(), {{from, WM_KILLFOCUS, to}, {to, WM_SETFOCUS, from}},
                              Scope().listedMessagesOnly().naming(from, "first field").naming(to, "second field")));
}

INSTANTIATE_TEST_SUITE_P(Table, FocusMoveTest,
                         ::testing::Values(FocusMoveCase{"SetFocus", Move::SetFocus}, FocusMoveCase{"Tab", Move::Tab},
                                           FocusMoveCase{"ShiftTab", Move::ShiftTab},
                                           FocusMoveCase{"NextDlgCtlTo", Move::NextDlgCtlTo},
                                           FocusMoveCase{"NextDlgCtlNext", Move::NextDlgCtlNext},
                                           FocusMoveCase{"NextDlgCtlPrevious", Move::NextDlgCtlPrevious},
                                           FocusMoveCase{"MnemonicOfTheStatic", Move::Mnemonic}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- characters --------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    const char* utf8;
    std::vector<unsigned char> chars;  // the WM_CHARs the field gets
    int beeps;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextTest : public KeyboardTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, CharactersOutsideWindows1252AreRefusedWithABeep) {
    const TextCase& c = GetParam();
    makeDialog();
    focusOn(kField);
    int beeps = driver().beepCount();
    typeText(c.utf8);
    run();
    std::vector<unsigned char> chars;
    for (const Logged& e : messageLog().of(WM_CHAR)) {
        EXPECT_EQ(e.hwnd, item(kField));
        chars.push_back((unsigned char)e.wp);
    }
    EXPECT_EQ(chars, c.chars);
    EXPECT_EQ(driver().beepCount() - beeps, c.beeps);
}

// The driver's text is UTF-8; narrow literals here would be Windows-1252, so
// the bytes are spelt out.
INSTANTIATE_TEST_SUITE_P(Table, TextTest,
                         ::testing::Values(TextCase{"Ascii", "ab", {'a', 'b'}, 0},
                                           TextCase{"Accented", "\xC3\xA8", {0xE8}, 0},             // è
                                           TextCase{"EuroIsInThePage", "\xE2\x82\xAC", {0x80}, 0},  // €
                                           TextCase{"ArrowIsRefused", "\xE2\x86\x92", {}, 1},       // →
                                           TextCase{"OnlyTheArrowIsRefused",
                                                    "a\xE2\x86\x92"
                                                    "b",
                                                    {'a', 'b'},
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the default push button's look -------------------------------------------------------------

TEST_F(KeyboardTest, DefaultLookFollowsTheFocusAmongPushButtons) {
    makeDialog(true);
    auto isDefault = [&](int id) { return (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; };
    struct Step {
        int focus;
        bool alfaDefault;
        bool deltaDefault;
    };
    for (const Step& s : {Step{kAlfa, true, false}, Step{kDelta, false, true}, Step{kField, true, false},
                          Step{kDelta, false, true}, Step{kBox, true, false}}) {
        SCOPED_TRACE(s.focus);
        if (s.focus == kDelta) {
            // By the keyboard: Tab from the check box.
            focusOn(kBox);
            key(VK_TAB);
            run();
        } else {
            focusOn(s.focus);
        }
        ASSERT_EQ(focusId(), s.focus);
        EXPECT_EQ(isDefault(kAlfa), s.alfaDefault);
        EXPECT_EQ(isDefault(kDelta), s.deltaDefault);
    }
    // The dialog's default stays Alfa throughout.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(kAlfa, DC_HASDEFID));
}

}  // namespace
}  // namespace win16::test
