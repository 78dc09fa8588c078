#!/usr/bin/env python3
"""The suite's strength, measured: each mutant of tests/mutation/mutants.txt is put into a copy
of the source tree (build-mutation/), built there and tested. A mutant is killed when a test
fails, survived when every test passes, and no longer applicable when its original lines are
no longer in the file. scripts/mutation-check.sh runs this; docs/development.md says when.

By default only the tests that can see the mutated folder run: the tests of that folder and of
every folder whose library links it, from the layering table in the top CMakeLists.txt.
--all-tests runs the whole suite for each mutant."""

import argparse
import json
import tempfile
import xml.etree.ElementTree as ElementTree
import os
import random
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Tests that see no folder's logic of their own (the layering check reads sources only) or take
# minutes (the package builds): only with --all-tests.
WHOLE_SUITE_ONLY = {"layering_includes", "packaging_install", "packaging_deb"}
# Tests that fail by design while a mutant is in: never run for one.
NEVER_FOR_A_MUTANT = {"mutants_apply"}
# Test folders that belong to no library: what they link.
TEST_FOLDER_USES = {"tools": ["bench"], "packaging": ["bench"]}
# GoogleTest programs that ctest runs whole, as one test; a mutant's focus narrows only these.
WHOLE_GTEST_PROGRAMS = {"collector_tests"}
# A CMake regular expression that compiles too big matches nothing, silently (one of all 522
# names, about 49,000 characters, did); chunks of about 10,000 characters are safe.
REGEX_BUDGET = 60000
# What gtest_discover_tests appends to the name of a parameterised case.
PARAMETER_SUFFIX = "  # GetParam() = "


def clean_environment() -> dict[str, str]:
    """The environment for ctest and the test programs without GoogleTest's own variables: a
    GTEST_FILTER in ctest's environment narrows the test discovery at test time, and the
    narrowed list stays cached until the program is built again."""
    return {k: v for k, v in os.environ.items() if not k.startswith("GTEST_")}


@dataclass
class Mutant:
    ident: str
    file: str
    sees: str = ""
    equivalent: str = ""
    focus: str = ""
    original: str = ""
    changed: str = ""
    line: int = 0
    result: str = ""
    seconds: float = 0.0
    detail: str = field(default="", repr=False)
    kills: list[str] = field(default_factory=list)


def read_mutants(path: Path) -> list[Mutant]:
    """Blocks of: '== id', 'file:', 'sees:', optional 'equivalent:', then the original lines
    between '<<<' and '===' and the changed lines between '===' and '>>>'."""
    mutants: list[Mutant] = []
    current = None
    section = None
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        if section in ("original", "changed"):
            if line == "===" and section == "original":
                section = "changed"
            elif line == ">>>" and section == "changed":
                section = None
            else:
                setattr(current, section, getattr(current, section) + line + "\n")
            continue
        if line.startswith("== "):
            current = Mutant(ident=line[3:].strip(), file="", line=number)
            mutants.append(current)
        elif line == "<<<" and current:
            section = "original"
        elif current and re.match(r"^(file|sees|equivalent|focus):", line):
            key, value = line.split(":", 1)
            setattr(current, key, value.strip())
        elif line.strip() and not line.startswith("#"):
            sys.exit(f"{path}:{number}: unexpected line: {line}")
    seen = set()
    for m in mutants:
        if not m.file or not m.original or m.original == m.changed:
            sys.exit(f"{path}:{m.line}: mutant {m.ident} needs a file, original lines and different changed lines")
        if m.ident in seen:
            sys.exit(f"{path}:{m.line}: mutant {m.ident} listed twice")
        seen.add(m.ident)
    return mutants


def check_list(mutants: list[Mutant]) -> int:
    """0 when every mutant can be put in as it stands; otherwise names each one that cannot, so
    that a change to the code renews the mutant's block with it instead of hours later."""
    stale = []
    for m in mutants:
        path = ROOT / m.file
        text = path.read_text(encoding="utf-8") if path.is_file() else None
        if text is None:
            stale.append(f"{m.ident}: {m.file} not found")
        elif text.count(m.original) != 1:
            where = "not found" if m.original not in text else "found more than once"
            stale.append(f"{m.ident}: its original lines are {where} in {m.file}")
    for line in stale:
        print(line, file=sys.stderr)
    print(f"{len(mutants) - len(stale)} of {len(mutants)} mutants apply")
    return 1 if stale else 0


# ----- Mutants generated by rule ---------------------------------------------------------------
# Beside the hand-written list: a fixed set of operators applied at sites drawn at random, with a
# seed that is printed, a fixed number per library, from the program's own sources (a library's
# .cpp files; never tests/ or tools/). A site is keyed by its file and its line's text, so that an
# equivalence note follows the code, not a line number.

OPERATORS = ("relational", "equality", "logical", "negated-condition", "constant", "call-removed",
             "return-default")
