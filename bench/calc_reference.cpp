// calc_reference: what kalto-calc does for bench/kalto-calc-time, written as
// one plain program and nothing else, for a measure of how far kalto-calc
// is from the work itself. It reads the benchmark's two files (the noise
// file's comma dialect with its header in the script's order, the data
// file's index and sections), evaluates every noise against every protector
// by the five methods with the program's formulas, orders each list as the
// comparison dialog does and writes kalto-calc's CSV to standard output,
// byte for byte. Built by bench/ only; it is no part of the product, reads
// only what the script writes, and checks little of it.
//   calc_reference NOISE.csv DATA.db
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Noise {
    std::string name;
    double laeq, lceq, bands[7];
    bool classL;
};

struct Protector {
    std::string name;
    double bands[7], h, m, l, snr;
};

const double kWeighting[7] = {-16.1, -8.6, -3.2, 0.0, +1.2, +1.0, -1.1};

double Round(double x) {
    const double t = std::trunc(x);
    return x - t < 0.5 ? t + 0.0 : t + 1.0;
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "calc_reference: cannot read %s\n", path);
        std::exit(2);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<Noise> ReadNoises(const char* path) {
    std::vector<Noise> noises;
    const std::vector<std::string> lines = Lines(ReadAll(path));
    for (size_t i = 1; i < lines.size(); i++) {
        if (lines[i].empty()) continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(lines[i]);
        while (std::getline(in, cell, ',')) cells.push_back(cell);
        if (cells.size() < 10) continue;
        Noise n;
        n.name = cells[0];
        n.laeq = std::strtod(cells[1].c_str(), nullptr);
        n.lceq = std::strtod(cells[2].c_str(), nullptr);
        for (int k = 0; k < 7; k++) n.bands[k] = std::strtod(cells[3 + static_cast<size_t>(k)].c_str(), nullptr);
        n.classL = cells.size() > 10 && (cells[10] == "L" || cells[10] == "l");
        noises.push_back(n);
    }
    return noises;
}

