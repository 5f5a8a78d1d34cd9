// The main window's procedure. The program entry WinMain is defined beside
// it, in main_window.cpp; it is declared by the platform (platform/platform.h),
// whose start calls it.
#pragma once

#include "platform/platform.h"

// Routes the main window's messages: creation, paint, keys, destruction.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
