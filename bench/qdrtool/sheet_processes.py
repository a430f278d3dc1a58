#!/usr/bin/env python3
"""sheet_processes.py OLD NEW [SAMPLES] -- two qdrtool programs in turn, as
whole processes: `sheet IN --directions 72` of each sample (HOUSE, TREE, CAR,
FIGURE), shaded and classic, each program run ROUNDS times (default 41) one
after the other, so that a busy moment of the machine falls on both. Prints
the median wall time and processor time (user and system, from wait4) of
each, NEW's over OLD's, and the bytes of each PNG. The PNGs go to a folder
in /dev/shm where there is one, so that the disk is no part of it.
Defaults: SAMPLES is run/DATA of the tree."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def run(program, sample, style, output):
    """Wall and processor seconds of one run."""
    start = time.perf_counter()
    child = subprocess.Popen([program, "sheet", sample, "--directions", "72", "--style", style, "-o", output,
                              "--quiet"], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{program} ended with {child.returncode}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = (os.path.abspath(p) for p in sys.argv[1:3])
    samples = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "run", "DATA")
    rounds = int(os.environ.get("ROUNDS", "41"))
    work = tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        print(f"median of {rounds} runs each, in turn; times in ms")
        print(f"{'sheet':16} {'wall old':>9} {'wall new':>9} {'ratio':>6} {'cpu old':>9} {'cpu new':>9} {'ratio':>6}"
              f" {'bytes old':>10} {'bytes new':>10}")
        for name in ("HOUSE", "TREE", "CAR", "FIGURE"):
            for style in ("shaded", "classic"):
                sample = os.path.join(samples, name + ".3MP")
                times = {old: [], new: []}
                outputs = {old: os.path.join(work, "old.png"), new: os.path.join(work, "new.png")}
                for program in (old, new):  # a warm-up run of each
                    run(program, sample, style, outputs[program])
                for _ in range(rounds):
                    for program in (old, new):
                        times[program].append(run(program, sample, style, outputs[program]))
                wall = {p: 1000 * statistics.median(t[0] for t in times[p]) for p in times}
                cpu = {p: 1000 * statistics.median(t[1] for t in times[p]) for p in times}
                size = {p: os.path.getsize(outputs[p]) for p in times}
                print(f"{name + ' ' + style:16} {wall[old]:9.2f} {wall[new]:9.2f} {wall[new] / wall[old]:6.2f}"
                      f" {cpu[old]:9.2f} {cpu[new]:9.2f} {cpu[new] / cpu[old]:6.2f} {size[old]:10} {size[new]:10}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
