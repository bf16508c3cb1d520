#!/usr/bin/env python3
"""The monkey: seeded random input played through `verdigale --headless --script`, from the tree and from a
way into every chapter, watching for crashes, sanitizer reports and hung frames.

Input: touches with several ids (begun, moved, ended, cancelled, moves without a begin, ids reused), taps and
drags anywhere, pinches, touch forces, gyroscope and accelerometer readings (shakes, NaN, infinities, the
largest doubles, denormals, stalls), every key name, resumes, charger states, volume levels, alert answers and
waits. The same seed gives the same script. A start walks in as a player does (pyramid, skin, art, calendar:
the intro's spots, over the progress that opens them) or enters the chapter from the tree as its hand-off
would (`enter`, over the progress a player who got there has).

    tools/monkey.py run --binary build-asan/verdigale --events 20000      # every start, one run each
    tools/monkey.py run --binary build-asan/verdigale --events 1000000 --jobs 2 --out /tmp/monkey
    tools/monkey.py script --start food --seed 7 --events 5000 --prepare /tmp/data > /tmp/food.txt

`run` exits 1 when a run crashed (ended by a signal), printed a sanitizer report or an error the game's
error boundary caught, hung (a frame over --watchdog ms; exit 3) or was refused; each finding is cut down to
the shortest script that still shows it, kept in --out with the command that replays it.
"""

import argparse
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

# Content units of a portrait phone (any 9:16 screen).
WIDTH, HEIGHT = 384, 683
CX, CY = WIDTH / 2, math.floor(HEIGHT / 2)

CHAPTERS = ["pyramid", "skin", "flipbook", "milk", "tear", "art", "calendar", "chat", "gaming", "comic",
            "knit", "movie", "poem", "food", "wobble", "airport", "error"]
STARTS = ["tree"] + CHAPTERS

KEYS = (["back", "left", "right", "up", "down", "space", "enter", "volumeUp", "volumeDown"]
        + [chr(c) for c in range(ord("a"), ord("z") + 1)] + [str(d) for d in range(10)])
HOSTILE = [float("nan"), float("inf"), float("-inf"), 1e308, -1e308, 1.7976931348623157e308, 5e-324, -5e-324,
           0.0, 1e30, -1e30]
CHARGER = ["charging", "unplugged", "full", "unknown"]
HOSTILE_DT = [float("nan"), float("inf"), 1e308, 3600.0, 0.0, -1.0, 5e-324]

SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"]
# Where the runtime's error boundary catches a thrown error and plays on (engine/app/runtime.cpp's guards).
CAUGHT_MARKS = [f"\nerror in {where}: " for where in
                ["collision", "event listener", "frame listener", "physics", "timer", "tween onComplete",
                 "video end"]]
EXIT_HUNG = 3
EXIT_REFUSED = 2


def fmt(value):
    return repr(float(value))  # "nan", "inf" and "-inf" are what the harness reads


