/*
 * Turns an error reported by Xlib into one readable line on standard error. The callback copies
 * the event's numbers into a report, asks Xlib for the matching names and hands the report over to
 * be formatted and printed. An atomic flag shared by the callback and the printing function keeps
 * the output to one line per process. Xlib's functions are looked up by name at run time, so a
 * missing one costs a name or leaves the handler uninstalled.
 */
#include "win16/drivers/sdl/x11_errors.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "win16/drivers/sdl/x11_library.h"

namespace win16 {

namespace {

// Xlib's XErrorEvent, as its handler receives it.
struct XErrorEvent {
    // Order and types must match Xlib's own declaration, since the handler reads memory that Xlib
    // laid out.
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using ErrorHandler = int (*)(void*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetErrorText = int (*)(void*, int, char*, int);
using GetErrorDatabaseText = int (*)(void*, const char*, const char*, const char*, char*, int);

std::atomic<bool> g_told{false};

// Kept open for as long as the handler may run: the rest of the process.
const X11Library& xlib() {
    static const X11Library library;
    return library;
}

int onXError(void* display, XErrorEvent* event) {
    if (!event || g_told.load()) return 0;
    X11ErrorReport report;
    report.errorCode = event->error_code;
    report.requestCode = event->request_code;
    report.resource = event->resourceid;
    // Asking Xlib for the names sends nothing to the server, which a handler must not do.
    const auto text = xlib().get<GetErrorText>("XGetErrorText");
    const auto database = xlib().get<GetErrorDatabaseText>("XGetErrorDatabaseText");
    char buffer[128] = "";
    if (display && text && text(display, event->error_code, buffer, sizeof buffer) == 0) report.errorName = buffer;
    if (display && database) {
        // Emptied so that the error's text can't pass for a request name.
        buffer[0] = '\0';
        const std::string code = std::to_string(event->request_code);
        database(display, "XRequest", code.c_str(), "", buffer, sizeof buffer);
        report.requestName = buffer;
    }
    noteX11Error(report);
    return 0;
}

}  // namespace

std::string describeX11Error(const X11ErrorReport& report) {
    std::string line = "kalto: the X server refused a request: ";
    // Without names, error 3 in request 25 reads "error 3 in request 25".
    line += report.errorName.empty() ? "error " + std::to_string(report.errorCode) : report.errorName;
    line += " in request " + std::to_string(report.requestCode);
    if (!report.requestName.empty()) line += " (" + report.requestName + ")";
    char resource[32];
    std::snprintf(resource, sizeof resource, "0x%lx", report.resource);
    line += std::string(" on resource ") + resource + "; going on (later X errors are not told)";
    return line;
}

void noteX11Error(const X11ErrorReport& report) {
    // Sets and tests the flag in one step, so of two threads failing together only one prints.
    if (g_told.exchange(true)) return;
    std::fprintf(stderr, "%s\n", describeX11Error(report).c_str());
}

void installX11ErrorHandler() {
    if (const auto set = xlib().get<SetErrorHandler>("XSetErrorHandler")) set(onXError);
}

}  // namespace win16
