// The runner's transcript: what a user would see, one event a line, each
// line beginning with the virtual clock.
#pragma once

#include <string>
#include <vector>

#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"

namespace drive {

// Quotes a Windows-1252 text as UTF-8 in double quotes, with \" \\ \r \n \t.
std::string quote(const std::string& cp1252);

class Transcript final : public win16::Observer {
public:
    explicit Transcript(const win16::HeadlessDriver* driver) : driver_(driver) {}

    void line(const std::string& text);  // prefixed with the clock
    void raw(const std::string& text);   // as it is

    void shown(HWND) override;
    void moved(HWND) override;
    void sized(HWND) override;
    void hidden(HWND) override;
    void destroyed(HWND) override;
    void messageBoxOpened(HWND, const std::string& caption, const std::string& text, UINT style) override;
    void messageBoxClosed(int result) override;
    void beeped(UINT alert) override;
    void helpRequested(const std::string& file, UINT command, DWORD data) override;
    void menuOpened(HWND owner, const std::vector<std::string>& items) override;
    void menuClosed(UINT command) override;
    void menuMode(HWND owner) override;

    // The open menu, then every visible top-level window, topmost first,
    // with its controls.
    void dump();

private:
    std::string placed(HWND h, const char* what);
    void dumpMenu();
    const win16::HeadlessDriver* driver_;
};

}  // namespace drive
