// The layouts of the two pictures, read back from their items as a viewer
// would see them: the scale from its labels, then every bar, line and range
// where its level puts it, nothing outside the picture, no text over another
// or over a bar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/kalto.h"
#include "report/picture.h"

namespace {

// The colour a rectangle shows: a hatch's background, or its fill.
COLORREF ShadeOf(const PICTITEM& item) { return item.fillStyle > PIC_FILL_SOLID ? item.hatchBack : item.fill; }

// One test parameter: the picture's size in pixels and the character cell its texts are measured
// with.
struct Size {
    int cx, cy;
    PICTMETRICS metrics;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter of a
// failing test, so it must stay in the namespace of Size.
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.cx << "x" << s.cy << " font " << s.metrics.charWidth << "x" << s.metrics.lineHeight;
}

const Size kSizes[] = {{320, 200, {6, 13}}, {640, 360, {7, 15}}, {1024, 600, {6, 13}}, {1600, 1200, {8, 16}}};

// Tells scale labels from the other texts: "80" and "-10" pass, while "1k" and "70.0 dBA" do not.
// A minus counts at the start alone, and an empty text is no number.
bool IsInteger(const char* text) {
    if (!*text) return false;
    for (const char* p = text; *p; p++)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || (*p == '-' && p == text))) return false;
    return true;
}

// Gives the item's box with right and bottom exclusive, whatever the order of its end points. A
// rectangle's larger coordinates are exclusive already, but a line includes both ends and needs
// one more: a level line at y 70 has top 70 and bottom 71.
RECT BoxOf(const PICTITEM& item, const PICTMETRICS& m) {
    RECT r;
    if (item.kind == PI_TEXT) {
        PictTextBox(&item, &m, &r);
    } else {
        r.left = std::min(item.x1, item.x2);
        r.right = std::max(item.x1, item.x2) + (item.kind == PI_LINE ? 1 : 0);
        r.top = std::min(item.y1, item.y2);
        r.bottom = std::max(item.y1, item.y2) + (item.kind == PI_LINE ? 1 : 0);
    }
    return r;
}

// Edges that merely touch do not overlap, since right and bottom are exclusive: 10 to 20 and 20 to
// 30 share no pixel.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Joins the texts in drawing order, each followed by a bar. A search for "BUONA|" therefore finds
// a text ending there, and one for "|...|" a whole text, provided it is not the first.
std::string Texts(const PICTURE& pic) {
    std::string s;
    for (int i = 0; i < pic.count; i++)
        if (pic.items[i].kind == PI_TEXT) (s += pic.items[i].text) += "|";
    return s;
}

// The right and bottom of a box are exclusive, so they may equal the picture's size: in a picture
// 320 wide, a box ending at 320 has its last pixel at 319.
void ExpectInside(const PICTURE& pic, const PICTMETRICS& m) {
    for (int i = 0; i < pic.count; i++) {
        const RECT r = BoxOf(pic.items[i], m);
        EXPECT_GE(r.left, 0) << "item " << i << " " << pic.items[i].text;
        EXPECT_GE(r.top, 0) << "item " << i << " " << pic.items[i].text;
        EXPECT_LE(r.right, pic.cx) << "item " << i << " " << pic.items[i].text;
        EXPECT_LE(r.bottom, pic.cy) << "item " << i << " " << pic.items[i].text;
    }
}

// The inner loop starts after i, so a pair is compared once and no text with itself.
void ExpectTextsApart(const PICTURE& pic, const PICTMETRICS& m) {
    for (int i = 0; i < pic.count; i++) {
        if (pic.items[i].kind != PI_TEXT) continue;
        for (int j = i + 1; j < pic.count; j++)
            if (pic.items[j].kind == PI_TEXT) {
                EXPECT_FALSE(Overlap(BoxOf(pic.items[i], m), BoxOf(pic.items[j], m)))
                    << "\"" << pic.items[i].text << "\" over \"" << pic.items[j].text << "\"";
            }
    }
}

