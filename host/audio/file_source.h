// A source that stands for a file. It takes the metadata requests apart, so that each kind of file
// answers them with ordinary functions.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/audio/host_source.h"
#include "host/media/media_file.h"

namespace host {

class FileSource : public HostSource {
 public:
  const char* MediaPath() final { return path_.c_str(); }
  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override;

 protected:
  explicit FileSource(std::string path) : path_(std::move(path)) {}

  virtual const TagList& Tags() const = 0;
  virtual std::string Tag(std::string_view key) const;
  virtual std::string InfoText() = 0;
  virtual std::span<const Cue> Cues() const { return {}; }
  virtual TagWriteResult WriteTags(const std::string& /*newPath*/, std::span<const TagPair>) {
    return TagWriteResult::Failed;
  }

  const std::string path_;

 private:
  bool GetPair(int index, const char** key, const char** value) const;
  bool GetCue(size_t index, CueRecord& record);
};

}  // namespace host
