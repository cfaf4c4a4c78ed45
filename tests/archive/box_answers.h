// The boxes the archive's dialog opens while a test drives it: each one is
// recorded, and answered with Enter as soon as the program waits for it.
#pragma once

#include <string>
#include <vector>

#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"

struct RecordedBox {
    std::string caption, text;
};

class BoxRecorder : public win16::Observer {
public:
    std::vector<RecordedBox> boxes;
    void messageBoxOpened(HWND, const std::string& caption, const std::string& text, UINT) override {
        boxes.push_back({caption, text});
    }
};

inline void answerBoxesWithEnter(win16::HeadlessDriver* driver) {
    driver->setIdleHandler([driver] {
        win16::InputEvent e;
        e.kind = win16::InputKind::KeyDown;
        e.vk = VK_RETURN;
        driver->pushEvent(e);
        e.kind = win16::InputKind::KeyUp;
        driver->pushEvent(e);
        return true;
    });
}