class Script:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.events = 0
        self.down = {}  # touch id -> last position, as the script has left it

    def add(self, line, events=0):
        self.lines.append(line)
        self.events += events

    def point(self):
        """Anywhere on the screen, now and then beyond its edges; seldom on the menu button, which leaves."""
        r = self.rng
        while True:
            x, y = r.uniform(-40, WIDTH + 40), r.uniform(-40, HEIGHT + 40)
            if x > 60 or y > 60 or r.random() < 0.05:
                return x, y

    def reading(self, scale):
        r = self.rng
        return r.choice(HOSTILE) if r.random() < 0.1 else r.uniform(-scale, scale)

    def force(self):
        r = self.rng
        if r.random() < 0.7:
            return ""
        return " " + fmt(r.choice([0.0, 1e308, -1.0, 5e-324, 1e30]) if r.random() < 0.2 else r.uniform(0, 7))

    def touch(self):
        """Mostly whole gestures of up to five fingers, among them the faults a touch source can show."""
        r = self.rng
        fault = r.random()
        if fault < 0.04:  # a move or an end of a finger that never began
            phase, tid = r.choice(["moved", "ended", "cancelled"]), r.randint(6, 9)
        elif fault < 0.07 and self.down:  # a finger that is down begins again (its id reused)
            phase, tid = "began", r.choice(list(self.down))
        elif self.down and r.random() < 0.85:
            tid = r.choice(list(self.down))
            phase = r.choices(["moved", "ended", "cancelled"], weights=[14, 3, 1])[0]
        else:
            tid = r.randint(1, 5)
            phase = "began" if tid not in self.down else "moved"
        if phase == "moved" and tid in self.down:
            x0, y0 = self.down[tid]
            x, y = x0 + r.gauss(0, 25), y0 + r.gauss(0, 25)
        else:
            x, y = self.point()
        self.add(f"touch {phase} {tid} {fmt(x)} {fmt(y)}{self.force()}", 1)
        if phase in ("ended", "cancelled"):
            self.down.pop(tid, None)
        else:
            self.down[tid] = (x, y)

    def pinch(self):
        r = self.rng
        (x, y), d, grow = self.point(), r.uniform(10, 120), r.choice([-1, 1])
        a, b = 8, 9  # ids of their own, so the fingers above stay as they are
        self.add(f"touch began {a} {fmt(x - d)} {fmt(y)}", 1)
        self.add(f"touch began {b} {fmt(x + d)} {fmt(y)}", 1)
        steps = r.randint(2, 12)
        for k in range(1, steps + 1):
            e = d * (1 + grow * 0.8 * k / steps)
            self.add(f"touch moved {a} {fmt(x - e)} {fmt(y)}", 1)
            self.add(f"touch moved {b} {fmt(x + e)} {fmt(y)}", 1)
        self.add(f"touch {r.choice(['ended', 'cancelled'])} {a} {fmt(x - e)} {fmt(y)}", 1)
        self.add(f"touch ended {b} {fmt(x + e)} {fmt(y)}", 1)

    def step(self):
        r = self.rng
        kind = r.choices(
            ["touch", "tap", "drag", "pinch", "gyro", "accel", "shake", "key", "resume", "wait", "volume",
             "charger", "alert"],
            weights=[34, 9, 9, 2, 14, 10, 2, 4, 1, 10, 2, 2, 1],
        )[0]
        if kind == "touch":
            self.touch()
        elif kind == "tap":
            x, y = self.point()
            self.add(f"tap {fmt(x)} {fmt(y)}", 2)
        elif kind == "drag":
            (x1, y1), (x2, y2) = self.point(), self.point()
            steps = r.randint(1, 24)
            self.add(f"drag {fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)} {steps}", steps + 2)
        elif kind == "pinch":
            self.pinch()
        elif kind == "gyro":
            dt = ""
            if r.random() < 0.3:
                dt = " " + fmt(r.choice(HOSTILE_DT) if r.random() < 0.5 else r.uniform(0, 0.1))
            self.add(f"gyro {fmt(self.reading(6))} {fmt(self.reading(6))} {fmt(self.reading(6))}{dt}", 1)
        elif kind == "accel":
            shake = " shake" if r.random() < 0.05 else ""
            self.add(f"accel {fmt(self.reading(2))} {fmt(self.reading(2))} {fmt(self.reading(2))}{shake}", 1)
        elif kind == "shake":  # a hard shake: readings swinging far, the last one flagged
            for k in range(r.randint(2, 8)):
                g = r.uniform(2, 20) * (1 if k % 2 else -1)
                self.add(f"accel {fmt(g)} {fmt(-g / 2)} {fmt(r.uniform(-3, 3))}", 1)
            self.add(f"accel {fmt(r.uniform(-3, 3))} {fmt(r.uniform(-3, 3))} 0.0 shake", 1)
        elif kind == "key":
            # The back key leaves a chapter: seldom, so a run spends its events inside.
            name = r.choice(KEYS) if r.random() < 0.9 else "back"
            if name in ("back", "b") and r.random() < 0.7:
                name = r.choice(KEYS[1:9])
            phase = r.choices(["", " down", " up"], weights=[6, 1, 1])[0]
            self.add(f"key {name}{phase}", 1 if phase else 2)
        elif kind == "resume":
            self.add("resume", 1)
        elif kind == "wait":
            self.add(f"wait {r.randint(0, 20) if r.random() < 0.9 else r.randint(60, 400)}")
        elif kind == "volume":
            self.add(f"volume {fmt(r.choice([0.0, 1.0]) if r.random() < 0.3 else r.uniform(0, 1))}")
        elif kind == "charger":
            self.add(f"charger {r.choice(CHARGER)}")
        else:
            self.add(f"alert {r.randint(1, 3)} if-open", 1)

    def release_all(self):
        for tid, (x, y) in sorted(self.down.items()):
            self.add(f"touch ended {tid} {fmt(x)} {fmt(y)}", 1)
        self.down.clear()


