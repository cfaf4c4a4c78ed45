// The clipboard over the driver's: CF_TEXT in Windows-1252 with CR LF
// inside, UTF-8 with LF on the desktop; one window at a time has it open;
// and the global memory blocks its data travels in.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

// A block holding text and its terminator, with room to spare after it.
HGLOBAL blockOf(const std::string& text) {
    HGLOBAL h = GlobalAlloc(GHND, DWORD(text.size() + 8));
    EXPECT_NE(h, 0);
    char* p = static_cast<char*>(GlobalLock(h));
    EXPECT_NE(p, nullptr);
    if (p) std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// What a block holds up to its terminator; nothing when it can't be locked.
std::optional<std::string> textOf(HGLOBAL h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return std::nullopt;
    std::string s(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return s;
}

class ClipboardTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        window = topWindow();
        other = topWindow("Altra", WS_POPUP, {500, 0, 600, 100});
        pump();
    }
    // Copies text the way a program does: open, empty, set, close.
    void copy(const std::string& cp1252) {
        ASSERT_TRUE(OpenClipboard(window));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL h = blockOf(cp1252);
        EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
        EXPECT_TRUE(CloseClipboard());
    }
    // Pastes the way a program does; nothing when there is no text.
    std::optional<std::string> paste() {
        EXPECT_TRUE(OpenClipboard(window));
        std::optional<std::string> s;
        if (HANDLE h = GetClipboardData(CF_TEXT)) s = textOf(h);
        EXPECT_TRUE(CloseClipboard());
        return s;
    }

    HWND window = 0;
    HWND other = 0;
};

struct TextCase {
    const char* name;
    const char* inside;   // Windows-1252, CR LF
    const char* outside;  // UTF-8, LF
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ClipboardOut : public ClipboardTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ClipboardOut, CopiedTextReachesTheDesktopAsUtf8WithLf) {
    copy(GetParam().inside);
    EXPECT_EQ(driver().clipboardText(), std::string(GetParam().outside));
}

INSTANTIATE_TEST_SUITE_P(Table, ClipboardOut,
                         ::testing::Values(TextCase{"QuoteAndAccent", "d\x92umidit\xE0\r\nx",
                                                    "d\xE2\x80\x99umidit\xC3\xA0\nx"},
                                           TextCase{"Euro", "\x80 12,50", "\xE2\x82\xAC 12,50"},
                                           TextCase{"BlankLinesAndALastLineEnd", "a\r\n\r\nb\r\n", "a\n\nb\n"},
                                           TextCase{"Ascii", "Kalto 1.0", "Kalto 1.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClipboardIn : public ClipboardTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ClipboardIn, DesktopTextComesInAsWindows1252WithCrLf) {
    driver().setClipboardText(GetParam().outside);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(paste(), std::string(GetParam().inside));
}

// A character the code page can't hold comes in as one "?".
INSTANTIATE_TEST_SUITE_P(Table, ClipboardIn,
                         ::testing::Values(TextCase{"QuoteAndAccent", "d\x92umidit\xE0\r\nx",
                                                    "d\xE2\x80\x99umidit\xC3\xA0\nx"},
                                           TextCase{"CrLfStaysOneLineEnd", "a\r\nb", "a\r\nb"},
                                           TextCase{"LineEndsAtTheEnd", "a\r\n\r\n", "a\n\n"},
                                           TextCase{"OutsideThePage", "? e \x80", "\xC4\x81 e \xE2\x82\xAC"},
                                           TextCase{"FourBytesOneCharacter", "?!", "\xF0\x9F\x98\x80!"},
                                           TextCase{"WordOutsideThePage", "??", "\xD0\x94\xD0\xB0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, OneWindowAtATimeHasItOpen) {
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard()) << "already closed";
    EXPECT_TRUE(OpenClipboard(other));
    EXPECT_FALSE(OpenClipboard(window));
    EXPECT_TRUE(CloseClipboard());
}

// Only another window's hold makes OpenClipboard fail.
TEST_F(ClipboardTest, TheWindowThatHasItOpenMayOpenItAgain) {
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(other)) << "one close closes it";
    EXPECT_TRUE(CloseClipboard());
}

// Closed, the clipboard can't be emptied or written, and a block offered
// to it stays the program's.
TEST_F(ClipboardTest, SetAndEmptyFailUnlessOpen) {
    driver().setClipboardText("prima");
    HGLOBAL h = blockOf("dopo");
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "nor read";
    EXPECT_EQ(driver().clipboardText(), std::string("prima"));
    EXPECT_EQ(textOf(h), std::string("dopo")) << "the block is still there";
    EXPECT_EQ(GlobalFree(h), 0) << "and the program's to free";
}

TEST_F(ClipboardTest, EmptyClipboardLeavesNoText) {
    driver().setClipboardText("prima");
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_NE(driver().clipboardText(), std::string("prima"));
}

// Whether there is text needs no open clipboard; only CF_TEXT is kept.
TEST_F(ClipboardTest, IsClipboardFormatAvailableTellsOfText) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "the desktop holds nothing";
    driver().setClipboardText("");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "no text in it";
    driver().setClipboardText("x");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(2)) << "CF_BITMAP";
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(GetClipboardData(2), 0);
    EXPECT_TRUE(CloseClipboard());
}

