#!/usr/bin/env python3
"""Draws the house as Graphviz dot, for docs/development.md.

    house.py folders LINKS ROOT     the folders, each with its library, and the includes
                                    between them: an arrow per folder that includes headers of
                                    another, labelled with how many include lines; dashed where
                                    the library only links the other through a third, red where a
                                    front end (the window, the command line, the collector)
                                    reaches into another
    house.py services ROOT          the way the commands without a window take their services
                                    from HeadlessCommand::Main: what Main fills in, which part
                                    of HeadlessServices each command is handed

LINKS is the file CMake writes for the layering test (build/tests/layering/links.txt); both
read the source tree below ROOT. Render with dot (Debian package graphviz):

    python3 tests/layering/house.py folders build/tests/layering/links.txt . | dot -Tsvg >house.svg
"""
import collections
import pathlib
import re
import sys

FRONT_ENDS = {"kw_app", "kw_cli", "kw_collector"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_links(links_file):
    folders, links = {}, {}
    for line in pathlib.Path(links_file).read_text().splitlines():
        path, target, linked = line.split("|")
        if not path.endswith(".cpp"):
            folders[path] = target
        links[target] = {name for name in linked.split(";") if name.startswith("kw_")}
    return folders, links


def owner(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def folders_graph(links_file, root):
    folders, links = read_links(links_file)
    root = pathlib.Path(root)
    counts = collections.Counter()
    for folder in folders:
        for source in sorted((root / folder).glob("*.[ch]*")):
            if source.name == "main.cpp":
                continue  # the programs' own sources; their arrows are the programs'
            for header in INCLUDE.findall(source.read_text(encoding="utf-8")):
                other = owner(header, folders)
                if other is not None and other != folder:
                    counts[(folder, other)] += 1
    lines = ["digraph house {", '  rankdir=TB; node [shape=box, fontname="sans-serif", fontsize=10];',
             '  edge [fontname="sans-serif", fontsize=8, color="#555555"];']
    for folder, library in sorted(folders.items()):
        lines.append(f'  "{folder}" [label="{folder}/\\n{library}"];')
    for (a, b), n in sorted(counts.items()):
        direct = folders[b] in links.get(folders[a], set())
        style = "" if direct else ", style=dashed"
        if folders[a] in FRONT_ENDS and folders[b] in FRONT_ENDS:
            style += ', color="#cc0000", fontcolor="#cc0000", penwidth=2'
        lines.append(f'  "{a}" -> "{b}" [label="{n}"{style}];')
    lines.append("}")
    return "\n".join(lines)


def enclosing_call(text, at):
    """The name of the call whose parentheses hold position `at`, or None at statement level."""
    depth = 0
    i = at
    while i > 0:
        i -= 1
        c = text[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                name = re.search(r"([A-Za-z_][\w:]*)\s*$", text[:i])
                return name.group(1) if name else None
            depth -= 1
        elif c in ";{}" and depth == 0:
            return None
    return None


def services_graph(root):
    source = (pathlib.Path(root) / "cli/HeadlessCommand.cpp").read_text(encoding="utf-8")
    main = source[source.index("int HeadlessCommand::Main"):]
    rest = source[:source.index("int HeadlessCommand::Main")]
    filled = collections.defaultdict(set)
    for part, field in re.findall(r"services\.(\w+)\.([\w.]+)\s*=[^=]", main):
        filled[part].add(field)
    # The shared part is built whole, its members given in the order they are declared.
    built = re.search(r"CommandServices\{([^{}]*)\}", main)
    if built:
        header = (pathlib.Path(root) / "cli/CommandServices.h").read_text(encoding="utf-8")
        body = header[header.index("struct CommandServices"):]
        members = re.findall(r"^\s+[\w:<>&(),\s]+?\b(\w+)(?:\{\})?;", body[:body.index("};")], re.MULTILINE)
        filled["common"].update(members[:len(built.group(1).split(","))])
    # A local copy of a part stands for it ("HistoryServices chosen = services.history;").
    aliases = dict(re.findall(r"\b(\w+)\s*=\s*services\.(\w+);", rest))
    handed = collections.defaultdict(set)
    for match in re.finditer(r"services\.(\w+)(?:\.(\w+))?", rest):
        callee = enclosing_call(rest, match.start())
        if callee:
            handed[callee].add(match.group(1) + (f".{match.group(2)}" if match.group(2) else ""))
    for alias, part in aliases.items():
        for match in re.finditer(rf"\b{alias}\b", rest):
            callee = enclosing_call(rest, match.start())
            if callee:
                handed[callee].add(part)
    parts = sorted({p.split(".")[0] for uses in handed.values() for p in uses} | set(filled))
    lines = ["digraph services {", '  rankdir=LR; node [shape=box, fontname="sans-serif", fontsize=10];',
             '  edge [fontname="sans-serif", fontsize=8, color="#555555"];',
             '  Main [label="HeadlessCommand::Main\\n(this machine)", shape=ellipse];']
    for part in parts:
        fields = "\\n".join(sorted(filled.get(part, ())))
        lines.append(f'  "{part}" [label="services.{part}' + (f"\\n{fields}" if fields else "") + '"];')
        lines.append(f'  Main -> "{part}";')
    for callee, uses in sorted(handed.items()):
        if callee in ("MachineState::Read",):
            continue
        lines.append(f'  "{callee}" [shape=box, style=rounded];')
        for use in sorted(uses):
            part, _, member = use.partition(".")
            lines.append(f'  "{part}" -> "{callee}"' + (f' [label="{member}"]' if member else "") + ";")
    lines.append("}")
    return "\n".join(lines)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "folders":
        print(folders_graph(sys.argv[2], sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "services":
        print(services_graph(sys.argv[2]))
    else:
        sys.exit(__doc__)
