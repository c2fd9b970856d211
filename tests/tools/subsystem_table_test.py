"""The start-up's table of subsystems (pf_subsystem_table in cmake/Pebblefen.cmake) on a small game
(tests/fixtures/subsystems): a new subsystem folder is installed once, and only once, its line is
in cmake/Layers.cmake, at its place in the layers' order, with every phase of its level.

Each case copies the game and the repository's descriptor and table header into a temporary
folder, builds it with the repository's build functions and runs it.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(REPO, "tests", "fixtures", "subsystems")
CMAKE = os.environ.get("PF_CMAKE") or shutil.which("cmake")
CXX = os.environ.get("CXX") or shutil.which("c++")
FROM_REPO = ["src/framework/core/Subsystem.h", "src/framework/core/Subsystem.cpp", "src/startup/Subsystems.h"]

BETA = {
    "src/beta/CMakeLists.txt": "pf_library(game_beta DEPS framework_core)\n",
    "src/beta/BetaInstall.h": """#pragma once
#include "framework/core/Subsystem.h"
namespace Pebblefen::Beta {
void InstallGlobal(Di::Container& c);
inline constexpr Framework::Core::Subsystem kSubsystem{.name = "beta", .global = {.services = &InstallGlobal}};
}  // namespace Pebblefen::Beta
""",
    "src/beta/BetaInstall.cpp": """#include "beta/BetaInstall.h"
#include <cstdio>
namespace Pebblefen::Beta {
void InstallGlobal(Di::Container&) { std::puts("beta services"); }
}  // namespace Pebblefen::Beta
""",
}
WITHOUT_BETA = "table: alpha startup\nalpha signals\nalpha services\nstartup services\n"
WITH_BETA = "table: alpha beta startup\nalpha signals\nalpha services\nbeta services\nstartup services\n"


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def build_and_run(root):
    build = os.path.join(root, "build")
    for command in ([CMAKE, "-S", root, "-B", build, f"-DPF_REPO={REPO}", "-DPEBBLEFEN_HEADER_CHECK=OFF"],
                    [CMAKE, "--build", build]):
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError(" ".join(command) + "\n" + done.stdout + done.stderr)
    return subprocess.run([os.path.join(build, "src", "startup", "game")], capture_output=True, text=True,
                          check=True).stdout


@unittest.skipUnless(CMAKE and CXX, "no cmake or compiler")
class SubsystemTableTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "game")
        shutil.copytree(GAME, self.root)
        for path in FROM_REPO:
            shutil.copy(os.path.join(REPO, path), os.path.join(self.root, path))

    def tearDown(self):
        self.tmp.cleanup()

    def add_line(self, after, layer):
        path = os.path.join(self.root, "cmake", "Layers.cmake")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(f"  {after}\n", f"  {after}\n  {layer}\n"))

    def test_a_new_folder_joins_the_game_with_its_line_in_the_layers(self):
        self.assertEqual(build_and_run(self.root), WITHOUT_BETA)
        write(self.root, BETA)
        self.assertEqual(build_and_run(self.root), WITHOUT_BETA, "a folder not in the layers is not installed")
        self.add_line("alpha", "beta")
        self.assertEqual(build_and_run(self.root), WITH_BETA)

    def test_the_table_follows_the_layers_order(self):
        write(self.root, BETA)
        self.add_line("framework/core", "beta")
        out = build_and_run(self.root)
        self.assertTrue(out.startswith("table: beta alpha startup\n"), out)
        # Each phase over the whole table before the next: alpha's signals before beta's services.
        self.assertEqual(out.splitlines()[1:], ["alpha signals", "beta services", "alpha services",
                                                "startup services"])


if __name__ == "__main__":
    unittest.main()
