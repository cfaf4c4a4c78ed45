// The user's own store of profile files. A program installed where its
// users may not write (/usr/bin) would lose every change of a profile file
// kept beside it; as Windows does for old programs that write beside
// themselves, each user then gets a copy of that file in a folder of their
// own, which the profile functions read and write instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The user's folder, as the system spells it: $XDG_DATA_HOME/kalto when that is an absolute path,
// else $HOME/.local/share/kalto; nothing when neither can be named.
std::optional<std::string> userStoreFolder();

// Where the user's copy of the profile file at path (a layer path, as the
// answer) is kept, or nothing when
// the file stays where it is: its folder is writable by this user (asked
// with the effective ids), or missing (a write then fails as it always did),
// or the user has no folder to keep a copy in.
std::optional<std::string> userCopyOf(std::string_view path);

// Makes folder (a system path) and any folder above it that is missing, each for this user
// alone (0700). Returns 0, or the errno that stopped it.
int makeUserFolder(const std::string& folder);

}  // namespace win16
