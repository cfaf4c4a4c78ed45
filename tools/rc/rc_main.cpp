// kalto-rc SCRIPT.rc OUTPUT.cpp: compiles the resource script into C++.
// A fault is printed as "file:line: message" and the exit code is 1, so the
// build stops there.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "rc_compiler.h"

namespace {

// Writes beside the target and renames, so an interrupted build never
// leaves half a source file that looks up to date.
void writeFile(const std::filesystem::path& out, const std::string& text) {
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        f.flush();
        if (!f) throw rc::Error(out.string(), 0, "cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw rc::Error(out.string(), 0, "cannot write the output file");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kalto-rc SCRIPT.rc OUTPUT.cpp\n";
        return 2;
    }
    try {
        rc::Model model = rc::compile(argv[1]);
        writeFile(argv[2], rc::emit(model));
    } catch (const rc::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
