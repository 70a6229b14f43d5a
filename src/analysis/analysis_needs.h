// What the batch job needs of the file list. The explorer's view defines these.
#pragma once

#include <string>
#include <vector>

class MediaInfoRecord;

struct ShownMediaFile {
  std::string path;
  // May be null. Valid until the list changes.
  const MediaInfoRecord* info = nullptr;
};

// The shown entries of the kind "media", in list order, with their full paths.
std::vector<ShownMediaFile> Explorer_ShownMediaFiles(bool selectedOnly);

// The list file of the database shown; empty for any other location.
std::string Explorer_ShownDatabasePath();

// Refreshes the file list after results were stored. Harmless when there is no window.
void Explorer_ShowAnalysisResults();
