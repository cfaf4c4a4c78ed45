#include "tools/calc/html_report.h"

#include <cstdio>

#include "app/kalto.h"
#include "win16/cp1252.h"

namespace kalto_calc {

void AppendUtf8Html(REPORTTEXT* out, std::string_view utf8) {
    std::string page;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0xFFFD;
        if (!win16::decodeUtf8(utf8, i, u)) u = 0xFFFD;
        const auto byte = win16::unicodeToCp1252(u);
        // The C1 controls the page maps its unassigned bytes to are no text.
        if (byte && !(u >= 0x80 && u <= 0x9F)) {
            page.push_back(static_cast<char>(*byte));
            continue;
        }
        AppendHtmlText(out, page.c_str());
        page.clear();
        char reference[16];
        std::snprintf(reference, sizeof(reference), "&#%u;", static_cast<unsigned>(u));
        AppendReportText(out, reference, std::strlen(reference));
    }
    AppendHtmlText(out, page.c_str());
}

std::string Utf8ToPictureText(std::string_view utf8) {
    std::string page;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        const bool good = win16::decodeUtf8(utf8, i, u);
        const auto byte = good ? win16::unicodeToCp1252(u) : std::nullopt;
        page.push_back(byte && !(u >= 0x80 && u <= 0x9F) ? static_cast<char>(*byte) : '?');
    }
    return page;
}

namespace {

struct NameContext {
    const std::vector<Protector>* protectors;
    const std::vector<std::string>* pictureNames;
};

LPCSTR PictureName(int index, void* context) {
    return (*static_cast<NameContext*>(context)->pictureNames)[static_cast<size_t>(index)].c_str();
}

void AppendName(REPORTTEXT* out, int index, void* context) {
    AppendUtf8Html(out, (*static_cast<NameContext*>(context)->protectors)[static_cast<size_t>(index)].name);
}

void Append(REPORTTEXT* out, const char* text) { AppendReportText(out, text, std::strlen(text)); }

}  // namespace

HtmlReport::HtmlReport(const std::vector<Noise>& noises, const std::vector<Protector>& protectors, double actionLevel,
                       BufferedOutput& out)
    : noises_(noises), protectors_(protectors), actionLevel_(actionLevel), out_(out) {
    for (const Protector& p : protectors) pictureNames_.push_back(Utf8ToPictureText(p.name));
}

HtmlReport::~HtmlReport() = default;

void HtmlReport::put(REPORTTEXT* text) {
    if (text->ok)
        out_.put(std::string_view(text->text ? text->text : "", text->length));
    else
        ok_ = false;
    FreeReportText(text);
}

void HtmlReport::begin() {
    REPORTTEXT text;
    char level[LEVEL_TEXT_LEN];
    InitReportText(&text);
    AppendReportHead(&text, "Kalto - Rapporto della rilevazione", nullptr);
    FormatLevel(level, actionLevel_);
    const char* trimmed = level;
    while (*trimmed == ' ') trimmed++;
    char line[LEVEL_TEXT_LEN + 128];
    std::snprintf(line, sizeof(line),
                  "<p>kalto-calc versione " KALTO_VERSION
                  " &middot; %zu rumori, %zu DPI &middot; livello "
                  "d'azione %s dBA</p>\n",
                  noises_.size(), protectors_.size(), trimmed);
    Append(&text, line);
    put(&text);
}

void HtmlReport::row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) {
    (void)protector;
    if (&noise != noise_ || method != method_) {
        flushGroup();
        if (&noise != noise_) {
            REPORTTEXT text;
            InitReportText(&text);
            Append(&text, "<h2>Rumore ");
            if (noise.name.empty()) {
                char number[32];
                std::snprintf(number, sizeof(number), "n. %d", static_cast<int>(&noise - noises_.data()) + 1);
                Append(&text, number);
            } else {
                AppendUtf8Html(&text, noise.name);
            }
            Append(&text, "</h2>\n");
            AppendNoiseTable(&text, METHOD_NONE, &noise.levels);
            put(&text);
        }
        noise_ = &noise;
        method_ = method;
    }
    rows_.push_back(row);
}

void HtmlReport::flushGroup() {
    if (rows_.empty()) return;
    REPORTTEXT text;
    InitReportText(&text);
    Append(&text, "<h3>Metodo di calcolo: ");
    AppendHtmlText(&text, MethodName(method_));
    Append(&text, "</h3>\n");
    NameContext context{&protectors_, &pictureNames_};
    // Under each picture: its noise, as its section's heading names it, and its method.
    std::string caption = "Rumore ";
    if (noise_->name.empty())
        caption += "n. " + std::to_string(noise_ - noises_.data() + 1);
    else
        caption += Utf8ToPictureText(noise_->name);
    caption += std::string(", metodo: ") + MethodName(method_) + ".";
    REPORTCOMPARISON comparison{method_,     actionLevel_, rows_.data(), static_cast<int>(rows_.size()),
                                PictureName, AppendName,   &context,     caption.c_str()};
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "s%d", ++sections_);
    AppendComparison(&text, &comparison, prefix);
    put(&text);
    rows_.clear();
}

void HtmlReport::end() {
    flushGroup();
    REPORTTEXT text;
    InitReportText(&text);
    if (sections_ == 0) Append(&text, "<p>Nessun rumore ha i dati di un metodo richiesto.</p>\n");
    AppendReportEnd(&text);
    put(&text);
}

}  // namespace kalto_calc
