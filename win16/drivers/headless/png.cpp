/*
 * Encodes a surface through libpng row by row, ending in a complete file or an error text.
 * writePng owns the file and the row buffer; PngWriter owns the libpng structures and turns
 * libpng's error callback into a false return with a message. Success is reported only after
 * encoding, flushing and closing have all worked, since buffered data can still fail to reach the
 * disk at the end.
 */
#include "win16/drivers/headless/png.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace win16 {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngWriter::onError, &PngWriter::onWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    // A copy would free the same libpng structures twice, and onError relies on the address handed
    // over at creation.
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool ready() const { return png_ && info_; }
    const char* message() const { return message_; }

    // libpng reports errors by longjmp, which must not cross a frame that
    // has C++ objects to destroy: everything with a destructor lives in the
    // caller, and this frame holds only plain values.
    bool write(FILE* file, const Surface& surface, png_bytep rgb) {
        // Returns a second time, non-zero, when onError jumps, so it must come before the libpng
        // calls below.
        if (setjmp(png_jmpbuf(png_))) return false;
        png_init_io(png_, file);
        png_set_IHDR(png_, info_, png_uint_32(surface.width()), png_uint_32(surface.height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png_, info_);
        for (int y = 0; y < surface.height(); ++y) {
            const Color* src = surface.row(y);
            for (int x = 0; x < surface.width(); ++x) {
                // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x112233 gives the
                // bytes 0x11, 0x22, 0x33.
                rgb[3 * x + 0] = png_byte(src[x] >> 16);
                rgb[3 * x + 1] = png_byte(src[x] >> 8);
                rgb[3 * x + 2] = png_byte(src[x]);
            }
            png_write_row(png_, rgb);
        }
        png_write_end(png_, info_);
        return true;
    }

private:
    static void onError(png_structp png, png_const_charp msg) {
        auto* self = static_cast<PngWriter*>(png_get_error_ptr(png));
        std::snprintf(self->message_, sizeof self->message_, "%s", msg);
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    char message_[200] = "";
};

}  // namespace

bool writePng(const Surface& surface, const std::string& path, std::string& error) {
    // Refused before fopen, because "wb" would already have emptied an existing file.
    if (surface.empty()) {
        error = path + ": cannot write an empty picture";
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_byte> rgb(size_t(surface.width()) * 3);
    bool ok = false;
    {
        PngWriter writer;
        if (!writer.ready()) {
            error = path + ": out of memory";
        } else if (!writer.write(file.get(), surface, rgb.data())) {
            error = path + ": " + writer.message();
        } else {
            ok = true;
        }
    }
    if (ok && (std::fflush(file.get()) != 0 || std::ferror(file.get()))) {
        error = path + ": " + std::strerror(errno);
        ok = false;
    }
    // release() keeps FileCloser from closing the file again. fclose stands first in the test so
    // that it runs after a failure too, and an earlier error text is kept.
    if (std::fclose(file.release()) != 0 && ok) {
        error = path + ": " + std::strerror(errno);
        ok = false;
    }
    // Only a file of ours goes: never a device or whatever else the path named.
    struct stat st {};
    if (!ok && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
    return ok;
}

}  // namespace win16
