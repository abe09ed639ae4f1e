#!/usr/bin/env python3
"""Keeps the game's layers (ARCHITECTURE.md) by what a built tree shows the compiler and the linker
did, not by how include lines read: every file each translation unit opened (the dependency files
Ninja keeps), every symbol an object leaves undefined (nm), and the libraries' link graph (CMake's
graphviz output). Run through tools/check_layers.sh."""

import functools
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

# What each place may use besides itself: the one table of the layers. A place is a folder of the
# repository or one unit of a folder (a header and the sources named like it); "qt", "sdl" and
# "windows" stand for those toolkits' headers outside the repository. The rest of the system (the
# C and C++ libraries, GoogleTest, Google Benchmark) any file may open.
GAME = {
    "rules": "",
    "platform": "",
    "resources": "platform",
    "imaging": "platform",
    "fleet": "rules imaging platform",
    "opponent": "rules",
    "network": "rules",
    "windows": "resources platform",
    "sound": "platform",
    "setup": "fleet windows sound rules imaging resources platform",
    "battle": "setup opponent network fleet windows sound rules imaging resources platform",
    "shell": "battle setup opponent network fleet windows sound rules imaging resources platform",
}
# The platform's hosts use the portable core and their own toolkit, never another host; the test
# host draws its text with the desktop host's text service (on Linux QtText over QtFont, on Windows
# GdiText: libraries of their own, whose headers open no toolkit).
HOSTS = {
    "platform/qt": "platform qt platform/qt/qt_text platform/qt/qt_font",
    "platform/qt/qt_text": "platform qt platform/qt/qt_font",
    "platform/qt/qt_font": "platform qt",
    "platform/sdl": "platform sdl",
    "platform/test": "platform platform/qt/qt_text platform/win32/win32_text",
    "platform/win32": "platform windows platform/win32/win32_text",
    "platform/win32/win32_text": "platform windows",
    "platform/waveout": "platform windows",
}
# The program's entry installs the hosts of its system, and so is the one game file that knows them.
ENTRIES = {
    "shell/main": "shell " + GAME["shell"] + " platform/qt platform/qt/qt_text platform/sdl",
    "shell/main_win32": "shell " + GAME["shell"]
    + " platform/win32 platform/win32/win32_text platform/waveout",
}
TEST_HOST = "platform/test platform/qt/qt_text platform/win32/win32_text"
# The whole program on the test host, and the fixtures of the tests that play it.
WHOLE_PROGRAM = " ".join(GAME) + " " + TEST_HOST + " tests/support tests/scenarios"
# A test that opens this plays the whole program rather than one folder.
WHOLE_PROGRAM_DOOR = "tests/support/game_on_test_host.h"
OTHERS = {
    "tests/support": WHOLE_PROGRAM,
    "tests/scenarios": WHOLE_PROGRAM,
    "tests/robustness": WHOLE_PROGRAM + " platform/sdl",
    "tests/fuzz": WHOLE_PROGRAM,
    "tools/make_data": "imaging platform qt",
    "tools/opponent_strength": "battle " + GAME["battle"],
    "tools/soak_games": WHOLE_PROGRAM,
    "tools/sound_wait_probe": "sound platform platform/sdl",
    "tools/bare_window": "qt",
    "bench": WHOLE_PROGRAM,
}
# Headers a folder keeps to itself, offered to no other (their CMakeLists leave them out with
# EXCEPT): only the folder's own files may open them, its tests included no more than any other.
PRIVATE = {"rules/game_access": "rules"}
# Every other test tests/P, of a place P above, may use P, what P may use, the test host and the
# helpers in tests/support; playing the whole program (WHOLE_PROGRAM_DOOR), it may use all of it.
MAY_USE = {}
for table in (GAME, HOSTS, ENTRIES, OTHERS):
    MAY_USE.update({place: set(uses.split()) for place, uses in table.items()})
for place in list(MAY_USE):
    if not place.startswith(("tests/", "bench")) and place not in ENTRIES:
        tests_of_place = {place, "tests/support"} | MAY_USE[place] | set(TEST_HOST.split())
        MAY_USE["tests/" + place] = tests_of_place
for unit, owner in PRIVATE.items():
    MAY_USE[unit] = set()
    MAY_USE[owner].add(unit)
# What the system's own files say with the system: platform/files_win32.cpp beside files_posix.cpp.
WINDOWS_FILE = re.compile(r"_win32\.(cpp|h)$")
WINDOWS_HEADERS = {"windows.h", "winsock2.h", "ws2tcpip.h", "mmsystem.h", "mmreg.h", "bcrypt.h",
                   "winbase.h", "winuser.h", "wingdi.h", "windef.h", "commctrl.h", "commdlg.h",
                   "shellapi.h", "shlobj.h", "shellscalingapi.h", "iphlpapi.h", "dwmapi.h"}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/check_layers.sh BUILD_DIR (a Ninja build tree, built)")
    tree = Tree(sys.argv[1])
    faults = []
    faults += check_opened_files(tree)
    faults += check_symbols(tree)
    faults += check_links(tree)
    for fault in faults:
        print(fault)
    if faults:
        print("Each folder may use only the folders below it (ARCHITECTURE.md, the table in"
              " tools/check_layers.py); move what both sides need to the lower folder.")
        sys.exit(1)
    judged = [obj for obj in tree.sources if tree.source_of(obj)]
    print(f"Layers kept: {len(judged)} translation units, {len(tree.libraries)} libraries.")


