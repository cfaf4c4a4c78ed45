// The layer's fonts: fontconfig finds the face, FreeType renders it once per
// Windows-1252 byte into 1-bit glyphs that are kept for the font's lifetime.
#include "win16/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "win16/kernel/codepage.h"

namespace win16 {
namespace {

constexpr int kDpi = 96;

// The Windows raster faces that dialogs and captions are drawn in. Where
// Debian's X11 bitmap faces (xfonts-100dpi) have one of the same design and
// width, it stands in at the same em height; else an outline face stands in
// at the em height that gives it the raster face's widths. Windows gives its
// face a cell a row or more taller (internal leading over the capitals),
// which the stand-in gets as blank rows above its own.
struct RasterFace {
    const char* family;
    int pixels;  // em height, as a LOGFONT asks for it
    bool bold;
    int cellHeight;       // tmHeight
    const char* standIn;  // the bitmap face, or nullptr where none is close enough
    int outlinePixels;    // the em height of an outline stand-in
    bool fixedPitch;      // every glyph as wide as every other
};
// The System font averages 8 pixels a letter as dialog base units count
// them. The 100dpi Helvetica Bold has it only at 11 pixels (a small face in
// a tall cell) or 14 (9 a letter: every caption and message box a ninth
// too wide); Liberation Sans Bold at 13 pixels has the System font's
// widths, and its stems stay two pixels wide (at 12 they hint to one, a
// regular face).
constexpr std::array<RasterFace, 3> kRasterFaces = {
    RasterFace{"MS Sans Serif", 11, false, 13, "Helvetica", 11, false},  // 8 pt: the dialog font
    RasterFace{"System", 14, true, 16, nullptr, 13, false},              // the System font of a VGA screen
    RasterFace{"Courier", 11, false, 13, "Courier", 11, true},           // 8 pt: text that keeps its columns
};

// Outline faces drawn to the metrics of the Windows faces, best first:
// where no raster stand-in is installed. The requested family itself is
// always accepted.
constexpr std::array<const char*, 5> kCompatibleFamilies = {
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
};
constexpr std::array<const char*, 5> kCompatibleFixedFamilies = {
    "Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace",
};

bool fixedPitchFamily(const std::string& family);

// A library's own function that frees what it made, as a deleter.
template <auto Free>
struct Freed {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};
using FtLibrary = std::unique_ptr<FT_LibraryRec_, Freed<FT_Done_FreeType>>;
using FtFace = std::unique_ptr<FT_FaceRec_, Freed<FT_Done_Face>>;
using FcConfigPtr = std::unique_ptr<FcConfig, Freed<FcConfigDestroy>>;
using FcPatternPtr = std::unique_ptr<FcPattern, Freed<FcPatternDestroy>>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, Freed<FcFontSetDestroy>>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, Freed<FcObjectSetDestroy>>;
using FcStrListPtr = std::unique_ptr<FcStrList, Freed<FcStrListDone>>;
using FcCharSetPtr = std::unique_ptr<FcCharSet, Freed<FcCharSetDestroy>>;

// Family names compare as fontconfig compares them: without case or blanks.
std::string familyKey(std::string_view name) {
    std::string k;
    for (char c : name)
        if (c != ' ') k += char(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

struct Candidate {
    std::string file;
    int index = 0;
    bool compatible = false;  // the requested family or a metric-compatible one
    bool fixedPitch = false;  // a raster stand-in whose cells must stay as they are
};

bool fixedPitchFamily(const std::string& family) {
    const std::string k = familyKey(family);
    return k == "courier" || k == "couriernew";
}

const RasterFace* rasterFaceFor(const FontRequest& r) {
    for (const RasterFace& f : kRasterFaces)
        if (familyKey(f.family) == familyKey(r.family) && f.pixels == r.pixels && f.bold == r.bold) return &f;
    return nullptr;
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Every character of Windows-1252, which a face must have to stand in.
FcCharSetPtr codePageCharacters() {
    FcCharSetPtr set(FcCharSetCreate());
    for (int b = 0x20; b <= 0xFF; ++b) {
        // The five bytes the page leaves unassigned stand for C1 controls.
        const char32_t u = cp1252ToUnicode(static_cast<unsigned char>(b));
        if (u != 0x7F && (u < 0x80 || u > 0x9F)) FcCharSetAddChar(set.get(), FcChar32(u));
    }
    return set;
}

// The bitmap stand-in for a raster face, when one is installed. Debian's
// fontconfig rejects bitmap faces for every program (70-no-bitmaps.conf), so
// they are looked for through a configuration of our own, without that
// rule, over the font directories the system's configuration names.
std::optional<Candidate> bitmapStandIn(FcConfig* system, const RasterFace& face) {
    // The same directories and caches as the system's, so that nothing is
    // scanned that its caches know already.
    std::string xml = "<fontconfig>";
    auto add = [&xml](const char* element, FcStrList* list) {
        for (FcChar8* d = list ? FcStrListNext(list) : nullptr; d; d = FcStrListNext(list))
            xml +=
                std::string("<") + element + ">" + xmlEscaped(reinterpret_cast<const char*>(d)) + "</" + element + ">";
    };
    FcStrListPtr dirs(FcConfigGetFontDirs(system));
    add("dir", dirs.get());
    FcStrListPtr caches(FcConfigGetCacheDirs(system));
    add("cachedir", caches.get());
    xml += "</fontconfig>";
    FcConfigPtr own(FcConfigCreate());
    if (!own || !FcConfigParseAndLoadFromMemory(own.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) ||
        !FcConfigBuildFonts(own.get()))
        return std::nullopt;
    FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.standIn));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcFalse);
    FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_PIXEL_SIZE, FC_WEIGHT, FC_SLANT, FC_CHARSET,
                                            static_cast<char*>(nullptr)));
    FcFontSetPtr set(FcFontList(own.get(), pattern.get(), objects.get()));
    if (!set) return std::nullopt;
    const FcCharSetPtr needed = codePageCharacters();
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        double pixels = 0;
        int weight = 0, slant = 0, index = 0;
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        if (FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch ||
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        const bool bold = weight >= FC_WEIGHT_BOLD;
        // The faces of one design come in one file per encoding: only one
        // that covers the whole code page will do (the Latin-1 ones lack the
        // quotes and the euro).
        if (int(pixels + 0.5) != face.pixels || bold != face.bold || slant != FC_SLANT_ROMAN ||
            !FcCharSetIsSubset(needed.get(), has))
            continue;
        return Candidate{reinterpret_cast<const char*>(file), index, true, face.fixedPitch};
    }
    return std::nullopt;
}

