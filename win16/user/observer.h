// What a user would see happen, for the script runner's transcript.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace win16 {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void shown(HWND) {}
    virtual void moved(HWND) {}
    // The user gave a window a new size with its sizing frame.
    virtual void sized(HWND) {}
    virtual void hidden(HWND) {}
    virtual void destroyed(HWND) {}
    virtual void messageBoxOpened(HWND /*box*/, const std::string& /*caption*/, const std::string& /*text*/,
                                  UINT /*style*/) {}
    virtual void messageBoxClosed(int /*result*/) {}
    virtual void beeped(UINT /*alert*/) {}
    virtual void helpRequested(const std::string& /*file*/, UINT /*command*/, DWORD /*data*/) {}
    // A menu of owner opened with these items (a separator as ""), and closed
    // with a command (0: none).
    virtual void menuOpened(HWND /*owner*/, const std::vector<std::string>& /*items*/) {}
    virtual void menuClosed(UINT /*command*/) {}
    // Menu mode: owner's system-menu box highlighted, nothing open yet. It
    // ends with menuClosed(0), or goes on with menuOpened.
    virtual void menuMode(HWND /*owner*/) {}
};

}  // namespace win16
