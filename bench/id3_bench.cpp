// Reading an ID3v2 tag from memory beside TagLib. Both turn every text into UTF-8.
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "tags/byte_writer.h"
#include "tags/id3_layout.h"
#include "tags/id3_reader.h"

namespace {

using namespace std::string_literals;

// One measurement is the best of 9 rounds of 2000 reads. The target ratio is only printed; the
// exit code depends on whether both readers found text.
constexpr int kReadsPerRound = 2000;
constexpr int kRounds = 9;
constexpr double kTargetRatio = 0.5;

// Writes the byte order mark FF FE and then two bytes for each character, so "7" becomes 37 00.
// This holds for ASCII only. An empty text still gives the mark, which the empty description in
// COMM needs.
std::string Utf16(std::string_view ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) text += LittleEndian(c, 2);
  return text;
}

// Version 2.3, as most programs write it.
std::string TypicalTag(std::size_t pictureSize) {
  // The first byte of each frame's data names the encoding: 1 for UTF-16 with a byte order mark, 0
  // for Latin-1. Before a digit the zero is added apart, because "\02021" would be read as the
  // octal escape \020 followed by "21". The s suffix keeps the zeros inside the literals.
  const std::pair<std::string, std::string> frames[] = {
      {"TIT2", '\1' + Utf16("Rain on a tin roof, close")},
      {"TPE1", '\1' + Utf16("The Field Recordists")},
      {"TALB", '\1' + Utf16("Weather, volume two")},
      {"TYER", '\0' + "2021"s},
      {"TRCK", '\0' + "7/24"s},
      {"TCON", "\0Ambient"s},
      {"TBPM", '\0' + "120"s},
      {"TKEY", "\0F#m"s},
      {"TXXX", "\0MOOD\0calm"s},
      {"COMM", "\1eng" + Utf16("") + "\0\0"s + Utf16("Heavy drops, distant thunder near the end")},
      {"APIC", "\0image/jpeg\0\3\0"s + std::string(pictureSize, 'p')},
  };
  std::string body;
  for (const auto& [id, data] : frames) {
    // A frame's size is a plain big-endian number in version 2.3, followed by two flag bytes.
    // Without a picture size the APIC frame is left out.
    if (id != "APIC" || pictureSize > 0) body += id + BigEndian(data.size()) + "\0\0"s + data;
  }
  // Padding, which counts towards the size in the tag's header.
  body.append(1024, '\0');
  // The header's size leaves out the header itself and holds seven bits in each byte: 1500 is
  // written as 00 00 0B 5C, as 11 * 128 + 92.
  return "ID3\3\0\0"s + ID3_Synchsafe(body.size()) + body;
}

// Both return the number of bytes of text that they found.

std::size_t ReadWithLibrary(const std::string& tag) {
  TagList list(KeyCase::Ignored);
  ID3_ReadFrames(AsBytes(tag), list);
  std::size_t bytes = 0;
  for (const auto& record : list) bytes += record.value.size();
  return bytes;
}

// Parses the bytes directly, which spares TagLib its file layer.
struct PeerTag : TagLib::ID3v2::Tag {
  // The header has to be set first, as parse relies on its version and size. Deriving from the tag
  // gives access to parse, which is protected.
  PeerTag(const TagLib::ByteVector& head, const TagLib::ByteVector& body) {
    header()->setData(head);
    parse(body);
  }
};

std::size_t ReadWithPeer(const TagLib::ByteVector& tag) {
  const PeerTag parsed(tag.mid(0, kID3HeaderSize), tag.mid(kID3HeaderSize));
  std::size_t bytes = 0;
  for (const auto* frame : parsed.frameList()) bytes += frame->toString().to8Bit(true).size();
  return bytes;
}

// The best round, for one read; 0 when a read found nothing.
template <class Read>
double Microseconds(Read read) {
  // Longer than any round will take, so the first round replaces it.
  std::chrono::duration<double, std::micro> best = std::chrono::hours(1);
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReadsPerRound; ++i) {
      if (read() == 0) return 0;
    }
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
  }
  return best.count() / kReadsPerRound;
}

bool Compare(const char* name, const std::string& tag) {
  // Made once, outside the timed reads.
  const TagLib::ByteVector peerTag(tag.data(), static_cast<unsigned>(tag.size()));
  const double ours = Microseconds([&] { return ReadWithLibrary(tag); });
  const double peer = Microseconds([&] { return ReadWithPeer(peerTag); });
  std::printf("%-28s %6.2f us, TagLib %6.2f us, ratio %.2f (target %.2f)\n", name, ours, peer,
              ours / peer, kTargetRatio);
  return ours > 0 && peer > 0;
}

}  // namespace

int main() {
  const bool read = Compare("ten text frames", TypicalTag(0)) &&
                    Compare("the same with a 60 KB cover", TypicalTag(60'000));
  return read ? 0 : 1;
}
