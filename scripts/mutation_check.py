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


def seeing_test_folders(folder: str, uses: dict[str, list[str]]) -> set[str]:
    """The test folders whose tests link `folder`'s library: its own and its users'."""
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
    return {f.split("/")[0] for f in users}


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", type=Path, default=ROOT / "tests/mutation/mutants.txt")
    parser.add_argument("--only", default="", help="comma-separated ids, or a folder such as collector/")
    parser.add_argument("--all-tests", action="store_true", help="run the whole suite for every mutant")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--dir", type=Path, default=ROOT / "build-mutation",
                        help="the source copy; its build folder is DIR/build")
    parser.add_argument("--no-baseline", action="store_true",
                        help="skip running the selected tests once without a mutant")
    parser.add_argument("--no-focus", action="store_true",
                        help="ignore the mutants' focus lines: every selected test program runs whole")
    parser.add_argument("--check-list", action="store_true",
                        help="build nothing: check that every mutant's original lines stand once in its file")
    args = parser.parse_args()

    mutants = read_mutants(args.list)
    if args.check_list:
        sys.exit(check_list(mutants))
    if args.only:
        wanted = [w for w in args.only.split(",") if w]
        mutants = [m for m in mutants if m.ident in wanted or any(w.endswith("/") and m.file.startswith(w)
                                                                   for w in wanted)]
    uses = layering()
    for m in mutants:
        if not (ROOT / m.file).is_file():
            m.result = "no longer applicable"
            m.detail = "file not found"

    copy = args.dir.resolve()
    build = copy / "build"
    log = copy / "mutation.log"
    sync_sources(copy)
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

    def selection(m: Mutant) -> list[str]:
        if args.all_tests:
            return sorted(tests)
        own = folder_of(m.file, uses)
        folders = seeing_test_folders(own, uses)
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

    if not args.no_baseline:
        everything = sorted({n for m in mutants if not m.result for n in selection(m)},
                            key=lambda n: (tests[n]["folder"], n))
        print(f"Baseline: {len(everything)} tests without a mutant ...", flush=True)
        if run_tests(everything).failed:
            sys.exit(f"The unmutated copy fails its tests; see {log}")

    for index, m in enumerate(mutants, 1):
        if m.result:
            continue
        started = time.monotonic()
        path = copy / m.file
        text = path.read_text(encoding="utf-8")
        if text.count(m.original) != 1:
            m.result = "no longer applicable"
            m.detail = "original lines not found" if m.original not in text else "original lines found twice"
        else:
            names = selection(m)
            print(f"[{index}/{len(mutants)}] {m.ident}: {m.file}, {len(names)} tests ...", flush=True)
            with open(log, "a", encoding="utf-8") as out:
                out.write(f"\n===== mutant {m.ident} ({m.file})\n")
            try:
                path.write_text(text.replace(m.original, m.changed), encoding="utf-8")
                built = run(["cmake", "--build", build, f"-j{args.jobs}", "--target", *targets(names)], log=log,
                            check=False)
                print(f"    built in {time.monotonic() - started:.0f} s", flush=True)
                if built != 0:
                    m.result = "did not build"
                else:
                    outcome = run_tests(names, m.focus)
                    m.result = "killed" if outcome.failed else "survived"
                    m.detail = f"by {outcome.failed[0]}" if outcome.failed else ""
            finally:
                # A fresh write gives the file a new time, so the next build compiles it again.
                path.write_text(text, encoding="utf-8")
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
              for r in ("killed", "survived", "no longer applicable", "did not build")}
    unexplained = [m for m in mutants if m.result == "survived" and not m.equivalent]
    print(f"\n{len(mutants)} mutants: {counts['killed']} killed, {counts['survived']} survived "
          f"({len(unexplained)} without an equivalence note), {counts['no longer applicable']} no longer applicable, "
          f"{counts['did not build']} did not build. Log: {log}")
    for m in unexplained:
        print(f"SURVIVED {m.ident} ({m.file}): {m.sees}")
    return 1 if unexplained or counts["did not build"] else 0


if __name__ == "__main__":
    sys.exit(main())
