// The step procedures on their real templates, owned by a main window, as
// the dispatcher runs them: what they store and which step they post.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "tests/app/app_fixture.h"
#include "win16/resources.h"
#include "win16/user/dialog.h"
#include "win16/user/message_queue.h"
#include "win16/user/window_tree.h"

inline const win16::res::DialogTemplate& templateNamed(const char* name) {
    const auto& r = win16::res::applicationResources();
    for (size_t i = 0; i < r.dialogCount; ++i)
        if (std::strcmp(r.dialogs[i].name, name) == 0) return r.dialogs[i];
    ADD_FAILURE() << "no template " << name;
    return r.dialogs[0];
}

inline LRESULT CALLBACK MainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class StepTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = "main";
        RegisterClass(&wc);
        main = CreateWindow("main", "", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0, 0, win16::kernel().instance(), nullptr);
    }

    HWND open(WORD step) {
        return win16::createDialogFromTemplate(win16::kernel().instance(), templateNamed(StepTable[step].lpszTemplate),
                                               main, StepTable[step].lpfnDlgProc);
    }

    // As the dispatcher's modal loop has it once the dialog has started:
    // shown, so its fields are checked.
    HWND openShown(WORD step) {
        HWND dlg = open(step);
        if (dlg) ShowWindow(dlg, SW_SHOW);
        return dlg;
    }

    void command(HWND dlg, int id, WORD code = BN_CLICKED) {
        SendMessage(dlg, WM_COMMAND, WPARAM(id), MAKELONG(GetDlgItem(dlg, id), code));
    }

    // The step posted to the main window, 0 when none; the queue is emptied.
    WORD postedStep() {
        WORD step = 0;
        for (const MSG& m : win16::user().queue().posted())
            if (m.message == WM_GOTOSTEP && m.hwnd == main) step = m.wParam;
        win16::user().queue().clear();
        return step;
    }

    bool ended(HWND dlg, int* result = nullptr) {
        win16::Window* w = win16::user().windows().get(dlg);
        if (result && w) *result = w->dialog->result;
        return w && w->dialog->ended;
    }

    HWND main = 0;
};
