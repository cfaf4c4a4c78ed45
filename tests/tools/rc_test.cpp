// The resource compiler: the language subset, its defaults and errors, the
// emitted C++, and the real res/kalto.rc.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rc_compiler.h"
#include "win16/resources.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;

// Scripts are UTF-8 whatever the execution character set of this file.
std::string utf8(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

rc::Model parseScript(const std::string& text, const fs::path& baseDir = ".") {
    return rc::parseText(text, "test.rc", baseDir);
}

// The one control of a dialog made around a control statement.
rc::Control controlOf(const std::string& statement) {
    rc::Model m = parseScript("D DIALOG 0, 0, 100, 100\nBEGIN\n" + statement + "\nEND\n");
    EXPECT_EQ(m.dialogs.size(), 1u);
    EXPECT_EQ(m.dialogs.at(0).controls.size(), 1u);
    return m.dialogs.at(0).controls.at(0);
}

// The error a script raises; fails the test when it raises none.
rc::Error errorOf(const std::string& text) {
    try {
        parseScript(text);
    } catch (const rc::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error for:\n" << text;
    return rc::Error("none", 0, "none");
}

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("kalto-rc-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    void write(const fs::path& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// The smallest files that pass the signature checks.
std::string tinyBmp() { return std::string("BM") + std::string(24, '\0') + "pixels"; }
std::string tinyIco() { return std::string("\0\0\1\0\1\0", 6) + std::string(16, '\x20') + "image"; }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;

TEST(RcControls, EachStatementGetsItsClassAndDocumentedDefaultStyle) {
    struct Case {
        const char* statement;
        const char* className;
        uint32_t style;
        const char* text;
    };
    const Case cases[] = {
        {"LTEXT \"t\", 7, 1, 2, 3, 4", "STATIC", SS_LEFT | WS_GROUP, "t"},
        {"CTEXT \"t\", 7, 1, 2, 3, 4", "STATIC", SS_CENTER | WS_GROUP, "t"},
        {"RTEXT \"t\", 7, 1, 2, 3, 4", "STATIC", SS_RIGHT | WS_GROUP, "t"},
        {"GROUPBOX \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_GROUPBOX, "t"},
        {"PUSHBUTTON \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, "t"},
        {"DEFPUSHBUTTON \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, "t"},
        {"CHECKBOX \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_CHECKBOX | WS_TABSTOP, "t"},
        {"AUTOCHECKBOX \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, "t"},
        {"RADIOBUTTON \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, "t"},
        {"AUTORADIOBUTTON \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, "t"},
        {"STATE3 \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_3STATE | WS_TABSTOP, "t"},
        {"AUTO3STATE \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, "t"},
        {"EDITTEXT 7, 1, 2, 3, 4", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, ""},
        {"COMBOBOX 7, 1, 2, 3, 4", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, ""},
        {"LISTBOX 7, 1, 2, 3, 4", "LISTBOX", 0x0001 /* LBS_NOTIFY */ | WS_BORDER, ""},
        {"autoradiobutton \"t\", 7, 1, 2, 3, 4", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, "t"},
        {"CONTROL \"t\", 7, \"Button\", BS_AUTOCHECKBOX, 1, 2, 3, 4", "BUTTON", BS_AUTOCHECKBOX, "t"},
        {"CONTROL \"t\", 7, STATIC, SS_RIGHT, 1, 2, 3, 4", "STATIC", SS_RIGHT, "t"},
        {"CONTROL \"t\", 7, \"KaltoGauge\", 0, 1, 2, 3, 4", "KaltoGauge", 0, "t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        rc::Control ctl = controlOf(c.statement);
        EXPECT_EQ(ctl.className, c.className);
        EXPECT_EQ(ctl.style, kChildVisible | c.style);
        EXPECT_EQ(ctl.text, c.text);
        EXPECT_EQ(ctl.id, 7);
        EXPECT_EQ(ctl.x, 1);
        EXPECT_EQ(ctl.y, 2);
        EXPECT_EQ(ctl.cx, 3);
        EXPECT_EQ(ctl.cy, 4);
    }
}

TEST(RcControls, StyleTermsApplyLeftToRightOntoTheDefault) {
    struct Case {
        const char* style;
        uint32_t expected;
    };
    constexpr uint32_t base = kChildVisible | BS_PUSHBUTTON;
    const Case cases[] = {
        {"WS_GROUP", base | WS_TABSTOP | WS_GROUP},
        {"NOT WS_TABSTOP", base},
        {"WS_GROUP | NOT WS_TABSTOP", base | WS_GROUP},
        {"NOT WS_TABSTOP | WS_GROUP", base | WS_GROUP},
        {"NOT WS_TABSTOP | WS_TABSTOP", base | WS_TABSTOP},
        {"WS_TABSTOP | NOT WS_TABSTOP", base},
        {"NOT WS_VISIBLE", WS_CHILD | WS_TABSTOP},
        {"NOT (WS_VISIBLE | WS_TABSTOP)", WS_CHILD},
        {"WS_DISABLED | WS_GROUP", base | WS_TABSTOP | WS_DISABLED | WS_GROUP},
        {"0x20 | 8", base | WS_TABSTOP | 0x28},
        {"BS_DEFPUSHBUTTON", base | WS_TABSTOP | BS_DEFPUSHBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(controlOf(std::string("PUSHBUTTON \"b\", 1, 0, 0, 1, 1, ") + c.style).style, c.expected);
    }
    EXPECT_EQ(controlOf("CONTROL \"x\", 1, \"BUTTON\", NOT WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 1, 1").style,
              WS_CHILD | BS_AUTOCHECKBOX);
}

TEST(RcControls, IdsAndCoordinatesAreSixteenBit) {
    EXPECT_EQ(controlOf("LTEXT \"\", -1, 0, 0, 1, 1").id, -1);
    EXPECT_EQ(controlOf("LTEXT \"\", 65535, 0, 0, 1, 1").id, -1);
    EXPECT_EQ(controlOf("LTEXT \"\", 0x7FFF, -5, -(2), 1+2, 10-3").id, 0x7FFF);
    rc::Control c = controlOf("LTEXT \"\", 1, -5, -(2), 1+2, 10-3");
    EXPECT_EQ(c.x, -5);
    EXPECT_EQ(c.y, -2);
    EXPECT_EQ(c.cx, 3);
    EXPECT_EQ(c.cy, 7);
}

TEST(RcDialogs, HeaderStatements) {
    rc::Model m = parseScript(
        "first dialog discardable 1, 2, 30, 40\n"
        "{\n"
        "}\n"
        "SECOND DIALOG 0, 0, 10, 10\n"
        "style DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
        "CAPTION \"Opzioni \"\n"
        "FONT 8, \"MS Sans Serif\"\n"
        "BEGIN\n"
        "  PUSHBUTTON \"a\", 1, 0, 0, 1, 1\n"
        "  PUSHBUTTON \"b\", 2, 0, 0, 1, 1\n"
        "END\n"
        "5 DIALOG 0, 0, 10, 10 BEGIN END\n");
    ASSERT_EQ(m.dialogs.size(), 3u);
    const rc::Dialog& first = m.dialogs[0];
    EXPECT_EQ(first.name, "FIRST");
    EXPECT_EQ(first.style, uint32_t(WS_POPUP | WS_BORDER | WS_SYSMENU));
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.y, 2);
    EXPECT_EQ(first.cx, 30);
    EXPECT_EQ(first.cy, 40);
    EXPECT_EQ(first.caption, "");
    EXPECT_EQ(first.fontName, "");
    EXPECT_TRUE(first.controls.empty());
    const rc::Dialog& second = m.dialogs[1];
    EXPECT_EQ(second.style, uint32_t(DS_MODALFRAME | WS_POPUP | WS_CAPTION));
    EXPECT_EQ(second.caption, "Opzioni ");
    EXPECT_EQ(second.fontName, "MS Sans Serif");
    EXPECT_EQ(second.pointSize, 8);
    ASSERT_EQ(second.controls.size(), 2u);
    EXPECT_EQ(second.controls[0].text, "a");
    EXPECT_EQ(second.controls[1].text, "b");
    EXPECT_EQ(m.dialogs[2].name, "#5");
}

TEST(RcDefines, NamesAreUsableFromTheirDefinitionOn) {
    rc::Model m = parseScript(
        "#include <windows.h>\n"
        "#pragma code_page(65001)\n"
        "#define IDC_BASE 0x100 // a comment\n"
        "#define IDC_NEXT (IDC_BASE + 1) /* another */\n"
        "#define MY_STYLE WS_GROUP | \\\n"
        "                 WS_DISABLED\n"
        "#define IDD_NUMBERED 12\n"
        "#define TWICE 3\n"
        "#define TWICE 3\n"
        "IDD_NUMBERED DIALOG 0, 0, 1, 1\n"
        "BEGIN\n"
        "  AUTOCHECKBOX \"x\", IDC_NEXT, 0, 0, 1, 1, MY_STYLE | NOT WS_TABSTOP\n"
        "#define LATE 9\n"
        "  LTEXT \"y\", LATE, 0, 0, 1, 1\n"
        "END\n");
    ASSERT_EQ(m.dialogs.size(), 1u);
    EXPECT_EQ(m.dialogs[0].name, "#12");
    ASSERT_EQ(m.dialogs[0].controls.size(), 2u);
    EXPECT_EQ(m.dialogs[0].controls[0].id, 0x101);
    EXPECT_EQ(m.dialogs[0].controls[0].style, kChildVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_DISABLED);
    EXPECT_EQ(m.dialogs[0].controls[1].id, 9);
}

TEST(RcStrings, TextBecomesWindows1252) {
    struct Case {
        std::string source;    // the string as written in the UTF-8 script
        std::string expected;  // its bytes in the program
    };
    const Case cases[] = {
        {utf8(u8"\"d’umidità\""), "d\x92umidit\xE0"},
        {utf8(u8"\"Vi é\""), "Vi \xE9"},
        {utf8(u8"\"€ … ™\""), "\x80 \x85 \x99"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"a\\\"b\"", "a\"b"},
        {"\"back\\\\slash\"", "back\\slash"},
        {"\"tab\\tnew\\nline\"", "tab\tnew\nline"},
        {"\"\\x41\\101\\x4a\"", "AAJ"},
        {"\"\\351t\\xE9\"", "\xE9t\xE9"},
        {"\"\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(controlOf("LTEXT " + c.source + ", 1, 0, 0, 1, 1").text, c.expected);
    }
}

TEST(RcErrors, ReportFileLineAndCause) {
    struct Case {
        std::string script;
        int line;
        const char* message;  // a part of the message
    };
    const Case cases[] = {
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n  PUSHBUTTON \"b\" 2, 0, 0, 1, 1\nEND\n", 4,
         "expected ','"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTON \"b\", 2, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'BUTTON'"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"open, 1, 0, 0, 1, 1\nEND\n", 3, "unterminated string"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n\n\n  LTEXT \"a\", 1, 0, 0, 1, 1, WS_TABSTOPP\nEND\n", 5,
         "unknown name 'WS_TABSTOPP'"},
        {"/* a comment\n   over\n   three lines */\nD DIALOG 0, 0, 1, 1 BEGIN\n  LTEXT \"a\" 1\nEND\n", 5,
         "expected ','"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", 4, "has no END"},
        {"D DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP\nCAPTON \"x\"\nBEGIN END\n", 3, "expected STYLE, CAPTION, FONT or BEGIN"},
        {"#ifdef X\n", 1, "unsupported preprocessor directive '#ifdef'"},
        {"\n#define ALONE\nD DIALOG 0,0,1,1 BEGIN END\n", 2, "needs a numeric value"},
        {"#define A 1\n#define A 2\n", 2, "redefined"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", LATER, 0, 0, 1, 1\n#define LATER 3\nEND\n", 3,
         "unknown name 'LATER'"},
        {utf8(u8"D DIALOG 0, 0, 1, 1\nCAPTION \"snow ☃\"\nBEGIN END\n"), 2, "U+2603"},
        {"D DIALOG 0, 0, 1, 1 BEGIN END\n\nD DIALOG 0, 0, 1, 1 BEGIN END\n", 3, "duplicate dialog D"},
        {"D DIALOG 0, 0, 40000, 1 BEGIN END\n", 1, "out of range"},
        {"D MENU BEGIN END\n", 1, "unsupported resource type 'MENU'"},
        {"B BITMAP logo\n", 1, "expected the bitmap file name in quotes"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1, WS_GROUP | NOT | WS_TABSTOP\nEND\n", 3,
         "expected a number or a name, found '|'"},
        {"/* never closed\n\nD DIALOG 0,0,1,1 BEGIN END\n", 1, "unterminated comment"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\\q\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        rc::Error e = errorOf(c.script);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("test.rc:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
}

TEST(RcFiles, ResolvedAgainstTheScriptFolderAndChecked) {
    TempDir dir;
    dir.write("art/logo.bmp", tinyBmp());
    dir.write("art/app.ico", tinyIco());
    dir.write("res.rc", "LOGO BITMAP \"art/logo.bmp\"\nAPP ICON DISCARDABLE \"art\\\\app.ico\"\n");
    rc::Model m = rc::compile(dir.path() / "res.rc");
    ASSERT_EQ(m.bitmaps.size(), 1u);
    ASSERT_EQ(m.icons.size(), 1u);
    EXPECT_EQ(m.bitmaps[0].name, "LOGO");
    EXPECT_EQ(std::string(m.bitmaps[0].data.begin(), m.bitmaps[0].data.end()), tinyBmp());
    EXPECT_EQ(m.icons[0].name, "APP");
    EXPECT_EQ(std::string(m.icons[0].data.begin(), m.icons[0].data.end()), tinyIco());

    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"\n\nMISSING BITMAP \"nothere.bmp\"\n", "cannot read the bitmap file"},
        {"\n\nWRONG BITMAP \"art/app.ico\"\n", "is not a BMP file"},
        {"\n\nWRONG ICON \"art/logo.bmp\"\n", "is not an ICO file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        dir.write("bad.rc", c.script);
        try {
            rc::compile(dir.path() / "bad.rc");
            ADD_FAILURE() << "no error";
        } catch (const rc::Error& e) {
            EXPECT_EQ(e.line(), 3);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

// Reads back a C string literal of the emitted source (escapes \ooo, \\, \").
std::string decodeLiteral(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
        } else if (s[i + 1] >= '0' && s[i + 1] <= '7') {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 3)), nullptr, 8));
            i += 3;
        } else {
            out += s[++i];
        }
    }
    return out;
}

TEST(RcEmit, TextsAreAsciiLiteralsHoldingTheExactBytes) {
    const std::string texts[] = {
        "d\x92umidit\xE0",  // a high byte followed by letters
        "\xE9"
        "123",  // and by digits, which an escape must not swallow
        "quote \" and back\\slash",
        "tab\tand\nnewline\x7F",
        "&?",
    };
    rc::Model m;
    m.sourceName = "x.rc";
    rc::Dialog d;
    d.name = "D";
    for (size_t i = 0; i < std::size(texts); ++i) {
        rc::Control c;
        c.id = static_cast<int16_t>(100 + i);
        c.className = "STATIC";
        c.text = texts[i];
        d.controls.push_back(c);
    }
    m.dialogs.push_back(d);
    std::string source = rc::emit(m);
    for (unsigned char ch : source) ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << int(ch);
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        std::smatch match;
        std::regex item("\\{" + std::to_string(100 + i) + ", \"STATIC\", \"((?:[^\"\\\\]|\\\\.)*)\"");
        ASSERT_TRUE(std::regex_search(source, match, item)) << source;
        EXPECT_EQ(decodeLiteral(match[1].str()), texts[i]);
    }
}

TEST(RcBuiltins, MatchWindowsH) {
    EXPECT_EQ(controlOf("CONTROL \"\", 1, \"BUTTON\", WS_TABSTOP, 0, 0, 1, 1").style, kChildVisible | WS_TABSTOP);
    EXPECT_EQ(controlOf("CONTROL \"\", 1, \"BUTTON\", BS_AUTORADIOBUTTON, 0, 0, 1, 1").style,
              kChildVisible | BS_AUTORADIOBUTTON);
    EXPECT_EQ(controlOf("CONTROL \"\", 1, \"EDIT\", ES_AUTOHSCROLL, 0, 0, 1, 1").style, kChildVisible | ES_AUTOHSCROLL);
    EXPECT_EQ(controlOf("CONTROL \"\", 1, \"COMBOBOX\", CBS_DROPDOWNLIST, 0, 0, 1, 1").style,
              kChildVisible | CBS_DROPDOWNLIST);
    EXPECT_EQ(parseScript("D DIALOG 0,0,1,1 STYLE DS_MODALFRAME BEGIN END").dialogs.at(0).style,
              uint32_t(DS_MODALFRAME));

    // Every style constant of the header, its value evaluated from the
    // header's own text, is built in with that value, and nothing else is.
    // The styles stand in USER's part of windows.h.
    std::ifstream header(fs::path(KALTO_SOURCE_DIR) / "win16/include/win16/user.h");
    ASSERT_TRUE(header) << "user.h not found";
    const std::regex define(R"(^\s*#\s*define\s+((?:WS|DS|BS|SS|ES|CBS|LBS)_\w+)\s+(.*)$)");
    std::vector<std::string> names;
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, define)) continue;
        std::string name = match[1].str();
        SCOPED_TRACE(name);
        names.push_back(name);
        auto builtins = rc::builtinConstants();
        auto it = std::ranges::find(builtins, name, &rc::NamedConstant::name);
        ASSERT_NE(it, builtins.end()) << "missing from the resource compiler";
        rc::Model m = parseScript("D DIALOG 0,0,1,1\nSTYLE " + match[2].str() + "\nBEGIN END\n");
        EXPECT_EQ(m.dialogs.at(0).style, it->value);
    }
    for (const rc::NamedConstant& c : rc::builtinConstants())
        EXPECT_NE(std::ranges::find(names, c.name), names.end()) << c.name << " is not in windows.h";
}

// ---- the real resource script ------------------------------------------------

const fs::path kScript = fs::path(KALTO_SOURCE_DIR) / "res/kalto.rc";

const rc::Dialog& dialogNamed(const rc::Model& m, const std::string& name) {
    auto it = std::ranges::find(m.dialogs, name, &rc::Dialog::name);
    if (it == m.dialogs.end()) throw std::runtime_error("no dialog " + name);
    return *it;
}

const rc::Control& controlWithId(const rc::Dialog& d, int id) {
    auto it = std::ranges::find(d.controls, id, [](const rc::Control& c) { return int(c.id); });
    if (it == d.controls.end()) throw std::runtime_error("no control " + std::to_string(id) + " in " + d.name);
    return *it;
}

TEST(KaltoRc, ResourcesAndDialogStyles) {
    rc::Model m = rc::parse(kScript);
    ASSERT_EQ(m.bitmaps.size(), 2u);
    EXPECT_EQ(m.bitmaps[0].name, "KALTO_BMP");
    EXPECT_EQ(m.bitmaps[0].path, kScript.parent_path() / "kalto.bmp");
    EXPECT_EQ(m.bitmaps[1].name, "VARNEL_BMP");
    EXPECT_EQ(m.bitmaps[1].path, kScript.parent_path() / "varnel.bmp");
    ASSERT_EQ(m.icons.size(), 1u);
    EXPECT_EQ(m.icons[0].name, "OTOPROT_ICON");
    EXPECT_EQ(m.icons[0].path, kScript.parent_path() / "otoprot.ico");

    constexpr uint32_t step = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    struct Case {
        const char* name;
        uint32_t style;
        int cx, cy;
        const char* caption;
    };
    const Case cases[] = {
        {"IDD_STEP1", step | WS_VISIBLE, 187, 95, "Kalto - Quesito n. 1"},
        {"IDD_STEP2", step, 187, 95, "Kalto - Quesito n. 2"},
        {"IDD_STEP3", step, 187, 190, "Kalto - Tipologie di DPI idonei "},
        {"IDD_STEP4", step, 187, 175, "Kalto - Informazioni sul rumore"},
        {"IDD_STEP5", step, 187, 170, "Kalto - Scelta del metodo di calcolo"},
        {"IDD_OPZIONI", DS_MODALFRAME | step | WS_VISIBLE, 182, 85, "Opzioni"},
        {"IDD_SNR", step, 187, 95, "Kalto - SNR"},
        {"IDD_SNRCORRETTO", step, 187, 95, "Kalto - SNR <corretto>"},
        {"IDD_BDO", step, 261, 126, "Kalto - Banda d'ottava"},
        {"IDD_C_HML", step, 185, 143, "Kalto - Controllo HML"},
        {"IDD_M_HML", step, 185, 125, "Kalto - Metodo HML"},
        {"IDD_RESULT", step, 186, 94, "Kalto - Risultati del calcolo"},
        {"IDD_SELECT", step, 281, 225, "Kalto - Selezione del DPI dall'archivio"},
        {"IDD_CONFRONTO", DS_MODALFRAME | step, 320, 200, "Kalto - Confronto con l'archivio"},
        {"IDD_GRAFICO_BANDE", step | WS_THICKFRAME, 320, 220, "Kalto - Grafico per bande d'ottava"},
        {"IDD_GRAFICO_CONFRONTO", step | WS_THICKFRAME, 320, 220, "Kalto - Grafico del confronto"},
        {"IDD_DATI_RAPPORTO", DS_MODALFRAME | step, 230, 106, "Kalto - Dati del rapporto"},
    };
    ASSERT_EQ(m.dialogs.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rc::Dialog& d = dialogNamed(m, c.name);
        EXPECT_EQ(d.style, c.style);
        EXPECT_EQ(d.x, 0);
        EXPECT_EQ(d.y, 0);
        EXPECT_EQ(d.cx, c.cx);
        EXPECT_EQ(d.cy, c.cy);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.fontName, "MS Sans Serif");
        EXPECT_EQ(d.pointSize, 8);
        // The dialogs over a step have buttons of their own.
        static const std::set<std::string> overSteps = {"IDD_OPZIONI", "IDD_CONFRONTO", "IDD_GRAFICO_BANDE",
                                                        "IDD_GRAFICO_CONFRONTO", "IDD_DATI_RAPPORTO"};
        if (overSteps.count(c.name)) continue;
        // The steps' common buttons, no control 1 and no default button.
        for (int id : {4, 3, 2}) {
            EXPECT_EQ(controlWithId(d, id).cx, 50);
            EXPECT_EQ(controlWithId(d, id).cy, 14);
        }
        EXPECT_EQ(controlWithId(d, 1025).cx, 15);
        EXPECT_EQ(controlWithId(d, 1025).cy, 14);
        for (const rc::Control& ctl : d.controls) {
            EXPECT_NE(ctl.id, 1);
            if (ctl.className == "BUTTON") {
                EXPECT_NE(ctl.style & BS_TYPEMASK, uint32_t(BS_DEFPUSHBUTTON)) << ctl.id;
            }
        }
    }
}

// The method steps' fields: each a bordered tab stop, and each scrolls, so
// that it takes the seven characters a field is read by, the narrow band
// fields too.
TEST(KaltoRc, MethodFields) {
    rc::Model m = rc::parse(kScript);
    struct Fields {
        const char* dialog;
        std::vector<int> ids;  // in tab order
        bool scrolls;
    };
    std::vector<int> bands;
    for (int id = 8591; id <= 8604; ++id) bands.push_back(id);
    const Fields cases[] = {
        {"IDD_SNR", {1005, 1006}, true},
        {"IDD_SNRCORRETTO", {1007, 1006}, true},
        {"IDD_BDO", bands, true},
        {"IDD_C_HML", {1007, 1019, 1020, 1021}, true},
        {"IDD_M_HML", {1007, 1005, 1019, 1020, 1021}, true},
    };
    for (const Fields& c : cases) {
        SCOPED_TRACE(c.dialog);
        const rc::Dialog& d = dialogNamed(m, c.dialog);
        std::vector<int> edits;
        for (const rc::Control& ctl : d.controls) {
            if (ctl.className != "EDIT") continue;
            edits.push_back(ctl.id);
            EXPECT_EQ(ctl.style & (WS_BORDER | WS_TABSTOP), uint32_t(WS_BORDER | WS_TABSTOP)) << ctl.id;
            EXPECT_EQ((ctl.style & ES_AUTOHSCROLL) != 0, c.scrolls) << ctl.id;
        }
        EXPECT_EQ(edits, c.ids);
        // The first tab stop, which takes the focus, is the first field.
        auto first = std::find_if(d.controls.begin(), d.controls.end(),
                                  [](const rc::Control& ctl) { return (ctl.style & WS_TABSTOP) != 0; });
        ASSERT_NE(first, d.controls.end());
        EXPECT_EQ(first->id, c.ids.front());
    }
    // The archive's list: a sorted drop-down list without an edit part, with a
    // scroll bar; its band fields in the screen's order, 8 kHz before 4 kHz.
    const rc::Dialog& select = dialogNamed(m, "IDD_SELECT");
    const rc::Control& list = controlWithId(select, 1023);
    EXPECT_EQ(list.className, "COMBOBOX");
    EXPECT_EQ(list.style & (0x03u | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
              uint32_t(CBS_DROPDOWNLIST | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP));
    std::vector<int> selectEdits;
    for (const rc::Control& ctl : select.controls)
        if (ctl.className == "EDIT") selectEdits.push_back(ctl.id);
    EXPECT_EQ(selectEdits, (std::vector<int>{8598, 8599, 8600, 8601, 8602, 8604, 8603, 1019, 1020, 1021, 1006, 1022}));
    EXPECT_LT(controlWithId(select, 8604).x, controlWithId(select, 8603).x);
    for (int id : {8598, 8599, 8600, 8601, 8602, 8603, 8604, 1019, 1020, 1021, 1006, 1022})
        EXPECT_NE(controlWithId(select, id).style & ES_AUTOHSCROLL, 0u) << id;

    // The band fields scroll within their narrow size and place: 20 x 12,
    // a column every 38 units (step 8 from 5, the archive from 13).
    const rc::Dialog& bdo = dialogNamed(m, "IDD_BDO");
    for (int k = 0; k < 7; ++k) {
        for (const rc::Control* f : {&controlWithId(bdo, 8591 + k), &controlWithId(bdo, 8598 + k)}) {
            EXPECT_EQ(f->x, 5 + 38 * k) << f->id;
            EXPECT_EQ(f->cx, 20) << f->id;
            EXPECT_EQ(f->cy, 12) << f->id;
        }
        const rc::Control& a = controlWithId(select, 8598 + k);
        EXPECT_EQ(a.x, 13 + 38 * (k == 5 ? 6 : k == 6 ? 5 : k)) << a.id;
        EXPECT_EQ(a.cx, 20) << a.id;
        EXPECT_EQ(a.cy, 12) << a.id;
    }

    // The noise class is one group of two automatic radio buttons.
    const rc::Dialog& check = dialogNamed(m, "IDD_C_HML");
    EXPECT_EQ(controlWithId(check, 1017).style & (BS_TYPEMASK | WS_GROUP), uint32_t(BS_AUTORADIOBUTTON | WS_GROUP));
    EXPECT_EQ(controlWithId(check, 1018).style & (BS_TYPEMASK | WS_GROUP), uint32_t(BS_AUTORADIOBUTTON));
}

TEST(KaltoRc, CriticalControls) {
    rc::Model m = rc::parse(kScript);
    const rc::Dialog& step1 = dialogNamed(m, "IDD_STEP1");
    ASSERT_EQ(step1.controls.size(), 9u);
    EXPECT_EQ(step1.controls[1].text,
              "Il lavoro si svolge in condizioni ambientali sfavorevoli (alte temperature e/o alti tassi "
              "d\x92umidit\xE0 e polverosit\xE0)?");
    EXPECT_EQ(step1.controls[1].style, kChildVisible | SS_LEFT | WS_GROUP);
    const rc::Control& yes = controlWithId(step1, 1000);
    const rc::Control& no = controlWithId(step1, 1001);
    EXPECT_EQ(yes.style, kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(no.style, kChildVisible | BS_AUTORADIOBUTTON | WS_TABSTOP);
    EXPECT_EQ(controlWithId(step1, 4).style, kChildVisible | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(step1.controls[0].style, kChildVisible | BS_GROUPBOX);
    EXPECT_EQ(step1.controls[0].cy, 54);
    EXPECT_EQ(dialogNamed(m, "IDD_STEP2").controls[0].cy, 55);
    EXPECT_EQ(dialogNamed(m, "IDD_STEP2").controls[1].text, "Vi \xE9 esposizione ripetitiva a rumori di breve durata?");

    const rc::Dialog& step3 = dialogNamed(m, "IDD_STEP3");
    for (int id : {1008, 1009, 1010, 1011})
        EXPECT_EQ(controlWithId(step3, id).style, kChildVisible | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED) << id;
    EXPECT_EQ(controlWithId(step3, 1024).style, kChildVisible | BS_AUTOCHECKBOX | WS_TABSTOP);

    const rc::Dialog& step4 = dialogNamed(m, "IDD_STEP4");
    EXPECT_EQ(controlWithId(step4, 1012).style, kChildVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(controlWithId(step4, 1015).style, kChildVisible | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED);

    const rc::Dialog& step5 = dialogNamed(m, "IDD_STEP5");
    EXPECT_EQ(controlWithId(step5, 1002).style,
              kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_DISABLED);
    for (int id : {1003, 1004, 1005, 1006})
        EXPECT_EQ(controlWithId(step5, id).style, kChildVisible | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_DISABLED) << id;
    const rc::Control& z = step5.controls.back();
    EXPECT_EQ(z.id, 1031);
    EXPECT_EQ(z.text, "&z");
    EXPECT_EQ(z.style, kChildVisible | BS_PUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
    EXPECT_EQ(z.cx, 1);
    EXPECT_EQ(z.cy, 1);

    const rc::Dialog& options = dialogNamed(m, "IDD_OPZIONI");
    ASSERT_EQ(options.controls.size(), 8u);
    EXPECT_EQ(controlWithId(options, 1026).style, kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP);
    EXPECT_EQ(controlWithId(options, 1027).style, kChildVisible | BS_AUTORADIOBUTTON);
    EXPECT_EQ(controlWithId(options, 1028).style, kChildVisible | BS_AUTORADIOBUTTON);
    EXPECT_EQ(controlWithId(options, 1029).style, kChildVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(controlWithId(options, 1).style, kChildVisible | BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(controlWithId(options, 1).text, "&OK");
}

// The program's linked tables are the script, byte for byte: the emitted
// escapes survive compilation with the Windows-1252 execution charset.
TEST(KaltoRc, LinkedDialogsEqualTheScript) {
    rc::Model m = rc::parse(kScript);
    const win16::res::ResourceSet& set = win16::res::applicationResources();
    ASSERT_EQ(set.dialogCount, m.dialogs.size());
    for (size_t i = 0; i < set.dialogCount; ++i) {
        const win16::res::DialogTemplate& t = set.dialogs[i];
        const rc::Dialog& d = m.dialogs[i];
        SCOPED_TRACE(d.name);
        EXPECT_STREQ(t.name, d.name.c_str());
        EXPECT_EQ(t.style, d.style);
        EXPECT_EQ(t.x, d.x);
        EXPECT_EQ(t.y, d.y);
        EXPECT_EQ(t.cx, d.cx);
        EXPECT_EQ(t.cy, d.cy);
        EXPECT_STREQ(t.caption, d.caption.c_str());
        EXPECT_STREQ(t.fontName, d.fontName.c_str());
        EXPECT_EQ(t.pointSize, d.pointSize);
        ASSERT_EQ(t.itemCount, d.controls.size());
        for (size_t k = 0; k < t.itemCount; ++k) {
            const win16::res::DialogItem& item = t.items[k];
            const rc::Control& c = d.controls[k];
            SCOPED_TRACE(k);
            EXPECT_EQ(item.id, c.id);
            EXPECT_STREQ(item.className, c.className.c_str());
            EXPECT_STREQ(item.text, c.text.c_str());
            EXPECT_EQ(item.style, c.style);
            EXPECT_EQ(item.x, c.x);
            EXPECT_EQ(item.y, c.y);
            EXPECT_EQ(item.cx, c.cx);
            EXPECT_EQ(item.cy, c.cy);
        }
    }
}

TEST(KaltoRc, LinkedFilesEqualTheFilesOnDisk) {
    rc::Model m = rc::parse(kScript);
    const win16::res::ResourceSet& set = win16::res::applicationResources();
    auto check = [](const win16::res::BinaryResource* linked, size_t count,
                    const std::vector<rc::FileResource>& files) {
        ASSERT_EQ(count, files.size());
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(files[i].name);
            EXPECT_STREQ(linked[i].name, files[i].name.c_str());
            std::string onDisk = readFile(files[i].path);
            ASSERT_EQ(linked[i].size, onDisk.size());
            EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), reinterpret_cast<const char*>(linked[i].data)));
        }
    };
    check(set.bitmaps, set.bitmapCount, m.bitmaps);
    check(set.icons, set.iconCount, m.icons);
}

}  // namespace
