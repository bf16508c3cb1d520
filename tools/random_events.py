#!/usr/bin/env python3
"""Writes a replay script of seeded random input for `verdigale --headless --script`.

Touches, taps and drags over the screen, touch forces, gyroscope and accelerometer readings (a share of them
hostile: the largest doubles, denormals, stalls of hours), keys, resumes, volume and charger changes. The same
seed gives the same script. With --start skin the script first walks into the skin chapter, from the title
through the intro's sets to a ring over the stars' spot; --prepare writes the progress that opens that spot
into a data directory (run the game with --data-dir on it and --screen 540x960).

    tools/random_events.py --seed 7 --events 20000 --start skin --prepare /tmp/vg-random/data \\
        > /tmp/vg-random/script.txt
    build-asan/verdigale --headless --screen 540x960 --data-dir /tmp/vg-random/data \\
        --script /tmp/vg-random/script.txt
"""

import argparse
import json
import math
import os
import random
import sys

# Content units of a 540x960 portrait screen.
WIDTH, HEIGHT = 384, 683
CENTRE = (WIDTH / 2, HEIGHT / 2)

KEYS = ["back", "left", "right", "volumeUp", "volumeDown", "space"]
HOSTILE = [1e308, -1e308, 1.7976931348623157e308, -1.7976931348623157e308, 5e-324, -5e-324, 0.0, 1e30, -1e30]


def fmt(value):
    return repr(float(value))


class Script:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.events = 0

    def add(self, line, events=0):
        self.lines.append(line)
        self.events += events

    # A position on the screen, now and then a little beyond its edges.
    def point(self):
        r = self.rng
        return (r.uniform(-40, WIDTH + 40), r.uniform(-40, HEIGHT + 40))

    def reading(self, scale):
        r = self.rng
        return r.choice(HOSTILE) if r.random() < 0.15 else r.uniform(-scale, scale)

    def step(self):
        r = self.rng
        kind = r.choices(
            ["touch", "tap", "drag", "gyro", "accel", "key", "resume", "wait", "volume", "charger"],
            weights=[30, 10, 12, 16, 12, 4, 1, 10, 2, 2],
        )[0]
        if kind == "touch":
            x, y = self.point()
            phase = r.choices(["began", "moved", "ended", "cancelled"], weights=[3, 8, 3, 1])[0]
            force = ""
            if r.random() < 0.3:
                force = " " + fmt(r.choice(HOSTILE) if r.random() < 0.3 else r.uniform(0, 7))
            self.add(f"touch {phase} {r.randint(1, 3)} {fmt(x)} {fmt(y)}{force}", 1)
        elif kind == "tap":
            x, y = self.point()
            self.add(f"tap {fmt(x)} {fmt(y)}", 2)
        elif kind == "drag":
            (x1, y1), (x2, y2) = self.point(), self.point()
            steps = r.randint(1, 24)
            self.add(f"drag {fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)} {steps}", steps + 2)
        elif kind == "gyro":
            dt = ""
            if r.random() < 0.3:
                dt = " " + fmt(r.choice([1e308, 3600.0, 0.0, -1.0, 5e-324, r.uniform(0, 0.1)]))
            self.add(f"gyro {fmt(self.reading(6))} {fmt(self.reading(6))} {fmt(self.reading(6))}{dt}", 1)
        elif kind == "accel":
            shake = " shake" if r.random() < 0.1 else ""
            self.add(f"accel {fmt(self.reading(2))} {fmt(self.reading(2))} {fmt(self.reading(2))}{shake}", 1)
        elif kind == "key":
            self.add(f"key {r.choice(KEYS)}", 2)
        elif kind == "resume":
            self.add("resume", 1)
        elif kind == "wait":
            self.add(f"wait {r.randint(0, 20)}")
        elif kind == "volume":
            self.add(f"volume {fmt(r.uniform(0, 1))}")
        else:
            self.add(f"charger {r.choice(['charging', 'unplugged', 'full', 'unknown'])}")


def skin_route(script):
    """From the title into the skin chapter: START, the intro's sets up to the stars, a ring over the spot."""
    add = script.add
    add("# the route into the skin chapter")
    add("wait 250")  # the maker's logo plays out
    add(f"tap {CENTRE[0]} 241")  # the title turns into START
    add("wait 120")
    add(f"tap {CENTRE[0]} 637")  # START: the intro begins
    add("wait 120")
    for _ in range(8):  # under the line's "*": the next set, up to the stars
        add(f"tap {CENTRE[0]} 677")
        add("wait 30")
    add("wait 70")
    cx, cy, r = CENTRE[0] - 96, CENTRE[1] - 144, 80  # the place of the fourth star
    for k in range(25):
        a = 2 * math.pi * k / 24
        add(f"touch {'began' if k == 0 else 'moved'} 1 {cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    add(f"touch ended 1 {cx + r} {cy}")
    add("wait 90")
    add("# random input from here on")


def prepare(folder):
    """The progress of a player whose pyramid opened the skin ending."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "endsPossible.json"), "w") as f:
        json.dump(["main", "pyramid", "skin"], f)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=20000, help="input events to inject after the route")
    parser.add_argument("--start", choices=["title", "skin"], default="title")
    parser.add_argument("--prepare", metavar="DATA_DIR", help="write the progress the start needs here")
    args = parser.parse_args()

    script = Script(random.Random(args.seed))
    if args.start == "skin":
        skin_route(script)
        if args.prepare:
            prepare(args.prepare)
    routed = script.events
    while script.events - routed < args.events:
        script.step()
    script.add("wait 60")
    sys.stdout.write("\n".join(script.lines) + "\n")
    print(f"{script.events - routed} random events in {len(script.lines)} lines", file=sys.stderr)


if __name__ == "__main__":
    main()
