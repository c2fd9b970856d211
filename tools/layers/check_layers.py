#!/usr/bin/env python3
"""Checks that the libraries of src/ build on each other one way only, each in its own namespace.

The order is the list PF_LAYERS in cmake/Layers.cmake, lowest first. Each entry is a tier: the
folders of one entry, written "shop|events|social", are siblings, and a layer may use only the
layers of earlier tiers, never a sibling. Each layer is a folder of src/ whose CMakeLists.txt
builds one library with pf_library(NAME DEPS ...). The check fails on:

  - an #include in src/ of a layer that is not of an earlier tier than the includer's own;
  - an #include of a lower layer whose library the includer does not name in its DEPS;
  - a DEPS entry, target_link_libraries or pf_link_whole naming a library that is not below;
  - a DEPS entry the library includes nothing from;
  - an #include of a third-party library (SDL, yaml-cpp, ...) that the library does not reach
    through its DEPS;
  - in tests/<layer>/, an #include or a linked library of a layer that is not below the tested one;
  - a folder of src/ with sources that is not a layer;
  - a layer's folder inside the folder of a layer that is not below it;
  - a namespace opened in a file of src/<folder> that is neither the layer's (Pebblefen::Board in
    src/board, Pebblefen::Framework::Ui in src/framework/ui, those PF_PLATFORM_NAMESPACES gives a
    platform folder) nor nested in it. Anonymous namespaces, std, namespace aliases and blocks
    that only forward-declare classes of a layer the file may use are allowed anywhere.


Every problem is printed as "file:line: message", naming both layers; the exit code is 1 when
there is one. Usage: check_layers.py [--root REPOSITORY] [--uses | --namespaces-only |
--without-namespaces]
"""
import argparse
import bisect
import collections
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Third-party headers and the CMake targets that bring them. A library including one must link
# the target, directly or through a library it declares.
THIRD_PARTY = [
    (re.compile(r"^SDL2?/|^SDL[_.]"), "PkgConfig::SDL2"),
    (re.compile(r"^yaml-cpp/"), "yaml-cpp"),
    (re.compile(r"^nlohmann/"), "nlohmann_json::nlohmann_json"),
    (re.compile(r"^curl/"), "CURL::libcurl"),
    (re.compile(r"^zip\.h$|^zipconf\.h$"), "libzip::zip"),
    (re.compile(r"^openssl/"), "OpenSSL::Crypto"),
    (re.compile(r"^sqlite3\.h$"), "SQLite::SQLite3"),
    (re.compile(r"^png\.h$"), "pf_png"),
    (re.compile(r"^gtest/|^gmock/"), "GTest::gtest"),
    (re.compile(r"^benchmark/"), "benchmark::benchmark"),
]
# Targets that bring another's headers along.
IMPLIES = {"OpenSSL::SSL": ["OpenSSL::Crypto"], "pf_curl_headers": ["CURL::libcurl"], "GTest::gmock": ["GTest::gtest"],
           "GTest::gtest_main": ["GTest::gtest"], "PkgConfig::SDL2_CORE": ["PkgConfig::SDL2"]}

LAYERS_FILE = os.path.join("cmake", "Layers.cmake")
GAME_NAMESPACE = "Pebblefen"


class Problems:
    def __init__(self, root):
        self.root = root
        self.items = []  # (path, line, message, kind)

    def add(self, path, line, message, kind="order"):
        self.items.append((os.path.relpath(path, self.root), line, message, kind))

    def report(self, out):
        for path, line, message, _ in sorted(self.items):
            print(f"{path}:{line}: {message}", file=out)


def strip_comment(line):
    return line.split("#", 1)[0]