// Only the sixteen colours of the display.
void ExpectDisplayColours(const PICTURE& pic) {
    static const COLORREF colours[] = {PIC_BLACK,    PIC_DARKRED,     PIC_DARKGREEN, PIC_DARKYELLOW,
                                       PIC_DARKBLUE, PIC_DARKMAGENTA, PIC_DARKCYAN,  PIC_LIGHTGRAY,
                                       PIC_DARKGRAY, PIC_RED,         PIC_GREEN,     PIC_YELLOW,
                                       PIC_BLUE,     PIC_MAGENTA,     PIC_CYAN,      PIC_WHITE};
    auto known = [&](COLORREF c) {
        for (COLORREF k : colours)
            if (k == c) return true;
        return false;
    };
    for (int i = 0; i < pic.count; i++) {
        const PICTITEM& item = pic.items[i];
        EXPECT_TRUE(known(item.pen)) << "item " << i;
        // A fill colour matters for filled rectangles alone. Lines, texts and unfilled rectangles
        // are held to the list by their pen.
        if (item.kind == PI_RECT && item.fillStyle != PIC_FILL_NONE) {
            EXPECT_TRUE(known(item.fill)) << "item " << i;
        }
    }
}

// A scale read back from its labels: level v at pixel a + (v - v0) * k.
struct Scale {
    // The slope k is in pixels per decibel, negative where higher levels lie further up. Left at
    // zero, at() gives the same pixel for every level.
    double v0 = 0, a = 0, k = 0;
    // The lowest and highest labelled levels, in decibels and not in pixels.
    int bottom = 0, top = 0;
    // With 40 labelled at y 300 and 100 at y 60, k is -240 / 60 = -4, and level 70 lies at 300 +
    // 30 * -4 = 180.
    double at(double v) const { return a + (v - v0) * k; }
};

TEST(Picture, ItemsKeepWhatTheyAreGivenAndLongTextsAreCut) {
    PICTURE pic;
    InitPicture(&pic, 100, 50);
    const std::string longText(PIC_TEXT_LEN + 20, 'x');
    // So many lines are added that the early ones must survive whatever growth the item array goes
    // through. Their x1 is their index, which makes a lost or moved item show.
    for (int i = 0; i < 200; i++) ASSERT_TRUE(AddPictLine(&pic, i, 1, i, 40, PS_DOT, 2, PIC_RED));
    ASSERT_TRUE(AddPictText(&pic, 3, 4, TA_RIGHT | TA_BOTTOM, TRUE, PIC_BLUE, longText.c_str()));
    ASSERT_TRUE(AddPictRect(&pic, 1, 2, 3, 4, PIC_FILL_HATCH(HS_CROSS), PIC_GREEN, PS_NULL, PIC_BLACK));
    ASSERT_EQ(pic.count, 202);
    EXPECT_EQ(pic.items[199].x1, 199);
    EXPECT_EQ(pic.items[199].penWidth, 2);
    EXPECT_EQ(pic.items[199].penStyle, PS_DOT);
    // Exactly PIC_TEXT_LEN characters are kept of a text 20 longer, and adding it still succeeds:
    // too long a text is cut, not refused.
    EXPECT_EQ(std::string(pic.items[200].text), longText.substr(0, PIC_TEXT_LEN));
    EXPECT_EQ(pic.items[200].align, TA_RIGHT | TA_BOTTOM);
    EXPECT_TRUE(pic.items[200].bold);
    // A hatch is stored as its GDI number plus one. ShadeOf depends on hatches comparing greater
    // than PIC_FILL_SOLID.
    EXPECT_EQ(pic.items[201].fillStyle, HS_CROSS + 1);
    EXPECT_EQ(pic.items[201].hatchBack, PIC_WHITE);
    FreePicture(&pic);
    // Freeing drops the items but keeps the size.
    EXPECT_EQ(pic.count, 0);
    EXPECT_EQ(pic.cx, 100);
}

