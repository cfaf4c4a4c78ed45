#include "tools/drive/keys.h"

#include <cctype>
#include <map>
#include <sstream>

#include "win16/windows.h"

namespace drive {
namespace {

struct Named {
    uint16_t vk;
    const char* text;
};

const std::map<std::string, Named>& namedKeys() {
    static const std::map<std::string, Named> keys = {
        {"Tab", {VK_TAB, ""}},         {"ISO_Left_Tab", {VK_TAB, ""}}, {"Return", {VK_RETURN, ""}},
        {"KP_Enter", {VK_RETURN, ""}}, {"Escape", {VK_ESCAPE, ""}},    {"space", {VK_SPACE, " "}},
        {"BackSpace", {VK_BACK, ""}},  {"Delete", {VK_DELETE, ""}},    {"Insert", {VK_INSERT, ""}},
        {"Up", {VK_UP, ""}},           {"Down", {VK_DOWN, ""}},        {"Left", {VK_LEFT, ""}},
        {"Right", {VK_RIGHT, ""}},     {"Home", {VK_HOME, ""}},        {"End", {VK_END, ""}},
        {"Prior", {VK_PRIOR, ""}},     {"Page_Up", {VK_PRIOR, ""}},    {"Next", {VK_NEXT, ""}},
        {"Page_Down", {VK_NEXT, ""}},  {"period", {0xBE, "."}},        {"comma", {0xBC, ","}},
        {"minus", {0xBD, "-"}},        {"plus", {0xBB, "+"}},          {"equal", {0xBB, "="}},
        {"slash", {0xBF, "/"}},        {"apostrophe", {0xDE, "'"}},    {"question", {0xBF, "?"}},
        {"ampersand", {'7', "&"}},     {"Alt_L", {VK_MENU, ""}},       {"Alt_R", {VK_MENU, ""}},
    };
    return keys;
}

}  // namespace

std::optional<KeyPress> parseCombo(const std::string& combo) {
    KeyPress k;
    std::stringstream parts(combo);
    std::string part, key;
    while (std::getline(parts, part, '+')) {
        if (!key.empty()) {
            std::string m = key;
            for (char& c : m) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (m == "shift")
                k.modifiers |= win16::ModShift;
            else if (m == "ctrl" || m == "control")
                k.modifiers |= win16::ModCtrl;
            else if (m == "alt")
                k.modifiers |= win16::ModAlt;
            else
                return std::nullopt;
        }
        key = part;
    }
    if (key.empty()) return std::nullopt;
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
        char c = key[0];
        k.vk = uint16_t(std::toupper(static_cast<unsigned char>(c)));
        bool upper = std::isupper(static_cast<unsigned char>(c)) || (k.modifiers & win16::ModShift);
        if (std::isalpha(static_cast<unsigned char>(c)))
            c = char(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
        k.text = std::string(1, c);
    } else if (key.size() >= 2 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) {
        int n = std::stoi(key.substr(1));
        if (n < 1 || n > 12) return std::nullopt;
        k.vk = uint16_t(VK_F1 + n - 1);
    } else {
        auto it = namedKeys().find(key);
        if (it == namedKeys().end()) return std::nullopt;
        k.vk = it->second.vk;
        k.text = it->second.text;
    }
    // Alt itself holds Alt down while it is pressed.
    if (k.vk == VK_MENU) k.modifiers |= win16::ModAlt;
    // Ctrl with a key types nothing. With Alt a letter or digit types
    // nothing either (the key is the mnemonic); another character comes
    // along as the layout makes it, as the display driver passes it.
    bool alnum = k.text.size() == 1 && std::isalnum(static_cast<unsigned char>(k.text[0]));
    if ((k.modifiers & win16::ModCtrl) || ((k.modifiers & win16::ModAlt) && alnum)) k.text.clear();
    return k;
}

std::vector<win16::InputEvent> keyEvents(const KeyPress& key) {
    std::vector<win16::InputEvent> events;
    // A combination with Alt has the Alt key itself go down first and come
    // up last, as a keyboard gives them: Alt+key is then told from Alt
    // pressed alone, which puts the window in menu mode.
    const bool altAround = (key.modifiers & win16::ModAlt) && key.vk != VK_MENU;
    win16::InputEvent alt;
    alt.vk = VK_MENU;
    if (altAround) {
        alt.kind = win16::InputKind::KeyDown;
        alt.modifiers = win16::ModAlt;
        events.push_back(alt);
    }
    win16::InputEvent down;
    down.kind = win16::InputKind::KeyDown;
    down.vk = key.vk;
    down.modifiers = key.modifiers;
    events.push_back(down);
    if (!key.text.empty()) {
        win16::InputEvent t;
        t.kind = win16::InputKind::Text;
        t.text = key.text;
        t.modifiers = key.modifiers;
        events.push_back(t);
    }
    win16::InputEvent up = down;
    up.kind = win16::InputKind::KeyUp;
    // As the display driver reports it, Alt's release comes with Alt let go.
    if (key.vk == VK_MENU) up.modifiers &= ~unsigned(win16::ModAlt);
    events.push_back(up);
    if (altAround) {
        alt.kind = win16::InputKind::KeyUp;
        alt.modifiers = key.modifiers & ~unsigned(win16::ModAlt);
        events.push_back(alt);
    }
    return events;
}

}  // namespace drive
