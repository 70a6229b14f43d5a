/*
 * Opens a media file, asks the module how its window had the file set up, and merges that with the
 * request into one take. The mode then sends the take to a sampler slot, to the selected items or
 * into a new item. Automation files share the choice of track but do not involve the module. The
 * changes land in the project of the tab in front, and a new item moves its edit cursor unless the
 * item got a track of its own.
 */
#include "host/project/insertion.h"

#include <algorithm>
#include <cmath>

#include "foundation/path.h"
#include "host/actions/registrations.h"
#include "host/audio/media_sources.h"
#include "host/function_table.h"
#include "host/project/automation_file.h"
#include "host/project/project.h"

namespace host {
namespace {

// These bits mean the same in the mode and in the module's report.
constexpr Flags<Insert> kTempoOptions = {Insert::MatchTempo, Insert::MatchHalfTempo,
                                         Insert::MatchDoubleTempo, Insert::NoPreservePitch};

// What the module knows of the file.
struct Report {
  Flags<InsertionReport> flags;
  double start = 0.0;
  double end = 1.0;
  double pitch = 0.0;
  double volume = 1.0;
  double rate = 1.0;
  // Zero means not known, and tempo matching then has the tempo worked out from the source.
  double tempo = 0.0;
  SamplerSlot sampler;
  std::vector<uint8_t> routing;
};

// The report's defaults stand when the module lacks the function or the request did not come from
// its window.
Report AskExplorer(const InsertRequest& request) {
  Report report;
  const auto ask = ModuleFunction<InsertedFileInfoFunction>("MexGetInsertedFileInfo");
  if (!ask || !request.mode.Has(Insert::FromExplorer)) return report;
  const void* routing = nullptr;
  int32_t routingSize = 0;
  const bool known =
      ask(request.path.c_str(), &report.flags.Word(), &report.start, &report.end, &report.pitch,
          &report.volume, &report.rate, &report.tempo, &report.sampler.pitchNote,
          &report.sampler.midiNote, &report.sampler.midiChannel,
          request.mode.Has(Insert::NewSampler), &routing, &routingSize);
  // The bytes are copied, so the report does not depend on how long the module keeps its buffer.
  if (known && routing && !request.isRendered) {
    report.routing.assign(static_cast<const uint8_t*>(routing),
                          static_cast<const uint8_t*>(routing) + routingSize);
  }
  return report;
}

// With the project at 120, a file at 60 under MatchHalfTempo gets 120 * 0.5 / 60 = 1. The result
// is a factor on the module's own rate, so 1 leaves that as it is.
double TempoMatchRate(Flags<Insert> mode, PCM_source& source, double tempo) {
  const double multiplier = mode.Has(Insert::MatchTempo)         ? 1.0
                            : mode.Has(Insert::MatchHalfTempo)   ? 0.5
                            : mode.Has(Insert::MatchDoubleTempo) ? 2.0
                                                                 : 0.0;
  if (multiplier == 0) return 1.0;
  if (tempo > 0) return CurrentProject().tempo * multiplier / tempo;
  double rate = 1.0;
  Functions().GetTempoMatchPlayRateEx(&source, 1.0, 0.0, multiplier, &rate, nullptr, nullptr);
  return rate;
}

Take MakeTake(const InsertRequest& request, const Report& report, PCM_source& source) {
  const Flags<Insert> options =
      request.isDrop ? Flags<Insert>::FromBits(report.flags.Bits() & kTempoOptions.Bits())
                     : request.mode;
  // The part to play is the overlap of both ranges. A request for 0.25 to 1 and a report of 0 to
  // 0.5 give 0.25 to 0.5, which in a file of 8 seconds starts at 2 and lasts 2. Ranges that do not
  // meet give a length of zero, which InsertMedia turns down.
  const double start = std::max(request.start, report.start);
  const double end = std::max(start, std::min(request.end, report.end));
  return {
      .path = request.path,
      .sourceStart = start * source.LengthSeconds(),
      .sourceLength = (end - start) * source.LengthSeconds(),
      .rate =
          request.isRendered ? 1.0 : report.rate * TempoMatchRate(options, source, report.tempo),
      .pitch = request.pitch + report.pitch,
      .volume = report.volume,
      .preservePitch = !options.Has(Insert::NoPreservePitch),
      .reversed = report.flags.Has(InsertionReport::Reverse),
      .routing = report.routing,
  };
}

// Stretches the take as little as lets a whole number of its repeats fill the length.
void FitTo(Take& take, double length) {
  // A take of 3 seconds at rate 1 goes 2.67 times into 8 seconds, so it gets 3 repeats and a rate
  // of 9 / 8 = 1.125. At least one repeat is kept, since zero would make the rate zero. The length
  // must be above zero.
  const double repeats = std::max(1.0, std::round(length * take.rate / take.sourceLength));
  take.rate = repeats * take.sourceLength / length;
}

MediaTrack& TrackFor(const std::string& path, bool newTrack) {
  MediaTrack& track = newTrack ? CurrentProject().AddTrack() : CurrentProject().TargetTrack();
  if (track.name.empty()) track.name = WithoutExtension(FilePart(path));
  return track;
}

bool ChangeSelectedItems(const Take& take, Flags<Insert> mode) {
  const std::vector<MediaItem*> items = CurrentProject().SelectedItems();
  for (MediaItem* item : items) {
    // The last take is the one that plays, so that is the one replaced. The new take follows at
    // once, which keeps the item from being left without any.
    if (mode.Field<InsertTarget>() == InsertTarget::TakeSource) item->takes.pop_back();
    Take& added = item->takes.emplace_back(take);
    if (mode.Has(Insert::FitTimeSelection) && item->length > 0) FitTo(added, item->length);
  }
  return !items.empty();
}

void AddItem(Take take, Flags<Insert> mode, bool loop, double preferredPosition) {
  HostProject& project = CurrentProject();
  double position = project.cursor;
  // Seconds of the project: 4 seconds of the file at rate 2 last 2.
  double length = take.sourceLength / take.rate;
  if (mode.Has(Insert::AtPreferredPosition)) position = std::max(preferredPosition, 0.0);
  // A time selection wins over both the cursor and the preferred position. The fit has to come
  // before the take is copied into the item below.
  if (mode.Has(Insert::FitTimeSelection) && project.selectionEnd > project.selectionStart) {
    position = project.selectionStart;
    length = project.selectionEnd - project.selectionStart;
    FitTo(take, length);
  }
  const bool newTrack = mode.Field<InsertTarget>() == InsertTarget::NewTrack;
  TrackFor(take.path, newTrack).items.push_back({position, length, loop, true, {take}});
  // Several files on one track line up; on a track each, they start together.
  if (!newTrack) project.cursor = position + length;
}

}  // namespace

bool InsertMedia(const InsertRequest& request) {
  const SourcePtr source = OpenMediaFile(request.path);
  if (!source) return false;
  const Report report = AskExplorer(request);
  const Take take = MakeTake(request, report, *source);
  // Written as a negation so that NaN fails too. AddItem and FitTo divide by these values, and
  // nothing in the project has changed yet.
  if (!(take.sourceLength > 0 && take.rate > 0)) return false;

  const Flags<Insert> mode = request.mode;
  if (mode.HasAny({Insert::NewSampler, Insert::ActiveSampler})) {
    auto& slot = TrackFor(request.path, mode.Has(Insert::NewSampler)).sampler;
    // This replaces the whole slot, old sample included, so the sample has to be set after it.
    slot = report.sampler;
    slot->sample = take;
    return true;
  }
  const auto target = mode.Field<InsertTarget>();
  if (target == InsertTarget::TakeSource || target == InsertTarget::NewTake) {
    return ChangeSelectedItems(take, mode);
  }
  const bool loop =
      !mode.Has(Insert::NoLoop) && !report.flags.Has(InsertionReport::SelectionNoLoop);
  AddItem(take, mode, loop, source->AuxValue());
  return true;
}

bool InsertAutomation(const std::string& path, Flags<Insert> mode) {
  const auto curve = ReadAutomationFile(path);
  // Leaving here keeps an unreadable file from adding a track.
  if (!curve) return false;
  const HostProject& project = CurrentProject();
  // The length is fixed at the tempo of this moment: 4 beats at 120 become 2 seconds.
  TrackFor(path, mode.Field<InsertTarget>() == InsertTarget::NewTrack)
      .automation.push_back({path, project.cursor, curve->beats * project.SecondsPerBeat()});
  return true;
}

}  // namespace host