// Printed in grey the ranges' colours come close: each range, and its swatch
// in the legend, has a fill (a hatch, or plain) of its own.
TEST(ComparePicture, TheRangesStayApartInGrey) {
    // One row is enough, since the ranges and their legend depend on the action level and not on
    // the rows.
    const COMPARISONROW rows[1] = {{0, CMP_RATED, 77.0, "BUONA."}};
    const COMPAREPICTURE data = {rows, 1, [](int, void*) -> LPCSTR { return "Cuffia"; }, nullptr, 85.0, nullptr, 0};
    const PICTMETRICS metrics = {7, 15};
    PICTURE pic;
    InitPicture(&pic, 640, ComparePictureHeight(&data, &metrics, 640));
    ASSERT_TRUE(LayoutComparePicture(&data, &metrics, &pic));
    // Both maps use the shade ShadeOf gives as key, so a range and its swatch meet under one
    // colour even when their hatch is drawn in another.
    std::map<COLORREF, int> swatches, bands;  // by colour, the fill style
    for (int i = 0; i < pic.count; i++) {
        const PICTITEM& it = pic.items[i];
        // White areas and the dark blue bars are no ranges. Of the rectangles left, the swatches
        // have an outline and the bands have none, which decides the map they go into.
        if (it.kind != PI_RECT || it.fill == PIC_WHITE || it.fill == PIC_DARKBLUE) continue;
        (it.penStyle == PS_SOLID ? swatches : bands)[ShadeOf(it)] = it.fillStyle;
    }
    // Four colours for five ranges: the acceptable one lies on both sides of the good one, and its
    // two bands share a key.
    ASSERT_EQ(swatches.size(), 4u) << "insufficient, acceptable, good, too high";
    // Comparing the maps checks both ways at once: no range without a swatch, no swatch without a
    // range, and the same fill style in both.
    EXPECT_EQ(bands, swatches);
    std::set<int> styles;
    for (const auto& [colour, style] : swatches) styles.insert(style);
    // A style used for two colours would collapse in the set and make it smaller than the map.
    EXPECT_EQ(styles.size(), swatches.size());
    FreePicture(&pic);
}

// Laid out again at a new size, a picture holds only the new layout.
TEST(Picture, ALayoutReplacesWhatThePictureHeld) {
    const BANDPICTURE data = {{80, 85, 90, 92, 88, 85, 80}, {10, 15, 20, 25, 30, 32, 30}, 70.0, 85.0};
    const PICTMETRICS m = {6, 13};
    PICTURE pic, fresh;
    InitPicture(&pic, 800, 600);
    ASSERT_TRUE(LayoutBandPicture(&data, &m, &pic));
    // The size is changed in place without freeing the picture, so the second layout itself has to
    // drop the items of the first.
    pic.cx = 400;
    pic.cy = 300;
    ASSERT_TRUE(LayoutBandPicture(&data, &m, &pic));
    InitPicture(&fresh, 400, 300);
    ASSERT_TRUE(LayoutBandPicture(&data, &m, &fresh));
    // The counts must agree before the bytes are compared, or memcmp could read past the shorter
    // array.
    ASSERT_EQ(pic.count, fresh.count);
    // The comparison takes in the unused end of each text and any padding, so it holds only while
    // new items start from the same bytes. An item field left unset would fail here.
    EXPECT_EQ(std::memcmp(pic.items, fresh.items, sizeof(PICTITEM) * static_cast<size_t>(pic.count)), 0);
    FreePicture(&pic);
    FreePicture(&fresh);
}

// ---- the octave-band picture ----------------------------------------------------------

struct BandData {
    const char* name;
    BANDPICTURE data;
    // The top is the exact end expected of the scale, while the bottom is the highest level at
    // which it may begin.
    int scaleBottom, scaleTop;
};

void PrintTo(const BandData& d, std::ostream* os) { *os << d.name; }

// The last two numbers of a picture's data are the ear level and the action level. In LoudAndQuiet
// the 8 kHz band decides the bottom: 80 with an A-weighting of -1.1 and less 40 is 38.9, so the
// scale has to start at 30 or lower.
const BandData kBandData[] = {
    {"Road", {{80, 85, 90, 92, 88, 85, 80}, {10, 15, 20, 25, 30, 32, 30}, 70.0, 85.0}, 40, 100},
    // The ear level just under the action level: their texts must part.
    {"CloseLines", {{95, 95, 95, 95, 95, 95, 95}, {14, 12, 12, 12, 14, 16, 18}, 84.0, 85.0}, 60, 100},
    {"LoudAndQuiet", {{110, 105, 100, 95, 90, 85, 80}, {5, 10, 20, 30, 35, 38, 40}, 89.0, 80.0}, 30, 100},
};