# Ways in. Each writes the progress its start needs into the data directory and the script lines that walk in.

def write_json(folder, name, value):
    with open(os.path.join(folder, name), "w") as f:
        json.dump(value, f)


def through_the_title(script):
    script.add("wait 250")  # the maker's logo plays out
    script.add(f"tap {CX} 241")  # the title turns into START
    script.add("wait 120")
    script.add(f"tap {CX} 637")  # START: the intro begins
    script.add("wait 120")


def next_sets(script, sets):
    for _ in range(sets):  # under the line's "*": the next set
        script.add(f"tap {CX} 677")
        script.add("wait 30")
    script.add("wait 70")


def ring(script, cx, cy, r):
    for k in range(25):
        a = 2 * math.pi * k / 24
        script.add(f"touch {'began' if k == 0 else 'moved'} 1 {cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    script.add(f"touch ended 1 {cx + r} {cy}")
    script.add("wait 90")


def route_pyramid(script, data):
    through_the_title(script)  # a first game: nothing saved yet
    next_sets(script, 4)
    ring(script, CX, 281, 80)  # the pyramid's spot in the mountain picture


def route_skin(script, data):
    write_json(data, "endsPossible.json", ["main", "pyramid", "skin"])
    write_json(data, "endsUnlocked.json", ["pyramid"])
    through_the_title(script)
    next_sets(script, 8)
    ring(script, CX - 96, CY - 144, 80)  # the place of the fourth star


def route_art(script, data):
    write_json(data, "endsPossible.json", ["main", "pyramid", "skin"])
    write_json(data, "endsUnlocked.json", ["pyramid"])
    through_the_title(script)
    for _ in range(2):
        script.add(f"tap {CX} {HEIGHT - 6}")
        script.add("wait 30")
    script.add("wait 70")
    corners = [(-110, -100), (0, -105), (110, -100), (115, 0), (110, 120), (0, 125), (-110, 120), (-115, 0),
               (-110, -100)]
    first = True
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):  # a ring through the painting's eight spots
        for k in range(6):
            t = k / 6
            script.add(f"touch {'began' if first else 'moved'} 1 {CX + x0 + (x1 - x0) * t:.1f} "
                       f"{CY + y0 + (y1 - y0) * t:.1f}")
            first = False
    script.add(f"touch ended 1 {CX - 110} {CY - 100}")
    script.add("wait 60")


def past_the_title(script):
    script.add("wait 250")
    script.add(f"tap {CX} {HEIGHT - 60}")  # away from the seed: the tree, no intro
    script.add("wait 20")


def route_calendar(script, data):
    write_json(data, "endsPossible.json", ["main", "pyramid", "skin"])
    write_json(data, "endsUnlocked.json", ["pyramid"])
    past_the_title(script)
    script.add(f"tap {CX} {CY - 100}")
    script.add("wait 120")
    script.add(f"tap {CX} {HEIGHT - 46}")
    script.add("wait 90")
    script.add(f"tap {CX} {HEIGHT - 5}")
    script.add("wait 40")
    script.add(f"drag {CX - 110} {CY + 15} {CX + 110} {CY + 15} 22")  # over the window's three spots
    script.add("wait 40")


