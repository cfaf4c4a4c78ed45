#include "win16/system.h"

#include <cstdio>
#include <cstdlib>

#include "win16/user/dialog.h"

namespace win16 {

void registerBuiltInClasses(System& s);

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

System& System::start(std::unique_ptr<Driver> driver) {
    current().reset();
    current() = std::make_unique<System>(std::move(driver));
    return *current();
}

void System::stop() { current().reset(); }

bool System::running() { return current() != nullptr; }

System::System(std::unique_ptr<Driver> driver) : driver_(std::move(driver)) {
    screen = Surface(driver_->width(), driver_->height(), 0);
    screenDirty = screen.bounds();
    registerBuiltInClasses(*this);
    onInputExhausted = [] {
        std::fputs("win16: no more input\n", stderr);
        std::exit(3);
    };
}

System::~System() = default;

Font& System::font() {
    if (!font_) {
        std::string error;
        font_ = Font::open("MS Sans Serif", 8, error);
        if (!font_) {
            std::fprintf(stderr, "Kalto: %s\n", error.c_str());
            std::exit(255);
        }
        baseX_ = font_->averageWidth();
        baseY_ = font_->height();
    }
    return *font_;
}

int System::baseUnitX() {
    font();
    return baseX_;
}

int System::baseUnitY() {
    font();
    return baseY_;
}

ProfileStore& profileStore() { return sys().profiles; }

}  // namespace win16
