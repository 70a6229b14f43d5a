// The texts that a search reads of one entry, borrowed from the entry, as runs of bytes. Texts that
// lie one after another in one block, each ended by a NUL, form one run, so that a search reads
// them in one pass.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct TextRun {
  std::string_view bytes;
  // Several texts, each ended by a NUL and holding none; otherwise `bytes` is one text as it is.
  bool nulSeparated = false;
};

class SearchedTexts {
 public:
  void Clear() { runs_.clear(); }
  // An empty text adds nothing.
  void Add(std::string_view text) {
    if (!text.empty()) runs_.push_back({text, false});
  }
  void AddNulSeparated(std::string_view texts) {
    if (!texts.empty()) runs_.push_back({texts, true});
  }

  std::span<const TextRun> Runs() const { return runs_; }
  // Each text on its own, in order, without the empty ones.
  std::vector<std::string_view> Texts() const;

 private:
  std::vector<TextRun> runs_;
};