// Runs each test for every pairing of a size and a data set. SetUp lays the picture out and sorts
// what it finds into the scale and the two rows of bars, which the tests then compare with the
// levels.
class BandPictureTest : public ::testing::TestWithParam<std::tuple<Size, BandData>> {
protected:
    void SetUp() override {
        size_ = std::get<0>(GetParam());
        data_ = std::get<1>(GetParam());
        InitPicture(&pic_, size_.cx, size_.cy);
        ASSERT_TRUE(LayoutBandPicture(&data_.data, &size_.metrics, &pic_));
        // The expected levels come from the data and not from the picture: weighted_ is the noise
        // after A-weighting, under_ what is left of it beneath the protector.
        OctaveBandLevels(data_.data.noise, data_.data.attenuation, weighted_, under_);
        // The scale has to be read before the bars are gathered, because a bar is known by
        // standing on the scale's bottom.
        ReadScale();
        // The bars: rectangles standing on the scale's bottom, left to right.
        for (int i = 0; i < pic_.count; i++) {
            const PICTITEM& item = pic_.items[i];
            // The foot must be on the very pixel of the bottom level. This keeps out the legend's
            // swatches, which have the same colours as the bars.
            if (item.kind != PI_RECT || item.y2 != static_cast<int>(std::lround(scale_.at(scale_.bottom)))) continue;
            if (item.fill == PIC_LIGHTGRAY) noiseBars_.push_back(item);
            if (item.fill == PIC_BLUE) underBars_.push_back(item);
        }
    }
    // Also runs when an assertion in SetUp fails. InitPicture comes before the first of those, so
    // there is an initialised picture to free.
    void TearDown() override { FreePicture(&pic_); }

    // The labels right of the scale's ticks, centred on their lines.
    void ReadScale() {
        std::vector<std::pair<int, double>> labels;
        for (int i = 0; i < pic_.count; i++) {
            const PICTITEM& item = pic_.items[i];
            // TA_CENTER includes the bit of TA_RIGHT, so the alignment is masked with it and
            // compared whole. Testing the TA_RIGHT bit alone would let in centred band names such
            // as "125", which are integers too.
            if (item.kind == PI_TEXT && (item.align & TA_CENTER) == TA_RIGHT && IsInteger(item.text))
                labels.emplace_back(std::atoi(item.text), item.y1 + size_.metrics.lineHeight / 2);
        }
        ASSERT_GE(labels.size(), 2u) << Texts(pic_);
        scale_.v0 = labels.front().first;
        scale_.a = labels.front().second;
        // The slope is taken from the first and last labels, the widest span, so that rounding to
        // pixels weighs least. The loop below then holds the labels between them to the same
        // straight line.
        scale_.k = (labels.back().second - labels.front().second) / (labels.back().first - labels.front().first);
        scale_.bottom = labels.front().first;
        scale_.top = labels.front().first;
        for (auto& [v, y] : labels) {
            scale_.bottom = std::min(scale_.bottom, v);
            scale_.top = std::max(scale_.top, v);
            // One pixel is allowed, because a label's middle is found with half the line height
            // rounded down: 6 for a height of 13.
            EXPECT_NEAR(scale_.at(v), y, 1.0) << "label " << v << " off its line";
            EXPECT_EQ(v % 10, 0) << "a scale of whole tens";
        }
    }

    // Gives the first line of that colour in drawing order, or null. The pointer goes into the
    // picture's items and is good until they are laid out again or freed.
    const PICTITEM* Line(COLORREF pen) const {
        for (int i = 0; i < pic_.count; i++)
            if (pic_.items[i].kind == PI_LINE && pic_.items[i].pen == pen) return &pic_.items[i];
        return nullptr;
    }

    Size size_;
    BandData data_;
    PICTURE pic_;
    Scale scale_;
    double weighted_[OCTAVE_BANDS], under_[OCTAVE_BANDS];
    // Copies of the items in drawing order. The tests take the position in these as the band's
    // number.
    std::vector<PICTITEM> noiseBars_, underBars_;
};

TEST_P(BandPictureTest, TheScaleCoversTheLevelsInTens) {
    // The scale may start lower than asked, but it may not cut off the lowest bar.
    EXPECT_LE(scale_.bottom, data_.scaleBottom);
    EXPECT_EQ(scale_.top, data_.scaleTop);
    EXPECT_LT(scale_.k, 0.0) << "levels grow upward";
}

