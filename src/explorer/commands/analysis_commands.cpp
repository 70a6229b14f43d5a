/*
 * Hands the host media sources to measure for loudness and the preview's channels to map. The
 * selected paths go through Explorer_ShowLoudnessStatisticsOf, which alternates between opening a
 * batch and having it measured, so that one batch is closed before the next is opened. The channel
 * mapper works on the source in gCurrentPreview and passes gChannelMap's record to the dialog
 * together with the names of the channels. The host functions are pointers that may be null, so
 * the commands test them before use.
 */
#include "explorer/commands/analysis_commands.h"

#include <array>
#include <span>

#include "analysis/peak_calc.h"
#include "explorer/commands/channel_names.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/channels_button.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "library/media_source.h"
#include "preview/engine/preview_records.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/channel_map_memory.h"

namespace {

// Every source of a batch holds its file open.
constexpr size_t kStatisticsBatchSize = 100;

// Takes the paths that it has tried off the front of `paths`.
std::vector<SourcePtr> OpenBatch(std::span<const std::string>& paths) {
  std::vector<SourcePtr> batch;
  // A path leaves `paths` whether it was opened, skipped or failed to open, so the caller's loop
  // moves on even past unusable files. A full batch stops the loop before the next path is taken:
  // 250 usable paths give batches of 100, 100 and 50.
  for (; !paths.empty() && batch.size() < kStatisticsBatchSize; paths = paths.subspan(1)) {
    const char* path = paths.front().c_str();
    if (!PeakCalc_IsAnalysableFile(path)) continue;
    if (SourcePtr source = MediaInfo_CreateFileSource(path)) batch.push_back(std::move(source));
  }
  return batch;
}

// False when the user cancelled.
bool Measure(const std::vector<SourcePtr>& batch) {
  std::vector<PCM_source*> sources;
  for (const SourcePtr& source : batch) sources.push_back(source.get());
  // The host gets borrowed pointers; `batch` owns the sources and must outlive the call.
  const auto list = PointerListRecord<PCM_source>::Over(sources);
  return CalcMediaSrcLoudness(&list) > 0;
}

// Made on first use and kept for the module's lifetime.
const std::array<std::string, kMidiChannels>& ChannelNameCache() {
  static const std::array<std::string, kMidiChannels> gChannelNameCache = [] {
    std::array<std::string, kMidiChannels> names;
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      names[channel] = Format("%s %d", YVK_LocalizeText("Channel"), channel + 1);
    }
    return names;
  }();
  return gChannelNameCache;
}

// The channels that the file does not use have no name.
std::vector<std::string> MidiChannelNames(PCM_source* source) {
  int used = 0;
  MediaInfo_CountMidiChannels(source, &used);
  std::vector<std::string> names(kMidiChannels);
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    // Bit n stands for channel n counted from 0. With `used` = 5, entries 0 and 2 get names and
    // the others stay empty strings.
    if (used & (1 << channel)) names[channel] = ChannelNameCache()[channel];
  }
  return names;
}

std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

// The names are copies, because a timer may unload the source while the dialog is open.
void RunChannelMapper(const std::vector<std::string>& sourceNames,
                      const std::vector<std::string>& outputNames) {
  // The temporary pointer arrays live until this call returns, while the characters belong to the
  // two vectors of the caller.
  VuvorUzedorurPinConnectDialog(gMainWindow, gChannelMap.HostRecord(), gChannelMap.SourceCount(),
                                gChannelMap.OutputCount(), Pointers(sourceNames).data(),
                                static_cast<int>(sourceNames.size()), Pointers(outputNames).data(),
                                static_cast<int>(outputNames.size()), &gChanMapMode);
}

}  // namespace

void Explorer_ShowLoudnessStatistics() {
  if (!CalcMediaSrcLoudness) return;
  Explorer_ShowLoudnessStatisticsOf(
      gExplorerView.GetSelection(KindFilter::Only(MediaFileKind::Media)).paths);
}

void Explorer_ShowLoudnessStatisticsOf(std::span<const std::string> paths) {
  if (!CalcMediaSrcLoudness) return;
  for (std::span<const std::string> remaining = paths; !remaining.empty();) {
    const std::vector<SourcePtr> batch = OpenBatch(remaining);
    // OpenBatch comes back empty only when it has tried all remaining paths, so nothing is left to
    // measure.
    if (batch.empty() || !Measure(batch)) return;
  }
}

void Explorer_ShowChannelMapper() {
  PCM_source* source = gCurrentPreview->source;
  const int channels = Explorer_CountChannels(source);
  if (!VuvorUzedorurPinConnectDialog || channels <= 1) return;
  if (gChannelMap.SourceCount() < 1 || gChannelMap.OutputCount() < 1) return;

  if (MediaInfo_IsMidiSource(source)) {
    RunChannelMapper({"MIDI"}, MidiChannelNames(source));
  } else {
    RunChannelMapper(Explorer_AudioChannelNames(*source, channels), {});
  }
}
