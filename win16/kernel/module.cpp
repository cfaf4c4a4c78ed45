// The module: its file name, bound procedure instances and the tick count.
#include "win16/kernel/module.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "win16/kernel/kernel_level.h"

using namespace win16;

std::string win16::executablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) return argv0 ? argv0 : "kalto";
    return path.string();
}

int GetModuleFileName(HINSTANCE, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    const std::string& name = kernel().moduleFileName();
    size_t n = std::min(name.size(), size_t(size) - 1);
    std::memcpy(out, name.data(), n);
    out[n] = 0;
    return int(n);
}

DWORD GetTickCount(void) { return kernel().tickCount(); }

// Procedures need no binding to an instance's data segment here: the bound
// instance is the procedure itself.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