TEST_P(BandPictureTest, EachBandHasItsPairOfBarsAtItsLevels) {
    // The counts are asserted first, since the loop indexes both vectors by band.
    ASSERT_EQ(noiseBars_.size(), static_cast<size_t>(OCTAVE_BANDS)) << Texts(pic_);
    ASSERT_EQ(underBars_.size(), static_cast<size_t>(OCTAVE_BANDS));
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        // A bar's y1 is its top, the end that shows the level. One pixel is left for rounding.
        EXPECT_NEAR(noiseBars_[k].y1, scale_.at(weighted_[k]), 1.0) << "band " << k;
        EXPECT_NEAR(underBars_[k].y1, scale_.at(under_[k]), 1.0) << "band " << k;
        // The pair side by side, the bands in order.
        EXPECT_EQ(noiseBars_[k].x2, underBars_[k].x1);
        if (k > 0) {
            // The next pair may start right where the last one ended, but not before it.
            EXPECT_GT(noiseBars_[k].x1, underBars_[k - 1].x2 - 1);
        }
        EXPECT_GT(noiseBars_[k].x2, noiseBars_[k].x1);
    }
}

TEST_P(BandPictureTest, TheBandNamesStandUnderTheirBars) {
    static const char* const names[OCTAVE_BANDS] = {"125", "250", "500", "1k", "2k", "4k", "8k"};
    ASSERT_EQ(noiseBars_.size(), static_cast<size_t>(OCTAVE_BANDS));
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        const PICTITEM* label = nullptr;
        for (int i = 0; i < pic_.count; i++)
            if (pic_.items[i].kind == PI_TEXT && std::strcmp(pic_.items[i].text, names[k]) == 0) label = &pic_.items[i];
        ASSERT_NE(label, nullptr) << names[k];
        // Only the label's anchor is held to the pair's width, because the text itself may be
        // wider than narrow bars. Whether labels run into each other is checked by
        // NoTextCoversAnotherOrABar.
        EXPECT_GE(label->x1, noiseBars_[k].x1);
        EXPECT_LE(label->x1, underBars_[k].x2);
        EXPECT_GT(label->y1, noiseBars_[k].y2 - 1);
    }
}

TEST_P(BandPictureTest, TheEarAndActionLinesStandAtTheirLevelsWithTheirValues) {
    const PICTITEM* ear = Line(PIC_DARKBLUE);
    const PICTITEM* action = Line(PIC_RED);
    ASSERT_NE(ear, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(ear->y1, ear->y2);
    EXPECT_NEAR(ear->y1, scale_.at(data_.data.earLevel), 1.0);
    EXPECT_EQ(action->y1, action->y2);
    EXPECT_NEAR(action->y1, scale_.at(data_.data.actionLevel), 1.0);
    // The dashes keep the two lines apart where colour does not.
    EXPECT_EQ(action->penStyle, PS_DASH);

    char ear_text[LEVEL_TEXT_LEN], action_text[LEVEL_TEXT_LEN];
    FormatLevel(ear_text, data_.data.earLevel);
    FormatLevel(action_text, data_.data.actionLevel);
    const std::string texts = Texts(pic_);
    // Leading blanks from FormatLevel are skipped, so the value is looked for as "70.0 dBA"
    // whatever its padding.
    const std::string earValue = std::string(ear_text + std::strspn(ear_text, " ")) + " dBA";
    const std::string actionValue = std::string(action_text + std::strspn(action_text, " ")) + " dBA";
    // Name and value may be one text or two in a row, which Texts joins as "All'orecchio|70.0
    // dBA". Both forms are accepted.
    EXPECT_TRUE(texts.find("All'orecchio " + earValue) != std::string::npos ||
                texts.find("All'orecchio|" + earValue) != std::string::npos)
        << texts;
    EXPECT_TRUE(texts.find("Livello d'azione " + actionValue) != std::string::npos ||
                texts.find("Livello d'azione|" + actionValue) != std::string::npos)
        << texts;
    EXPECT_NE(texts.find("Rumore (ponderato A)|"), std::string::npos);
    EXPECT_NE(texts.find("Sotto il DPI|"), std::string::npos);
}

TEST_P(BandPictureTest, NothingLeavesThePicture) { ExpectInside(pic_, size_.metrics); }

TEST_P(BandPictureTest, NoTextCoversAnotherOrABar) {
    ExpectTextsApart(pic_, size_.metrics);
    for (int i = 0; i < pic_.count; i++) {
        if (pic_.items[i].kind != PI_TEXT) continue;
        for (const auto* bars : {&noiseBars_, &underBars_})
            for (const PICTITEM& bar : *bars)
                EXPECT_FALSE(Overlap(BoxOf(pic_.items[i], size_.metrics), BoxOf(bar, size_.metrics)))
                    << "\"" << pic_.items[i].text << "\" over a bar";
    }
}

TEST_P(BandPictureTest, UsesOnlyTheDisplaysColours) { ExpectDisplayColours(pic_); }

// Four sizes with three data sets make twelve runs of each test.
INSTANTIATE_TEST_SUITE_P(Sizes, BandPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kBandData)));