def read_list(path, name, required=True):
    """The words of set(NAME ...) in a CMake file, each with its line."""
    words, inside = [], False
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw)
            if not inside:
                m = re.match(r"\s*set\(\s*" + name + r"\b(.*)", line)
                if not m:
                    continue
                inside, line = True, m.group(1)
            end = line.find(")")
            words += [(word, number) for word in (line if end < 0 else line[:end]).split()]
            if end >= 0:
                return words
    if required:
        raise SystemExit(f"{path}: no set({name} ...) list")
    return words


def within(name, namespace):
    return name == namespace or name.startswith(namespace + "::")


class Layers:
    """PF_LAYERS with its tiers and the namespaces."""

    def __init__(self, root, problems):
        path = os.path.join(root, LAYERS_FILE)
        self.order, self.tier, self.line = [], {}, {}
        for number, (entry, line) in enumerate(read_list(path, "PF_LAYERS")):
            if "" in entry.split("|"):
                problems.add(path, line, f"the tier '{entry}' has an empty place")
            for layer in filter(None, entry.split("|")):
                if layer in self.tier:
                    problems.add(path, line, f"{layer} is listed twice")
                    continue
                self.order.append(layer)
                self.tier[layer] = number
                self.line[layer] = line
        self.platform = {}
        for entry, line in read_list(path, "PF_PLATFORM_NAMESPACES", required=False):
            layer, _, names = entry.partition("=")
            if not layer.startswith("platform/") or layer not in self.tier or not names:
                problems.add(path, line, f"PF_PLATFORM_NAMESPACES: '{entry}' is no folder=Name of a platform layer")
                continue
            self.platform[layer] = names.split(",")
        self.path = path

    def folder(self, layer, base):
        """The folder below `base` (src/ or tests/) holding the layer."""
        return layer

    def folders(self, base):
        return {self.folder(layer, base): layer for layer in self.order}

    def may_use(self, user, used):
        return self.tier[used] < self.tier[user]

    def order_message(self, user, used):
        if self.tier[used] == self.tier[user]:
            return (f"{user} may not use {used}: {used} is a sibling of {user} in its tier of cmake/Layers.cmake, "
                    f"and siblings do not use each other")
        return f"{user} may not use {used}: {used} is not below {user} in cmake/Layers.cmake"

    def namespaces(self, layer):
        """The namespaces of the layer's files (none for a platform folder missing from the table)."""
        if layer.startswith("platform/"):
            return self.platform.get(layer, [])
        return ["::".join([GAME_NAMESPACE] + [part[:1].upper() + part[1:] for part in layer.split("/")])]


def cmake_calls(path):
    """(command, first line, arguments) of every call in a CMakeLists.txt."""
    calls = []
    with open(path, encoding="utf-8") as f:
        lines = [strip_comment(l.rstrip("\n")) for l in f]
    text = "\n".join(lines)
    for m in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\)", text):
        line = text.count("\n", 0, m.start()) + 1
        calls.append((m.group(1), line, m.group(2).split()))
    return calls


class Library:
    def __init__(self, layer, name, cmake_path, line, deps):
        self.layer = layer
        self.name = name
        self.cmake_path = cmake_path
        self.line = line
        self.deps = deps  # [(dep, line)]


