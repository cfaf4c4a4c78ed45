// WinHelp: the help window at the topic asked for. The help file is found
// beside the program, or where an installation puts it (share/kalto/ beside
// the program's bin/). The request is also told to the observer.
#include <filesystem>
#include <system_error>

#include "win16/help/help_window.h"
#include "win16/kernel/file_names.h"
#include "win16/kernel/kernel_level.h"
#include "win16/user/user_level.h"

using namespace win16;

namespace {

// Where a help file named name is: beside the program when it is there,
// else in the installation's data folder; the first place when neither has it.
std::filesystem::path helpFilePath(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(name).filename();  // a name, never a path the program did not mean
    const fs::path module = fs::path(systemPath(kernel().moduleFileName()));
    const fs::path beside = module.parent_path() / file;
    const fs::path installed = module.parent_path().parent_path() / "share" / "kalto" / file;
    std::error_code ec;
    if (fs::is_regular_file(beside, ec)) return beside;
    if (fs::is_regular_file(installed, ec)) return installed;
    return beside;
}

}  // namespace

BOOL WinHelp(HWND hwnd, LPCSTR file, UINT command, DWORD data) {
    if (Observer* o = user().observer()) o->helpRequested(file ? file : "", command, data);
    switch (command) {
        case HELP_CONTEXT: showHelp(helpFilePath(systemPath(file ? file : "")).string(), data, hwnd); return TRUE;
        case HELP_CONTENTS: showHelp(helpFilePath(systemPath(file ? file : "")).string(), 0, hwnd); return TRUE;
        case HELP_QUIT: closeHelp(); return TRUE;
        default: return FALSE;
    }
}
