// Showing and deleting the picture of a file.
#include <filesystem>

#include "foundation/path.h"
#include "foundation/wide_text.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/run_tool.h"

namespace {

constexpr int kImageColumn = 24;

class ImageCommands : public ExplorerSession {
 protected:
  void SetUp() override {
    RunTool({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=red:s=8x8",
             "-frames:v", "1", cover_});
    const std::string tone = MakeToneFile(files_.Path("tone.mp3"));
    RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", tone, "-i", cover_, "-map", "0", "-map",
             "1", "-c", "copy", "-id3v2_version", "3", "-metadata:s:v", "title=Front", song_});
    std::filesystem::remove(std::filesystem::path(Widen(tone)));
    Start();
    GoTo(files_.Path(), 1);
    Select({"song.mp3"});
    // The picture is known once the row was read, which the focus in the list brings.
    SetFocus(List());
    ASSERT_TRUE(PumpUntil([this] { return !Cell(0, kImageColumn).empty(); }));
  }

  TempFolder pictures_;
  const std::string cover_ = pictures_.Path("cover.png");
  const std::string song_ = files_.Path("song.mp3");
};

TEST_F(ImageCommands, ThePictureIsShownFromATemporaryFileAndCanBeDeleted) {
  std::string shownPath, shownBytes, shownDescription;
  gIntercepts.openImage = [&](HWND, const char* path, const char* description) {
    shownPath = path;
    shownBytes = ReadWholeFile(path);
    shownDescription = description;
  };
  Run(Command::ShowImage);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FilePart(shownPath), "song.mp3.png");
  EXPECT_EQ(shownBytes, ReadWholeFile(cover_));
  EXPECT_EQ(shownDescription, "Front");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Widen(shownPath))));

  User().ActInDialog(Id(Dialog::ImageMetadata), [](HWND dialog) {
    test::ClickDialogButton(dialog, Id(ImageControl::Delete));
  });
  User().ClickInMessageBox(IDYES);
  Run(Command::EditImage);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Confirm Image Delete");
  EXPECT_EQ(RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_type", "-of",
                     "csv=p=0", song_}),
            "audio\n");

  gIntercepts.openImage = {};
  Run(Command::ShowImage);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, "Error: media contains no image metadata.");
}

}  // namespace
