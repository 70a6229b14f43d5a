// Writes an ID3v2.4 tag, in UTF-8 and without padding, from these records:
//
//   ID3:TIT2, ID3:TXXX:MOOD   text frames
//   ID3:COMM, ID3:USLT        in the language of ID3:COMM_LANG or ID3:LYRIC_LANG
//   ID3:CHAP001               "start:end:title" in milliseconds; a table of contents is added
//   ID3:APIC_FILE             a JPEG or PNG file, with ID3:APIC_TYPE and ID3:APIC_DESC
//
// Other keys are passed over; the frames behind them survive only as raw frames.
#pragma once

#include <span>
#include <string_view>

#include "foundation/heap_buffer.h"
#include "tags/id3_raw_frames.h"
#include "tags/tag_list.h"

struct ID3TagOptions {
  bool embedXml = false;  // Adds the list's iXML and XMP as private frames.
  int ixmlMinimumSize = 0;
  int* ixmlLength = nullptr;  // Receives the size of the iXML document, when one is built.
  std::span<const ID3RawFrame> rawFrames{};
};

// Returns the number of bytes appended. 0 means a failure or nothing to write, never "remove the
// tag": a list without any ID3 key gives 0 even when there are raw frames.
int ID3_BuildTag(YVK_HeapBuffer& output, const TagList& list, const ID3TagOptions& options = {});

enum class ID3TimeText { Invalid, FourDigits, Separated };

// Tells "1230" and "12:30" from anything else.
ID3TimeText ID3_TimeTextKind(std::string_view text);
