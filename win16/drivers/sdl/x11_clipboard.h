// The X clipboard served by the driver itself. SDL 2 offers only UTF-8
// targets (a client that asks for STRING gets nothing) and its text goes
// with the program. Here a connection of our own owns CLIPBOARD and answers
// TARGETS, UTF8_STRING, TEXT and STRING (Latin-1) from a thread of its own;
// at exit it asks a clipboard manager, where one runs, to keep the text
// (the SAVE_TARGETS protocol), and serves its requests until it answers or
// a short time has passed.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace win16 {

class X11Clipboard {
public:
    // Nothing where no X server answers at DISPLAY or Xlib can't be loaded.
    static std::unique_ptr<X11Clipboard> open();
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the clipboard with this text, UTF-8.
    void setText(const std::string& utf8);
    // The text while this program still owns the clipboard; nothing once
    // another client has taken it.
    std::optional<std::string> ownText() const;

    // How long the program waits at exit for the manager's answer.
    static constexpr int kHandOverMs = 2000;

private:
    struct Impl;
    explicit X11Clipboard(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The text as X's STRING target holds it: Latin-1, a character beyond it
// as '?'. Invalid UTF-8 bytes become '?' too.
std::string utf8ToLatin1(const std::string& utf8);

}  // namespace win16
