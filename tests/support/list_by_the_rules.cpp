#include "tests/support/list_by_the_rules.h"

#include <optional>

namespace test {
namespace {

constexpr size_t kShortestFileLine = 2;
constexpr size_t kShortestUserLine = 3;
constexpr size_t kFileLineWithSize = 4;
constexpr size_t kFileLineWithTime = 5;
constexpr size_t kFileLineWithFlags = 6;

class ListReading {
 public:
  // False where the reading ends.
  bool Take(const std::vector<std::string>& tokens) {
    if (depth_ == 1 && !TakeKeyword(tokens)) return false;
    if (tokens[0].starts_with('>')) --depth_;
    if (tokens[0].starts_with('<')) ++depth_;
    return depth_ > 0;
  }

  FoundList List() && { return std::move(list_); }

 private:
  FoundFile& Current() { return list_.files[*current_]; }

  bool TakeKeyword(const std::vector<std::string>& tokens) {
    const std::string& keyword = tokens[0];
    if (EqualsIgnoringCase(keyword, "PATH")) {
      if (tokens.size() > 1) list_.folders.push_back(tokens[1]);
      current_.reset();
    } else if (EqualsIgnoringCase(keyword, "FILE")) {
      TakeFile(tokens);
    } else if (EqualsIgnoringCase(keyword, "DATA")) {
      if (!current_) return false;
      TakeFields(tokens);
    } else if (EqualsIgnoringCase(keyword, "USER") && tokens.size() >= kShortestUserLine) {
      if (!current_) return false;
      Current().Record().SetUserValue(tokens[1], tokens[2],
                                      tokens.size() > 3 && SignedNumber(tokens[3]) != 0);
    }
    return true;
  }

  void TakeFile(const std::vector<std::string>& tokens) {
    if (tokens.size() < kShortestFileLine) return;
    FoundFile& file = list_.files.emplace_back();
    file.name = tokens[1];
    if (tokens.size() >= kFileLineWithSize)
      file.size = uint64_t{UnsignedNumber(tokens[3])} << 32 | UnsignedNumber(tokens[2]);
    if (tokens.size() >= kFileLineWithTime) file.time = UnsignedNumber(tokens[4]);
    if (tokens.size() >= kFileLineWithFlags && SignedNumber(tokens[5]) != 0)
      file.Record().flags = SignedNumber(tokens[5]);
    current_ = list_.files.size() - 1;
  }

  // "t:Title", "A:" for an artist edited to nothing; "a:" alone says nothing.
  void TakeFields(const std::vector<std::string>& tokens) {
    for (size_t i = 1; i < tokens.size(); ++i) {
      const std::string& token = tokens[i];
      if (token.size() < 2 || token[1] != ':') continue;
      if (token.size() == 2 && !IsUpperCaseLetter(token[0])) continue;
      Current().Record().SetField(token[0], std::string_view(token).substr(2));
    }
  }

  FoundList list_;
  std::optional<size_t> current_;
  int depth_ = 1;  // 1 outside any block.
};

}  // namespace

FoundList ReadListByTheRules(std::string_view text) {
  ListReading reading;
  for (const std::string_view line : LinesOf(text)) {
    const std::optional<std::vector<std::string>> tokens = SplitLine(line);
    if (tokens && !tokens->empty() && !reading.Take(*tokens)) break;
  }
  return std::move(reading).List();
}

}  // namespace test
