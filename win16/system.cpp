#include "win16/system.h"

#include <cstdio>
#include <cstdlib>

#include "win16/controls/controls.h"
#include "win16/drivers/driver.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/kernel/far_pointers.h"
#include "win16/kernel/global_heap.h"
#include "win16/kernel/profile.h"
#include "win16/user/caret.h"
#include "win16/user/clipboard.h"
#include "win16/user/dialog.h"
#include "win16/user/focus.h"
#include "win16/user/input.h"
#include "win16/user/message_box.h"
#include "win16/user/message_queue.h"
#include "win16/user/screen.h"
#include "win16/user/window_tree.h"

namespace win16 {
namespace {

// The one System of the process; everything else reaches it through get().
std::unique_ptr<System>& current() {
    static std::unique_ptr<System> instance;
    return instance;
}

}  // namespace

System& System::get() {
    auto& s = current();
    if (!s) {
        std::fputs("win16: the layer was used before it was started\n", stderr);
        std::abort();
    }
    return *s;
}

System* System::start(std::unique_ptr<Driver> driver, std::string& error) {
    current().reset();
    std::string why;
    std::unique_ptr<Font> font = Font::open("MS Sans Serif", 8, why);
    if (!font) {
        error = "cannot open the dialog font: " + why;
        return nullptr;
    }
    current() = std::make_unique<System>(std::move(driver), std::move(font));
    // The classes are registered once the parts they use are all there.
    registerDialogClass();
    registerControlClasses();
    return current().get();
}

void System::stop() { current().reset(); }

bool System::running() { return current() != nullptr; }

System::System(std::unique_ptr<Driver> driver, std::unique_ptr<Font> font)
    : driver_(std::move(driver)),
      font_(std::move(font)),
      windows_(std::make_unique<WindowTree>()),
      focus_(std::make_unique<Focus>()),
      queue_(std::make_unique<MessageQueue>()),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>(driver_->width(), driver_->height())),
      gdi_(std::make_unique<GdiTables>()),
      caret_(std::make_unique<Caret>()),
      clipboard_(std::make_unique<Clipboard>()),
      messageBoxes_(std::make_unique<MessageBoxCalls>()),
      profiles_(std::make_unique<ProfileStore>()),
      farPointers_(std::make_unique<FarPointerTable>()),
      globalHeap_(std::make_unique<GlobalHeap>()) {
    onInputExhausted_ = [] {
        std::fputs("win16: no more input\n", stderr);
        std::exit(3);
    };
}

System::~System() = default;

ProfileStore& profileStore() { return sys().profiles(); }

}  // namespace win16
