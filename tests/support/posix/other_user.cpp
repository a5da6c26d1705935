/*
 * Forks a child that drops from root to nobody, runs the check and reports through its exit code.
 */
#include "tests/support/other_user.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fw::test {

std::optional<int> ExitCodeAsNobody(const std::function<bool()>& check) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: after setuid the process may no longer change it.
    const bool dropped = setgid(gid) == 0 && setuid(uid) == 0;
    // _exit skips the exit handlers and stream buffers inherited from the parent. Code 2 means the
    // drop failed.
    _exit(dropped ? (check() ? 0 : 1) : 2);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace fw::test
