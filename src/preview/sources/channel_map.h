// The matrix that routes the channels of the previewed file (rows) to the output channels
// (columns). MIDI has one row, and a column for each MIDI channel that may sound.
//
// The host's channel-mapper dialog edits the rows in place, and the audio thread reads them, both
// without a lock: at worst one block is routed by a half-changed matrix.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host_api/channel_routing.h"
#include "preview/sources/midi_messages.h"

class PreviewChannelMap : private ChannelRoutingRecord {
 public:
  using ChannelRoutingRecord::kMaxChannels;
  // Bit o is set when the row's source channel feeds output o; outputs 0 to 63 come first.
  using Row = uint64_t[2];

  PreviewChannelMap() { SetIdentity(); }

  // What the channel-mapper dialog edits.
  ChannelRoutingRecord* HostRecord() { return this; }

  int SourceCount() const { return sourceCount; }
  int OutputCount() const { return outputCount; }

  // Rows and columns outside the matrix read as not routed and ignore changes.
  bool IsRouted(int source, int output) const;
  void SetRouted(int source, int output, bool on);
  void ClearRow(int source);

  // Leaves the counts alone.
  void SetIdentity();
  // A new row feeds the output of its own number, if there is one.
  void SetSourceCount(int count);
  // With `fillDiagonal` a new output is fed by the row of its own number, if there is one.
  void SetOutputCount(int count, bool fillDiagonal);
  // Makes the matrix square.
  void SetRows(std::span<const Row> newRows);

  bool IsIdentity() const;
  // The identity, or for MIDI every channel on.
  bool IsDefault() const;

  bool HasMidiLayout() const { return sourceCount == 1 && outputCount == kMidiChannels; }
  // Bit c is set when MIDI channel c + 1 sounds.
  int32_t MidiChannelMask() const;

  // The routing as the block of bytes that the host takes. Valid until the next call.
  std::span<const uint8_t> Serialize();
  // False, with nothing changed, for a blob of another format; false too when it holds no rows.
  bool Deserialize(std::span<const uint8_t> blob);

 private:
  int WordsPerRow() const;

  std::vector<uint8_t> blob_;
};

inline PreviewChannelMap gChannelMap;