// The same data at two sizes: the bars keep their proportions.
TEST(BandPicture, BarsScaleWithThePicture) {
    const BANDPICTURE data = {{80, 85, 90, 92, 88, 85, 80}, {10, 15, 20, 25, 30, 32, 30}, 70.0, 85.0};
    const PICTMETRICS m = {6, 13};
    PICTURE small, large;
    // Both pictures have the same shape and the same font. The text takes a smaller share of the
    // large one, so its bars are not simply three times as tall, and their ratios are compared
    // instead.
    InitPicture(&small, 400, 300);
    InitPicture(&large, 1200, 900);
    ASSERT_TRUE(LayoutBandPicture(&data, &m, &small));
    ASSERT_TRUE(LayoutBandPicture(&data, &m, &large));
    auto heights = [](const PICTURE& p) {
        std::vector<int> h;
        // The least height of 20 leaves out the legend's blue swatch, which would otherwise count
        // as a bar.
        for (int i = 0; i < p.count; i++)
            if (p.items[i].kind == PI_RECT && p.items[i].fill == PIC_BLUE && p.items[i].y2 - p.items[i].y1 > 20)
                h.push_back(p.items[i].y2 - p.items[i].y1);
        return h;
    };
    // The 125 Hz level is 80 - 16.1 - 10 = 53.9, which is 13.9 above the bottom of 40, and the 1
    // kHz level is 27 above it. Their bars stand at about 1.94 to 1 at either size.
    const std::vector<int> hs = heights(small), hl = heights(large);
    ASSERT_EQ(hs.size(), hl.size());
    ASSERT_GE(hs.size(), 2u);
    // 2 kHz (59.2) against 1 kHz (67.0): bars from the scale's bottom of 40.
    for (size_t i = 1; i < hs.size(); i++)
        EXPECT_NEAR(static_cast<double>(hs[i]) / hs[0], static_cast<double>(hl[i]) / hl[0], 0.05);
    FreePicture(&small);
    FreePicture(&large);
}

// ---- the comparison picture ------------------------------------------------------------

struct Named {
    std::vector<std::string> names;
};

// The index is the row's own index field, not its place in the table. The text belongs to the
// Named passed as context and is valid while that is unchanged.
LPCSTR NameOf(int index, void* context) { return static_cast<Named*>(context)->names[index].c_str(); }

class ComparePictureTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        names_.names = {"Cuffia A", "Inserto B", "Tappo con un nome davvero troppo lungo per la colonna dei nomi",
                        "Cuffia D", "Senza SNR", "Cuffia F"};
        // With the action level of 85 these fall, in order, in the good, acceptable, too high and
        // insufficient ranges; the fifth has no level and the last is in the lower acceptable
        // range.
        const double levels[] = {77.0, 82.0, 60.0, 88.0, 0.0, 72.5};
        for (int i = 0; i < 6; i++) {
            COMPARISONROW row;
            row.index = i;
            row.status = i == 4 ? CMP_MISSING_DATA : CMP_RATED;
            row.earLevel = levels[i];
            row.rating = i == 4 ? CMP_MISSING_WORD : RatingWord(levels[i], 85.0);
            rows_.push_back(row);
        }
        // Taken after the last push_back, because growing rows_ may move its elements and leave
        // this pointer dangling.
        data_ = {rows_.data(), static_cast<int>(rows_.size()), NameOf, &names_, 85.0, nullptr, 0};
    }

    // The scale's labels under the plot, centred on their lines.
    Scale ReadScale(const PICTURE& pic) {
        std::vector<std::pair<int, int>> labels;
        for (int i = 0; i < pic.count; i++)
            if (pic.items[i].kind == PI_TEXT && (pic.items[i].align & TA_CENTER) == TA_CENTER &&
                IsInteger(pic.items[i].text))
                labels.emplace_back(std::atoi(pic.items[i].text), pic.items[i].x1);
        Scale s;
        // A function that returns a value cannot use ASSERT, so the failure is noted and an empty
        // scale returned. With fewer than two labels the slope would divide by zero.
        EXPECT_GE(labels.size(), 2u) << Texts(pic);
        if (labels.size() < 2) return s;
        s.v0 = labels.front().first;
        s.a = labels.front().second;
        // The positions are integers here, and without the cast the slope would be cut to whole
        // pixels per decibel.
        s.k = static_cast<double>(labels.back().second - labels.front().second) /
              (labels.back().first - labels.front().first);
        // Counts on the labels being added from the lowest level to the highest.
        s.bottom = labels.front().first;
        s.top = labels.back().first;
        return s;
    }

    Named names_;
    std::vector<COMPARISONROW> rows_;
    COMPAREPICTURE data_;
};

