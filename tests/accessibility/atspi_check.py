# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""Starts tarnwick and reads its window as a screen reader does, through AT-SPI.

Usage: atspi_check.py frame|announcement PATH_TO_TARNWICK
  frame         the window is a frame named by its title
  announcement  Convert, pressed through AT-SPI, announces the two results

Needs a session bus with accessibility on (atspi_check.sh) and a display. Prints one line per
check, "ok" or "FAILED", and exits 1 if one failed.
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

TITLE = "Decimal Degrees = Degrees + minutes/60 + seconds/3600"
ANNOUNCEMENTS = [
    "Latitude in decimal degrees: 61.47542676666667",
    "Longitude in decimal degrees: 23.87242278888889",
]
SECONDS = 20


def wait_for(condition):
    """Runs the main loop until condition() returns something, or SECONDS pass."""
    found = []
    loop = GLib.MainLoop()

    def poll():
        value = condition()
        if value is not None:
            found.append(value)
            loop.quit()
            return False
        return True

    if not poll():
        return found[0]
    GLib.timeout_add(50, poll)
    GLib.timeout_add_seconds(SECONDS, loop.quit)
    loop.run()
    return found[0] if found else None


def program_window(pid):
    """The top-level accessible of the program with this process id, once it is there."""
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is None or application.get_process_id() != pid:
                continue
            for window in application:
                if window is not None and window.name == TITLE:
                    return window
        except GLib.Error:  # an application that went away meanwhile
            continue
    return None


def find_descendant(root, role, name):
    return pyatspi.findDescendant(
        root, lambda node: node.getRole() == role and node.name == name)


def check(what, expected, actual):
    verdict = "ok" if expected == actual else "FAILED"
    print(f"{verdict}: {what}: expected {expected!r}, got {actual!r}")
    return expected == actual


def main():
    mode, program = sys.argv[1], sys.argv[2]
    announcements = []

    def on_announcement(event):
        announcements.append(str(event.any_data))

    # Listening before the program starts, so that it knows from its start that the event is
    # wanted.
    if mode == "announcement":
        pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")
    started = subprocess.Popen([program])
    try:
        window = wait_for(lambda: program_window(started.pid))
        if window is None:
            print(f"FAILED: no accessible window titled {TITLE!r} within {SECONDS} s")
            return 1
        if mode == "frame":
            good = check("the window's role", "frame", window.getRoleName())
            good &= check("the window's name", TITLE, window.name)
            return 0 if good else 1
        convert = find_descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Convert")
        if convert is None:
            print("FAILED: no push button named Convert")
            return 1
        convert.queryAction().doAction(0)
        wait_for(lambda: True if len(announcements) >= len(ANNOUNCEMENTS) else None)
        return 0 if check("what Convert announces", ANNOUNCEMENTS, announcements) else 1
    finally:
        started.terminate()
        started.wait()


if __name__ == "__main__":
    sys.exit(main())
