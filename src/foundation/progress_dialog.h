// What the module's progress dialogs have in common. Each is made hidden from the one progress
// template, does its work in slices on a timer, and appears, without taking the focus, only once
// the work has gone on for a while. The host keeps each one's place under a name of its own.
#pragma once

#include <windows.h>

#include <chrono>

namespace ProgressDialog {

using Milliseconds = std::chrono::milliseconds;

// The one clock of the work slices.
Milliseconds Now();

// Runs `step` until it returns false or `budget` has passed, and at least once. True when the
// work ran out, false when the time did.
template <typename Step>
bool WorkFor(Milliseconds budget, Step step) {
  const Milliseconds deadline = Now() + budget;
  do {
    if (!step()) return true;
  } while (Now() < deadline);
  return false;
}

// Starts the one-shot timer at whose tick ShowWhenDue shows the dialog.
void ShowAfter(HWND dialog, UINT_PTR timer, Milliseconds delay);
// For WM_TIMER: false when the tick is another timer's.
bool ShowWhenDue(HWND dialog, UINT_PTR timer, WPARAM tickingTimer);

// Lets the host put the dialog where it stood last, and remember it; on WM_INITDIALOG and on
// WM_DESTROY.
void KeepPlacement(HWND dialog, UINT message, const char* placementName);

// The upper line tells what is done, the lower one of which file.
void ShowStatus(HWND dialog, const char* text);
void ShowInitializing(HWND dialog);
void ShowPath(HWND dialog, const char* text);

}  // namespace ProgressDialog
