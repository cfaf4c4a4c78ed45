// kalto-drive's keys reach the driver as a keyboard gives them: Alt goes
// down before the key it modifies and comes up after it, so that Alt+key is
// told from Alt pressed and let go alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/drive/keys.h"
#include "win16/windows.h"

namespace {

using win16::InputKind;
using win16::ModAlt;

struct Event {
    InputKind kind;
    uint16_t vk;
    unsigned modifiers;
    std::string text;
    friend bool operator==(const Event&, const Event&) = default;
};
void PrintTo(const Event& e, std::ostream* os) {
    *os << (e.kind == InputKind::KeyDown ? "down "
            : e.kind == InputKind::KeyUp ? "up "
                                         : "text ")
        << e.vk << " mods " << e.modifiers << " \"" << e.text << "\"";
}

struct ComboCase {
    const char* name;
    const char* combo;
    std::vector<Event> events;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class DriveKeys : public ::testing::TestWithParam<ComboCase> {};

TEST_P(DriveKeys, ComeAsAKeyboardGivesThem) {
    const auto key = drive::parseCombo(GetParam().combo);
    ASSERT_TRUE(key);
    std::vector<Event> events;
    for (const win16::InputEvent& e : drive::keyEvents(*key)) events.push_back({e.kind, e.vk, e.modifiers, e.text});
    EXPECT_EQ(events, GetParam().events);
}

constexpr auto Down = InputKind::KeyDown;
constexpr auto Up = InputKind::KeyUp;
constexpr auto Text = InputKind::Text;

INSTANTIATE_TEST_SUITE_P(
    Table, DriveKeys,
    ::testing::Values(
        ComboCase{"PlainKey", "Return", {{Down, VK_RETURN, 0, ""}, {Up, VK_RETURN, 0, ""}}},
        // The letter types nothing with Alt: the key is the mnemonic.
        ComboCase{"AltLetter",
                  "alt+v",
                  {{Down, VK_MENU, ModAlt, ""}, {Down, 'V', ModAlt, ""}, {Up, 'V', ModAlt, ""}, {Up, VK_MENU, 0, ""}}},
        ComboCase{"AltSpace",
                  "alt+space",
                  {{Down, VK_MENU, ModAlt, ""},
                   {Down, VK_SPACE, ModAlt, ""},
                   {Text, 0, ModAlt, " "},
                   {Up, VK_SPACE, ModAlt, ""},
                   {Up, VK_MENU, 0, ""}}},
        ComboCase{
            "AltF4",
            "alt+F4",
            {{Down, VK_MENU, ModAlt, ""}, {Down, VK_F4, ModAlt, ""}, {Up, VK_F4, ModAlt, ""}, {Up, VK_MENU, 0, ""}}},
        // Alt alone: held while it is down, let go with its release.
        ComboCase{"LeftAltAlone", "Alt_L", {{Down, VK_MENU, ModAlt, ""}, {Up, VK_MENU, 0, ""}}},
        ComboCase{"RightAltAlone", "Alt_R", {{Down, VK_MENU, ModAlt, ""}, {Up, VK_MENU, 0, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
