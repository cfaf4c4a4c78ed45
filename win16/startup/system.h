// The whole layer: KERNEL, GDI and USER started in order on one driver, and
// the classes of the controls registered, as a program (or a test, or the
// script runner) finds them at WinMain.
#pragma once

#include <memory>
#include <string>

#include "win16/gdi/gdi_level.h"
#include "win16/kernel/kernel_level.h"
#include "win16/user/user_level.h"

namespace win16 {

class Driver;

class System {
public:
    // Starts the three levels anew on driver. False, with error set to a
    // sentence for the user and nothing left running, when a font can't be
    // opened.
    static bool start(std::unique_ptr<Driver> driver, std::string& error);
    // Stops them, from the top down.
    static void stop();
    static bool running() { return User::running(); }
};

}  // namespace win16