def layer_of(path, folders):
    """The layer whose folder holds `path` (relative to src/ or tests/), or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return folders[best] if best is not None else None


def source_files(folder):
    for dirpath, dirnames, files in os.walk(folder):
        dirnames.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(dirpath, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def third_party_target(header):
    for pattern, target in THIRD_PARTY:
        if pattern.search(header):
            return target
    return None


# In a DEPS list, the libraries of every game layer below the library's own
# (pf_subsystem_libraries in cmake/Pebblefen.cmake): the start-up's, which installs each through its generated table.
GAME_LIBRARIES = "${PF_GAME_LIBRARIES}"


def game_layers_below(layer, layers, src):
    return [l for l in layers.order
            if not l.startswith(("platform/", "framework/")) and layers.may_use(layer, l)
            and os.path.exists(os.path.join(src, l, "CMakeLists.txt"))]


def read_libraries(src, layers):
    libraries = {}
    for layer in layers.order:
        path = os.path.join(src, layers.folder(layer, src), "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        for command, line, args in cmake_calls(path):
            if command == "pf_library" and args:
                deps = args[args.index("DEPS") + 1:] if "DEPS" in args else []
                composed = set()
                if GAME_LIBRARIES in deps:
                    deps.remove(GAME_LIBRARIES)
                    composed = {"game_" + l for l in game_layers_below(layer, layers, src)}
                    deps += sorted(composed - set(deps))
                lib = Library(layer, args[0], path, line, [(d, line) for d in deps])
                lib.composed = composed
                libraries[layer] = lib
    return libraries


def closure(library, by_name, seen=None):
    """Every target the library links, directly or through the libraries it declares."""
    seen = set() if seen is None else seen
    for dep, _ in library.deps:
        if dep in seen:
            continue
        seen.add(dep)
        for implied in IMPLIES.get(dep, []):
            seen.add(implied)
        if dep in by_name:
            closure(by_name[dep], by_name, seen)
    return seen


# --- Namespaces -----------------------------------------------------------------------------------

# What may hold a brace or a "namespace" that opens nothing: comments, preprocessor lines (matched
# from the newline before them), string and character literals (raw ones too). Numbers are matched
# whole, so that a digit separator (1'000) starts no character literal. The lookahead lets the
# scan pass over other characters quickly.
NOT_CODE = re.compile(r"""
    (?=[/"'\n\dRuUL])
    (?: //[^\n]*
      | /\*.*?(?:\*/|\Z)
      | (?<![A-Za-z0-9_])(?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s"]{0,16})\(.*?\)(?P=delimiter)"
      | "(?:\\.|[^"\\\n])*"?
      | '(?:\\.|[^'\\\n])*'?
      | \n[ \t]*\#(?:\\\n|[^\n])*
      | (?P<number>(?<![A-Za-z0-9_])\d[\w.']*) )
""", re.S | re.X)


def blank(text):
    return re.sub(r"[^\n]", " ", text)


def strip_code(text):
    """The text with comments, preprocessor lines and string and character literals blanked out;
    newlines stay, so every line keeps its number."""
    code = NOT_CODE.sub(lambda m: m.group(0) if m.group("number") else blank(m.group(0)), "\n" + text)
    return code[1:]


NAMESPACE_HEAD = re.compile(r"(?<![\w:])(?:inline\s+)?namespace\s*"
                            r"(?P<name>[A-Za-z_]\w*(?:\s*::\s*(?:inline\s+)?[A-Za-z_]\w*)*)?\s*$")
EXTERN_C = re.compile(r"^extern$")  # extern "C", its string blanked
FORWARD_DECLARATION = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union)\s+[A-Za-z_]\w*$"
                                 r"|^enum\s+(?:class|struct)\s+[A-Za-z_]\w*\s*:\s*[A-Za-z_][\w:\s]*$")


class Block:
    """A scope while reading a file: a named namespace, one that adds no name (anonymous, extern
    "C"), a brace of anything else, or the file itself."""

    def __init__(self, kind, name="", line=0):
        self.kind = kind  # "file", "namespace", "transparent", "other"
        self.name = name
        self.line = line
        self.content = []  # (line, statement, has a body) at this namespace's own level
        self.children = 0  # named namespaces opened directly inside


def namespace_blocks(text):
    """Every named namespace block of a C++ source, with its full name and what it holds."""
    code = strip_code(text)
    newlines = [m.start() for m in re.finditer("\n", code)]

    def line_at(offset):
        return bisect.bisect_right(newlines, offset - 1) + 1

    def line_of(start, statement):
        return line_at(start + len(statement) - len(statement.lstrip()))

    stack, blocks, start = [Block("file")], [], 0

    def holder():  # the namespace (or the file) a statement at this point belongs to
        return next(b for b in reversed(stack) if b.kind in ("namespace", "file"))

    for brace in re.finditer(r"[{};]", code):
        i, c = brace.start(), brace.group()
        if stack[-1].kind == "other":
            if c == "{":
                stack.append(Block("other"))
            elif c == "}":
                stack.pop()
                start = i + 1
            continue
        statement = code[start:i]
        if c == ";":
            if statement.strip():
                holder().content.append((line_of(start, statement), " ".join(statement.split()), False))
        elif c == "{":
            head = NAMESPACE_HEAD.search(statement)
            if head:
                before = statement[:head.start()]
                if before.strip():  # a macro without a semicolon, say
                    holder().content.append((line_of(start, before), " ".join(before.split()), False))
                if head.group("name") is None:
                    stack.append(Block("transparent"))
                else:
                    parts = [re.sub(r"^inline\s+", "", p.strip()) for p in head.group("name").split("::")]
                    outer = holder()
                    if outer.kind == "namespace":
                        outer.children += 1
                    name = "::".join(([outer.name] if outer.name else []) + parts)
                    block = Block("namespace", name, line_at(start + head.start()))
                    stack.append(block)
                    blocks.append(block)
            elif EXTERN_C.match(" ".join(statement.split())):
                stack.append(Block("transparent"))
            else:
                holder().content.append((line_of(start, statement), " ".join(statement.split()), True))
                stack.append(Block("other"))
        elif len(stack) > 1:
            stack.pop()
        start = i + 1
    return blocks


def check_namespaces(src, layers, folders, problems):
    owners = [(namespace, layer) for layer in layers.order for namespace in layers.namespaces(layer)]
    for layer in layers.order:
        folder = layers.folder(layer, src)
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        own = layers.namespaces(layer)
        if not own:
            problems.add(layers.path, layers.line[layer],
                         f"src/{folder} has no namespace: give it one in PF_PLATFORM_NAMESPACES", "namespace")
            continue
        its = f"its namespace is {' or '.join(own)}"
        for path in source_files(os.path.join(src, folder)):
            if layer_of(os.path.relpath(path, src).replace(os.sep, "/"), folders) != layer:
                continue  # a deeper layer's file
            with open(path, encoding="utf-8", errors="replace") as f:
                blocks = namespace_blocks(f.read())
            for block in blocks:
                name = block.name
                if any(within(name, namespace) for namespace in own) or within(name, "std"):
                    continue
                if block.children and not block.content:
                    continue  # only on the way to namespaces nested in it
                opened = f"namespace {name} opened in src/{folder}"
                named = sorted({owner for namespace, owner in owners if within(name, namespace)},
                               key=lambda l: layers.tier[l])
                definitions = [(line, text) for line, text, body in block.content
                               if body or not FORWARD_DECLARATION.match(text)]
                if definitions and named:
                    line, text = definitions[0]
                    text = text if len(text) <= 60 else text[:57] + "..."
                    message = (f"{opened}: {its}; a block of another layer's namespace holds only forward "
                               f"declarations of classes, not '{text}' (line {line})")
                elif not named:
                    message = f"{opened}: {its}"
                elif not any(layers.may_use(layer, owner) for owner in named):
                    message = f"{opened} forward-declares names of {named[0]}: {layers.order_message(layer, named[0])}"
                else:
                    continue  # forward declarations of a layer below
                problems.add(path, block.line, message, "namespace")


# --- The check ------------------------------------------------------------------------------------

def check(root, namespaces=True, order=True):
    problems = Problems(root)
    layers = Layers(root, problems)
    src = os.path.join(root, "src")
    tests = os.path.join(root, "tests")
    src_folders = layers.folders(src)
    libraries = read_libraries(src, layers)
    problems.used_layers = {layer: set() for layer in libraries}
    problems.libraries = libraries
    if namespaces:
        check_namespaces(src, layers, src_folders, problems)
    if not order:
        return problems
    by_name = {lib.name: lib for lib in libraries.values()}
    layer_of_library = {lib.name: lib.layer for lib in libraries.values()}
    used_layers = problems.used_layers

    def check_links(cmake_path, layer, names_lines, what):
        for name, line in names_lines:
            used = layer_of_library.get(name)
            if used is not None and used != layer and not layers.may_use(layer, used):
                problems.add(cmake_path, line, f"{what} links {name}: {layers.order_message(layer, used)}")

    # Links declared in src/: every library's DEPS and the folders' own programs.
    for layer, lib in libraries.items():
        check_links(lib.cmake_path, layer, lib.deps, lib.name)
        for command, line, args in cmake_calls(lib.cmake_path):
            if command in ("target_link_libraries", "pf_link_whole") and args:
                names = [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
                check_links(lib.cmake_path, layer, [(n, line) for n in names], args[0])

    # Folders of src/ with sources that are not layers.
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, src).replace(os.sep, "/")
        if rel != "." and layer_of(rel, src_folders) is None and any(f.endswith(SOURCE_SUFFIXES) for f in files):
            problems.add(os.path.join(dirpath, sorted(files)[0]), 1,
                         f"src/{rel} is not a layer: add it to PF_LAYERS in cmake/Layers.cmake")

    # A layer's folder inside another's: only inside the folders of layers below it.
    for folder, layer in src_folders.items():
        if folder != layer or not os.path.isdir(os.path.join(src, folder)):
            continue  # not written yet
        for outer_folder, outer in src_folders.items():
            if folder.startswith(outer_folder + "/") and not layers.may_use(layer, outer):
                at = os.path.join(src, folder, "CMakeLists.txt")
                at = at if os.path.exists(at) else next(source_files(os.path.join(src, folder)), layers.path)
                problems.add(at, 1 if at != layers.path else layers.line[layer],
                             f"src/{folder} lies inside src/{outer_folder}, but {layer} is not above {outer} in "
                             f"cmake/Layers.cmake: a layer's folder lies only inside folders of layers below it")

    # Includes in src/.
    for layer in layers.order:
        folder = os.path.join(src, layers.folder(layer, src))
        if not os.path.isdir(folder):
            continue
        lib = libraries.get(layer)
        declared = {d for d, _ in lib.deps} if lib else set()
        reached = closure(lib, by_name) if lib else set()
        for path in source_files(folder):
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if layer_of(rel, src_folders) != layer:
                continue  # a deeper layer's file
            for line, angled, header in includes(path):
                if angled:
                    target = third_party_target(header)
                    if target and target not in reached:
                        name = lib.name if lib else f"src/{layers.folder(layer, src)}"
                        problems.add(path, line, f"#include <{header}>: {layer} uses {target}, but {name} does not "
                                                 f"link it (add it to DEPS in src/{layers.folder(layer, src)}"
                                                 f"/CMakeLists.txt)")
                    continue
                if not os.path.exists(os.path.join(src, header)):
                    continue  # a header next to the file, or a generated one
                used = layer_of(header, src_folders)
                if used is None or used == layer:
                    continue
                if not layers.may_use(layer, used):
                    problems.add(path, line, f'#include "{header}": {layers.order_message(layer, used)}')
                    continue
                if layer in used_layers:
                    used_layers[layer].add(used)
                used_lib = libraries.get(used)
                if lib and used_lib and used_lib.name not in declared:
                    problems.add(path, line, f'#include "{header}": {layer} uses {used}, but {lib.name} does not '
                                             f'link {used_lib.name} (add it to DEPS in '
                                             f'src/{layers.folder(layer, src)}/CMakeLists.txt)')

    # Declared libraries a layer includes nothing from.
    for layer, lib in libraries.items():
        for dep, line in lib.deps:
            used = layer_of_library.get(dep)
            if dep in getattr(lib, "composed", ()):
                continue  # the generated table of subsystems includes each
            if used is not None and used not in used_layers[layer] and layers.may_use(layer, used):
                problems.add(lib.cmake_path, line, f"{lib.name} links {dep}, but {layer} includes nothing "
                                                   f"from {used}: take it out of DEPS")

    # tests/<layer>/: the tests of a layer use that layer and those below it.
    test_folders = layers.folders(tests)
    for layer in layers.order:
        folder = os.path.join(tests, layers.folder(layer, tests))
        if not os.path.isdir(folder):
            continue
        cmake_path = os.path.join(folder, "CMakeLists.txt")
        if os.path.exists(cmake_path):
            for command, line, args in cmake_calls(cmake_path):
                if command in ("pf_test", "target_link_libraries", "pf_link_whole") and args:
                    names = [a for a in args[1:] if a not in ("LIBS", "PRIVATE", "PUBLIC", "INTERFACE")]
                    for name in names:
                        used = layer_of_library.get(name)
                        if used is not None and used != layer and not layers.may_use(layer, used):
                            problems.add(cmake_path, line, f"the tests of {layer} link {name}: "
                                                           f"{layers.order_message(layer, used)}")
        for path in source_files(folder):
            rel = os.path.relpath(path, tests).replace(os.sep, "/")
            if layer_of(rel, test_folders) != layer:
                continue
            for line, angled, header in includes(path):
                if angled:
                    continue
                if os.path.exists(os.path.join(src, header)):
                    used = layer_of(header, src_folders)
                elif os.path.exists(os.path.join(tests, header)):
                    used = layer_of(header, test_folders)  # another folder's test support
                else:
                    continue
                if used is not None and used != layer and not layers.may_use(layer, used):
                    problems.add(path, line, f'#include "{header}": the tests of {layers.order_message(layer, used)}')
    return problems


def print_uses(problems, out):
    """The libraries each layer's sources include from: what its DEPS should name."""
    for layer, lib in problems.libraries.items():
        used = sorted(problems.libraries[u].name for u in problems.used_layers[layer] if u in problems.libraries)
        print(f"{lib.name}: {' '.join(used)}", file=out)


def print_namespace_counts(problems, out):
    """How many namespace problems each folder of src/ has, and in how many files."""
    blocks, files = collections.Counter(), collections.defaultdict(set)
    for path, _, message, kind in problems.items:
        if kind != "namespace":
            continue
        m = re.search(r" opened in (src/[^\s:]+)", message)
        folder = m.group(1) if m else os.path.dirname(path)
        blocks[folder] += 1
        files[folder].add(path)
    for folder in sorted(blocks):
        print(f"{folder}: {blocks[folder]} namespace(s) in {len(files[folder])} file(s)", file=out)
    total_files = len(set().union(*files.values())) if files else 0
    print(f"namespaces: {sum(blocks.values())} problem(s) in {total_files} file(s)", file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                        help="the repository (default: the one holding this script)")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--uses", action="store_true",
                       help="print the libraries each library's sources include from, and stop")
    which.add_argument("--namespaces-only", action="store_true",
                       help="check the namespaces alone, and count their problems per folder")
    which.add_argument("--without-namespaces", action="store_true",
                       help="check everything but the namespaces")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    problems = check(root, namespaces=not (args.uses or args.without_namespaces), order=not args.namespaces_only)
    if args.uses:
        print_uses(problems, sys.stdout)
        return 0
    if problems.items:
        problems.report(sys.stderr)
        if args.namespaces_only:
            print_namespace_counts(problems, sys.stderr)
        print(f"layers: {len(problems.items)} problem(s); the order is in cmake/Layers.cmake", file=sys.stderr)
        return 1
    print("layers: every include, link and namespace follows cmake/Layers.cmake" if not args.without_namespaces
          else "layers: every include and link follows cmake/Layers.cmake")
    return 0


if __name__ == "__main__":
    sys.exit(main())