def route_tree(script, data):
    write_json(data, "endsPossible.json", ["main", "pyramid", "skin", "art#", "calendar"])
    write_json(data, "endsUnlocked.json", ["pyramid", "skin"])
    past_the_title(script)


# The progress of a player who reached the chapter: its branch's endings found, what the chapter reads saved.
BRANCH = {
    "flipbook": ["pyramid"], "milk": ["pyramid", "skin"], "tear": ["pyramid", "skin"],
    "chat": ["pyramid", "skin"], "gaming": ["pyramid", "art"], "comic": ["pyramid", "art"],
    "knit": ["pyramid", "art"], "movie": ["pyramid", "art"], "poem": ["pyramid", "calendar"],
    "food": ["pyramid", "calendar"], "wobble": ["pyramid", "calendar", "food"],
    "airport": ["pyramid", "calendar"], "error": ["pyramid", "calendar", "chat", "food"],
}


def route_by_hand_off(chapter):
    def route(script, data):
        unlocked = BRANCH[chapter]
        write_json(data, "endsUnlocked.json", unlocked)
        write_json(data, "endsPossible.json", ["main", "skin", chapter] + unlocked)
        if chapter == "error":
            write_json(data, "chatProtocoll.json", ["hello", "who are you?", "\u00e7a va", ""])
        past_the_title(script)
        script.add(f"enter {chapter}")
        script.add("wait 40")
    return route


ROUTES = {"tree": route_tree, "pyramid": route_pyramid, "skin": route_skin, "art": route_art,
          "calendar": route_calendar}
for _chapter in CHAPTERS:
    ROUTES.setdefault(_chapter, route_by_hand_off(_chapter))


def make_script(start, seed, events, data):
    """The route's lines (fixed) and the random lines after them."""
    os.makedirs(data, exist_ok=True)
    route = Script(random.Random(seed))
    route.add(f"# into {start}")
    ROUTES[start](route, data)
    route.add("# random input from here on")
    rnd = Script(random.Random(seed))
    while rnd.events < events:
        rnd.step()
    rnd.release_all()
    rnd.add("wait 60")
    return route.lines, rnd.lines, rnd.events


# Running and judging.

