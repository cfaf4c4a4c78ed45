// What recording procedures heard, and the comparison of it against a table
// of expected messages. A comparison reports the first row that differs, with
// its position, both rows and the messages' names, so that an order that
// changed reads plainly in the test's output.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "win16/windows.h"

namespace win16::test {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// What recording procedures heard, in order, and what a test wants them to
// do. A hook that returns a value answers the message instead of the
// default handling.
struct MessageLog {
    std::vector<Logged> entries;
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> hook;

    void note(HWND h, UINT msg, WPARAM wp, LPARAM lp) { entries.push_back({h, msg, wp, lp}); }
    std::vector<Logged> of(UINT msg) const {
        std::vector<Logged> out;
        for (const Logged& e : entries)
            if (e.msg == msg) out.push_back(e);
        return out;
    }
    std::vector<Logged> commands() const { return of(WM_COMMAND); }
    // The position of the first entry that matches, or -1.
    int find(HWND h, UINT msg, std::optional<WPARAM> wp = std::nullopt) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].hwnd == h && entries[i].msg == msg && (!wp || entries[i].wp == *wp)) return int(i);
        return -1;
    }
};

// One row of an expected sequence: the window, the message, and the
// parameters where they matter (a parameter left out matches any value).
struct Expected {
    HWND hwnd;
    UINT msg;
    std::optional<WPARAM> wp = std::nullopt;
    std::optional<LPARAM> lp = std::nullopt;
};

// The name of a message for reports: WM_ names for the system's messages,
// WM_USER+n for a class's or an application's own.
inline std::string messageName(UINT msg) {
    static const std::map<UINT, const char*> names = {
        {WM_NULL, "WM_NULL"},
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETREDRAW, "WM_SETREDRAW"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_CTLCOLOR, "WM_CTLCOLOR"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
        {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
        {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"},
        {WM_NCRBUTTONDBLCLK, "WM_NCRBUTTONDBLCLK"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
        {WM_CUT, "WM_CUT"},
        {WM_COPY, "WM_COPY"},
        {WM_PASTE, "WM_PASTE"},
        {WM_CLEAR, "WM_CLEAR"},
    };
    if (auto it = names.find(msg); it != names.end()) return it->second;
    if (msg >= WM_USER) return "WM_USER+" + std::to_string(msg - WM_USER);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(msg));
    return hex;
}

// Which logged messages a comparison looks at, and what it calls the windows
// in its report. By default it skips what painting sends and the dialog
// manager's WM_GETDLGCODE questions, whose number follows the screen and the
// keys rather than the order under test.
class Scope {
public:
    Scope() : ignored_{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND, WM_CTLCOLOR, WM_GETDLGCODE} {}

    // Skips these messages too.
    Scope& ignoring(std::initializer_list<UINT> msgs) {
        ignored_.insert(msgs);
        return *this;
    }
    // Compares these although they are skipped by default.
    Scope& caringAbout(std::initializer_list<UINT> msgs) {
        for (UINT m : msgs) ignored_.erase(m);
        return *this;
    }
    // Skips these messages to one window, even where the table names them:
    // what a control hears as it is made, say, while its parent's are compared.
    Scope& ignoringFor(HWND h, std::initializer_list<UINT> msgs) {
        for (UINT m : msgs) ignoredFor_.insert({h, m});
        return *this;
    }
    // Looks only at the kinds of message the table names, so that a table
    // states one order without listing everything else a window hears.
    Scope& listedMessagesOnly() {
        listedOnly_ = true;
        return *this;
    }
    // Looks only at messages to these windows.
    Scope& onlyTo(std::initializer_list<HWND> windows) {
        windows_.insert(windows);
        return *this;
    }
    // Calls a window by a name in reports (and where a wParam is a window).
    Scope& naming(HWND h, std::string name) {
        names_[h] = std::move(name);
        return *this;
    }

    // A message the table names counts unless skipped for its window: the
    // test is about it.
    bool looksAt(const Logged& e, const std::set<UINT>& listed) const {
        if (!windows_.empty() && !windows_.count(e.hwnd)) return false;
        if (ignoredFor_.count({e.hwnd, e.msg})) return false;
        return listed.count(e.msg) || !(listedOnly_ || ignored_.count(e.msg));
    }

    std::string window(HWND h) const {
        if (auto it = names_.find(h); it != names_.end()) return it->second;
        return "hwnd " + hex(h, 4);
    }
    std::string describe(HWND h, UINT msg, std::optional<WPARAM> wp, std::optional<LPARAM> lp) const {
        std::string out = window(h) + " " + messageName(msg) + " wParam=";
        if (!wp) {
            out += "any";
        } else {
            out += hex(*wp, 4);
            // The messages whose wParam is a window.
            if ((msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_INITDIALOG) && names_.count(*wp))
                out += " (" + window(*wp) + ")";
        }
        out += " lParam=" + (lp ? hex(uint32_t(*lp), 8) : std::string("any"));
        return out;
    }
    std::string describe(const Expected& r) const { return describe(r.hwnd, r.msg, r.wp, r.lp); }
    std::string describe(const Logged& e) const { return describe(e.hwnd, e.msg, e.wp, e.lp); }

private:
    static std::string hex(uint32_t v, int digits) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%0*X", digits, unsigned(v));
        return buf;
    }

    std::set<UINT> ignored_;
    std::set<HWND> windows_;
    std::set<std::pair<HWND, UINT>> ignoredFor_;
    std::map<HWND, std::string> names_;
    bool listedOnly_ = false;
};

// Whether the messages the scope looks at are exactly the table's, in order:
// EXPECT_TRUE(messagesMatch(messageLog(), {{dlg, WM_INITDIALOG, first}, ...}));
// On a difference it says which row, what the table expected there, what was
// logged, and lists what was compared.
inline ::testing::AssertionResult messagesMatch(const std::vector<Logged>& log, const std::vector<Expected>& table,
                                                const Scope& scope = {}) {
    std::set<UINT> listed;
    for (const Expected& r : table) listed.insert(r.msg);
    std::vector<size_t> compared;  // positions in the log
    for (size_t i = 0; i < log.size(); ++i)
        if (scope.looksAt(log[i], listed)) compared.push_back(i);
    auto same = [](const Expected& r, const Logged& e) {
        return r.hwnd == e.hwnd && r.msg == e.msg && (!r.wp || *r.wp == e.wp) && (!r.lp || *r.lp == e.lp);
    };
    for (size_t k = 0; k < std::max(table.size(), compared.size()); ++k) {
        const bool haveRow = k < table.size(), haveEntry = k < compared.size();
        if (haveRow && haveEntry && same(table[k], log[compared[k]])) continue;
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "the messages differ at row " << k;
        if (haveEntry) failure << " (log entry " << compared[k] << ")";
        failure << "\n  expected: " << (haveRow ? scope.describe(table[k]) : "no more messages");
        failure << "\n  actual:   " << (haveEntry ? scope.describe(log[compared[k]]) : "no more messages");
        failure << "\n  compared, in order:";
        for (size_t j = 0; j < compared.size(); ++j)
            failure << "\n  " << (j == k ? "> " : "  ") << j << ": " << scope.describe(log[compared[j]]);
        return failure;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult messagesMatch(const MessageLog& log, const std::vector<Expected>& table,
                                                const Scope& scope = {}) {
    return messagesMatch(log.entries, table, scope);
}

}  // namespace win16::test
