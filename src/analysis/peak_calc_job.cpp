/*
 * Measures a list of files one after another in small steps and writes the results out when the
 * job is destroyed. Step opens the next measurable file when none is open, advances its
 * measurement and, once that is done, stores the values in the file's record and the metadata
 * cache. The same record goes into `results_`, from which the destructor updates the database in a
 * single edit. A job that is ended early therefore keeps its completed files and loses only the
 * one in progress.
 */
#include "analysis/peak_calc_job.h"

#include <utility>

#include "analysis/analysis_needs.h"
#include "analysis/peak_calc.h"
#include "foundation/directory_scanner.h"
#include "foundation/format.h"
#include "library/list_file.h"
#include "library/media_info.h"
#include "library/media_source.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"
#include "library/source_fields.h"

PeakCalcJob::PeakCalcJob(std::string databasePath, bool measureLoudness)
    : databasePath_(std::move(databasePath)), measureLoudness_(measureLoudness) {}

PeakCalcJob::~PeakCalcJob() {
  // An unfinished measurement is dropped here without storing anything, and its source is let go
  // before the saving starts.
  measurement_.reset();
  if (!databasePath_.empty() && !results_.empty()) UpdateDatabase();
  MetaCache_SaveAll();
  Explorer_ShowAnalysisResults();
}

bool PeakCalcJob::Serves(std::string_view databasePath, bool measureLoudness) const {
  return databasePath == databasePath_ && measureLoudness == measureLoudness_;
}

void PeakCalcJob::AddFiles(std::span<const std::string> paths) {
  // The position is kept as an index, so files can be added while an earlier one is being
  // measured.
  files_.insert(files_.end(), paths.begin(), paths.end());
}

PeakCalcJob::Progress PeakCalcJob::Step(int& filesStarted) {
  if (!measurement_ && !OpenNextFile(filesStarted)) return Progress::Finished;

  const FileMeasurement::Progress progress = measurement_->Step();
  // Running out of memory ends the whole job, not just this file. The caller then destroys the
  // job, which still saves the earlier results.
  if (progress == FileMeasurement::Progress::OutOfMemory) return Progress::Finished;
  if (progress == FileMeasurement::Progress::Waiting) return Progress::Waiting;
  if (progress == FileMeasurement::Progress::Done) {
    // OpenNextFile has already moved `nextFile_` on, so the file just measured is the one before
    // it: index 0 when `nextFile_` is 1.
    StoreResults(files_[nextFile_ - 1], *measurement_);
    measurement_.reset();
  }
  return Progress::Working;
}

const char* PeakCalcJob::CurrentPath() const {
  const char* path = measurement_ ? measurement_->Source().MediaPath() : nullptr;
  return path ? path : "";
}

bool PeakCalcJob::OpenNextFile(int& filesStarted) {
  while (nextFile_ < files_.size()) {
    // The position and the count move before the checks, so a file that is turned down is not
    // tried again and the progress can still reach its total.
    const char* path = files_[nextFile_++].c_str();
    ++filesStarted;
    SourcePtr source = PeakCalc_IsAnalysableFile(path) ? MediaInfo_CreateFileSource(path) : nullptr;
    if (!source || !FileMeasurement::CanMeasure(*source)) continue;
    measurement_.emplace(std::move(source), measureLoudness_, sampleBuffer_);
    return true;
  }
  return false;
}

void PeakCalcJob::StoreResults(const std::string& path, FileMeasurement& measurement) {
  // A file that delivered nothing is not known to be silent.
  const std::optional<double> peak = measurement.Peak();
  if (!peak) return;

  uint64_t size = 0;
  // The size and time are read once and used for both the lookup and the store, so that the two
  // agree about the file.
  const int64_t modifiedTime = YVK_GetFileSizeAndTime(nullptr, path.c_str(), &size);
  auto record = MediaInfo_GetForFile(path, InfoLookup::CacheOrFile, nullptr, size, modifiedTime);
  if (!record) record = MediaInfo_FillFromSource(&measurement.Source());
  MediaInfoRecord& info = MediaInfo_OwnRecord(record);

  // Silence is stored as "0" and not left empty, because an empty field would make the file count
  // as unmeasured. A peak of 0.5 becomes "0.500000".
  info.SetField(MetadataField::PeakVolume, *peak > 0.0 ? Format("%.6f", *peak) : "0", false);
  // Without a loudness the field keeps what the record already had.
  if (const std::optional<double> loudness = measurement.Loudness()) {
    info.SetField(MetadataField::Loudness, Format("%.1f", *loudness), false);
  }
  MetaCache_StoreFileInfo(path, record, size, modifiedTime);
  // A file that was queued twice keeps its later result.
  results_.insert_or_assign(path, std::move(record));
}

// The measurements go with the edit, which the list may keep to make later.
void PeakCalcJob::UpdateDatabase() const {
  const auto measure = [results = results_](MediaListEntry& entry) {
    const auto result = results.find(std::string_view(entry.path));
    // The last search's entries stay in memory, and may hold the measured record itself.
    if (result == results.end() || result->second == entry.info) return EntryFate::Keep;
    // A copy, since the record may be shared with the cache and other lists.
    RefPtr<MediaInfoRecord> record = entry.info ? entry.info->Clone() : nullptr;
    for (const MetadataField field : {MetadataField::PeakVolume, MetadataField::Loudness}) {
      MediaInfo_EnsureRecord(record).SetField(field, result->second->GetField(field), false);
    }
    entry.info = std::move(record);
    return EntryFate::Rewrite;
  };
  // A scan that fills the database would write its own, older idea of the files.
  ScanJob::ChangeResults(databasePath_, measure);
  // The list file gets the same edit as the scan's results, so both end up with the same values.
  MediaDB_EditListFileOrKeep(databasePath_, measure);
}
