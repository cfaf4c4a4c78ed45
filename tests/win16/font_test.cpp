#include "win16/gdi/font.h"

#include "win16/cp1252.h"
#include "win16/kernel/codepage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace win16 {
namespace {

constexpr Color kPaper = rgb(255, 255, 255);
constexpr Color kInk = rgb(0, 0, 0);

const char* const kQuestion1 =
    "Il lavoro si svolge in condizioni ambientali sfavorevoli (alte temperature e/o alti tassi d’umidità e "_cp
    "polverosità)?"_cp;

// The dialog font, opened once for the whole file.
const Font* dialogFont() {
    static const std::unique_ptr<Font> font = [] {
        std::string error;
        auto f = Font::open("MS Sans Serif", 8, error);
        if (!f) ADD_FAILURE() << "cannot open the dialog font: " << error;
        return f;
    }();
    return font.get();
}

// The smallest rectangle holding every pixel that is not paper.
Rect inkBounds(const Surface& s) {
    Rect r;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != kPaper) r = r.unite({x, y, x + 1, y + 1});
    return r;
}

int inkCount(const Surface& s, const Rect& area) {
    int n = 0;
    const Rect a = area.intersect(s.bounds());
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) n += s.pixel(x, y) != kPaper;
    return n;
}

Surface drawn(std::string_view text, const Rect& box, unsigned format, int width = 400, int height = 120) {
    Surface s(width, height, kPaper);
    layoutText(&s, *dialogFont(), text, box, format, kInk, s.bounds());
    return s;
}

// ---- the face and its metrics --------------------------------------------------

TEST(DialogFont, HasTheBaseUnitsOfMsSansSerif) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->averageWidth(), 6);
    EXPECT_EQ(f->height(), 13);
    EXPECT_GT(f->ascent(), 0);
    EXPECT_LT(f->ascent(), f->height());
}

// The fixed face keeps every cell as wide as every other, from its bitmap
// stand-in and from the outline face alike.
TEST(FixedFont, EveryCharacterIsAsWideAsEveryOther) {
    std::string error;
    auto f = Font::open(FontRequest{"Courier", 11, false}, error);
    ASSERT_NE(f, nullptr) << error;
    EXPECT_EQ(f->height(), 13);
    const int cell = f->textWidth("0");
    EXPECT_GT(cell, 4);
    for (const char* text : {"i", "W", "a", "f", "j", "|", " ", "\xe0"}) EXPECT_EQ(f->textWidth(text), cell) << text;
    EXPECT_EQ(f->textWidth("L' <= Lact-15"), 13 * cell);
}

TEST(SystemFont, HasTheCellAndTheWidthsOfTheSystemFont) {
    std::string error;
    auto f = Font::open(FontRequest{"System", 14, true}, error);
    ASSERT_NE(f, nullptr) << error;
    EXPECT_EQ(f->height(), 16);
    // Letters of 8 pixels on average, as dialog base units count them: 9
    // made every caption and message box a ninth wider than Windows draws it.
    EXPECT_EQ(f->averageWidth(), 8);
    EXPECT_EQ(f->height() - f->emHeight(), 3) << "the internal leading";
    EXPECT_GT(f->ascent(), 0);
    EXPECT_LT(f->ascent(), f->height());
    // Bold: the same text takes more ink than in the regular outline face
    // of that em height.
    auto regular = Font::open(FontRequest{"Liberation Sans", 14, false}, error);
    ASSERT_NE(regular, nullptr) << error;
    Surface bold(300, 20, kPaper), thin(300, 20, kPaper);
    f->drawText(bold, 0, 0, "Kalto - Quesito n. 1", kInk, bold.bounds());
    regular->drawText(thin, 0, 0, "Kalto - Quesito n. 1", kInk, thin.bounds());
    EXPECT_GT(inkCount(bold, bold.bounds()), inkCount(thin, thin.bounds()) * 5 / 4);
}

// ---- spacing: each glyph's own advance ---------------------------------------