def environment(binary):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("LP_NUM_THREADS", "1")  # one core a run: the runs themselves go side by side
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".ci", "lsan.supp")
    # Without intercept_tls_get_addr=0 the leak checker's tracer now and then crashes at exit (.ci/run says more).
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0")
    env.setdefault("LSAN_OPTIONS", f"suppressions={os.path.abspath(supp)}:print_suppressions=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    return env


def platform_of(seed):
    return "android" if seed % 2 else "ios"


def command(binary, folder, script_file, seed, watchdog, screen):
    return [binary, "--headless", "--screen", screen, "--platform", platform_of(seed), "--seed", str(seed),
            "--data-dir", os.path.join(folder, "data"), "--temp-dir", os.path.join(folder, "tmp"),
            "--script", script_file, "--watchdog", str(watchdog)]


# LeakSanitizer's own tracer now and then crashes at exit on a loaded machine, after a clean run: no finding
# of ours, so the run is played again.
LEAK_CHECKER_FAILED = "leak checker failed"


def judge(returncode, stderr):
    """The finding of one run, or None."""
    if "LeakSanitizer has encountered a fatal error" in stderr and "ERROR: LeakSanitizer" not in stderr:
        return LEAK_CHECKER_FAILED
    if returncode is None:
        return "hang (no end within the run's time limit)"
    if any(mark in stderr for mark in SANITIZER_MARKS):
        return "sanitizer report"
    if returncode < 0:
        return f"crash (signal {-returncode})"
    if returncode == EXIT_HUNG:
        return "hang"
    if returncode == EXIT_REFUSED:
        return "script refused"
    if returncode != 0:
        return f"exit {returncode}"
    if any(mark in "\n" + stderr for mark in CAUGHT_MARKS):
        return "error caught by the error boundary"
    return None


def play(binary, start, seed, lines, prepare_events, watchdog, screen, keep_dir=None):
    """Runs the lines on fresh progress laid out by the start's route; returns (finding, stderr, seconds,
    the scene the run ended in)."""
    folder = keep_dir or tempfile.mkdtemp(prefix="vg-monkey-")
    try:
        data = os.path.join(folder, "data")
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(os.path.join(folder, "tmp"), exist_ok=True)
        make_script(start, seed, 0, data)  # the same progress the route starts from
        script_file = os.path.join(folder, "script.txt")
        end_state = os.path.join(folder, "end.json")
        with open(script_file, "w") as f:
            f.write("\n".join(lines) + f"\nstate {end_state}\n")
        began = time.monotonic()
        # A backstop behind the watchdog, for a run blocked without working (a deadlock): far above what the
        # slowest chapter's drawing takes under the sanitizers on a busy machine.
        limit = 900 + prepare_events * 3
        try:
            done = subprocess.run(command(binary, folder, script_file, seed, watchdog, screen),
                                  env=environment(binary), capture_output=True, text=True, errors="replace",
                                  timeout=limit)
            code, err = done.returncode, done.stderr
        except subprocess.TimeoutExpired as e:
            code, err = None, (e.stderr or b"").decode("utf-8", "replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        ended_in = "-"
        if os.path.exists(end_state):
            with open(end_state) as f:
                ended_in = json.load(f).get("twig", "-")
        return judge(code, err), err, time.monotonic() - began, ended_in
    finally:
        if keep_dir is None:
            shutil.rmtree(folder, ignore_errors=True)


def shrink(binary, start, seed, route, lines, finding, watchdog, screen, budget=40):
    """The shortest run of random lines (after the route) that still shows the same kind of finding: first the
    shortest prefix (by halving), then whole chunks left out, within `budget` runs."""
    kind = finding.split(" (")[0]

    def shows(candidate):
        nonlocal budget
        budget -= 1
        got, _, _, _ = play(binary, start, seed, route + candidate + ["wait 60"], len(candidate), watchdog, screen)
        return got is not None and got.split(" (")[0] == kind

    lo, hi = 0, len(lines)  # lines[:hi] shows it
    while hi - lo > 1 and budget > 0:
        mid = (lo + hi) // 2
        if shows(lines[:mid]):
            hi = mid
        else:
            lo = mid
    best = lines[:hi]
    chunk = max(1, len(best) // 2)
    while chunk >= 1 and budget > 0:
        i, removed = 0, False
        while i < len(best) and budget > 0:
            candidate = best[:i] + best[i + chunk:]
            if candidate and shows(candidate):
                best, removed = candidate, True
            else:
                i += chunk
        if not removed:
            chunk //= 2
    return route + best + ["wait 60"]


def run_all(args):
    starts = args.starts.split(",") if args.starts else STARTS
    for s in starts:
        if s not in ROUTES:
            sys.exit(f"unknown start '{s}'; starts are {', '.join(STARTS)}")
    per_run = args.events_per_run or max(1, math.ceil(args.events / len(starts)))
    runs = max(len(starts), math.ceil(args.events / per_run))
    plan = [(starts[i % len(starts)], args.seed + i) for i in range(runs)]
    os.makedirs(args.out, exist_ok=True)
    totals = {"runs": 0, "events": 0, "frames_s": 0.0}
    findings = []

    def one(item):
        start, seed = item
        with tempfile.TemporaryDirectory(prefix="vg-monkey-gen-") as scratch:
            route, rnd, events = make_script(start, seed, per_run, scratch)
        for _ in range(3):
            finding, err, seconds, ended_in = play(args.binary, start, seed, route + rnd, events, args.watchdog,
                                                   args.screen)
            if finding != LEAK_CHECKER_FAILED:
                break
        return start, seed, route, rnd, events, finding, err, seconds, ended_in

    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for start, seed, route, rnd, events, finding, err, seconds, ended_in in pool.map(one, plan):
            totals["runs"] += 1
            totals["events"] += events
            status = finding or "ok"
            print(f"{start:9} seed {seed:6}  {events:7} events  {seconds:7.1f} s  ended in {ended_in:9} {status}",
                  flush=True)
            if finding:
                findings.append((start, seed, route, rnd, finding, err))

    kinds = {}
    for start, seed, route, rnd, finding, err in findings:
        kinds[finding.split(" (")[0]] = kinds.get(finding.split(" (")[0], 0) + 1
        shortest = shrink(args.binary, start, seed, route, rnd, finding, args.watchdog, args.screen)
        name = os.path.join(args.out, f"finding-{start}-{seed}.txt")
        with open(name, "w") as f:
            f.write(f"# {finding}: start {start}, seed {seed}; replay with the progress of its start:\n")
            f.write(f"#   tools/monkey.py replay --binary {args.binary} --start {start} --seed {seed} {name}\n")
            f.write("\n".join(shortest) + "\n")
        with open(name + ".stderr", "w") as f:
            f.write(err)
        print(f"finding: {finding} from {start}, seed {seed}: {len(shortest)} lines in {name}", flush=True)

    crashes = sum(v for k, v in kinds.items() if k.startswith("crash"))
    print(f"\n{totals['runs']} runs, {totals['events']} events over {len(set(p[0] for p in plan))} starts in "
          f"{time.monotonic() - began:.0f} s: {crashes} crashes, {kinds.get('sanitizer report', 0)} sanitizer "
          f"reports, {kinds.get('hang', 0)} hangs, {kinds.get('error caught by the error boundary', 0)} caught "
          f"errors, {len(findings) - crashes - kinds.get('sanitizer report', 0) - kinds.get('hang', 0) - kinds.get('error caught by the error boundary', 0)} other")
    return 1 if findings else 0


def replay(args):
    with open(args.file) as f:
        lines = [line.rstrip("\n") for line in f]
    folder = tempfile.mkdtemp(prefix="vg-monkey-replay-")
    finding, err, _, _ = play(args.binary, args.start, args.seed, lines, len(lines), args.watchdog, args.screen,
                           keep_dir=folder)
    sys.stderr.write(err)
    print(f"{finding or 'ok'} (the run's folder: {folder})")
    return 1 if finding else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="mode", required=True)

    script = sub.add_parser("script", help="write one script to stdout")
    script.add_argument("--start", choices=STARTS, default="tree")
    script.add_argument("--seed", type=int, default=1)
    script.add_argument("--events", type=int, default=20000, help="random input events after the route")
    script.add_argument("--prepare", metavar="DATA_DIR", help="where to write the progress the start needs")

    for p in (sub.add_parser("run", help="play many seeded runs and report what they found"),
              sub.add_parser("replay", help="play one script on its start's progress")):
        p.add_argument("--binary", default="build-asan/verdigale")
        p.add_argument("--watchdog", type=int, default=1000, help="milliseconds a frame may take")
        p.add_argument("--screen", default="135x240", help="the phone's pixels; a small one draws fast")
    run = sub.choices["run"]
    run.add_argument("--events", type=int, default=20000, help="random input events over all runs")
    run.add_argument("--events-per-run", type=int, default=0, help="default: --events shared by the starts")
    run.add_argument("--starts", default="", help="comma-separated; default: " + ",".join(STARTS))
    run.add_argument("--seed", type=int, default=1, help="the first run's seed; the next ones count up")
    run.add_argument("--jobs", type=int, default=2)
    run.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "vg-monkey"),
                     help="where findings go")
    rp = sub.choices["replay"]
    rp.add_argument("--start", choices=STARTS, required=True)
    rp.add_argument("--seed", type=int, required=True)
    rp.add_argument("file")
    args = parser.parse_args()

    if args.mode == "script":
        with tempfile.TemporaryDirectory() as scratch:
            route, rnd, events = make_script(args.start, args.seed, args.events, args.prepare or scratch)
        sys.stdout.write("\n".join(route + rnd) + "\n")
        print(f"{events} random events in {len(route) + len(rnd)} lines", file=sys.stderr)
        return 0
    return run_all(args) if args.mode == "run" else replay(args)


if __name__ == "__main__":
    sys.exit(main())
