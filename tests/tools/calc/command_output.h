// What a command prints on its standard output, for the tests that run
// kalto-calc as a user would.
#pragma once

#include <cstdio>
#include <string>

inline std::string Output(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}
