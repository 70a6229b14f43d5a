// A media file of any container. An edit that the host accepts must read back, with the same audio.
#include "foundation/byte_reader.h"
#include "fuzz/require.h"
#include "host/media/containers.h"

namespace {

std::string_view SamplesOf(const host::MediaFile& file, std::string_view bytes) {
  const auto samples = file.format.samples.value_or(host::SampleData{});
  // substr would silently shorten a range that runs past the end, so the range is checked before
  // it is cut.
  Require(samples.offset + samples.size <= bytes.size());
  return bytes.substr(samples.offset, samples.size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText({data, size});
  MemorySource source(bytes);
  const auto file = host::ReadMediaFile(source);
  if (!file) return 0;
  Require(file->format.sampleRate > 0 && file->format.channels > 0);
  const std::string_view samples = SamplesOf(*file, bytes);
  host::DescribeMediaFile(*file);

  const TagPair edits[] = {
      {"TITLE", "new"}, {"BPM", "90"}, {"PREFPOS", "5"}, {"ID3:APIC_FILE", ""}};
  const auto rewrite = host::PlanTagChanges(source, edits);
  // A refused edit is no finding; the checks below hold only for edits that were planned.
  if (!rewrite) return 0;
  std::string edited;
  Require(rewrite->Produce(source, [&](std::string_view block) {
    edited += block;
    return true;
  }));

  MemorySource editedSource(edited);
  // If the edited file no longer reads as media, value() throws, and the uncaught exception ends
  // the run as a failed Require would.
  const host::MediaFile again = host::ReadMediaFile(editedSource).value();
  Require(host::FindTag(again, "TITLE") == "new" && again.format.frames == file->format.frames);
  // The audio may have moved, since tags ahead of it can change in size, so each side is cut at
  // its own file's offset and the bytes are compared, not the positions.
  Require(SamplesOf(again, edited) == samples);
  return 0;
}