class Tree:
    """A build tree and the repository it was configured from."""

    def __init__(self, build):
        self.build = os.path.realpath(build)
        cache = os.path.join(self.build, "CMakeCache.txt")
        if not os.path.isfile(os.path.join(self.build, "build.ninja")) or not os.path.isfile(cache):
            sys.exit(f"{build}: not a Ninja build tree configured by CMake")
        with open(cache, encoding="utf-8") as text:
            settings = text.read()
        home = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", settings, re.M)
        self.root = os.path.realpath(home.group(1))
        # A cross build names the nm of its own toolchain.
        nm = re.search(r"^CMAKE_NM:FILEPATH=(.+)$", settings, re.M)
        self.nm = nm.group(1) if nm else "nm"
        self.deps = read_deps(self.build)
        self.objects, self.sources, self.libraries = read_build_statements(self.build)

    def source_of(self, obj):
        return self.repository_path(self.sources[obj]) if obj in self.sources else None

    def repository_path(self, path):
        """The file's path in the repository, or None for a file of the system. A header offered
        through an include folder of the build tree (a link or a copy) and a file generated in the
        build tree count as files of the folder they stand for."""
        real = os.path.realpath(os.path.join(self.build, path))
        if real.startswith(self.build + os.sep):
            inner = os.path.relpath(real, self.build)
            offered = re.match(r"include/[^/]+/(.+)$", inner)
            return offered.group(1) if offered else inner
        if real.startswith(self.root + os.sep):
            return os.path.relpath(real, self.root)
        return None


@functools.cache
def place_of(path):
    """The longest place of the table holding the repository path, or None."""
    best = None
    for place in MAY_USE:
        holds = path == place or path.startswith(place + "/")
        holds = holds or re.match(re.escape(place) + r"\.[^/]*$", path)
        if holds and (best is None or len(place) > len(best)):
            best = place
    return best


def toolkit_of(real):
    """The toolkit of a header outside the repository, or None for the rest of the system."""
    if re.search(r"/(qt[56]|Qt[A-Z]\w*|xcb|X11)/", real):
        return "qt"
    if "/SDL2/" in real:
        return "sdl"
    if os.path.basename(real).lower() in WINDOWS_HEADERS:
        return "windows"
    return None


def allowed_for(source, opened):
    """The places a translation unit may use, by its source and the repository files it opened."""
    place = place_of(source)
    allowed = {place} | MAY_USE[place]
    if WINDOWS_FILE.search(source):
        allowed.add("windows")
    if place.startswith("tests/") and WHOLE_PROGRAM_DOOR in opened:
        allowed |= set(WHOLE_PROGRAM.split())
    return allowed


def read_deps(build):
    """Ninja's record of every file each object's compile opened (its source among them, not
    always first: a sanitizer's ignore list may come before it): object -> [file...]."""
    text = run(["ninja", "-C", build, "-t", "deps"])
    deps = {}
    current = None
    for line in text.splitlines():
        if not line.strip():
            continue
        if line.startswith((" ", "\t")):
            deps[current].append(line.strip())
        else:
            current = re.match(r"^(.*): #deps", line).group(1)
            deps[current] = []
    return {obj: files for obj, files in deps.items() if files}


def read_build_statements(build):
    """From build.ninja: every C++ object with its target and its source, and each static
    library's objects."""
    objects, sources, libraries = {}, {}, {}
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as text:
        for line in text:
            statement = re.match(r"^build (\S+): (\S+)((?: \S+)*)", line)
            if not statement:
                continue
            output, rule, inputs = statement.groups()
            explicit = re.split(r" \|\|? ", inputs + " | ")[0].split()
            if rule.startswith("CXX_COMPILER__"):
                target = re.search(r"CMakeFiles/(.+?)\.dir/", output)
                objects[output] = target.group(1) if target else output
                sources[output] = explicit[0]
            elif rule.startswith("CXX_STATIC_LIBRARY_LINKER__"):
                libraries[output] = explicit
    return objects, sources, libraries


def check_opened_files(tree):
    faults = []
    for obj in sorted(tree.sources):
        files = tree.deps.get(obj)
        if not files:
            faults.append(f"{obj}: not compiled in this build, so its includes cannot be judged")
            continue
        source = tree.source_of(obj)
        if source is None:
            continue
        place = place_of(source)
        if place is None:
            faults.append(f"{source}: in no layer of tools/check_layers.py")
            continue
        opened = [(tree.repository_path(f), f) for f in files]
        allowed = allowed_for(source, {path for path, _ in opened})
        seen = set()
        for path, given in opened:
            if path is None:
                used = toolkit_of(os.path.realpath(os.path.join(tree.build, given)))
                name = given
            else:
                used = place_of(path)
                name = path
                if used is None:
                    faults.append(f"{source}: opens {path}, which is in no layer")
                    continue
            if used is None or used in allowed or used in seen:
                continue
            seen.add(used)
            faults.append(f"{source}: opens {name} ({used}), which {place} may not use")
    return faults


