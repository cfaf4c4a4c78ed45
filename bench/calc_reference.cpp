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
#include <string_view>
#include <unordered_map>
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
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = sections.size(); i-- > 0;) byName[sections[i].name] = i;
    std::vector<Protector> protectors;
    for (const std::string& name : order) {
        const auto found = byName.find(name);
        if (found != byName.end()) protectors.push_back(sections[found->second]);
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

// The ranks of the order: 0 to 4 the rated ones (good, acceptable under
// the action level, acceptable 10 to 15 dB under it, too high,
// insufficient), 5 a row the method cannot judge.
const std::string_view kRankWord[] = {"BUONA",         "ACCETTABILE",   "ACCETTABILE", "TROPPO ALTA (IPERPROTEZIONE)",
                                      "INSUFFICIENTE", "non valutabile"};
constexpr int kNotEvaluable = 5;

int Rank(double l, double a) {
    if (l > a) return 4;
    if (l > a - 5.0) return 1;
    if (l > a - 10.0) return 0;
    if (l > a - 15.0) return 2;
    return 3;
}

// Every level of a list is a whole number of decibels (the HML method's
// LAeq less one), so a row is its whole number k; the list is ordered by
// counting: each k's place among the (rank, distance) pairs of the list's
// levels, the rows of one place in their order.
struct Order {
    std::vector<long> key;     // by row: k, or kNone
    std::vector<int> placeOf;  // by k - low
    std::vector<int> start;    // by place
    std::vector<int> order;    // the rows in order
    std::vector<int> rankOf;   // by place
};
constexpr long kNone = 1L << 40;

// "%.1f" of a level with one decimal at the most, as every level of the
// benchmark is (whole decibels, or LAeq in tenths less whole decibels).
size_t Tenths(char* text, double level) {
    char* const first = text;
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
    return static_cast<size_t>(text - first);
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
    const size_t count = protectors.size();
    Order o;
    o.key.resize(count);
    o.order.resize(count);
    const std::string_view methods[] = {"snr", "snr-corrected", "hml-check", "hml", "octave"};
    for (const Noise& n : noises) {
        const std::string noiseName = CsvName(n.name);
        for (int m = 0; m < 5; m++) {
            long low = kNone, high = -kNone;
            for (size_t i = 0; i < count; i++) {
                const Protector& p = protectors[i];
                double k = 0.0;
                bool rated = true;
                switch (m) {
                    case 0: k = Round(n.lceq - p.snr); break;
                    case 1: k = Round(n.laeq - (p.snr - 7.0)); break;
                    case 2:
                        if (n.classL) {
                            k = Round(n.laeq - p.l);
                        } else {
                            k = Round(n.laeq - p.m);
                            if (k > 85.0) {
                                k = Round(n.laeq - p.h);
                                rated = k > 85.0;
                            }
                        }
                        break;
                    case 3: {
                        const double d = n.lceq - n.laeq;
                        const double pnr =
                            d > 2.0 ? p.m - ((p.m - p.l) / 8.0) * (d - 2.0) : p.m - ((p.h - p.m) / 4.0) * (d - 2.0);
                        k = Round(pnr);
                        break;
                    }
                    default: {
                        double sum = 0.0;
                        for (int b = 0; b < 7; b++)
                            sum = sum + std::pow(10.0, ((n.bands[b] + kWeighting[b]) - p.bands[b]) / 10.0);
                        k = Round(10.0 * std::log10(sum));
                        break;
                    }
                }
                const long key = rated ? static_cast<long>(k) : kNone;
                o.key[i] = key;
                if (rated) {
                    low = std::min(low, key);
                    high = std::max(high, key);
                }
            }
            // The places: the list's levels by rank, then distance; levels
            // of the same rank and distance share one.
            struct Level {
                int rank;
                double distance;
                long k;
            };
            std::vector<Level> levels;
            if (low <= high) {
                std::vector<char> present(static_cast<size_t>(high - low + 1), 0);
                for (long key : o.key)
                    if (key != kNone) present[static_cast<size_t>(key - low)] = 1;
                for (long k = low; k <= high; k++)
                    if (present[static_cast<size_t>(k - low)]) {
                        const double l = m == 3 ? n.laeq - static_cast<double>(k) : static_cast<double>(k);
                        levels.push_back({Rank(l, a), std::fabs(l - (a - 7.5)), k});
                    }
                std::sort(levels.begin(), levels.end(), [](const Level& x, const Level& y) {
                    return x.rank != y.rank ? x.rank < y.rank : x.distance < y.distance;
                });
            }
            o.placeOf.assign(low <= high ? static_cast<size_t>(high - low + 1) : 0, 0);
            o.rankOf.clear();
            int places = 0;
            for (size_t j = 0; j < levels.size(); j++) {
                if (j == 0 || levels[j].rank != levels[j - 1].rank || levels[j].distance != levels[j - 1].distance) {
                    places++;
                    o.rankOf.push_back(levels[j].rank);
                }
                o.placeOf[static_cast<size_t>(levels[j].k - low)] = places - 1;
            }
            o.rankOf.push_back(kNotEvaluable);
            o.start.assign(static_cast<size_t>(places) + 2, 0);
            for (long key : o.key)
                o.start[static_cast<size_t>(key == kNone ? places : o.placeOf[static_cast<size_t>(key - low)]) + 1]++;
            for (int p = 0; p <= places; p++) o.start[static_cast<size_t>(p) + 1] += o.start[static_cast<size_t>(p)];
            for (size_t i = 0; i < count; i++) {
                const long key = o.key[i];
                const int place = key == kNone ? places : o.placeOf[static_cast<size_t>(key - low)];
                o.order[static_cast<size_t>(o.start[static_cast<size_t>(place)]++)] = static_cast<int>(i);
            }
            // The rows as the order hands them out; rows of one place may
            // differ in level (as far above the middle as below), not in word.
            for (size_t r = 0; r < count; r++) {
                const size_t i = static_cast<size_t>(o.order[r]);
                const long key = o.key[i];
                const size_t place =
                    static_cast<size_t>(key == kNone ? places : o.placeOf[static_cast<size_t>(key - low)]);
                char level[32];
                size_t length = 0;
                const double l = key == kNone ? 0.0
                                 : m == 3     ? n.laeq - static_cast<double>(key)
                                              : static_cast<double>(key);
                if (key != kNone) length = Tenths(level, l);
                ((((((out += noiseName) += ',') += names[i]) += ',') += methods[m]) += ',').append(level, length);
                ((out += ',') += kRankWord[o.rankOf[place]]) += '\n';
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
