// The make rule of what a compiled script was made from.
#include <sstream>

#include "rc_compiler.h"

namespace rc {
namespace {

// A path as make reads it in a rule: a blank, '#' and '$' are escaped.
std::string makePath(const std::filesystem::path& p) {
    std::string out;
    for (char c : p.string()) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

std::string depfile(const Model& model, const std::filesystem::path& script, const std::filesystem::path& target) {
    std::ostringstream o;
    o << makePath(target) << ":";
    auto prerequisite = [&o](const std::filesystem::path& p) { o << " \\\n  " << makePath(p); };
    prerequisite(script);
    for (const std::filesystem::path& p : model.includedFiles) prerequisite(p);
    for (const auto* list : {&model.bitmaps, &model.icons})
        for (const FileResource& r : *list) prerequisite(r.path);
    o << "\n";
    return o.str();
}

}  // namespace rc
