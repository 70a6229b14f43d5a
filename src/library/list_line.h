// Telling the lines of a list file apart, the same way for reading and for updating.
#pragma once

#include <span>

#include "foundation/line_tokenizer.h"

enum class ListLine {
  Path,
  File,
  // A file line that does not split, or one with a damaged keyword. Its DATA and USER lines belong
  // to nobody, least of all to the file before it.
  DamagedFile,
  Data,
  User,
  // A DATA or USER line that does not split. It holds nothing to read, but like every such line it
  // is among the lines of a file, or of none.
  DamagedData,
  StrayBlockEnd,
  Other,  // Everything in a block too.
};

// Takes the lines of one file in order.
class ListLineScanner {
 public:
  // Splits the line in place.
  ListLine Scan(std::span<char> line);

  // Of the line scanned last.
  const YVK_LineTokenizer& Tokens() const { return tokens_; }
  bool IsInBlock() const { return openBlocks_ > 0; }

 private:
  YVK_LineTokenizer tokens_;
  size_t openBlocks_ = 0;
};

inline constexpr char kFileLineFormat[] = "FILE %p~ %u %u %u %d";
// Where a PATH line holds its folder.
inline constexpr int kRootPathToken = 1;
