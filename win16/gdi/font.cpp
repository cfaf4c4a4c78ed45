// The dialog font: fontconfig finds the face, FreeType renders it once per
// Windows-1252 byte into 1-bit glyphs that are kept for the font's lifetime.
#include "win16/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

#include "win16/kernel/codepage.h"

namespace win16 {
namespace {

constexpr int kDpi = 96;

// Faces drawn to the metrics of the Windows sans serif faces, best first. The
// requested family itself is always accepted.
constexpr std::array<const char*, 5> kCompatibleFamilies = {
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
};

struct FtLibraryDeleter {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FtFaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
struct FcConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FtLibrary = std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter>;
using FtFace = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigDeleter>;
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFontSetDeleter>;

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
};

// Every face fontconfig offers for family, in its order of preference.
std::vector<Candidate> candidates(const std::string& family, std::string& error) {
    FcConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig: cannot load its configuration";
        return {};
    }
    FcPatternPtr pattern(FcPatternCreate());
    auto addFamily = [&](const char* name) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    };
    addFamily(family.c_str());
    for (const char* f : kCompatibleFamilies) addFamily(f);
    addFamily("DejaVu Sans");
    addFamily("sans-serif");
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    FcFontSetPtr set(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!set || set->nfont == 0) {
        error = "fontconfig: no face for \"" + family + "\"";
        return {};
    }
    std::vector<std::string> accepted{familyKey(family)};
    for (const char* f : kCompatibleFamilies) accepted.push_back(familyKey(f));

    std::vector<Candidate> out;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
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
    if (out.empty()) error = "fontconfig: no scalable face for \"" + family + "\"";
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
    static std::unique_ptr<Font> load(const Candidate& c, int pointSize, std::string& error) {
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
        if (!FT_IS_SCALABLE(face.get())) {
            error = "FreeType: " + c.file + " is not scalable";
            return nullptr;
        }
        // A point size asks for that em height, rounded to whole pixels, as
        // a negative lfHeight does.
        const int ppem = (pointSize * kDpi + 36) / 72;
        if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(ppem)) != 0) {
            error = "FreeType: cannot size " + c.file;
            return nullptr;
        }
        auto font = std::make_unique<FreeTypeFont>(c.file);
        font->setVerticalMetrics(face.get(), ppem);
        for (int b = 0; b < 256; ++b) font->glyphs_[size_t(b)] = renderGlyph(face.get(), static_cast<unsigned char>(b));
        int letters = 0;
        for (char ch = 'A'; ch <= 'Z'; ++ch) letters += font->glyph(ch).advance + font->glyph(char(ch + 32)).advance;
        font->averageWidth_ = (letters / 26 + 1) / 2;
        return font;
    }

    int height() const override { return ascent_ + descent_; }
    int ascent() const override { return ascent_; }
    int averageWidth() const override { return averageWidth_; }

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

    // tmAscent and tmDescent come from the face's Windows ascent and descent.
    // GDI rounds them to the nearest pixel (or takes a VDMX table); we round
    // them outward, as FreeType does for a hinted size: nothing the face
    // declares is clipped, and the metric-compatible face at 8 pt gets the
    // 13-pixel cell of the bitmap MS Sans Serif that dialogs are laid out for.
    void setVerticalMetrics(FT_Face face, int ppem) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long upem = face->units_per_EM;
        if (os2 && os2->version != 0xFFFF && upem > 0 && os2->usWinAscent + os2->usWinDescent > 0) {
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
};

}  // namespace

std::unique_ptr<Font> Font::open(const std::string& family, int pointSize, std::string& error) {
    if (pointSize <= 0 || pointSize > 720) {
        error = "font size out of range: " + std::to_string(pointSize);
        return nullptr;
    }
    std::vector<Candidate> faces = candidates(family, error);
    // The first metric-compatible face, or else whatever fontconfig prefers.
    for (bool wantCompatible : {true, false}) {
        for (const Candidate& c : faces) {
            if (wantCompatible && !c.compatible) continue;
            std::string why;
            if (auto font = FreeTypeFont::load(c, pointSize, why)) return font;
            error = why;
        }
    }
    return nullptr;
}

}  // namespace win16
