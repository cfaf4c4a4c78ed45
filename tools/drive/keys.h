// Key combinations as xdotool writes them ("alt+v", "shift+Tab", "Return").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/drivers/driver.h"

namespace drive {

struct KeyPress {
    uint16_t vk = 0;
    unsigned modifiers = 0;
    std::string text;  // UTF-8 the key types, empty when it types nothing
};

std::optional<KeyPress> parseCombo(const std::string& combo);

// What a press of it gives the driver: the key down, the text it types (if
// any), the key up.
std::vector<win16::InputEvent> keyEvents(const KeyPress& key);

}  // namespace drive
