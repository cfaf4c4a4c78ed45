// The methods' arithmetic is built without fused multiply-add: fused, an HML
// PNR of m - slope * (d - 2) that lands on .5 in two roundings can land a
// hair off it in one, and round the other way. The build's own record of
// its commands shows how each file of the methods and of kalto-calc was
// compiled; the last -ffp-contract on a command line is the one that holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/file_contents.h"

namespace {

struct Command {
    std::string file, line;
};

// The "command" and "file" of each entry, in the order CMake writes them.
std::vector<Command> Commands(const std::string& json) {
    std::vector<Command> commands;
    const std::string commandKey = "\"command\": \"", fileKey = "\"file\": \"";
    for (size_t at = json.find(commandKey); at != std::string::npos; at = json.find(commandKey, at)) {
        at += commandKey.size();
        Command c;
        c.line = json.substr(at, json.find("\",\n", at) - at);
        const size_t file = json.find(fileKey, at);
        if (file == std::string::npos) break;
        c.file = json.substr(file + fileKey.size(), json.find('"', file + fileKey.size()) - file - fileKey.size());
        commands.push_back(c);
    }
    return commands;
}

std::string LastContraction(const std::string& line) {
    const std::string flag = "-ffp-contract=";
    const size_t at = line.rfind(flag);
    if (at == std::string::npos) return "";
    return line.substr(at + flag.size(), line.find(' ', at) - at - flag.size());
}

TEST(FloatContractionTest, EveryFileOfTheMethodsAndOfKaltoCalcIsBuiltWithItOff) {
    const auto json = fileContents(KALTO_BINARY_DIR "/compile_commands.json");
    ASSERT_TRUE(json) << "the build records no compile_commands.json";
    int checked = 0;
    for (const Command& c : Commands(*json)) {
        const bool methods =
            c.file.find(KALTO_SOURCE_DIR "/calc/") == 0 || c.file.find(KALTO_SOURCE_DIR "/tools/calc/") == 0;
        if (!methods) continue;
        EXPECT_EQ(LastContraction(c.line), "off") << c.file;
        checked++;
    }
    EXPECT_GT(checked, 0) << "no file of calc/ or tools/calc/ among the commands";
}

}  // namespace
