// kalto-rc: compiles the subset of the Windows resource-script language that
// res/kalto.rc uses into C++ tables of win16/resources.h.
//
// Accepted: // and /* */ comments; #define NAME numeric-expression; #include
// and #pragma lines (not followed: the WS_, DS_, BS_, SS_, ES_ and CBS_ names
// are built in); NAME BITMAP "file"; NAME ICON "file"; NAME DIALOG x, y, cx,
// cy with STYLE, CAPTION and FONT, then BEGIN ... END (or { }) holding the
// usual control statements and CONTROL. Texts are the script's UTF-8, stored
// as Windows-1252.
#pragma once

#include <cstdint>
#include <filesystem>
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
    std::string className;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX" or as given to CONTROL
    std::string text;       // Windows-1252
    uint32_t style = 0;     // WS_CHILD | WS_VISIBLE included unless taken away with NOT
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
};

// Reads and parses a script; file resources are named but not read.
Model parse(const std::filesystem::path& rcFile);
// Parses script text; sourceName appears in messages, relative file names
// are resolved against baseDir.
Model parseText(std::string_view text, const std::string& sourceName, const std::filesystem::path& baseDir);
// Reads every bitmap and icon file of the model and checks its signature.
void loadFiles(Model& model);
// parse + loadFiles.
Model compile(const std::filesystem::path& rcFile);

// The C++ source defining win16::res::applicationResources() for the model.
std::string emit(const Model& model);

struct NamedConstant {
    std::string_view name;
    uint32_t value;
};
// The style names the scripts may use without defining them.
std::span<const NamedConstant> builtinConstants();

}  // namespace rc
