/* The growing text of a report and its escaping. */
#include <stdlib.h>
#include <string.h>

#include "report/report.h"
#include "win16/kernel/codepage.h"

void InitReportText(REPORTTEXT* out) {
    out->text = NULL;
    out->length = 0;
    out->capacity = 0;
    out->ok = TRUE;
}

void FreeReportText(REPORTTEXT* out) {
    free(out->text);
    InitReportText(out);
}

/* The text stays terminated, so that out->text is a string whenever ok. */
static void AppendBytes(REPORTTEXT* out, const char* text, size_t length) {
    size_t capacity;
    char* grown;

    if (!out->ok) return;
    if (out->length + length + 1 > out->capacity) {
        capacity = out->capacity ? out->capacity : 4096;
        while (capacity < out->length + length + 1) capacity *= 2;
        grown = (char*)realloc(out->text, capacity);
        if (!grown) {
            out->ok = FALSE;
            return;
        }
        out->text = grown;
        out->capacity = capacity;
    }
    memcpy(out->text + out->length, text, length);
    out->length += length;
    out->text[out->length] = '\0';
}

/* The one place where the program's Windows-1252 leaves for the page's
 * UTF-8: runs of ASCII as they are, each other byte as its character. */
void AppendReportText(REPORTTEXT* out, LPCSTR text, size_t length) {
    size_t i = 0, run;

    while (i < length) {
        for (run = i; run < length && (unsigned char)text[run] < 0x80; run++) {
        }
        AppendBytes(out, text + i, run - i);
        if (run < length) {
            const std::string character = win16::cp1252ToUtf8(std::string_view(text + run, 1));
            AppendBytes(out, character.data(), character.size());
            run++;
        }
        i = run;
    }
}

void AppendHtmlText(REPORTTEXT* out, LPCSTR text) {
    LPCSTR run = text, p;
    LPCSTR entity;

    for (p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\'': entity = "&#39;"; break;
            case '\r':
                /* CR LF is one break, one blank. */
                entity = p[1] == '\n' ? "" : " ";
                break;
            default: entity = c < 0x20 || c == 0x7F ? " " : NULL; break;
        }
        if (!entity) continue;
        AppendReportText(out, run, (size_t)(p - run));
        AppendReportText(out, entity, strlen(entity));
        run = p + 1;
    }
    AppendReportText(out, run, (size_t)(p - run));
}
