// kalto-rc: compiles the subset of the Windows resource-script language that
// res/kalto.rc uses into C++ tables of win16/resources.h.
//
// Accepted: // and /* */ comments; the preprocessor lines #include "file"
// and <file> (of a C header, .h or .c, only the preprocessor lines count, as
// rc.exe reads them; <windows.h> is built in: its WS_, DS_, BS_, SS_, ES_,
// CBS_, LBS_ and ID names), #define NAME value, #undef, #ifdef, #ifndef,
// #else, #endif and #pragma once; NAME BITMAP "file"; NAME ICON "file"; NAME
// DIALOG x, y, cx, cy with STYLE, CAPTION and FONT, then BEGIN ... END (or
// { }) holding the usual control statements and CONTROL. Wherever a number
// stands, a defined name or an expression of them with | & + - ~ may stand.
// A definition is read where it is used: a string or a macro with
// parameters is an error only there. Texts are the script's UTF-8, stored as
// Windows-1252.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

// A fault in the script or in a file it names; what() is "file:line: message"
// (just "file: message" when no line applies).
class Error : public std::runtime_error {
public:
    Error(const std::string& file, int line, const std::string& message);
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

struct Control {
    int16_t id = 0;
    std::string idSpelling;  // the id as the script writes it: "IDC_SI", "-1"
    std::string className;   // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX" or as given to CONTROL
    std::string text;        // Windows-1252
    uint32_t style = 0;      // WS_CHILD | WS_VISIBLE included unless taken away with NOT
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    int line = 0;
};

struct Dialog {
    std::string name;  // upper case, or "#n" for a numeric name
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;   // Windows-1252, "" when none
    std::string fontName;  // Windows-1252, "" when no FONT statement
    int16_t pointSize = 0;
    std::vector<Control> controls;
    int line = 0;
};

struct FileResource {
    std::string name;                 // as for dialogs
    std::filesystem::path path;       // resolved against the script's folder
    std::vector<unsigned char> data;  // filled by loadFiles
    int line = 0;
};

struct Model {
    std::string sourceName;  // the script's name as given, for messages
    std::vector<Dialog> dialogs;
    std::vector<FileResource> bitmaps;
    std::vector<FileResource> icons;
    std::vector<std::filesystem::path> includedFiles;  // each once, in the order first read
};

// The text of a file an #include names; nullopt when there is none to read.
using SourceReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;
// A regular file of the disk.
std::optional<std::string> readSourceFile(const std::filesystem::path& path);

struct Options {
    std::vector<std::filesystem::path> includeDirs;  // searched in order after the including file's folder
    SourceReader readFile;                           // readSourceFile when empty
};

// Reads and parses a script; file resources are named but not read.
Model parse(const std::filesystem::path& rcFile, const Options& options = {});
// Parses script text; sourceName appears in messages, relative file names
// are resolved against baseDir.
Model parseText(std::string_view text, const std::string& sourceName, const std::filesystem::path& baseDir,
                const Options& options = {});
// Reads every bitmap and icon file of the model and checks its signature.
void loadFiles(Model& model);
// parse + loadFiles.
Model compile(const std::filesystem::path& rcFile, const Options& options = {});

// The C++ source defining win16::res::applicationResources() for the model.
std::string emit(const Model& model);
// A make rule naming what target was made from: the script, the files it
// includes and the bitmaps and icons, so that a build redoes it when one
// of them changes.
std::string depfile(const Model& model, const std::filesystem::path& script, const std::filesystem::path& target);

struct NamedConstant {
    std::string_view name;
    uint32_t value;
};
// The style names and dialog commands the scripts may use without defining
// them.
std::span<const NamedConstant> builtinConstants();

}  // namespace rc
