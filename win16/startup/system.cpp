#include "win16/startup/system.h"

#include <utility>

#include "win16/controls/controls.h"
#include "win16/drivers/driver.h"

namespace win16 {

bool System::start(std::unique_ptr<Driver> driver, std::string& error) {
    stop();
    Kernel::start();
    if (!Gdi::start(error)) {
        stop();
        return false;
    }
    User::start(std::move(driver));
    registerControlClasses();
    return true;
}

void System::stop() {
    // The other instance's lock answers on a thread of its own, which wakes
    // the driver: it goes before the driver does.
    if (Kernel::running()) kernel().setOtherInstance(nullptr);
    User::stop();
    Gdi::stop();
    Kernel::stop();
}

}  // namespace win16
