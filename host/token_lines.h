// The host's own small text files: lines of tokens, the first of which names the line.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/line_tokenizer.h"
#include "host/line_files.h"

namespace host {

// Calls `visit(keyword, tokens)` for each line that parses. False when the file cannot be read.
template <typename Visit>
bool ForEachTokenLine(const std::string& path, Visit visit) {
  const LineReaderPtr reader(OpenLineReader(path.c_str()));
  if (!reader) return false;
  YVK_LineTokenizer tokens;
  while (const auto line = reader->NextLine()) {
    if (tokens.Parse(line->data()) != YVK_LineTokenizer::Result::Ok) continue;
    visit(std::string_view(tokens.GetToken(0)), std::as_const(tokens));
  }
  return !reader->HasFailed();
}

}  // namespace host
