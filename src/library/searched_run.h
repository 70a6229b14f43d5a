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
  // Keeps the room, so that refilling the list for every entry allocates nothing.
  void Clear() { count_ = 0; }
  // An empty text adds nothing.
  void Add(std::string_view text) {
    if (!text.empty()) Push({text, false});
  }
  void AddNulSeparated(std::string_view texts) {
    if (!texts.empty()) Push({texts, true});
  }

  std::span<const TextRun> Runs() const { return {runs_.data(), count_}; }
  // Each text on its own, in order, without the empty ones.
  std::vector<std::string_view> Texts() const;

 private:
  // Inline, for it runs a few times for every entry of a search.
  [[gnu::always_inline]] void Push(const TextRun& run) {
    if (count_ == runs_.size()) [[unlikely]]
      Grow();
    runs_[count_++] = run;
  }
  void Grow();

  std::vector<TextRun> runs_;  // Those from `count_` on are left over from earlier entries.
  size_t count_ = 0;
};
