// The process's entry point: read the command line, start the layer on the
// real display and run the application's WinMain, as Windows' start-up code
// would.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "win16/drivers/sdl/sdl_driver.h"
#include "win16/kernel/file_names.h"
#include "win16/kernel/instance_lock.h"
#include "win16/kernel/module.h"
#include "win16/kernel/profile.h"
#include "win16/startup/system.h"
#include "win16/user/task.h"
#include "win16/windows.h"

namespace {

void printUsage(const std::string& program) {
    const std::string beside = std::filesystem::path(program).replace_extension(".db").string();
    // The store speaks the layer's spelling; the terminal the system's.
    const std::string layer = win16::layerPath(beside).value_or(beside);
    const std::string data = win16::systemPath(win16::ProfileStore::fileInUse(layer));
    std::printf(
        "Usage: kalto [--help | --version]\n"
        "Kalto guides the choice of a hearing protector and rates the protection it\n"
        "gives against a given noise. Its windows and texts are in Italian.\n"
        "\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "The archive of protectors and the settings are kept in kalto.db beside the\n"
        "program or, where the user may not write there, in the user's own copy,\n"
        "$XDG_DATA_HOME/kalto/kalto.db (by default ~/.local/share/kalto/kalto.db),\n"
        "which the first change takes from the file beside the program.\n"
        "In use now: %s\n",
        data.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The options are answered before the display is opened, so they work
    // without one; the application's own command line stays empty.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kalto %s\n", KALTO_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(win16::executablePath(argv[0]));
            return 0;
        }
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "kalto: unknown option '%s'\nTry 'kalto --help'.\n", argv[i]);
            return 2;
        }
    }

    auto driver = std::make_unique<win16::SdlDriver>();
    win16::SdlDriver& sdl = *driver;
    // The first start holds the per-user lock from now on, whatever the
    // program asks; a later start's request to come forward wakes the driver.
    // A refused directory (not private) gives a lock that finds no previous
    // instance and that nobody can reach.
    auto lock = std::make_unique<win16::InstanceLock>(win16::instanceDirectory().value_or(std::filesystem::path()),
                                                      [&sdl] { sdl.requestRaise(); });
    const bool previous = lock->otherInstance();
    // A second start only asks the first to come forward: it opens nothing.
    if (!previous) {
        std::string error;
        if (!sdl.open(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 255;
        }
    }
    // The dialog font is opened with the display, so that a missing one is
    // told at once, not in the middle of a paint.
    std::string error;
    const bool started = win16::System::start(std::move(driver), error);
    if (!started) {
        std::fprintf(stderr, "Kalto: %s\n", error.c_str());
        return 255;
    }
    // The module's name as the layer spells it: a folder whose name
    // Windows-1252 lacks is reached through its alias.
    win16::kernel().setOtherInstance(std::move(lock));
    const std::string module = win16::executablePath(argv[0]);
    win16::kernel().setModuleFileName(win16::layerPath(module).value_or(module));
    char commandLine[] = "";
    int code =
        WinMain(win16::kernel().instance(), previous ? win16::kernel().instance() : 0, commandLine, SW_SHOWNORMAL);
    win16::endTask();
    win16::System::stop();
    return code & 0xFF;
}
