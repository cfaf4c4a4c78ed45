#include "win16/user/desktop_title.h"

#include <string_view>

namespace win16 {

namespace {

constexpr std::string_view kProgram = "Kalto";

}  // namespace

std::string desktopTitle(const std::vector<TitleLink>& chain) {
    size_t owner = 0;
    while (owner < chain.size() && chain[owner].messageBox) ++owner;
    if (owner < chain.size() && !chain[owner].caption.empty()) return chain[owner].caption;
    // The outermost box, the one asked for over a window without a caption.
    const std::string box = owner > 0 ? chain[owner - 1].caption : std::string();
    if (box.empty()) return std::string(kProgram);
    if (box.starts_with(kProgram)) return box;
    return std::string(kProgram) + " - " + box;
}

}  // namespace win16
