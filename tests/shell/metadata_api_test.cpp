// Finding the folder whose metadata cache a call of the exported metadata function touched, and
// saving that cache alone.
#include "shell/metadata_api.h"

#include <gtest/gtest.h>

#include <string>

#include "host_api/host_functions.h"
#include "library/metadata_cache.h"
#include "tests/support/temp_folder.h"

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

// A file without a folder has no cache, so the end of its series saves none, and not every one.
TEST(EnumMetadata, SavesNoCacheForAFileWithoutAFolder) {
  static const TempFolder home;
  static int writers = 0;
  GetResourcePath = [] { return home.Path().c_str(); };
  ProjectCreateFileRead = [](const char*) -> LineReader* { return nullptr; };
  ProjectCreateFileWrite = [](const char*) -> LineWriter* {
    ++writers;
    return nullptr;
  };
  MetaCache_SetFileFlags("C:\\Media\\a.wav", 1, 1, 1);

  EXPECT_EQ(API_EnumMetadataFromCacheOrFile("kick.wav", nullptr, nullptr), 0);
  EXPECT_EQ(API_EnumMetadataFromCacheOrFile(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(writers, 0);
  MetaCache_Flush("C:\\Media");
  EXPECT_EQ(writers, 1);
  ProjectCreateFileRead = nullptr;
  ProjectCreateFileWrite = nullptr;
  GetResourcePath = nullptr;
}

}  // namespace
