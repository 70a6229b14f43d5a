/*
 * The table pairs each option command with its word, a change to some bits and a follow-up step.
 * Explorer_FindOption hands out a row; IsOn and Apply then work from the same OptionChange, so the
 * state shown and the change made follow one description. Two sorts of command have no row and are
 * put together on request: the search in the leading path, whose bit depends on the display, and
 * the search fields, whose bit comes from their position. Apply alters only the word in memory, so
 * acting on `then` is left to the caller.
 */
#include "explorer/commands/option_table.h"

#include <algorithm>

namespace {

using Kind = OptionChange::Kind;

// With all 32 bits set, the mask makes Apply keep nothing of the old word, so the new value
// replaces it entirely.
constexpr int32_t kWholeWord = -1;

// The bits that a value of a field, or of a word that is one enumeration, replaces.
template <typename Value>
constexpr int32_t MaskOf() {
  // An enumeration that shares its word with other flags has to define Mask. Without one it is
  // taken for the whole word, and choosing a value would wipe its neighbours.
  if constexpr (requires { Value::Mask; }) return Id(Value::Mask);
  return kWholeWord;
}

// With bit 4, a word of 5 reads as on and toggles to 1, and a word of 1 toggles to 5.
constexpr OptionChange OnWhenSet(auto bit) {
  return {Kind::Toggle, Id(bit), Id(bit), 0};
}

// For bits that hide or skip something. With bit 4, a word of 0 reads as on and toggles to 4, so
// an option written this way is on in a word that is all zero.
constexpr OptionChange OnWhenClear(auto bit) {
  return {Kind::Toggle, Id(bit), 0, Id(bit)};
}

// `off` can stay 0 here, because Apply uses it only for a Toggle.
constexpr OptionChange Force(auto bit, bool set) {
  return {Kind::Force, Id(bit), set ? Id(bit) : 0};
}

template <typename Value>
constexpr OptionChange Choose(Value value) {
  // The mask comes from the value's type, so rows that choose from the same enumeration replace
  // the same bits and only one of them can read as on.
  return {Kind::Choose, MaskOf<Value>(), Id(value)};
}

// These bits go whichever way the change turns. GroupFolders, for one, brings hidden folders back
// both when it is switched on and when it is switched off.
constexpr OptionChange AlsoClearing(OptionChange change, int32_t bits) {
  change.alsoClears = bits;
  return change;
}

// Both path commands work on one field. Asking for the full path while the leading one shows
// switches straight over, since the field differs from `on`; asking for the full path again falls
// back to the name only.
constexpr OptionChange ShowPath(PathDisplay display) {
  return {Kind::Toggle, Id(PathDisplay::Mask), Id(display), Id(PathDisplay::NameOnly)};
}

// The two normalisations exclude each other: one turns its own bit round and clears the other's,
// and a word that holds both, as only a hand-edited one can, shows neither.
constexpr OptionChange Normalize(ApplyVolume bit) {
  // If the bits were 1 and 2, turning on 1 in a word of 2 would clear both and then store 1,
  // leaving a word of 1.
  const ApplyVolume other = bit == ApplyVolume::NormalizePeak ? ApplyVolume::NormalizeLoudness
                                                              : ApplyVolume::NormalizePeak;
  OptionChange change = AlsoClearing(OnWhenSet(bit), Id(other));
  change.offWhileSet = Id(other);
  return change;
}

// Clearing all of kAnyTempoMatch first makes the modes exclude each other: choosing Half while
// Match is on leaves Half alone. TempoMatchOff puts no bit back, so it ends whichever of these
// modes was on.
constexpr OptionChange OnlyTempoMatch(OptionChange change) {
  return AlsoClearing(change, kAnyTempoMatch.Bits());
}

// clang-format off
constexpr OptionCommand kOptions[] = {
  {Command::ShowAllFiles, kDisplayWord, OnWhenSet(Display::AllFiles), Then::ReloadList},
  {Command::ShowFolders, kDisplayWord, OnWhenClear(Display::HideFolders), Then::ReloadList},
  {Command::GroupFavorites, kDisplayWord, OnWhenSet(Display::FavoritesFirst), Then::RefilterList},
  {Command::GroupFolders, kDisplayWord,
   AlsoClearing(OnWhenClear(Display::FoldersAmongFiles), Id(Display::HideFolders)),
   Then::RefilterList},
  {Command::AutoExpandShortcuts, kDisplayWord, OnWhenSet(Display::AutoExpandShortcuts),
   Then::RefilterList},
  {Command::ShowLeadingPath, kDisplayWord, ShowPath(PathDisplay::Leading), Then::RedrawList},
  {Command::ShowFullPath, kDisplayWord, ShowPath(PathDisplay::Full), Then::RedrawList},
  {Command::ShowExtension, kDisplayWord, OnWhenClear(Display::HideExtension), Then::RedrawList},
  {Command::ShowPathBox, kDisplayWord, OnWhenClear(Display::HidePathBox), Then::LayOut},
  {Command::ShowPeaksScrollBars, kDisplayWord, OnWhenClear(Display::HidePeaksScrollBars),
   Then::SyncPeaksScrollBars},
  {Command::WholePositionUnits, kDisplayWord, OnWhenSet(Display::WholePositionUnits),
   Then::ShowPosition},
  {Command::AudioPositionInBeats, kDisplayWord, OnWhenSet(Display::AudioPositionInBeats),
   Then::ShowPosition},

  {Command::VerticalLayout, kLayoutWord, OnWhenSet(Layout::Vertical), Then::LayOut},
  {Command::ShowToolbar, kLayoutWord, OnWhenClear(Layout::HideToolbar), Then::SyncToolbar},
  {Command::ShowInfoBox, kLayoutWord, OnWhenClear(Layout::HideInfoBox), Then::LayOut},
  {Command::ShowPitchDetection, kLayoutWord, OnWhenSet(Layout::PitchDetection), Then::LayOut},

  {Command::SearchSubfolders, kSearchWord, OnWhenSet(Search::Subfolders), Then::SearchAgain},
  {Command::SearchMatchFolders, kSearchWord, OnWhenSet(Search::MatchFolders), Then::SearchAgain},
  {Command::SearchFileName, kSearchWord, OnWhenClear(Search::SkipFileName), Then::SearchAgain},
  {Command::SearchReadMetadata, kSearchWord, OnWhenSet(Search::ReadUncachedMetadata),
   Then::SearchAgain},
  {Command::SearchClearOnBrowse, kSearchWord, OnWhenClear(Search::KeepWhenBrowsing),
   Then::SearchAgain},
  {Command::SearchUserColumns, kSearchWord, OnWhenClear(Search::SkipUserColumns),
   Then::SearchAgain},
  {Command::SearchOnlyOnEnter, kSearchOtherWord, OnWhenSet(SearchOther::OnlyOnEnter),
   Then::SearchIfLive},

  {Command::AutoplayToggle, kAutoplayWord, OnWhenSet(Autoplay::Play)},
  {Command::AutoplayOn, kAutoplayWord, Force(Autoplay::Play, true)},
  {Command::AutoplayOff, kAutoplayWord, Force(Autoplay::Play, false)},
  {Command::OnSelectShowInfo, kAutoplayWord, Choose(OnSelect::ShowInfo)},
  {Command::OnSelectKeepPlaying, kAutoplayWord, Choose(OnSelect::KeepPlaying)},
  {Command::AutoTempMark, kAutoplayWord, OnWhenClear(Autoplay::NoAutoMark)},
  {Command::FadeIn, kAutoplayWord, OnWhenSet(Autoplay::FadeIn)},
  {Command::FadeOut, kAutoplayWord, OnWhenSet(Autoplay::FadeOut)},
  {Command::FadeOnPause, kAutoplayWord, OnWhenSet(Autoplay::FadeOnPause)},
  {Command::CloseOnEscape, kAutoplayWord, OnWhenSet(Autoplay::EscapeCloses)},

  {Command::AutostopOnInsert, kAutostopWord, OnWhenSet(Autostop::OnInsert)},
  {Command::AutostopOnDrag, kAutostopWord, OnWhenClear(Autostop::NotOnDrag)},

  {Command::TempoMatchOff, kTempoSyncWord, OnlyTempoMatch(Force(TempoSync::Match, false)),
   Then::RestartPreview},
  {Command::TempoMatchOn, kTempoSyncWord, OnlyTempoMatch(Force(TempoSync::Match, true)),
   Then::RestartPreview},
  {Command::TempoMatchToggle, kTempoSyncWord, OnlyTempoMatch(OnWhenSet(TempoSync::Match)),
   Then::RestartPreview},
  {Command::TempoMatchHalf, kTempoSyncWord, OnlyTempoMatch(OnWhenSet(TempoSync::Half)),
   Then::RestartPreview},
  {Command::TempoMatchDouble, kTempoSyncWord, OnlyTempoMatch(OnWhenSet(TempoSync::Double)),
   Then::RestartPreview},
  {Command::PreservePitch, kTempoSyncWord, OnWhenClear(TempoSync::NoPreservePitch)},

  {Command::StartOnBarToggle, kBeatSyncWord, OnWhenSet(BeatSync::StartOnBar), Then::JoinBar},
  {Command::StartOnBarOn, kBeatSyncWord, Force(BeatSync::StartOnBar, true), Then::JoinBar},
  {Command::StartOnBarOff, kBeatSyncWord, Force(BeatSync::StartOnBar, false)},
  {Command::WaitForMeasure, kBeatSyncWord, OnWhenSet(BeatSync::WaitForMeasure)},

  {Command::ApplyVolumeToItem, kApplyVolumeWord, OnWhenSet(ApplyVolume::VolumeToItem)},
  {Command::ApplyPitchRateToItem, kApplyVolumeWord, OnWhenClear(ApplyVolume::NoPitchRateToItem)},
  {Command::ApplyNormalizedToItem, kApplyVolumeWord, OnWhenSet(ApplyVolume::NormalizedToItem)},
  {Command::NormalizePeak, kApplyVolumeWord, Normalize(ApplyVolume::NormalizePeak),
   Then::Renormalize},
  {Command::NormalizeLoudness, kApplyVolumeWord, Normalize(ApplyVolume::NormalizeLoudness),
   Then::Renormalize},
  {Command::AssignDetectedPitch, kApplyVolumeWord, Choose(SamplerAssign::DetectedPitch)},
  {Command::AssignNote, kApplyVolumeWord, Choose(SamplerAssign::Note)},
  {Command::AssignNothing, kApplyVolumeWord, Choose(SamplerAssign::None)},

  {Command::KnobContinuous, kPitchShiftWord, Choose(KnobStep::Continuous)},
  {Command::KnobQuarterTones, kPitchShiftWord, Choose(KnobStep::QuarterTones)},
  {Command::KnobSemitones, kPitchShiftWord, Choose(KnobStep::Semitones)},
  {Command::KnobCents, kPitchShiftWord, Choose(KnobStep::Cents)},
  {Command::KnobRangeTwo, kPitchShiftWord, Choose(KnobRange::Two), Then::MovePitchKnob},
  {Command::KnobRangeSix, kPitchShiftWord, Choose(KnobRange::Six), Then::MovePitchKnob},
  {Command::KnobRangeTwelve, kPitchShiftWord, Choose(KnobRange::Twelve), Then::MovePitchKnob},
  {Command::ResetPitchOnMediaChange, kPitchShiftWord, OnWhenClear(PitchShift::KeepOnMediaChange)},

  {Command::LoopInsertedSelection, kSelLoopWord, OnWhenClear(SelLoop::NoLoop)},
  {Command::PreviewProjects, kProjectPreviewWord, OnWhenClear(ProjectPreview::Disabled)},
  {Command::NoProjectProxy, kProjectPreviewWord, OnWhenClear(ProjectPreview::RenderProxy)},

  {Command::DefaultActionInsert, kDefaultActionWord, Choose(DefaultAction::Insert)},
  {Command::DefaultActionPreview, kDefaultActionWord, Choose(DefaultAction::Preview)},
  {Command::DefaultActionNothing, kDefaultActionWord, Choose(DefaultAction::Nothing)},
  {Command::AddOnSelectedTrack, kAddModeWord, Choose(AddMode::SelectedTrack)},
  {Command::AddOnNewTrack, kAddModeWord, Choose(AddMode::NewTrack)},
  {Command::AddToNewSampler, kAddModeWord, Choose(AddMode::NewSampler)},
  {Command::ProjectsInCurrentTab, kAddProjectWord, Choose(AddProjectMode::CurrentTab)},
  {Command::ProjectsInNewTab, kAddProjectWord, Choose(AddProjectMode::NewTab)},
  {Command::ProjectsAsMedia, kAddProjectWord, Choose(AddProjectMode::AsMedia)},
  {Command::OpenNonMedia, kNonMediaWord, {Kind::Toggle, kWholeWord, 1, 0}},
};
// clang-format on

// The leading path is searched by default where the list shows it, and only on request elsewhere,
// so each case has a bit of its own.
OptionChange LeadingPathChange() {
  // The display is read at the time of the call, which is why this command cannot be a constant
  // row. A change that is kept while the path display switches would go on testing the bit of the
  // other case.
  return gDisplayFlags.Field<PathDisplay>() == PathDisplay::NameOnly
             ? OnWhenSet(Search::HiddenLeadingPath)
             : OnWhenClear(Search::SkipShownLeadingPath);
}

}  // namespace

