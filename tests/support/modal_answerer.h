// Answers, in the test's own thread, every dialog, message box and menu that opens, as a user who
// wants nothing done: Cancel, or No, or OK where that is the only way out; a popup menu is
// dismissed. Modeless dialogs are closed the same way. It acts from a thread timer, which every
// modal loop dispatches, so it reaches windows while the call that opened them still runs.
//
// The test host's scripted user answers the module's own questions before they show; this catches
// what it does not see, such as the host's own dialogs (the action list, the menu editor).
#pragma once

#include <windows.h>

class ModalAnswerer {
 public:
  ModalAnswerer();
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;
  ~ModalAnswerer();

  // How many windows and menus it has answered so far.
  int Answered() const;

  // Answers what is open now, without waiting for the timer.
  static void AnswerNow();
  // True while a dialog, message box or menu of the thread is showing.
  static bool AnyOpen();

 private:
  UINT_PTR timer_ = 0;
};
