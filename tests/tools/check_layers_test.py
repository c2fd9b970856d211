"""The layer check (tools/layers/check_layers.py) on two small fixture trees.

tests/fixtures/layers/wrong-include has `low` below `high` and one planted wrong include;
tests/fixtures/layers/tiers has siblings in a tier between a lower and a higher layer, a framework
and a platform folder, every file in its namespace, and passes. Each case copies a tree, plants or
mends one thing, and checks what the check says.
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
TIERS = os.path.join(REPO, "tests", "fixtures", "layers", "tiers")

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


TIERS_LAYERS = """set(PF_LAYERS
  platform/base
  framework/core
  framework/data
  low
  shop|events|social
  purchases
  top
{}
)
set(PF_PLATFORM_NAMESPACES platform/base=Engine)
"""
LAYERS = "cmake/Layers.cmake"

# The same, over the tree of tiers: siblings, a layer's folder inside another's, and namespaces.
TIER_CASES = [
    ("the tree of tiers", {}, None),
    ("a sibling's header",
     {"src/shop/Shop.cpp": '#include "shop/Shop.h"\n#include "events/Events.h"\n'},
     ['src/shop/Shop.cpp:2: #include "events/Events.h": shop may not use events: events is a sibling of shop']),
    ("a sibling's library",
     {"src/shop/CMakeLists.txt": "pf_library(game_shop DEPS game_low game_events)\n"},
     ["src/shop/CMakeLists.txt:1: game_shop links game_events: shop may not use events: events is a sibling"]),
    ("the tests of a sibling",
     {"tests/events/EventsTest.cpp": '#include "events/Events.h"\n#include "shop/Shop.h"\n'},
     ['tests/events/EventsTest.cpp:2: #include "shop/Shop.h": the tests of events may not use shop: shop is a '
      'sibling']),
    ("a layer of an earlier tier than the sibling it sits beside",
     {"src/purchases/Purchases.cpp": '#include "purchases/Purchases.h"\n#include "events/Events.h"\n',
      "src/purchases/CMakeLists.txt": "pf_library(game_purchases DEPS game_shop game_events)\n"}, None),
    ("a tier with an empty place",
     {LAYERS: TIERS_LAYERS.replace("shop|events|social", "shop||events|social").format("")},
     ["cmake/Layers.cmake:6: the tier 'shop||events|social' has an empty place"]),
    ("a layer's folder inside the folder of a lower one",
     {LAYERS: TIERS_LAYERS.replace("  top\n", "  top/inner\n  top\n").format(""),
      "src/top/inner/CMakeLists.txt": "pf_library(game_top_inner DEPS game_low)\n",
      "src/top/inner/Inner.h": '#pragma once\n#include "low/Low.h"\nnamespace Pebblefen::Top::Inner {}\n'},
     ["src/top/inner/CMakeLists.txt:1: src/top/inner lies inside src/top, but top/inner is not above top"]),
    ("a layer's folder inside the folder of a sibling",
     {LAYERS: TIERS_LAYERS.replace("shop|events", "shop|shop/deals|events").format(""),
      "src/shop/deals/Deals.h": "#pragma once\nnamespace Pebblefen::Shop::Deals {}\n"},
     ["src/shop/deals/Deals.h:1: src/shop/deals lies inside src/shop, but shop/deals is not above shop"]),
    ("a layer's folder inside the folder of a higher one",
     {LAYERS: TIERS_LAYERS.format("  top/inner"),
      "src/top/inner/CMakeLists.txt": "pf_library(game_top_inner DEPS game_low)\n",
      "src/top/inner/Inner.h": '#pragma once\n#include "low/Low.h"\nnamespace Pebblefen::Top::Inner {}\n'}, None),
    ("a framework folder in the namespace of another area",
     {"src/framework/data/CMakeLists.txt": "pf_library(framework_data)\n",
      "src/framework/data/Save.h": "#pragma once\nnamespace Pebblefen::Framework::Core {\nstruct Save {};\n}\n"},
     ["src/framework/data/Save.h:2: namespace Pebblefen::Framework::Core opened in src/framework/data: its "
      "namespace is Pebblefen::Framework::Data"]),
    ("a namespace of no layer",
     {"src/low/Extra.cpp": "namespace Tesk::Low {\nint count = 0;\n}\n"},
     ["src/low/Extra.cpp:1: namespace Tesk::Low opened in src/low: its namespace is Pebblefen::Low"]),
    ("another layer's namespace with a definition",
     {"src/top/Extra.cpp": "namespace Pebblefen::Shop {\nstruct Sale {};\n}\n"},
     ["src/top/Extra.cpp:1: namespace Pebblefen::Shop opened in src/top: its namespace is Pebblefen::Top; a block "
      "of another layer's namespace holds only forward declarations of classes, not 'struct Sale' (line 2)"]),
    ("a framework folder's namespace",
     {"src/framework/core/Extra.h": "#pragma once\nnamespace Tesk::Core {\nstruct Extra {};\n}\n"},
     ["src/framework/core/Extra.h:2: namespace Tesk::Core opened in src/framework/core: its namespace is "
      "Pebblefen::Framework::Core"]),
    ("a platform folder's namespace",
     {"src/platform/base/Extra.h": "#pragma once\nnamespace Base {\nstruct Extra {};\n}\n"},
     ["src/platform/base/Extra.h:2: namespace Base opened in src/platform/base: its namespace is Engine"]),
    ("a namespace nested in the folder's",
     {"src/low/Extra.cpp": "namespace Pebblefen::Low::Detail {\nint count = 0;\n}\n"
                           "namespace Pebblefen::Low {\nnamespace Detail {\nint more = 0;\n}\n}\n"}, None),
    ("namespace A { namespace B { of the folder",
     {"src/low/Extra.cpp": "namespace Pebblefen {\nnamespace Low {\nint count = 0;\n}  // namespace Low\n}\n"},
     None),
    ("namespace A { namespace B { of another folder",
     {"src/low/Extra.cpp": "namespace Pebblefen {\nnamespace Lower {\nint count = 0;\n}\n}\n"},
     ["src/low/Extra.cpp:2: namespace Pebblefen::Lower opened in src/low: its namespace is Pebblefen::Low"]),
    ("a definition on the way to the folder's namespace",
     {"src/low/Extra.cpp": "namespace Pebblefen {\nint count = 0;\nnamespace Low {\n}\n}\n"},
     ["src/low/Extra.cpp:1: namespace Pebblefen opened in src/low: its namespace is Pebblefen::Low"]),
    ("an anonymous namespace",
     {"src/low/Extra.cpp": "namespace {\nint count = 0;\n}\nnamespace Pebblefen::Low {\nnamespace {\n"
                           "int more = 0;\n}\n}\n"}, None),
    ("a specialisation of a standard template",
     {"src/low/Extra.cpp": '#include <functional>\n#include "low/Low.h"\nnamespace std {\ntemplate <>\n'
                           "struct hash<Pebblefen::Low::Low> {\n"
                           "    size_t operator()(const Pebblefen::Low::Low&) const { return 0; }\n};\n}\n"}, None),
    ("a namespace alias",
     {"src/low/Extra.cpp": "#include <filesystem>\nnamespace fs = std::filesystem;\nnamespace Pebblefen::Low {\n"
                           "namespace files = std::filesystem;\n}\n"}, None),
    ("forward declarations of the layers below",
     {"src/top/Extra.cpp": "namespace Engine {\nclass GameObject;\ntemplate <class T,\n          class U = int>\n"
                           "class Handle;\nenum class Phase : unsigned char;\n}  // namespace Engine\n"
                           "namespace Pebblefen {\nnamespace Shop {\nstruct Offer;\n}\n}\n"
                           "namespace Pebblefen::Framework::Core { struct Clock; class Timer; }\n"}, None),
    ("a forward-declaration block with a definition in it",
     {"src/top/Extra.cpp": "namespace Engine {\nclass GameObject;\nclass Camera {};\n}\n"},
     ["src/top/Extra.cpp:1: namespace Engine opened in src/top: its namespace is Pebblefen::Top; a block of "
      "another layer's namespace holds only forward declarations of classes, not 'class Camera' (line 3)"]),
    ("a forward-declaration block with a function in it",
     {"src/top/Extra.cpp": "namespace Engine {\nclass GameObject;\nvoid Destroy(GameObject&);\n}\n"},
     ["src/top/Extra.cpp:1: namespace Engine opened in src/top: its namespace is Pebblefen::Top; a block of "
      "another layer's namespace holds only forward declarations of classes, not 'void Destroy(GameObject&)'"]),
    ("forward declarations of a sibling",
     {"src/shop/Extra.cpp": "namespace Pebblefen::Events {\nclass Event;\n}\n"},
     ["src/shop/Extra.cpp:1: namespace Pebblefen::Events opened in src/shop forward-declares names of events: shop "
      "may not use events: events is a sibling of shop"]),
    ("forward declarations of a higher layer",
     {"src/low/Extra.cpp": "namespace Pebblefen::Top {\nstruct Top;\n}\n"},
     ["src/low/Extra.cpp:1: namespace Pebblefen::Top opened in src/low forward-declares names of top: low may not "
      "use top: top is not below low"]),
    ("namespaces in comments, strings and macros",
     {"src/low/Extra.cpp": '// namespace Wrong {\n/* namespace Wrong {\n*/\n#define OPEN namespace Wrong {\n'
                           'const char* a = "namespace Wrong {";\nconst char* b = R"x(namespace Wrong { )" )x";\n'
                           "char c = '{';\nint d = 1'000;\nnamespace Pebblefen::Low {}\n"}, None),
]


def run_check(root, *options):
    return subprocess.run([sys.executable, CHECK, "--root", root, *options], capture_output=True, text=True)


def planted(tmp, fixture, files):
    root = os.path.join(tmp, "tree")
    shutil.copytree(fixture, root)
    for path, text in files.items():
        write(root, path, text)
    return root


class CheckLayersTest(unittest.TestCase):
    def check_cases(self, fixture, cases):
        for name, files, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                result = run_check(planted(tmp, fixture, files))
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    continue
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                problems = [l for l in result.stderr.splitlines() if not l.startswith("layers: ")]
                self.assertEqual(len(problems), len(expected), result.stderr)
                for line, want in zip(problems, expected):
                    self.assertTrue(line.startswith(want), f"{line!r} does not start with {want!r}")

    def test_cases(self):
        self.check_cases(FIXTURE, CASES)

    def test_tiers(self):
        self.check_cases(TIERS, TIER_CASES)

    def test_namespaces_alone_are_counted_per_folder(self):
        files = {"src/low/Extra.cpp": "namespace Tesk {\nint a;\n}\nnamespace Tesk::Low {\nint b;\n}\n",
                 "src/low/More.cpp": "namespace Tesk {\nint c;\n}\n",
                 "src/shop/Shop.cpp": '#include "events/Events.h"\nnamespace Tesk {\nint d;\n}\n'}
        with tempfile.TemporaryDirectory() as tmp:
            root = planted(tmp, TIERS, files)
            result = run_check(root, "--namespaces-only")
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertNotIn("events/Events.h", result.stderr)  # the order is left out
            self.assertIn("src/low: 3 namespace(s) in 2 file(s)\n", result.stderr)
            self.assertIn("src/shop: 1 namespace(s) in 1 file(s)\n", result.stderr)
            self.assertIn("namespaces: 4 problem(s) in 3 file(s)\n", result.stderr)
            result = run_check(root, "--without-namespaces")
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(len(result.stderr.splitlines()), 2, result.stderr)  # the sibling's include
            self.assertIn('#include "events/Events.h": shop may not use events', result.stderr)

    def test_the_repository_follows_its_layers(self):
        result = run_check(REPO)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
