// GetSaveFileName and GetOpenFileName: COMMDLG's file dialog of Windows 3.1,
// built from a template made in memory, over the system's folders. The
// drives of DOS are the places a user has here: the home folder, the
// documents and desktop folders, the root.
#include <unistd.h>
#include "win16/commdlg.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "win16/commdlg/file_patterns.h"
#include "win16/kernel/file_names.h"
#include "win16/resources.h"
#include "win16/user/dialog.h"

namespace win16 {
namespace {

// LBS_SORT is left out here and added for lst1 alone. The rows of lst2 have to stay in the order
// they were added, because a row's index is also its index in folderTargets.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD kDropStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// In tab order, as COMMDLG's template has them; the help button, the last,
// is hidden without OFN_SHOWHELP.
constexpr std::array<res::DialogItem, 13> kItems = {{
    {stc3, "STATIC", "&Nome file:", kLabel, 6, 6, 90, 9},
    {edt1, "EDIT", "", kButton | WS_BORDER | ES_AUTOHSCROLL, 6, 16, 90, 12},
    {lst1, "LISTBOX", "", kListStyle | LBS_SORT, 6, 32, 90, 68},
    {stc5, "STATIC", "&Cartelle:", kLabel, 110, 6, 92, 9},
    {stc1, "STATIC", "", kLabel | SS_NOPREFIX, 110, 18, 92, 9},
    {lst2, "LISTBOX", "", kListStyle, 110, 32, 92, 68},
    {stc2, "STATIC", "Sal&va file come:", kLabel, 6, 104, 90, 9},
    {cmb1, "COMBOBOX", "", kDropStyle, 6, 114, 90, 36},
    {stc4, "STATIC", "&Unità:"_cp, kLabel, 110, 104, 92, 9},
    {cmb2, "COMBOBOX", "", kDropStyle, 110, 114, 92, 68},
    {IDOK, "BUTTON", "OK", kButton | WS_GROUP | BS_DEFPUSHBUTTON, 208, 6, 50, 14},
    {IDCANCEL, "BUTTON", "Annulla", kButton | BS_PUSHBUTTON, 208, 24, 50, 14},
    {pshHelp, "BUTTON", "&?", kButton | BS_PUSHBUTTON, 208, 46, 50, 14},
}};

struct Place {
    int csidl;
    const char* name;
};
constexpr std::array<Place, 3> kPlaces = {{
    {CSIDL_PROFILE, "Home"},
    {CSIDL_PERSONAL, "Documenti"},
    {CSIDL_DESKTOPDIRECTORY, "Scrivania"},
}};

// What one dialog keeps from runDialog's call to its return. It lives on runDialog's stack and is
// reached through current, and ofn stays the caller's own structure, written to directly.
struct DialogRun {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    std::vector<FileType> types;
    std::string folder;   // a layer path
    std::string pattern;  // of the files listed
    // Entry i is the path behind row i of lst2 and of cmb2. Rows and entries are added and cleared
    // together, or a choice would open the wrong folder.
    std::vector<std::string> folderTargets, placeTargets;
    DWORD error = 0;
};

// The run of the dialog on the screen; they do not nest, but a test may
// start one after another.
DialogRun* current = nullptr;
// Outlives the run, so that CommDlgExtendedError can answer after the dialog has gone. Each new
// call sets it back to 0, and a cancelled dialog leaves it 0.
DWORD lastError = 0;

std::string textOf(HWND dlg, int id) {
    char buffer[1024];
    GetDlgItemText(dlg, id, buffer, sizeof buffer);
    return buffer;
}

std::string caption(const DialogRun& run) {
    if (run.ofn->lpstrTitle) return run.ofn->lpstrTitle;
    return run.save ? "Salva con nome" : "Apri";
}

// A name beginning with a dot is a hidden file's, as the desktop's own
// dialogs keep it.
bool hidden(const FolderEntry& e) { return e.name.starts_with('.'); }

// The folder's path from the root as a tree: each level one step in, the
// one open last, then its subfolders one step further in.
void fillFolders(HWND dlg, DialogRun& run) {
    HWND list = GetDlgItem(dlg, lst2);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    run.folderTargets.clear();
    const std::string system = systemPath(run.folder);
    std::vector<std::string> levels = {"/"};
    // Cuts the path before each slash and at its end: "/home/docs" gives "/", "/home" and
    // "/home/docs". The test of the character before the cut skips doubled and trailing slashes,
    // and keeps "/" alone from being listed twice.
    for (size_t at = 1; at <= system.size(); ++at)
        if ((at == system.size() || system[at] == '/') && system[at - 1] != '/') levels.push_back(system.substr(0, at));
    // The one way a row gets into lst2, so that text and target stay in step. Depth is shown by
    // two spaces a level.
    const auto add = [&](size_t depth, const std::string& name, const std::string& target) {
        const std::string text = std::string(2 * depth, ' ') + name;
        SendMessage(list, LB_ADDSTRING, 0, FarPtr(text.c_str()));
        run.folderTargets.push_back(target);
    };
    // A level without a layer path leads to the root, so that every row still has a target.
    for (size_t i = 0; i < levels.size(); ++i)
        add(i, i == 0 ? "/" : shownName(nameOf(levels[i])), layerPath(levels[i]).value_or("/"));
    for (const FolderEntry& e : listFolder(run.folder))
        if (e.folder && !hidden(e)) add(levels.size(), e.name, e.path);
    // The levels come first, so the open folder, the last of them, is at levels.size() - 1, just
    // above its subfolders.
    SendMessage(list, LB_SETCURSEL, WPARAM(levels.size() - 1), 0);
    SetDlgItemText(dlg, stc1, shownName(system).c_str());
}

void fillFiles(HWND dlg, const DialogRun& run) {
    HWND list = GetDlgItem(dlg, lst1);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Needs no list of targets: the box sorts its rows, and command reads a chosen row's text, not
    // its index.
    for (const FolderEntry& e : listFolder(run.folder))
        if (!e.folder && !hidden(e) && matchesPatterns(e.name, run.pattern))
            SendMessage(list, LB_ADDSTRING, 0, FarPtr(e.name.c_str()));
}

void fillPlaces(HWND dlg, DialogRun& run) {
    HWND box = GetDlgItem(dlg, cmb2);
    run.placeTargets.clear();
    char path[260];
    // A place the system cannot name is left out of both the box and placeTargets, which keeps the
    // indexes equal.
    for (const Place& p : kPlaces)
        if (SHGetSpecialFolderPath(dlg, path, p.csidl, FALSE)) {
            SendMessage(box, CB_ADDSTRING, 0, FarPtr(p.name));
            run.placeTargets.push_back(path);
        }
    // The root is added without a condition and last. showPlace relies on both: placeTargets is
    // then never empty, and its last entry fits any folder.
    SendMessage(box, CB_ADDSTRING, 0, FarPtr("/ (radice)"));
    run.placeTargets.push_back("/");
}

// The place the folder lies in: the one its path begins with at most length.
void showPlace(HWND dlg, const DialogRun& run) {
    // Starts from the root, the last entry, as the answer when no other place fits. Both sides are
    // compared in the system's spelling.
    size_t best = run.placeTargets.size() - 1, length = 0;
    const std::string system = systemPath(run.folder);
    for (size_t i = 0; i < run.placeTargets.size(); ++i) {
        const std::string place = systemPath(run.placeTargets[i]);
        // The place must end where a step of the path ends, so "/home/ab" does not lie in
        // "/home/a". With "/home/a" and "/home/a/docs" both fitting, the longer wins; of two equal
        // ones the first stays.
        if (place.size() > length && system.starts_with(place) &&
            (system.size() == place.size() || system[place.size()] == '/')) {
            best = i;
            length = place.size();
        }
    }
    SendDlgItemMessage(dlg, cmb2, CB_SETCURSEL, WPARAM(best), 0);
}

// run.folder is set first because the three calls after it read it. A caller that changes the
// pattern too must do so before calling, since fillFiles lists by run.pattern.
void openFolder(HWND dlg, DialogRun& run, const std::string& folder) {
    run.folder = folder;
    fillFolders(dlg, run);
    fillFiles(dlg, run);
    showPlace(dlg, run);
}

void selectName(HWND dlg, const std::string& name) {
    SetDlgItemText(dlg, edt1, name.c_str());
    HWND edit = GetDlgItem(dlg, edt1);
    SetFocus(edit);
    // Selects the whole text, from 0 in the low word to 0x7FFF in the high word, so that the next
    // key typed replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

// name in folder as one full layer path. Its steps are taken in the
// system's spelling, where an alias is its folder's own name, so that ".."
// leaves an aliased folder for the one that holds it.
std::string resolved(const std::string& folder, const std::string& name) {
    // An empty name gives the folder itself, as normalPath drops the slash joinPath adds. Where
    // the result has no layer path, the joined text is returned as it is, with its ".." steps
    // still in it.
    const std::string joined = joinPath(folder, name);
    return layerPath(normalPath(systemPath(joined))).value_or(joined);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    // 0xFFFFFFFF is the answer for a path that cannot be read. It has to be ruled out first, as it
    // has the directory bit set like all the others.
    return attributes != 0xFFFFFFFF && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void init(HWND dlg, DialogRun& run) {
    OPENFILENAME& ofn = *run.ofn;
    SetWindowText(dlg, caption(run).c_str());
    // The template carries the label for saving, so only the open dialog changes it.
    if (!run.save) SetDlgItemText(dlg, stc2, "&Tipo file:");
    if (!(ofn.Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
    // One character of the caller's room is kept for the closing NUL. This limits only what is
    // typed; handBack measures the full path again.
    SendDlgItemMessage(dlg, edt1, EM_LIMITTEXT, WPARAM(ofn.nMaxFile > 1 ? ofn.nMaxFile - 1 : 0), 0);

    run.types = parseFilter(ofn.lpstrFilter);
    for (const FileType& t : run.types) SendDlgItemMessage(dlg, cmb1, CB_ADDSTRING, 0, FarPtr(t.description.c_str()));
    // nFilterIndex counts from 1. Both 0 and an index past the list choose the first type: 3 with
    // two types becomes 2, which is out of range, and then 0.
    size_t type = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
    if (type >= run.types.size()) type = 0;
    SendDlgItemMessage(dlg, cmb1, CB_SETCURSEL, WPARAM(type), 0);
    run.pattern = run.types.empty() ? "*.*" : run.types[type].patterns;

    const std::string proposed = ofn.lpstrFile ? ofn.lpstrFile : "";
    char here[4096];
    // This local hides the global current inside init. It is the working folder, or the root when
    // that cannot be read or has no layer path.
    const std::string current = getcwd(here, sizeof here) ? layerPath(here).value_or("/") : "/";
    // Each step starts from the one before: the initial folder is taken from the working folder,
    // and the folder of the proposed name from the initial one. A full path replaces what came
    // before it. If the result is no folder, the working folder is opened.
    std::string folder = resolved(current, ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "");
    if (!folderOf(proposed).empty()) folder = resolved(folder, folderOf(proposed));
    if (!isFolder(folder)) folder = current;
    // Must come before openFolder, whose showPlace looks the folder up in placeTargets.
    fillPlaces(dlg, run);
    openFolder(dlg, run, folder);
    selectName(dlg, proposed.empty() || hasWildcards(nameOf(proposed)) ? run.pattern : nameOf(proposed));
}

// The chosen path handed back; FALSE when the caller's room is too small.
bool handBack(DialogRun& run, const std::string& path) {
    OPENFILENAME& ofn = *run.ofn;
    // The room must hold the NUL as well: "/a/b.txt" has 8 characters and needs nMaxFile to be at
    // least 9. On failure nothing is written to the caller's structure.
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        run.error = FNERR_BUFFERTOOSMALL;
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    const std::string name = nameOf(path);
    // Both offsets count from the start of the path. For "/a/b.txt" the name starts at 3 and the
    // extension at 5, after the dot; without a dot the extension's offset is that of the closing
    // NUL.
    ofn.nFileOffset = UINT(path.size() - name.size());
    const size_t dot = name.rfind('.');
    ofn.nFileExtension = UINT(dot == std::string::npos ? path.size() : ofn.nFileOffset + dot + 1);
    // The title is optional and is cut to its room, which does not make the call fail.
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0)
        std::snprintf(ofn.lpstrFileTitle, ofn.nMaxFileTitle, "%s", name.c_str());
    return true;
}

void complain(HWND dlg, const DialogRun& run, const std::string& text, UINT style) {
    MessageBox(dlg, text.c_str(), caption(run).c_str(), style);
}

// OK, Enter or a double click on a file: the typed name chosen, or the
// folder or the pattern it names opened.
void choose(HWND dlg, DialogRun& run) {
    std::string typed = textOf(dlg, edt1);
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    if (typed.empty()) return;
    if (hasWildcards(typed)) {
        const std::string folder = folderOf(typed);
        if (!folder.empty() && isFolder(resolved(run.folder, folder))) run.folder = resolved(run.folder, folder);
        run.pattern = nameOf(typed);
        openFolder(dlg, run, run.folder);
        selectName(dlg, run.pattern);
        return;
    }
    std::string path = resolved(run.folder, typed);
    if (isFolder(path)) {
        openFolder(dlg, run, path);
        selectName(dlg, run.pattern);
        return;
    }
    const char* ext = run.ofn->lpstrDefExt;
    // Comes after the folder test, so that a typed folder is opened and not given an extension.
    // With "txt", "notes" becomes "notes.txt", while any dot in the name, even a trailing one,
    // keeps it as typed. The checks below see the extended path.
    if (ext && *ext && nameOf(path).find('.') == std::string::npos) path += std::string(".") + ext;
    const DWORD flags = run.ofn->Flags;
    // When opening, a file that must exist needs its folder too, so the missing path is reported
    // before the missing file.
    const bool pathMustExist = (flags & OFN_PATHMUSTEXIST) || (!run.save && (flags & OFN_FILEMUSTEXIST));
    if (pathMustExist && !isFolder(folderOf(path))) {
        complain(dlg, run, path + "\r\nIl percorso non esiste.\r\nVerificare che il percorso sia corretto.",
                 MB_OK | MB_ICONEXCLAMATION);
        selectName(dlg, typed);
        return;
    }
    const bool exists = GetFileAttributes(path.c_str()) != 0xFFFFFFFF;
    if (!run.save && (flags & OFN_FILEMUSTEXIST) && !exists) {
        complain(dlg, run, path + "\r\nFile non trovato.\r\nVerificare che il nome del file sia corretto.",
                 MB_OK | MB_ICONEXCLAMATION);
        selectName(dlg, typed);
        return;
    }
    // The question is asked last and only if the other three conditions hold. Any answer but Yes
    // returns to the dialog with the name selected.
    if (run.save && (flags & OFN_OVERWRITEPROMPT) && exists &&
        MessageBox(dlg, (path + " esiste già.\r\nSostituirlo?"_cp).c_str(), caption(run).c_str(),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        selectName(dlg, typed);
        return;
    }
    // Too little room also closes the dialog, with FALSE; run.error then tells it from a cancel.
    EndDialog(dlg, handBack(run, path) ? TRUE : FALSE);
}

// The folder chosen in the folders' list or the places' box, opened.
void openChosen(HWND dlg, DialogRun& run, int id, UINT getSelection, const std::vector<std::string>& targets) {
    // The answer is a 16-bit value, so the cast turns 0xFFFF, no selection, into -1, which the
    // range test rejects.
    const int i = int(int16_t(SendDlgItemMessage(dlg, id, getSelection, 0, 0)));
    // Passes a copy, because openFolder clears and refills the very list the target may stand in.
    if (i >= 0 && size_t(i) < targets.size()) openFolder(dlg, run, std::string(targets[size_t(i)]));
}

void command(HWND dlg, DialogRun& run, WPARAM id, WORD code) {
    switch (id) {
        case IDOK:
            // Enter on the folders opens the one chosen there.
            if (GetFocus() == GetDlgItem(dlg, lst2)) {
                openChosen(dlg, run, lst2, LB_GETCURSEL, run.folderTargets);
                return;
            }
            choose(dlg, run);
            return;
        case IDCANCEL: EndDialog(dlg, FALSE); return;
        case lst1:
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                char name[1024];
                const int i = int(int16_t(SendDlgItemMessage(dlg, lst1, LB_GETCURSEL, 0, 0)));
                if (i < 0) return;
                SendDlgItemMessage(dlg, lst1, LB_GETTEXT, WPARAM(i), FarPtr(name));
                // One click only puts the name in the edit field; a double click then goes through
                // choose, with the same checks as a typed name.
                SetDlgItemText(dlg, edt1, name);
                if (code == LBN_DBLCLK) choose(dlg, run);
            }
            return;
        case lst2:
            if (code == LBN_DBLCLK) openChosen(dlg, run, lst2, LB_GETCURSEL, run.folderTargets);
            return;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                const int i = int(int16_t(SendDlgItemMessage(dlg, cmb1, CB_GETCURSEL, 0, 0)));
                if (i < 0 || size_t(i) >= run.types.size()) return;
                run.pattern = run.types[size_t(i)].patterns;
                // Back to counting from 1, as the caller's structure has it.
                run.ofn->nFilterIndex = DWORD(i + 1);
                // A plain name already typed is kept; only an empty field or an old pattern is
                // replaced by the new one.
                if (hasWildcards(textOf(dlg, edt1)) || textOf(dlg, edt1).empty())
                    SetDlgItemText(dlg, edt1, run.pattern.c_str());
                fillFiles(dlg, run);
            }
            return;
        case cmb2:
            if (code == CBN_SELCHANGE) openChosen(dlg, run, cmb2, CB_GETCURSEL, run.placeTargets);
            return;
    }
}

BOOL CALLBACK FileDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    DialogRun* run = current;
    if (!run) return FALSE;
    OPENFILENAME& ofn = *run->ofn;
    // The caller's hook gets the message first, and a nonzero answer ends its handling here. With
    // WM_INITDIALOG it receives the OPENFILENAME in lParam.
    if ((ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook &&
        ofn.lpfnHook(dlg, msg, wp, msg == WM_INITDIALOG ? FarPtr(&ofn) : lp))
        return TRUE;
    switch (msg) {
        // FALSE tells the dialog manager that the focus is already set, as selectName has done;
        // TRUE would move it to the default control.
        case WM_INITDIALOG: init(dlg, *run); return FALSE;
        case WM_COMMAND: command(dlg, *run, wp, HIWORD(lp)); return TRUE;
        default: return FALSE;
    }
}

BOOL runDialog(OPENFILENAME* ofn, bool save) {
    lastError = 0;
    if (!ofn) return FALSE;
    DialogRun run;
    run.ofn = ofn;
    run.save = save;
    res::DialogTemplate t{};
    t.name = save ? "SaveFileName" : "OpenFileName";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 20;
    t.y = 20;
    t.cx = 264;
    t.cy = 134;
    t.caption = "";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.items = kItems.data();
    t.itemCount = kItems.size();
    // Set before the dialog is made, since FileDialogProc finds its run here from the first
    // message on. The old value is put back because run ends with this function.
    DialogRun* outer = std::exchange(current, &run);
    const int result = dialogBoxIndirect(ofn->hInstance ? ofn->hInstance : GetWindowWord(ofn->hwndOwner, GWW_HINSTANCE),
                                         t, ofn->hwndOwner, FileDialogProc);
    current = outer;
    lastError = run.error;
    // Only TRUE counts as a choice, so any other result reaches the caller as FALSE.
    return result == TRUE ? TRUE : FALSE;
}

}  // namespace
}  // namespace win16

BOOL GetSaveFileName(OPENFILENAME FAR* ofn) { return win16::runDialog(ofn, true); }
BOOL GetOpenFileName(OPENFILENAME FAR* ofn) { return win16::runDialog(ofn, false); }
DWORD CommDlgExtendedError(void) { return win16::lastError; }
