// One frame per paint message: pacing, flight step, drawing, frame-rate caption.
#pragma once

#include "platform/platform.h"
#include "shell/frame_timing.h"

extern FrameClock frameClock;

// The main window's caption: the title at creation, later the frame rate.
extern char captionText[200];

// Starts the clock at the current tick; called while the window is created.
void startFrameClock();

// Handles one paint message of the main window.
void runFrame(HWND window);
