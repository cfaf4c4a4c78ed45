// The file dialogs driven as a user drives them, over a folder tree made for
// each test: what the lists hold, what a typed name does, the keyboard, what
// comes back in OPENFILENAME, and names that Windows-1252 lacks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/scoped_env.h"
#include "tests/win16/layer_test_support.h"
#include "win16/gdi/font.h"
#include "win16/kernel/file_names.h"

namespace fs = std::filesystem;

namespace win16::test {
namespace {

// The system's spelling, from a literal in the source's.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Each pair is a label and its patterns, both ended by a NUL. The NUL the compiler adds to the
// literal follows the last one written here, which gives the empty string that closes the list.
// nFilterIndex counts the pairs from 1, so 2 means the text files.
constexpr char kFilter[] =
    "Pagine HTML (*.htm;*.html)\0*.htm;*.html\0File di testo (*.txt)\0*.txt\0Tutti i file (*.*)\0*.*\0";

struct BoxSeen {
    std::string caption, text;
};

// Keeps the boxes in the order they opened, so a test can check both how many there were and what
// they said. An unexpected box shows up as a wrong count.
class BoxRecorder : public Observer {
public:
    std::vector<BoxSeen> boxes;
    void messageBoxOpened(HWND, const std::string& caption, const std::string& text, UINT) override {
        boxes.push_back({caption, text});
    }
};

// The dialog call blocks until the dialog ends, so a test hands its actions over as steps
// beforehand. The steps read the controls into locals while the dialog is up, and the checks on
// those locals, on ofn and on boxes_ come after the call returns.
class FileDialogTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The counter gives each test in this process a folder of its own, and the process id
        // keeps test programs running side by side apart. The first test in process 812 gets
        // kalto-filedlg-812-1.
        static int made = 0;
        root_ =
            fs::temp_directory_path() / ("kalto-filedlg-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        // A run that died before TearDown may have left a folder of this name, since process ids
        // are used again. Its files would appear in the lists.
        fs::remove_all(root_);
        fs::create_directories(root_ / "casa");
        // The places list depends on the user's home and configuration, so both point into the
        // test's tree. The config folder is not created here: a test that wants a user-dirs.dirs
        // makes it first.
        home_.emplace("HOME", (root_ / "casa").string());
        config_.emplace("XDG_CONFIG_HOME", (root_ / "config").string());
        owner_ = topWindow();
        // The observer is a member of the fixture, so it must be detached in TearDown before the
        // fixture is destroyed.
        user().setObserver(&boxes_);
        std::strcpy(file_, "");
        std::memset(title_, 0, sizeof title_);
        // Clearing the whole structure first leaves the fields not set below at zero or NULL.
        ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner_;
        ofn.hInstance = kernel().instance();
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        // This buffer works both ways: the name it holds on entry is the proposal, and the chosen
        // path comes back in it. A test that proposes a name fills file_ before running the
        // dialog.
        ofn.lpstrFile = file_;
        ofn.nMaxFile = sizeof file_;
        ofn.lpstrFileTitle = title_;
        ofn.nMaxFileTitle = sizeof title_;
        // Given without its dot. A typed name with no extension gets it, so "rapporto" becomes
        // "rapporto.html".
        ofn.lpstrDefExt = "html";
        // These flags hold for each test unless it changes them: the cases add theirs with |=, and
        // the test of a missing folder that is accepted clears OFN_PATHMUSTEXIST.
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        // Must come after root_ is set, because the starting folder is built from it.
        startIn("");
    }
    void TearDown() override {
        user().setObserver(nullptr);
        // The aliases are kept outside the fixture, so they are dropped here lest one test's alias
        // be met by the next. This comes before the folders they lead to are deleted.
        forgetPathAliases();
        fs::remove_all(root_);
        LayerTest::TearDown();
    }

    // Files and folders (a trailing '/') under the test's root, in UTF-8.
    void make(std::initializer_list<const char8_t*> names) {
        for (const char8_t* n : names) {
            const std::string name = utf8(n);
            if (name.ends_with('/'))
                fs::create_directories(root_ / name);
            else {
                // A file's parent folders are made on the way, since opening a stream does not
                // create them. "casa/Documenti/lettera.html" therefore needs no entry for
                // Documenti.
                fs::create_directories((root_ / name).parent_path());
                // The stream is a temporary, closed at the end of the statement, so the file is
                // complete before a dialog can list it.
                std::ofstream(root_ / name) << "x";
            }
        }
    }
    // The layer's spelling of a path under the root (Windows-1252 names only).
    std::string at(const std::string& relative = "") const {
        // Appending an empty path to root_ would add a trailing slash, and the comparisons with
        // the path the dialog shows would then fail. The empty case returns the root as it is.
        return relative.empty() ? root_.string() : (root_ / relative).string();
    }
    void startIn(const std::string& relative) {
        // The structure holds just a pointer, so the string lives in a member. The pointer is good
        // until the next startIn, which sets it again.
        initialDir_ = at(relative);
        ofn.lpstrInitialDir = initialDir_.c_str();
    }

