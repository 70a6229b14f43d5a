// Keys pressed on the display itself, through its test extension, as a person presses them.
//
// Wine takes the display's word for which keys are down whenever the display gives one of its
// windows the keyboard focus, or a capture begins. Keys that a test only told Wine of are let go
// at such a moment, and a focus that arrives late under load lands between the press and its
// message. Keys held on the display stay held through it.
#pragma once

#include <windows.h>

#include <string>

namespace test {

// Holds the keys, in xdotool's spelling such as "ctrl+alt", while it lives. The display repeats a
// held key after a while, as a keyboard does, so a key that acts is pressed with `PressKeys`.
class HeldKeys {
 public:
  explicit HeldKeys(std::string keys);
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
  ~HeldKeys();

 private:
  std::string keys_;
};

// Presses the keys and lets them go.
void PressKeys(const std::string& keys);

// True when the display's keyboard focus is on the window, so that keys pressed on the display
// reach it.
bool HasDisplayFocus(HWND window);

}  // namespace test
