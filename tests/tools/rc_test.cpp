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
#include <tuple>
#include <vector>

#include "app/step_ids.h"
#include "archive/archive_ids.h"
#include "archive/select_ids.h"
#include "calc/method_ids.h"
#include "rc_compiler.h"
#include "report/compare_ids.h"
#include "report/report_ids.h"
#include "win16/resources.h"
#include "win16/windows.h"
#include "wizard/wizard_ids.h"

namespace {

namespace fs = std::filesystem;

// Scripts are UTF-8 whatever the execution character set of this file.
std::string utf8(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

// The name "test.rc" is fixed here because it becomes the file part of an error's text: the error
// tests look for "test.rc:3: " at the start of what(). Quoted file names in the text are resolved
// against baseDir, the current folder unless a test gives another.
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
    // The parsed model is dropped: only the throw matters. The error is returned by value, so the
    // caller can check its line, message and what() after the handler has ended.
    try {
        parseScript(text);
    } catch (const rc::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error for:\n" << text;
    return rc::Error("none", 0, "none");
}

// A folder of its own for one test, made by the constructor and removed with its contents by the
// destructor, also when an ASSERT or an exception leaves the test early. The object owns the
// folder, so copying is deleted: a copy's destructor would remove the folder while the first
// object still uses it.
class TempDir {
public:
    TempDir() {
        // Two random numbers in the name keep tests that run at the same time, in other processes,
        // out of each other's folders. create_directories accepts a folder that already exists, so
        // it would not report a clash of names.
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("kalto-rc-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code reports a failed removal in ec instead of throwing. A
        // destructor is noexcept by default, so a throw from here would end the whole test
        // program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    // The parent folders are made first, so a name such as "res/sub/ids.h" works in an empty
    // folder. Binary mode keeps the bytes and line ends as given. The stream is a temporary that
    // closes at the end of its statement, so the file is complete on disk before the caller parses
    // it; an existing file of that name is replaced.
    void write(const fs::path& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// The smallest files that pass the signature checks.
std::string tinyBmp() { return std::string("BM") + std::string(24, '\0') + "pixels"; }
// The length 6 must be given: the literal begins with a NUL, and without the length the string
// would be empty. The six header bytes are followed by 16 bytes of filler, the size of one
// directory entry, and then by a few bytes standing for the image.
std::string tinyIco() { return std::string("\0\0\1\0\1\0", 6) + std::string(16, '\x20') + "image"; }

// A file that cannot be opened gives an empty string and no error, so a caller should compare
// sizes before contents to notice it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bits each control gets before its own style, whatever its statement. Expected styles in the
// tests below are built by adding to it, except where a NOT term takes one of its bits away.
constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;

// The four coordinates are 1, 2, 3 and 4 and the id is 7, all different, so two values read in the
// wrong order cannot pass unnoticed. Each row lists only what the statement adds to WS_CHILD and
// WS_VISIBLE.
TEST(RcControls, EachStatementGetsItsClassAndDocumentedDefaultStyle) {
    struct Case {
        const char* statement;
        const char* className;
        uint32_t style;
        const char* text;
    };
    // CONTROL differs from the short statements: it adds no WS_TABSTOP or WS_GROUP, so a CONTROL
    // check box has just BS_AUTOCHECKBOX where AUTOCHECKBOX also has the tab stop. A known class
    // is stored in capitals whether quoted or not ("Button" gives "BUTTON"), while an unknown one
    // such as "KaltoGauge" keeps its spelling. Keywords are read in either case.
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
    // The trace names the statement in each failure message, since the checks below are the same
    // lines for the whole table.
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

// A plain term sets its bits in the style reached so far and a NOT term clears them, so order
// matters: "NOT WS_TABSTOP | WS_TABSTOP" ends with the tab stop, "WS_TABSTOP | NOT WS_TABSTOP"
// without it. The starting value is PUSHBUTTON's default, which includes WS_TABSTOP, not zero.
TEST(RcControls, StyleTermsApplyLeftToRightOntoTheDefault) {
    struct Case {
        const char* style;
        uint32_t expected;
    };
    // WS_TABSTOP is left out of base although PUSHBUTTON's default has it, so that each row below
    // says for itself whether the bit survives. With NOT WS_VISIBLE a bit of base goes as well,
    // and those rows are therefore written out from WS_CHILD.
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
    // In CONTROL the style comes before the coordinates, and the same rule applies there: NOT
    // removes WS_VISIBLE, which the statement would otherwise supply, and leaves WS_CHILD with the
    // button type.
    EXPECT_EQ(controlOf("CONTROL \"x\", 1, \"BUTTON\", NOT WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 1, 1").style,
              WS_CHILD | BS_AUTOCHECKBOX);
}

// Ids are kept as signed 16-bit numbers, so 65535 and -1 are the same id and 0x7FFF is the largest
// positive one. Coordinates take signs, parentheses and sums: "-(2)" gives -2, "1+2" gives 3 and
// "10-3" gives 7. Unlike the id 65535, a coordinate of 40000 is refused, as RcErrors checks.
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

// Names are stored in capitals and a numeric name as "#" and the number, so "first" gives "FIRST"
// and 5 gives "#5". Without STYLE a dialog gets popup, border and system menu; a STYLE line
// replaces that default instead of adding to it, which is why the second dialog has no WS_SYSMENU.
// Braces serve for BEGIN and END, and keywords may be in small letters.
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
    // An ASSERT, because the references below index the vector: with fewer dialogs the test has to
    // stop here.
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
    // The space at the end of the caption is part of it. The program's own dialogs rely on this,
    // since the caption of IDD_STEP3 ends with a space too.
    EXPECT_EQ(second.caption, "Opzioni ");
    EXPECT_EQ(second.fontName, "MS Sans Serif");
    EXPECT_EQ(second.pointSize, 8);
    ASSERT_EQ(second.controls.size(), 2u);
    EXPECT_EQ(second.controls[0].text, "a");
    EXPECT_EQ(second.controls[1].text, "b");
    EXPECT_EQ(m.dialogs[2].name, "#5");
}

// One script covers the forms a #define can take: a value built on an earlier name, a comment
// after the value, a value continued with a backslash, the same definition twice, and a definition
// inside a dialog's body. The opposite case, a name used before its definition, is an error and
// stands in RcErrors.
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
    // MY_STYLE brings WS_GROUP and WS_DISABLED from its two lines, then NOT WS_TABSTOP takes away
    // the tab stop that AUTOCHECKBOX has by default. The id above it is 0x100 + 1 = 0x101.
    EXPECT_EQ(m.dialogs[0].controls[0].style, kChildVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_DISABLED);
    EXPECT_EQ(m.dialogs[0].controls[1].id, 9);
}

// ---- the preprocessor: #include and the conditional groups -------------------

using Files = std::vector<std::pair<std::string, std::string>>;

// The script res/main.rc of a folder, with include/ as its include folder.
rc::Model compileTree(const TempDir& dir, const Files& files, const std::string& script) {
    // The headers are written first and the script last, so everything exists when parse starts.
    // The folder belongs to the caller, who must keep it until the model or the error has been
    // checked. An empty readFile leaves the reading of files to the compiler's default.
    for (const auto& [name, text] : files) dir.write(name, text);
    dir.write("res/main.rc", script);
    return rc::parse(dir.path() / "res/main.rc", {.includeDirs = {dir.path() / "include"}, .readFile = {}});
}

// A script whose one control has the id ID, after the given lines.
std::string withControlId(const std::string& lines) {
    return lines + "D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"\", ID, 0, 0, 1, 1\nEND\n";
}

// A quoted name is looked for beside the file that includes it, then in the include folders; a
// name in angle brackets only in the include folders. Where two files could match, the wrong one
// defines ID as 99, so a wrong search order shows as 99 in the failure.
TEST(RcInclude, BesideTheIncludingFileThenInTheIncludeFolders) {
    struct Case {
        const char* what;
        Files files;
        std::string includes;
        int id;
    };
    const Case cases[] = {
        {"beside the script", {{"res/ids.h", "#define ID 11\n"}}, "#include \"ids.h\"\n", 11},
        {"a folder beside it", {{"res/sub/ids.h", "#define ID 12\n"}}, "#include \"sub\\ids.h\"\n", 12},
        {"the include folder", {{"include/app/ids.h", "#define ID 13\n"}}, "#include \"app/ids.h\"\n", 13},
        {"beside before the include folder",
         {{"res/ids.h", "#define ID 14\n"}, {"include/ids.h", "#define ID 99\n"}},
         "#include \"ids.h\"\n",
         14},
        {"<file> in the include folder only",
         {{"res/ids.h", "#define ID 99\n"}, {"include/ids.h", "#define ID 15\n"}},
         "#include <ids.h>\n",
         15},
        {"a header's own include beside it",
         {{"include/app/a.h", "#include \"b.h\"\n"}, {"include/app/b.h", "#define ID 16\n"}},
         "#include \"app/a.h\"\n",
         16},
        {"only a header's preprocessor lines",
         {{"res/ids.h",
           "int f(const char* s) { return s[0] == '#'; } /* #define ID 1\n#define ID 2 */\n"
           "const char* t = \"/* #define ID 3\";\nstruct S { int x; };\n#define ID 17\n"}},
         "#include \"ids.h\"\n",
         17},
        {"#pragma once",
         {{"res/ids.h", "#pragma once\n#ifdef ID\n#undef ID\n#define ID 99\n#else\n#define ID 18\n#endif\n"}},
         "#include \"ids.h\"\n#include \"ids.h\"\n",
         18},
        {"an include guard, and unused values that are no number",
         {{"res/ids.h",
           "#ifndef IDS_H\n#define IDS_H\n#define ID 19\n#define TITLE \"x\"\n#define NEXT(k) ((k) + 1)\n"
           "#define SIZE sizeof(struct S) * 2.5\n#endif\n"}},
         "#include \"ids.h\"\n#include \"ids.h\"\n",
         19},
        {"<windows.h> built in", {}, "#include <windows.h>\n#define ID IDCANCEL\n", 2},
    };
    // A new folder for each row, so that a header left by one row cannot be found by the next and
    // hide a failed lookup.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        rc::Model m = compileTree(dir, c.files, withControlId(c.includes));
        EXPECT_EQ(m.dialogs.at(0).controls.at(0).id, c.id);
        // The spelling stays the name written in the script, even when the number comes from a
        // header or, as with IDCANCEL, from a built-in constant. The check of the real script's
        // ids further down depends on this.
        EXPECT_EQ(m.dialogs.at(0).controls.at(0).idSpelling, "ID");
    }
}

TEST(RcInclude, FaultsNameTheFileAndLine) {
    struct Case {
        const char* what;
        Files files;
        std::string script;
        const char* file;  // under the folder
        int line;
        const char* message;  // a part of the message
    };
    const Case cases[] = {
        {"an undefined name", {}, withControlId("\n"), "res/main.rc", 4, "unknown name 'ID'"},
        {"an undefined name in a header's value",
         {{"res/ids.h", "\n#define ID (BASE + 1)\n"}},
         withControlId("#include \"ids.h\"\n"),
         "res/main.rc",
         4,
         "unknown name 'BASE' in the value of ID"},
        {"a missing header",
         {},
         "\n#include \"nothere.h\"\n",
         "res/main.rc",
         2,
         "cannot find the included file 'nothere.h'"},
        {"<file> beside the script",
         {{"res/ids.h", "#define ID 1\n"}},
         "#include <ids.h>\n",
         "res/main.rc",
         1,
         "cannot find the included file 'ids.h'"},
        {"a name defined twice with different values",
         {{"include/ids.h", "#define ID 5\n"}},
         "#include <ids.h>\n#define ID 6\n",
         "res/main.rc",
         2,
         "ID redefined with another value (first at "},
        {"a string used as a number",
         {{"res/ids.h", "#define ID \"five\"\n"}},
         withControlId("#include \"ids.h\"\n"),
         "res/main.rc",
         4,
         "ID is a string, not a number"},
        {"a macro with parameters used as a number",
         {{"res/ids.h", "#define ID(k) (k)\n"}},
         withControlId("#include \"ids.h\"\n"),
         "res/main.rc",
         4,
         "ID is a macro with parameters"},
        {"C used as a number",
         {{"res/ids.h", "#define ID 1 * 2\n"}},
         withControlId("#include \"ids.h\"\n"),
         "res/main.rc",
         4,
         "unexpected '*' in the value of ID"},
        {"a name defined by itself",
         {},
         withControlId("#define ID (ID + 1)\n"),
         "res/main.rc",
         4,
         "ID is defined in terms of itself"},
        {"a header's #ifdef left open",
         {{"res/ids.h", "\n#ifdef X\n"}},
         "#include \"ids.h\"\n",
         "res/ids.h",
         2,
         "#ifdef without #endif"},
        {"a bad #define in a header",
         {{"res/ids.h", "#define 5 x\n"}},
         "#include \"ids.h\"\n",
         "res/ids.h",
         1,
         "expected a name after #define"},
        {"a header including itself",
         {{"res/ids.h", "#include \"ids.h\"\n"}},
         "#include \"ids.h\"\n",
         "res/ids.h",
         1,
         "nested too deeply"},
        {"a NUL in a file name",
         {},
         std::string("#include <a\0b.h>\n", 17),
         "res/main.rc",
         1,
         "a file name can't hold the byte 0x00"},
        {"#else without #ifdef", {}, "\n\n#else\n", "res/main.rc", 3, "#else without #ifdef"},
        {"#endif without #ifdef", {}, "#endif\n", "res/main.rc", 1, "#endif without #ifdef"},
        {"#else after #else", {}, "#ifdef X\n#else\n#else\n#endif\n", "res/main.rc", 3, "#else after #else"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        try {
            compileTree(dir, c.files, c.script);
            // Reached only when the script compiled. ADD_FAILURE records the failure and lets the
            // loop go on, so the other rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const rc::Error& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            // The full text is the file's path, the line and then the message. Searching backwards
            // from position 0 can match only at the very start, so this tests a prefix; the path
            // is the one the file was opened by, under the temporary folder.
            std::string where = (dir.path() / c.file).string() + ":" + std::to_string(c.line) + ": ";
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

// Numbers are compared by value, so 16 and 0x10 agree. NEXT repeats the same expression, which is
// accepted as well. A different value is an error, checked in RcInclude and RcErrors.
TEST(RcDefines, ARedefinitionWithTheSameValueIsAccepted) {
    rc::Model m =
        parseScript(withControlId("#define ID 16\n#define ID 0x10\n#define NEXT (ID + 1)\n#define NEXT (ID + 1)\n"));
    EXPECT_EQ(m.dialogs.at(0).controls.at(0).id, 16);
}

// In a branch not taken, directives are followed only far enough to pair them. The fourth row
// shows why: the inner #ifdef and #if each have their own #endif, and neither may close the outer
// #ifdef NOPE, so its #else is reached and ID becomes 4. An #if is an error when read, but not
// here, and an #error or an open quote in skipped text does nothing.
TEST(RcConditionals, OnlyTheTakenBranchIsRead) {
    struct Case {
        const char* lines;
        int id;
    };
    const Case cases[] = {
        {"#define X\n#ifdef X\n#define ID 1\n#else\n#define ID 2\n#endif\n", 1},
        {"#define X\n#ifndef X\n#define ID 1\n#else\n#define ID 2\n#endif\n", 2},
        {"#define X 1\n#undef X\n#ifdef X\n#define ID 1\n#else\n#define ID 3\n#endif\n", 3},
        {"#ifdef NOPE\n#ifdef X\n#define ID 9\n#endif\n#if anything\n#elif\n#endif\n#error not read\n#else\n"
         "#define ID 4\n#endif\n",
         4},
        {"#define X\n#ifdef X\n#define ID 5\n#elif Y\n#define ID 9\n#endif\n", 5},
        {"#ifdef NOPE\nnot a 'script \"at all\n#endif\n#define ID 6\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(parseScript(withControlId(c.lines)).dialogs.at(0).controls.at(0).id, c.id);
    }
}

// The list is in make's syntax: the output, a colon, then the script, the headers in the order
// they were reached, and the files of the resources. ids.h is included twice but listed once, and
// the space in "more ids.h" is escaped with a backslash, since make would otherwise read two
// names.
TEST(RcDepfile, NamesTheScriptItsHeadersAndFiles) {
    TempDir dir;
    dir.write("res/logo.bmp", tinyBmp());
    rc::Model m = compileTree(dir, {{"include/ids.h", "#include \"more ids.h\"\n"}, {"include/more ids.h", ""}},
                              "#include <ids.h>\n#include <ids.h>\nLOGO BITMAP \"logo.bmp\"\n");
    fs::path include = dir.path() / "include";
    std::string expected = "out/res.cpp: \\\n  " + (dir.path() / "res/main.rc").string() + " \\\n  " +
                           (include / "ids.h").string() + " \\\n  " + include.string() + "/more\\ ids.h \\\n  " +
                           (dir.path() / "res/logo.bmp").string() + "\n";
    EXPECT_EQ(rc::depfile(m, dir.path() / "res/main.rc", "out/res.cpp"), expected);
}

// Characters of the UTF-8 script are converted to one Windows-1252 byte each: the curly apostrophe
// becomes 0x92 and the euro sign 0x80. Numeric escapes give the byte directly, without conversion:
// octal 351 is 3*64 + 5*8 + 1 = 233, the same byte as \xE9. A doubled quote and a backslash before
// a quote both give one quote.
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
        {"#if X\n", 1, "unsupported preprocessor directive '#if'"},
        {"\n#define ALONE\nD DIALOG 0,0,1,ALONE BEGIN END\n", 3, "needs a numeric value"},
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
    // Line, message and full text are checked apart, so a failure shows whether the place or the
    // cause is wrong. The message is matched by a part only, which leaves room for rewording
    // around it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        rc::Error e = errorOf(c.script);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("test.rc:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
}

// Unlike parse, which the tests of the real script use for names and paths, compile is expected to
// deliver the files' contents. File names are taken relative to the script's folder, not the
// current one, and a backslash, written doubled in the script's string, separates folders like a
// slash.
TEST(RcFiles, ResolvedAgainstTheScriptFolderAndChecked) {
    TempDir dir;
    dir.write("art/logo.bmp", tinyBmp());
    dir.write("art/app.ico", tinyIco());
    dir.write("res.rc", "LOGO BITMAP \"art/logo.bmp\"\nAPP ICON DISCARDABLE \"art\\\\app.ico\"\n");
    rc::Model m = rc::compile(dir.path() / "res.rc");
    ASSERT_EQ(m.bitmaps.size(), 1u);
    ASSERT_EQ(m.icons.size(), 1u);
    EXPECT_EQ(m.bitmaps[0].name, "LOGO");
    // The whole file is kept as it is, with its leading "BM", since the tiny files consist of a
    // signature, filler and a recognisable tail that would show any cut.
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
    // The input must be the inside of a well-formed literal: a backslash is assumed to have a
    // character after it, which the pattern used by the caller guarantees. A backslash followed by
    // anything but an octal digit stands for that character itself.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
        } else if (s[i + 1] >= '0' && s[i + 1] <= '7') {
            // Octal escapes are taken to have exactly three digits. Adding 3 here and 1 in the
            // loop steps over the backslash and its digits, so "\351t" gives the byte 0xE9 and
            // goes on at the t.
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
    // The model is built by hand instead of parsed, so a fault in reading strings cannot hide one
    // in writing them, and the bytes are exactly those of the table.
    rc::Model m;
    m.sourceName = "x.rc";
    rc::Dialog d;
    d.name = "D";
    for (size_t i = 0; i < std::size(texts); ++i) {
        rc::Control c;
        // The ids run from 100 in the order of the texts, so that each item can be found again in
        // the emitted source by its number.
        c.id = static_cast<int16_t>(100 + i);
        c.className = "STATIC";
        c.text = texts[i];
        d.controls.push_back(c);
    }
    m.dialogs.push_back(d);
    std::string source = rc::emit(m);
    // Only line breaks and the printable characters up to 0x7E may appear: a tab, 0x7F or a high
    // byte must have been escaped. The loop variable is unsigned because a plain char may be
    // negative for high bytes, which would confuse the printed number.
    for (unsigned char ch : source) ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << int(ch);
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        std::smatch match;
        // The pattern finds the item by its id and class and captures the literal after them.
        // Inside, an escape is consumed as a pair, so an escaped quote does not end the capture.
        // The match refers to the text in source, which must stay unchanged while the match is in
        // use.
        std::regex item("\\{" + std::to_string(100 + i) + ", \"STATIC\", \"((?:[^\"\\\\]|\\\\.)*)\"");
        ASSERT_TRUE(std::regex_search(source, match, item)) << source;
        // In the second text the digits 123 follow the byte 0xE9. An octal escape ends after three
        // digits, so \351123 is read back as that byte and "123", whereas a hexadecimal escape
        // would take the digits in as well.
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

    // Every style constant and dialog command of the header, its value
    // evaluated from the header's own text, is built in with that value, and
    // nothing else is. They stand in USER's part of windows.h.
    std::ifstream header(fs::path(KALTO_SOURCE_DIR) / "win16/include/win16/user.h");
    // Without this stop a missing header would give no names, and the loop at the end would then
    // report each built-in constant as unknown, hiding the real cause.
    ASSERT_TRUE(header) << "user.h not found";
    // The first group is the name, limited to the style prefixes and the dialog commands, and the
    // second is the rest of the line as the value. A new family of constants has to be added to
    // this pattern, or the second loop will call its built-in members unknown.
    const std::regex define(
        R"(^\s*#\s*define\s+((?:WS|DS|BS|SS|ES|CBS|LBS)_\w+|ID(?:OK|CANCEL|ABORT|RETRY|IGNORE|YES|NO))\s+(.*)$)");
    std::vector<std::string> names;
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, define)) continue;
        std::string name = match[1].str();
        SCOPED_TRACE(name);
        names.push_back(name);
        // The list is held in a variable of its own because the iterator found in it is used again
        // below; it would dangle if it pointed into a temporary.
        auto builtins = rc::builtinConstants();
        auto it = std::ranges::find(builtins, name, &rc::NamedConstant::name);
        ASSERT_NE(it, builtins.end()) << "missing from the resource compiler";
        // The header's text is put into a STYLE line so that the resource compiler itself
        // evaluates it. STYLE replaces the default style, so the dialog's style is the bare value.
        // A value that refers to other constants works because those are built in too.
        rc::Model m = parseScript("D DIALOG 0,0,1,1\nSTYLE " + match[2].str() + "\nBEGIN END\n");
        EXPECT_EQ(m.dialogs.at(0).style, it->value);
    }
    // The other direction: a built-in constant that the header does not define fails here. Both
    // loops together keep the two lists equal, so a constant has to be added or removed in both
    // places.
    for (const rc::NamedConstant& c : rc::builtinConstants())
        EXPECT_NE(std::ranges::find(names, c.name), names.end()) << c.name << " is not in windows.h";
}

// ---- the real resource script ------------------------------------------------

const fs::path kScript = fs::path(KALTO_SOURCE_DIR) / "res/kalto.rc";
// The headers the script includes are named from the source root, as the
// code names them.
const rc::Options kScriptOptions = {.includeDirs = {fs::path(KALTO_SOURCE_DIR)}, .readFile = {}};

// The result points into the model, so the model must outlive it; pass a named one, not a
// temporary. A missing dialog throws, which GoogleTest reports as a failure with this text, and
// the calling test needs no check of its own.
const rc::Dialog& dialogNamed(const rc::Model& m, const std::string& name) {
    auto it = std::ranges::find(m.dialogs, name, &rc::Dialog::name);
    if (it == m.dialogs.end()) throw std::runtime_error("no dialog " + name);
    return *it;
}

// The first control with the id is returned, so an id shared by several controls, like the -1 of
// the statics, is of no use here. The lifetime rule of dialogNamed applies to this reference too.
const rc::Control& controlWithId(const rc::Dialog& d, int id) {
    auto it = std::ranges::find(d.controls, id, [](const rc::Control& c) { return int(c.id); });
    if (it == d.controls.end()) throw std::runtime_error("no control " + std::to_string(id) + " in " + d.name);
    return *it;
}

TEST(KaltoRc, ResourcesAndDialogStyles) {
    rc::Model m = rc::parse(kScript, kScriptOptions);
    ASSERT_EQ(m.bitmaps.size(), 2u);
    EXPECT_EQ(m.bitmaps[0].name, "KALTO_BMP");
    // Only the path is compared: it must already be resolved against the script's folder. The
    // contents are compared with the linked data in LinkedFilesEqualTheFilesOnDisk.
    EXPECT_EQ(m.bitmaps[0].path, kScript.parent_path() / "kalto.bmp");
    EXPECT_EQ(m.bitmaps[1].name, "VARNEL_BMP");
    EXPECT_EQ(m.bitmaps[1].path, kScript.parent_path() / "varnel.bmp");
    ASSERT_EQ(m.icons.size(), 1u);
    EXPECT_EQ(m.icons[0].name, "OTOPROT_ICON");
    EXPECT_EQ(m.icons[0].path, kScript.parent_path() / "otoprot.ico");

    // The bits that the dialogs in the table share. IDD_STEP1 and IDD_OPZIONI add WS_VISIBLE, the
    // two graphs a sizing border and some dialogs over the steps a modal frame.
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
    // The number must match exactly, so a dialog added to the script fails here until it has its
    // row in the table.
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
        // The dialogs over a step skip the rest of the loop, since they have neither the steps'
        // row of buttons nor the ban on control 1: IDD_OPZIONI, for one, has an OK button with the
        // id 1.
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
                // The button type is a number in the low bits, not a flag, so it has to be masked
                // out and compared as a whole. BS_AUTOCHECKBOX is 3 and contains the bit of
                // BS_DEFPUSHBUTTON, which is 1: a test of that bit alone would refuse the check
                // boxes.
                EXPECT_NE(ctl.style & BS_TYPEMASK, uint32_t(BS_DEFPUSHBUTTON)) << ctl.id;
            }
        }
    }
}

// The method steps' fields: each a bordered tab stop, and each scrolls, so
// that it takes the seven characters a field is read by, the narrow band
// fields too.
TEST(KaltoRc, MethodFields) {
    rc::Model m = rc::parse(kScript, kScriptOptions);
    struct Fields {
        const char* dialog;
        std::vector<int> ids;  // in tab order
        bool scrolls;
    };
    std::vector<int> bands;
    // Fourteen ids without a gap, two rows of seven: 8591 to 8597 and then 8598 to 8604. The later
    // checks reach column k of both rows as 8591 + k and 8598 + k.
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
        // Controls are visited in the script's order, which is also the tab order. Comparing the
        // collected ids with the list therefore checks which fields exist and the order in which
        // Tab reaches them.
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
        // This fails as soon as another control with a tab stop is placed before the first field
        // in the script, even if the fields themselves are unchanged.
        EXPECT_EQ(first->id, c.ids.front());
    }
    // The archive's list: a sorted drop-down list without an edit part, with a
    // scroll bar; its band fields in the screen's order, 8 kHz before 4 kHz.
    const rc::Dialog& select = dialogNamed(m, "IDD_SELECT");
    const rc::Control& list = controlWithId(select, 1023);
    EXPECT_EQ(list.className, "COMBOBOX");
    // The combo box type is a number in the two lowest bits, simple 1, drop-down 2 and drop-down
    // list 3, so the mask takes both. Only the masked bits are compared; others may be set without
    // failing.
    EXPECT_EQ(list.style & (0x03u | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
              uint32_t(CBS_DROPDOWNLIST | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP));
    std::vector<int> selectEdits;
    for (const rc::Control& ctl : select.controls)
        if (ctl.className == "EDIT") selectEdits.push_back(ctl.id);
    // 8604 comes before 8603: the order of the ids and the order on the screen differ for the last
    // two bands, in the tab order here and in position on the next line.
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
        // The last two columns are exchanged: k = 5 goes to column 6, at 13 + 38*6 = 241, and k =
        // 6 to column 5, at 13 + 38*5 = 203. The other fields stand in the order of their ids.
        EXPECT_EQ(a.x, 13 + 38 * (k == 5 ? 6 : k == 6 ? 5 : k)) << a.id;
        EXPECT_EQ(a.cx, 20) << a.id;
        EXPECT_EQ(a.cy, 12) << a.id;
    }

    // The noise class is one group of two automatic radio buttons.
    const rc::Dialog& check = dialogNamed(m, "IDD_C_HML");
    // WS_GROUP is on the first radio button only. It starts the group, and the second belongs to
    // it because it lacks the bit; with the bit on both, each would be a group of its own and
    // choosing one would no longer clear the other.
    EXPECT_EQ(controlWithId(check, 1017).style & (BS_TYPEMASK | WS_GROUP), uint32_t(BS_AUTORADIOBUTTON | WS_GROUP));
    EXPECT_EQ(controlWithId(check, 1018).style & (BS_TYPEMASK | WS_GROUP), uint32_t(BS_AUTORADIOBUTTON));
}

TEST(KaltoRc, CriticalControls) {
    rc::Model m = rc::parse(kScript, kScriptOptions);
    const rc::Dialog& step1 = dialogNamed(m, "IDD_STEP1");
    // The number is checked before the positions are used. The group box and the question are
    // found by index, 0 and 1, so a control inserted before them in the script moves them and
    // fails the test.
    ASSERT_EQ(step1.controls.size(), 9u);
    // The expected text is in Windows-1252 bytes, 0x92 for the apostrophe and 0xE0 for the
    // accented a. A hexadecimal escape takes in as many hex digits as follow, so when editing
    // these literals split the string wherever the next character is a digit or a letter from a to
    // f.
    EXPECT_EQ(step1.controls[1].text,
              "Il lavoro si svolge in condizioni ambientali sfavorevoli (alte temperature e/o alti tassi "
              "d\x92umidit\xE0 e polverosit\xE0)?");
    EXPECT_EQ(step1.controls[1].style, kChildVisible | SS_LEFT | WS_GROUP);
    const rc::Control& yes = controlWithId(step1, 1000);
    const rc::Control& no = controlWithId(step1, 1001);
    EXPECT_EQ(yes.style, kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(no.style, kChildVisible | BS_AUTORADIOBUTTON | WS_TABSTOP);
    // WS_GROUP on this button ends the group of the two radio buttons before it, so the arrow keys
    // do not move from the answers to the buttons.
    EXPECT_EQ(controlWithId(step1, 4).style, kChildVisible | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(step1.controls[0].style, kChildVisible | BS_GROUPBOX);
    EXPECT_EQ(step1.controls[0].cy, 54);
    EXPECT_EQ(dialogNamed(m, "IDD_STEP2").controls[0].cy, 55);
    EXPECT_EQ(dialogNamed(m, "IDD_STEP2").controls[1].text, "Vi \xE9 esposizione ripetitiva a rumori di breve durata?");

    const rc::Dialog& step3 = dialogNamed(m, "IDD_STEP3");
    // These four start disabled, while the archive's check box below does not. Styles are compared
    // whole, so dropping WS_DISABLED in the script fails here.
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
    // The last control is a button of one by one unit in the corner, with the mnemonic z and the
    // id that the table below names IDC_OPZIONI. It has to stay visible and enabled for Alt+Z to
    // reach it, so neither NOT WS_VISIBLE nor WS_DISABLED may be used to hide it.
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
    // The expected styles have no WS_TABSTOP, although AUTORADIOBUTTON would add it by default, so
    // the script has to leave it out on purpose. As in the noise class, only the first of the
    // three has WS_GROUP.
    EXPECT_EQ(controlWithId(options, 1026).style, kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP);
    EXPECT_EQ(controlWithId(options, 1027).style, kChildVisible | BS_AUTORADIOBUTTON);
    EXPECT_EQ(controlWithId(options, 1028).style, kChildVisible | BS_AUTORADIOBUTTON);
    EXPECT_EQ(controlWithId(options, 1029).style, kChildVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(controlWithId(options, 1).style, kChildVisible | BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(controlWithId(options, 1).text, "&OK");
}

// Each control the code finds by a name has the value the code's header
// gives that name, and the script spells it with the name: a number changed
// in a header or written in the script instead fails here.
TEST(KaltoRc, IdsAreTheCodesNames) {
    rc::Model m = rc::parse(kScript, kScriptOptions);
    struct Case {
        const char* dialog;
        const char* control;  // its text, or "CLASS n": the n-th control of that class
        int id;
        const char* name;
    };
    // The text must match the script exactly, with its mnemonics and its mixed spelling ("80 dbA"
    // but "90 dBA"). For IDD_SELECT the fields are counted in the screen's order, so "EDIT 5" is
    // band 6 and "EDIT 6" is band 5.
    const Case cases[] = {
        {"IDD_STEP1", "&Si", IDC_SI, "IDC_SI"},
        {"IDD_STEP1", "&No", IDC_NO, "IDC_NO"},
        {"IDD_STEP2", "&Si", IDC_SI, "IDC_SI"},
        {"IDD_STEP2", "&No", IDC_NO, "IDC_NO"},
        {"IDD_STEP3", "Cuffie", IDC_CUFFIE, "IDC_CUFFIE"},
        {"IDD_STEP3", "Cuffie con cuscinetti ricoperti o imbottiti", IDC_CUFFIE_IMBOTTITE, "IDC_CUFFIE_IMBOTTITE"},
        {"IDD_STEP3", "Inserti con archetto", IDC_INSERTI_ARCHETTO, "IDC_INSERTI_ARCHETTO"},
        {"IDD_STEP3", "Inserti monouso", IDC_INSERTI_MONOUSO, "IDC_INSERTI_MONOUSO"},
        {"IDD_STEP3", "&Utilizza l'archivio degli otoprotettori", IDC_USA_ARCHIVIO, "IDC_USA_ARCHIVIO"},
        {"IDD_STEP4", "Spettro di frequenza in banda d'&ottava", IDC_OTTAVA, "IDC_OTTAVA"},
        {"IDD_STEP4", "Livello equivalente pesato &C", IDC_LCEQ, "IDC_LCEQ"},
        {"IDD_STEP4", "&Livello equivalente pesato A", IDC_LAEQ, "IDC_LAEQ"},
        {"IDD_STEP4", "Spettro di frequenza in terzi di ottava", IDC_TERZI_OTTAVA, "IDC_TERZI_OTTAVA"},
        {"IDD_STEP5", "&Banda d'ottava", IDC_BANDA_OTTAVA, "IDC_BANDA_OTTAVA"},
        {"IDD_STEP5", "&Metodo HML", IDC_METODO_HML, "IDC_METODO_HML"},
        {"IDD_STEP5", "&Controllo HML", IDC_CONTROLLO_HML, "IDC_CONTROLLO_HML"},
        {"IDD_STEP5", "&SNR", IDC_SNR, "IDC_SNR"},
        {"IDD_STEP5", "SN&R <corretto>", IDC_SNR_CORRETTO, "IDC_SNR_CORRETTO"},
        {"IDD_STEP5", "&z", IDC_OPZIONI, "IDC_OPZIONI"},
        {"IDD_OPZIONI", "80 dbA", IDC_LACT_80, "IDC_LACT_80"},
        {"IDD_OPZIONI", "85 dbA", IDC_LACT_85, "IDC_LACT_85"},
        {"IDD_OPZIONI", "90 dBA", IDC_LACT_90, "IDC_LACT_90"},
        {"IDD_OPZIONI", "&Imposta come livello predefinito", IDC_PREDEFINITO, "IDC_PREDEFINITO"},
        {"IDD_OPZIONI", "&OK", IDOK, "IDOK"},
        {"IDD_OPZIONI", "&Annulla", IDCANCEL, "IDCANCEL"},
        {"IDD_OPZIONI", "&?", IDC_HELP, "IDC_HELP"},
        {"IDD_SNR", "EDIT 0", IDC_LCEQ_FIELD, "IDC_LCEQ_FIELD"},
        {"IDD_SNR", "EDIT 1", IDC_SNR_FIELD, "IDC_SNR_FIELD"},
        {"IDD_SNRCORRETTO", "EDIT 0", IDC_LAEQ_FIELD, "IDC_LAEQ_FIELD"},
        {"IDD_SNRCORRETTO", "EDIT 1", IDC_SNR_FIELD, "IDC_SNR_FIELD"},
        {"IDD_BDO", "EDIT 0", IDC_NOISE_BAND0, "IDC_NOISE_BAND0"},
        {"IDD_BDO", "EDIT 6", IDC_NOISE_BAND0 + 6, "IDC_NOISE_BAND0+6"},
        {"IDD_BDO", "EDIT 7", IDC_ATTEN_BAND0, "IDC_ATTEN_BAND0"},
        {"IDD_BDO", "EDIT 13", IDC_ATTEN_BAND0 + 6, "IDC_ATTEN_BAND0+6"},
        {"IDD_C_HML", "EDIT 0", IDC_LAEQ_FIELD, "IDC_LAEQ_FIELD"},
        {"IDD_C_HML", "&HM (Lceq - Laeq <= 5 dB)", IDC_CLASS_HM, "IDC_CLASS_HM"},
        {"IDD_C_HML", "&L (Lceq - Laeq > 5 dB)", IDC_CLASS_L, "IDC_CLASS_L"},
        {"IDD_C_HML", "EDIT 1", IDC_H_FIELD, "IDC_H_FIELD"},
        {"IDD_C_HML", "EDIT 2", IDC_M_FIELD, "IDC_M_FIELD"},
        {"IDD_C_HML", "EDIT 3", IDC_L_FIELD, "IDC_L_FIELD"},
        {"IDD_M_HML", "EDIT 0", IDC_LAEQ_FIELD, "IDC_LAEQ_FIELD"},
        {"IDD_M_HML", "EDIT 1", IDC_LCEQ_FIELD, "IDC_LCEQ_FIELD"},
        {"IDD_M_HML", "EDIT 2", IDC_H_FIELD, "IDC_H_FIELD"},
        {"IDD_M_HML", "EDIT 3", IDC_M_FIELD, "IDC_M_FIELD"},
        {"IDD_M_HML", "EDIT 4", IDC_L_FIELD, "IDC_L_FIELD"},
        {"IDD_RESULT", "Risultato", IDC_RESULT_TEXT, "IDC_RESULT_TEXT"},
        {"IDD_CONFRONTO", "STATIC 0", IDC_COMPARE_SUMMARY, "IDC_COMPARE_SUMMARY"},
        {"IDD_CONFRONTO", "LISTBOX 0", IDC_COMPARE_LIST, "IDC_COMPARE_LIST"},
        {"IDD_CONFRONTO", "&Copia", IDC_COMPARE_COPY, "IDC_COMPARE_COPY"},
        {"IDD_CONFRONTO", "&Grafico", IDC_COMPARE_GRAPH, "IDC_COMPARE_GRAPH"},
        {"IDD_CONFRONTO", "&Salva...", IDC_COMPARE_SAVE, "IDC_COMPARE_SAVE"},
        {"IDD_CONFRONTO", "&Chiudi", IDCANCEL, "IDCANCEL"},
        {"IDD_CONFRONTO", "&?", IDC_HELP, "IDC_HELP"},
        {"IDD_GRAFICO_BANDE", "&Chiudi", IDCANCEL, "IDCANCEL"},
        {"IDD_GRAFICO_BANDE", "&?", IDC_HELP, "IDC_HELP"},
        {"IDD_GRAFICO_CONFRONTO", "&Chiudi", IDCANCEL, "IDCANCEL"},
        {"IDD_GRAFICO_CONFRONTO", "&?", IDC_HELP, "IDC_HELP"},
        {"IDD_DATI_RAPPORTO", "EDIT 0", IDC_DETAIL_COMPANY, "IDC_DETAIL_COMPANY"},
        {"IDD_DATI_RAPPORTO", "EDIT 1", IDC_DETAIL_WORKPLACE, "IDC_DETAIL_WORKPLACE"},
        {"IDD_DATI_RAPPORTO", "EDIT 2", IDC_DETAIL_ASSESSOR, "IDC_DETAIL_ASSESSOR"},
        {"IDD_DATI_RAPPORTO", "EDIT 3", IDC_DETAIL_NOTES, "IDC_DETAIL_NOTES"},
        {"IDD_DATI_RAPPORTO", "&OK", IDOK, "IDOK"},
        {"IDD_DATI_RAPPORTO", "Annulla", IDCANCEL, "IDCANCEL"},
        {"IDD_DATI_RAPPORTO", "&?", IDC_HELP, "IDC_HELP"},
        {"IDD_SELECT", "COMBOBOX 0", IDC_PROTECTOR_LIST, "IDC_PROTECTOR_LIST"},
        {"IDD_SELECT", "&Aggiungi", IDC_AGGIUNGI, "IDC_AGGIUNGI"},
        {"IDD_SELECT", "Mo&difica", IDC_MODIFICA, "IDC_MODIFICA"},
        {"IDD_SELECT", "&Elimina", IDC_ELIMINA, "IDC_ELIMINA"},
        {"IDD_SELECT", "EDIT 0", IDC_FORM_BAND0, "IDC_FORM_BAND0"},
        {"IDD_SELECT", "EDIT 5", IDC_FORM_BAND0 + 6, "IDC_FORM_BAND0+6"},
        {"IDD_SELECT", "EDIT 6", IDC_FORM_BAND0 + 5, "IDC_FORM_BAND0+5"},
        {"IDD_SELECT", "EDIT 7", IDC_FORM_H, "IDC_FORM_H"},
        {"IDD_SELECT", "EDIT 8", IDC_FORM_M, "IDC_FORM_M"},
        {"IDD_SELECT", "EDIT 9", IDC_FORM_L, "IDC_FORM_L"},
        {"IDD_SELECT", "EDIT 10", IDC_FORM_SNR, "IDC_FORM_SNR"},
        {"IDD_SELECT", "EDIT 11", IDC_FORM_NAME, "IDC_FORM_NAME"},
    };
    // Finds a control by either form of the table's second column. The return type is written out
    // because a lambda would otherwise return a copy. When nothing matches it throws with the text
    // and the dialog, so the callers can use the result at once.
    auto locate = [](const rc::Dialog& d, const std::string& what) -> const rc::Control& {
        std::istringstream words(what);
        std::string className;
        size_t n = 0;
        // The class form needs a word, then a number, then the end of the text. "EDIT 13" fits;
        // "80 dbA" does not, as its second word is no number, and is looked up as a text.
        bool byClass = words >> className >> n && words.eof();
        for (const rc::Control& c : d.controls) {
            // n counts down only on controls of the wanted class, because the right side of the &&
            // is skipped for the others. For "EDIT 1" the first edit field finds n at 1 and lowers
            // it to 0, and the second finds 0 and is returned.
            if (byClass ? c.className == className && n-- == 0 : c.text == what) return c;
        }
        throw std::runtime_error("no control " + what + " in " + d.name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.control);
        const rc::Control& ctl = locate(dialogNamed(m, c.dialog), c.control);
        EXPECT_EQ(ctl.id, c.id);
        // The spelling is compared as well as the number, so a bare number in the script fails
        // even when its value is right. Sums are spelled without spaces, as in
        // "IDC_NOISE_BAND0+6".
        EXPECT_EQ(ctl.idSpelling, c.name);
    }
    // The steps' common buttons.
    for (const char* step : {"IDD_STEP1", "IDD_STEP2", "IDD_STEP3", "IDD_STEP4", "IDD_STEP5", "IDD_SNR",
                             "IDD_SNRCORRETTO", "IDD_BDO", "IDD_C_HML", "IDD_M_HML", "IDD_RESULT", "IDD_SELECT"}) {
        SCOPED_TRACE(step);
        const rc::Dialog& d = dialogNamed(m, step);
        for (auto [text, id, name] :
             {std::tuple{"&Indietro", IDC_INDIETRO, "IDC_INDIETRO"}, std::tuple{"A&vanti", IDC_AVANTI, "IDC_AVANTI"},
              std::tuple{"&Annulla", IDC_ANNULLA, "IDC_ANNULLA"}, std::tuple{"&?", IDC_HELP, "IDC_HELP"}}) {
            EXPECT_EQ(locate(d, text).id, id);
            EXPECT_EQ(locate(d, text).idSpelling, name);
        }
    }
    // Nothing else has a name in the code: the statics' -1 and the band
    // labels, which no code looks up.
    for (const rc::Dialog& d : m.dialogs) {
        for (const rc::Control& ctl : d.controls) {
            // A spelling with a capital letter or an underscore counts as a name and is accepted
            // here; whether it is the right name is a matter for the table above. Spellings of
            // digits and signs alone go on to the next check.
            if (ctl.idSpelling.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos) continue;
            // The label's class, its ending in "Hz" and its id between 8520 and 8580 must all
            // hold, so a new control with a plain number fails unless it really is such a label.
            bool bandLabel = ctl.className == "STATIC" && ctl.text.ends_with("Hz") && ctl.id >= 8520 && ctl.id <= 8580;
            EXPECT_TRUE(ctl.id == -1 || bandLabel) << d.name << ": " << ctl.idSpelling << " \"" << ctl.text << "\"";
        }
    }
}

// The program's linked tables are the script, byte for byte: the emitted
// escapes survive compilation with the Windows-1252 execution charset.
TEST(KaltoRc, LinkedDialogsEqualTheScript) {
    // The script is parsed afresh at run time and compared with the tables built into the test
    // program. A table generated from an earlier state of the script therefore shows up here, as
    // does a byte changed on the way through the C++ compiler.
    rc::Model m = rc::parse(kScript, kScriptOptions);
    const win16::res::ResourceSet& set = win16::res::applicationResources();
    // The counts are asserted before the loops because both sides are then read by the same index.
    // The order counts as well: the tables must list dialogs and controls as the script does.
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
            // The linked texts are C strings, so they are compared by content and only up to the
            // first NUL; a plain comparison would compare pointers.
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
    rc::Model m = rc::parse(kScript, kScriptOptions);
    const win16::res::ResourceSet& set = win16::res::applicationResources();
    // An ASSERT inside the lambda leaves only the lambda, so a fault in the bitmaps does not keep
    // the icons from being checked.
    auto check = [](const win16::res::BinaryResource* linked, size_t count,
                    const std::vector<rc::FileResource>& files) {
        ASSERT_EQ(count, files.size());
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(files[i].name);
            EXPECT_STREQ(linked[i].name, files[i].name.c_str());
            std::string onDisk = readFile(files[i].path);
            // The sizes must agree before the bytes are compared: std::equal is given no end for
            // the linked data and would read as many bytes there as the file has. An unreadable
            // file has size 0 and so fails here against a resource with contents.
            ASSERT_EQ(linked[i].size, onDisk.size());
            EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), reinterpret_cast<const char*>(linked[i].data)));
        }
    };
    check(set.bitmaps, set.bitmapCount, m.bitmaps);
    check(set.icons, set.iconCount, m.icons);
}

}  // namespace
