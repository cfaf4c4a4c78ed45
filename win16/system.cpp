#include "win16/system.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
#include "win16/user/hooks.h"
#include "win16/user/input.h"
#include "win16/user/menu.h"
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

// 8 pt at 96 dpi; the System font of a VGA screen has a 16-pixel cell on
// an em of 14.
constexpr int kDialogFontPixels = 11;
constexpr int kSystemFontPixels = 14;

// A font never changes once opened: every System of the process (a test
// starts one per case) shares the faces opened for the first.
std::shared_ptr<const Font> openFont(const FontRequest& request, const char* role, std::string& error) {
    static std::vector<std::pair<std::string, std::shared_ptr<const Font>>> opened;
    const std::string key = request.family + "/" + std::to_string(request.pixels) + (request.bold ? "b" : "");
    for (const auto& [k, font] : opened)
        if (k == key) return font;
    std::string why;
    std::shared_ptr<const Font> font = Font::open(request, why);
    if (!font) {
        error = std::string("cannot open ") + role + ": " + why;
        return nullptr;
    }
    opened.emplace_back(key, font);
    return font;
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
    Fonts fonts;
    fonts.dialog = openFont({"MS Sans Serif", kDialogFontPixels, false}, "the dialog font", error);
    if (fonts.dialog) fonts.system = openFont({"System", kSystemFontPixels, true}, "the System font", error);
    if (!fonts.system) return nullptr;
    current() = std::make_unique<System>(std::move(driver), std::move(fonts));
    // The classes are registered once the parts they use are all there.
    registerDialogClass();
    registerControlClasses();
    return current().get();
}

void System::stop() { current().reset(); }

bool System::running() { return current() != nullptr; }

System::System(std::unique_ptr<Driver> driver, Fonts fonts)
    : driver_(std::move(driver)),
      fonts_(std::move(fonts)),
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
      globalHeap_(std::make_unique<GlobalHeap>()),
      menus_(std::make_unique<Menus>()),
      hooks_(std::make_unique<Hooks>()) {
    onInputExhausted_ = [] {
        std::fputs("win16: no more input\n", stderr);
        std::exit(3);
    };
}

System::~System() = default;

// A program that only reads and writes profile files (kalto-calc) starts no
// display and no fonts: its profile functions use a store of their own.
ProfileStore& profileStore() {
    if (System::running()) return sys().profiles();
    static ProfileStore alone;
    return alone;
}

}  // namespace win16
