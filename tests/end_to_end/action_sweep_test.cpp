// Every action of the module's section, run as the host runs it, with nothing selected, with a
// file selected and with a preview playing, both in the full host and in one that offers only the
// functions the module cannot do without.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/end_to_end/media_folder_session.h"

namespace {

enum class Scene { NothingSelected, FileSelected, PreviewPlaying };

struct SweepCase {
  const char* name;
  bool onlyRequired;
  Scene scene;
};

// Only these may change the media folder, and only with a selection.
constexpr Command kChangesFiles[] = {Command::DeleteFilesUnasked, Command::PasteFiles};

// With a selection these would reach outside the test: the recycle bin of the machine, and
// another program.
constexpr Command kOnlyWithoutSelection[] = {Command::RecycleFilesUnasked,
                                             Command::ShowInFileBrowser};

bool Contains(std::span<const Command> commands, Command command) {
  return std::ranges::find(commands, command) != commands.end();
}

bool Prepare(MediaFolderSession& session, Scene scene) {
  if (!session.ShowMedia()) return false;
  switch (scene) {
    case Scene::NothingSelected:
      session.Select(-1);
      return true;
    case Scene::FileSelected:
      session.Select(0);
      return true;
    case Scene::PreviewPlaying:
      return session.StartPreview();
  }
  return false;
}

class EveryAction : public testing::TestWithParam<SweepCase> {};

TEST_P(EveryAction, SurvivesAndLeavesTheFilesAlone) {
  const SweepCase& sweep = GetParam();
  MediaFolderSession session({.onlyRequired = sweep.onlyRequired});
  const FolderContents original = session.MediaFiles();
  ASSERT_EQ(session.Actions().size(), 290u);

  for (const ActionRow& action : session.Actions()) {
    const auto command = static_cast<Command>(action.command);
    if (sweep.scene != Scene::NothingSelected && Contains(kOnlyWithoutSelection, command)) continue;
    SCOPED_TRACE(testing::Message() << action.command << " " << action.name);
    ASSERT_TRUE(Prepare(session, sweep.scene));

    EXPECT_TRUE(session.Run(command));
    // An action may close the window; the module must open it again and answer in it.
    ASSERT_TRUE(session.ShowMedia());
    ASSERT_TRUE(session.Answers());
    if (session.MediaFiles() == original) continue;
    EXPECT_TRUE(sweep.scene != Scene::NothingSelected && Contains(kChangesFiles, command))
        << "changed the media folder";
    session.RestoreMedia();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Module, EveryAction,
    testing::Values(SweepCase{"NothingSelected", false, Scene::NothingSelected},
                    SweepCase{"FileSelected", false, Scene::FileSelected},
                    SweepCase{"PreviewPlaying", false, Scene::PreviewPlaying},
                    SweepCase{"NothingSelectedRequiredOnly", true, Scene::NothingSelected},
                    SweepCase{"FileSelectedRequiredOnly", true, Scene::FileSelected},
                    SweepCase{"PreviewPlayingRequiredOnly", true, Scene::PreviewPlaying}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