PER_LIBRARY = 6
EQUIVALENT_FILE = ROOT / "tests/mutation/equivalent.txt"
TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delimiter>[^(\s"]{0,16})\(.*?\)(?P=delimiter)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?[0-9](?:[eEpP][+-]|[0-9a-zA-Z_.']|'(?=[0-9a-fA-F]))*)
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct><=>|->\*|<<=|>>=|\.\.\.|->|<<|>>|<=|>=|==|!=|&&|\|\||\+\+|--|::|[-+*/%&|^=]=|.)
""", re.S | re.X)
INTEGER = re.compile(r"^(0|[1-9][0-9']*|0[xX][0-9a-fA-F']+)([uUlLzZ]*)$")
KEYWORDS = {"alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "co_await",
            "co_return", "co_yield", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
            "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit",
            "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
            "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "private", "protected",
            "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
            "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
            "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned",
            "using", "virtual", "void", "volatile", "while"}
TYPE_WORDS = {"auto", "bool", "char", "double", "float", "int", "long", "short", "unsigned", "signed", "void",
              "const", "size_t", "qint64", "quint64", "qsizetype", "uint64_t", "int64_t", "uint32_t"}
# Calls that do nothing in a release build, or only keep the compiler quiet: never removed.
NO_EFFECT_CALLS = {"Q_ASSERT", "Q_ASSERT_X", "assert", "Q_UNUSED", "static_assert", "Q_DECLARE_TR_FUNCTIONS",
                   "Q_OBJECT", "Q_DISABLE_COPY", "Q_DISABLE_COPY_MOVE", "Q_DECLARE_METATYPE"}
# Returned values that already are their type's default.
DEFAULT_VALUES = {"{}", "false", "0", "nullptr", "std::nullopt", "QString()", "0.0", "{ }"}
OPENING = {"(": ")", "[": "]", "{": "}"}
# A brace after one of these opens a block of statements (a body, a compound statement).
BLOCK_AFTER = {")", "]", "else", "do", "try", "const", "noexcept", "override", "final", "mutable"}


@dataclass
class Token:
    kind: str
    text: str
    start: int
    end: int


def tokens_of(text: str) -> list[Token]:
    """C++ tokens without comments, white space and preprocessor lines (an #include's <...>, a
    macro's body), with string, character and raw string literals as one token each."""
    found: list[Token] = []
    position = 0
    line_start = True
    while position < len(text):
        if line_start:
            m = re.match(r"[ \t]*#", text[position:position + 200])
            if m:
                # The directive with its continuation lines; a comment in it ends with it.
                end = position
                while True:
                    newline = text.find("\n", end)
                    if newline < 0:
                        end = len(text)
                        break
                    if text[newline - 1] != "\\":
                        end = newline
                        break
                    end = newline + 1
                position = end
                continue
        m = TOKEN.match(text, position)
        kind = m.lastgroup if m.lastgroup != "delimiter" else "raw"
        if kind not in ("space", "comment"):
            found.append(Token(kind, m.group(), m.start(), m.end()))
            line_start = False
        elif "\n" in m.group():
            line_start = True
        position = m.end()
    return found


@dataclass
class Site:
    file: str
    operator: str
    start: int
    end: int
    replacement: str
    line: int = 0
    original_line: str = ""
    changed_line: str = ""
    occurrence: int = 0

    def key(self) -> tuple:
        return (self.file, self.original_line, self.changed_line, self.occurrence)


def template_brackets(tokens: list[Token]) -> tuple[set[int], set[int]]:
    """The indices of the '<' and '>' (or '>>') that enclose template arguments, and of every
    token between them: '<' after a name whose matching '>' comes before anything that ends an
    expression's comparison ('&&', ';', '{', an unbalanced ')')."""
    brackets: set[int] = set()
    inside: set[int] = set()
    stoppers = {";", "{", "}", "&&", "||", "==", "!=", "?", "<=", ">=", "return"}
    for index, token in enumerate(tokens):
        if token.text != "<" or index == 0 or index in brackets:
            continue
        before = tokens[index - 1]
        if before.kind != "ident" or before.text == "operator":
            continue
        depth, parens, close = 1, 0, None
        for j in range(index + 1, min(len(tokens), index + 200)):
            text = tokens[j].text
            if text in stoppers:
                break
            if text in ("(", "["):
                parens += 1
            elif text in (")", "]"):
                parens -= 1
                if parens < 0:
                    break
            elif parens == 0 and text == "<":
                depth += 1
            elif parens == 0 and text in (">", ">>"):
                depth -= 1 if text == ">" else 2
                if depth <= 0:
                    close = j
                    break
        if close is None:
            continue
        after = tokens[close + 1].text if close + 1 < len(tokens) else ";"
        if before.text != "template" and not (after in ("(", ")", "::", "{", ",", ";", ">", ">>", "&", "&&", "*",
                                                        "...", "[", "=", ":") or tokens[close + 1].kind == "ident"):
            continue
        brackets.update((index, close))
        inside.update(range(index + 1, close))
    return brackets, inside


def find_sites(file: str, text: str) -> list[Site]:
    """Every place in one source file where an operator applies."""
    tokens = tokens_of(text)
    brackets, in_template = template_brackets(tokens)
    sites: list[Site] = []

    def add(operator: str, start: int, end: int, replacement: str):
        sites.append(Site(file, operator, start, end, replacement))

    def text_of(i: int) -> str:
        return tokens[i].text if 0 <= i < len(tokens) else ""

    def matching(i: int) -> int:
        """The index of the bracket closing the one at i, or -1."""
        opening, closing, depth = tokens[i].text, OPENING[tokens[i].text], 0
        for j in range(i, len(tokens)):
            if tokens[j].text == opening:
                depth += 1
            elif tokens[j].text == closing:
                depth -= 1
                if depth == 0:
                    return j
        return -1

    # Which braces open blocks of statements, and at which paren depth each token stands.
    stack: list[tuple[bool, int]] = []  # (a block?, paren depth at its opening)
    parens = 0
    statement_level: list[bool] = []
    for i, token in enumerate(tokens):
        in_block = bool(stack) and stack[-1][0] and stack[-1][1] == parens
        statement_level.append(in_block)
        if token.text in ("(", "["):
            parens += 1
        elif token.text in (")", "]"):
            parens -= 1
        elif token.text == "{":
            before = text_of(i - 1)
            block = before in BLOCK_AFTER or (before in (";", "{", "}", ":") and in_block)
            stack.append((block, parens))
        elif token.text == "}" and stack:
            stack.pop()

    for i, token in enumerate(tokens):
        t = token.text
        before, after = text_of(i - 1), text_of(i + 1)
        if before == "operator":
            continue
        if t in ("<", ">") and i not in brackets and i not in in_template:
            add("relational", token.start, token.end, t + "=")
        elif t in ("<=", ">="):
            add("relational", token.start, token.end, t[0])
        elif t in ("==", "!="):
            add("equality", token.start, token.end, "!=" if t == "==" else "==")
        elif t == "||" or (t == "&&" and is_logical_and(tokens, i, brackets)):
            add("logical", token.start, token.end, "&&" if t == "||" else "||")
        elif t in ("if", "while") and after == "(" and text_of(i + 2) not in ("auto", "const"):
            close = matching(i + 1)
            inner = range(i + 2, close)
            # Not a condition with an init-statement or a declaration ('if (T* p = f())').
            if close > i + 2 and not any(tokens[j].text in (";", "=") for j in inner):
                start, end = tokens[i + 2].start, tokens[close - 1].end
                add("negated-condition", start, end, "!(" + text[start:end] + ")")
        elif token.kind == "number" and i not in in_template and INTEGER.match(t):
            if before == "=" and text_of(i - 2) in (")", "const", "override") and after == ";":
                continue  # a pure virtual function's "= 0"
            digits, suffix = INTEGER.match(t).groups()
            value = int(digits.replace("'", ""), 0)
            written = hex if digits[:2] in ("0x", "0X") else str
            add("constant", token.start, token.end, f"{written(value + 1)}{suffix}")
            if value > 0:
                add("constant", token.start, token.end, f"{written(value - 1)}{suffix}")
        elif t == "return" and statement_level[i] and after != ";":
            end = i + 1
            depth = 0
            while end < len(tokens) and not (depth == 0 and tokens[end].text == ";"):
                depth += tokens[end].text in OPENING
                depth -= tokens[end].text in OPENING.values()
                end += 1
            value = text[tokens[i + 1].start:tokens[end - 1].end]
            if end < len(tokens) and re.sub(r"\s+", "", value) not in {v.replace(" ", "") for v in DEFAULT_VALUES}:
                add("return-default", tokens[i + 1].start, tokens[end - 1].end, "{}")
        if token.kind == "ident" and statement_level[i] and before in (";", "{", "}"):
            last = call_statement_end(tokens, i, brackets)
            if last is not None:
                add("call-removed", token.start, tokens[last].end, "")

    # Each site with its line before and after, and its number among equal keys.
    seen: dict[tuple, int] = {}
    for site in sites:
        line_start = text.rfind("\n", 0, site.start) + 1
        line_end = text.find("\n", site.end)
        line_end = len(text) if line_end < 0 else line_end
        site.line = text.count("\n", 0, site.start) + 1
        site.original_line = " ".join(text[line_start:line_end].split())
        site.changed_line = " ".join((text[line_start:site.start] + site.replacement + text[site.end:line_end]).split())
        base = (site.file, site.original_line, site.changed_line)
        site.occurrence = seen.get(base, 0)
        seen[base] = site.occurrence + 1
    return sites


def is_logical_and(tokens: list[Token], i: int, brackets: set[int]) -> bool:
    """'&&' between two operands, not an rvalue reference ('Type&& name', 'auto&&', 'T&&)')."""
    before, after = tokens[i - 1], tokens[i + 1] if i + 1 < len(tokens) else tokens[i]
    if after.text in (")", ",", ">", "...", "=", ";") or before.text in TYPE_WORDS or (i - 1) in brackets:
        return False
    follow = tokens[i + 2].text if i + 2 < len(tokens) else ";"
    type_like = before.kind == "ident" and (before.text[0].isupper() or before.text in TYPE_WORDS)
    return not (type_like and after.kind == "ident" and follow in (",", ")", "=", ";", "{", ":"))


def call_statement_end(tokens: list[Token], i: int, brackets: set[int]) -> int | None:
    """The index of the ';' ending a statement that only calls a function ('f(x);',
    'a.b().c(y);', 'ns::g(z);'), beginning at i; None for anything else."""
    if tokens[i].text in KEYWORDS - {"this"} or tokens[i].text in NO_EFFECT_CALLS:
        return None
    j, called, expect_name = i, False, True
    while j < len(tokens):
        t = tokens[j]
        if expect_name:
            if t.kind != "ident" or (t.text in KEYWORDS and t.text not in ("this", "emit")):
                return None
            expect_name = t.text == "emit"
            j += 1
            continue
        if t.text in ("::", ".", "->"):
            expect_name = True
            j += 1
        elif t.text == "<" and j in brackets:
            depth = 0
            while j < len(tokens):
                depth += tokens[j].text == "<"
                depth -= {">": 1, ">>": 2}.get(tokens[j].text, 0)
                j += 1
                if depth <= 0:
                    break
        elif t.text == "(":
            depth = 0
            while j < len(tokens):
                depth += tokens[j].text == "("
                depth -= tokens[j].text == ")"
                j += 1
                if depth == 0:
                    break
            called = True
        elif t.text == ";":
            return j if called and tokens[j - 1].text == ")" else None
        else:
            return None
    return None


def library_sources(uses: dict[str, list[str]], files: list[str] | None = None) -> dict[str, list[str]]:
    """library folder -> its .cpp files that exist now, from git's list (tests, tools and the
    fuzzing harnesses are no library's)."""
    if files is None:
        listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard", "*.cpp"],
                                cwd=ROOT, check=True, capture_output=True).stdout.decode()
        files = [f for f in listed.split("\0") if f and (ROOT / f).is_file()]
    sources: dict[str, list[str]] = {folder: [] for folder in uses}
    for file in sorted(files):
        # The fuzzing harnesses beside a library (collector/fuzz/) are tools, not the program.
        if not file.endswith(".cpp") or file.split("/")[0] in ("tests", "tools") or "/fuzz/" in file:
            continue
        matches = [f for f in uses if file.startswith(f + "/")]
        if matches:
            sources[max(matches, key=len)].append(file)
    return sources


def draw_sites(seed: int, library: str, files: list[str], root: Path = ROOT):
    """The library's sites in the order the seed draws them: an operator chosen first (each of
    those with sites in the library equally likely), then one of its sites. The same seed and
    the same sources give the same order; a site that does not build is skipped by the caller,
    which takes the next."""
    pools: dict[str, list[Site]] = {}
    for file in files:
        for site in find_sites(file, (root / file).read_text(encoding="utf-8")):
            pools.setdefault(site.operator, []).append(site)
    rng = random.Random(f"{seed}/{library}")
    while True:
        operators = [op for op in OPERATORS if pools.get(op)]
        if not operators:
            return
        pool = pools[rng.choice(operators)]
        yield pool.pop(rng.randrange(len(pool)))


def mutated_text(site: Site, text: str) -> str:
    return text[:site.start] + site.replacement + text[site.end:]


def read_equivalents(path: Path = EQUIVALENT_FILE) -> dict[tuple, str]:
    """Blocks of 'file:', the original line after '<<<', the changed line after '===', '>>>',
    and 'why:' one sentence; lines compared with their white space squeezed."""
    notes: dict[tuple, str] = {}
    if not path.is_file():
        return notes
    block: dict[str, str] = {}
    section = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if section:
            block[section] = " ".join(line.split())
            section = None
            continue
        if line.startswith("file:"):
            block = {"file": line[5:].strip()}
        elif line == "<<<":
            section = "original"
        elif line == "===":
            section = "changed"
        elif line.startswith("why:"):
            # The changed line is empty where a statement alone on its line was removed.
            if not block.get("file") or not block.get("original") or "changed" not in block or not line[4:].strip():
                sys.exit(f"{path}:{number}: an equivalence needs a file, both lines and a reason")
            notes[(Path(block["file"]).name, block["original"], block["changed"])] = line[4:].strip()
        elif line.strip() and line not in (">>>",) and not line.startswith("#"):
            sys.exit(f"{path}:{number}: unexpected line: {line}")
    return notes


def layering() -> dict[str, list[str]]:
    """folder -> the folders its library uses, from the table in the top CMakeLists.txt."""
    uses: dict[str, list[str]] = {}
    names: dict[str, str] = {}
    pattern = re.compile(r"^#\s+kw_(\w+)\s+([\w/]+)/\s.*?(?:->\s*(.*))?$")
    for line in (ROOT / "CMakeLists.txt").read_text(encoding="utf-8").splitlines():
        m = pattern.match(line)
        if not m:
            continue
        library, folder, used = m.groups()
        names[library] = folder
        uses[folder] = [u.strip() for u in (used or "").split(",") if u.strip().islower()]
    return {folder: [names.get(u, u) for u in used] for folder, used in uses.items()}


def folder_of(file: str, folders) -> str:
    matches = [f for f in folders if file.startswith(f + "/")]
    if not matches:
        sys.exit(f"{file}: in no folder of the layering table")
    return max(matches, key=len)


def test_folder_includes(uses: dict[str, list[str]], root: Path = ROOT) -> dict[str, set[str]]:
    """test folder -> the library folders whose headers its tests include: a test of the
    history dialog that drives the main window sees app/ although historyview/ does not link it."""
    seen: dict[str, set[str]] = {}
    pattern = re.compile(r'^\s*#\s*include\s+"([a-z]+(?:/[a-z]+)*)/[A-Za-z0-9_]+\.h"', re.M)
    for path in sorted((root / "tests").rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        folder = path.relative_to(root / "tests").parts[0]
        for included in pattern.findall(path.read_text(encoding="utf-8", errors="replace")):
            matches = [f for f in uses if (included + "/").startswith(f + "/")]
            if matches:
                seen.setdefault(folder, set()).add(max(matches, key=len))
    return seen


def seeing_test_folders(folder: str, uses: dict[str, list[str]], includes: dict[str, set[str]] | None = None) -> set[str]:
    """The test folders whose tests see `folder`'s library: its own, its users', and those of
    every test folder that includes a header of one of them."""
    graph = dict(uses)
    graph.update(TEST_FOLDER_USES)
    users = {folder}
    changed = True
    while changed:
        changed = False
        for f, used in graph.items():
            if f not in users and users.intersection(used):
                users.add(f)
                changed = True
    seeing = {f.split("/")[0] for f in users}
    for test_folder, included in (includes or {}).items():
        if users.intersection(included):
            seeing.add(test_folder)
    return seeing


def run(command, cwd=None, log=None, check=True, env=None, timeout=None):
    with open(log, "ab") if log else open(os.devnull, "wb") as out:
        done = subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                              env={**clean_environment(), **(env or {})}, timeout=timeout)
    if check and done.returncode != 0:
        sys.exit(f"failed: {' '.join(map(str, command))}" + (f" (see {log})" if log else ""))
    return done.returncode


def sync_sources(copy: Path):
    """The work tree's files (committed or not) into the copy; only files whose content
    differs are written, so that only their objects rebuild."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                            check=True, capture_output=True).stdout
    for name in listed.decode().split("\0"):
        source = ROOT / name
        if not name or not source.is_file() or source.is_symlink():
            continue
        target = copy / name
        data = source.read_bytes()
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
            shutil.copymode(source, target)


def discover_tests(build: Path) -> dict[str, dict]:
    """Every test with its executable, its environment, its working directory and the test
    folder that defines it. The cached lists of the GoogleTest programs are dropped first, so
    that no list narrowed by an earlier run hides a test."""
    for cached in build.rglob("*_tests.cmake"):
        if cached.name.endswith("]_tests.cmake"):
            cached.unlink()
    shown = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"], check=True,
                           capture_output=True, env=clean_environment()).stdout
    data = json.loads(shown)
    graph = data.get("backtraceGraph", {})
    tests = {}
    for test in data["tests"]:
        where = ""
        if "backtrace" in test and graph:
            where = graph["files"][graph["nodes"][test["backtrace"]]["file"]]
        command = test.get("command") or [""]
        folder = ""
        for text in (where, command[0]):
            m = re.search(r"(?:^|/)tests/([a-z]+)/", os.path.relpath(text, build) if text.startswith("/") else text)
            if m:
                folder = m.group(1)
                break
        if test["name"] in NEVER_FOR_A_MUTANT:
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if any(case_name(n) == case_name(test["name"]) for n in tests):
            sys.exit(f"two tests are called {case_name(test['name'])}: the selection by name cannot tell them apart")
        tests[test["name"]] = {"folder": folder, "executable": command[0], "command": command,
                               "environment": properties.get("ENVIRONMENT", []),
                               "directory": properties.get("WORKING_DIRECTORY", str(Path(command[0]).parent))}
    return tests


def case_name(name: str) -> str:
    """A test's name without the parameter's printout that the test discovery appends: a
    parameter printed as bytes holds addresses, which change with every discovery."""
    return name.split(PARAMETER_SUFFIX, 1)[0]


def name_patterns(names: list[str]) -> list[tuple[str, list[str]]]:
    """Anchored regular expressions that match exactly the names given (the parameter's
    printout aside), in chunks a CMake regular expression takes. Every character outside
    [A-Za-z0-9_/-] is escaped."""
    chunks: list[list[str]] = []
    cost = REGEX_BUDGET
    for name in names:
        size = 6 * len(name) + 16
        if cost + size > REGEX_BUDGET:
            chunks.append([])
            cost = 0
        chunks[-1].append(name)
        cost += size

    def escaped(name: str) -> str:
        return "".join(c if re.match(r"[A-Za-z0-9_/-]", c) else "\\" + c for c in name)

    suffix = "(" + escaped(PARAMETER_SUFFIX) + ".*)?"
    return [("^(" + "|".join(escaped(case_name(n)) for n in chunk) + ")" + suffix + "$", chunk) for chunk in chunks]


@dataclass
class TestRun:
    chosen: int = 0
    ran: int = 0
    failed: list[str] = field(default_factory=list)
    missing: list[str] = field(default_factory=list)
    unexpected: list[str] = field(default_factory=list)


def run_ctest(build: Path, names: list[str], jobs: int, log: Path, outcome: TestRun):
    """ctest over exactly `names`, chunk by chunk; which tests ran and which failed is read from
    its JUnit report, so that a selection that runs other tests than chosen is seen."""
    for pattern, chunk in name_patterns(names):
        wanted = {case_name(n) for n in chunk}
        with tempfile.NamedTemporaryFile(suffix=".xml") as report:
            code = run(["ctest", "--test-dir", build, f"-j{jobs}", "--timeout", "600", "--stop-on-failure",
                        "--output-on-failure", "--output-junit", report.name, "-R", pattern], log=log, check=False)
            ran = set()
            if Path(report.name).stat().st_size:
                for case in ElementTree.parse(report.name).getroot().iter("testcase"):
                    status = case.get("status", "")
                    if status in ("run", "fail"):
                        ran.add(case_name(case.get("name")))
                    if status == "fail":
                        outcome.failed.append(case.get("name"))
        outcome.ran += len(ran & wanted)
        outcome.unexpected += sorted(ran - wanted)
        if code != 0 and not outcome.failed:
            outcome.missing += sorted(wanted - ran) or ["(ctest failed without a failing test)"]
        if code != 0:
            return
        outcome.missing += sorted(wanted - ran)


def run_focused(build: Path, test: dict, name: str, focus: str, log: Path, outcome: TestRun):
    """A GoogleTest program that ctest runs whole, run directly with the focus as its filter,
    in the environment and folder ctest gives it."""
    with tempfile.TemporaryDirectory() as scratch:
        report = Path(scratch) / "report.json"
        environment = dict(item.split("=", 1) for item in test["environment"])
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"\n----- {name} --gtest_filter={focus}\n")
        try:
            code = run([*test["command"], f"--gtest_filter={focus}", f"--gtest_output=json:{report}"],
                       cwd=test["directory"], log=log, check=False, env=environment, timeout=600)
        except subprocess.TimeoutExpired:
            code = -1
        cases = json.loads(report.read_text(encoding="utf-8")).get("tests", 0) if report.exists() else 0
    if code != 0:
        outcome.ran += 1
        outcome.failed.append(name)
    elif cases == 0:
        outcome.missing.append(f"{name} (its focus {focus} matches no case)")
    else:
        outcome.ran += 1


def machine_line() -> str:
    """The machine and its load, for the record of a run."""
    model = ""
    cpuinfo = Path("/proc/cpuinfo")
    if cpuinfo.is_file():
        m = re.search(r"^model name\s*:\s*(.*)$", cpuinfo.read_text(encoding="utf-8", errors="replace"), re.M)
        model = m.group(1).strip() if m else ""
    return f"{model}, {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}"


def summary(results: list[Path]) -> int:
    """Per seed and library: mutants (built), killed, equivalent, survived, not confirmed, and
    the sites that did not build; the last record of a mutant counts (a later sitting may have
    run it again). Equivalence is read from the notes as they are now."""
    notes = read_equivalents()
    latest: dict[tuple, dict] = {}
    lines = []
    for path in results:
        if not path.is_file():
            sys.exit(f"{path}: no recorded run")
        lines += path.read_text(encoding="utf-8").splitlines()
    for line in lines:
        record = json.loads(line)
        latest[(record["seed"], record["ident"])] = record
    table: dict[tuple, dict[str, int]] = {}
    survivors = []
    for (seed, _), r in sorted(latest.items(), key=lambda kv: (kv[0][0], kv[1]["library"], kv[1]["number"])):
        row = table.setdefault((seed, r["library"]), {k: 0 for k in ("mutants", "killed", "equivalent", "survived",
                                                                      "not confirmed", "did not build")})
        result = r["result"]
        if result == "survived" and (Path(r["file"]).name, r["original"], r["changed"]) in notes:
            result = "equivalent"
        row[result] = row.get(result, 0) + 1
        row["mutants"] += result != "did not build"
        if result == "survived":
            survivors.append(r)
    print("| seed | library | mutants | killed | equivalent | survived | not confirmed | did not build |")
    print("|---|---|---|---|---|---|---|---|")
    for (seed, library), row in sorted(table.items()):
        print(f"| {seed} | `{library}/` | {row['mutants']} | {row['killed']} | {row['equivalent']} | "
              f"{row['survived']} | {row['not confirmed']} | {row['did not build']} |")
    for r in survivors:
        print(f"SURVIVED seed {r['seed']} {r['ident']} {r['file']}:{r['line']} ({r['operator']}): "
              f"{r['original']}  ->  {r['changed']}")
    return 1 if survivors else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", type=Path, default=ROOT / "tests/mutation/mutants.txt")
    parser.add_argument("--only", default="",
                        help="comma-separated ids, or a folder such as collector/; with --seed the libraries' folders")
    parser.add_argument("--seed", type=int, help="mutants generated by rule with this seed instead of the list")
    parser.add_argument("--per-library", type=int, default=PER_LIBRARY,
                        help=f"with --seed: mutants that build per library (default {PER_LIBRARY})")
    parser.add_argument("--draw", action="store_true",
                        help="with --seed, build nothing: the first sites the seed draws in each library")
    parser.add_argument("--summary", action="store_true",
                        help="build nothing: the recorded results of the generated mutants per seed and library")
    parser.add_argument("--all-tests", action="store_true", help="run the whole suite for every mutant")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--dir", type=Path, default=ROOT / "build-mutation",
                        help="the source copy; its build folder is DIR/build")
    parser.add_argument("--results", type=Path, action="append",
                        help="where the generated mutants' results are added (default DIR/generated.jsonl); "
                             "--summary reads every one given")
    parser.add_argument("--no-baseline", action="store_true",
                        help="skip running the selected tests once without a mutant")
    parser.add_argument("--no-focus", action="store_true",
                        help="ignore the mutants' focus lines: every selected test program runs whole")
    parser.add_argument("--check-list", action="store_true",
                        help="build nothing: check that every mutant's original lines stand once in its file")
    args = parser.parse_args()

    copy = args.dir.resolve()
    given = [r.resolve() for r in args.results or [copy / "generated.jsonl"]]
    if args.summary:
        sys.exit(summary(given))
    results = given[0]
    mutants = read_mutants(args.list)
    if args.check_list:
        sys.exit(check_list(mutants))
    read_equivalents()  # a malformed note stops the run before hours of it, not at its end
    wanted = [w for w in args.only.split(",") if w]
    uses = layering()
    sources = library_sources(uses)
    libraries: list[str] = []
    if args.seed is not None:
        mutants = []
        # --only names libraries' folders, or single generated mutants (s7-cli-3) of them.
        libraries = [lib for lib in sorted(sources) if sources[lib] and (
            not wanted or lib + "/" in wanted or any(is_ident_of(w, args.seed, lib) for w in wanted))]
        if not libraries:
            sys.exit(f"no library with sources matches {args.only}")
        print(f"Seed {args.seed}: {args.per_library} generated mutants per library in {len(libraries)} libraries "
              f"({', '.join(libraries)})", flush=True)
        if args.draw:
            for library in libraries:
                for number, site in enumerate(draw_sites(args.seed, library, sources[library]), 1):
                    if number > args.per_library:
                        break
                    print(f"s{args.seed}-{library.replace('/', '-')}-{number} {site.file}:{site.line} ({site.operator})"
                          f"\n    {site.original_line}\n    {site.changed_line}")
            return 0
    elif wanted:
        mutants = [m for m in mutants if m.ident in wanted or any(w.endswith("/") and m.file.startswith(w)
                                                                   for w in wanted)]
    for m in mutants:
        if not (ROOT / m.file).is_file():
            m.result = "no longer applicable"
            m.detail = "file not found"

    build = copy / "build"
    log = copy / "mutation.log"
    sync_sources(copy)
    # Paths relative to the copy, as a developer's build/ has them relative to the checkout, so
    # that ccache serves the copy's objects from the developers' builds.
    os.environ["CCACHE_BASEDIR"] = str(copy)
    generator = "Ninja" if shutil.which("ninja") else "Unix Makefiles"
    cache = build / "CMakeCache.txt"
    if cache.exists() and f"CMAKE_GENERATOR:INTERNAL={generator}\n" not in cache.read_text(encoding="utf-8"):
        # A build folder of an earlier version of this script: Make checks every target of the
        # tree on each build (40 s and more of a mutant's time here, with nothing to do).
        print(f"Replacing {build}: it was not made for {generator} ...", flush=True)
        shutil.rmtree(build)
    if not cache.exists():
        # The same settings as a developer's build/, so that ccache, where it is installed,
        # serves most objects; without it the build still runs (a fresh machine has none).
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"] if shutil.which("ccache") else []
        run(["cmake", "-G", generator, "-S", copy, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON",
             "-DKW_WERROR=ON", *launcher], log=log)
    print(f"Building the unmutated copy in {build} ...", flush=True)
    run(["cmake", "--build", build, f"-j{args.jobs}"], log=log)
    tests = discover_tests(build)
    by_case = {case_name(n): n for n in tests}
    includes = test_folder_includes(uses, copy)

    def selection(file: str) -> list[str]:
        if args.all_tests:
            return sorted(tests)
        own = folder_of(file, uses)
        folders = seeing_test_folders(own, uses, includes)
        # The tests of the mutated folder first: they kill most mutants, and ctest stops there.
        return sorted((n for n, t in tests.items() if t["folder"] in folders and n not in WHOLE_SUITE_ONLY),
                      key=lambda n: (tests[n]["folder"] != own.split("/")[0], n))

    def groups(names: list[str]) -> list[list[str]]:
        """The names in runs of one test folder each, in the order given."""
        runs: list[list[str]] = []
        for name in names:
            if not runs or tests[runs[-1][-1]]["folder"] != tests[name]["folder"]:
                runs.append([])
            runs[-1].append(name)
        return runs

    def run_tests(names: list[str], focus: str = "") -> TestRun:
        """A mutant is killed when outcome.failed is not empty. Every chosen test must have run
        unless one failed (ctest stops at the first failure): the script stops otherwise."""
        outcome = TestRun(chosen=len(names))
        focused = {n for n in names if focus and not args.no_focus and n in WHOLE_GTEST_PROGRAMS}
        for part in groups(names):
            for name in sorted(focused.intersection(part)):
                if not outcome.failed:
                    run_focused(build, tests[name], name, focus, log, outcome)
            if not outcome.failed:
                run_ctest(build, [n for n in part if n not in focused], args.jobs, log, outcome)
        stopped = " (stopped at the first failure)" if outcome.failed and outcome.ran < outcome.chosen else ""
        print(f"    chose {outcome.chosen} tests, ran {outcome.ran}{stopped}", flush=True)
        if outcome.unexpected:
            sys.exit(f"ctest ran tests that were not chosen: {', '.join(outcome.unexpected[:10])}; see {log}")
        if outcome.missing and not outcome.failed:
            sys.exit(f"ctest did not run {len(outcome.missing)} chosen tests, for example "
                     f"{', '.join(outcome.missing[:5])}; see {log}")
        return outcome

    def targets(names: list[str]) -> list[str]:
        if args.all_tests:
            return ["all"]
        found = {Path(tests[n]["executable"]).name for n in names if tests[n]["executable"].startswith(str(build))}
        return sorted(found) or ["all"]

    def test_mutant(m: Mutant, changed_text: str):
        """Puts the change in, builds, tests and takes the change out again. A kill counts only
        when the failing tests fail once more with the change in and then pass on the unmutated
        tree, rebuilt: a test that fails on a busy machine by itself would otherwise pass for the
        mutant's killer, and one rerun without the change may pass by luck as well."""
        path = copy / m.file
        text = path.read_text(encoding="utf-8")
        names = selection(m.file)
        started = time.monotonic()
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"\n===== mutant {m.ident} ({m.file})\n")
        outcome = None
        try:
            path.write_text(changed_text, encoding="utf-8")
            built = run(["cmake", "--build", build, f"-j{args.jobs}", "--target", *targets(names)], log=log,
                        check=False)
            print(f"    built in {time.monotonic() - started:.0f} s", flush=True)
            if built != 0:
                m.result = "did not build"
            else:
                outcome = run_tests(names, m.focus)
                if outcome.failed:
                    first = sorted({by_case.get(case_name(n), n) for n in outcome.failed})
                    with open(log, "a", encoding="utf-8") as out:
                        out.write(f"\n===== mutant {m.ident}: its killing tests once more with it\n")
                    print(f"    the killing tests once more with the mutant: {', '.join(first)}", flush=True)
                    repeated = run_tests(first, m.focus)
                    if not repeated.failed:
                        m.result = "not confirmed"
                        m.detail = f"{', '.join(first)} passed with the mutant on a second run"
                        return
                    outcome = repeated
        finally:
            # A fresh write gives the file a new time, so the next build compiles it again.
            path.write_text(text, encoding="utf-8")
        if outcome is None:
            return
        if not outcome.failed:
            m.result = "survived"
            return
        killers = sorted({by_case.get(case_name(n), n) for n in outcome.failed})
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"\n===== mutant {m.ident}: its killing tests without it\n")
        run(["cmake", "--build", build, f"-j{args.jobs}", "--target", *targets(names)], log=log)
        print(f"    the killing tests again without the mutant: {', '.join(killers)}", flush=True)
        again = run_tests(killers, m.focus)
        if again.failed:
            m.result = "not confirmed"
            m.detail = f"{', '.join(again.failed)} failed without the mutant too"
        else:
            m.result = "killed"
            m.kills = sorted({case_name(k) for k in killers})
            m.detail = f"by {', '.join(m.kills)}"

    if not args.no_baseline:
        files = [m.file for m in mutants if not m.result] + [sources[lib][0] for lib in libraries]
        everything = sorted({n for f in files for n in selection(f)}, key=lambda n: (tests[n]["folder"], n))
        print(f"Baseline: {len(everything)} tests without a mutant ...", flush=True)
        if run_tests(everything).failed:
            sys.exit(f"The unmutated copy fails its tests; see {log}")

    if args.seed is not None:
        return run_generated(args, libraries, sources, copy, results, test_mutant)

    for index, m in enumerate(mutants, 1):
        if m.result:
            continue
        started = time.monotonic()
        text = (copy / m.file).read_text(encoding="utf-8")
        if text.count(m.original) != 1:
            m.result = "no longer applicable"
            m.detail = "original lines not found" if m.original not in text else "original lines found twice"
        else:
            print(f"[{index}/{len(mutants)}] {m.ident}: {m.file}, {len(selection(m.file))} tests ...", flush=True)
            test_mutant(m, text.replace(m.original, m.changed))
        m.seconds = time.monotonic() - started
        note = " (equivalent)" if m.result == "survived" and m.equivalent else ""
        note += " (focused: rerun with --no-focus)" if m.result == "survived" and m.focus and not args.no_focus else ""
        print(f"    {m.result}{note}{': ' + m.detail if m.detail else ''} [{m.seconds:.0f} s]", flush=True)

    print()
    width = max((len(m.ident) for m in mutants), default=10)
    for m in mutants:
        note = " (equivalent)" if m.result == "survived" and m.equivalent else ""
        print(f"{m.ident:<{width}}  {m.result}{note}")
    counts = {r: sum(1 for m in mutants if m.result == r)
              for r in ("killed", "survived", "no longer applicable", "did not build", "not confirmed")}
    unexplained = [m for m in mutants if m.result == "survived" and not m.equivalent]
    print(f"\n{len(mutants)} mutants: {counts['killed']} killed, {counts['survived']} survived "
          f"({len(unexplained)} without an equivalence note), {counts['no longer applicable']} no longer applicable, "
          f"{counts['did not build']} did not build, {counts['not confirmed']} not confirmed. Log: {log}")
    for m in unexplained:
        print(f"SURVIVED {m.ident} ({m.file}): {m.sees}")
    for m in mutants:
        if m.result == "not confirmed":
            print(f"NOT CONFIRMED {m.ident} ({m.file}): {m.detail}")
    return 1 if unexplained or counts["did not build"] or counts["not confirmed"] else 0


