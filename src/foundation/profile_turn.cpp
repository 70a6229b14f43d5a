#include "foundation/profile_turn.h"

#include <windows.h>

#include "foundation/windows_handle.h"

namespace {

// One turn for every configuration file: a writer holds it for one call.
constexpr wchar_t kTurnName[] = L"Local\\TervoxProfileFilesTurn";
constexpr DWORD kLongestWaitMs = 2000;

HANDLE Turn() {
  static const UniqueHandle turn(CreateMutexW(nullptr, FALSE, kTurnName));
  return turn.get();
}

}  // namespace

ProfileTurn::ProfileTurn() {
  const HANDLE turn = Turn();
  if (!turn) return;
  const DWORD waited = WaitForSingleObject(turn, kLongestWaitMs);
  // A killed holder left the file as it left it; the turn is this process's now.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

ProfileTurn::~ProfileTurn() {
  if (held_) ReleaseMutex(Turn());
}
