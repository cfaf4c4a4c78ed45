/*
 * Carries CF_TEXT between blocks on the global heap and the driver's UTF-8 text, changing line
 * ends and code page on the way. Emptying, setting and getting need open() first; asking whether
 * text is available does not. held_ and heldText_ go together: the block last set or handed out,
 * and the desktop text it stands for, by which get() tells whether the block is still current.
 */
#include "win16/user/clipboard.h"

#include <cstring>
#include <string>

#include "win16/kernel/codepage.h"
#include "win16/kernel/global_heap.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

// CR LF (or a lone CR) becomes LF; the rest as UTF-8.
std::string toDesktop(std::string_view cp1252) {
    std::string lf;
    for (size_t i = 0; i < cp1252.size(); ++i) {
        if (cp1252[i] == '\r') {
            lf += '\n';
            // The LF of a pair is skipped, so "a\r\nb" gives "a\nb", while a CR on its own still
            // gives one LF.
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
        } else {
            lf += cp1252[i];
        }
    }
    return cp1252ToUtf8(lf);
}

// LF becomes CR LF; a character the page lacks becomes "?", as Windows
// shows what its code page can't hold.
std::string fromDesktop(std::string_view utf8) {
    std::string out;
    char32_t previous = 0;
    for (char32_t u : utf8ToCodepoints(utf8)) {
        // Looking at the previous character keeps a CR LF already in the text from becoming CR CR
        // LF.
        if (u == '\n' && previous != '\r') out += '\r';
        // A zero inside the text becomes "?", as it would otherwise end the program's string
        // early.
        auto c = u == 0 ? std::nullopt : unicodeToCp1252(u);
        out += c ? char(*c) : '?';
        previous = u;
    }
    return out;
}

}  // namespace

bool Clipboard::open(HWND h) {
    // Opening again from the same window isn't counted: a single close() ends it.
    if (open_ && openedBy_ != h) return false;
    open_ = true;
    openedBy_ = h;
    return true;
}

bool Clipboard::close() {
    if (!open_) return false;
    open_ = false;
    openedBy_ = 0;
    return true;
}

bool Clipboard::empty() {
    if (!open_) return false;
    release();
    user().driver().setClipboardText("");
    return true;
}

HANDLE Clipboard::set(UINT format, HANDLE block) {
    GlobalHeap& heap = kernel().globalHeap();
    if (!open_ || format != CF_TEXT || !block) return 0;
    const char* text = static_cast<const char*>(heap.lock(block));
    if (!text) return 0;
    // Bounded by the block's size, so a block without a terminating zero is not read past its end.
    std::string utf8 = toDesktop(std::string_view(text, strnlen(text, heap.size(block))));
    heap.unlock(block);
    user().driver().setClipboardText(utf8);
    // A program may set the block already held; freeing it then would leave held_ naming a freed
    // block.
    if (held_ != block) release();
    held_ = block;
    heldText_ = std::move(utf8);
    return block;
}

HANDLE Clipboard::get(UINT format) {
    if (!open_ || format != CF_TEXT) return 0;
    auto utf8 = user().driver().clipboardText();
    if (!utf8 || utf8->empty()) return 0;
    if (held_ && *utf8 == heldText_) return held_;
    const std::string text = fromDesktop(*utf8);
    GlobalHeap& heap = kernel().globalHeap();
    // Comes before the two assignments below, since it clears both fields; the block handed out
    // earlier is no longer valid after this.
    release();
    // One byte more for the terminating zero: "abc" takes 4, and the copy below brings the zero
    // along.
    held_ = heap.alloc(uint32_t(text.size() + 1));
    heldText_ = *utf8;
    if (char* p = static_cast<char*>(heap.lock(held_))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        heap.unlock(held_);
    }
    return held_;
}

bool Clipboard::available(UINT format) const {
    if (format != CF_TEXT) return false;
    auto utf8 = user().driver().clipboardText();
    return utf8 && !utf8->empty();
}

void Clipboard::release() {
    if (held_) kernel().globalHeap().free(held_);
    held_ = 0;
    heldText_.clear();
}

}  // namespace win16

using namespace win16;

BOOL OpenClipboard(HWND h) { return user().clipboard().open(h) ? TRUE : FALSE; }
BOOL CloseClipboard(void) { return user().clipboard().close() ? TRUE : FALSE; }
BOOL EmptyClipboard(void) { return user().clipboard().empty() ? TRUE : FALSE; }
HANDLE SetClipboardData(UINT format, HANDLE block) { return user().clipboard().set(format, block); }
HANDLE GetClipboardData(UINT format) { return user().clipboard().get(format); }
BOOL IsClipboardFormatAvailable(UINT format) { return user().clipboard().available(format) ? TRUE : FALSE; }
