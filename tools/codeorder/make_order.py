#!/usr/bin/env python3
"""Writes the order in which the linker lays out the game's functions (tools/codeorder/pebblefen.order).

The kernel maps a program's code in blocks of 64 KB around each page it runs: when the functions a
run calls are spread over the whole executable, nearly all of it ends up in memory. Listed first,
the functions the boot and an idle island call lie together in a few megabytes, and the rest of the
code stays on disk until something calls it.

The list comes from runs of the game under valgrind's callgrind, headless on fixed-step time:
  1. a returning player's boot to the island and 600 idle frames there (the data folder of run 2,
     made first);
  2. a first boot: content download, privacy consent, the island.
Functions of run 1 come first, then those only the first boot calls; each group sorted by name, so
that a new list differs from the old one only where the code did.

  tools/codeorder/make_order.py build/src/startup/pebblefen            rewrites the list
  tools/codeorder/make_order.py build/src/startup/pebblefen --check    prints how much of it is stale

A stale list still links (names no longer in the program are skipped) and still works; functions
new since then sit after the listed ones. Regenerate it after larger changes to the boot.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ORDER = ROOT / "tools" / "codeorder" / "pebblefen.order"
IDLE = "wait-scene Preloader 60\nwait-scene GameHub 30\nwait-frames 600\nquit\n"


def defined_functions(binary):
    out = subprocess.run(["nm", "--defined-only", str(binary)], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            names.add(parts[2])
    return names


def called_functions(profile, binary_name):
    """The names of the functions of `binary_name` that the callgrind profile saw run."""
    # A name is given once, where its id first appears (in a cost line "fn=" or a call "cfn="), and
    # by id alone after that; an object likewise ("ob=", "cob=").
    objects, names, current, ran = {}, {}, None, set()
    entry = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$")
    for line in open(profile, encoding="utf-8", errors="replace"):
        m = entry.match(line.rstrip("\n"))
        if not m:
            continue
        kind, key, name = m.groups()
        if kind.endswith("ob"):
            if name:
                objects[key] = name
            if kind == "ob":
                current = objects.get(key)
            continue
        if name:
            names[key] = name
        if kind == "fn" and current and current.endswith("/" + binary_name):
            ran.add(key)
    return {re.sub(r"'\d+$", "", names[key]) for key in ran if key in names}  # "'2": a recursion level


def profile_run(game, args, work, name):
    profile = work / (name + ".callgrind")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    command = ["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + str(profile), str(game)]
    with open(work / (name + ".log"), "w") as log:
        result = subprocess.run(command + args, cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.exit(f"make_order: the {name} run failed, see {work / (name + '.log')}")
    return called_functions(profile, game.name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", type=Path, help="the game as built (build/src/startup/pebblefen)")
    parser.add_argument("--check", action="store_true", help="report how many listed names the binary still has")
    options = parser.parse_args()
    present = defined_functions(options.binary)
    if options.check:
        listed = [n for n in ORDER.read_text().split() if n]
        kept = sum(1 for n in listed if n in present)
        print(f"{kept} of {len(listed)} listed functions are in {options.binary}")
        return
    if not shutil.which("valgrind"):
        sys.exit("make_order: valgrind is needed (scripts/setup.sh installs it)")
    with tempfile.TemporaryDirectory(prefix="pebblefen-order-") as folder:
        work = Path(folder)
        # valgrind reads the symbols; the debug information stays out of its way.
        game = work / "pebblefen"
        subprocess.run(["objcopy", "--strip-debug", str(options.binary), str(game)], check=True)
        (work / "idle.txt").write_text(IDLE)
        common = ["--headless", "--content", str(ROOT / "content"), "--fixed-dt", "0.0166", "--data-dir"]
        first = profile_run(game, common + [str(work / "first"), "--script", str(ROOT / "tests/scripts/world.txt")],
                            work, "first")
        shutil.copytree(work / "first", work / "again")
        again = profile_run(game, common + [str(work / "again"), "--script", str(work / "idle.txt")], work, "again")
    again &= present
    first = (first & present) - again
    ORDER.write_text("".join(n + "\n" for n in sorted(again) + sorted(first)))
    print(f"make_order: {len(again)} functions of the returning boot, then {len(first)} of the first; {ORDER}")


if __name__ == "__main__":
    main()
