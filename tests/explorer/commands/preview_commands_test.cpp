// The preview's transport and the insertion of the selected files, as the host sees them.
#include <algorithm>

#include "host/project/project.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

using test::HostCall;

// The plain insertion, with the bits that name the module as the one that inserts.
constexpr int kFromModule = 0x10000;
constexpr int kPlainInsertion = 0x4000;

class PreviewCommands : public ExplorerSession {
 protected:
  // Selecting a file plays nothing, so that only the commands start previews.
  void StartOn(std::initializer_list<std::string> names, int rows,
               const std::string& autoplay = "0") {
    WriteSetting("autoplay", autoplay);
    Start();
    GoTo(files_.Path(), rows);
    Select(names);
    Settle();
    Host().ClearCalls();
  }

  // The calls of these functions, in order.
  std::vector<HostCall> CallsOf(std::initializer_list<std::string_view> names) const {
    std::vector<HostCall> calls;
    std::ranges::copy_if(Host().Calls(), std::back_inserter(calls), [&](const HostCall& call) {
      return std::ranges::find(names, call.name) != names.end();
    });
    return calls;
  }

  size_t CountOf(std::string_view name) const { return Host().CallsOf(name).size(); }

  // Whether the last section made for a preview plays backwards.
  bool LastSectionReversed() const {
    const auto sections = Host().CallsOf("PCM_Source_CreateSection");
    return !sections.empty() && sections.back().arguments.at(3) == "1";
  }

  // The theme icons that the window asked for since the last look.
  std::vector<std::string> IconsShown() {
    std::vector<std::string> names;
    for (const HostCall& call : Host().CallsOf("GetIconThemePointer")) {
      names.push_back(call.arguments.at(0));
    }
    Host().ClearCalls();
    return names;
  }

  static HostCall Inserted(const std::string& path, int mode) {
    return {"InsertMediaSection", {path, std::to_string(mode), "0", "1", "0"}};
  }
};

TEST_F(PreviewCommands, OneCommandInsertsOnlyTheLowestKindAsOneUndoStep) {
  const std::string a = WriteWave("a.wav");
  const std::string b = WriteWave("b.wav");
  files_.Write("p.edl", "not a real edit list\n");
  StartOn({"a.wav", "b.wav", "p.edl"}, 3);

  // Half the host's tempo, and the pitch follows the rate.
  Run(Command::TempoMatchHalf);
  Run(Command::PreservePitch);
  EXPECT_EQ(ReadSetting("temposync"), "20");
  constexpr int kHalfTempoWithPitch = 0x10 | 0x40;

  Host().ClearCalls();
  Run(Command::InsertOnNewTrack);
  const int onNewTrack = 1 | kHalfTempoWithPitch | kPlainInsertion | kFromModule;
  EXPECT_EQ(CallsOf({"Undo_BeginBlock2", "SelectAllMediaItems", "InsertMediaSection",
                     "Undo_EndBlock2", "Main_openProject"}),
            (std::vector<HostCall>{{"Undo_BeginBlock2", {"null"}},
                                   {"SelectAllMediaItems", {"null", "0"}},
                                   Inserted(a, onNewTrack),
                                   Inserted(b, onNewTrack),
                                   {"Undo_EndBlock2", {"null", "Insert media", "0"}}}));

  // The items to replace the source of stay selected.
  Host().ClearCalls();
  Run(Command::ReplaceSourceToFit);
  const int replaceToFit = 6 | kHalfTempoWithPitch | kFromModule;
  EXPECT_EQ(
      CallsOf({"SelectAllMediaItems", "InsertMediaSection", "Undo_EndBlock2"}),
      (std::vector<HostCall>{Inserted(a, replaceToFit),
                             Inserted(b, replaceToFit),
                             {"Undo_EndBlock2", {"null", "Replace take source media", "0"}}}));
}

TEST_F(PreviewCommands, InsertingStopsThePreviewFirstUnlessTold) {
  WriteWave("a.wav");
  StartOn({"a.wav"}, 1);
  Run(Command::PreviewPlay);
  ASSERT_EQ(CountOf("PlayPreviewImpl"), 1u);

  Run(Command::Insert);
  const auto calls = CallsOf({"StopPreview", "InsertMediaSection"});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "StopPreview");
  EXPECT_EQ(calls.back().name, "InsertMediaSection");

  // With "Stop preview when inserting" off, the preview goes on.
  Run(Command::PreviewPlay);
  Run(Command::AutostopOnInsert);
  Host().ClearCalls();
  Run(Command::Insert);
  EXPECT_EQ(CountOf("InsertMediaSection"), 1u);
  EXPECT_EQ(CountOf("StopPreview"), 0u);
}

TEST_F(PreviewCommands, TheDefaultActionPreviewsOnlyTheFirstFile) {
  WriteWave("a.wav");
  WriteWave("b.wav");
  WriteWave("c.wav");
  WriteSetting("defaction", "1");
  StartOn({"a.wav", "b.wav", "c.wav"}, 3);

  Run(Command::OpenSelection);
  EXPECT_EQ(CountOf("PlayPreviewImpl"), 1u);
  EXPECT_EQ(CountOf("InsertMediaSection"), 0u);
  const auto opened = Host().CallsOf("PCM_Source_CreateForPreview");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().arguments.at(0), files_.Path("a.wav"));
}

