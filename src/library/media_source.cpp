/*
 * Opens files as sources and asks them for tags, pictures and MIDI channels. A table pairs
 * extensions with factories for metadata sources, most of which are fetched from the host by name
 * at the first look-up. Where no factory serves, MediaInfo_CreateMetadataSource returns null and
 * leaves the fallback to its caller, while MediaInfo_CreatePictureSource falls back on a preview
 * source itself. The tag readers share one request helper and differ in how they report a refusal.
 */
#include "library/media_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/library_options.h"
#include "library/metadata_write.h"

namespace {

// What the host may write for one tag, with its terminator.
constexpr size_t kTagBytes = 4096;

// A member stays null until the host has supplied it, and FindFactory passes over the extensions
// of a null one.
struct SourceFactories {
  MetadataSourceFactory* wave = nullptr;
  MetadataSourceFactory* mp3 = nullptr;
  MetadataSourceFactory* flac = nullptr;
  MetadataSourceFactory* ogg = nullptr;
  MetadataSourceFactory* midi = nullptr;
};
constinit SourceFactories gMetadataSourceFactories;

struct FactoryUse {
  std::string_view extension;
  // A reference, because the table is built before the factories are fetched: a copied pointer
  // would stay null.
  MetadataSourceFactory* const& factory;
  bool findsPictures;
};
constexpr FactoryUse kFactoryUses[] = {
    {".wav", gMetadataSourceFactories.wave, true},
    {".bwf", gMetadataSourceFactories.wave, true},
    {".caf", gMetadataSourceFactories.wave, true},
    {".caff", gMetadataSourceFactories.wave, true},
    {".mp3", gMetadataSourceFactories.mp3, true},
    {".mp2", gMetadataSourceFactories.mp3, false},
    {".flac", gMetadataSourceFactories.flac, true},
    {".ogg", gMetadataSourceFactories.ogg, true},
    {".mid", gMetadataSourceFactories.midi, false},
    {kProjectExtension, tvj__createMetadataSource, false},
};

const FactoryUse* FindFactory(std::string_view path) {
  // Has to come before the loop, which skips rows whose factory is still null.
  MediaInfo_LoadSourceFactories();
  for (const FactoryUse& use : kFactoryUses) {
    if (use.factory && EqualsNoCase(FileExtension(path), use.extension)) return &use;
  }
  return nullptr;
}

bool IsPictureKey(std::string_view key) {
  return std::ranges::find(kPictureReadKeys, key) != std::end(kPictureReadKeys);
}

bool IsPictureDescriptionKey(std::string_view key) {
  return std::ranges::find(kPictureDescriptionReadKeys, key) !=
         std::end(kPictureDescriptionReadKeys);
}

// The source's answer; the value is in `buffer`.
int AskForTag(PCM_source& source, const char* key, std::span<char> buffer) {
  // A source that writes nothing then leaves an empty text, not old bytes. The buffer must hold at
  // least one byte.
  buffer.front() = '\0';
  return source.Request(SourceRequest::GetMetadata, RequestInput(key), buffer.data(),
                        RequestValue(buffer.size()));
}

std::string TextIn(std::span<const char> buffer) {
  // Bounded by the buffer, in case the text fills it without a terminator.
  return {buffer.data(), strnlen(buffer.data(), buffer.size())};
}

}  // namespace

SourcePtr MediaInfo_CreateFileSource(const char* path) {
  const bool projectAudio = gProjectPreviewFlags.Has(ProjectPreview::RenderProxy);
  return SourcePtr(PCM_Source_CreateForPreview(path, projectAudio ? 0 : kSourceNoProjectAudio));
}

SourcePtr MediaInfo_CreateMetadataSource(const char* path) {
  const FactoryUse* const use = FindFactory(path);
  return SourcePtr(use ? use->factory(path) : nullptr);
}

SourcePtr MediaInfo_CreatePictureSource(const char* path) {
  const FactoryUse* const use = FindFactory(path);
  // A row that finds no pictures, as for .mp2 or .mid, and a factory that returns null both lead
  // on to the preview source.
  if (SourcePtr source{use && use->findsPictures ? use->factory(path) : nullptr}) return source;
  return SourcePtr(PCM_Source_CreateForPreview(path, kSourceMetadataOnly | kSourceNoProjectAudio));
}

void MediaInfo_LoadSourceFactories() {
  static bool fetched = false;
  // The flag is set even while plugin_getapi is null, and there is no second try, so that pointer
  // must be in place before the first look-up.
  if (std::exchange(fetched, true) || !plugin_getapi) return;
  const auto fetch = [](const char* name) {
    return reinterpret_cast<MetadataSourceFactory*>(plugin_getapi(name));
  };
  gMetadataSourceFactories = {
      .wave = fetch("wave__createMetadataSource"),
      .mp3 = fetch("mp3__createMetadataSource"),
      .flac = fetch("flac__createMetadataSource"),
      .ogg = fetch("ogg__createMetadataSource"),
      .midi = fetch("midi__createMetadataSource"),
  };
}

std::string MediaInfo_ReadTag(PCM_source& source, const char* key) {
  std::array<char, kTagBytes> text;
  AskForTag(source, key, text);  // An empty text is no value, whatever the answer.
  return TextIn(text);
}

// None means that the source answered 0; an empty string means that it accepted the request but
// gave no text.
std::optional<std::string> MediaInfo_RequestTag(PCM_source& source, const char* key,
                                                size_t bufferSize) {
  // A size of 0 becomes 1, as AskForTag writes to the first byte.
  std::vector<char> text(std::max<size_t>(bufferSize, 1));
  if (!AskForTag(source, key, text)) return std::nullopt;
  return TextIn(text);
}

// Follows the wrappers inwards until one wraps nothing; null in gives null out.
PCM_source* MediaInfo_InnermostSource(PCM_source* source) {
  while (PCM_source* const wrapped = source ? source->WrappedSource() : nullptr) source = wrapped;
  return source;
}

bool MediaInfo_IsMidiSource(PCM_source* source) {
  return source &&
         TextOrEmpty(MediaInfo_InnermostSource(source)->KindName()).starts_with(kMidiKind);
}

int MediaInfo_CountMidiChannels(PCM_source* source, int* mask) {
  int32_t used = 0;
  if (source) source->Request(SourceRequest::GetUsedMidiChannels, &used);
  if (mask) *mask = used;
  // One bit stands for one channel, so 0x0205 counts as 3. The count takes the low 16 bits only,
  // while `mask` receives the whole word; without a source both are 0.
  return std::popcount(static_cast<uint16_t>(used));
}

std::optional<std::string> MediaInfo_GetPictureDescriptor(PCM_source& source,
                                                          std::string* description) {
  std::optional<std::string> descriptor;
  // A caller that wants no description counts as served, so the loop can end at the first picture
  // key.
  bool described = description == nullptr;
  for (intptr_t index = 0; !descriptor || !described; ++index) {
    const char* key = nullptr;
    const char* text = nullptr;
    if (!source.Request(SourceRequest::EnumMetadata, RequestValue(index), &key, &text)) break;
    // The first picture key settles it, even when its text is empty. The text is copied before the
    // next request.
    if (!descriptor && IsPictureKey(TextOrEmpty(key))) descriptor = TextOrEmpty(text);
    if (!described && IsPictureDescriptionKey(TextOrEmpty(key))) {
      // Added behind whatever the caller's string already holds. This can happen even when no
      // descriptor is found and the result is none.
      description->append(TextOrEmpty(text));
      described = true;
    }
  }
  return descriptor;
}
