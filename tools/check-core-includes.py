#!/usr/bin/env python3
"""The floor rule inside core/ (docs/architecture.md), checked from the #include lines.

Fails (exit status 1, one line per fault) on:
- an include from one folder of core/ into a folder on a higher floor, or into a
  folder the including folder may not see;
- a screen's header included outside core/app/ and the screen's own source;
- a circle between files: file A reaches file B and B reaches A, where a file
  reaches what it includes and a header reaches the sources that define what it
  declares (a member defined as `Class::name` in a source whose class the header
  declares); a header and its own source count as one.

`--report` prints the figures instead (circles with their files, the includes
that point up) and always exits 0.
"""
import os
import re
import sys

# Each folder of core/ with the folders it may include, lowest floor first.
FLOORS = [
    ("util", []),
    ("effects", ["util"]),
    ("lang", ["util"]),
    ("bridge", ["util", "lang"]),
    ("hearts", ["util", "lang", "bridge", "effects"]),
    ("a11y", ["util", "lang", "bridge", "hearts"]),
    ("gameplay", ["util", "lang", "bridge", "effects", "hearts", "a11y", "app-navigation"]),
    ("multiplayer", ["util", "lang", "bridge", "effects", "a11y", "app-navigation"]),
    ("scenes", ["util", "lang", "bridge", "effects", "hearts", "a11y", "gameplay", "app-navigation"]),
    ("app", ["util", "lang", "bridge", "effects", "hearts", "a11y", "gameplay", "multiplayer", "scenes"]),
]
# Below app/, a folder sees app/ only through the navigation header.
NAVIGATION = "core/app/Navigation.h"

# The circles left to take apart, each named by one class in it; none is
# left. Reported, not failed; take one off once its circle is gone. The
# check fails on any other circle.
KNOWN_SPREAD = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"(core/[^"]+)"', re.M)
CLASS_DECL = re.compile(r'^(?:class|struct)\s+([A-Za-z_]\w*)\b[^;]*$', re.M)
MEMBER_DEF = re.compile(r'^[A-Za-z_][\w:<>,\s\*&]*?\b([A-Za-z_]\w*)::~?[A-Za-z_]\w*\s*\(', re.M)


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "core" else None


def allowed(src_folder):
    for name, below in FLOORS:
        if name == src_folder:
            return set(below) | {name}
    return set()


def screen_headers(files, texts):
    """Headers of the screens: classes built on a scene or layer in scenes/,
    gameplay/, multiplayer/ whose header names a scene file."""
    out = set()
    for f in files:
        if not f.endswith(".h") or folder_of(f) not in ("scenes", "gameplay", "multiplayer"):
            continue
        t = texts[f]
        if re.search(r':\s*public\s+(engine::Scene|engine::Layer|toolkit::\w*Layer\w*)\b', t) and \
                re.search(r'kSceneFile|\.xml"', t):
            out.add(f)
    return out


def read_tree(root):
    files, texts = [], {}
    for dirpath, _, names in os.walk(os.path.join(root, "core")):
        for n in names:
            if n.endswith((".h", ".cpp")):
                rel = os.path.relpath(os.path.join(dirpath, n), root).replace(os.sep, "/")
                files.append(rel)
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                    texts[rel] = fh.read()
    return sorted(files), texts


def graph(files, texts):
    edges = {f: set() for f in files}
    includes = {}
    for f in files:
        inc = [i for i in INCLUDE.findall(texts[f]) if i in texts]
        includes[f] = inc
        edges[f].update(i for i in inc if i != f)
    # header -> the sources defining members of the classes it declares
    declared = {}
    for f in files:
        if f.endswith(".h"):
            for c in CLASS_DECL.findall(texts[f]):
                declared.setdefault(c, set()).add(f)
    for f in files:
        if not f.endswith(".cpp"):
            continue
        for c in set(MEMBER_DEF.findall(texts[f])):
            for h in declared.get(c, ()):
                # A header and its own source are one class: only a class spread
                # over other sources makes an edge.
                if h in includes[f] and os.path.splitext(h)[0] != os.path.splitext(f)[0]:
                    edges[h].add(f)
    return edges, includes


def units(edges):
    """The graph between classes: a header and its own source are one node."""
    stem = lambda f: os.path.splitext(f)[0]
    out = {}
    for f, targets in edges.items():
        out.setdefault(stem(f), set()).update(stem(t) for t in targets if stem(t) != stem(f))
    return out


def circles(edges):
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return out


def floor_faults(files, includes, screens):
    faults = []
    for f in files:
        src = folder_of(f)
        ok = allowed(src)
        own = os.path.splitext(f)[0]
        for i in includes[f]:
            dst = folder_of(i)
            if dst == src:
                pass
            elif dst == "app" and i == NAVIGATION and "app-navigation" in ok:
                pass
            elif dst not in ok:
                faults.append(f"{f}: includes {i}: {src}/ may not include {dst}/ (docs/architecture.md)")
                continue
            if i in screens and src not in ("app", dst) and os.path.splitext(i)[0] != own:
                faults.append(f"{f}: includes {i}: a screen's header is for core/app only (go through {NAVIGATION})")
    return faults


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    report = "--report" in sys.argv
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    files, texts = read_tree(root)
    edges, includes = graph(files, texts)
    every = circles(units(edges))
    known_stems = {os.path.splitext(k)[0] for k in KNOWN_SPREAD}
    known = [c for c in every if any(u in known_stems for u in c)]
    found = [c for c in every if c not in known]
    faults = floor_faults(files, includes, screen_headers(files, texts))
    if report:
        print(f"files: {len(files)}")
        print(f"circles: {len(every)} ({', '.join(str(len(c)) for c in every) or 'none'} files)"
              f", {len(known)} of them known spread classes")
        for c in every:
            print("  circle: " + " ".join(c))
        print(f"floor faults: {len(faults)}")
        for line in faults:
            print("  " + line)
        return 0
    for c in found:
        print("circle of includes between " + ", ".join(c) + " (docs/architecture.md)")
    for line in faults:
        print(line)
    if found or faults:
        return 1
    print(f"core includes: {len(files)} files, no new circle ({len(known)} known spread classes), "
          "every include on the floor rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())
