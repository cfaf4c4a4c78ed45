// The archive operations on small data files in a temporary directory, with a
// dialog whose list is a tiny test class that records what it is sent.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_ids.h"
#include "archive/protector_list.h"
#include "tests/app/app_fixture.h"
#include "tests/archive/test_list.h"
#include "win16/startup/system.h"

// What the test list was sent: "reset" for CB_RESETCONTENT, the text of each
// CB_ADDSTRING.
inline std::vector<std::string>& listLog() {
    static std::vector<std::string> log;
    return log;
}

inline LRESULT CALLBACK TestListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == CB_RESETCONTENT) {
        listLog().push_back("reset");
        return 0;
    }
    if (m == CB_ADDSTRING) {
        listLog().push_back(static_cast<const char*>(FarPtrTarget(l)));
        return static_cast<LRESULT>(listLog().size());
    }
    return DefWindowProc(h, m, w, l);
}

// A parent window with a child list of id IDC_PROTECTOR_LIST.
inline HWND makeListDialog() {
    HWND parent = makeTestListDialog(TestListProc);
    listLog().clear();
    return parent;
}

class ArchiveTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::string pattern = ::testing::TempDir() + "/archive-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ + "/kalto.db";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        AppTest::TearDown();
    }

    const char* path() const { return file_.c_str(); }

    void put(const std::string& text) const {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good());
    }

    std::optional<std::string> contents() const {
        std::ifstream in(file_, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A key's value as the profile functions read it, "<absent>" when absent.
    std::string read(const std::string& section, const std::string& key, int room = 256) const {
        std::vector<char> buffer(static_cast<size_t>(room));
        GetPrivateProfileString(section.c_str(), key.c_str(), "<absent>", buffer.data(), room, path());
        return buffer.data();
    }

    // The names the list was given by FillProtectorList.
    std::vector<std::string> listed() {
        HWND dialog = makeListDialog();
        FillProtectorList(dialog, path());
        std::vector<std::string> names = listLog();
        DestroyWindow(dialog);
        EXPECT_FALSE(names.empty());
        if (!names.empty()) {
            EXPECT_EQ(names.front(), "reset");
            names.erase(names.begin());
        }
        return names;
    }

    std::string dir_;
    std::string file_;
};

// A complete record: the band values 20 + k, H 30, M 25, L 20, SNR 28.
inline ProtectorRecord record(const char* name) {
    ProtectorRecord r{};
    for (int k = 0; k < PROTECTOR_BANDS; k++) r.bandAttenuation[k] = 20 + k;
    r.H = 30;
    r.M = 25;
    r.L = 20;
    r.SNR = 28;
    snprintf(r.name, sizeof(r.name), "%s", name);
    return r;
}

// The section a record appended to a new CRLF file gets.
inline std::string recordSection(const std::string& name) {
    return "[" + name +
           "]\r\n0=20.0\r\n1=21.0\r\n2=22.0\r\n3=23.0\r\n4=24.0\r\n5=25.0\r\n6=26.0\r\nH=30.0\r\nM=25.0\r\nL=20.0\r\nS="
           "28.0\r\n";
}

// The writes an append makes, one by one with the profile functions on file,
// each followed by a call of written; false when one failed.
inline bool writeAsAppendWould(const ProtectorRecord& r, const char* file, const std::function<void()>& written) {
    const std::string number = std::to_string(GetPrivateProfileInt("NOMEDPI", "Ultimo", 0, file) + 1);
    if (!WritePrivateProfileString("NOMEDPI", "Ultimo", number.c_str(), file)) return false;
    written();
    if (!WritePrivateProfileString("NOMEDPI", number.c_str(), r.name, file)) return false;
    written();
    const double values[PROTECTOR_VALUES] = {r.bandAttenuation[0],
                                             r.bandAttenuation[1],
                                             r.bandAttenuation[2],
                                             r.bandAttenuation[3],
                                             r.bandAttenuation[4],
                                             r.bandAttenuation[5],
                                             r.bandAttenuation[6],
                                             r.H,
                                             r.M,
                                             r.L,
                                             r.SNR};
    for (int k = 0; k < PROTECTOR_VALUES; k++) {
        char text[LEVEL_TEXT_LEN];
        FormatLevel(text, values[k]);
        if (!WritePrivateProfileString(r.name, ProtectorKeys[k], text, file)) return false;
        written();
    }
    return true;
}
