// What must hold after every action, whatever the user did: one step dialog
// at a time, the answers and the method as the steps shown rely on them, a
// selected protector either empty or complete, and a data file that is still
// a profile file.
#pragma once

#include <optional>
#include <string>

namespace soak {

// The first invariant that does not hold, in words; nothing when all hold.
std::optional<std::string> brokenInvariant(const std::string& dataFile);

// The step whose dialog is shown, or 0.
int shownStep();

// The same of the data file alone: a missing file holds; otherwise every
// line is blank, a comment, a [section] or a key=value, with no NUL byte.
std::optional<std::string> brokenDataFile(const std::string& dataFile);

}  // namespace soak
