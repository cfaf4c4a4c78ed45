/* The head of a report's page and its style sheet, the same for the
 * program's report and kalto-calc's survey: A4, every printed page marked
 * with the report's title, its date and "Pagina N di M", no row, picture or
 * heading left alone at a page's foot. */
#include <string.h>

#include "app/kalto.h"
#include "report/report.h"

static void Append(REPORTTEXT* out, LPCSTR text) { AppendReportText(out, text, strlen(text)); }

/* A text as a CSS string's content: a quote or a backslash escaped, '<' as
 * its code so that no "</style>" ends the sheet early, control characters
 * as blanks. */
static void AppendCssText(REPORTTEXT* out, LPCSTR text) {
    LPCSTR p;

    for (p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c == '"' || c == '\\')
            Append(out, c == '"' ? "\\\"" : "\\\\");
        else if (c == '<')
            Append(out, "\\3c ");
        else if (c < 0x20 || c == 0x7F)
            Append(out, " ");
        else
            AppendReportText(out, p, 1);
    }
}

/* A margin box of every printed page holding a text. */
static void AppendMarginText(REPORTTEXT* out, LPCSTR box, LPCSTR text) {
    if (!text || !text[0]) return;
    Append(out, "  @");
    Append(out, box);
    Append(out, " { content: \"");
    AppendCssText(out, text);
    Append(out, "\"; font: 8pt Arial, Helvetica, sans-serif; color: #404040; }\n");
}

static const char ReportStyle[] =
    "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; color: #000; background: #fff;"
    " max-width: 180mm; margin: 0 auto; }\n"
    "h1 { font-size: 15pt; margin: 0 0 4pt 0; }\n"
    "h2 { font-size: 12pt; margin: 14pt 0 4pt 0; border-bottom: 1px solid #808080; }\n"
    "h3 { font-size: 10.5pt; margin: 10pt 0 3pt 0; }\n"
    /* A heading stays with what follows it, a row and a picture whole. */
    "h1, h2, h3 { page-break-after: avoid; break-after: avoid; }\n"
    "tr, figure { page-break-inside: avoid; break-inside: avoid; }\n"
    "table { border-collapse: collapse; margin: 3pt 0; max-width: 100%; }\n"
    /* A table that runs over a page repeats its heading there. */
    "thead { display: table-header-group; }\n"
    "th, td { border: 1px solid #808080; padding: 1.5pt 5pt; text-align: left; vertical-align: top; }\n"
    "th { background: #e0e0e0; }\n"
    ".num { text-align: right; white-space: nowrap; }\n"
    /* Headings of number columns may wrap: a table of six columns must
     * still fit the width of an A4 page. */
    "th.num { white-space: normal; }\n"
    "figure { margin: 6pt 0; }\n"
    /* A picture never wider than the page, nor taller: the report splits
     * long ones, this scales what is left. */
    "figure svg { max-width: 100%; max-height: 235mm; height: auto; display: block; }\n"
    /* The same picture as an image is for word processors, which show no
     * inline SVG; a browser shows the SVG alone. */
    "figure img.fallback { display: none; }\n"
    "figcaption { font-size: 9pt; font-style: italic; margin-top: 2pt; }\n"
    ".formula { margin: 2pt 0 2pt 10pt; }\n"
    ".sentence { font-weight: bold; }\n"
    ".name { overflow-wrap: anywhere; }\n"
    /* A survey's summary holds a column a rating: smaller, it fits the page. */
    "table.summary { font-size: 8.5pt; }\n"
    "table.summary th, table.summary td { padding: 1.5pt 3pt; }\n";

void AppendReportHead(REPORTTEXT* out, LPCSTR title, LPCSTR date) {
    Append(out,
           "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"generator\" content=\"Kalto " KALTO_VERSION "\">\n<title>");
    AppendHtmlText(out, title);
    Append(out, "</title>\n<style>\n@page {\n  size: A4;\n  margin: 20mm 15mm;\n");
    AppendMarginText(out, "top-left", title);
    AppendMarginText(out, "top-right", date);
    Append(out,
           "  @bottom-right { content: \"Pagina \" counter(page) \" di \" counter(pages);"
           " font: 8pt Arial, Helvetica, sans-serif; }\n}\n");
    Append(out, ReportStyle);
    Append(out, "</style>\n</head>\n<body>\n<h1>");
    AppendHtmlText(out, title);
    Append(out, "</h1>\n");
}

void AppendReportEnd(REPORTTEXT* out) { Append(out, "</body>\n</html>\n"); }
