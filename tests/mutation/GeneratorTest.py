"""The mutation check's generator: the same seed draws the same mutants, each changes one site
and nothing else, a test's or a tool's source is never drawn, and what only looks like an
operator (a comment, a string, an include, a template's brackets, a stream) is no site."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # nothing left in the checkout's scripts/
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import mutation_check as mc  # noqa: E402

PROGRAM = """#include <vector>
#include "a/Thing.h"
#define LIMIT(x) ((x) < 3 && (x) > 1)
namespace kw {
// i < n && j > m, a comment
bool Within(const std::vector<int>& v, int n)
{
    const char* text = "a < b || c == d; return 1;";
    std::optional<std::pair<int, int>> pair;
    qDebug() << n >> 2;
    Log(n);
    if (v.size() > 3 && n <= 100)
        return true;
    return n != 0;
}
}
"""


def sites_of(text: str, name: str = "a/Thing.cpp"):
    return [(s.operator, text[s.start:s.end], s.replacement) for s in mc.find_sites(name, text)]


class Generator(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = Path(self.scratch.name)
        files = ["lib/Code.cpp", "tests/lib/CodeTest.cpp", "tools/Tool.cpp", "lib/fuzz/CodeFuzz.cpp"]
        for name in files:
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_text(PROGRAM, encoding="utf-8")
        self.sources = mc.library_sources({"lib": [], "tests": [], "tools": []}, files)

    def tearDown(self):
        self.scratch.cleanup()

    def draw(self, seed):
        return [(s.file, s.start, s.end, s.replacement) for s in mc.draw_sites(seed, "lib", self.sources["lib"],
                                                                              self.root)]

    def test_the_same_seed_draws_the_same_mutants_and_another_seed_others(self):
        self.assertEqual(self.draw(7), self.draw(7))
        self.assertNotEqual(self.draw(7), self.draw(8))
        self.assertEqual(sorted(self.draw(7)), sorted(self.draw(8)), "every site once, in another order")

    def test_only_the_programs_sources_are_drawn(self):
        self.assertEqual(self.sources["lib"], ["lib/Code.cpp"], "no test, tool or fuzzing harness")
        self.assertEqual(self.sources["tests"], [])
        self.assertEqual(self.sources["tools"], [])
        self.assertTrue(all(file == "lib/Code.cpp" for file, *_ in self.draw(7)))

    def test_every_mutant_changes_exactly_one_site(self):
        text = PROGRAM
        for site in mc.draw_sites(3, "lib", self.sources["lib"], self.root):
            changed = mc.mutated_text(site, text)
            self.assertNotEqual(changed, text)
            head = len(text[:site.start])
            tail = len(text) - site.end
            self.assertEqual(changed[:head], text[:head])
            self.assertEqual(changed[len(changed) - tail:], text[site.end:])

    def test_what_only_looks_like_an_operator_is_no_site(self):
        found = sites_of(PROGRAM)
        self.assertCountEqual(found, [
            ("relational", ">", ">="),
            ("constant", "3", "4"), ("constant", "3", "2"),
            ("logical", "&&", "||"),
            ("relational", "<=", "<"),
            ("constant", "100", "101"), ("constant", "100", "99"),
            ("negated-condition", "v.size() > 3 && n <= 100", "!(v.size() > 3 && n <= 100)"),
            ("return-default", "true", "{}"),
            ("return-default", "n != 0", "{}"),
            ("equality", "!=", "=="),
            ("constant", "0", "1"),
            ("call-removed", "Log(n);", ""),
            # The stream's operand stays: only its operators are no sites.
            ("constant", "2", "3"), ("constant", "2", "1"),
        ])

    def test_sites_in_the_cases_that_matter(self):
        cases = [
            ("void F() { if (a < b) G(); }", [("relational", "<", "<="), ("negated-condition", "a < b", "!(a < b)")]),
            ("void F() { auto x = static_cast<int>(y); }", []),
            ("void F(T&& t, auto&& u) { Use(std::move(t)); }", [("call-removed", "Use(std::move(t));", "")]),
            ("void F() { if (a && b) return; }", [("logical", "&&", "||"), ("negated-condition", "a && b",
                                                                            "!(a && b)")]),
            ("void F() { x = R\"(a < b)\" ; y = 'x'; }", []),
            ("bool operator<(const A& a, const B& b) { return a.x == b.x; }",
             [("return-default", "a.x == b.x", "{}"), ("equality", "==", "!=")]),
            ("int F() { return 0x1F; }", [("constant", "0x1F", "0x20"), ("constant", "0x1F", "0x1e"),
                                          ("return-default", "0x1F", "{}")]),
            ("class A { virtual void F() = 0; };", []),
            ("void F() { if (const int n = G(); n > 0) H(); }", [("relational", ">", ">="), ("constant", "0", "1")]),
            ("void F() { Q_ASSERT(a < b); }", [("relational", "<", "<=")]),
            ("struct S { S(int a); int b = 1; };", [("constant", "1", "2"), ("constant", "1", "0")]),
        ]
        for code, expected in cases:
            with self.subTest(code=code):
                self.assertCountEqual(sites_of(code), expected)

    def test_an_equivalence_note_is_matched_by_the_file_name_and_both_lines(self):
        note = self.root / "equivalent.txt"
        note.write_text("# a note\nfile: cli/Moved.cpp\n<<<\n    if (a  < b)\n===\n    if (a <= b)\n>>>\n"
                        "why: both ends meet.\n", encoding="utf-8")
        self.assertEqual(mc.read_equivalents(note), {("Moved.cpp", "if (a < b)", "if (a <= b)"): "both ends meet."})
        note.write_text("file: a/B.cpp\n<<<\n    Flush();\n===\n\n>>>\nwhy: nothing is buffered.\n", encoding="utf-8")
        self.assertEqual(mc.read_equivalents(note), {("B.cpp", "Flush();", ""): "nothing is buffered."},
                         "a statement removed leaves its line empty")


if __name__ == "__main__":
    unittest.main()