// Every outline face fontconfig offers for family, in its order of preference.
std::vector<Candidate> outlineCandidates(FcConfig* config, const FontRequest& request, std::string& error) {
    FcPatternPtr pattern(FcPatternCreate());
    auto addFamily = [&](const char* name) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    };
    const bool fixed = fixedPitchFamily(request.family);
    addFamily(request.family.c_str());
    for (const char* f : fixed ? kCompatibleFixedFamilies : kCompatibleFamilies) addFamily(f);
    addFamily(fixed ? "monospace" : "DejaVu Sans");
    addFamily(fixed ? "monospace" : "sans-serif");
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    FcFontSetPtr set(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!set || set->nfont == 0) {
        error = "fontconfig: no face for \"" + request.family + "\"";
        return {};
    }
    std::vector<std::string> accepted{familyKey(request.family)};
    for (const char* f : fixed ? kCompatibleFixedFamilies : kCompatibleFamilies) accepted.push_back(familyKey(f));

    std::vector<Candidate> out;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        // A bold request takes only bold faces: the regular one would be
        // the thin text the System font is not.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        if ((weight >= FC_WEIGHT_BOLD) != request.bold) continue;
        Candidate c;
        c.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
        FcChar8* name = nullptr;
        for (int n = 0; !c.compatible && FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            std::string key = familyKey(reinterpret_cast<const char*>(name));
            for (const std::string& a : accepted) c.compatible = c.compatible || key == a;
        }
        out.push_back(std::move(c));
    }
    if (out.empty()) error = "fontconfig: no scalable face for \"" + request.family + "\"";
    return out;
}