TEST_F(PreviewCommands, PlayReversedAgainStopsAndThenPlaysReversedOnceMore) {
  WriteWave("a.wav");
  StartOn({"a.wav"}, 1);
  Run(Command::PreviewPlay);
  ASSERT_FALSE(LastSectionReversed());

  Run(Command::PreviewReverse);
  EXPECT_TRUE(LastSectionReversed());
  EXPECT_EQ(CountOf("PlayPreviewImpl"), 2u);

  // Already playing backwards: the same command stops it.
  Run(Command::PreviewReverse);
  EXPECT_EQ(CountOf("PlayPreviewImpl"), 2u);
  EXPECT_GE(CountOf("StopPreview"), 1u);

  Run(Command::PreviewReverse);
  EXPECT_EQ(CountOf("PlayPreviewImpl"), 3u);
  EXPECT_TRUE(LastSectionReversed());

  // Forward again plays forward.
  Run(Command::PreviewForward);
  EXPECT_EQ(CountOf("PlayPreviewImpl"), 4u);
  EXPECT_FALSE(LastSectionReversed());
}

TEST_F(PreviewCommands, AutoAdvanceTurnsRepeatOffButNotTheOtherWayRound) {
  WriteWave("a.wav");
  StartOn({"a.wav"}, 1);

  Run(Command::RepeatOn);
  EXPECT_EQ(ReadSetting("repeat"), "1");
  Run(Command::AutoAdvance);
  EXPECT_EQ(ReadSetting("autoadvance"), "1");
  EXPECT_EQ(ReadSetting("repeat"), "0");

  Run(Command::RepeatToggle);
  EXPECT_EQ(ReadSetting("repeat"), "1");
  EXPECT_EQ(ReadSetting("autoadvance"), "1");

  Run(Command::AutoAdvance);
  EXPECT_EQ(ReadSetting("autoadvance"), "0");
  EXPECT_EQ(ReadSetting("repeat"), "1");
}

TEST_F(PreviewCommands, OpeningAFolderEndsTheRunAndProjectsOpenEachInANewTab) {
  files_.MakeFolder("sub");
  WriteWave("sub/inside.wav");
  WriteWave("a.wav");
  StartOn({"sub", "a.wav"}, 2);
  ASSERT_LT(RowOf("sub"), RowOf("a.wav"));
  Run(Command::OpenSelection);
  EXPECT_TRUE(PumpUntil([&] { return RowOf("inside.wav") >= 0; }));
  EXPECT_EQ(CountOf("InsertMediaSection"), 0u);

  files_.Write("p.edl", "one\n");
  files_.Write("q.edl", "two\n");
  GoTo(files_.Path(), 4);
  Select({"p.edl", "q.edl"});
  const size_t tabs = host::ProjectTabs().size();
  Host().ClearCalls();
  Run(Command::OpenSelection);
  EXPECT_EQ(CountOf("Main_openProject"), 2u);
  EXPECT_EQ(host::ProjectTabs().size(), tabs + 2);
}

TEST_F(PreviewCommands, AProjectPlayedAsMediaIsInsertedLikeMedia) {
  // The one project file that a host without project playback still plays as media.
  const std::string project = files_.Write("clipsort.log", "not a real project\n");
  StartOn({"clipsort.log"}, 1);
  Run(Command::ProjectsAsMedia);
  for (const auto& [target, mode] : {std::pair{Command::AddOnSelectedTrack, kPlainInsertion},
                                     {Command::AddToNewSampler, 0x400}}) {
    Run(target);
    Host().ClearCalls();
    Run(Command::OpenSelection);
    EXPECT_EQ(Host().CallsOf("InsertMediaSection"),
              std::vector{Inserted(project, mode | kFromModule)});
  }
}

TEST_F(PreviewCommands, PauseWhilePausedResumesWithoutAFadeUnlessPausesFade) {
  WriteWave("a.wav");
  WriteSetting("xfade", "0.3");
  constexpr int kFadeInAndOut = 0x8 | 0x20;
  constexpr int kFadeOnPause = 0x40;
  const struct {
    int autoplay;
    std::vector<std::string> pauseFades;  // The direction of each fade, as the host is asked.
    std::vector<std::string> resumeFades;
  } cases[] = {
      {kFadeInAndOut, {}, {}},
      {kFadeInAndOut | kFadeOnPause, {"-1"}, {"1"}},
  };
  const auto fadeDirections = [&] {
    std::vector<std::string> directions;
    for (const HostCall& fade : Host().CallsOf("StartPreviewFade")) {
      directions.push_back(fade.arguments.at(3));
    }
    Host().ClearCalls();
    return directions;
  };
  for (const auto& c : cases) {
    StartOn({"a.wav"}, 1, std::to_string(c.autoplay | 0x1));
    Run(Command::PreviewPlay);
    Host().ClearCalls();
    Run(Command::PreviewPause);
    EXPECT_EQ(fadeDirections(), c.pauseFades) << c.autoplay;
    Run(Command::PreviewPause);
    const auto resumed = Host().CallsOf("PlayPreviewImpl");
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].arguments.at(3), "0") << "no fade-out length at the start";
    EXPECT_EQ(fadeDirections(), c.resumeFades) << c.autoplay;
    Stop();
  }
}

TEST_F(PreviewCommands, TheTransportButtonsShowWhatPlays) {
  using Icons = std::vector<std::string>;
  WriteWave("a.wav");
  StartOn({"a.wav"}, 1);
  Run(Command::PreviewPlay);
  EXPECT_EQ(IconsShown(), (Icons{"gen_play_on", "gen_pause"}));
  Run(Command::PreviewPause);
  EXPECT_EQ(IconsShown(), (Icons{"gen_play_on", "gen_pause_on"}));
  Run(Command::PreviewStop);
  EXPECT_EQ(IconsShown(), (Icons{"gen_play", "gen_pause"}));
  Run(Command::RepeatOn);
  EXPECT_EQ(IconsShown(), Icons{"gen_repeat_on"});
  Run(Command::RepeatToggle);
  EXPECT_EQ(IconsShown(), Icons{"gen_repeat_off"});
}

}  // namespace
