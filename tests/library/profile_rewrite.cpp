/*
 * Notes in a shared ProfileRewrite which profile write is under way, and judges from that note
 * after a kill whether the file lost anything. The watch points the writers' imports at WriteA and
 * WriteW, which list the file's sections, hold an InsideWrite and call the system's function. Both
 * reach the note through gShared, so it must be set while a patch is in place.
 */
#include "tests/library/profile_rewrite.h"

#include <algorithm>
#include <string_view>

#include "foundation/wide_text.h"
#include "tests/support/temp_folder.h"

namespace {

ProfileRewrite* gShared = nullptr;

// From a list of names, each ended by a zero byte, the list by another.
std::vector<std::string> NamesOf(std::string_view list) {
  std::vector<std::string> names;
  // With 0 for a zero byte, a0bc00 gives a and bc: at goes from 0 to 2 to 5, where the zero ends
  // the loop. A last name without its zero runs to the end of the list.
  for (size_t at = 0; at < list.size() && list[at];) {
    const size_t end = std::min(list.find('\0', at), list.size());
    names.emplace_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// The size must be at least 1, or size - 1 wraps around. Longer text is cut to leave room for the
// zero.
void CopyBounded(std::string_view text, char* buffer, size_t size) {
  const size_t length = std::min(text.size(), size - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = '\0';
}

// Tells the test of one write for as long as it lasts.
class InsideWrite {
 public:
  InsideWrite(const std::vector<std::string>& sections, std::string_view deleted) {
    std::string list;
    for (const std::string& name : sections) list += name + '\0';
    CopyBounded(list, gShared->sectionsBefore, sizeof gShared->sectionsBefore);
    CopyBounded(deleted, gShared->deletedSection, sizeof gShared->deletedSection);
    // Raised only once both texts are in place, so that a kill while they are being filled leaves
    // inside at 0.
    InterlockedExchange(&gShared->inside, 1);
  }
  InsideWrite(const InsideWrite&) = delete;
  InsideWrite& operator=(const InsideWrite&) = delete;
  ~InsideWrite() { InterlockedExchange(&gShared->inside, 0); }
};

template <typename Function>
Function System(const char* name) {
  // Looked up in kernel32, since a call by name would come back to WriteA or WriteW if this
  // module's import were patched too.
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
}

// A null key deletes the section.
BOOL WINAPI WriteA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  char names[sizeof gShared->sectionsBefore] = {};
  const DWORD length = GetPrivateProfileSectionNamesA(names, sizeof names, file);
  const InsideWrite inside(NamesOf({names, length}), key || !section ? "" : section);
  return System<decltype(&WritePrivateProfileStringA)>("WritePrivateProfileStringA")(section, key,
                                                                                     value, file);
}

BOOL WINAPI WriteW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  wchar_t names[sizeof gShared->sectionsBefore] = {};
  const DWORD length = GetPrivateProfileSectionNamesW(names, std::size(names), file);
  const InsideWrite inside(NamesOf(Narrow({names, length})),
                           key || !section ? "" : Narrow(section));
  return System<decltype(&WritePrivateProfileStringW)>("WritePrivateProfileStringW")(section, key,
                                                                                     value, file);
}

}  // namespace

ProfileRewriteWatch::ProfileRewriteWatch(ProfileRewrite& shared,
                                         const std::vector<HMODULE>& writers) {
  gShared = &shared;
  for (const HMODULE writer : writers) {
    patches_.push_back(std::make_unique<test::ImportPatch>(writer, "WritePrivateProfileStringA",
                                                           reinterpret_cast<void*>(&WriteA)));
    patches_.push_back(std::make_unique<test::ImportPatch>(writer, "WritePrivateProfileStringW",
                                                           reinterpret_cast<void*>(&WriteW)));
  }
}

ProfileRewriteWatch::~ProfileRewriteWatch() {
  // The patches go before the pointer does, as WriteA and WriteW write through it.
  patches_.clear();
  gShared = nullptr;
}

bool IsCutShortAmidRewrite(const ProfileRewrite& atKill, const std::string& file) {
  if (!atKill.inside) return false;
  const std::string contents = ReadWholeFile(file);
  // An empty file is left to the comparison of sections below.
  if (!contents.empty() && !contents.ends_with('\n')) return true;
  char names[sizeof atKill.sectionsBefore] = {};
  const DWORD length = GetPrivateProfileSectionNamesA(names, sizeof names, file.c_str());
  const std::vector<std::string> now = NamesOf({names, length});
  const std::vector<std::string> before =
      NamesOf({atKill.sectionsBefore, sizeof atKill.sectionsBefore});
  // If a and b were held and b was being deleted, a file that still holds a is whole, while an
  // empty one has lost a.
  return std::ranges::any_of(before, [&](const std::string& name) {
    return name != atKill.deletedSection && std::ranges::find(now, name) == now.end();
  });
}
