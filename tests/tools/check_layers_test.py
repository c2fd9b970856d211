"""The layer check (tools/layers/check_layers.py) on a two-layer fixture tree.

The fixture (tests/fixtures/layers/wrong-include) has `low` below `high` and one planted wrong
include; each case copies it, plants or mends one thing, and checks what the check says.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(REPO, "tools", "layers", "check_layers.py")
FIXTURE = os.path.join(REPO, "tests", "fixtures", "layers", "wrong-include")

LOW_CPP = "src/low/Low.cpp"
CLEAN_LOW_CPP = '#include "low/Low.h"\n'


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


# (name, files to write over the fixture, expected lines or None for a clean pass)
CASES = [
    ("the planted include", {},
     ['src/low/Low.cpp:2: #include "high/High.h": low may not use high: high is not below low']),
    ("a clean tree", {LOW_CPP: CLEAN_LOW_CPP}, None),
    ("an include of a layer the library does not link",
     {LOW_CPP: CLEAN_LOW_CPP, "src/high/CMakeLists.txt": "pf_library(game_high)\n"},
     ['src/high/High.h:2: #include "low/Low.h": high uses low, but game_high does not link game_low']),
    ("a link that goes up",
     {LOW_CPP: CLEAN_LOW_CPP, "src/low/CMakeLists.txt": "pf_library(game_low\n  DEPS game_high)\n"},
     ["src/low/CMakeLists.txt:1: game_low links game_high: low may not use high: high is not below low"]),
    ("a program linking a higher library",
     {LOW_CPP: CLEAN_LOW_CPP,
      "src/low/CMakeLists.txt": "pf_library(game_low)\nadd_executable(tool main.cpp)\n"
                                "target_link_libraries(tool PRIVATE game_high)\n"},
     ["src/low/CMakeLists.txt:3: tool links game_high: low may not use high"]),
    ("a declared library nothing includes from",
     {LOW_CPP: CLEAN_LOW_CPP, "src/high/High.h": "#pragma once\nstruct High {};\n"},
     ["src/high/CMakeLists.txt:1: game_high links game_low, but high includes nothing from low"]),
    ("a third-party header the library does not link",
     {LOW_CPP: CLEAN_LOW_CPP + "#include <SDL.h>\n"},
     ["src/low/Low.cpp:2: #include <SDL.h>: low uses PkgConfig::SDL2, but game_low does not link it"]),
    ("a third-party header reached through a declared library",
     {LOW_CPP: CLEAN_LOW_CPP, "src/low/CMakeLists.txt": "pf_library(game_low DEPS PkgConfig::SDL2)\n",
      "src/high/High.cpp": '#include "high/High.h"\n#include <SDL.h>\n'}, None),
    ("a folder that is not a layer",
     {LOW_CPP: CLEAN_LOW_CPP, "src/extra/Extra.cpp": "int x;\n"},
     ["src/extra/Extra.cpp:1: src/extra is not a layer"]),
    ("a test of a lower layer using a higher one",
     {LOW_CPP: CLEAN_LOW_CPP, "tests/low/LowTest.cpp": '#include "low/Low.h"\n#include "high/High.h"\n'},
     ['tests/low/LowTest.cpp:2: #include "high/High.h": the tests of low may not use high']),
    ("a test linking a higher layer",
     {LOW_CPP: CLEAN_LOW_CPP, "tests/low/CMakeLists.txt": "pf_test(low_tests LIBS game_low game_high)\n"},
     ["tests/low/CMakeLists.txt:1: the tests of low link game_high: low may not use high"]),
]


class CheckLayersTest(unittest.TestCase):
    def run_check(self, root):
        return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)

    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                root = os.path.join(tmp, "tree")
                shutil.copytree(FIXTURE, root)
                for path, text in files.items():
                    write(root, path, text)
                result = self.run_check(root)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    continue
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                problems = [l for l in result.stderr.splitlines() if not l.startswith("layers: ")]
                self.assertEqual(len(problems), len(expected), result.stderr)
                for line, want in zip(problems, expected):
                    self.assertTrue(line.startswith(want), f"{line!r} does not start with {want!r}")

    def test_the_repository_follows_its_layers(self):
        result = self.run_check(REPO)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