    // The dialog runs with each step taken when it waits for input; every
    // step must have run by the time it ends.
    BOOL save(std::vector<std::function<void()>> steps) { return run(std::move(steps), true); }
    BOOL open(std::vector<std::function<void()>> steps) { return run(std::move(steps), false); }
    BOOL run(std::vector<std::function<void()>> steps, bool saving) {
        // The steps must be in place before the dialog opens, because control does not come back
        // here until it has closed.
        script(std::move(steps));
        const BOOL result = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        // A dialog that closes too early leaves steps waiting, and the locals they should have
        // filled would still be empty. This check says so plainly, and does not stop the result
        // from being returned.
        EXPECT_TRUE(scriptDone()) << "the dialog ended before every step ran";
        return result;
    }

    // The dialog, or the box above it, that is up.
    static HWND dlg() { return GetActiveWindow(); }
    // Looked up afresh at each call, because the active window changes when a message box opens or
    // closes.
    static HWND item(int id) { return GetDlgItem(dlg(), id); }
    static std::string text(int id) {
        char buffer[1024] = {};
        GetDlgItemText(dlg(), id, buffer, sizeof buffer);
        return buffer;
    }
    // Reads the rows in the order shown, with their indentation. The two combo boxes need the CB_
    // messages, and the other lists take the LB_ ones.
    static std::vector<std::string> listed(int id) {
        const bool combo = id == cmb1 || id == cmb2;
        std::vector<std::string> out;
        const int n = int(SendDlgItemMessage(dlg(), id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // The message that fetches a row takes no size, so the buffer has to be larger than
            // the longest row, path names included.
            char buffer[1024] = {};
            SendDlgItemMessage(dlg(), id, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), FarPtr(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    static std::string chosen(int id) {
        const bool combo = id == cmb1 || id == cmb2;
        // With nothing selected the answer is -1, which may arrive as 0xFFFF in the low word. The
        // cast to int16_t turns that back into -1; as 65535 it would index far past the end of the
        // rows.
        const int i = int(int16_t(SendDlgItemMessage(dlg(), id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0)));
        return i < 0 ? "" : listed(id)[size_t(i)];
    }
    static int focused() { return GetDlgCtrlID(GetFocus()); }

    // The name typed into the name field (which has the focus), and Enter.
    void enter(const std::string& typedUtf8) {
        // Home and then Shift+End select what the field already holds, so the typed text replaces
        // it. Without this a name would be added to the patterns shown there at the start, such as
        // "*.htm;*.html".
        key(VK_HOME);
        key(VK_END, ModShift);
        typeText(typedUtf8);
        key(VK_RETURN);
    }
    // The row of a list whose text ends with name.
    static int rowOf(int id, const std::string& name) {
        // Folder rows are indented, so a match is either the whole row or the name with a blank
        // before it. "alfa" finds "    alfa" but not "mezzalfa". The size comparison comes first,
        // so that the character before the name is looked at only when there is one. The first
        // match wins.
        const auto items = listed(id);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].ends_with(name) &&
                (items[i].size() == name.size() || items[i][items[i].size() - name.size() - 1] == ' '))
                return int(i);
        // The failure is recorded and row 0 returned, so the script carries on and the dialog can
        // still end.
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    void doubleClick(int id, const std::string& name) {
        HWND list = item(id);
        const int h = gdi().font().height();
        // Rows are numbered from the start of the list but drawn from the first visible one. With
        // a font height of 16, row 5 in a list scrolled to row 2 has its middle at (5 - 2) * 16 +
        // 8 = 56. The row must be in view, or the click falls outside the list.
        const int top = int(SendMessage(list, LB_GETTOPINDEX, 0, 0));
        POINT p{10, (rowOf(id, name) - top) * h + h / 2};
        // The point was worked out within the list, and click takes a place on the screen.
        ClientToScreen(list, &p);
        // Two clicks at the same point with nothing between them make the double click.
        click({p.x, p.y});
        click({p.x, p.y});
    }

    // The tree the folder list shows for a folder under the root: each level
    // of its path one step further in.
    std::vector<std::string> treeTo(const std::string& relative) const {
        // For a root of /tmp/t and "alfa" this gives "/", "  tmp", "    t" and "      alfa". The
        // leading slash has its own row, so the loop walks the relative path to avoid a second
        // one. Twice the number of rows is also the indentation of the subfolders that follow.
        std::vector<std::string> out = {"/"};
        size_t depth = 1;
        for (const auto& part : fs::path(at(relative)).relative_path())
            out.push_back(std::string(2 * depth++, ' ') + part.string());
        return out;
    }

    OPENFILENAME ofn{};
    char file_[260];
    char title_[64];
    fs::path root_;
    BoxRecorder boxes_;

private:
    // Optional because the values depend on root_, which is not known until SetUp runs. The
    // overrides last until the fixture is destroyed.
    std::optional<ScopedEnv> home_, config_;
    std::string initialDir_;
    HWND owner_ = 0;
};

// ---- the lists ---------------------------------------------------------------------

struct TypeCase {
    const char* name;
    // Counted from 1, as in OPENFILENAME; the cases also try 0.
    DWORD filterIndex;
    std::vector<std::string> files;
    const char* field;
    const char* type;
};
// GoogleTest finds this function by the type of its argument and prints the case's name in a
// failure instead of its raw bytes. The other PrintTo functions below serve the same end.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class FileDialogFileTypes : public FileDialogTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FileDialogFileTypes, ListTheVisibleFilesOfTheTypeSortedWithoutRegardToCase) {
    // The odd ones out each test a rule: ".nascosto.html" begins with a dot, "z.html/" is a folder
    // whose name fits the pattern, "d.HTML" fits it except for case, and "rapporto" has no
    // extension, so that just "*.*" takes it.
    make({u8"d.HTML", u8"a.htm", u8"B.html", u8"c.txt", u8"rapporto", u8".nascosto.html", u8"z.html/", u8"città.html"});
    ofn.nFilterIndex = GetParam().filterIndex;
    std::vector<std::string> files;
    std::string field, type;
    EXPECT_FALSE(save({[&] {
        files = listed(lst1);
        field = text(edt1);
        type = chosen(cmb1);
        key(VK_ESCAPE);
    }}));
    EXPECT_EQ(files, GetParam().files);
    EXPECT_EQ(field, GetParam().field);
    EXPECT_EQ(type, GetParam().type);
}

// The layer's spelling, to compare with what the lists return. It must stand above kTypeCases,
// which copies it: objects at this level are initialised in the order they are written.
const std::string kAccented = "città.html"_cp;
// "a.htm" before "B.html" shows that case is ignored, as a plain comparison of bytes would put the
// capital first. The accented name follows "c.txt" because the dot sorts before the "i".
const TypeCase kTypeCases[] = {
    {"SeveralPatterns", 1, {"a.htm", "B.html", kAccented, "d.HTML"}, "*.htm;*.html", "Pagine HTML (*.htm;*.html)"},
    {"OnePattern", 2, {"c.txt"}, "*.txt", "File di testo (*.txt)"},
    {"Everything", 3, {"a.htm", "B.html", "c.txt", kAccented, "d.HTML", "rapporto"}, "*.*", "Tutti i file (*.*)"},
    {"NoIndexTakesTheFirst", 0, {"a.htm", "B.html", kAccented, "d.HTML"}, "*.htm;*.html", "Pagine HTML (*.htm;*.html)"},
};
// The case's name becomes part of the test's name, so it must be unique within the suite and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogFileTypes, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, TheTypeListSwitchesTheFileList) {
    make({u8"a.html", u8"c.txt"});
    std::vector<std::string> files;
    std::string field;
    EXPECT_FALSE(save({[&] {
                           key('V', ModAlt);
                           // Moves one row down from the first type, to the text files. The lists
                           // are read in the next step, once the dialog has dealt with the keys
                           // and waits again.
                           key(VK_DOWN);
                       },
                       [&] {
                           files = listed(lst1);
                           field = text(edt1);
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(files, std::vector<std::string>{"c.txt"});
    EXPECT_EQ(field, "*.txt");
}

TEST_F(FileDialogTest, FoldersShowThePathFromTheRootThenTheVisibleSubfoldersSorted) {
    // Among the subfolders are one hidden by its leading dot and a plain file, neither of which
    // belongs in the folder list.
    make({u8"alfa/beta/Gamma/", u8"alfa/beta/delta/", u8"alfa/beta/.nascosta/", u8"alfa/beta/città/",
          u8"alfa/beta/Alfa/", u8"alfa/beta/x.html"});
    startIn("alfa/beta");
    std::vector<std::string> folders;
    std::string current, path;
    EXPECT_FALSE(save({[&] {
        folders = listed(lst2);
        current = chosen(lst2);
        path = text(stc1);
        key(VK_ESCAPE);
    }}));
    std::vector<std::string> expected = treeTo("alfa/beta");
    // One row stands for each level of the path, so twice their number is the indentation one step
    // further in. With five levels the last is indented by 8 and its subfolders by 10.
    const std::string inside(2 * expected.size(), ' ');
    for (const char* name : {"Alfa", "città"_cp, "delta", "Gamma"}) expected.push_back(inside + name);
    // The whole list is compared, so a folder beside the path would fail the test. "casa", which
    // SetUp makes next to "alfa", must not appear.
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(current, treeTo("alfa/beta").back());
    EXPECT_EQ(path, at("alfa/beta"));
}

// ---- the places ----------------------------------------------------------------------

struct PlacesCase {
    const char* name;
    const char* userDirs;  // user-dirs.dirs; none when NULL
    std::vector<std::string> places;
};
void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.name; }

class FileDialogPlaces : public FileDialogTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(FileDialogPlaces, ListTheUsersFoldersThatExistThenTheRoot) {
    make({u8"casa/Documenti/", u8"casa/Scrivania/"});
    if (GetParam().userDirs) {
        // Made just for the cases that have a file to put there, so the others run with no
        // configuration folder at all.
        fs::create_directories(root_ / "config");
        std::ofstream(root_ / "config" / "user-dirs.dirs") << GetParam().userDirs;
    }
    std::vector<std::string> places;
    std::string current;
    EXPECT_FALSE(save({[&] {
        places = listed(cmb2);
        current = chosen(cmb2);
        key(VK_ESCAPE);
    }}));
    EXPECT_EQ(places, GetParam().places);
    // The dialog opens in the test's root, which holds the home folder and does not lie inside it.
    // No user folder covers it, and the file system's root is what remains.
    EXPECT_EQ(current, "/ (radice)");
}

// The order of the places is fixed: "Documenti" precedes "Scrivania" though the file names the
// desktop first. A folder set to the home itself is left out, or the home would be listed twice.
// "Documents" is missing because the tree has "Documenti".
const PlacesCase kPlacesCases[] = {
    {"Both",
     "XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n",
     {"Home", "Documenti", "Scrivania", "/ (radice)"}},
    {"NoFile", nullptr, {"Home", "/ (radice)"}},
    {"AFolderThatIsMissing", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", {"Home", "/ (radice)"}},
    {"TheHomeItselfMeansNone",
     "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n",
     {"Home", "Documenti", "/ (radice)"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogPlaces, ::testing::ValuesIn(kPlacesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, ChoosingAPlaceOpensItsFolder) {
    make({u8"casa/Documenti/lettera.html"});
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n";
    std::string path, place, home;
    std::vector<std::string> files;
    EXPECT_FALSE(save({[&] {
                           key('U', ModAlt);
                           // The list is Home, Documenti and the root, with the root chosen at the
                           // start, so one Up reaches Documenti and the next one Home.
                           key(VK_UP);
                       },
                       [&] {
                           path = text(stc1);
                           place = chosen(cmb2);
                           files = listed(lst1);
                           key(VK_UP);
                       },
                       [&] {
                           home = text(stc1);
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(place, "Documenti");
    EXPECT_EQ(path, at("casa/Documenti"));
    EXPECT_EQ(files, std::vector<std::string>{"lettera.html"});
    EXPECT_EQ(home, at("casa"));
}

// ---- a typed name --------------------------------------------------------------------

struct ChosenCase {
    const char* name;
    const char* from;   // the folder the dialog opens in
    const char* typed;  // "@" stands for the root's path
    const char* path;   // what comes back, under the root
    const char* title;
    const char* extension;
};
void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.name; }

class FileDialogTypedName : public FileDialogTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(FileDialogTypedName, ComesBackAsAFullPathWithItsParts) {
    const ChosenCase& c = GetParam();
    // Both folders must exist, since the flags from SetUp refuse a path through a missing one.
    make({u8"sub/", u8"altra/"});
    startIn(c.from);
    std::string typed = c.typed;
    // The root's path differs from run to run, so the table cannot hold it and the mark is
    // replaced here.
    if (typed.starts_with('@')) typed = at() + typed.substr(1);
    EXPECT_TRUE(save({[&] { enter(typed); }}));
    EXPECT_STREQ(ofn.lpstrFile, at(c.path).c_str());
    // Both offsets count from the start of the full path. For "rapporto.2024.htm" the first leads
    // to the "r" that begins the name and the second to "htm", just past the last dot.
    EXPECT_STREQ(ofn.lpstrFile + ofn.nFileOffset, c.title);
    EXPECT_STREQ(ofn.lpstrFile + ofn.nFileExtension, c.extension);
    EXPECT_STREQ(ofn.lpstrFileTitle, c.title);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// The dots in a typed path are worked out before it comes back: from "sub", "../altra/./r.html"
// gives "altra/r.html". An extension the name already has is kept, whatever type is chosen.
const ChosenCase kChosenCases[] = {
    {"PlainName", "", "rapporto.html", "rapporto.html", "rapporto.html", "html"},
    {"TheDefaultExtensionAdded", "", "rapporto", "rapporto.html", "rapporto.html", "html"},
    {"ItsOwnExtensionKept", "", "note.txt", "note.txt", "note.txt", "txt"},
    {"TheLastDotBeginsTheExtension", "", "rapporto.2024.htm", "rapporto.2024.htm", "rapporto.2024.htm", "htm"},
    {"InASubfolder", "", "sub/rapporto", "sub/rapporto.html", "rapporto.html", "html"},
    {"UpAFolder", "sub", "../rapporto.html", "rapporto.html", "rapporto.html", "html"},
    {"UpAndDown", "sub", "../altra/./r.html", "altra/r.html", "r.html", "html"},
    {"AFullPath", "sub", "@/altra/r.html", "altra/r.html", "r.html", "html"},
    {"TrailingBlanksDropped", "", "r.html  ", "r.html", "r.html", "html"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogTypedName, ::testing::ValuesIn(kChosenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, WithoutADefaultExtensionTheExtensionIsTheEnd) {
    ofn.lpstrDefExt = nullptr;
    EXPECT_TRUE(save({[&] { enter("leggimi"); }}));
    EXPECT_STREQ(ofn.lpstrFile, at("leggimi").c_str());
    // The offset leads to the closing NUL, so a caller that reads the extension through it gets an
    // empty string.
    EXPECT_EQ(ofn.nFileExtension, std::strlen(ofn.lpstrFile));
    EXPECT_STREQ(ofn.lpstrFile + ofn.nFileOffset, "leggimi");
}

struct FolderCase {
    const char* name;
    const char* from;
    const char* typed;
    const char* opened;  // under the root
    const char* field;   // what the name field holds after
    std::vector<std::string> files;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class FileDialogTypedFolder : public FileDialogTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FileDialogTypedFolder, OpensTheFolderOrFiltersTheList) {
    const FolderCase& c = GetParam();
    make({u8"sub/dentro.html", u8"sub/dentro.txt", u8"altra/", u8"fuori.html", u8"fuori.txt"});
    startIn(c.from);
    std::string path, field, current;
    std::vector<std::string> files, folders;
    // A folder or a pattern must not end the dialog. The second step can run just because it is
    // still open, and the dialog then ends by Escape with FALSE.
    EXPECT_FALSE(save({[&] { enter(c.typed); },
                       [&] {
                           path = text(stc1);
                           field = text(edt1);
                           files = listed(lst1);
                           folders = listed(lst2);
                           current = chosen(lst2);
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(path, at(c.opened));
    EXPECT_EQ(current, treeTo(c.opened).back());
    const std::vector<std::string> levels = treeTo(c.opened);
    // The comparison below reads as many rows of folders as there are levels, so a shorter list
    // has to stop the test here.
    ASSERT_GE(folders.size(), levels.size());
    // Just the beginning is compared, because subfolders of the opened folder may follow. In the
    // root these include "casa", "sub" and "altra".
    EXPECT_TRUE(std::equal(levels.begin(), levels.end(), folders.begin())) << "the tree does not lead to the folder";
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(files, c.files);
    EXPECT_STREQ(ofn.lpstrFile, "");
}

const FolderCase kFolderCases[] = {
    {"AFolderName", "", "sub", "sub", "*.htm;*.html", {"dentro.html"}},
    {"WithASlash", "", "sub/", "sub", "*.htm;*.html", {"dentro.html"}},
    {"Up", "sub", "..", "", "*.htm;*.html", {"fuori.html"}},
    {"UpAndAcross", "sub", "../altra", "altra", "*.htm;*.html", {}},
    {"Wildcards", "", "*.txt", "", "*.txt", {"fuori.txt"}},
    {"WildcardsInAFolder", "", "sub/*.t?t", "sub", "*.t?t", {"dentro.txt"}},
    {"WildcardsUp", "sub", "../*.*", "", "*.*", {"fuori.html", "fuori.txt"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogTypedFolder, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, AFolderThatDoesNotExistIsRefusedWhenThePathMustExist) {
    const std::string proposed = "proposta.html";
    std::strcpy(file_, proposed.c_str());
    std::string field;
    // The first Enter brings up the box, the second answers it, and the last step finds the dialog
    // active again with the typed name still in its field.
    EXPECT_FALSE(save({[&] { enter("manca/r.html"); }, [&] { key(VK_RETURN); },
                       [&] {
                           field = text(edt1);
                           key(VK_ESCAPE);
                       }}));
    // Stops the test when there is no box, because the lines below read the first one.
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].caption, "Salva con nome");
    EXPECT_TRUE(boxes_.boxes[0].text.starts_with(at("manca/r.html"))) << boxes_.boxes[0].text;
    EXPECT_EQ(field, "manca/r.html");
    // The caller's proposal is still in the buffer after the refusal and the Escape.
    EXPECT_STREQ(ofn.lpstrFile, proposed.c_str());
}

TEST_F(FileDialogTest, AFolderThatDoesNotExistIsTheCallersAffairOtherwise) {
    // The same name as in the test above now comes back as typed, with no box, although "manca"
    // does not exist.
    ofn.Flags &= ~DWORD(OFN_PATHMUSTEXIST);
    EXPECT_TRUE(save({[&] { enter("manca/r.html"); }}));
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_STREQ(ofn.lpstrFile, at("manca/r.html").c_str());
}

struct OverwriteCase {
    const char* name;
    DWORD flags;
    const char* typed;
    const char* answer;  // typed in the box, "\r" for Enter; none when no box is expected
    bool chosen;         // then the path is vecchio.html or nuovo.html
};
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class FileDialogOverwrite : public FileDialogTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(FileDialogOverwrite, AsksBeforeAnExistingFileWhenTheCallerWantsIt) {
    const OverwriteCase& c = GetParam();
    make({u8"vecchio.html"});
    ofn.Flags |= c.flags;
    std::vector<std::function<void()>> steps = {[&] { enter(c.typed); }};
    // This step acts on the box, not on the dialog. It is added only when a box is expected,
    // because a step that never runs fails the test.
    if (c.answer) steps.push_back([&] { c.answer == std::string("\r") ? key(VK_RETURN) : typeText(c.answer); });
    // After a "no" the dialog is still up and waits for another name, so it has to be closed.
    if (!c.chosen) steps.push_back([&] { key(VK_ESCAPE); });
    EXPECT_EQ(save(steps), c.chosen ? TRUE : FALSE);
    ASSERT_EQ(boxes_.boxes.size(), c.answer ? 1u : 0u);
    if (c.answer) {
        // The question names the full path with the default extension already added, so typing
        // "vecchio" asks about "vecchio.html".
        EXPECT_EQ(boxes_.boxes[0].text, at("vecchio.html") + " esiste già.\r\nSostituirlo?"_cp);
    }
    const std::string name = std::string(c.typed).starts_with("nuovo") ? "nuovo.html" : "vecchio.html";
    EXPECT_STREQ(ofn.lpstrFile, c.chosen ? at(name).c_str() : "");
}

const OverwriteCase kOverwriteCases[] = {
    {"YesReplaces", OFN_OVERWRITEPROMPT, "vecchio.html", "s", true},
    {"NoStays", OFN_OVERWRITEPROMPT, "vecchio.html", "n", false},
    {"EnterIsYesWithTheDefaultExtension", OFN_OVERWRITEPROMPT, "vecchio", "\r", true},
    {"ANewFileAsksNothing", OFN_OVERWRITEPROMPT, "nuovo", nullptr, true},
    {"WithoutTheFlagNothingIsAsked", 0, "vecchio.html", nullptr, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogOverwrite, ::testing::ValuesIn(kOverwriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, APathLongerThanTheBufferIsAnError) {
    // Room for the root's path and a few characters: the name fits the
    // field, the path does not fit the buffer.
    ofn.nMaxFile = DWORD(at().size() + 4);
    std::strcpy(file_, "r.ht");
    // No Escape is needed: the dialog ends by itself, and the extended error tells this from a
    // cancel, which leaves 0.
    EXPECT_FALSE(save({[&] { enter("lungo"); }}));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    EXPECT_STREQ(file_, "r.ht");
    EXPECT_FALSE(fs::exists(root_ / "lungo.html"));

    // The next run starts without the error.
    ofn.nMaxFile = sizeof file_;
    std::strcpy(file_, "");
    EXPECT_TRUE(save({[&] { enter("corto"); }}));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

class FileDialogCancel : public FileDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FileDialogCancel, ReturnsFalseAndLeavesTheBufferAsItWas) {
    make({u8"c.txt"});
    std::strcpy(file_, "proposta.html");
    // The name takes 13 characters and its NUL stands at index 13, so the marks begin at 14. They
    // show a write past the name that a comparison of strings would miss.
    std::memset(file_ + 14, 'z', 10);  // what lies past the name stays too
    char before[sizeof file_];
    std::memcpy(before, file_, sizeof file_);
    const std::string how = GetParam();
    EXPECT_FALSE(save({[&] {
                           // A type and a name chosen, then given up.
                           key('V', ModAlt);
                           key(VK_DOWN);
                           // The name is typed without Enter, so nothing has been accepted when
                           // the next step gives up.
                           key('N', ModAlt);
                           typeText("altro.txt");
                       },
                       [&] {
                           // Each of the three ways out must have the same effect: FALSE, no
                           // error, and both buffers untouched.
                           if (how == "Escape")
                               key(VK_ESCAPE);
                           else if (how == "Button")
                               click(centreOf(item(IDCANCEL)));
                           else
                               key(VK_F4, ModAlt);
                       }}));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::memcmp(file_, before, sizeof file_), 0);
    EXPECT_STREQ(title_, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, FileDialogCancel, ::testing::Values("Escape", "Button", "AltF4"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(FileDialogTest, TheTypeChosenComesBackWithThePath) {
    EXPECT_TRUE(save({[&] {
                          key('V', ModAlt);
                          key(VK_DOWN);
                      },
                      [&] {
                          // The type list has the focus after the first step, and enter needs it
                          // in the name field.
                          key('N', ModAlt);
                          enter("note.txt");
                      }}));
    // The index is written back to the structure, counted from 1: the second pair of kFilter is
    // the text files.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

// ---- the keyboard --------------------------------------------------------------------

struct TabCase {
    const char* name;
    DWORD flags;
    std::vector<int> order;  // from the name field on
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class FileDialogTabOrder : public FileDialogTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(FileDialogTabOrder, GoesRoundTheControlsAsCommdlgPlacesThem) {
    ofn.Flags |= GetParam().flags;
    std::vector<int> order, back;
    // The list ends with the name field again, so a dialog with seven stops has eight entries and
    // takes seven presses of Tab.
    const size_t n = GetParam().order.size();
    EXPECT_FALSE(save({[&] {
        // Read before a key is pressed, so this also checks that the dialog opens with the name
        // field in focus.
        order.push_back(focused());
        for (size_t i = 1; i < n; ++i) {
            key(VK_TAB);
            // Lets the dialog deal with the key before the focus is read. The whole round happens
            // inside one step, so the wait between steps cannot do it.
            pump(dlg());
            order.push_back(focused());
        }
        for (size_t i = 1; i < n; ++i) {
            key(VK_TAB, ModShift);
            pump(dlg());
            back.push_back(focused());
        }
        key(VK_ESCAPE);
    }}));
    EXPECT_EQ(order, GetParam().order);
    // Going back starts on the last entry, which is not recorded a second time. The expected order
    // is therefore the list reversed without that one: Cancel, OK and so on to the name field.
    std::vector<int> expectedBack(GetParam().order.rbegin() + 1, GetParam().order.rend());
    EXPECT_EQ(back, expectedBack);
}

const TabCase kTabCases[] = {
    {"WithoutHelp", 0, {edt1, lst1, lst2, cmb1, cmb2, IDOK, IDCANCEL, edt1}},
    {"WithHelp", OFN_SHOWHELP, {edt1, lst1, lst2, cmb1, cmb2, IDOK, IDCANCEL, pshHelp, edt1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogTabOrder, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MnemonicCase {
    const char* name;
    bool saving;
    WORD letter;
    int focus;
};
void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class FileDialogMnemonics : public FileDialogTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(FileDialogMnemonics, OfALabelFocusTheControlAfterIt) {
    const MnemonicCase& c = GetParam();
    int focus = 0;
    EXPECT_FALSE(run({[&] {
                          // The focus is moved off the name field first. Otherwise the case of
                          // Alt+N would pass even if the key did nothing.
                          SetFocus(item(IDOK));
                          key(c.letter, ModAlt);
                      },
                      [&] {
                          focus = focused();
                          key(VK_ESCAPE);
                      }},
                     c.saving));
    EXPECT_EQ(focus, c.focus);
}

// The type list answers to V when saving and to T when opening, since its label differs between
// the two dialogs.
const MnemonicCase kMnemonicCases[] = {
    {"Name", true, 'N', edt1},   {"Folders", true, 'C', lst2},   {"SaveAs", true, 'V', cmb1},
    {"Places", true, 'U', cmb2}, {"OpenType", false, 'T', cmb1},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogMnemonics, ::testing::ValuesIn(kMnemonicCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, EnterOnTheFolderListOpensTheFolderChosenThere) {
    make({u8"alfa/", u8"beta/"});
    std::string path;
    int focus = 0;
    EXPECT_FALSE(save({[&] {
                           key('C', ModAlt);
                           // The selection starts on the current folder's own row. Its subfolders
                           // follow in order, "alfa", "beta" and "casa", so two presses reach
                           // "beta".
                           key(VK_DOWN);
                           key(VK_DOWN);
                           // With the focus in the folder list, Enter opens the chosen row and
                           // does not accept a file: the dialog stays up and the focus stays where
                           // it was.
                           key(VK_RETURN);
                       },
                       [&] {
                           path = text(stc1);
                           focus = focused();
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(path, at("beta"));
    EXPECT_EQ(focus, lst2);
    EXPECT_STREQ(ofn.lpstrFile, "");
}

TEST_F(FileDialogTest, ADoubleClickOnAFileChoosesIt) {
    make({u8"primo.html", u8"secondo.html"});
    // The double click alone ends the dialog with TRUE; no name is typed and no button pressed.
    EXPECT_TRUE(save({[&] { doubleClick(lst1, "secondo.html"); }}));
    EXPECT_STREQ(ofn.lpstrFile, at("secondo.html").c_str());
}

TEST_F(FileDialogTest, ADoubleClickOnAFolderOpensIt) {
    make({u8"alfa/beta/dentro.html"});
    startIn("alfa/beta");
    std::string first, second;
    std::vector<std::string> files;
    // The first double click is on a row above the current folder, which leads up the path. The
    // second is on a subfolder, which leads down again.
    EXPECT_FALSE(save({[&] { doubleClick(lst2, "alfa"); },
                       [&] {
                           first = text(stc1);
                           doubleClick(lst2, "beta");
                       },
                       [&] {
                           second = text(stc1);
                           files = listed(lst1);
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(first, at("alfa"));
    EXPECT_EQ(second, at("alfa/beta"));
    EXPECT_EQ(files, std::vector<std::string>{"dentro.html"});
}

// ---- names the page has, and names it lacks ------------------------------------------

struct NameCase {
    const char* name;
    const char8_t* folder;  // the system's spelling
    const char* shown;      // in the list
    bool aliased;           // reached through an alias
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileDialogFolderNames : public FileDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileDialogFolderNames, AreListedOpenedAndWrittenInto) {
    const NameCase& c = GetParam();
    make({u8"sub/"});
    fs::create_directories(root_ / c.folder);
    std::string path;
    std::vector<std::string> folders;
    EXPECT_TRUE(save({[&] {
                          folders = listed(lst2);
                          doubleClick(lst2, c.shown);
                      },
                      [&] {
                          path = text(stc1);
                          key('N', ModAlt);
                          enter("rapporto");
                      }}));
    // The rows of the root's own path give the indentation of its subfolders, as in treeTo. The
    // shown name must appear there even if the real one cannot be spelled.
    EXPECT_NE(std::find(folders.begin(), folders.end(), std::string(2 * treeTo("").size(), ' ') + c.shown),
              folders.end());
    EXPECT_EQ(path, at() + "/" + c.shown);
    // A name the page lacks cannot be written in the caller's buffer, so the path leads through a
    // descriptor under /proc/self/fd/. A name the page has comes back as an ordinary path.
    EXPECT_EQ(std::string(ofn.lpstrFile).starts_with("/proc/self/fd/"), c.aliased) << ofn.lpstrFile;
    EXPECT_STREQ(ofn.lpstrFileTitle, "rapporto.html");
    // The path handed back writes the file in that folder.
    const HFILE f = _lcreat(ofn.lpstrFile, 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "x", 1), 1u);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_TRUE(fs::exists(root_ / c.folder / "rapporto.html"));
}

// Windows-1252 has "ó" but neither "Ł" nor "ź", so "Łódź" is shown with an underscore for each of
// those two letters.
const NameCase kNameCases[] = {
    {"Citta", u8"città", "città"_cp, false},
    {"Lodz", u8"Łódź", "_ód_"_cp, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogFolderNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, AFolderWithAnAccentOpensByItsTypedName) {
    make({u8"città/"});
    std::string path;
    // The name is typed in UTF-8, while the path that comes back is in Windows-1252. The focus is
    // still in the name field after the folder opens, so the second name needs no Alt+N.
    EXPECT_TRUE(save({[&] { enter(utf8(u8"città")); },
                      [&] {
                          path = text(stc1);
                          enter("r");
                      }}));
    EXPECT_EQ(path, at() + "/" + "città"_cp);
    EXPECT_STREQ(ofn.lpstrFile, (at() + "/" + "città"_cp + "/r.html").c_str());
}

TEST_F(FileDialogTest, DotDotLeavesAnAliasedFolderForTheOneHoldingIt) {
    fs::create_directories(root_ / u8"Łódź");
    std::string inside, outside;
    EXPECT_FALSE(save({[&] { doubleClick(lst2, "_ód_"_cp); },
                       [&] {
                           inside = text(stc1);
                           key('N', ModAlt);
                           // Taken literally from the alias, ".." would lead into /proc/self/fd.
                           // It has to lead to the folder that holds the real one, which is the
                           // test's root.
                           enter("..");
                       },
                       [&] {
                           outside = text(stc1);
                           key(VK_ESCAPE);
                       }}));
    EXPECT_EQ(inside, at() + "/" + "_ód_"_cp);
    EXPECT_EQ(outside, at());
}

// ---- opening ---------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    DWORD flags;
    const char* typed;
    const char* path;  // under the root; none when refused
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class FileDialogOpen : public FileDialogTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FileDialogOpen, TakesOnlyAFileThatExistsWhenTheCallerSaysSo) {
    const OpenCase& c = GetParam();
    make({u8"esiste.html"});
    ofn.Flags |= c.flags;
    std::string caption;
    std::vector<std::function<void()>> steps = {[&] {
        char buffer[64] = {};
        // Read before the name is entered, while the dialog itself is still the active window.
        GetWindowText(dlg(), buffer, sizeof buffer);
        caption = buffer;
        enter(c.typed);
    }};
    if (!c.path) {
        // Closes the box that refuses the name. The step after it cancels the dialog, which is
        // still open.
        steps.push_back([&] { key(VK_RETURN); });
        steps.push_back([&] { key(VK_ESCAPE); });
    }
    EXPECT_EQ(open(steps), c.path ? TRUE : FALSE);
    EXPECT_EQ(caption, "Apri");
    ASSERT_EQ(boxes_.boxes.size(), c.path ? 0u : 1u);
    if (!c.path) {
        EXPECT_EQ(boxes_.boxes[0].caption, "Apri");
        // The typed name is "manca", so the box shows that the default extension was added before
        // the file was looked for. The line break checks that the path ends there.
        EXPECT_TRUE(boxes_.boxes[0].text.starts_with(at("manca.html") + "\r\n")) << boxes_.boxes[0].text;
    }
    EXPECT_STREQ(ofn.lpstrFile, c.path ? at(c.path).c_str() : "");
}

// The case without the flag still has OFN_PATHMUSTEXIST from SetUp. Its folder exists, so the
// missing file itself is accepted and its path returned.
const OpenCase kOpenCases[] = {
    {"AFileThatExists", OFN_FILEMUSTEXIST, "esiste.html", "esiste.html"},
    {"TheDefaultExtensionFindsIt", OFN_FILEMUSTEXIST, "esiste", "esiste.html"},
    {"AMissingFileRefused", OFN_FILEMUSTEXIST, "manca", nullptr},
    {"AMissingFileWithoutTheFlag", 0, "manca.html", "manca.html"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogOpen, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
