// The running program's own file, which becomes the module's file name.
#pragma once

#include <string>

namespace win16 {

// The absolute name of the program's file, from /proc/self/exe; argv0 when the
// system can't tell (or "kalto" when there is not even that).
std::string executablePath(const char* argv0);

}  // namespace win16
