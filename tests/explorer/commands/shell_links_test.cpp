// Opening a shell shortcut opens what it points to, through other shortcuts up to a bound.
#include <windows.h>

#include <shlobj.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/wide_text.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kLinksFollowed = 8;

// Saves a shell shortcut to `target` as `path`.
void WriteShortcut(const std::string& path, const std::string& target) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    throw std::runtime_error("No shell links");
  }
  IPersistFile* file = nullptr;
  const bool saved =
      SUCCEEDED(link->SetPath(Widen(target).c_str())) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Save(Widen(path).c_str(), TRUE));
  if (file) file->Release();
  link->Release();
  if (!saved) throw std::runtime_error("Cannot save the shortcut " + path);
}

class ShellLinks : public ExplorerSession {
 protected:
  ShellLinks() { CoInitialize(nullptr); }
  ~ShellLinks() override { CoUninitialize(); }

  // Shortcuts named `prefix`1.lnk to `prefix``count`.lnk, each to the next and the last to
  // `target`; returns the first one's name.
  std::string WriteChain(const std::string& prefix, int count, const std::string& target) const {
    std::string next = target;
    for (int i = count; i >= 1; --i) {
      const std::string name = prefix + std::to_string(i) + ".lnk";
      WriteShortcut(files_.Path(name), next);
      next = files_.Path(name);
    }
    return prefix + "1.lnk";
  }

  std::vector<std::string> Inserted() const {
    std::vector<std::string> paths;
    for (const test::HostCall& call : Host().CallsOf("InsertMediaSection")) {
      paths.push_back(call.arguments.at(0));
    }
    return paths;
  }

  void Open(const std::string& name) {
    Select({name});
    Host().ClearCalls();
    Run(Command::OpenSelection);
  }
};

TEST_F(ShellLinks, AShortcutOpensItsTargetThroughAtMostEightShortcuts) {
  const std::string wave = WriteWave("a.wav");
  const std::string reaching = WriteChain("near", kLinksFollowed, wave);
  const std::string beyond = WriteChain("far", kLinksFollowed + 1, wave);
  // Two shortcuts to each other.
  WriteShortcut(files_.Path("loop2.lnk"), files_.Path("a.wav"));
  WriteShortcut(files_.Path("loop1.lnk"), files_.Path("loop2.lnk"));
  WriteShortcut(files_.Path("loop2.lnk"), files_.Path("loop1.lnk"));
  WriteSetting("autoplay", "0");
  Start();
  GoTo(files_.Path(), 1 + kLinksFollowed + kLinksFollowed + 1 + 2);

  Open(reaching);
  EXPECT_EQ(Inserted(), std::vector<std::string>{wave});
  Open(beyond);
  EXPECT_EQ(Inserted(), std::vector<std::string>{});
  Open("loop1.lnk");
  EXPECT_EQ(Inserted(), std::vector<std::string>{});
  EXPECT_EQ(RowCount(), 1 + kLinksFollowed + kLinksFollowed + 1 + 2);
}

TEST_F(ShellLinks, AShortcutToAFolderBrowsesIntoIt) {
  const std::string folder = files_.MakeFolder("kicks");
  WriteWave("kicks/inside.wav");
  WriteShortcut(files_.Path("kicks.lnk"), folder);
  Start();
  GoTo(files_.Path(), 2);

  Open("kicks.lnk");
  EXPECT_TRUE(PumpUntil([&] { return RowOf("inside.wav") == 0 && RowCount() == 1; }));
  EXPECT_EQ(PathBox(), folder);
}

}  // namespace
