#!/usr/bin/env python3
"""Fails on a lambda written inside a co_await expression.

g++ 12 destroys a lambda temporary made inside a co_await operand twice: a lambda that captures a
shared pointer then releases its reference one time too many, and the object is freed under a
later holder. Name the lambda in a statement of its own before the co_await, and pass the name.

Usage: check_coawait_lambdas.py [ROOT...]   (default: the project's src/)
Prints FILE:LINE for each fault and exits 1 when there is one.
"""
import pathlib
import re
import sys

LAMBDA = re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>,\s*&]+)?\s*\{")


def strip_comments_and_strings(text):
    """Blanks comments and string/char literals, keeping line breaks (and so line numbers)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def faults(text):
    code = strip_comments_and_strings(text)
    for m in re.finditer(r"\bco_await\b", code):
        depth, j = 0, m.end()
        while j < len(code):
            ch = code[j]
            if ch in "({[":
                depth += 1
            elif ch in ")}]":
                if depth == 0:
                    break
                depth -= 1
            elif ch == ";" and depth == 0:
                break
            j += 1
        if LAMBDA.search(code[m.end():j]):
            yield code.count("\n", 0, m.start()) + 1


def main(argv):
    roots = [pathlib.Path(a) for a in argv[1:]] or [pathlib.Path(__file__).resolve().parents[2] / "src"]
    found = 0
    for root in roots:
        files = [root] if root.is_file() else sorted(root.rglob("*.cpp")) + sorted(root.rglob("*.h"))
        for path in files:
            for line in faults(path.read_text(encoding="utf-8", errors="replace")):
                print(f"{path}:{line}: a lambda inside a co_await expression (name it in a statement before)")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