// The comparison covers the whole mask, so a choice whose value is 0 works as well: with mask 6
// and `on` 0, a word of 1 reads as on and a word of 3 as off. A bit of `offWhileSet` overrides a
// match.
std::optional<bool> OptionCommand::IsOn() const {
  if (change.kind == Kind::Force) return std::nullopt;
  const int32_t value = word.get();
  return (value & change.mask) == change.on && !(value & change.offWhileSet);
}

// Traced with mask 6, `on` 4, `off` 0 and `alsoClears` 8: a word of 13 has 4 under the mask, so a
// Toggle turns off. Clearing 6 and 8 keeps 1, and adding `off` stores 1. From a word of 9 the same
// change keeps 1 and stores 5.
void OptionCommand::Apply() const {
  // Only a Toggle can turn off. Choose and Force store `on` again when it is already there, so
  // repeating them changes nothing under the mask.
  const bool turnOff = change.kind == Kind::Toggle && (word.get() & change.mask) == change.on;
  const int32_t kept = word.get() & ~(change.mask | change.alsoClears);
  word.set(kept | (turnOff ? change.off : change.on));
}

// The row is returned by value, but its `word` is a reference, so Apply on the copy still changes
// the one shared word.
std::optional<OptionCommand> Explorer_FindOption(Command command) {
  if (command == Command::SearchLeadingPath) {
    return OptionCommand{command, kSearchWord, LeadingPathChange(), Then::SearchAgain};
  }
  // A field's place in kSearchFieldCommands is its bit: index 0 gives 1, index 3 gives 8. Moving
  // an entry in that list would make bits already stored stand for other fields.
  if (const auto field = kSearchFieldCommands.IndexOf(command)) {
    const int32_t bit = 1 << *field;
    return OptionCommand{command, kSearchTagsWord, {Kind::Toggle, bit, bit, 0}, Then::SearchAgain};
  }
  // The first row that matches wins, so a second row for the same command would never be reached.
  const auto* option = std::ranges::find(kOptions, command, &OptionCommand::command);
  if (option == std::end(kOptions)) return std::nullopt;
  return *option;
}
