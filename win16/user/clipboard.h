// The clipboard: the desktop's own, behind the driver. Text crosses it as
// Windows-1252 with CR LF inside the program and as UTF-8 with LF outside.
#pragma once

#include <string>

#include "win16/user.h"

namespace win16 {

class Clipboard {
public:
    // One window at a time has it open; false while another does (the one
    // that has it may open it again).
    bool open(HWND h);
    bool close();
    bool empty();  // only while open
    // Takes the block (the clipboard owns it from now on); returns it, or 0
    // and the block stays the caller's.
    HANDLE set(UINT format, HANDLE block);
    // A block the clipboard owns, valid until it is emptied; the same block
    // while the desktop's text stays what it holds (the one set, if it was
    // set here); 0 when there is no such data.
    HANDLE get(UINT format);
    bool available(UINT format) const;

private:
    void release();  // frees the block handed out last

    bool open_ = false;
    HWND openedBy_ = 0;
    HANDLE held_ = 0;
    std::string heldText_;  // the desktop's text (UTF-8) that held_ holds
};

}  // namespace win16
