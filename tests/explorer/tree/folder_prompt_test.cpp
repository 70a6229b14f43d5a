// What the module hands the host's folder chooser when a path is added to a database.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "explorer/tree/database_paths.h"
#include "host_api/host_functions.h"
#include "tests/support/temp_folder.h"

namespace {

struct ChooserCall {
  std::string initial;
  bool intoInitial = false;  // The chosen folder is to replace the initial one in its buffer.
  int size = 0;
  int keepCurrentFolder = 0;
};

std::string gIniPath;
std::optional<ChooserCall> gCall;

TEST(FolderPrompt, StartsAtTheLastFolderInTheBufferThatTakesTheChosenOne) {
  const TempFolder home;
  gIniPath = home.Write("tervox.ini", "[tervox_explorer]\nlastaddpath=C:\\Last Sounds\n");
  get_ini_file = [] { return gIniPath.c_str(); };
  YVK_ChooseDirectory = [](HWND, const char*, const char* initial, char* buffer, int size,
                           int keepCurrentFolder) {
    gCall = ChooserCall{initial, initial == buffer, size, keepCurrentFolder};
    return 0;
  };
  Explorer_AddPathToDatabase(home.Path("db.TervoxFileList"));
  YVK_ChooseDirectory = nullptr;
  get_ini_file = nullptr;

  ASSERT_TRUE(gCall);
  EXPECT_EQ(gCall->initial, "C:\\Last Sounds");
  EXPECT_TRUE(gCall->intoInitial);
  EXPECT_EQ(gCall->size, 2048);
  EXPECT_EQ(gCall->keepCurrentFolder, 1);
}

}  // namespace
