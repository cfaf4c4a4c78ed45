// Data files of n protectors as the archive's appends write them, for the
// benchmarks.
#pragma once

#include <cstdio>
#include <string>

inline std::string benchProtectorName(long i) {
    char name[32];
    std::snprintf(name, sizeof(name), "Protettore %06ld", i);
    return name;
}

// Index numbers are 16-bit, and one is kept free for the append: a file of
// more protectors indexes the first 65534 of them.
inline long benchIndexed(long n) { return n < 65534 ? n : 65534; }

// Built by appending piece by piece: GCC 12 at -O3 takes a concatenation of a
// literal and a temporary string for an overlapping copy (-Wrestrict).
inline std::string benchArchiveText(long n) {
    std::string text = "[SETTINGS]\r\nLact=85\r\n[NOMEDPI]\r\nUltimo=";
    text += std::to_string(benchIndexed(n));
    text += "\r\n";
    for (long i = 1; i <= benchIndexed(n); i++) {
        text += std::to_string(i);
        text += '=';
        text += benchProtectorName(i);
        text += "\r\n";
    }
    for (long i = 1; i <= n; i++) {
        text += '[';
        text += benchProtectorName(i);
        text += "]\r\n";
        for (const char* line : {"0=20.0", "1=21.0", "2=22.0", "3=23.0", "4=24.0", "5=25.0", "6=26.0", "H=30.0",
                                 "M=25.0", "L=20.0", "S=28.0"}) {
            text += line;
            text += "\r\n";
        }
    }
    return text;
}
