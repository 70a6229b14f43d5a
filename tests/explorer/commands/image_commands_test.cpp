// Showing and deleting the picture of a file.
#include <filesystem>

#include "foundation/path.h"
#include "foundation/wide_text.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/run_tool.h"

namespace {

// Runs the explorer's image commands on an MP3 with an embedded cover, both generated with ffmpeg,
// and checks the outcome in the window and again in the file itself. The fixture leaves the song
// as the one selected row with its picture already known, and each test goes on from there.
// Replies to dialogs and message boxes are queued before the command that opens them. The message
// boxes seen add up over a test, so later checks look at the next index.
constexpr int kImageColumn = 24;

class ImageCommands : public ExplorerSession {
 protected:
  void SetUp() override {
    RunTool({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=red:s=8x8",
             "-frames:v", "1", cover_});
    const std::string tone = MakeToneFile(files_.Path("tone.mp3"));
    // Both streams are copied, not encoded again, so the song holds the exact bytes of the cover
    // and a test can compare them directly.
    RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", tone, "-i", cover_, "-map", "0", "-map",
             "1", "-c", "copy", "-id3v2_version", "3", "-metadata:s:v", "title=Front", song_});
    // Without the tone the folder holds one file: the row count of 1 is met, and row 0 is the
    // song.
    std::filesystem::remove(std::filesystem::path(Widen(tone)));
    Start();
    GoTo(files_.Path(), 1);
    Select({"song.mp3"});
    // The picture is known once the row was read, which the focus in the list brings.
    SetFocus(List());
    ASSERT_TRUE(PumpUntil([this] { return !Cell(0, kImageColumn).empty(); }));
  }

  // The pictures have a folder of their own, so they add no rows to the listed one. It is declared
  // before the cover's path, which is built from it.
  TempFolder pictures_;
  const std::string cover_ = pictures_.Path("cover.png");
  const std::string song_ = files_.Path("song.mp3");
};

TEST_F(ImageCommands, ThePictureIsShownFromATemporaryFileAndCanBeDeleted) {
  std::string shownPath, shownBytes, shownDescription;
  gIntercepts.openImage = [&](HWND, const char* path, const char* description) {
    shownPath = path;
    // The bytes have to be read here, during the call: once the command has returned, the file is
    // gone.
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

  // Without a picture there is nothing to delete.
  bool deletable = true;
  // The flag starts as true, so the check below also fails if the dialog never opens.
  User().ActInDialog(Id(Dialog::ImageMetadata), [&deletable](HWND dialog) {
    deletable = IsWindowEnabled(GetDlgItem(dialog, Id(ImageControl::Delete)));
    test::ClickDialogButton(dialog, IDCANCEL);
  });
  Run(Command::EditImage);
  EXPECT_FALSE(deletable);
  EXPECT_EQ(Boxes().size(), 2u);
}

// Asked to replace the picture, No keeps the dialog as it was.
TEST_F(ImageCommands, APictureChosenInTheDialogReplacesTheOldOne) {
  const std::string back = pictures_.Path("back.png");
  RunTool({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=blue:s=8x8",
           "-frames:v", "1", back});
  User().ChooseFile(back);
  // The replies are used in order: No answers the first OK in the dialog, Yes the second.
  User().ClickInMessageBox(IDNO);
  User().ClickInMessageBox(IDYES);
  User().ActInDialog(Id(Dialog::ImageMetadata), [&back](HWND dialog) {
    const auto type = [dialog] {
      return SendDlgItemMessageW(dialog, Id(ImageControl::Type), CB_GETCURSEL, 0, 0);
    };
    EXPECT_EQ(type(), 3) << "front cover";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, Id(ImageControl::Delete))));
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, Id(ImageControl::FileName)), GWL_STYLE) &
                ES_READONLY)
        << "only Browse fills the file name";
    test::ClickDialogButton(dialog, Id(ImageControl::Browse));
    test::SetDialogText(dialog, Id(ImageControl::Description), "Back");
    // An index of -1 clears the choice. It differs from the 3 that the dialog opened with, so
    // finding -1 after the No shows that the type was not loaded again.
    SendDlgItemMessageW(dialog, Id(ImageControl::Type), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    test::ClickDialogButton(dialog, IDOK);
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, Id(ImageControl::FileName))), back);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, Id(ImageControl::Description))), "Back");
    EXPECT_EQ(type(), -1);
    SendDlgItemMessageW(dialog, Id(ImageControl::Type), CB_SETCURSEL, 4, 0);
    test::ClickDialogButton(dialog, IDOK);
  });
  Run(Command::EditImage);

  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].title, "Confirm Image Replace");
  EXPECT_EQ(RunTool({"ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                     "stream_tags=title,comment", "-of", "csv=p=0", song_}),
            "Back,Cover (back)\n");
  const std::string embedded = pictures_.Path("embedded.png");
  // Copying the stream takes the picture out unchanged, so equal bytes mean that the chosen file
  // itself was embedded.
  RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", song_, "-map", "0:v", "-c", "copy", "-f",
           "image2", embedded});
  EXPECT_EQ(ReadWholeFile(embedded), ReadWholeFile(back));
}

}  // namespace
