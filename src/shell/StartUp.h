#pragma once
// The program's start-up: create the main window, then the hidden help
// window, run the message loop until the main window closes.
#include <functional>

// Runs a start-up sequence inside the entry point's two catch clauses: an
// error of the program's own kind, or any std::exception, is shown with its
// message in the standard error box; anything else with the empty message.
// Either way the sequence ends there. Returns the exit code, always 0.
int RunGuardedStartUp(const std::function<void()>& sequence);

// The program's sequence: Initialize, Form1, Form2, Run. Needs the
// application object to exist.
int StartMorbane();
