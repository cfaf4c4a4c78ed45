// An X error never ends the program. Xlib's own handler (and SDL's, which
// passes on to it) exits with code 1 on the first refused request; a request
// about a window another client has just destroyed, or that closed between
// the request and the server's answer, is refused as a matter of course. The
// driver's handler says the first such error once on the standard error and
// lets the program go on.
#pragma once

#include <string>

namespace win16 {

// Installs the handler on Xlib (process-wide; the library SDL loads too).
// Called before SDL opens the display, so that SDL's own handler passes
// errors on to it and SDL puts it back when it shuts down, and again after.
void installX11ErrorHandler();

// What Xlib tells of a refused request, as the handler receives it.
struct X11ErrorReport {
    unsigned errorCode = 0;
    unsigned requestCode = 0;
    unsigned long resource = 0;
    std::string errorName;    // "BadWindow", when Xlib can say
    std::string requestName;  // "X_SendEvent", when Xlib can say
};

// The line the handler writes for it.
std::string describeX11Error(const X11ErrorReport& report);

// The handler's own work, given what Xlib reported: the first error's line
// on the standard error, nothing for later ones. Always goes on.
void noteX11Error(const X11ErrorReport& report);

}  // namespace win16
