// The built-in control classes.
#pragma once

#include <string_view>

#include "win16/user.h"

namespace win16 {

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The list a drop-down combo box shows while it is down.
LRESULT CALLBACK ComboLBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers every control class, as a program finds them at its start.
void registerControlClasses();

// What kind of button a BUTTON style makes, as the script runner names it:
// "push", "defpush", "check", "radio" or "groupbox".
std::string_view buttonKindName(DWORD style);

}  // namespace win16
