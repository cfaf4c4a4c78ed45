#include "win16/drivers/sdl/x11_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace win16 {
namespace {

// What the line says of a refused request, with and without Xlib's names.
struct ErrorCase {
    const char* name;
    X11ErrorReport report;
    const char* line;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class X11ErrorLine : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(X11ErrorLine, NamesTheErrorTheRequestAndTheResource) {
    EXPECT_EQ(describeX11Error(GetParam().report), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, X11ErrorLine,
    ::testing::Values(ErrorCase{"WithNames",
                                {3, 25, 0x2a00007, "BadWindow (invalid Window parameter)", "X_SendEvent"},
                                "kalto: the X server refused a request: BadWindow (invalid Window parameter) in "
                                "request 25 (X_SendEvent) on resource 0x2a00007; going on (later X errors are not "
                                "told)"},
                      ErrorCase{"NumbersOnly",
                                {9, 72, 0x400001, "", ""},
                                "kalto: the X server refused a request: error 9 in request 72 on resource 0x400001; "
                                "going on (later X errors are not told)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first error is told, the ones after it are not: a window that has gone
// would otherwise fill the standard error with one line per request.
TEST(X11ErrorNotice, TellsOnlyTheFirstError) {
    ::testing::internal::CaptureStderr();
    noteX11Error({3, 25, 0x2a00007, "BadWindow", "X_SendEvent"});
    noteX11Error({9, 72, 0x2a00007, "BadDrawable", "X_PutImage"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, describeX11Error({3, 25, 0x2a00007, "BadWindow", "X_SendEvent"}) + "\n");
}

}  // namespace
}  // namespace win16
