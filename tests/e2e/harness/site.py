"""The bundled forum site as the program's peer, and its request log."""

import http.client
import os
import select
import subprocess
import time
import urllib.parse
from dataclasses import dataclass, field

from .processes import Process, wait_for

CHECK_PATH = "/forums/post_test2.php?st="


@dataclass
class Request:
    line: str                    # "GET /forums/post_test2.php?st=1 HTTP/1.1"
    headers: list                # [(name, value)] in the order sent
    seen: float = 0.0            # time.time() when the test first saw it
    method: str = field(init=False)
    target: str = field(init=False)

    def __post_init__(self):
        self.method, self.target, _ = (self.line.split(" ") + ["", ""])[:3]

    def header(self, name):
        return next((v for k, v in self.headers if k.lower() == name.lower()), None)

    @property
    def header_names(self):
        return [name for name, _ in self.headers]

    @property
    def stamp(self):
        """The st of a check request, None for any other request."""
        at = self.target.find(CHECK_PATH)
        return int(self.target[at + len(CHECK_PATH):]) if at >= 0 else None


class RequestLog:
    """Reads the site's --log file as it grows; each complete request head is
    taken once, with the time the test saw it."""

    def __init__(self, path):
        self.path = path
        self.requests = []
        self._taken = 0

    def refresh(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._taken)
                data = log.read()
        except FileNotFoundError:
            return self.requests
        now = time.time()
        while (end := data.find(b"\r\n\r\n")) >= 0:
            head = data[:end].decode("latin-1").split("\r\n")
            headers = [tuple(part.strip() for part in h.split(":", 1)) for h in head[1:]]
            self.requests.append(Request(head[0], headers, now))
            data = data[end + 4:]
            self._taken += end + 4
        return self.requests

    def checks(self):
        return [r for r in self.refresh() if r.stamp is not None]

    def wait_for_checks(self, count, timeout=15.0):
        """The first count check requests, once that many have come."""
        return wait_for(f"{count} check request(s) at the site",
                        lambda: (c := self.checks()) and len(c) >= count and c[:count],
                        timeout, interval=0.02)


class ForumSite:
    """forum-site on a free loopback port (or the given one), logging every
    request to log_path."""

    def __init__(self, binary, folder, *, port=0, fault=None, proxy_auth=None,
                 post_interval=None, reply_file=None):
        self.log = RequestLog(os.path.join(folder, "requests.log"))
        args = [binary, "--port", str(port), "--log", self.log.path]
        if fault:
            args += ["--fault", fault]
        if proxy_auth:
            # The credential's bytes as the program sends them: Windows-1251.
            args += ["--proxy-auth", proxy_auth.encode("cp1251")]
        if post_interval is not None:
            args += ["--post-interval", str(post_interval)]
        if reply_file is not None:
            args += ["--reply-file", reply_file]
        self._errors = open(os.path.join(folder, "site.err"), "wb")
        self.process = Process(args, stdout=subprocess.PIPE, stderr=self._errors)
        self.port = self._read_port()

    def _read_port(self):
        out = self.process.popen.stdout
        ready, _, _ = select.select([out], [], [], 15)
        line = out.readline().decode().strip() if ready else ""
        if not line.isdigit():
            self.stop()
            raise AssertionError(f"forum-site did not start: {self.errors()}")
        return int(line)

    def errors(self):
        with open(self._errors.name, "rb") as err:
            return err.read().decode(errors="replace")

    def control(self, path, **values):
        """A request to the site's control path, e.g. control("fault", mode="none");
        the reply's body."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", f"/control/{path}?{urllib.parse.urlencode(values)}")
            reply = connection.getresponse()
            body = reply.read()
            if reply.status != 200:
                raise AssertionError(f"control/{path} answered {reply.status}: {body!r}")
            return body
        finally:
            connection.close()

    def held(self):
        """How many check replies a hold fault keeps back."""
        return int(self.control("held"))

    def stop(self):
        self.process.stop()
        self.process.popen.stdout.close()
        self._errors.close()
