// Key combinations as xdotool writes them ("alt+v", "shift+Tab", "Return").
#pragma once

#include <optional>
#include <string>

#include "win16/drivers/driver.h"

namespace drive {

struct KeyPress {
    uint16_t vk = 0;
    unsigned modifiers = 0;
    std::string text;  // UTF-8 the key types, empty when it types nothing
};

std::optional<KeyPress> parseCombo(const std::string& combo);

}  // namespace drive
