"""The build's own layer rules (cmake/Layers.cmake, pf_library in cmake/Pebblefen.cmake) on the tree of
tiers (tests/fixtures/layers/tiers): each case copies the tree, plants one thing and configures it
with the repository's functions, into a temporary folder.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
TIERS = os.path.join(REPO, "tests", "fixtures", "layers", "tiers")
CMAKE = os.environ.get("PF_CMAKE") or shutil.which("cmake")

# (name, files to write over the tree, what the configure prints: its error or None for success)
CASES = [
    ("the tree of tiers", {}, None),
    ("a DEPS entry on a sibling",
     {"src/shop/CMakeLists.txt": "pf_library(game_shop DEPS game_low game_events)\n"},
     "src/shop may not link game_events: events is a sibling of shop in its tier of cmake/Layers.cmake"),
    ("a DEPS entry that goes up",
     {"src/low/CMakeLists.txt": "pf_library(game_low DEPS framework_core game_top)\n"},
     "src/low may not link game_top: top is not below low in cmake/Layers.cmake"),
    ("a DEPS entry on an earlier tier than a sibling",
     {"src/purchases/CMakeLists.txt": "pf_library(game_purchases DEPS game_shop game_events)\n"}, None),
    ("a framework library named the old way",
     {"src/framework/core/CMakeLists.txt": "pf_library(core_framework DEPS platform_base)\n"},
     "src/framework/core builds framework_core, not core_framework"),
    ("a tier with an empty place",
     {"cmake/Layers.cmake": "set(PF_LAYERS platform/base framework/core low shop||events purchases top)\n"},
     "the tier 'shop||events' has an empty place"),
]


def configure(tmp, files):
    root = os.path.join(tmp, "tree")
    shutil.copytree(TIERS, root)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return subprocess.run([CMAKE, "-S", root, "-B", os.path.join(tmp, "build"), f"-DPF_REPO={REPO}"],
                          capture_output=True, text=True)


@unittest.skipUnless(CMAKE, "no cmake")
class LayersCMakeTest(unittest.TestCase):
    def test_cases(self):
        for name, files, error in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                result = configure(tmp, files)
                # CMake wraps long messages: compare with the lines joined.
                output = " ".join((result.stdout + result.stderr).split())
                if error is None:
                    self.assertEqual(result.returncode, 0, output)
                else:
                    self.assertNotEqual(result.returncode, 0, output)
                    self.assertIn(error, output)

    def test_the_game_layers_in_order_with_their_namespaces(self):
        # social is listed but not written.
        with tempfile.TemporaryDirectory() as tmp:
            result = configure(tmp, {})
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("-- game layers: low;shop;events;purchases;top\n", result.stdout)
            self.assertIn("-- their namespaces: Low;Shop;Events;Purchases;Top\n", result.stdout)


if __name__ == "__main__":
    unittest.main()
