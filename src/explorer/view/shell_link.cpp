/*
 * Loads a shortcut file through the shell's COM objects and reads the target stored in it, without
 * asking the shell to search for a target that has moved.
 */
#include "explorer/view/shell_link.h"

#include <windows.h>

#include <shlobj.h>

#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"

std::optional<ShellLinkTarget> Explorer_ResolveShellLink(const std::string& linkPath) {
  const auto link = ComPtr<IShellLinkW>::Create(CLSID_ShellLink);
  const auto file = ComPtr<IPersistFile>::Query(link.Get());
  if (!file || FAILED(file->Load(Widen(linkPath).c_str(), STGM_READ))) return std::nullopt;

  constexpr int kMaxTargetLength = 8192;
  std::wstring target(kMaxTargetLength, L'\0');
  WIN32_FIND_DATAW found{};
  if (FAILED(link->GetPath(target.data(), kMaxTargetLength, &found, 0))) return std::nullopt;
  // Going through `c_str()` ends the text at its first NUL and drops the unused rest of the
  // buffer.
  std::string path = Narrow(target.c_str());
  if (path.empty()) return std::nullopt;
  return ShellLinkTarget{std::move(path), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}