def ident_prefix(seed: int, library: str) -> str:
    """The start of a generated mutant's name; the draw's number follows (s7-platform-linux-3)."""
    return f"s{seed}-{library.replace('/', '-')}-"


def is_ident_of(name: str, seed: int, library: str) -> bool:
    prefix = ident_prefix(seed, library)
    return name.startswith(prefix) and name[len(prefix):].isdigit()


def run_generated(args, libraries: list[str], sources: dict[str, list[str]], copy: Path, results: Path,
                  test_mutant) -> int:
    """Per library, sites in the seed's order until --per-library mutants have built; a site
    that does not build is recorded and the next one drawn. Every result goes into `results` at
    once, so a run can stop and go on in another sitting (by seed and library)."""
    notes = read_equivalents()
    machine = machine_line()
    failed = 0
    started_run = time.monotonic()
    for library in libraries:
        built = 0
        number = 0
        # Drawn from the copy, as it was synced at the start: the work tree may change meanwhile.
        for site in draw_sites(args.seed, library, sources[library], root=copy):
            if built == args.per_library:
                break
            text = (copy / site.file).read_text(encoding="utf-8")
            number += 1
            ident = ident_prefix(args.seed, library) + str(number)
            picked = [w for w in args.only.split(",") if is_ident_of(w, args.seed, library)]
            if picked and ident not in picked:
                if number > max(int(w.rsplit("-", 1)[1]) for w in picked):
                    break
                continue
            m = Mutant(ident=ident, file=site.file,
                       original=site.original_line, changed=site.changed_line, line=site.line)
            print(f"[seed {args.seed}, {library}/ {built + 1}/{args.per_library}] {m.ident} {site.file}:{site.line} "
                  f"({site.operator})\n    {site.original_line}\n    {site.changed_line}", flush=True)
            started = time.monotonic()
            test_mutant(m, mutated_text(site, text))
            m.seconds = time.monotonic() - started
            equivalent = notes.get((Path(site.file).name, site.original_line, site.changed_line))
            if m.result == "killed" and equivalent:
                print(f"    note: killed, yet {equivalent!r} calls it equivalent: mend the note", flush=True)
            shown = "equivalent" if m.result == "survived" and equivalent else m.result
            print(f"    {shown}{': ' + m.detail if m.detail else ''} [{m.seconds:.0f} s]", flush=True)
            built += m.result != "did not build"
            failed += shown in ("survived", "not confirmed")
            with open(results, "a", encoding="utf-8") as out:
                out.write(json.dumps({"seed": args.seed, "library": library, "ident": m.ident, "number": number,
                                      "file": site.file, "line": site.line, "operator": site.operator,
                                      "original": site.original_line, "changed": site.changed_line,
                                      "result": m.result, "killers": m.kills, "detail": m.detail,
                                      "seconds": round(m.seconds), "date": time.strftime("%Y-%m-%d %H:%M UTC",
                                                                                         time.gmtime()),
                                      "machine": machine}, ensure_ascii=False) + "\n")
        if built < args.per_library:
            print(f"    {library}/: only {built} sites built", flush=True)
    print(f"\nSeed {args.seed} done in {(time.monotonic() - started_run) / 60:.0f} min; results in {results}")
    summary([results])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