// The index's names in order, each section's eleven values, Lact.
std::vector<Protector> ReadProtectors(const char* path, double* actionLevel) {
    std::vector<std::string> order;
    std::vector<Protector> sections;
    std::string section;
    *actionLevel = 85.0;
    for (const std::string& line : Lines(ReadAll(path))) {
        if (line.size() > 1 && line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            if (section != "SETTINGS" && section != "NOMEDPI") sections.push_back(Protector{section, {}, 0, 0, 0, 0});
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        const double v = std::strtod(value.c_str(), nullptr);
        if (section == "SETTINGS") {
            if (key == "Lact") *actionLevel = v;
        } else if (section == "NOMEDPI") {
            if (key != "Ultimo") order.push_back(value);
        } else if (!sections.empty()) {
            Protector& p = sections.back();
            if (key.size() == 1 && key[0] >= '0' && key[0] <= '6') p.bands[key[0] - '0'] = v;
            if (key == "H") p.h = v;
            if (key == "M") p.m = v;
            if (key == "L") p.l = v;
            if (key == "S") p.snr = v;
        }
    }
    std::vector<Protector> protectors;
    for (const std::string& name : order)
        for (const Protector& p : sections)
            if (p.name == name) {
                protectors.push_back(p);
                break;
            }
    return protectors;
}

std::string CsvName(const std::string& s) {
    bool quote = !s.empty() && (s.front() == ' ' || s.back() == ' ');
    for (char c : s) quote |= std::strchr("\t,;\"\r\n", c) != nullptr && c != '\0';
    std::string out = quote ? "\"" : "";
    if (!s.empty() && std::strchr("=+-@\t\r", s[0])) out += '\'';
    for (char c : s) {
        if (c == '"' && quote) out += '"';
        out += c;
    }
    return quote ? out + "\"" : out;
}

// A row: 0 to 4 the rated ranks (good, acceptable under the action level,
// acceptable 10 to 15 dB under it, too high, insufficient), 5 a row the
// method cannot judge.
struct Row {
    int rank;
    double distance, level;
    int index;
};

const char* const kRankWord[] = {"BUONA",         "ACCETTABILE",   "ACCETTABILE", "TROPPO ALTA (IPERPROTEZIONE)",
                                 "INSUFFICIENTE", "non valutabile"};

int Rank(double l, double a) {
    if (l > a) return 4;
    if (l > a - 5.0) return 1;
    if (l > a - 10.0) return 0;
    if (l > a - 15.0) return 2;
    return 3;
}

// "%.1f" of a level with one decimal at the most, as every level of the
// benchmark is (whole decibels, or LAeq in tenths less whole decibels).
void Tenths(char* text, double level) {
    long t = std::lround(level * 10.0);
    char digits[24];
    int n = 0;
    if (t < 0) {
        *text++ = '-';
        t = -t;
    }
    do {
        digits[n++] = static_cast<char>('0' + t % 10);
        t /= 10;
        if (n == 1) digits[n++] = '.';
    } while (t > 0 || n < 3);
    while (n > 0) *text++ = digits[--n];
    *text = '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: calc_reference NOISE.csv DATA.db\n", stderr);
        return 2;
    }
    double a;
    const std::vector<Noise> noises = ReadNoises(argv[1]);
    const std::vector<Protector> protectors = ReadProtectors(argv[2], &a);
    std::vector<std::string> names;
    for (const Protector& p : protectors) names.push_back(CsvName(p.name));

    std::string out = "noise,protector,method,ear_level,rating\n";
    std::vector<Row> rows(protectors.size());
    const char* const methods[] = {"snr", "snr-corrected", "hml-check", "hml", "octave"};
    for (const Noise& n : noises) {
        const std::string noiseName = CsvName(n.name);
        for (int m = 0; m < 5; m++) {
            for (size_t i = 0; i < protectors.size(); i++) {
                const Protector& p = protectors[i];
                double l = 0.0;
                bool rated = true;
                switch (m) {
                    case 0: l = Round(n.lceq - p.snr); break;
                    case 1: l = Round(n.laeq - (p.snr - 7.0)); break;
                    case 2:
                        if (n.classL) {
                            l = Round(n.laeq - p.l);
                        } else {
                            l = Round(n.laeq - p.m);
                            if (l > 85.0) {
                                l = Round(n.laeq - p.h);
                                rated = l > 85.0;
                            }
                        }
                        break;
                    case 3: {
                        const double d = n.lceq - n.laeq;
                        const double pnr =
                            d > 2.0 ? p.m - ((p.m - p.l) / 8.0) * (d - 2.0) : p.m - ((p.h - p.m) / 4.0) * (d - 2.0);
                        l = n.laeq - Round(pnr);
                        break;
                    }
                    default: {
                        double sum = 0.0;
                        for (int k = 0; k < 7; k++)
                            sum = sum + std::pow(10.0, ((n.bands[k] + kWeighting[k]) - p.bands[k]) / 10.0);
                        l = Round(10.0 * std::log10(sum));
                        break;
                    }
                }
                rows[i] = rated ? Row{Rank(l, a), std::fabs(l - (a - 7.5)), l, static_cast<int>(i)}
                                : Row{5, 0.0, 0.0, static_cast<int>(i)};
            }
            std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
                if (x.rank != y.rank) return x.rank < y.rank;
                if (x.distance != y.distance) return x.distance < y.distance;
                return x.index < y.index;
            });
            for (const Row& r : rows) {
                char level[32] = "";
                if (r.rank < 5) Tenths(level, r.level);
                ((((((out += noiseName) += ',') += names[static_cast<size_t>(r.index)]) += ',') += methods[m]) +=
                 ',') += level;
                ((out += ',') += kRankWord[r.rank]) += '\n';
            }
            if (out.size() > (1u << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