struct Glyph {
    int left = 0;  // from the pen position to the bitmap's first column
    int top = 0;   // from the baseline up to the bitmap's first row
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> ink;  // width * rows, 1 where the pixel is set
};

int roundUpDiv(long value, long divisor) { return int((value + divisor - 1) / divisor); }

class FreeTypeFont final : public Font {
public:
    // Opens the face of c at an em height of pixels: an outline face is
    // scaled to it, a bitmap face must have it. cellHeight, when taller than
    // the face's own cell, adds the difference as blank rows above.
    static std::unique_ptr<Font> load(const Candidate& c, const FontRequest& request, int cellHeight,
                                      std::string& error) {
        const int pixels = request.pixels;
        FT_Library rawLib = nullptr;
        if (FT_Init_FreeType(&rawLib) != 0) {
            error = "FreeType: cannot initialise";
            return nullptr;
        }
        FtLibrary lib(rawLib);  // declared before the face, so it is released after it
        FT_Face rawFace = nullptr;
        if (FT_New_Face(lib.get(), c.file.c_str(), c.index, &rawFace) != 0) {
            error = "FreeType: cannot open " + c.file;
            return nullptr;
        }
        FtFace face(rawFace);
        if (!sizeFace(face.get(), pixels)) {
            error = "FreeType: " + c.file + " has no size of " + std::to_string(pixels) + " pixels";
            return nullptr;
        }
        auto font = std::make_unique<FreeTypeFont>(c.file);
        font->em_ = pixels;
        font->bold_ = request.bold;
        font->fixedPitch_ = c.fixedPitch || fixedPitchFamily(request.family);
        font->setVerticalMetrics(face.get(), pixels);
        font->ascent_ += std::max(0, cellHeight - font->height());
        for (int b = 0; b < 256; ++b) font->glyphs_[size_t(b)] = renderGlyph(face.get(), static_cast<unsigned char>(b));
        int letters = 0;
        for (char ch = 'A'; ch <= 'Z'; ++ch) letters += font->glyph(ch).advance + font->glyph(char(ch + 32)).advance;
        font->averageWidth_ = (letters / 26 + 1) / 2;
        return font;
    }

    int height() const override { return ascent_ + descent_; }
    int ascent() const override { return ascent_; }
    int averageWidth() const override { return averageWidth_; }
    int emHeight() const override { return em_; }
    bool bold() const override { return bold_; }
    bool fixedPitch() const override { return fixedPitch_; }
    int maxWidth() const override {
        int widest = 0;
        for (int b = 0x20; b < 256; ++b) widest = std::max(widest, glyphs_[size_t(b)].advance);
        return widest;
    }

    int textWidth(std::string_view cp1252) const override {
        int w = 0;
        for (char ch : cp1252) w += glyph(ch).advance;
        return w;
    }

    int drawText(Surface& s, int x, int y, std::string_view cp1252, Color c, const Rect& clip) const override {
        const Rect area = clip.intersect(s.bounds());
        const int baseline = y + ascent_;
        int pen = x;
        for (char ch : cp1252) {
            const Glyph& g = glyph(ch);
            const int gx = pen + g.left;
            const int gy = baseline - g.top;
            const Rect cell = Rect{gx, gy, gx + g.width, gy + g.rows}.intersect(area);
            for (int py = cell.top; py < cell.bottom; ++py) {
                const uint8_t* src = g.ink.data() + size_t(py - gy) * size_t(g.width);
                Color* dst = s.row(py);
                for (int px = cell.left; px < cell.right; ++px)
                    if (src[px - gx]) dst[px] = c;
            }
            pen += g.advance;
        }
        return pen - x;
    }

    std::string faceFile() const override { return file_; }

    explicit FreeTypeFont(std::string file) : file_(std::move(file)) {}

private:
    const Glyph& glyph(char ch) const { return glyphs_[static_cast<unsigned char>(ch)]; }

