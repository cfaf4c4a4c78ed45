#include "win16/gdi/gdi_level.h"

#include <string>
#include <utility>
#include <vector>

#include "win16/gdi/font.h"
#include "win16/gdi/gdi_tables.h"

namespace win16 {
namespace {

// 8 pt at 96 dpi; the System font of a VGA screen has a 16-pixel cell on
// an em of 14.
constexpr int kDialogFontPixels = 11;
constexpr int kSystemFontPixels = 14;

// A font never changes once opened: every GDI of the process (a test starts
// one per case) shares the faces opened for the first.
std::shared_ptr<const Font> openFont(const FontRequest& request, const char* role, std::string& error) {
    static std::vector<std::pair<std::string, std::shared_ptr<const Font>>> opened;
    const std::string key = request.family + "/" + std::to_string(request.pixels) + (request.bold ? "b" : "");
    for (const auto& [k, font] : opened)
        if (k == key) return font;
    std::string why;
    std::shared_ptr<const Font> font = Font::open(request, why);
    if (!font) {
        error = std::string("cannot open ") + role + ": " + why;
        return nullptr;
    }
    opened.emplace_back(key, font);
    return font;
}

}  // namespace

Gdi* Gdi::start(std::string& error) {
    stop();
    Fonts fonts;
    fonts.dialog = openFont({"MS Sans Serif", kDialogFontPixels, false}, "the dialog font", error);
    if (fonts.dialog) fonts.system = openFont({"System", kSystemFontPixels, true}, "the System font", error);
    if (!fonts.system) return nullptr;
    return &RunningLevel<Gdi>::replace(std::move(fonts));
}

Gdi::Gdi(Fonts fonts) : fonts_(std::move(fonts)), tables_(std::make_unique<GdiTables>()) {}

Gdi::~Gdi() = default;

}  // namespace win16
