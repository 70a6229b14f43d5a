/*
 * Finds a free name for a copy by taking the copy suffix off the given name and counting on from
 * its number, asking the host about one candidate after another until no file has it. Nothing is
 * created here, so the answer holds only for the moment of asking.
 */
#include "library/copy_name.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"

namespace {

constexpr std::string_view kCopyWord = " copy";
constexpr int64_t kNamesToTry = 1'000'000;

struct CopyOf {
  std::string_view original;
  int64_t number = 0;  // 0 for none.
};

// Takes " copy" or " copy N" off the end of a path without extension.
CopyOf SplitCopySuffix(std::string_view stem) {
  std::string_view head = stem;
  int64_t number = 0;
  const size_t blank = stem.find_last_not_of("0123456789");
  if (blank != std::string_view::npos && stem[blank] == ' ' && blank + 1 < stem.size()) {
    head = stem.substr(0, blank);
    number = ParseInt64(stem.substr(blank));
  }
  // A number past the 32-bit range counts as part of the name, which also keeps the caller's sums
  // far from overflow: "kick copy 99999999999" stays whole, without a number.
  if (!EndsWithNoCase(head, kCopyWord) || number > std::numeric_limits<int32_t>::max())
    return {stem};
  return {head.substr(0, head.size() - kCopyWord.size()), number};
}

}  // namespace

std::optional<std::string> FileOps_MakeFreeCopyName(const std::string& path) {
  if (!HostBool(file_exists(path.c_str()))) return path;

  auto [original, taken] = SplitCopySuffix(WithoutExtension(path));
  while (original.ends_with(' ')) original.remove_suffix(1);

  // Gaps below the number are not filled: "kick copy 4" goes on with 5. A bare "kick copy" has
  // number 0, so its own name is tried once more before "kick copy 2".
  for (int64_t number = taken + 1; number <= taken + kNamesToTry; ++number) {
    std::string candidate = std::string(original).append(kCopyWord);
    if (number > 1) candidate.append(1, ' ').append(std::to_string(number));
    candidate += FileExtension(path);
    if (!HostBool(file_exists(candidate.c_str()))) return candidate;
  }
  return std::nullopt;
}
