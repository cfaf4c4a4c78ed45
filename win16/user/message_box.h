// The MessageBox calls in progress, innermost last: they nest as the modal
// loops of their boxes do.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace win16 {

class MessageBoxCalls {
public:
    struct Call {
        HWND owner = 0;    // the box's owner's top-level window, 0 for none
        std::string text;  // Windows-1252
        UINT style = 0;
    };
    void begin(HWND owner, const char* text, UINT style) { calls_.push_back({owner, text, style}); }
    void end() {
        if (!calls_.empty()) calls_.pop_back();
    }
    const Call* innermost() const { return calls_.empty() ? nullptr : &calls_.back(); }
    bool upFor(HWND owner) const {
        for (const Call& c : calls_)
            if (c.owner == owner) return true;
        return false;
    }

private:
    std::vector<Call> calls_;
};

// Whether h is the box of a MessageBox call.
bool isMessageBox(HWND h);

}  // namespace win16