// The clipboard's block stays valid while it is open: a second
// GetClipboardData gives the same block, and the first still holds the text.
TEST_F(ClipboardTest, GetClipboardDataGivesTheSameBlockEachTime) {
    driver().setClipboardText("uno\ndue");
    ASSERT_TRUE(OpenClipboard(window));
    HANDLE first = GetClipboardData(CF_TEXT);
    HANDLE second = GetClipboardData(CF_TEXT);
    ASSERT_NE(first, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(textOf(first), std::string("uno\r\ndue"));
    EXPECT_TRUE(CloseClipboard());
}

// What the program set is what it reads back while the desktop keeps it:
// the very block it handed over.
TEST_F(ClipboardTest, ReadingBackGivesTheBlockThatWasSet) {
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    HGLOBAL h = blockOf("Ombrellone\r\n");
    ASSERT_EQ(SetClipboardData(CF_TEXT, h), h);
    EXPECT_EQ(GetClipboardData(CF_TEXT), h);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(paste(), std::string("Ombrellone\r\n"));
    // Another program copied meanwhile: its text, not the old block.
    driver().setClipboardText("altro");
    EXPECT_EQ(paste(), std::string("altro"));
}

TEST_F(ClipboardTest, ACopyReplacesTheOneBefore) {
    copy("primo");
    copy("secondo");
    EXPECT_EQ(driver().clipboardText(), std::string("secondo"));
    EXPECT_EQ(paste(), std::string("secondo"));
}

class GlobalMemoryTest : public LayerTest {};

TEST_F(GlobalMemoryTest, AllocLockUnlockFree) {
    HGLOBAL h = GlobalAlloc(GHND, 100);
    ASSERT_NE(h, 0);
    EXPECT_GE(GlobalSize(h), 100u);
    char* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 100), std::string(100, '\0')) << "GMEM_ZEROINIT";
    std::strcpy(p, "Kalto");
    EXPECT_EQ(GlobalLock(h), p) << "locked twice, one address";
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(h)) << "the last lock is gone";
    EXPECT_FALSE(GlobalUnlock(h)) << "not locked";
    EXPECT_EQ(textOf(h), std::string("Kalto")) << "kept between locks";
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h) << "freed already";
}

// A locked block can't be freed: its address is still in use.
TEST_F(GlobalMemoryTest, LockedBlockIsNotFreed) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    char* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_GE(GlobalSize(h), 10u) << "still there";
    EXPECT_EQ(GlobalLock(h), p);
    GlobalUnlock(h);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_EQ(GlobalLock(h), nullptr);
}

// A freed block's handle stays dead when a new block takes its place.
TEST_F(GlobalMemoryTest, FreedHandleIsNotRevived) {
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_EQ(GlobalFree(first), 0);
    HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(GlobalLock(first), nullptr);
    EXPECT_EQ(GlobalFree(first), first);
    EXPECT_NE(GlobalLock(second), nullptr);
}

}  // namespace
}  // namespace win16::test
