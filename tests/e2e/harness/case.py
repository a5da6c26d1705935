"""The base of the whole-program test cases: a temporary folder, the site,
the program, and everything ended at the end of each case."""

import os
import shutil
import stat
import tempfile
import unittest

from . import desktop
from .program import Program, ProgramFolder
from .site import ForumSite


def setting(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(f"{name} is not set (run through ctest)")
    return value


class ProgramTestCase(unittest.TestCase):
    def setUp(self):
        if not os.environ.get("DISPLAY"):
            self.skipTest("no X display (run through x11_session.sh)")
        self.watcher = setting("FW_WATCHER")
        self.site_binary = setting("FW_SITE")
        self.base_url = setting("FW_BASE_URL")
        self.forums = setting("FW_FORUMS")
        self.root = tempfile.mkdtemp(prefix="fw-e2e-")
        # Open to other users for the cases run as nobody.
        os.chmod(self.root, 0o755)
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.home = self.subfolder("home", 0o777)
        self.runtime = self.subfolder("runtime", 0o700)

    def tearDown(self):
        # Before the cleanups end the program, so the screenshot shows it.
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result is not None and any(t is self for t, _ in result.failures + result.errors):
            self._keep_artifacts()

    def subfolder(self, name, mode=0o755):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def program_folder(self, name="app", forums=True):
        return ProgramFolder(os.path.join(self.root, name), self.watcher,
                             self.forums if forums else None)

    def start_site(self, **options):
        site = ForumSite(self.site_binary, self.root, **options)
        self.addCleanup(site.stop)
        self.site = site
        return site

    def proxy_through(self, site, username=None, password=None):
        """PROXY_CONNECT keys that send the requests through the site."""
        keys = [("ProxyServer", "127.0.0.1"), ("ProxyPort", str(site.port))]
        if username is not None:
            keys += [("ProxyUsername", username), ("ProxyPassword", password or "")]
        return keys

    def program_env(self, runtime=None, home=None):
        return {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": os.environ["DISPLAY"],
            "QT_QPA_PLATFORM": "xcb",
            # Local time is UTC and dates read dd.MM.yyyy, so the test can
            # compute what the program writes and sends.
            "TZ": "UTC",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "HOME": home or self.home,
            "XDG_RUNTIME_DIR": runtime or self.runtime,
        }

    def start_program(self, folder, *, cwd=None, command=None, args=(), user=None,
                      file_size_limit=None, home=None, title=None, env=None):
        runtime = None
        if user is not None:
            runtime = self.subfolder("runtime-" + user.pw_name, 0o700)
            os.chown(runtime, user.pw_uid, user.pw_gid)
        program = Program(folder, {**self.program_env(runtime, home), **(env or {})},
                          cwd=cwd or self.root,
                          log_folder=self.root, command=command, args=args, user=user,
                          file_size_limit=file_size_limit, title=title)
        self.addCleanup(program.stop)
        self.programs = getattr(self, "programs", []) + [program]
        return program

    def _keep_artifacts(self):
        """A screenshot and the logs of a failed case, for CI."""
        artifacts = os.environ.get("FW_E2E_ARTIFACTS")
        if not artifacts:
            return
        where = os.path.join(artifacts, self.id())
        shutil.rmtree(where, ignore_errors=True)
        os.makedirs(where)
        try:
            desktop.screenshot(os.path.join(where, "screen.png"))
        except Exception as error:  # the screenshot is a help, not the test
            print("no screenshot:", error)
        for name in os.listdir(self.root):
            path = os.path.join(self.root, name)
            if name.endswith((".log", ".err")) and stat.S_ISREG(os.stat(path).st_mode):
                shutil.copy(path, where)
        print(f"artifacts of the failed case: {where}")
