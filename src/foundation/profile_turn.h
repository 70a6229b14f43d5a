// Processes take turns at the system's profile functions. A write rewrites the whole file while
// other processes may still open it, so one that read the file amid another's write found it cut
// short, and one that wrote it then wrote back only what it had found: two hosts on one home
// folder erased each other's settings, the hosts' own with them.
//
// A turn is a kernel object, not a file: nothing is left beside the configuration file. A thread
// may take the turn again while it holds it; a process that ends, or is killed, gives it up.
#pragma once

class ProfileTurn {
 public:
  // Waits while another process takes its turn, which lasts one call of the system, but only for
  // a while: a process stopped amid its call, as in a debugger, slows the others and stops none.
  ProfileTurn();
  ProfileTurn(const ProfileTurn&) = delete;
  ProfileTurn& operator=(const ProfileTurn&) = delete;
  ~ProfileTurn();

 private:
  bool held_ = false;
};
