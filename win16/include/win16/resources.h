// The application's resources as the resource compiler emits them: dialog
// templates and the bytes of bitmaps and icons, looked up by name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win16::res {

struct DialogItem {
    int16_t id;
    const char* className;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX"
    const char* text;       // Windows-1252
    uint32_t style;         // full window style, WS_CHILD | WS_VISIBLE included
    int16_t x, y, cx, cy;   // dialog units
};

struct DialogTemplate {
    const char* name;  // e.g. "IDD_STEP1"
    uint32_t style;
    int16_t x, y, cx, cy;  // dialog units
    const char* caption;   // Windows-1252, "" when none
    const char* fontName;  // "" when no FONT statement
    int16_t pointSize;
    const DialogItem* items;
    size_t itemCount;
};

struct BinaryResource {
    const char* name;  // e.g. "KALTO_BMP"
    const unsigned char* data;
    size_t size;
};

struct ResourceSet {
    const DialogTemplate* dialogs;
    size_t dialogCount;
    const BinaryResource* bitmaps;  // BMP files, as stored on disk
    size_t bitmapCount;
    const BinaryResource* icons;  // ICO files, as stored on disk
    size_t iconCount;
};

// Defined by the compiled resource script linked into the program.
const ResourceSet& applicationResources();

}  // namespace win16::res
