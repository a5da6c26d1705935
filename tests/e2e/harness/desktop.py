"""The X desktop that x11_session.sh started: windows, keys and the mouse,
through xdotool, xwininfo and xprop."""

import re
import subprocess


def _run(*args, check=False):
    result = subprocess.run(args, capture_output=True, text=True, timeout=15)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def visible_windows(pid, title=None):
    """Ids of the mapped windows of the process with this exact title (any
    title when None)."""
    pattern = "" if title is None else "^" + re.escape(title) + "$"
    out = _run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
               "--name", pattern)
    return [int(line) for line in out.split()]


def windows_of_type(pid, title, kind):
    """The visible windows of the process with this title whose first window
    type is kind (NORMAL, DIALOG, POPUP_MENU ...); the ones after it are
    fallbacks. The tray icon's first type is an override."""
    wanted = "_NET_WM_WINDOW_TYPE_" + kind
    return [w for w in visible_windows(pid, title) if window_types(w)[:1] == [wanted]]


def window_types(window):
    out = _run("xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE")
    return re.findall(r"\w*_WINDOW_TYPE_\w+", out.split("=", 1)[-1])


def popup_menus(pid):
    """The visible menus of the process: override-redirect windows on the
    root (the tray icon is one too, but inside the tray panel)."""
    def is_menu(window):
        info = _run("xwininfo", "-tree", "-id", str(window))
        return ("Override Redirect State: yes" in _run("xwininfo", "-id", str(window))
                and "(the root window)" in info.split("Parent window id:", 1)[-1].split("\n")[0])
    return [w for w in visible_windows(pid) if is_menu(w)]


def is_viewable(window):
    return "Map State: IsViewable" in _run("xwininfo", "-id", str(window))


def wm_state(window):
    """'Normal', 'Iconic', or '' when withdrawn (no taskbar entry)."""
    found = re.search(r"window state: (\w+)", _run("xprop", "-id", str(window), "WM_STATE"))
    return found.group(1) if found else ""


def active_window():
    out = _run("xdotool", "getactivewindow").strip()
    return int(out) if out.isdigit() else None


def activate(window):
    _run("xdotool", "windowactivate", "--sync", str(window))


def key_to(window, *keys):
    """Brings the window to the front and types the keys into it."""
    _run("xdotool", "windowactivate", "--sync", str(window), "key", "--clearmodifiers", *keys,
         check=True)


def key(*keys):
    """Types the keys into whatever has the keyboard (an open menu grabs it)."""
    _run("xdotool", "key", "--clearmodifiers", *keys, check=True)


def type_text(window, text):
    """Types the text into the window's focused field, as a user would."""
    _run("xdotool", "windowactivate", "--sync", str(window), "type", "--clearmodifiers",
         "--delay", "20", text, check=True)


def minimise(window):
    _run("xdotool", "windowminimize", str(window), check=True)


def click_at(x, y, button=1, repeat=1):
    _run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(repeat),
         "--delay", "100", str(button), check=True)


def click_in(window, x, y, button=1):
    """A click at x, y inside the window's client area."""
    _run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", str(button),
         check=True)


def size_of(window):
    return geometry(window)[2:]


def geometry(window):
    """The window's absolute x and y on the screen, its width and height."""
    info = _run("xwininfo", "-id", str(window))
    return tuple(int(re.search(key + r":\s+(-?\d+)", info).group(1)) for key in (
        "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def trayer_panel():
    """The window id of trayer's panel, or None."""
    tree = _run("xwininfo", "-root", "-tree")
    panel = re.search(r"^\s*(0x[0-9a-f]+) .*\(\"panel\" \"trayer\"\)", tree, re.M)
    return int(panel.group(1), 16) if panel else None


def tray_icon_centre(program_name):
    """The screen centre of the program's icon inside trayer's panel, or None."""
    panel = trayer_panel()
    if not panel:
        return None
    inside = _run("xwininfo", "-tree", "-id", str(panel))
    icon = re.search(r"^\s*(0x[0-9a-f]+) .*\(\"" + re.escape(program_name) + r"\"", inside, re.M)
    if not icon:
        return None
    x, y, width, height = geometry(icon.group(1))
    if width <= 1 or height <= 1:
        return None
    return x + width // 2, y + height // 2


def screenshot(path):
    _run("import", "-window", "root", path, check=True)
