"""Runs test modules of the whole-program suite, named as for unittest.
Exit code 0 when all passed, 77 (skipped) when every case was skipped,
1 otherwise. With CI=true a skipped case fails the run: CI must never pass
without the whole suite having run. SIGTERM (a ctest time-out) undoes what cannot be left behind
before the process ends."""

import os
import signal
import sys
import unittest

from harness import processes


def _terminated(signum, frame):
    processes.run_emergency_cleanups()
    sys.stdout.flush()
    # Not SystemExit: unittest would take it for a failed case and go on.
    # The children end by their parent-death signal.
    os._exit(128 + signum)


def main(names):
    signal.signal(signal.SIGTERM, _terminated)
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.skipped and os.environ.get("CI") == "true":
        for case, reason in result.skipped:
            print(f"FAIL: {case.id()} was skipped: {reason} (CI=true: nothing may be skipped)")
        return 1
    if result.testsRun and len(result.skipped) == result.testsRun:
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
