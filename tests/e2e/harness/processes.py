"""Processes that cannot outlive the test, and bounded waiting."""

import ctypes
import os
import signal
import subprocess
import time

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_CLONE_NEWNS = 0x00020000


_emergency_cleanups = []


class WaitTimeout(AssertionError):
    pass


def on_emergency(cleanup):
    """Registers what must be undone even when the run is killed (a mount);
    returns a function that unregisters it."""
    _emergency_cleanups.append(cleanup)
    return lambda: cleanup in _emergency_cleanups and _emergency_cleanups.remove(cleanup)


def private_mounts():
    """Moves this process into a mount namespace of its own, so a mount made
    from here on goes away with the process even when it is killed. False
    when that is not allowed."""
    if _libc.unshare(_CLONE_NEWNS) != 0:
        return False
    return subprocess.run(["mount", "--make-rprivate", "/"], capture_output=True).returncode == 0


def run_emergency_cleanups():
    while _emergency_cleanups:
        try:
            _emergency_cleanups.pop()()
        except Exception as error:
            print("cleanup failed:", error)


def wait_for(what, condition, timeout=15.0, interval=0.05):
    """Calls condition until it returns a true value, which is returned;
    fails the test after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def _child_setup(user=None, file_size_limit=None):
    """Runs in the child before exec: its own process group, the optional
    user and file size limit, and SIGTERM when the test process dies (set
    last, since a change of user clears it)."""
    def setup():
        if file_size_limit is not None:
            import resource
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))
        if user is not None:
            os.setgroups([])
            os.setgid(user.pw_gid)
            os.setuid(user.pw_uid)
        _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    return setup


class Process:
    """A child in a process group of its own, ended with the whole group."""

    def __init__(self, args, *, env=None, cwd=None, stdout=None, stderr=None,
                 user=None, file_size_limit=None):
        self.args = args
        self.popen = subprocess.Popen(
            args, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
            stderr=stderr, start_new_session=True,
            preexec_fn=_child_setup(user, file_size_limit))
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait_exit(self, timeout=15.0):
        """The exit code once the process has ended by itself."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"{os.path.basename(self.args[0])} did not end within "
                              f"{timeout:g} s") from None

    def stop(self):
        """Ends the process group: SIGTERM, then SIGKILL after a while."""
        for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.popen.wait(grace)
                break
            except subprocess.TimeoutExpired:
                continue
        # Members of the group that outlived its leader.
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def peak_memory_kib(pid):
    """VmHWM of a running process: the most memory it has held, in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def open_sockets(pid):
    """How many sockets the process holds open."""
    folder = f"/proc/{pid}/fd"
    count = 0
    for name in os.listdir(folder):
        try:
            count += os.readlink(os.path.join(folder, name)).startswith("socket:")
        except FileNotFoundError:
            pass
    return count


def thread_count(pid):
    return len(os.listdir(f"/proc/{pid}/task"))
