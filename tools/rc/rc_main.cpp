// kalto-rc [-I DIR]... [--depfile FILE] SCRIPT.rc OUTPUT.cpp: compiles the
// resource script into C++. -I adds a folder where #include looks after the
// including file's own; --depfile writes the make rule of what the output
// was made from. A fault is printed as "file:line: message" and the exit
// code is 1, so the build stops there.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "rc_compiler.h"

namespace {

// Writes beside the target and renames, so an interrupted build never
// leaves half a file that looks up to date.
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

int usage() {
    std::cerr << "usage: kalto-rc [-I DIR]... [--depfile FILE] SCRIPT.rc OUTPUT.cpp\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    rc::Options options;
    std::filesystem::path depfile;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "-I" && hasValue)
            options.includeDirs.emplace_back(argv[++i]);
        else if (arg.starts_with("-I") && arg.size() > 2)
            options.includeDirs.emplace_back(arg.substr(2));
        else if (arg == "--depfile" && hasValue)
            depfile = argv[++i];
        else if (arg.starts_with("-"))
            return usage();
        else
            files.emplace_back(arg);
    }
    if (files.size() != 2) return usage();
    try {
        rc::Model model = rc::compile(files[0], options);
        writeFile(files[1], rc::emit(model));
        if (!depfile.empty()) writeFile(depfile, rc::depfile(model, files[0], files[1]));
    } catch (const rc::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << files[0].string() << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
