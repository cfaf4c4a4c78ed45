// The reference that kalto-calc's reading of a data file is measured
// against: the same file read in one pass, by a reader that knows nothing
// but this file's shape, building the same list of protectors (each name in
// the index's order, each of the eleven values through ArchiveValueAsRead).
// Prints how many protectors it read and the sum of their values, so that
// its list can be checked against kalto-calc's.
//   one_pass_reader FILE
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archive/archive.h"

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each section's values as views into the text; the index by number.
    std::unordered_map<std::string_view, std::vector<std::pair<std::string_view, std::string_view>>> sections;
    std::vector<std::string_view> index;
    std::vector<std::pair<std::string_view, std::string_view>>* section = nullptr;
    bool inIndex = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (line.starts_with('[')) {
            const std::string_view name = line.substr(1, line.find(']') - 1);
            inIndex = name == "NOMEDPI";
            section = &sections[name];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (section == nullptr || equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (inIndex && key != "Ultimo") {
            const unsigned long number = std::strtoul(std::string(key).c_str(), nullptr, 10);
            if (number >= index.size()) index.resize(number + 1);
            index[number] = value;
        } else {
            section->emplace_back(key, value);
        }
    }
    std::vector<ProtectorRecord> protectors;
    double sum = 0;
    for (const std::string_view name : index) {
        if (name.empty()) continue;
        ProtectorRecord record{};
        std::memcpy(record.name, name.data(), std::min<std::size_t>(name.size(), PROTECTOR_NAME_LEN));
        const auto found = sections.find(name);
        for (int k = 0; k < PROTECTOR_VALUES; k++) {
            std::string value;
            if (found != sections.end()) {
                for (const auto& [key, text] : found->second) {
                    if (key == ProtectorKeys[k]) value = text;
                }
            }
            SetProtectorValue(&record, k, ArchiveValueAsRead(value.c_str()));
            sum += GetProtectorValue(&record, k);
        }
        protectors.push_back(record);
    }
    std::printf("%zu protectors, values summing to %.1f\n", protectors.size(), sum);
    return 0;
}
