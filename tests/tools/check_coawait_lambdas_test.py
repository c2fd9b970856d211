"""The co_await lambda check (tools/lint/check_coawait_lambdas.py) on small sources: a lambda
written inside a co_await expression is a fault wherever it sits in the expression; a named one,
one in a comment or a string, and one after the expression's end are not."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "lint", "check_coawait_lambdas.py")
spec = importlib.util.spec_from_file_location("check_coawait_lambdas", CHECK)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

CASES = [
    ("a capturing lambda as an argument", "co_await Run(id, [weak] { Go(weak); });", [1]),
    ("a lambda with parameters", "co_await Each(list, [this](int i) { Use(i); });", [1]),
    ("a mutable lambda on the next line", "auto r = co_await When(\n  [n]() mutable { return ++n; });", [1]),
    ("a lambda with a return type", "co_await Pick([&](int a) -> bool { return a; });", [1]),
    ("a named lambda passed on", "auto done = [weak] { Go(weak); };\nco_await Run(id, std::move(done));", []),
    ("a lambda in a comment", "// co_await Run([weak] { Go(weak); });\nco_await Run(done);", []),
    ("a lambda in a string", 'co_await Say("[x] { y; }");', []),
    ("a lambda after the expression", "co_await Wait(1.0);\nauto f = [n] { return n; };", []),
    ("an index, not a lambda", "co_await Play(items[i], {1, 2});", []),
]


class CoAwaitLambdas(unittest.TestCase):
    def test_cases(self):
        for name, source, lines in CASES:
            with self.subTest(name):
                self.assertEqual(list(check.faults(source)), lines)


if __name__ == "__main__":
    unittest.main()
