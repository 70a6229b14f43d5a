// "Write edited metadata to media": other programs read the new tags, and the audio is the same.
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/run_tool.h"

namespace {

constexpr int kTitleColumn = 4;
constexpr int kOffsetColumn = 18;
// Counted from the first edit command, 0 edits the title, 1 the artist and 12 the offset. These
// steps are not column numbers: the offset's cell is in column 18.
constexpr Command kEditOffset = static_cast<Command>(Id(Command::EditFieldFirst) + 12);

class WriteMetadata : public ExplorerSession, public testing::WithParamInterface<std::string> {
 protected:
  // Hashes the encoded audio packets without decoding them, so new tags leave the digest alone
  // while a changed byte of audio does not.
  std::string AudioDigest() const {
    return RunTool({"ffmpeg", "-nostdin", "-v", "fatal", "-i", path_, "-map", "0:a", "-c", "copy",
                    "-f", "md5", "-"});
  }

  // Dialogs pile up in renameDialogs over the whole test, so a new one is told by the count
  // growing, not by the list being filled. The handler outlives this call and therefore copies the
  // answer.
  void Edit(Command command, const std::string& answer) {
    gIntercepts.renameDialog = [answer](const RenameDialogCall&) { return answer; };
    const size_t asked = gIntercepts.renameDialogs.size();
    // A folder whose files were never read takes one edit command to read them.
    for (int tries = 0; tries < 2 && gIntercepts.renameDialogs.size() == asked; ++tries) {
      Run(command);
    }
  }

  // Built with the fixture, after the base's files_, so the file is there before Start. No test
  // edits the album, which shows that other tags survive.
  const std::string path_ = MakeToneFile(files_.Path("tone." + GetParam()),
                                         {"-metadata", "title=Old", "-metadata", "album=Kept"});
};

TEST_P(WriteMetadata, OtherProgramsReadTheNewTagsOfTheSameAudio) {
  const std::string audio = AudioDigest();
  Start();
  GoTo(files_.Path(), 1);
  Select({"tone." + GetParam()});
  Run(Command::SetFavorite);
  Edit(Command::EditFieldFirst, "Néw");
  Edit(static_cast<Command>(Id(Command::EditFieldFirst) + 1), "Band");
  Edit(kEditOffset, "0:01.001");
  ASSERT_EQ(Cell(0, kTitleColumn), "Néw");
  Host().ClearCalls();

  OpenItemMenu(0, "Write edited metadata to media");
  // Written, the values are the file's own again, and the favourite stays.
  EXPECT_TRUE(PumpUntil([&] { return CacheFiles().find(" 1\nD t Néw") != std::string::npos; }))
      << CacheFiles();
  // An exact match: 0 once, then 1 once. A write that left the media at 0 would fail here.
  EXPECT_EQ(Host().CallsOf("SetMediaInstancesOnOffline"),
            (std::vector<test::HostCall>{{"SetMediaInstancesOnOffline", {path_, "0"}},
                                         {"SetMediaInstancesOnOffline", {path_, "1"}}}));
  EXPECT_EQ(Cell(0, kOffsetColumn), "0:01.001");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Probe(path_, "format_tags=title"), "Néw");
  EXPECT_EQ(Probe(path_, "format_tags=artist"), "Band");
  EXPECT_EQ(Probe(path_, "format_tags=album"), "Kept");
  EXPECT_EQ(AudioDigest(), audio);
  // The new file must have replaced the old one, with nothing left beside it.
  EXPECT_EQ(files_.List(), std::vector<std::string>{"tone." + GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Formats, WriteMetadata, testing::Values("wav", "mp3", "flac"),
                         [](const auto& info) { return info.param; });

}  // namespace
