// What a command prints on its standard output, for the tests that run
// kalto-calc as a user would.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// The command's output and its status as pclose gives it.
inline std::string Piped(const std::string& command, int* status) {
    std::string out;
    *status = -1;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
        *status = pclose(p);
    }
    return out;
}

inline std::string Output(const std::string& command) {
    int status;
    return Piped(command, &status);
}

// Its standard output, its standard error (through errorFile) and its exit
// status.
struct CommandResult {
    std::string out, err;
    int status = -1;
};

inline CommandResult RunCommand(const std::string& command, const std::string& errorFile) {
    CommandResult result;
    int status;
    result.out = Piped(command + " 2>" + errorFile, &status);
    result.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    err << std::ifstream(errorFile, std::ios::binary).rdbuf();
    result.err = err.str();
    return result;
}
