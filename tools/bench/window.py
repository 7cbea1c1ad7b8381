#!/usr/bin/env python3
"""Measures the real game binary: launch to the first presented frame, the frame loop's
pacing over 600 frames on the main menu, and the processor time it takes meanwhile,
headless (EGL) and in a window under an X server of its own (Xvfb). In the window it also
continues a saved game out of the book with the computer to move (Play, then Continue, by
xdotool) and reports the frame intervals while the computer thinks.

usage: tools/bench/window.py [BUILD_DIR]   (build/release by default)
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x1280x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return xvfb, ":" + numbers.readline().strip()


def run_game(chess, resources, env, extra):
    """One run; (wall ms from the start to the first presented frame, the timing lines)."""
    with tempfile.TemporaryDirectory() as documents:
        started = time.monotonic()
        game = subprocess.Popen(
            [chess, "--resources", resources, "--documents", documents, "--timing"] + extra,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        first = None
        lines = []
        for line in game.stdout:
            if line.startswith("timing: first frame") and first is None:
                first = (time.monotonic() - started) * 1000.0
            if line.startswith("timing:"):
                lines.append(line.strip())
        game.wait()
        return first, lines


def measure(name, chess, resources, env, extra):
    launches = [run_game(chess, resources, env, extra + ["--frames", "1"])[0] for _ in range(RUNS)]
    launches = [t for t in launches if t is not None]
    _, lines = run_game(chess, resources, env, extra + ["--frames", "600"])
    summary = lines[-1] if lines else "no timing line"
    print(f"{name}:")
    if launches:
        print(f"  launch to first presented frame (wall, {len(launches)} runs): "
              f"median {statistics.median(launches):.0f} ms, best {min(launches):.0f} ms, "
              f"worst {max(launches):.0f} ms")
    print("  600 frames on the main menu: " + re.sub(r"^timing: ", "", summary))


# One player on White; the computer, on Black, is to answer h2h4 out of the book.
SAVED_GAME = ('<ConfigPack SoundFX="0" Music="0" TwoPlayer="0" PlayerW="1" Strength="172" '
              'Player1Score="0" Player2Score="0" Player1Time="0" Player2Time="0">'
              + "".join(f'<undo hod="{m}" kill="-1" queen="0" />' for m in ["a2a4", "h7h5", "h2h4"])
              + "</ConfigPack>")
# Window points of the main menu's Play and the alert's Continue on the tablet.
PLAY = (387, 681)
CONTINUE = (518, 535)


def click(env, window, point):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
                    "click", "1"], env=env, check=True)


def measure_reply(chess, resources, env):
    """The frame intervals in the window while the computer searches one reply."""
    with tempfile.TemporaryDirectory() as documents:
        with open(os.path.join(documents, "config.cfg"), "w") as config:
            config.write(SAVED_GAME)
        game = subprocess.Popen(
            [chess, "--resources", resources, "--documents", documents, "--timing",
             "--frames", "900"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        lines = []
        for line in game.stdout:
            if line.startswith("timing: first frame"):
                window = subprocess.run(["xdotool", "search", "--sync", "--name", "Chess"],
                                        env=env, capture_output=True, text=True,
                                        check=True).stdout.split()[0]
                time.sleep(0.5)
                click(env, window, PLAY)
                time.sleep(0.5)
                click(env, window, CONTINUE)
            if line.startswith("timing:"):
                lines.append(line.strip())
        game.wait()
    thinking = [line for line in lines if "while the computer thought" in line]
    print("  one reply of the computer (900 frames): " +
          (re.sub(r"^timing: ", "", thinking[0]) if thinking else "no reply was searched"))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    chess = os.path.join(build, "chess")
    resources = os.path.join(build, "resources")
    base = dict(os.environ, ALSOFT_DRIVERS="null", LIBGL_ALWAYS_SOFTWARE="1")
    headless = dict(base, EGL_PLATFORM="surfaceless")
    headless.pop("DISPLAY", None)
    measure("headless (EGL surfaceless)", chess, resources, headless, ["--headless"])
    xvfb, display = start_xvfb()
    try:
        windowed = dict(base, DISPLAY=display)
        windowed.pop("EGL_PLATFORM", None)
        measure("window under Xvfb", chess, resources, windowed, [])
        measure_reply(chess, resources, windowed)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
