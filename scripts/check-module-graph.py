#!/usr/bin/env python3
"""Checks that the includes of src/ run one way between its modules, and prints the graph.

Every file under src/ belongs to a module: its top folder (console, state, location, satellite,
lookangles, app, pointing), or platform/<name> for a front-end or a room the front-ends share
(src/platform/main.cpp, the entry that picks one, is the module "platform"). The modules stand in
layers, and an include may only go down:

    platform, platform/<name>    the front-ends and their shared rooms: any module below; a
                                 front-end only from the entry, a shared room from any of them
    app                          the program's cycle and its screens
    location satellite lookangles  the steps
    state                        the program's state, the parts each step owns
    console                      the machine

pointing stands beside the program: it includes neither the program nor a front-end, and the
program never includes it. Any cycle between modules fails too.

    scripts/check-module-graph.py [--src DIR]

Exits 1 on a wrong-way include, a cycle or a file it cannot place.
"""

import argparse
import pathlib
import re
import sys

STEPS = ("location", "satellite", "lookangles")
PROGRAM = ("app",) + STEPS + ("state",)
# The program and the machine, each with its layer: a module includes only lower layers.
LAYER = {"app": 3, "location": 2, "satellite": 2, "lookangles": 2, "state": 1, "console": 0}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The rooms of src/platform/ that every front-end may include: what they share, no front-end.
SHARED_ROOMS = tuple("platform/" + room for room in (
    "run", "command_line", "dumps", "pictures", "keys", "display", "figures", "files"))


def module_of(relative):
    """The module of a path relative to src/ (a file or an include), or None."""
    parts = pathlib.PurePosixPath(relative).parts
    if not parts:
        return None
    if parts[0] == "platform":
        return "platform" if len(parts) == 2 else "platform/" + parts[1]
    if parts[0] in LAYER or parts[0] == "pointing":
        return parts[0]
    return None


def is_front_end(module):
    return module == "platform" or module.startswith("platform/")


def why_wrong(source, target):
    """Why an include from module `source` of module `target` goes the wrong way, or None."""
    if is_front_end(source):
        if not is_front_end(target) or source == "platform" or target in SHARED_ROOMS:
            return None
        if target == "platform":
            return "a front-end includes the entry"
        return "a front-end includes another front-end (only the shared rooms are shared)"
    if source == "pointing":
        if target in PROGRAM:
            return "pointing stands beside the program and includes none of it"
        if is_front_end(target):
            return "pointing includes a front-end"
        return None
    if is_front_end(target):
        return "the core includes a front-end"
    if target == "pointing":
        return "the core includes pointing"
    if LAYER[target] > LAYER[source]:
        return "an include that goes up, from %s to %s" % (source, target)
    return None


def find_cycles(graph):
    """The strongly connected components of more than one module (Tarjan's algorithm)."""
    index, low, on_stack, stack, cycles = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return cycles


def layer_order(module):
    """Front-ends first, then the program from the top, pointing, the console last."""
    if is_front_end(module):
        return (0, module != "platform", module)
    if module == "pointing":
        return (2, 0, module)
    return (1 if LAYER[module] > 0 else 3, -LAYER[module], module)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    top = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--src", type=pathlib.Path, default=top / "src")
    src = parser.parse_args().src.resolve()
    problems = []
    edges = {}  # (source, target) -> how many includes
    first_include = {}  # (source, target) -> where the first of them is
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".in") and p.is_file())
    for path in files:
        relative = path.relative_to(src).as_posix()
        source = module_of(relative)
        if source is None:
            problems.append("%s: in no module this script knows" % relative)
            continue
        edges.setdefault((source, source), 0)
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = module_of(header)
            if target is None and (path.parent / header).is_file():
                target = source  # beside the including file
            if target is None:
                problems.append('%s:%d: #include "%s" is in no module' % (relative, number, header))
                continue
            where = '%s:%d: #include "%s"' % (relative, number, header)
            edges[(source, target)] = edges.get((source, target), 0) + 1
            first_include.setdefault((source, target), where)
            why = why_wrong(source, target) if target != source else None
            if why:
                problems.append("%s: %s" % (where, why))

    graph = {}
    for (source, target), count in edges.items():
        graph.setdefault(source, {})
        if target != source:
            graph[source][target] = count
    for cycle in find_cycles({module: set(targets) for module, targets in graph.items()}):
        inside = sorted(edge for edge in first_include
                        if edge[0] != edge[1] and set(edge) <= set(cycle))
        problems.append("a cycle between the modules %s, through %s" % (
            ", ".join(cycle), "; ".join(first_include[edge] for edge in inside)))

    print("module graph of %s (a module -> the modules it includes, with how many includes):" % src)
    for module in sorted(graph, key=layer_order):
        targets = sorted(graph[module], key=layer_order)
        listed = ", ".join("%s (%d)" % (target, graph[module][target]) for target in targets)
        print("  %-22s -> %s" % (module, listed or "nothing outside itself"))

    if problems:
        for problem in problems:
            print("check-module-graph: " + problem, file=sys.stderr)
        return 1
    print("every include runs one way and no modules form a cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
