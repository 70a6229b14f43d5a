// The first wrapper around the host's source for a file. It routes audio through gChannelMap and
// silences MIDI channels that are switched off. Making one restores the routing remembered for its
// file; the routing in force is remembered again when it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/sources/source_wrapper.h"

class ChanMapSource final : public SourceWrapper {
 public:
  static constexpr char kKind[] = "CHANMAP";

  // `name` is the path of the file.
  ChanMapSource(SourcePtr source, std::string_view name);
  ~ChanMapSource() override;

  // Remembers the routing now, for a chain that outlives its turn at gChannelMap by fading out.
  void RememberOnce();

  PCM_source* Clone() override;
  const char* KindName() override { return kKind; }
  void ReadBlock(SourceBlockRequest* request) override;

 private:
  void ReadMidi(SourceBlockRequest& request);
  void ReadRouted(SourceBlockRequest& request);

  std::string name_;
  int channels_;
  bool isMidi_;
  bool remembered_ = false;
  int32_t soundingMask_ = 0;     // The MIDI channels heard since they were last silenced.
  std::vector<double> scratch_;  // One block of the file's own channels.
};

// Tells a MIDI `file` source which of its channels gChannelMap lets sound. False, and nothing is
// sent, unless the source is MIDI and the map has the MIDI layout.
bool Preview_SendMidiChannelMask(PCM_source* file);
