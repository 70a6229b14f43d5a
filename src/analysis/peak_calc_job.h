// The files of one location that wait to be measured, and the results so far.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/file_measurement.h"
#include "foundation/ascii.h"
#include "library/media_info_record.h"

class PeakCalcJob {
 public:
  enum class Progress {
    Working,
    Waiting,  // For the host: end this turn of the timer.
    Finished,
  };

  // `databasePath` is empty for files that do not come from a database.
  PeakCalcJob(std::string databasePath, bool measureLoudness);
  PeakCalcJob(const PeakCalcJob&) = delete;
  PeakCalcJob& operator=(const PeakCalcJob&) = delete;
  // Saves the results of the files that were completed, and refreshes the list.
  ~PeakCalcJob();

  // True when files of that request can join this job.
  bool Serves(std::string_view databasePath, bool measureLoudness) const;
  void AddFiles(std::span<const std::string> paths);

  // Reads at most one block. Every file that is begun, or passed over, counts in `filesStarted`.
  Progress Step(int& filesStarted);
  // Empty between files.
  const char* CurrentPath() const;

 private:
  bool OpenNextFile(int& filesStarted);
  void StoreResults(const std::string& path, FileMeasurement& measurement);
  void UpdateDatabase() const;

  std::string databasePath_;
  bool measureLoudness_;
  std::vector<std::string> files_;
  size_t nextFile_ = 0;
  std::vector<double> sampleBuffer_;
  std::optional<FileMeasurement> measurement_;  // Of the file before `nextFile_`.
  std::map<std::string, RefPtr<MediaInfoRecord>, NoCaseLess> results_;
};
