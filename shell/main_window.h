// The program entry and the main window's procedure.
#pragma once

#include "platform/platform.h"

// Routes the main window's messages: creation, paint, keys, destruction.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
