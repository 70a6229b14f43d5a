/*
 * Renders the visible peaks into a cached bitmap and copies that to the canvas. UpdateBitmap
 * decides whether the cache still serves; if not, Peaks_RenderPeaksBitmap reads the peaks and has
 * the host draw them. The bitmap runs in the file's own direction, so reversed playback only
 * changes which part is requested and how it is copied. A new size is noticed here, but any other
 * change must set gPeaksDirty to be seen.
 */
#include "preview/peaks/waveform.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

#include "library/media_source.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/host_config.h"
#include "preview/peaks/peak_extension.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/view_geometry.h"

namespace {

constexpr int kSpareColumns = 16;
constexpr int kMidiLanes = 2;
constexpr double kSampleRateUnknown = -10000.0;

// They keep their room, so that scrolling allocates nothing.
struct WorkBuffers {
  std::vector<double> maxima;
  std::vector<double> minima;
  std::vector<std::byte> extensions;
};

BitmapPtr gPeaksBitmap;
WorkBuffers gPeaksWorkBuffers;

PeakBlockRequest RequestForView(int width) {
  PCM_source* const head = gCurrentPreview->source;
  const double length = Preview_FileLength();
  const FractionRange shown = Peaks_VisibleRange();
  const bool spectral = HostConfig_HasBit(gCfgShowPeaks, kShowPeaksSpectral);
  // Played forwards, a file of 10 seconds showing 0.2 to 0.7 in 500 columns starts at second 2
  // with 100 peaks per second. The spare columns extend the request without changing that scale.
  return {
      .startTime = (Preview_IsReversed() ? shown.Mirrored() : shown).start * length,
      .peaksPerSecond = width / (length * shown.Width()),
      .peaksWanted = width + kSpareColumns,
      .channels = MediaInfo_IsMidiSource(head) ? kMidiLanes : head->ChannelCount(),
      .sampleRate = kSampleRateUnknown,
      .extensionKind = spectral ? PeakBlockRequest::kSpectralExtension : 0,
  };
}

// False when memory is short.
bool AttachBuffers(PeakBlockRequest& request) {
  auto& [maxima, minima, extensions] = gPeaksWorkBuffers;
  // One value per channel and column: 516 columns of 2 channels need 1032. The cast comes first so
  // that the product is not computed as an int.
  const size_t values = static_cast<size_t>(request.peaksWanted) * request.channels;
  try {
    maxima.resize(values);
    minima.resize(values);
    extensions.resize(values * Peaks_ExtensionValueSize(request.extensionKind));
  } catch (const std::exception&) {
    return false;
  }
  // Taken only after every resize, since growing a vector moves its storage.
  request.maxima = maxima.data();
  request.minima = minima.data();
  request.extensions = extensions.empty() ? nullptr : extensions.data();
  return true;
}

void SilenceUndelivered(const PeakBlockRequest& request) {
  // The buffers still hold the previous read, so an undelivered tail would show old peaks. With
  // 400 of 516 columns delivered in 2 channels, values 800 to 1031 are cleared. Clamping keeps the
  // fill inside the buffers whatever count comes back.
  const int delivered = std::clamp(request.peaksDelivered, 0, request.peaksWanted);
  for (double* values : {request.maxima, request.minima}) {
    std::fill(values + delivered * request.channels,
              values + request.peaksWanted * request.channels, 0.0);
  }
}

// False when there is no picture.
bool Peaks_RenderPeaksBitmap(int width, int height) {
  // The length must be positive before RequestForView divides by it.
  if (!GetPeaksBitmap || !GetColorThemeStruct || !(Preview_FileLength() > 0.0)) return false;
  PeakBlockRequest request = RequestForView(width);
  if (request.channels <= 0 || !AttachBuffers(request)) return false;

  PCM_source* const file = Preview_FileSource();
  file->ReadPeaks(&request);
  SilenceUndelivered(request);
  // The read is made with the rate marked unknown; the real one is filled in for the drawing call,
  // so this belongs between the two.
  request.sampleRate = file->SampleRateHz();
  return GetPeaksBitmap(&request, 1.0 / gViewVerticalZoom, width + kSpareColumns, height,
                        gPeaksBitmap.get());
}

void UpdateBitmap(const PeaksCanvas& canvas) {
  const int width = canvas.width + kSpareColumns;
  const int height = canvas.waveHeight;
  if (!gPeaksBitmap) {
    gPeaksBitmap.reset(PAVO_CreateBitmap(BitmapKind::Memory, width, height));
    // The dirty flag stays as it is, and the next paint tries again to create the bitmap.
    if (!gPeaksBitmap) return;
  } else if (!gPeaksDirty && gPeaksBitmap->Width() == width && gPeaksBitmap->Height() == height) {
    return;
  }
  // Cleared before rendering and even if that fails: the plain background then stays until the
  // next change instead of every paint reading the file again.
  gPeaksDirty = false;
  gPeaksBitmap->Resize(width, height);
  if (!Peaks_RenderPeaksBitmap(canvas.width, height)) {
    PAVO_Clear(gPeaksBitmap.get(), canvas.colours.background);
  }
}

}  // namespace

void Peaks_DrawWaveform(const PeaksCanvas& canvas) {
  const int width = canvas.width;
  const int height = canvas.waveHeight;
  if (width <= 0 || height <= 0) return;

  UpdateBitmap(canvas);
  if (!gPeaksBitmap) {
    canvas.Fill(0, 0, width, height, canvas.colours.background);
  } else if (Preview_IsReversed()) {
    // A negative width starting at the last column mirrors the picture. As in the plain copy, the
    // spare columns are left out.
    PAVO_ScaledBlit(canvas.bitmap, gPeaksBitmap.get(), width - 1, 0, -width, height, 0.0f, 0.0f,
                    width, height, 1.0f, kRasterUnfiltered);
  } else {
    PAVO_Blit(canvas.bitmap, gPeaksBitmap.get(), 0, 0, 0, 0, width, height, 1.0f,
              kRasterUnfiltered);
  }
}

void Peaks_ReleaseWaveform() {
  // The next draw finds no bitmap and renders anew, whatever the dirty flag says.
  gPeaksBitmap.reset();
}
