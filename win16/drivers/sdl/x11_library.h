// Xlib, through the library SDL has loaded already (it talks to the same X
// server): the program itself doesn't link against it. The driver asks the
// X server directly only what SDL doesn't tell.
#pragma once

#include <dlfcn.h>

#include <memory>

namespace win16 {

struct X11Library {
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using ResourceManagerString = char* (*)(void*);
    using DefaultScreen = int (*)(void*);
    using ScreenSize = int (*)(void*, int);

    struct Closer {
        void operator()(void* handle) const { dlclose(handle); }
    };
    std::unique_ptr<void, Closer> handle{dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)};

    template <typename F>
    F get(const char* name) const {
        return handle ? reinterpret_cast<F>(dlsym(handle.get(), name)) : nullptr;
    }
};

// Whether a window manager that follows the desktop conventions runs on the
// X display (the one DISPLAY names): without one no window has a frame.
bool x11WindowManagerRuns();

}  // namespace win16