def read_symbols(tree, objects):
    """nm of each object: (defined strongly, defined, undefined) symbol sets, by object."""
    strong, defined, undefined = defaultdict(set), defaultdict(set), defaultdict(set)
    present = [obj for obj in objects if os.path.exists(os.path.join(tree.build, obj))]
    for start in range(0, len(present), 200):
        text = run([tree.nm, "-A", "-g"] + present[start : start + 200], cwd=tree.build)
        for line in text.splitlines():
            obj, _, rest = line.partition(":")
            fields = rest.split()
            if len(fields) < 2:
                continue
            kind, symbol = fields[-2], fields[-1]
            if kind in "Uwv":
                undefined[obj].add(symbol)
            else:
                defined[obj].add(symbol)
                if kind in "TDBRGSC":
                    strong[obj].add(symbol)
    return strong, defined, undefined


def check_symbols(tree):
    """A function of a higher folder, declared by hand below and called there, compiles and may
    even link: it shows as a symbol the lower object leaves undefined that only a library it may
    not use defines."""
    in_library = {obj: lib for lib, objs in tree.libraries.items() for obj in objs}
    library_places = {lib: {place_of(tree.source_of(o) or "") for o in objs} - {None}
                      for lib, objs in tree.libraries.items()}
    strong, defined, undefined = read_symbols(tree, list(tree.objects))
    defined_by = defaultdict(set)  # symbol -> libraries and targets that define it
    strongly_in_library = defaultdict(set)
    for obj, symbols in defined.items():
        owner = in_library.get(obj, tree.objects.get(obj))
        for symbol in symbols:
            defined_by[symbol].add(owner)
    for obj, symbols in strong.items():
        # A library built from sources outside the repository (GoogleTest, in a cross build) is
        # the system's.
        if library_places.get(in_library.get(obj)):
            for symbol in symbols:
                strongly_in_library[symbol].add(in_library[obj])
    faults = []
    for obj, symbols in sorted(undefined.items()):
        source = tree.source_of(obj)
        place = place_of(source) if source else None
        if place is None:
            continue
        allowed = allowed_for(source, {tree.repository_path(f) for f in tree.deps.get(obj, [])})
        own = in_library.get(obj, tree.objects.get(obj))
        reported = set()
        for symbol in sorted(symbols):
            owners = defined_by.get(symbol, set())
            if own in owners or any(library_places.get(o, set()) & allowed for o in owners):
                continue
            for lib in sorted(strongly_in_library.get(symbol, set()) - reported):
                reported.add(lib)
                places = " ".join(sorted(library_places[lib]))
                faults.append(f"{source}: uses {demangle(symbol)}, defined only in {lib}"
                              f" ({places}), which {place} may not use")
    return faults


def check_links(tree):
    """No library links one above it or beside it, and the link graph has no cycle."""
    with tempfile.TemporaryDirectory() as scratch:
        graph = os.path.join(scratch, "links.dot")
        run(["cmake", f"--graphviz={graph}", tree.build])
        with open(graph, encoding="utf-8") as text:
            dot = text.read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot))
    edges = defaultdict(set)
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot):
        # CMake draws a test program with its discovery step as a link to itself.
        if source != target:
            edges[names[source]].add(names[target])
    target_places = defaultdict(set)
    for lib, objs in tree.libraries.items():
        for obj in objs:
            source = tree.source_of(obj)
            if source and place_of(source):
                target_places[tree.objects[obj]].add(place_of(source))
    faults = []
    for library in sorted(target_places):
        allowed = set().union(*(MAY_USE[p] | {p} for p in target_places[library]))
        for linked in sorted(edges.get(library, ())):
            if linked in target_places and not target_places[linked] & allowed:
                places = " ".join(sorted(target_places[library]))
                above = " ".join(sorted(target_places[linked]))
                faults.append(f"{library} ({places}) links {linked} ({above}),"
                              " which it may not use")
    for cycle in find_cycles(edges):
        faults.append("the libraries link in a cycle: " + " -> ".join(cycle))
    return faults


def find_cycles(edges):
    """One cycle through each strongly linked group of targets, as a path back to its start."""
    cycles, state, stack = [], {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for linked in sorted(edges.get(node, ())):
            if state.get(linked) == "open":
                cycles.append(stack[stack.index(linked) :] + [linked])
            elif linked not in state:
                visit(linked)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return cycles


def demangle(symbol):
    return run(["c++filt", symbol]).strip()


def run(command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command[:3])} failed:\n{result.stderr}")
    return result.stdout


if __name__ == "__main__":
    main()
