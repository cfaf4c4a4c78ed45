#include "win16/user/user_level.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "win16/drivers/driver.h"
#include "win16/gdi/gdi_level.h"
#include "win16/kernel/kernel_level.h"
#include "win16/user/caret.h"
#include "win16/user/clipboard.h"
#include "win16/user/dialog.h"
#include "win16/user/focus.h"
#include "win16/user/hooks.h"
#include "win16/user/input.h"
#include "win16/user/menu.h"
#include "win16/user/message_box.h"
#include "win16/user/message_queue.h"
#include "win16/user/screen.h"
#include "win16/user/window_tree.h"

namespace win16 {

User& User::start(std::unique_ptr<Driver> driver) {
    User& user = RunningLevel<User>::replace(std::move(driver));
    // What the levels below take from USER: the display's clock (virtual in
    // a headless run) and the system colours.
    Driver& display = user.driver();
    kernel().setTickSource([&display] { return display.tickCount(); });
    gdi().setSystemColors(GetSysColor);
    // The class is registered once the parts it uses are all there.
    registerDialogClass();
    return user;
}

User::User(std::unique_ptr<Driver> driver)
    : driver_(std::move(driver)),
      windows_(std::make_unique<WindowTree>()),
      focus_(std::make_unique<Focus>()),
      queue_(std::make_unique<MessageQueue>()),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>(driver_->width(), driver_->height())),
      caret_(std::make_unique<Caret>()),
      clipboard_(std::make_unique<Clipboard>()),
      messageBoxes_(std::make_unique<MessageBoxCalls>()),
      menus_(std::make_unique<Menus>()),
      hooks_(std::make_unique<Hooks>()) {
    onInputExhausted_ = [] {
        std::fputs("win16: no more input\n", stderr);
        std::exit(3);
    };
}

// The levels below outlive this one: they stop asking it.
User::~User() {
    if (Kernel::running()) kernel().setTickSource({});
    if (Gdi::running()) gdi().setSystemColors(nullptr);
}

}  // namespace win16