TEST_P(ComparePictureTest, ShowsEveryRowWhenGivenTheHeightItAsks) {
    const Size s = GetParam();
    PICTURE pic;
    // With the height it asks for the picture has room for all six rows, so no row may be left out
    // below.
    InitPicture(&pic, s.cx, ComparePictureHeight(&data_, &s.metrics, s.cx));
    ASSERT_TRUE(LayoutComparePicture(&data_, &s.metrics, &pic));
    const Scale scale = ReadScale(pic);

    // The ranges as bands, each from its lower bound to its upper one.
    struct Shade {
        COLORREF fill;
        // The bounds follow from the action level of 85: good is 5 to 10 below it, too high more
        // than 15 below. The two outer ranges have no bound of their own and run to the ends of
        // the scale.
        double low, high;
    } shades[] = {{PIC_RED, 85, static_cast<double>(scale.top)},
                  {PIC_GREEN, 75, 80},
                  {PIC_CYAN, static_cast<double>(scale.bottom), 70}};
    for (const Shade& shade : shades) {
        const PICTITEM* band = nullptr;
        // A band is taller than a line of text, which tells it from the legend's swatch of the
        // same colour.
        for (int i = 0; i < pic.count; i++)
            if (pic.items[i].kind == PI_RECT && ShadeOf(pic.items[i]) == shade.fill &&
                pic.items[i].y2 - pic.items[i].y1 > s.metrics.lineHeight)
                band = &pic.items[i];
        ASSERT_NE(band, nullptr);
        EXPECT_NEAR(band->x1, scale.at(shade.low), 1.0);
        EXPECT_NEAR(band->x2, scale.at(shade.high), 1.0);
    }
    int yellow = 0;
    for (int i = 0; i < pic.count; i++)
        if (pic.items[i].kind == PI_RECT && ShadeOf(pic.items[i]) == PIC_YELLOW &&
            pic.items[i].y2 - pic.items[i].y1 > s.metrics.lineHeight) {
            yellow++;
            // The left edge tells the two yellow bands apart: at 80 it must end at 85, otherwise
            // it must run from 70 to 75.
            const bool upper = std::fabs(pic.items[i].x1 - scale.at(80)) <= 1.0;
            EXPECT_NEAR(pic.items[i].x2, scale.at(upper ? 85 : 75), 1.0);
            if (!upper) {
                EXPECT_NEAR(pic.items[i].x1, scale.at(70), 1.0);
            }
        }
    EXPECT_EQ(yellow, 2) << "two acceptable ranges";

    // One bar a rated row, in order, ending at its level.
    std::vector<PICTITEM> bars;
    for (int i = 0; i < pic.count; i++)
        if (pic.items[i].kind == PI_RECT && pic.items[i].fill == PIC_DARKBLUE) bars.push_back(pic.items[i]);
    // Six rows but five bars: the row with missing data shows words in place of a bar.
    ASSERT_EQ(bars.size(), 5u);
    // Counts rated rows alone. The row's own number would be one too high after the row without a
    // bar.
    size_t b = 0;
    for (const COMPARISONROW& row : rows_) {
        if (row.status != CMP_RATED) continue;
        EXPECT_NEAR(bars[b].x2, scale.at(row.earLevel), 1.0) << "row " << row.index;
        if (b > 0) {
            EXPECT_GE(bars[b].y1, bars[b - 1].y2) << "rows in order";
        }
        EXPECT_GE(bars[b].y2 - bars[b].y1, 4);
        b++;
    }

    const std::string texts = Texts(pic);
    EXPECT_NE(texts.find("|dati insufficienti|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("72.5|"), std::string::npos) << texts;
    // The line for rows left out must not appear when all of them fit.
    EXPECT_EQ(texts.find("altri"), std::string::npos);
    for (const char* word : {"INSUFFICIENTE|", "ACCETTABILE|", "BUONA|", "TROPPO ALTA (IPERPROTEZIONE)|"})
        EXPECT_NE(texts.find(word), std::string::npos) << word;
    // The long name cut, its end marked.
    bool cut = false;
    for (int i = 0; i < pic.count; i++)
        if (pic.items[i].kind == PI_TEXT && std::strncmp(pic.items[i].text, "Tappo con", 9) == 0) {
            const size_t n = std::strlen(pic.items[i].text);
            // The shown name must be shorter than the real one and end in three dots. The match on
            // "Tappo con" ensures there are at least three characters to step back over.
            cut = n < names_.names[2].size() && std::strcmp(pic.items[i].text + n - 3, "...") == 0;
        }
    EXPECT_TRUE(cut) << texts;

    for (int i = 0; i < pic.count; i++) {
        if (pic.items[i].kind != PI_TEXT) continue;
        for (const PICTITEM& bar : bars) {
            EXPECT_FALSE(Overlap(BoxOf(pic.items[i], s.metrics), BoxOf(bar, s.metrics)))
                << "\"" << pic.items[i].text << "\" over a bar";
        }
    }
    ExpectInside(pic, s.metrics);
    ExpectTextsApart(pic, s.metrics);
    ExpectDisplayColours(pic);
    FreePicture(&pic);
}

TEST_P(ComparePictureTest, TellsHowManyRowsDidNotFit) {
    const Size s = GetParam();
    // Forty rows in the height of ten.
    std::vector<COMPARISONROW> many;
    for (int i = 0; i < 40; i++) many.push_back(rows_[static_cast<size_t>(i % 6)]);
    COMPAREPICTURE data = data_;
    data.rows = many.data();
    // The count of 10 serves only to get a height. It is put back to 40 before the layout, which
    // then has too little room.
    data.count = 10;
    const int cy = ComparePictureHeight(&data, &s.metrics, s.cx);
    data.count = 40;
    PICTURE pic;
    InitPicture(&pic, s.cx, cy);
    ASSERT_TRUE(LayoutComparePicture(&data, &s.metrics, &pic));
    const std::string texts = Texts(pic);
    // The notice takes the place of the tenth row: nine rows are shown and 40 - 9 = 31 are left.
    EXPECT_NE(texts.find("|... e altri 31 DPI|"), std::string::npos) << texts;
    int bars = 0, words = 0;
    for (int i = 0; i < pic.count; i++) {
        if (pic.items[i].kind == PI_RECT && pic.items[i].fill == PIC_DARKBLUE) bars++;
        if (pic.items[i].kind == PI_TEXT && std::strcmp(pic.items[i].text, CMP_MISSING_WORD) == 0) words++;
    }
    // A row shows either a bar or the missing-data words. The first nine are the six rows and then
    // the first three again: eight bars and one text.
    EXPECT_EQ(bars + words, 9);
    ExpectInside(pic, s.metrics);
    ExpectTextsApart(pic, s.metrics);
    FreePicture(&pic);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComparePictureTest, ::testing::ValuesIn(kSizes));

TEST(ComparePicture, AnEmptyComparisonSaysSo) {
    const PICTMETRICS m = {6, 13};
    // With a null context NameOf would fail, so this also requires that no name is asked for when
    // there are no rows.
    COMPAREPICTURE data = {nullptr, 0, NameOf, nullptr, 85.0, nullptr, 0};
    PICTURE pic;
    InitPicture(&pic, 400, ComparePictureHeight(&data, &m, 400));
    ASSERT_TRUE(LayoutComparePicture(&data, &m, &pic));
    EXPECT_NE(Texts(pic).find("Nessun DPI"), std::string::npos);
    ExpectInside(pic, m);
    FreePicture(&pic);
}

}  // namespace
