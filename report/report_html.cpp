/* The report of a result as one HTML page, and the sections it is made of. */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"
#include "calc/protector_types.h"
#include "report/layout.h"
#include "report/report.h"
#include "report/report_details.h"

/* The SVG's font (report/picture_svg.cpp: four fifths of the line) at about
 * 12 pixels, its average character generously wide. */
const PICTMETRICS ReportMetrics = {7, 15};

// Indexed by the same k as the noise bands and the protector's attenuations, so the order here has
// to match both arrays.
static const char* const BandNames[OCTAVE_BANDS] = {"125", "250", "500", "1000", "2000", "4000", "8000"};

// Does no HTML escaping: only markup goes through here, while names and other plain text take
// AppendHtmlText.
static void Append(REPORTTEXT* out, LPCSTR text) { AppendReportText(out, text, strlen(text)); }

/* Markup with numbers: the texts put in must be markup already. */
static void Appendf(REPORTTEXT* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
static void Appendf(REPORTTEXT* out, const char* format, ...) {
    // A longer result is cut to this size without clearing out->ok. Formats that put in several
    // levels have to stay within it; long texts go through Append, which has no such limit.
    char szText[8 * LEVEL_TEXT_LEN + 512];
    va_list args;

    va_start(args, format);
    vsnprintf(szText, sizeof(szText), format, args);
    va_end(args);
    Append(out, szText);
}

/* A level as the result step shows it, in a ring of buffers so that a
 * formula can hold several. */
static LPCSTR Lv(double level) {
    // A returned text stays good for seven more calls; the eighth overwrites it. The longest
    // formula here, the PNR one, holds six levels at once, and each argument gets a buffer of its
    // own whatever order the compiler evaluates them in.
    static char ring[8][LEVEL_TEXT_LEN];
    static int next;
    LPSTR buffer = ring[next];

    next = (next + 1) % 8;
    LevelText(buffer, level);
    return buffer;
}

/* ---- the noise and the protector ------------------------------------------------ */

static void NoiseRow(REPORTTEXT* out, LPCSTR what, LPCSTR value, LPCSTR unit) {
    // All three texts are put in unescaped, which lets the class row pass entities such as
    // &minus;. A text from the user or the archive would have to be escaped first.
    Appendf(out, "<tr><th>%s</th><td class=\"num\">%s</td><td>%s</td></tr>\n", what, value, unit);
}

// With a method given, exactly the values that method takes are listed, even when they are zero.
// With METHOD_NONE a zero counts as not entered: each level is listed only when it is nonzero.
// METHOD_HML thus gives LAeq and LCeq, METHOD_HML_CHECK gives LAeq and the noise class.
void AppendNoiseTable(REPORTTEXT* out, CalcMethod method, const NOISERECORD* noise) {
    BOOL all = method == METHOD_NONE;
    BOOL laeq = method == METHOD_SNR_CORRECTED || method == METHOD_HML || method == METHOD_HML_CHECK;
    BOOL lceq = method == METHOD_SNR || method == METHOD_HML;
    BOOL bands = method == METHOD_OCTAVE_BAND, anyBand = FALSE;
    char szBand[64];
    int k;

    // One nonzero band is enough for METHOD_NONE to list the whole set.
    for (k = 0; k < OCTAVE_BANDS; k++) anyBand = anyBand || noise->bands[k] != 0.0;
    Append(out, "<table>\n");
    if (laeq || (all && noise->laeq != 0.0)) NoiseRow(out, "LAeq", Lv(noise->laeq), "dBA");
    if (lceq || (all && noise->lceq != 0.0)) NoiseRow(out, "LCeq", Lv(noise->lceq), "dBC");
    // The class has no "not entered" value of its own, so under METHOD_NONE its row depends on
    // LAeq being there.
    if (method == METHOD_HML_CHECK || (all && noise->laeq != 0.0))
        NoiseRow(out, "Classe di rumore",
                 noise->hmlClassL ? "L (LCeq &minus; LAeq &gt; 5 dB)" : "HM (LCeq &minus; LAeq &le; 5 dB)", "");
    if (bands || (all && anyBand))
        for (k = 0; k < OCTAVE_BANDS; k++) {
            snprintf(szBand, sizeof(szBand), "Banda %s Hz", BandNames[k]);
            // The octave-band method prints a zero band as a level, because it is an input of the
            // sum; under METHOD_NONE the same zero leaves the cell blank.
            NoiseRow(out, szBand, noise->bands[k] != 0.0 || bands ? Lv(noise->bands[k]) : "", "dB");
        }
    Append(out, "</table>\n");
}

// Shows only the protector's values that the method uses. Any method not named in the switch falls
// to the band attenuations, just as AppendMethod's default case falls to the octave-band
// calculation, so the two switches have to agree.
static void AppendProtector(REPORTTEXT* out, const REPORTDATA* data) {
    const ProtectorRecord* p = &data->protector;
    int k;

    // An empty name is the mark of values typed in by hand.
    if (p->name[0]) {
        Append(out, "<p>Dall'archivio: <b class=\"name\">");
        AppendHtmlText(out, p->name);
        Append(out, "</b></p>\n");
    } else {
        Append(out, "<p>DPI: <b>inserito a mano</b></p>\n");
    }
    Append(out, "<table>\n");
    switch (data->method) {
        case METHOD_SNR:
        case METHOD_SNR_CORRECTED: NoiseRow(out, "SNR", Lv(p->SNR), "dB"); break;
        case METHOD_HML:
        case METHOD_HML_CHECK:
            NoiseRow(out, "H", Lv(p->H), "dB");
            NoiseRow(out, "M", Lv(p->M), "dB");
            NoiseRow(out, "L", Lv(p->L), "dB");
            break;
        default:
            for (k = 0; k < PROTECTOR_BANDS; k++) {
                char szBand[64];
                snprintf(szBand, sizeof(szBand), "Attenuazione %s Hz", BandNames[k]);
                NoiseRow(out, szBand, Lv(p->bandAttenuation[k]), "dB");
            }
            break;
    }
    Append(out, "</table>\n");
}

/* ---- the method and its numbers ------------------------------------------------- */

static void Formula(REPORTTEXT* out, LPCSTR text) {
    // The text goes in as it is: callers build it with entities and tags, so escaping here would
    // show them literally.
    Append(out, "<p class=\"formula\">");
    Append(out, text);
    Append(out, "</p>\n");
}

static void AppendOctaveBandTable(REPORTTEXT* out, const NOISERECORD* noise, const ProtectorRecord* p) {
    double weighted[OCTAVE_BANDS], under[OCTAVE_BANDS], total;
    int k;

    // Fills both arrays from the noise and the attenuations; the total is then taken from the
    // levels under the protector. A band with noise 90, weighting 0 and attenuation 25 has 90 in
    // weighted and 65 in under.
    OctaveBandLevels(noise->bands, p->bandAttenuation, weighted, under);
    total = OctaveBandTotal(under);
    Append(out,
           "<table>\n<thead><tr><th>Banda (Hz)</th><th class=\"num\">Rumore (dB)</th><th class=\"num\">Ponderazione A "
           "(dB)</th><th class=\"num\">Rumore ponderato (dBA)</th><th class=\"num\">Attenuazione (dB)</th>"
           "<th class=\"num\">Sotto il DPI (dBA)</th></tr></thead>\n<tbody>\n");
    for (k = 0; k < OCTAVE_BANDS; k++)
        Appendf(out,
                "<tr><td>%s</td><td class=\"num\">%s</td><td class=\"num\">%s</td><td class=\"num\">%s</td>"
                "<td class=\"num\">%s</td><td class=\"num\">%s</td></tr>\n",
                BandNames[k], Lv(noise->bands[k]), Lv(OctaveBandWeighting(k)), Lv(weighted[k]),
                Lv(p->bandAttenuation[k]), Lv(under[k]));
    Append(out, "</tbody>\n</table>\n");
    Append(out, "<p>Ogni banda: rumore + ponderazione A &minus; attenuazione; le bande si sommano in energia.</p>\n");
    // The sum goes through a logarithm, so it can come out infinite or not a number; a sentence
    // then takes the formula's place. Otherwise the exact total is shown before the rounded one:
    // two bands of 60 dBA alone would give 10 log10(2 x 10^6), about 63.01.
    if (isfinite(total))
        Appendf(out,
                "<p class=\"formula\">L' = 10 &middot; log<sub>10</sub> &Sigma; 10<sup>L<sub>k</sub>/10</sup> = %s "
                "&rarr; %s dBA</p>\n",
                Lv(total), Lv(RoundLevel(total)));
    else
        Append(out, "<p class=\"formula\">La somma delle bande non d&agrave; un livello finito.</p>\n");
}

/* The bands' picture beside their table. */
static void AppendBandPicture(REPORTTEXT* out, const REPORTDATA* data) {
    char szCaption[160];
    BANDPICTURE bands;
    PICTURE pic;
    int k;

    // The picture takes copies of the raw noise and attenuation, not the weighted levels computed
    // for the table.
    for (k = 0; k < OCTAVE_BANDS; k++) {
        bands.noise[k] = data->noise.bands[k];
        bands.attenuation[k] = data->protector.bandAttenuation[k];
    }
    bands.earLevel = data->earLevel;
    bands.actionLevel = data->actionLevel;
    // The picture is initialised before the layout and freed after it on both paths, whether or
    // not the layout succeeds.
    InitPicture(&pic, REPORT_PICTURE_CX, REPORT_BAND_CY);
    if (LayoutBandPicture(&bands, &ReportMetrics, &pic)) {
        snprintf(szCaption, sizeof(szCaption),
                 "Il rumore misurato banda per banda e ciò che ne resta sotto il DPI; metodo: %s."_cp,
                 MethodName(METHOD_OCTAVE_BAND));
        AppendFigure(out, &pic, "bande", szCaption);
    } else {
        // A failed picture fails the whole report: once ok is FALSE, later appends do nothing and
        // BuildReport returns FALSE.
        out->ok = FALSE;
    }
    FreePicture(&pic);
}

// Writes the calculation out with its numbers. The intermediate steps are worked out again here
// from the record, while most final levels come from the calc functions; a change to a method's
// rule there has to be repeated here, or the steps shown will no longer lead to the result. Where
// both appear, the exact value stands before the arrow and the rounded one after it.
static void AppendMethod(REPORTTEXT* out, const REPORTDATA* data) {
    const NOISERECORD* n = &data->noise;
    const ProtectorRecord* p = &data->protector;
    char szText[8 * LEVEL_TEXT_LEN + 512];
    double d, pnr, c;

    Append(out, "<h2>Metodo di calcolo: ");
    AppendHtmlText(out, MethodName(data->method));
    Append(out, "</h2>\n");
    switch (data->method) {
        case METHOD_SNR:
            // With LCeq 100 and SNR 25 the line reads 100 minus 25, giving 75.
            snprintf(szText, sizeof(szText), "L' = LCeq &minus; SNR = %s &minus; %s = %s &rarr; %s dBA", Lv(n->lceq),
                     Lv(p->SNR), Lv(n->lceq - p->SNR), Lv(SnrEarLevel(n->lceq, p->SNR)));
            Formula(out, szText);
            break;
        case METHOD_SNR_CORRECTED:
            // LAeq takes the place of LCeq here, and 7 dB come off the SNR to make up for it: LAeq
            // 95 and SNR 27 give 95 - 20 = 75.
            snprintf(szText, sizeof(szText),
                     "L' = LAeq &minus; (SNR &minus; 7) = %s &minus; (%s &minus; 7) = %s &rarr; %s dBA", Lv(n->laeq),
                     Lv(p->SNR), Lv(n->laeq - (p->SNR - 7.0)), Lv(SnrCorrectedEarLevel(n->laeq, p->SNR)));
            Formula(out, szText);
            break;
        case METHOD_HML:
            // The difference between the C- and A-weighted levels decides which pair of values the
            // PNR is interpolated from.
            d = n->lceq - n->laeq;
            snprintf(szText, sizeof(szText), "d = LCeq &minus; LAeq = %s &minus; %s = %s dB", Lv(n->lceq), Lv(n->laeq),
                     Lv(d));
            Formula(out, szText);
            // Above 2 dB the PNR falls from M towards L. With M 22, L 15 and d 6 it is 22 - 7/8 x
            // 4 = 18.5; at d 10 it reaches L.
            if (d > 2.0) {
                pnr = p->M - ((p->M - p->L) / 8.0) * (d - 2.0);
                snprintf(szText, sizeof(szText),
                         "d &gt; 2 dB: PNR = M &minus; (M &minus; L) / 8 &times; (d &minus; 2) = %s &minus; (%s "
                         "&minus; %s) / 8 &times; (%s &minus; 2) = %s &rarr; %s dB",
                         Lv(p->M), Lv(p->M), Lv(p->L), Lv(d), Lv(pnr), Lv(RoundLevel(pnr)));
            } else {
                // From 2 dB down the PNR rises from M towards H. With H 30, M 22 and d 0 it is 22
                // - 8/4 x (-2) = 26; at d -2 it reaches H. At d 2 both formulas give M, so it
                // makes no difference which branch takes the boundary.
                pnr = p->M - ((p->H - p->M) / 4.0) * (d - 2.0);
                snprintf(szText, sizeof(szText),
                         "d &le; 2 dB: PNR = M &minus; (H &minus; M) / 4 &times; (d &minus; 2) = %s &minus; (%s "
                         "&minus; %s) / 4 &times; (%s &minus; 2) = %s &rarr; %s dB",
                         Lv(p->M), Lv(p->H), Lv(p->M), Lv(d), Lv(pnr), Lv(RoundLevel(pnr)));
            }
            Formula(out, szText);
            // The subtraction is shown with the rounded PNR, while the level on the right comes
            // from HmlEarLevel and not from the pnr worked out above.
            snprintf(szText, sizeof(szText), "L' = LAeq &minus; PNR = %s &minus; %s = %s dBA", Lv(n->laeq),
                     Lv(RoundLevel(pnr)), Lv(HmlEarLevel(n->laeq, n->lceq, p->H, p->M, p->L)));
            Formula(out, szText);
            break;
        case METHOD_HML_CHECK:
            // Class L needs one subtraction and no threshold: LAeq 95 and L 15 give 80. The break
            // leaves the switch, so the rest of the case is for class HM alone.
            if (n->hmlClassL) {
                snprintf(szText, sizeof(szText), "Classe L: L' = LAeq &minus; L = %s &minus; %s = %s &rarr; %s dBA",
                         Lv(n->laeq), Lv(p->L), Lv(n->laeq - p->L), Lv(RoundLevel(n->laeq - p->L)));
                Formula(out, szText);
                break;
            }
            // The value is rounded before it meets the limit, so the verdict agrees with the
            // number printed beside it. A level equal to the limit counts as not over it.
            c = RoundLevel(n->laeq - p->M);
            snprintf(szText, sizeof(szText), "Classe HM: LAeq &minus; M = %s &minus; %s = %s &rarr; %s dBA, %s %s dBA",
                     Lv(n->laeq), Lv(p->M), Lv(n->laeq - p->M), Lv(c), c <= HML_CHECK_LIMIT ? "non oltre" : "oltre",
                     Lv(HML_CHECK_LIMIT));
            Formula(out, szText);
            // M already brings the level within the limit, so its result stands and H is not
            // tried.
            if (c <= HML_CHECK_LIMIT) {
                snprintf(szText, sizeof(szText), "L' = LAeq &minus; M = %s dBA", Lv(c));
                Formula(out, szText);
                break;
            }
            // Reached only when M leaves the level over the limit. c is used again, now for the
            // level with H.
            c = RoundLevel(n->laeq - p->H);
            snprintf(szText, sizeof(szText), "LAeq &minus; H = %s &minus; %s = %s &rarr; %s dBA, %s %s dBA",
                     Lv(n->laeq), Lv(p->H), Lv(n->laeq - p->H), Lv(c), c > HML_CHECK_LIMIT ? "oltre" : "non oltre",
                     Lv(HML_CHECK_LIMIT));
            Formula(out, szText);
            // H gives the level only if it too stays over the limit. With LAeq 110, M 22 and H 30
            // the two levels are 88 and 80: a limit below 80 gives 80 as the result, while one
            // from 80 up to just under 88 leaves the method without an answer, and the sentence
            // below says so.
            if (c > HML_CHECK_LIMIT) {
                snprintf(szText, sizeof(szText), "L' = LAeq &minus; H = %s dBA", Lv(c));
                Formula(out, szText);
            } else {
                Formula(out,
                        "Con M oltre e con H entro la soglia la protezione non &egrave; valutabile con questo "
                        "metodo.");
            }
            break;
        // The octave-band method, and any value not named above, gets the table and then its
        // picture.
        default:
            AppendOctaveBandTable(out, n, p);
            AppendBandPicture(out, data);
            break;
    }
}

/* ---- the comparison ------------------------------------------------------------- */

/* The caption of one of a comparison's pictures: the comparison's own,
 * and which part it is when there are several. */
static void PartCaption(LPCSTR caption, int part, int parts, LPSTR szCaption, size_t size) {
    // Part 2 of 3 of "X" becomes "X (parte 2 di 3)"; a single picture keeps the caption unchanged.
    if (parts > 1)
        snprintf(szCaption, size, "%s (parte %d di %d)", caption, part, parts);
    else
        snprintf(szCaption, size, "%s", caption);
}

// Writes the table with every row, then one or more pictures, which stop at
// REPORT_COMPARE_ROWS_MAX rows. The idPrefix becomes the figures' id, so two comparisons on one
// page need different prefixes.
void AppendComparison(REPORTTEXT* out, const REPORTCOMPARISON* cmp, LPCSTR idPrefix) {
    COMPAREPICTURE picture;
    PICTURE pic;
    char szId[64], szCaption[1024];
    int i, shown, first, rows, part, parts;

    Append(out,
           "<table>\n<thead><tr><th>DPI</th><th class=\"num\">Livello all'orecchio (dBA)</th><th>Giudizio</th></tr>"
           "</thead>\n<tbody>\n");
    for (i = 0; i < cmp->count; i++) {
        const COMPARISONROW* row = &cmp->rows[i];
        Append(out, "<tr><td class=\"name\">");
        // A name is looked up by row->index, not by the row's place in the table, so the rows can
        // be in another order than the list they refer to. An appendName callback writes into the
        // page itself and has to do its own escaping; a plain name is escaped here.
        if (cmp->appendName)
            cmp->appendName(out, row->index, cmp->context);
        else
            AppendHtmlText(out, cmp->name(row->index, cmp->context));
        // Only a rated row has a level to show; for other statuses the cell stays empty and the
        // rating text alone says why.
        Appendf(out, "</td><td class=\"num\">%s</td><td>", row->status == CMP_RATED ? Lv(row->earLevel) : "");
        AppendHtmlText(out, row->rating);
        Append(out, "</td></tr>\n");
    }
    Append(out, "</tbody>\n</table>\n");

    /* A picture taller than a page is cut between its rows into parts of one
     * scale, the last saying how many rows are left out. */
    shown = cmp->count < REPORT_COMPARE_ROWS_MAX ? cmp->count : REPORT_COMPARE_ROWS_MAX;
    // Rounds up: if a figure held 40 rows, 95 rows would need (95 + 39) / 40 = 3 parts of 40, 40
    // and 15. With no rows there is still one part, so the layout runs once with a count of zero.
    parts = shown > 0 ? (shown + REPORT_FIGURE_ROWS - 1) / REPORT_FIGURE_ROWS : 1;
    picture.name = cmp->name;
    picture.context = cmp->context;
    picture.actionLevel = cmp->actionLevel;
    // The scale is taken from all the shown rows rather than from the part's own, which keeps bars
    // comparable from one part to the next.
    picture.scaleRows = cmp->rows;
    picture.scaleCount = shown;
    for (part = 1, first = 0; part <= parts; part++, first += REPORT_FIGURE_ROWS) {
        rows = shown - first < REPORT_FIGURE_ROWS ? shown - first : REPORT_FIGURE_ROWS;
        picture.rows = cmp->rows + first;
        picture.count = rows;
        // The height has to be computed while picture.count still holds only this part's rows; the
        // next statement may raise it.
        InitPicture(&pic, REPORT_PICTURE_CX, ComparePictureHeight(&picture, &ReportMetrics, REPORT_PICTURE_CX));
        // The last part is told of every row left, including those past the maximum, but its
        // height was made for rows of them. The difference is what the picture reports as left
        // out: if 120 of 130 rows were shown in parts of 40, the last would have room for 40 and a
        // count of 50.
        if (part == parts) picture.count = cmp->count - first;
        // A single picture takes the prefix itself as its id; several get "-1", "-2" and so on.
        // The first format leaves the number unused, which printf allows.
        snprintf(szId, sizeof(szId), parts > 1 ? "%s-%d" : "%s", idPrefix, part);
        PartCaption(cmp->caption, part, parts, szCaption, sizeof(szCaption));
        if (LayoutComparePicture(&picture, &ReportMetrics, &pic))
            AppendFigure(out, &pic, szId, szCaption);
        else
            out->ok = FALSE;
        FreePicture(&pic);
    }
}

/* ---- the whole page ------------------------------------------------------------- */

static LPCSTR Answer(short answer) {
    // Anything but 0 and 1 means that the question was not answered.
    switch (answer) {
        case 0: return "No";
        case 1: return "Sì"_cp;
        default: return "non data";
    }
}

// The context is the array of protector records, and index the record's place in it. BuildReport
// sets both in the comparison, so they have to be changed together.
static LPCSTR ArchiveName(int index, void* context) { return ((const ProtectorRecord*)context)[index].name; }

/* The result sentence as the result step shows it, its line break kept. */
static void AppendSentence(REPORTTEXT* out, const REPORTDATA* data) {
    char szResult[RESULT_TEXT_LEN];
    LPSTR pBreak;

    BuildResultText(szResult, data->earLevel, data->actionLevel);
    Append(out, "<p class=\"sentence\">");
    // AppendHtmlText would turn CR LF into a blank, so the sentence is split here in its own
    // buffer: the CR becomes a terminator, and the second half starts two characters on, after the
    // LF. A sentence without a break is written whole.
    pBreak = strstr(szResult, "\r\n");
    if (pBreak) {
        *pBreak = '\0';
        AppendHtmlText(out, szResult);
        Append(out, "<br>\n");
        AppendHtmlText(out, pBreak + 2);
    } else {
        AppendHtmlText(out, szResult);
    }
    Append(out, "</p>\n");
}

// The caller initialises out with InitReportText beforehand and frees it afterwards, also on
// failure. No step is checked on its own: the first failure clears out->ok, later appends are
// ignored, and the value returned at the end covers them all.
BOOL BuildReport(const REPORTDATA* data, REPORTTEXT* out) {
    REPORTCOMPARISON comparison;
    char szCaption[256];
    int k;

    AppendReportHead(out, "Kalto - Valutazione dell'otoprotettore", data->when);
    Append(out, "<p>Data: ");
    AppendHtmlText(out, data->when);
    Append(out, " &middot; Kalto versione " KALTO_VERSION "</p>\n");
    AppendReportDetails(out, &data->details);

    Append(out, "<h2>Condizioni di lavoro</h2>\n<table>\n<tr><td>");
    AppendHtmlText(out,
                   "Il lavoro si svolge in condizioni ambientali sfavorevoli (alte temperature e/o alti tassi "
                   "d’umidità e polverosità)?"_cp);
    Appendf(out, "</td><td>%s</td></tr>\n<tr><td>", Answer(data->harshConditions));
    AppendHtmlText(out, "Vi é esposizione ripetitiva a rumori di breve durata?"_cp);
    Appendf(out, "</td><td>%s</td></tr>\n</table>\n", Answer(data->repeatedShortNoise));
    Append(out, "<p>Tipologie di DPI idonee:</p>\n<ul>\n");
    // One index serves both the suitability test and the names, so the two have to keep the same
    // order of types.
    for (k = 0; k < PROTECTOR_TYPES; k++)
        if (ProtectorTypeSuits(k, data->harshConditions, data->repeatedShortNoise)) {
            Append(out, "<li>");
            AppendHtmlText(out, ProtectorTypeNames[k]);
            Append(out, "</li>\n");
        }
    Append(out, "</ul>\n");

    Append(out, "<h2>Rumore</h2>\n");
    AppendNoiseTable(out, data->method, &data->noise);
    Append(out, "<h2>Otoprotettore</h2>\n");
    AppendProtector(out, data);
    AppendMethod(out, data);

    Append(out, "<h2>Risultato</h2>\n<table>\n");
    Appendf(out, "<tr><th>Livello all'orecchio</th><td class=\"num\">%s</td><td>dBA</td></tr>\n", Lv(data->earLevel));
    Appendf(out, "<tr><th>Livello d'azione</th><td class=\"num\">%s</td><td>dBA</td></tr>\n</table>\n",
            Lv(data->actionLevel));
    AppendSentence(out, data);

    // Without a comparison the count is zero, and the whole section is left out, heading included.
    if (data->compareCount > 0) {
        Append(out, "<h2>Confronto con l'archivio</h2>\n<p>Metodo di calcolo: ");
        AppendHtmlText(out, MethodName(data->method));
        Appendf(out, ", livello d'azione %s dBA.</p>\n", Lv(data->actionLevel));
        comparison.method = data->method;
        comparison.actionLevel = data->actionLevel;
        comparison.rows = data->compareRows;
        comparison.count = data->compareCount;
        comparison.name = ArchiveName;
        comparison.appendName = NULL;
        // The cast drops const only because the context is a plain void pointer; ArchiveName puts
        // it back and just reads.
        comparison.context = (void*)data->compareProtectors;
        snprintf(szCaption, sizeof(szCaption), "Confronto con l'archivio: il rumore misurato, metodo: %s.",
                 MethodName(data->method));
        // The comparison keeps a pointer to this local buffer, which is valid because
        // AppendComparison is done with it before the function returns.
        comparison.caption = szCaption;
        AppendComparison(out, &comparison, "confronto");
    }
    AppendReportEnd(out);
    return out->ok;
}
