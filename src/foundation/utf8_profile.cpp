#include "foundation/utf8_profile.h"

#include <algorithm>
#include <optional>

#include "foundation/profile_turn.h"
#include "foundation/utf8.h"
#include "foundation/wide_text.h"

namespace {

// Room beyond the caller's size, so that a value which Windows cuts can never seem to fit.
constexpr int kOverflowRoom = 5;

// The texts of one profile call; false when the call is to be the ANSI one.
struct WideArguments {
  WideArguments(const char* sectionText, const char* keyText, const char* fileText,
                const char* valueText = nullptr)
      : file(YVK_HasUTF8(fileText) == kMultiByteUTF8 ? WideText::Strict(fileText)
                                                     : WideText::None()),
        section(Convert(sectionText)),
        key(Convert(keyText)),
        value(Convert(valueText)) {}

  explicit operator bool() const { return file && section && key && value; }
  WideText Convert(const char* text) const {
    return file ? WideText::Strict(text) : WideText::None();
  }

  WideText file;
  WideText section;
  WideText key;
  WideText value;
};

DWORD StoreResult(std::wstring_view result, DWORD terminators, char* buffer, DWORD size) {
  if (size <= terminators) {
    std::fill_n(buffer, size, '\0');
    return 0;
  }
  const int room = static_cast<int>(size - terminators) + 1;
  const int length = NarrowIfFits(buffer, result, room).value_or(0);
  std::fill_n(buffer + length, terminators, '\0');
  return length;
}

}  // namespace

bool YVK_WritePrivateProfileStringUTF8(const char* section, const char* key, const char* value,
                                       const char* file) {
  const ProfileTurn turn;
  const WideArguments wide(section, key, file, value);
  if (!wide) return WritePrivateProfileStringA(section, key, value, file);
  return WritePrivateProfileStringW(wide.section.Get(), wide.key.Get(), wide.value.Get(),
                                    wide.file.Get());
}

UINT YVK_GetPrivateProfileIntUTF8(const char* section, const char* key, int fallback,
                                  const char* file) {
  const ProfileTurn turn;
  const WideArguments wide(section, key, file);
  if (!wide) return GetPrivateProfileIntA(section, key, fallback, file);
  return GetPrivateProfileIntW(wide.section.Get(), wide.key.Get(), fallback, wide.file.Get());
}

DWORD YVK_GetPrivateProfileStringUTF8(const char* section, const char* key, const char* fallback,
                                      char* buffer, DWORD size, const char* file) {
  const ProfileTurn turn;
  const WideArguments wide(section, key, file, fallback);
  WideText result = wide ? WideText::Buffer(std::int64_t{size} + kOverflowRoom) : WideText::None();
  if (!result) return GetPrivateProfileStringA(section, key, fallback, buffer, size, file);

  const DWORD length =
      GetPrivateProfileStringW(wide.section.Get(), wide.key.Get(), wide.value.Get(), result.Get(),
                               result.Capacity(), wide.file.Get());
  const bool listsNames = !section || !key;
  return StoreResult({result.Get(), length}, listsNames ? 2 : 1, buffer, size);
}

bool YVK_GetPrivateProfileStructUTF8(const char* section, const char* key, void* data, UINT size,
                                     const char* file) {
  const ProfileTurn turn;
  const WideArguments wide(section, key, file);
  if (!wide) return GetPrivateProfileStructA(section, key, data, size, file);
  return GetPrivateProfileStructW(wide.section.Get(), wide.key.Get(), data, size, wide.file.Get());
}

std::string ProfileText(const char* section, const char* key, const char* fallback,
                        const char* file, DWORD maxBytes) {
  std::string text(maxBytes, '\0');
  text.resize(
      YVK_GetPrivateProfileStringUTF8(section, key, fallback, text.data(), maxBytes + 1, file));
  return text;
}
