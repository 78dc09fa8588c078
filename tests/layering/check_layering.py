#!/usr/bin/env python3
"""Checks that every folder includes headers only from itself and from the libraries its
library links, directly or through them. CMake writes what each library links into the
file named first; the source tree is the second argument. A static library that includes a
header of a library it does not link may still link inside a program that happens to link
both, so the build alone would not catch it.

The front ends named after the source tree (the window, the command line, the collector) take
their domain from the libraries below them, never from each other: no library links one of
them, directly or through another; only a program does. And what draws nothing links no
QtGui: the libraries and programs named after --without-gui link neither QtGui nor what
stands on it (QtWidgets, QtSvg), directly or through a library they link. The developer
tools named after --tools (listed as their source file) take the domain library they
measure, never a front end, and include only from what they link."""
import pathlib
import re
import sys

links_file, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
lists = {"--front-ends": set(), "--without-gui": set(), "--tools": set()}
current = None
for argument in sys.argv[3:]:
    if argument in lists:
        current = lists[argument]
    else:
        current.add(argument)
front_ends, without_gui, tools = lists["--front-ends"], lists["--without-gui"], lists["--tools"]
gui = {"Qt6::Gui", "Qt6::Widgets", "Qt6::Svg"}

# Folder -> library; a header's folder is the longest of these its path starts with. A
# program's own source (app/main.cpp) is listed as a file, with the program as its target.
folders = {}
programs = {}
links = {}
qt = {}
for line in links_file.read_text().splitlines():
    path, target, linked = line.split("|")
    (programs if path.endswith(".cpp") else folders)[path] = target
    links[target] = {name for name in linked.split(";") if name.startswith("kw_")}
    qt[target] = {name for name in linked.split(";") if name.startswith("Qt6::")}


def closure(library):
    seen, todo = set(), [library]
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def owner(path):
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
faults = []
for folder, library in sorted(folders.items()):
    allowed = closure(library) | {library}
    for source in sorted((root / folder).glob("*.[ch]*")):
        relative = source.relative_to(root).as_posix()
        target = programs.get(relative, library)
        allowed = closure(target) | {target, library}
        for header in include.findall(source.read_text(encoding="utf-8")):
            other = owner(header)
            if other is not None and folders[other] not in allowed:
                faults.append(f"{relative}: {header} belongs to {folders[other]}, "
                              f"which {target} does not link")
for path, tool in sorted(programs.items()):
    if tool not in tools:
        continue
    allowed = closure(tool) | {tool}
    for header in include.findall((root / path).read_text(encoding="utf-8")):
        other = owner(header)
        if other is not None and folders[other] not in allowed:
            faults.append(f"{path}: {header} belongs to {folders[other]}, which {tool} does not link")
    for front_end in sorted(closure(tool) & front_ends):
        faults.append(f"{tool} links {front_end}, a front end: a tool takes the domain library it measures")
for folder, library in sorted(folders.items()):
    for front_end in sorted(closure(library) & front_ends):
        faults.append(f"{library} links {front_end}, a front end: only a program may")
for target in sorted(without_gui):
    for library in sorted(closure(target) | {target}):
        for module in sorted(qt.get(library, set()) & gui):
            faults.append(f"{target} draws nothing, but {library} links {module}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
