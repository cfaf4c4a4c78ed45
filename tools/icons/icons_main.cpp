// kalto-icons ICO DIR NAME SIZE...: draws the icon's first image as
// DIR/SIZE/NAME.png for each SIZE, the PNGs a desktop's icon theme installs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tools/icons/icon_scale.h"
#include "tools/icons/rgba_png.h"
#include "win16/gdi/bmp.h"

// Returns 2 for wrong arguments and 1 when a file or directory fails. Sizes are checked and drawn
// one by one, so a bad one leaves the PNGs of those before it on disk.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: kalto-icons ICO DIR NAME SIZE...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    // The buffer iterators do not set the stream's state, so this catches a file that could not be
    // opened.
    if (!in.eof() && !in) {
        std::fprintf(stderr, "kalto-icons: %s: cannot read\n", argv[1]);
        return 1;
    }
    const auto icon = win16::decodeIco(bytes.data(), bytes.size());
    if (!icon) {
        std::fprintf(stderr, "kalto-icons: %s: not an icon file\n", argv[1]);
        return 1;
    }
    const icons::Image image = icons::fromIcon(*icon);
    for (int i = 4; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // Refuses an empty argument, one with trailing characters such as "32x", and a number too
        // big for long, which strtol returns as LONG_MAX.
        if (end == argv[i] || *end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "kalto-icons: '%s' is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / argv[i];
        std::error_code error;
        // A directory that already exists is no error.
        std::filesystem::create_directories(dir, error);
        if (error) {
            std::fprintf(stderr, "kalto-icons: %s: %s\n", dir.c_str(), error.message().c_str());
            return 1;
        }
        std::string why;
        // Each size is scaled from the original image, not from the previous result, so the order
        // of sizes does not matter.
        if (!icons::writeRgbaPng(icons::scaled(image, int(size)), (dir / (std::string(argv[3]) + ".png")).string(),
                                 why)) {
            std::fprintf(stderr, "kalto-icons: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
