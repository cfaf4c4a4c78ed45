// The process's entry point: start the layer on the real display and run
// the application's WinMain, as Windows' start-up code would.
#include <cstdio>
#include <memory>
#include <string>

#include "win16/drivers/sdl/sdl_driver.h"
#include "win16/kernel/module.h"
#include "win16/system.h"
#include "win16/user/task.h"

int main(int, char** argv) {
    auto driver = std::make_unique<win16::SdlDriver>();
    win16::SdlDriver& sdl = *driver;
    bool previous = sdl.previousInstance();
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
    win16::System* system = win16::System::start(std::move(driver), error);
    if (!system) {
        std::fprintf(stderr, "Kalto: %s\n", error.c_str());
        return 255;
    }
    system->setModuleFileName(win16::executablePath(argv[0]));
    char commandLine[] = "";
    int code = WinMain(system->instance(), previous ? system->instance() : 0, commandLine, SW_SHOWNORMAL);
    win16::endTask();
    win16::System::stop();
    return code & 0xFF;
}