struct SpacingCase {
    const char* name;
    FontRequest font;
    const char* text;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

// The columns from the pen position to the first and past the last ink of
// one character; an empty range for a blank.
std::pair<int, int> inkColumns(const Font& f, char c) {
    constexpr int kPen = 20;
    Surface s(80, 40, kPaper);
    f.drawText(s, kPen, 5, std::string_view(&c, 1), kInk, s.bounds());
    const Rect ink = inkBounds(s);
    return {ink.left - kPen, ink.right - kPen};
}

// The advance that the face file itself gives a Windows-1252 byte at the size
// the font is drawn at (a bitmap face has one size; an outline face is
// hinted to whole pixels at the font's em height).
class FaceAdvances {
public:
    FaceAdvances(const Font& f) {
        FT_Init_FreeType(&lib_);
        if (FT_New_Face(lib_, f.faceFile().c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (FT_IS_SCALABLE(face_))
            FT_Set_Pixel_Sizes(face_, 0, FT_UInt(f.emHeight()));
        else
            FT_Select_Size(face_, 0);
    }
    ~FaceAdvances() {
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    FaceAdvances(const FaceAdvances&) = delete;
    FaceAdvances& operator=(const FaceAdvances&) = delete;

    bool valid() const { return face_ != nullptr; }
    int of(char c) const {
        const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(cp1252ToUnicode(static_cast<unsigned char>(c))));
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return -1;
        return int((face_->glyph->advance.x + 32) >> 6);
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

class Spacing : public ::testing::TestWithParam<SpacingCase> {};

// A text is as wide as its glyphs' own advances add up to, at every prefix:
// no glyph is widened, no pair kerned, and nothing draws a letter away from
// where its advance leaves the pen ("sf avorevoli" was "sfavorevoli" with a
// column added after the "f").
TEST_P(Spacing, EachGlyphTakesItsOwnAdvance) {
    const SpacingCase& c = GetParam();
    std::string error;
    auto f = Font::open(c.font, error);
    ASSERT_NE(f, nullptr) << error;
    const FaceAdvances face(*f);
    ASSERT_TRUE(face.valid()) << f->faceFile();
    const std::string text = c.text;
    int sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        ASSERT_EQ(f->textWidth(std::string_view(&text[i], 1)), face.of(text[i])) << "'" << text[i] << "'";
        sum += face.of(text[i]);
        EXPECT_EQ(f->textWidth(std::string_view(text).substr(0, i + 1)), sum) << text.substr(0, i + 1);
    }
    // Drawn, each glyph's ink is where the advances before it put it.
    Surface whole(800, 40, kPaper), pieces(800, 40, kPaper);
    f->drawText(whole, 4, 4, text, kInk, whole.bounds());
    int pen = 4;
    for (char ch : text) pen += f->drawText(pieces, pen, 4, std::string_view(&ch, 1), kInk, pieces.bounds());
    EXPECT_TRUE(whole.data() == pieces.data());
}

// The blank between two letters of a word that showed a gap is only what the
// two glyphs' own bearings leave: one column at most.
TEST(DialogFont, NoGapInsideTheWordsThatShowedOne) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    for (std::string word : {"sfavorevoli", "polverosità)"_cp, "attrezzo"}) {
        int pen = 0, inkRight = 0;
        for (size_t i = 0; i < word.size(); ++i) {
            const auto [left, right] = inkColumns(*f, word[i]);
            if (i > 0) {
                EXPECT_LE(pen + left - inkRight, 1) << "gap before \"" << word.substr(i) << "\"";
            }
            inkRight = pen + right;
            pen += f->textWidth(std::string_view(&word[i], 1));
        }
    }
}

const FontRequest kDialog{"MS Sans Serif", 11, false};
const FontRequest kSystem{"System", 14, true};
const FontRequest kCourier{"Courier", 11, false};

INSTANTIATE_TEST_SUITE_P(
    Texts, Spacing,
    ::testing::Values(
        SpacingCase{"QuestionOne", kDialog, kQuestion1},
        SpacingCase{"QuestionTwo", kDialog, "Vi é esposizione ripetitiva a rumori di breve durata?"_cp},
        SpacingCase{"Prompt", kDialog, "Scegli il metodo di calcolo tra quelli evidenziati e clicca su Avanti"},
        SpacingCase{"Options", kDialog, "Scegli il livello d'azione (Lact) Imposta come livello predefinito"},
        SpacingCase{"Words", kDialog, "sfavorevoli attrezzo jury fatto"},
        SpacingCase{"Caption", kSystem, "Kalto - Scelta del metodo di calcolo"},
        SpacingCase{"MessageTitle", kSystem, "Errore nell'inserimento dei dati!"},
        SpacingCase{"MessageText", kSystem, "Inserire solo numeri, utilizzando il punto come separatore decimale."},
        SpacingCase{"Fixed", kCourier, "L' <= Lact-15 jf"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the apostrophe -----------------------------------------------------------

// The rows and columns of a glyph's ink, as '#' and '.'.
std::vector<std::string> inkRows(const Font& f, char c) {
    Surface s(40, 40, kPaper);
    f.drawText(s, 10, 10, std::string_view(&c, 1), kInk, s.bounds());
    const Rect ink = inkBounds(s);
    std::vector<std::string> rows;
    for (int y = ink.top; y < ink.bottom; ++y) {
        std::string row;
        for (int x = ink.left; x < ink.right; ++x) row += s.pixel(x, y) == kInk ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

class Apostrophe : public ::testing::TestWithParam<FontRequest> {};

// 0x27 is the straight apostrophe of "dell'Udito", every row of its ink in
// the same columns; 0x92, the right single quotation mark, stays curly.
TEST_P(Apostrophe, TheByte27IsStraightAnd92Curly) {
    std::string error;
    auto f = Font::open(GetParam(), error);
    ASSERT_NE(f, nullptr) << error;
    const std::vector<std::string> straight = inkRows(*f, '\x27');
    ASSERT_GE(straight.size(), 2u);
    for (const std::string& row : straight) EXPECT_EQ(row, straight.front()) << f->faceFile();
    EXPECT_EQ(straight.front().find('.'), std::string::npos) << "a bar without holes";
    const std::vector<std::string> curly = inkRows(*f, '\x92');
    ASSERT_FALSE(curly.empty());
    EXPECT_NE(curly.front(), curly.back()) << "the quotation mark curls";
}

INSTANTIATE_TEST_SUITE_P(Faces, Apostrophe, ::testing::Values(kDialog, kSystem, kCourier), [](const auto& info) {
    std::string name;
    for (char c : info.param.family)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

struct FaceCase {
    FontRequest request;
    const char* faceFile;  // the file name fontconfig must end up with
};
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << '"' << c.request.family << "\" " << c.request.pixels << (c.request.bold ? " bold" : "");
}

class FaceSelection : public ::testing::TestWithParam<FaceCase> {};

// The dialog font and Courier come from the X11 bitmap faces at their
// sizes, the System font from Liberation Sans Bold (no bitmap face has its
// widths); anything else from an outline face, metric-compatible first.
TEST_P(FaceSelection, PrefersTheBitmapStandInThenTheMetricCompatibleFace) {
    std::string error;
    auto f = Font::open(GetParam().request, error);
    ASSERT_NE(f, nullptr) << error;
    EXPECT_NE(f->faceFile().find(GetParam().faceFile), std::string::npos) << f->faceFile();
}

INSTANTIATE_TEST_SUITE_P(Families, FaceSelection,
                         ::testing::Values(FaceCase{{"MS Sans Serif", 11, false}, "/helvR08.pcf.gz"},
                                           FaceCase{{"ms sans serif", 11, false}, "/helvR08.pcf.gz"},
                                           FaceCase{{"System", 14, true}, "/LiberationSans-Bold.ttf"},
                                           FaceCase{{"Courier", 11, false}, "/courR08.pcf.gz"},
                                           FaceCase{{"Courier New", 13, false}, "/LiberationMono-Regular.ttf"},
                                           // Another size or weight of a raster face is no raster face of the layer.
                                           FaceCase{{"MS Sans Serif", 13, false}, "/LiberationSans-Regular.ttf"},
                                           FaceCase{{"MS Sans Serif", 11, true}, "/LiberationSans-Bold.ttf"},
                                           FaceCase{{"System", 14, false}, "/LiberationSans-Regular.ttf"},
                                           FaceCase{{"Microsoft Sans Serif", 11, false}, "/LiberationSans-Regular.ttf"},
                                           FaceCase{{"Arial", 11, false}, "/LiberationSans-Regular.ttf"},
                                           FaceCase{{"Liberation Sans", 14, true}, "/LiberationSans-Bold.ttf"},
                                           // A family that is installed is taken as asked.
                                           FaceCase{{"DejaVu Sans", 11, false}, "/DejaVuSans.ttf"},
                                           FaceCase{{"No Such Family", 11, false}, "/LiberationSans-Regular.ttf"}));

// Fontconfig told of no bitmap faces at all: the outline faces that stand in
// keep the cells dialogs and captions are laid out for.
class WithoutBitmapFaces : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kalto-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "cache");
        std::ofstream(dir_ / "fonts.conf") << "<fontconfig><dir>/usr/share/fonts/truetype</dir><cachedir>"
                                           << (dir_ / "cache").string() << "</cachedir></fontconfig>";
        const char* old = std::getenv("FONTCONFIG_FILE");
        if (old) saved_ = old;
        ::setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            ::setenv("FONTCONFIG_FILE", saved_->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::optional<std::string> saved_;
};

TEST_F(WithoutBitmapFaces, OutlineFacesKeepTheCells) {
    std::string error;
    auto dialog = Font::open(FontRequest{"MS Sans Serif", 11, false}, error);
    ASSERT_NE(dialog, nullptr) << error;
    EXPECT_NE(dialog->faceFile().find("/LiberationSans-Regular.ttf"), std::string::npos) << dialog->faceFile();
    EXPECT_EQ(dialog->averageWidth(), 6);
    EXPECT_EQ(dialog->height(), 13);
    auto system = Font::open(FontRequest{"System", 14, true}, error);
    ASSERT_NE(system, nullptr) << error;
    EXPECT_NE(system->faceFile().find("/LiberationSans-Bold.ttf"), std::string::npos) << system->faceFile();
    EXPECT_EQ(system->height(), 16);
    EXPECT_EQ(system->averageWidth(), 8);
    auto fixed = Font::open(FontRequest{"Courier", 11, false}, error);
    ASSERT_NE(fixed, nullptr) << error;
    EXPECT_NE(fixed->faceFile().find("/LiberationMono-Regular.ttf"), std::string::npos) << fixed->faceFile();
    EXPECT_EQ(fixed->textWidth("i"), fixed->textWidth("W"));
}

TEST(DialogFont, RefusesSizesItCannotDraw) {
    for (int size : {0, -8, 100000}) {
        std::string error;
        EXPECT_EQ(Font::open("MS Sans Serif", size, error), nullptr) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
}

TEST(DialogFont, WidthsAddUpWithoutKerning) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->textWidth(""), 0);
    const std::string q = kQuestion1;
    int previous = 0;
    for (size_t n = 1; n <= q.size(); ++n) {
        const int w = f->textWidth(std::string_view(q).substr(0, n));
        EXPECT_GT(w, previous) << "at " << n;
        previous = w;
    }
    for (const char* pair : {"AV", "To", "Wa", "LT", "ff"})
        EXPECT_EQ(f->textWidth(pair), f->textWidth(std::string_view(pair, 1)) + f->textWidth(pair + 1)) << pair;
    EXPECT_GT(f->textWidth("W"), f->textWidth("i"));
}

TEST(DialogFont, EveryAssignedByteHasAnAdvance) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        const char c = char(b);
        EXPECT_GT(f->textWidth(std::string_view(&c, 1)), 0) << std::hex << b;
    }
}

// The Windows-1252 bytes that are not Latin-1 must reach their own glyphs, not
// the default glyph that an unassigned byte gets.
TEST(DialogFont, LooksGlyphsUpThroughTheCodePage) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    auto glyph = [&](char c) {
        Surface s(20, 20, kPaper);
        f->drawText(s, 2, 2, std::string_view(&c, 1), kInk, s.bounds());
        return s.data();
    };
    const auto missing = glyph('\x81');
    for (char c : {'\x80', '\x8A', '\x92', '\x93', '\xE8', '\xE0'}) {
        const auto g = glyph(c);
        EXPECT_NE(g, missing) << std::hex << int(static_cast<unsigned char>(c));
        EXPECT_NE(g, std::vector<Color>(g.size(), kPaper)) << std::hex << int(static_cast<unsigned char>(c));
    }
}

TEST(DialogFont, DrawsMonochrome) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    Surface s(600, 20, kPaper);
    f->drawText(s, 1, 1, kQuestion1, kInk, s.bounds());
    int ink = 0;
    for (Color c : s.data()) {
        ASSERT_TRUE(c == kPaper || c == kInk) << std::hex << c;
        ink += c == kInk;
    }
    EXPECT_GT(ink, 200);
}

struct CellCase {
    const char* text;
    bool descends;  // has letters that go below the baseline
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GlyphPlacement : public ::testing::TestWithParam<CellCase> {};

// Text drawn at (x, y) stays inside its cell: y is the top of the line, the
// baseline is ascent() below it, descenders end inside height().
TEST_P(GlyphPlacement, StaysInsideTheLineCell) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const int x = 10, y = 20;
    Surface s(300, 60, kPaper);
    const int advance = f->drawText(s, x, y, GetParam().text, kInk, s.bounds());
    EXPECT_EQ(advance, f->textWidth(GetParam().text));
    const Rect ink = inkBounds(s);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.right, x + advance);
    EXPECT_GE(ink.top, y);
    EXPECT_LE(ink.bottom, y + f->height());
    if (GetParam().descends) {
        EXPECT_GT(ink.bottom, y + f->ascent());
    } else {
        EXPECT_EQ(ink.bottom, y + f->ascent());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphPlacement,
                         ::testing::Values(CellCase{"Kalto - Quesito n. 1", true}, CellCase{"KALTO", false},
                                           CellCase{"Avanti", false}, CellCase{"gjpqy", true},
                                           CellCase{"umidità"_cp, false}, CellCase{"(e/o)", true}));

struct ClipCase {
    Point at;
    Rect clip;
};

class DrawClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DrawClip, SetsPixelsOnlyInsideTheClip) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const ClipCase& c = GetParam();
    Surface s(120, 40, kPaper);
    f->drawText(s, c.at.x, c.at.y, "Il lavoro gjpqy È"_cp, kInk, c.clip);
    const Rect inside = c.clip.intersect(s.bounds());
    EXPECT_EQ(inkCount(s, s.bounds()), inkCount(s, inside));
    // The text covers every clip of the table that is not empty at least partly.
    if (!inside.empty()) {
        EXPECT_GT(inkCount(s, inside), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, DrawClip,
                         ::testing::Values(ClipCase{{5, 5}, {0, 0, 120, 40}}, ClipCase{{5, 5}, {10, 8, 30, 14}},
                                           ClipCase{{5, 5}, {0, 0, 20, 40}}, ClipCase{{5, 5}, {0, 12, 120, 40}},
                                           ClipCase{{5, 5}, {50, 50, 40, 40}},
                                           ClipCase{{-30, -6}, {-100, -100, 500, 500}},
                                           ClipCase{{100, 30}, {-100, -100, 500, 500}}));

// ---- layout --------------------------------------------------------------------

struct HeightCase {
    const char* text;
    unsigned format;
    int lines;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LayoutHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(LayoutHeight, CountsLines) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const HeightCase& c = GetParam();
    const Rect box{0, 0, 200, 100};
    EXPECT_EQ(layoutText(nullptr, *f, c.text, box, c.format, kInk, {}), c.lines * f->height()) << c.text;
    // Drawing lays out exactly as measuring does.
    Surface s(200, 100, kPaper);
    EXPECT_EQ(layoutText(&s, *f, c.text, box, c.format, kInk, s.bounds()), c.lines * f->height()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, LayoutHeight,
                         ::testing::Values(HeightCase{"", TextLeft, 0}, HeightCase{"Avanti", TextLeft, 1},
                                           HeightCase{"Avanti", TextSingleLine, 1}, HeightCase{"a\nb", TextLeft, 2},
                                           HeightCase{"a\r\nb", TextLeft, 2}, HeightCase{"a\rb", TextLeft, 2},
                                           HeightCase{"a\n\nb", TextLeft, 3},
                                           HeightCase{"a\r\n\r\nb", TextWordBreak, 3}, HeightCase{"a\n", TextLeft, 1},
                                           HeightCase{"a\nb", TextSingleLine, 1},
                                           HeightCase{"a\nb", TextSingleLine | TextWordBreak, 1},
                                           // Without word break a long line stays one line, however wide.
                                           HeightCase{kQuestion1, TextLeft, 1}, HeightCase{kQuestion1, TextCenter, 1}));

struct TemplateText {
    const char* text;
    int widthDu;
    int heightDu;
};
void PrintTo(const TemplateText& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TemplateTextFits : public ::testing::TestWithParam<TemplateText> {};

// The static texts of the dialogs, in their boxes: every line wraps inside the
// box width and every line's letters (down to the baseline) are inside the box.
TEST_P(TemplateTextFits, WrapsInsideItsBox) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const TemplateText& t = GetParam();
    const Rect box = Rect{0, 0, t.widthDu * f->averageWidth() / 4, t.heightDu * f->height() / 8}.offset(20, 10);
    Surface s(400, 140, kPaper);
    const int h = layoutText(&s, *f, t.text, box, TextLeft | TextWordBreak, kInk, s.bounds());
    EXPECT_LE(h - (f->height() - f->ascent()), box.height()) << t.text;
    const Rect ink = inkBounds(s);
    EXPECT_GE(ink.left, box.left) << t.text;
    EXPECT_LE(ink.right, box.right) << t.text;
    EXPECT_GE(ink.top, box.top - 1) << t.text;  // an accent on a capital may reach one row above the cell
    EXPECT_LE(ink.bottom, box.top + h) << t.text;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, TemplateTextFits,
    ::testing::Values(
        TemplateText{kQuestion1, 110, 35}, TemplateText{"Rispondi alla domanda e clicca sul tasto Avanti", 175, 10},
        TemplateText{"Vi é esposizione ripetitiva a rumori di breve durata?"_cp, 110, 35},
        TemplateText{
            "Scegli l'otoprotettore tra quelli appartenenti alle tipologie selezionate col segno di spunta:", 160, 20},
        TemplateText{"Se vuoi calcolare la protezione del DPI scelto clicca su Avanti, altrimenti clicca su Annulla",
                     175, 20},
        TemplateText{"Seleziona le informazioni disponibili sul rumore da attenuare:", 160, 20},
        TemplateText{"Per procedere col calcolo della protezione del DPI scelto clicca su Avanti", 175, 20},
        TemplateText{"E' possibile utilizzare uno dei seguenti metodi di calcolo:", 160, 20},
        TemplateText{"Scegli il metodo di calcolo tra quelli evidenziati e clicca su Avanti", 175, 15},
        TemplateText{"Inserire il livello equivalente di rumore espresso in dBC:", 120, 20},
        TemplateText{"Inserire il valore SNR dell'otoprotettore:", 120, 20},
        TemplateText{"Inserire il livello equivalente di rumore espresso in dBA:", 103, 20},
        TemplateText{"125 Hz", 25, 10}, TemplateText{"8 kHz", 23, 10}));

TEST(Layout, QuestionOneTakesAtMostFourLines) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const std::string q = kQuestion1;
    ASSERT_NE(q.find('\x92'), std::string::npos);  // the apostrophe of d'umidità, in Windows-1252
    const int h = layoutText(nullptr, *f, q, {0, 0, 165, 56}, TextWordBreak, kInk, {});
    EXPECT_GE(h, 3 * f->height());
    EXPECT_LE(h, 56);
}

TEST(Layout, BreaksAWordWiderThanTheBox) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const char* word = "Supercalifragilistichespiralidoso";
    const Rect box{10, 5, 50, 115};
    const Surface s = drawn(word, box, TextWordBreak);
    const int h = layoutText(nullptr, *f, word, box, TextWordBreak, kInk, {});
    EXPECT_GE(h, (f->textWidth(word) + box.width() - 1) / box.width() * f->height());
    const Rect ink = inkBounds(s);
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    // Even a box narrower than one letter shows one letter a line.
    EXPECT_EQ(layoutText(nullptr, *f, "abc", {0, 0, 1, 50}, TextWordBreak, kInk, {}), 3 * f->height());
}

TEST(Layout, BlanksAtABreakBelongToNoLine) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const int w = f->textWidth("Avanti");
    // Two words that each fill the box: the blanks between them vanish in
    // the break rather than opening a line of their own.
    EXPECT_EQ(layoutText(nullptr, *f, "Avanti     Avanti", {0, 0, w, 100}, TextWordBreak, kInk, {}), 2 * f->height());
    // Trailing blanks don't push a right-aligned line left, leading ones don't
    // indent the next line.
    const Surface right = drawn("Avanti     Avanti", {0, 0, w + 10, 100}, TextWordBreak | TextRight);
    EXPECT_GE(inkBounds(right).left, 10);
    const Surface left = drawn("Avanti     Avanti", {0, 0, w + 10, 100}, TextWordBreak | TextLeft);
    Surface secondLine(400, 120, kPaper);
    secondLine.blit(left, {0, f->height(), 400, 2 * f->height()}, {0, f->height()}, secondLine.bounds());
    EXPECT_EQ(inkBounds(secondLine).left, inkBounds(left).left);
}

class Alignment : public ::testing::TestWithParam<unsigned> {};

TEST_P(Alignment, PlacesTheLineInTheBox) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const unsigned format = GetParam();
    const Rect box{30, 10, 230, 50};
    const Surface s = drawn("Avanti", box, format);
    const Rect ink = inkBounds(s);
    ASSERT_FALSE(ink.empty());
    const int leftGap = ink.left - box.left;
    const int rightGap = box.right - ink.right;
    ASSERT_GE(leftGap, 0);
    ASSERT_GE(rightGap, 0);
    // The slack a glyph's side bearings leave.
    constexpr int kBearing = 2;
    if (format & TextCenter) {
        EXPECT_LE(std::abs(leftGap - rightGap), kBearing);
    } else if (format & TextRight) {
        EXPECT_LE(rightGap, kBearing);
    } else {
        EXPECT_LE(leftGap, kBearing);
    }
    if ((format & TextVCenter) && (format & TextSingleLine)) {
        const int top = box.top + (box.height() - f->height()) / 2;
        EXPECT_GE(ink.top, top);
        EXPECT_LE(ink.bottom, top + f->height());
        EXPECT_GT(ink.top, box.top + f->height() / 2);
    } else {
        EXPECT_LE(ink.bottom, box.top + f->height());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Alignment,
                         ::testing::Values(TextLeft, TextCenter, TextRight, TextCenter | TextWordBreak,
                                           TextRight | TextWordBreak, TextCenter | TextVCenter | TextSingleLine,
                                           TextLeft | TextVCenter | TextSingleLine,
                                           TextCenter | TextVCenter));  // VCenter alone does nothing

TEST(Layout, CentresEveryWrappedLineOnItsOwn) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const Rect box{10, 0, 14 + f->textWidth("Indietro e"), 100};
    const Surface s = drawn("Avanti\nIndietro e Annulla", box, TextCenter | TextWordBreak);
    for (int line = 0; line < 3; ++line) {
        Surface one(400, 120, kPaper);
        one.blit(s, {0, line * f->height(), 400, (line + 1) * f->height()}, {0, line * f->height()}, one.bounds());
        const Rect ink = inkBounds(one);
        EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), 2) << line;
    }
}

