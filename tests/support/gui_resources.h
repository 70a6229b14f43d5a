// What a process holds of the system's graphics, window and memory resources, to tell a leak in
// a long run from the level that a warm-up reaches.
#pragma once

#include <cstddef>

struct GuiResources {
  int gdiObjects = 0;
  // Windows does not count them under Wine; there these are the windows of the calling thread.
  int userObjects = 0;
  size_t privateBytes = 0;
};

GuiResources MeasureGuiResources();
