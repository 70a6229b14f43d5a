/*
 * Counts the host's living sources, shows a source's information text, and does the frame
 * arithmetic for sources that end within a block.
 */
#include "host/audio/host_source.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "foundation/wide_text.h"

namespace host {
namespace {

constexpr int kInfoTextSize = 4096;

std::atomic<int> gLiveSources = 0;

}  // namespace

int LiveSourceCount() {
  return gLiveSources;
}

HostSource::HostSource() {
  ++gLiveSources;
}

HostSource::~HostSource() {
  --gLiveSources;
}

int HostSource::ShowSourceProperties(void* parentWindow) {
  char info[kInfoTextSize] = "";
  Request(SourceRequest::GetInfoText, info, RequestValue(kInfoTextSize));
  const std::string text = std::string(MediaPath()) + "\r\n\r\n" + info;
  MessageBoxW(static_cast<HWND>(parentWindow), Widen(text).c_str(), L"Media Properties", MB_OK);
  return 0;
}

int FramesBefore(double endTime, const SourceBlockRequest& request) {
  // From 0.99 to 1.0 seconds at 48000 this gives 480 frames. The limit is applied before the
  // conversion, so a distant end time cannot overflow the int.
  const double frames = std::round((endTime - request.startTime) * request.sampleRate);
  return frames > 0.0 ? static_cast<int>(std::min<double>(frames, request.framesWanted)) : 0;
}

void Silence(const SourceBlockRequest& request, int frames) {
  std::fill_n(request.samples, static_cast<size_t>(frames) * request.channels, 0.0);
}

}  // namespace host
