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
# Test folders that belong to no library: what they link.
TEST_FOLDER_USES = {"tools": ["bench"], "packaging": ["bench"]}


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


def run(command, cwd=None, log=None, check=True, env=None):
    with open(log, "ab") if log else open(os.devnull, "wb") as out:
        done = subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                              env={**os.environ, **env} if env else None)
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
    """Every test with its executable and the test folder that defines it."""
    shown = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"], check=True,
                           capture_output=True).stdout
    data = json.loads(shown)
    graph = data.get("backtraceGraph", {})
    tests = {}
    for number, test in enumerate(data["tests"], 1):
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
        tests[test["name"]] = {"folder": folder, "executable": command[0], "number": number}
    return tests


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
    args = parser.parse_args()

    mutants = read_mutants(args.list)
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
    if not (build / "CMakeCache.txt").exists():
        # The same settings as a developer's build/, so that ccache serves most objects.
        run(["cmake", "-S", copy, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON", "-DKW_WERROR=ON",
             "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"], log=log)
    print(f"Building the unmutated copy in {build} ...", flush=True)
    run(["cmake", "--build", build, f"-j{args.jobs}"], log=log)
    tests = discover_tests(build)

    def selection(m: Mutant) -> list[str]:
        if args.all_tests:
            return sorted(tests)
        folders = seeing_test_folders(folder_of(m.file, uses), uses)
        return sorted(n for n, t in tests.items() if t["folder"] in folders and n not in WHOLE_SUITE_ONLY)

    def run_tests(names: list[str], focus: str = "") -> int:
        # A focus narrows the GoogleTest programs that ctest runs whole (collector_tests) to the
        # suites named; a test ctest runs by its own name keeps its own filter.
        # By number: test names hold characters a CMake regular expression does not take.
        numbers = ",".join(str(tests[n]["number"]) for n in names)
        return run(["ctest", "--test-dir", build, f"-j{args.jobs}", "--timeout", "600", "--stop-on-failure", "-I",
                    f"0,0,0,{numbers}", "--output-on-failure"], log=log, check=False,
                   env={"GTEST_FILTER": focus} if focus and not args.no_focus else None)

    def targets(names: list[str]) -> list[str]:
        if args.all_tests:
            return ["all"]
        found = {Path(tests[n]["executable"]).name for n in names if tests[n]["executable"].startswith(str(build))}
        return sorted(found) or ["all"]

    if not args.no_baseline:
        everything = sorted({n for m in mutants if not m.result for n in selection(m)})
        print(f"Baseline: {len(everything)} tests without a mutant ...", flush=True)
        if run_tests(everything) != 0:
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
                if run(["cmake", "--build", build, f"-j{args.jobs}", "--target", *targets(names)], log=log,
                       check=False) != 0:
                    m.result = "did not build"
                else:
                    m.result = "killed" if run_tests(names, m.focus) != 0 else "survived"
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
