// The name the desktop's task bar gives the program: the active window's
// caption, a message box's owner's instead of the box's own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "win16/cp1252.h"
#include "win16/user/desktop_title.h"

namespace win16 {
namespace {

struct TitleCase {
    const char* name;
    std::vector<TitleLink> chain;  // the active window first, then its owners
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class DesktopTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DesktopTitle, NamesTheProgram) { EXPECT_EQ(desktopTitle(GetParam().chain), GetParam().title); }

const TitleLink kMain{"", false};  // the program's main window: no caption
const TitleLink kStep{"Kalto - SNR", false};
TitleLink box(const char* caption) { return {caption, true}; }

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopTitle,
    ::testing::Values(TitleCase{"NothingActive", {}, "Kalto"}, TitleCase{"AStep", {kStep, kMain}, "Kalto - SNR"},
                      TitleCase{"AWindowWithoutCaption", {kMain}, "Kalto"},
                      // A dialog of its own keeps its caption, owned or not.
                      TitleCase{"OwnedDialog", {{"Opzioni", false}, kStep, kMain}, "Opzioni"},
                      TitleCase{
                          "BoxOverAStep", {box("Errore nell'inserimento dei dati!"), kStep, kMain}, "Kalto - SNR"},
                      TitleCase{"BoxNamedAfterAProtector", {box("Cuffia A"), kStep, kMain}, "Kalto - SNR"},
                      TitleCase{"BoxOverABox", {box("Conferma"), box("Cuffia A"), kStep, kMain}, "Kalto - SNR"},
                      TitleCase{"BoxOverADialog", {box("Errore"), {"Opzioni", false}, kStep}, "Opzioni"},
                      TitleCase{"BoxOverTheMainWindow", {box("Errore"), kMain}, "Kalto - Errore"},
                      TitleCase{"BoxWithoutOwner", {box("Errore")}, "Kalto - Errore"},
                      TitleCase{"BoxOverABoxWithoutOwner", {box("Secondo"), box("Primo")}, "Kalto - Primo"},
                      TitleCase{"BoxThatNamesTheProgram", {box("Kalto - Attenzione")}, "Kalto - Attenzione"},
                      TitleCase{"BoxWithoutCaption", {box(""), kMain}, "Kalto"},
                      TitleCase{"Windows1252", {box("Sì"_cp)}, "Kalto - Sì"_cp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16
