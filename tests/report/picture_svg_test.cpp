// The SVG of a picture: well-formed, the picture's size, each item as GDI
// draws it, every text escaped.
#include <gtest/gtest.h>

#include <string>

#include "report/report.h"
#include "tests/report/xml_check.h"

namespace {

// Writes the picture into a new REPORTTEXT and takes a copy before the buffer is freed, so the
// result outlives it. The prefix goes in front of the pattern ids: "fig1" gives "fig1-h1".
std::string Svg(const PICTURE& pic, const char* prefix = "p") {
    REPORTTEXT out;
    InitReportText(&out);
    WritePictureSvg(&pic, prefix, &out);
    EXPECT_TRUE(out.ok);
    std::string s(out.text ? out.text : "", out.length);
    FreeReportText(&out);
    return s;
}

// The other tests here rest on Check, so it is tried first on one good text and on nine that each
// break one rule, such as a repeated attribute or a second root.
TEST(XmlCheck, FindsWhatIsNotWellFormed) {
    struct {
        const char* text;
        bool good;
    } cases[] = {{"<a><b x=\"1\"/>t &amp; &#60; &#x3C;</a>", true},
                 {"<a><b></a></b>", false},
                 {"<a>x < y</a>", false},
                 {"<a>R&D</a>", false},
                 {"<a x=\"1\" x=\"2\"/>", false},
                 {"<a x=1/>", false},
                 {"<a/><b/>", false},
                 {"<a>\x01</a>", false},
                 {"<a>", false},
                 {"<a y=\"<\"/>", false}};
    // Check answers with a message, and an empty one means well-formed.
    for (const auto& c : cases) EXPECT_EQ(xml_check::Check(c.text).empty(), c.good) << c.text;
}

TEST(PictureSvg, TheItemsAsSvgElements) {
    PICTURE pic;
    InitPicture(&pic, 200, 100);
    // Set by hand, because the items are added directly and no layout runs. The font size of 12
    // looked for at the end belongs to this height.
    pic.lineHeight = 15;
    ASSERT_TRUE(AddPictRect(&pic, 10, 20, 30, 60, PIC_FILL_SOLID, PIC_RED, PS_SOLID, PIC_BLACK));
    ASSERT_TRUE(AddPictRect(&pic, 40, 20, 50, 60, PIC_FILL_HATCH(HS_BDIAGONAL), PIC_DARKBLUE, PS_NULL, PIC_BLACK));
    ASSERT_TRUE(AddPictLine(&pic, 0, 70, 199, 70, PS_DASH, 1, PIC_DARKGRAY));
    ASSERT_TRUE(AddPictLine(&pic, 5, 0, 5, 99, PS_DOT, 1, PIC_BLACK));
    ASSERT_TRUE(AddPictText(&pic, 100, 50, TA_CENTER | TA_BASELINE, TRUE, PIC_BLUE, "Tappo <A&B> \"x\" 'y'"));
    ASSERT_TRUE(AddPictText(&pic, 190, 90, TA_RIGHT | TA_BOTTOM, FALSE, PIC_BLACK, "città"_cp));
    // The literal is split because a hex escape takes every hex digit after it: "\x01c" would be
    // the one character 0x1C.
    ASSERT_TRUE(AddPictText(&pic, 0, 0, TA_LEFT | TA_TOP, FALSE, PIC_BLACK,
                            "a\tb\x01"
                            "c"));
    const std::string svg = Svg(pic, "fig1");
    EXPECT_EQ(xml_check::Check(svg), "") << svg;

    EXPECT_NE(
        svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"),
        std::string::npos);
    // The outline on the rectangle's edge pixels, within it.
    EXPECT_NE(svg.find("<rect x=\"10.5\" y=\"20.5\" width=\"19\" height=\"39\" fill=\"#ff0000\" stroke=\"#000000\""),
              std::string::npos)
        << svg;
    // The colour is looked for between the pattern's own tags, so the same colour elsewhere in the
    // SVG cannot satisfy the check.
    const size_t pattern = svg.find("<pattern id=\"fig1-h1\"");
    ASSERT_NE(pattern, std::string::npos) << svg;
    EXPECT_NE(svg.substr(pattern, svg.find("</pattern>", pattern) - pattern).find("stroke=\"#000080\""),
              std::string::npos);
    // With PS_NULL there is no stroke to centre, so the edges stay on whole numbers and the width
    // is the full 50 - 40 = 10.
    EXPECT_NE(svg.find("<rect x=\"40\" y=\"20\" width=\"10\" height=\"40\" fill=\"url(#fig1-h1)\"/>"),
              std::string::npos)
        << svg;
    // Both ends drawn: 0 to 199 covers 200 pixels.
    EXPECT_NE(svg.find("<line x1=\"0\" y1=\"70.5\" x2=\"200\" y2=\"70.5\" stroke=\"#808080\" stroke-width=\"1\" "
                       "stroke-dasharray="),
              std::string::npos)
        << svg;
    // The upright line follows the same rule: column 5 has its centre at 5.5, and rows 0 to 99 end
    // at 100.
    EXPECT_NE(svg.find("<line x1=\"5.5\" y1=\"0\" x2=\"5.5\" y2=\"100\" stroke=\"#000000\" stroke-width=\"1\" "
                       "stroke-dasharray=\"1 2\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("text-anchor=\"middle\" dominant-baseline=\"alphabetic\" font-weight=\"bold\">Tappo "
                       "&lt;A&amp;B&gt; &quot;x&quot; &#39;y&#39;</text>"),
              std::string::npos)
        << svg;
    // The accented letter must come out as its two UTF-8 bytes. The tag closing right after the
    // baseline also shows that a plain text gets no font-weight.
    EXPECT_NE(svg.find("text-anchor=\"end\" dominant-baseline=\"text-after-edge\">citt\xC3\xA0</text>"),
              std::string::npos);
    // XML 1.0 has no way to write the character 0x01, not even as a reference, so it becomes a
    // blank, as the tab does.
    EXPECT_NE(svg.find("dominant-baseline=\"text-before-edge\">a b c</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("font-size=\"12\""), std::string::npos);
    FreePicture(&pic);
}

// Row 0 gets a name of markup characters. Any other row gets one that would close the SVG and open
// a script if it were written unescaped.
LPCSTR Nasty(int index, void* context) {
    (void)context;
    return index == 0 ? "<&\">" : "</svg><script>";
}

TEST(PictureSvg, BothLayoutsAreWellFormedWithAnyName) {
    const PICTMETRICS m = {7, 15};
    const BANDPICTURE bands = {{80, 85, 90, 92, 88, 85, 80}, {10, 15, 20, 25, 30, 32, 30}, 70.0, 85.0};
    COMPARISONROW rows[2] = {{0, CMP_RATED, 77.0, "BUONA."}, {1, CMP_NOT_EVALUABLE, 0.0, CMP_NOT_EVALUABLE_WORD}};
    const COMPAREPICTURE compare = {rows, 2, Nasty, nullptr, 85.0, nullptr, 0};
    PICTURE pic;

    InitPicture(&pic, 640, 360);
    ASSERT_TRUE(LayoutBandPicture(&bands, &m, &pic));
    std::string svg = Svg(pic);
    EXPECT_EQ(xml_check::Check(svg), "");
    EXPECT_NE(svg.find("All&#39;orecchio 70.0 dBA"), std::string::npos);
    FreePicture(&pic);

    // The height is asked for first so that both rows fit: the checks below need the texts of
    // both.
    InitPicture(&pic, 640, ComparePictureHeight(&compare, &m, 640));
    ASSERT_TRUE(LayoutComparePicture(&compare, &m, &pic));
    svg = Svg(pic);
    EXPECT_EQ(xml_check::Check(svg), "") << svg;
    EXPECT_NE(svg.find(">&lt;&amp;&quot;&gt;</text>"), std::string::npos);
    // The second name still appears, but as &lt;script&gt;, so the raw tag must not be found.
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_NE(svg.find(">non valutabile</text>"), std::string::npos);
    FreePicture(&pic);
}

}  // namespace