    static bool sizeFace(FT_Face face, int pixels) {
        if (FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) == 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if ((face->available_sizes[i].y_ppem + 32) >> 6 == pixels) return FT_Select_Size(face, i) == 0;
        return false;
    }

    // tmAscent and tmDescent of a bitmap face are its own; those of an
    // outline face come from its Windows ascent and descent.
    // GDI rounds them to the nearest pixel (or takes a VDMX table); we round
    // them outward, as FreeType does for a hinted size: nothing the face
    // declares is clipped, and the metric-compatible face at 8 pt gets the
    // 13-pixel cell of the bitmap MS Sans Serif that dialogs are laid out for.
    void setVerticalMetrics(FT_Face face, int ppem) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long upem = face->units_per_EM;
        if (!FT_IS_SCALABLE(face)) {
            ascent_ = int(face->size->metrics.ascender >> 6);
            descent_ = int(-face->size->metrics.descender >> 6);
        } else if (os2 && os2->version != 0xFFFF && upem > 0 && os2->usWinAscent + os2->usWinDescent > 0) {
            ascent_ = roundUpDiv(long(os2->usWinAscent) * ppem, upem);
            descent_ = roundUpDiv(long(os2->usWinDescent) * ppem, upem);
        } else {
            ascent_ = int(face->size->metrics.ascender >> 6);
            descent_ = int(-face->size->metrics.descender >> 6);
        }
    }

    static Glyph renderGlyph(FT_Face face, unsigned char byte) {
        Glyph g;
        // A byte the face lacks shows its default glyph (index 0), as GDI does.
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp1252ToUnicode(byte)));
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        g.advance = int((slot->advance.x + 32) >> 6);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.ink.assign(size_t(g.width) * size_t(g.rows), 0);
        for (int r = 0; r < g.rows; ++r) {
            const unsigned char* line = bm.buffer + long(r) * bm.pitch;
            for (int col = 0; col < g.width; ++col) {
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col >> 3] & (0x80 >> (col & 7))) != 0
                                                                    : line[col] >= 128;
                g.ink[size_t(r) * size_t(g.width) + size_t(col)] = on ? 1 : 0;
            }
        }
        return g;
    }

    std::string file_;
    std::array<Glyph, 256> glyphs_;
    int ascent_ = 0;
    int descent_ = 0;
    int averageWidth_ = 0;
    int em_ = 0;
    bool bold_ = false;
    bool fixedPitch_ = false;
};

}  // namespace

std::unique_ptr<Font> Font::open(const std::string& family, int pointSize, std::string& error) {
    if (pointSize <= 0 || pointSize > 720) {
        error = "font size out of range: " + std::to_string(pointSize);
        return nullptr;
    }
    // A point size asks for that em height, rounded to whole pixels, as a
    // negative lfHeight does.
    return open(FontRequest{family, (pointSize * kDpi + 36) / 72, false}, error);
}

std::unique_ptr<Font> Font::open(const FontRequest& request, std::string& error) {
    if (request.pixels <= 0 || request.pixels > 960) {
        error = "font size out of range: " + std::to_string(request.pixels) + " pixels";
        return nullptr;
    }
    FcConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig: cannot load its configuration";
        return nullptr;
    }
    const RasterFace* raster = rasterFaceFor(request);
    const int cell = raster ? raster->cellHeight : 0;
    if (raster && raster->standIn) {
        if (auto standIn = bitmapStandIn(config.get(), *raster)) {
            std::string why;
            if (auto font = FreeTypeFont::load(*standIn, request, cell, why)) return font;
        }
    }
    FontRequest outline = request;
    if (raster) outline.pixels = raster->outlinePixels;
    std::vector<Candidate> faces = outlineCandidates(config.get(), outline, error);
    // The first metric-compatible face, or else whatever fontconfig prefers.
    for (bool wantCompatible : {true, false}) {
        for (const Candidate& c : faces) {
            if (wantCompatible && !c.compatible) continue;
            std::string why;
            if (auto font = FreeTypeFont::load(c, outline, cell, why)) return font;
            error = why;
        }
    }
    return nullptr;
}

}  // namespace win16