// The underline of a prefixed character: row baseline + 1, across its advance.
struct UnderlineCase {
    const char* text;
    const char* before;  // what precedes the underlined character on its line
    const char* marked;  // the underlined character
};
void PrintTo(const UnderlineCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MnemonicUnderline : public ::testing::TestWithParam<UnderlineCase> {};

TEST_P(MnemonicUnderline, UnderlinesThePrefixedCharacter) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const UnderlineCase& c = GetParam();
    const Rect box{10, 10, 300, 40};
    const Surface s = drawn(c.text, box, TextLeft);
    const int row = box.top + f->ascent() + 1;
    const int from = box.left + f->textWidth(c.before);
    const int to = from + f->textWidth(c.marked);
    for (int x = from; x < to; ++x) EXPECT_EQ(s.pixel(x, row), kInk) << c.text << " x=" << x;
    // Nothing else of the row is ink (none of these texts has descenders).
    EXPECT_EQ(inkCount(s, {0, row, s.width(), row + 1}), to - from) << c.text;
    // The characters themselves are drawn as the text without the marker.
    Surface plain(400, 120, kPaper);
    f->drawText(plain, box.left, box.top, stripMnemonic(c.text), kInk, plain.bounds());
    Surface withoutLine = s;
    withoutLine.fill({from, row, to, row + 1}, kPaper);
    EXPECT_EQ(withoutLine.data(), plain.data()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, MnemonicUnderline,
                         ::testing::Values(UnderlineCase{"&Si", "", "S"}, UnderlineCase{"A&vanti", "A", "v"},
                                           UnderlineCase{"SN&R", "SN", "R"}, UnderlineCase{"&Indietro", "", "I"},
                                           UnderlineCase{"&&&Annulla", "&", "A"}));

struct LiteralCase {
    const char* text;
    unsigned format;
    const char* shown;  // what must appear, with no underline
};
void PrintTo(const LiteralCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NoUnderline : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(NoUnderline, DrawsTheTextAsIs) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const LiteralCase& c = GetParam();
    const Surface s = drawn(c.text, {10, 10, 300, 40}, c.format);
    Surface plain(400, 120, kPaper);
    f->drawText(plain, 10, 10, c.shown, kInk, plain.bounds());
    EXPECT_EQ(s.data(), plain.data()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, NoUnderline,
                         ::testing::Values(LiteralCase{"&&x", TextLeft, "&x"}, LiteralCase{"&Si", TextNoPrefix, "&Si"},
                                           LiteralCase{"A&&B", TextLeft, "A&B"}, LiteralCase{"Fine&", TextLeft, "Fine"},
                                           LiteralCase{"&&", TextSingleLine, "&"},
                                           LiteralCase{"a && b", TextNoPrefix, "a && b"}));

TEST(Layout, UnderlinesOnTheLineTheWrapPutsTheCharacterOn) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const Rect box{10, 10, 10 + f->textWidth("Primo secondo"), 100};
    const Surface s = drawn("Primo secondo &terzo", box, TextWordBreak);
    const int line2 = box.top + f->height();
    const int row = line2 + f->ascent() + 1;
    const int w = f->textWidth("t");
    for (int x = box.left; x < box.left + w; ++x) EXPECT_EQ(s.pixel(x, row), kInk) << x;
    EXPECT_EQ(inkCount(s, {0, row, s.width(), row + 1}), w);
    EXPECT_EQ(inkCount(s, {0, box.top + f->ascent() + 1, s.width(), box.top + f->ascent() + 2}), 0);
}

TEST(Layout, DrawsOnlyInsideTheClip) {
    const Font* f = dialogFont();
    ASSERT_NE(f, nullptr);
    const Rect box{10, 10, 175, 66};
    for (const Rect clip : {Rect{30, 20, 90, 40}, Rect{0, 0, 400, 21}, Rect{0, 0, 40, 120}, Rect{}}) {
        Surface s(400, 120, kPaper);
        layoutText(&s, *f, "&Il lavoro si svolge in condizioni ambientali", box, TextWordBreak | TextCenter, kInk,
                   clip);
        EXPECT_EQ(inkCount(s, s.bounds()), inkCount(s, clip)) << clip.left << "," << clip.top;
    }
    // The underline is clipped too.
    Surface s(400, 120, kPaper);
    const int row = box.top + f->ascent() + 1;
    layoutText(&s, *f, "&Wagner", box, TextLeft, kInk, {0, 0, 400, row});
    EXPECT_EQ(inkCount(s, {0, row, 400, 120}), 0);
}

// ---- mnemonics -----------------------------------------------------------------

struct MnemonicCase {
    const char* text;
    char mnemonic;
    const char* stripped;
};
void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Mnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, ParsesThePrefix) {
    EXPECT_EQ(mnemonicOf(GetParam().text), GetParam().mnemonic) << GetParam().text;
    EXPECT_EQ(stripMnemonic(GetParam().text), GetParam().stripped) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Mnemonics,
    ::testing::Values(MnemonicCase{"&Si", 's', "Si"}, MnemonicCase{"A&vanti", 'v', "Avanti"},
                      MnemonicCase{"&&x", 0, "&x"}, MnemonicCase{"SN&R <corretto>", 'r', "SNR <corretto>"},
                      MnemonicCase{"", 0, ""}, MnemonicCase{"Avanti", 0, "Avanti"}, MnemonicCase{"Fine&", 0, "Fine"},
                      MnemonicCase{"&&&Annulla", 'a', "&Annulla"}, MnemonicCase{"a&b&c", 'b', "abc"},
                      MnemonicCase{"&?", '?', "?"}, MnemonicCase{"&1 kHz", '1', "1 kHz"},
                      MnemonicCase{"&È"_cp, "è"_cp[0], "È"_cp}, MnemonicCase{"&Ò"_cp, "ò"_cp[0], "Ò"_cp},
                      MnemonicCase{"&é"_cp, "é"_cp[0], "é"_cp}, MnemonicCase{"&Š"_cp, "š"_cp[0], "Š"_cp},
                      MnemonicCase{"&Œ"_cp, "œ"_cp[0], "Œ"_cp}, MnemonicCase{"&Ž"_cp, "ž"_cp[0], "Ž"_cp},
                      MnemonicCase{"&Ÿ"_cp, "ÿ"_cp[0], "Ÿ"_cp}, MnemonicCase{"&×"_cp, "×"_cp[0], "×"_cp},
                      MnemonicCase{"&ß"_cp, "ß"_cp[0], "ß"_cp}));

}  // namespace
}  // namespace win16
