#!/usr/bin/env python3
"""Measures the real game binary: launch to the first presented frame, the frame loop's
pacing over 600 frames on the main menu, and the processor time it takes meanwhile,
headless (EGL) and in a window under an X server of its own (Xvfb). In the window it also
continues a saved game out of the book with the computer to move (Play, then Continue, by
xdotool) and reports the frame intervals while the computer thinks.

Then the frames at rest, in a table with a column for each build given: the processor time
of all the game's threads per frame (and in per cent of one core) on the main menu, on the
board of a two-player game with both clocks running, and on the main menu in a window scaled
down to fit a 1366 x 768 screen, each the median of a few runs; and the frame intervals on
the board while eight busy processes run beside the game.

usage: tools/bench/window.py [--rest] [BUILD_DIR ...]   (build/release by default)
  --rest  only the frames at rest
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5


def start_xvfb(screen="1024x1280x24"):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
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


IDLE_RUNS = 3
SETTLE_SECONDS = 4.0
MEASURE_SECONDS = 8.0
# Two players, both clocks running: nothing moves but the shown seconds.
TWO_PLAYER_GAME = ('<ConfigPack SoundFX="0" Music="0" TwoPlayer="1" PlayerW="1" Strength="172" '
                   'Player1Score="1" Player2Score="2" Player1Time="61" Player2Time="42">'
                   + "".join(f'<undo hod="{m}" kill="-1" queen="0" />'
                             for m in ["e2e4", "e7e5", "g1f3"])
                   + "</ConfigPack>")


def processor_seconds(pid):
    """The processor time of the process so far, all its threads, also those that ended."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def window_id(env):
    return subprocess.run(["xdotool", "search", "--sync", "--name", "Chess"], env=env,
                          capture_output=True, text=True, check=True).stdout.split()[0]


def rest_cost(chess, resources, env, board, frames=800):
    """(ms of processor time per frame, per cent of one core, timing lines) of the game at
    rest: the main menu, or with `board` the board of a two-player game with its clocks."""
    with tempfile.TemporaryDirectory() as documents:
        if board:
            with open(os.path.join(documents, "config.cfg"), "w") as config:
                config.write(TWO_PLAYER_GAME)
        game = subprocess.Popen(
            [chess, "--resources", resources, "--documents", documents, "--timing",
             "--frames", str(frames)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        first = game.stdout.readline()
        while first and not first.startswith("timing: first frame"):
            first = game.stdout.readline()
        started = time.monotonic()
        if board:
            window = window_id(env)
            time.sleep(0.5)
            click(env, window, PLAY)
            time.sleep(0.5)
            click(env, window, CONTINUE)
        time.sleep(max(0.0, SETTLE_SECONDS - (time.monotonic() - started)))
        wall0, cpu0 = time.monotonic(), processor_seconds(game.pid)
        time.sleep(MEASURE_SECONDS)
        wall1, cpu1 = time.monotonic(), processor_seconds(game.pid)
        lines = [line.strip() for line in game.stdout if line.startswith("timing:")]
        game.wait()
    cpu, wall = cpu1 - cpu0, wall1 - wall0
    # The frames of the stretch measured, at the run's mean interval: a loaded machine runs
    # fewer than 60 a second.
    mean = re.search(r"mean ([0-9.]+) ms", lines[-1]) if lines else None
    frames_measured = wall * 1000.0 / float(mean.group(1)) if mean else wall * 60.0
    return cpu * 1000.0 / frames_measured, 100.0 * cpu / wall, lines


def busy_processes(count):
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


def rest_table(builds):
    base = dict(os.environ, ALSOFT_DRIVERS="null", LIBGL_ALWAYS_SOFTWARE="1")
    base.pop("EGL_PLATFORM", None)
    rows = [("main menu, idle", "1024x1280x24", False),
            ("board, 32 pieces, clocks running", "1024x1280x24", True),
            ("main menu in a window scaled to 1366 x 768", "1366x768x24", False)]
    results = {}
    for name, screen, board in rows:
        xvfb, display = start_xvfb(screen)
        try:
            env = dict(base, DISPLAY=display)
            runs = {build: [] for build in builds}
            for _ in range(IDLE_RUNS):  # the builds in turn, so that the load falls on both
                for build in builds:
                    runs[build].append(rest_cost(os.path.join(build, "chess"),
                                                 os.path.join(build, "resources"), env, board)[:2])
            results[name] = {build: (statistics.median(r[0] for r in runs[build]),
                                     statistics.median(r[1] for r in runs[build]))
                             for build in builds}
        finally:
            xvfb.terminate()
            xvfb.wait()
    print(f"\nwindow under Xvfb, all threads, per frame (median of {IDLE_RUNS} runs, "
          f"{MEASURE_SECONDS:.0f} s each):")
    print("  " + "screen".ljust(46) + "".join(build.ljust(30) for build in builds))
    for name, _, _ in rows:
        print("  " + name.ljust(46) + "".join(
            f"{results[name][b][0]:.3f} ms, {results[name][b][1]:.1f}% of a core".ljust(30)
            for b in builds))

    xvfb, display = start_xvfb("1024x1280x24")
    busy = busy_processes(8)
    try:
        env = dict(base, DISPLAY=display)
        print("\nboard with clocks running, eight busy processes beside the game:")
        for build in builds:
            _, _, lines = rest_cost(os.path.join(build, "chess"), os.path.join(build, "resources"),
                                    env, True)
            print(f"  {build}: " + (re.sub(r"^timing: ", "", lines[-1]) if lines else "no timing"))
    finally:
        for process in busy:
            process.terminate()
            process.wait()
        xvfb.terminate()
        xvfb.wait()


def main():
    arguments = sys.argv[1:]
    rest_only = "--rest" in arguments
    builds = [argument for argument in arguments if argument != "--rest"] or ["build/release"]
    if not rest_only:
        for build in builds:
            print(f"== {build}")
            measure_build(build)
    rest_table(builds)


def measure_build(build):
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
