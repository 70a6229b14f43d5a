/*
 * Counts the channels of the preview's source and labels the button with them, adding an asterisk
 * while the channel map is not the default.
 */
#include "explorer/window/channels_button.h"

#include "explorer/window/controls.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "library/media_source.h"
#include "preview/engine/preview_records.h"
#include "preview/sources/channel_map.h"

namespace {

constexpr const char* kLabelOfCount[] = {"Channels", "Mono", "Stereo"};

std::string Label(PCM_source* source, int channels) {
  if (MediaInfo_IsMidiSource(source)) return "MIDI";
  // Counts 0 to 2 index the table; 3 gives the number and then the word.
  if (channels < std::ssize(kLabelOfCount)) {
    return YVK_LocalizeText(kLabelOfCount[channels]);
  }
  return Format("%d %s", channels, YVK_LocalizeText("chan"));
}

}  // namespace

int Explorer_CountChannels(PCM_source* source) {
  if (!source) return 0;
  if (MediaInfo_IsMidiSource(source)) return MediaInfo_CountMidiChannels(source);
  // A negative count becomes 0, as Label uses the count as an index.
  return std::max(0, source->ChannelCount());
}

void Explorer_UpdateChannelsButton() {
  PCM_source* source = gCurrentPreview->source;
  const int channels = Explorer_CountChannels(source);
  SetControlText(Control::ChannelsButton,
                 Label(source, channels) + (gChannelMap.IsDefault() ? "" : "*"));
  // Stays grey for no source, which counts as 0, and for a single channel.
  EnableWindow(MainControl(Control::ChannelsButton), channels > 1);
}
