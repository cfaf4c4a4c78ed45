// GDI, the level above KERNEL: the objects and device contexts (its tables),
// the fonts and the surfaces they draw on. It needs no window: the system
// colours, which belong to USER, reach it through a table that USER installs
// when it starts.
#pragma once

#include <memory>
#include <string>

#include "win16/gdi.h"
#include "win16/kernel/kernel_level.h"
#include "win16/running_level.h"

namespace win16 {

class Font;
class GdiTables;

class Gdi {
public:
    using Below = Kernel;

    struct Fonts {
        std::shared_ptr<const Font> dialog;  // "MS Sans Serif" 8 pt, of the dialogs and their controls
        std::shared_ptr<const Font> system;  // the bold System font, of captions and message texts
    };
    // A new GDI in place of the running one (the start-up's, and each test's
    // reset), with the dialog font and the System font opened. Null, with
    // error set to a sentence for the user, when a font can't be opened.
    static Gdi* start(std::string& error);
    static void stop() { RunningLevel<Gdi>::stop(); }
    static bool running() { return RunningLevel<Gdi>::running(); }
    static Gdi& get() { return RunningLevel<Gdi>::get("GDI"); }

    explicit Gdi(Fonts fonts);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    GdiTables& tables() { return *tables_; }
    const Font& font() const { return *fonts_.dialog; }  // the dialog font
    const Font& systemFont() const { return *fonts_.system; }

    // The colour of a system colour index (COLOR_x), as GetSysColor answers
    // it. The table is the level above's: until it installs one, every
    // system colour is black.
    using SystemColors = DWORD (*)(int index);
    void setSystemColors(SystemColors colors) { systemColors_ = colors; }
    DWORD systemColor(int index) const { return systemColors_ ? systemColors_(index) : 0; }

private:
    Fonts fonts_;
    std::unique_ptr<GdiTables> tables_;
    SystemColors systemColors_ = nullptr;
};

inline Gdi& gdi() { return Gdi::get(); }
inline GdiTables& gdiTables() { return gdi().tables(); }

}  // namespace win16
