// Finding the folder whose metadata cache a call of the exported metadata function touched.
#include "shell/metadata_api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CutAtLastSeparator, LeavesTheFolderAndGivesTheSeparator) {
  struct Case {
    const char* text;
    const char* folder;
    char separator;
  };
  const Case cases[] = {
      {"C:\\Sounds\\kick.wav", "C:\\Sounds", '\\'},
      {"C:/Sounds/Drums/snare.wav", "C:/Sounds/Drums", '/'},
      {"C:\\Sounds/mixed\\hat.wav", "C:\\Sounds/mixed", '\\'},
      {"C:\\Sounds\\", "C:\\Sounds", '\\'},
      {"\\\\server\\share\\a.wav", "\\\\server\\share", '\\'},
      {"kick.wav", "", '\0'},
      {"", "", '\0'},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(Mex_CutAtLastSeparator(text.data()), c.separator) << c.text;
    EXPECT_STREQ(text.c_str(), c.folder) << c.text;
  }
}

}  // namespace
