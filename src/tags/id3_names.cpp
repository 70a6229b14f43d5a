/*
 * Turns the genre numbers and event types of ID3 into names, and event names back into types. A
 * name's position in its table is the number stored in tags, so inserting, removing or reordering
 * entries would change what existing tags mean. Genre text goes through GenreNumber first, and
 * whatever that rejects, or whose number lies past the table, comes back unchanged.
 */
#include "tags/id3_names.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "foundation/number_text.h"

namespace {

// The names are also the keys of their translations, so their spelling must stay.
// clang-format off
constexpr const char* gID3GenreNames[] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk",
    "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
    "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic",
    "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
    "Power Ballad", "Rhytmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "Acapella",
    "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie",
    "BritPop", "Anotherpunk", "Polsk Punk", "Beat", "Christian Gangsta", "Heavy Metal",
    "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Trash Metal", "Anime", "JPop", "SynthPop",
};
// clang-format on

constexpr std::string_view gID3EventTypeNames[] = {
    "padding",         "end of initial silence",
    "intro start",     "main part start",
    "outro start",     "outro end",
    "verse start",     "refrain start",
    "interlude start", "theme start",
    "variation start", "key change",
    "time change",     "momentary unwanted noise",
    "sustained noise", "sustained noise end",
    "intro end",       "main part end",
    "verse end",       "refrain end",
    "theme end",       "profanity",
    "profanity end",
};

// Accepts text made up of digits alone, or digits in leading brackets whatever follows them.
// "17th" and "()" give nothing, and so does "(17", whose bracket is not a digit.
std::optional<int> GenreNumber(std::string_view text) {
  const bool bracketed = text.starts_with('(') && text.find(')') != text.npos;
  // In "(17)Rock" the closing bracket is at 3, so two characters are taken from position 1.
  const std::string_view digits = bracketed ? text.substr(1, text.find(')') - 1) : text;
  if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit)) return std::nullopt;
  const int number = ParseInt(digits);
  // Without brackets, zero counts only when written as "0": "00" stays text, while "(00)" is genre
  // 0.
  if (number == 0 && !bracketed && digits != "0") return std::nullopt;
  return number;
}

}  // namespace

std::string ID3_GenreName(std::string_view text) {
  const auto number = GenreNumber(text);
  // The text is returned whole, so "(255)" keeps its brackets.
  if (!number || *number >= std::ssize(gID3GenreNames)) return std::string(text);
  return YVK_LocalizeText(gID3GenreNames[*number], kGenreTextContext, TextKind::ShortName);
}

std::string_view ID3_EventTypeName(std::uint8_t type) {
  // The table has 23 names, so types from 23 up are "unknown".
  return type < std::size(gID3EventTypeNames) ? gID3EventTypeNames[type] : "unknown";
}

int ID3_FindEventType(std::string_view text, std::size_t length) {
  for (int type = 0; type < std::ssize(gID3EventTypeNames); ++type) {
    // Both sides are cut to `length` bytes, and the lowest type wins: "intro" over 5 bytes gives
    // 2, "intro start", although type 16, "intro end", agrees as well. Over 11 bytes "intro"
    // matches neither, because the names then stay longer than the text.
    if (EqualsNoCase(text.substr(0, length), gID3EventTypeNames[type].substr(0, length)))
      return type;
  }
  return -1;
}
