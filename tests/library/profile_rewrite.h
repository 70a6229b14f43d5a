// The system's profile functions rewrite the whole configuration file at each write, so a kill
// amid one may cut the file short: a fault of the system's, which the host's own settings share,
// and which the durability tests tell apart from the module's.
//
// The window worker tells, in the progress it shares, which write it is inside; after the kill the
// test asks whether the file lost what it held as that write began. Under Wine the system writes
// the file one section at a time.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"

struct ProfileRewrite {
  // 1 while a write is inside the system's function.
  volatile LONG inside;
  // The file's section names as the write began, each ended by a zero byte, the list by another.
  char sectionsBefore[4096];
  // The section that the write deletes; empty for the write or deletion of a key.
  char deletedSection[256];
};

// In the worker: every write of a profile file that these modules make through their imports tells
// `shared` of itself. It lasts the worker's life.
class ProfileRewriteWatch {
 public:
  ProfileRewriteWatch(ProfileRewrite& shared, const std::vector<HMODULE>& writers);
  ProfileRewriteWatch(const ProfileRewriteWatch&) = delete;
  ProfileRewriteWatch& operator=(const ProfileRewriteWatch&) = delete;
  ~ProfileRewriteWatch();

 private:
  std::vector<std::unique_ptr<test::ImportPatch>> patches_;
};

// In the test, after the kill: the kill came inside a write of `file` and cut it short, losing a
// section that it held, or the end of its last line.
bool IsCutShortAmidRewrite(const ProfileRewrite& atKill, const std::string& file);
