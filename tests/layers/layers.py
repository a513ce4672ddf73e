"""The rules between the source folders, checked by reading the sources.

- A folder includes only from the folders under it: the core's folders in their order, each
  from itself and those under it (model/, then draw/, teach/, session/); the web edition's C++
  (web/) from the core; the platform interface and the back ends' shared part (platform/) from
  the model and the drawing; each back end (platform/qt/, platform/win32/) from those, platform/
  and itself; the window (ui/) from the core, platform/ and itself; the main
  block from all of these but the back ends and the web edition.
- The core, platform/ (not its back ends), ui/ and the main block are plain C++: in angle
  brackets they include the C++ standard library alone, never a toolkit or a system header.
- No files include each other in a circle. A header and its source file count as one unit, so
  that Events.cpp including Application.h, whose Application.cpp includes Form.h, which includes
  Events.h, is a circle.
- A back end hands on only our own libraries: its toolkit's libraries and definitions are
  linked PRIVATE, so that what is built on the platform layer sees nothing of the toolkit.

Run as a program with the source tree's top folder, it prints each breach and ends with status 1
when there is one.
"""

import os
import re
import sys

# The core's folders, from the bottom: the model, the drawing (surface, trace, pictures), the
# teaching's words and figures, the session.
MODEL = {"model"}
DRAW = MODEL | {"draw"}
TEACH = DRAW | {"teach"}
SESSION = TEACH | {"session"}
CORE = SESSION
ALLOWED = {
    "model": MODEL,
    "draw": DRAW,
    "teach": TEACH,
    "session": SESSION,
    "web": CORE | {"web"},
    "platform": DRAW | {"platform"},
    "platform/qt": DRAW | {"platform", "platform/qt"},
    "platform/win32": DRAW | {"platform", "platform/win32"},
    "ui": CORE | {"platform", "ui"},
    "": CORE | {"platform", "ui"},
}
PLAIN = CORE | {"platform", "ui", ""}
BACK_ENDS = ("platform/qt", "platform/win32")

# The C++ standard library's headers (C++20), with the C library's under their C++ names.
STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue
random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(relative_dir):
    """The layer a folder belongs to: the longest one of ALLOWED that holds it."""
    best = None
    for layer in ALLOWED:
        if layer == "":
            continue
        if relative_dir == layer or relative_dir.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    if best is None and relative_dir == "":
        return ""
    return best


def sources(root):
    """The C++ files of the layers, as paths relative to root with forward slashes."""
    found = []
    for name in sorted(os.listdir(root)):
        if name.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, name)):
            found.append(name)
    for top in sorted(layer for layer in ALLOWED if layer and "/" not in layer):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        text = source.read()
    # Comments do not include anything.
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.DOTALL)
    text = re.sub(r"//[^\n]*", "", text)
    return INCLUDE.findall(text)


def resolve(root, path, name):
    """The project file a quoted include names (from the top folder, else beside the file)."""
    for candidate in (name, os.path.join(os.path.dirname(path), name).replace(os.sep, "/")):
        candidate = os.path.normpath(candidate).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def unit(path):
    return os.path.splitext(path)[0]


def circles(graph):
    """The groups of units that reach each other (Tarjan's strongly connected components)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    groups = []
    counter = [0]

    def visit(node):
        # An explicit stack of (node, iterator): the graph may be deep.
        work = [(node, iter(sorted(graph.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter[0]
                    counter[0] += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[current] = min(low[current], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == current:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def cmake_commands(text, command):
    """The arguments of each call of a CMake command, as words."""
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(r"\b" + command + r"\s*\(([^)]*)\)", text, re.IGNORECASE):
        yield match.group(1).split()


def linking_breaches(root):
    breaches = []
    for back_end in BACK_ENDS:
        path = os.path.join(root, back_end, "CMakeLists.txt")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as lists:
            text = lists.read()
        for command in ("target_link_libraries", "target_compile_definitions", "target_include_directories",
                        "target_compile_options"):
            for words in cmake_commands(text, command):
                scope = "PRIVATE"
                for word in words[1:]:
                    if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                        scope = word
                        continue
                    if scope != "PRIVATE" and not (command == "target_link_libraries" and word.startswith("zarnock_")):
                        breaches.append(f"{back_end}/CMakeLists.txt: {command}({words[0]} ... {scope} {word}): "
                                        f"a back end's toolkit goes PRIVATE")
    return breaches


def breaches(root):
    found = []
    graph = {}
    for path in sources(root):
        own_layer = layer_of(os.path.dirname(path))
        if own_layer is None:
            continue
        graph.setdefault(unit(path), set())
        for bracket, name in includes(root, path):
            if bracket == "<":
                if own_layer in PLAIN and name not in STANDARD:
                    found.append(f"{path}: includes <{name}>, a toolkit or system header, in plain C++")
                continue
            target = resolve(root, path, name)
            if target is None:
                continue
            target_layer = layer_of(os.path.dirname(target))
            if target_layer is not None and target_layer not in ALLOWED[own_layer]:
                found.append(f"{path}: includes \"{name}\" ({target_layer or 'the main block'}), "
                             f"which {own_layer or 'the main block'} may not include")
            if unit(target) != unit(path):
                graph[unit(path)].add(unit(target))
    for group in circles(graph):
        found.append("files include each other in a circle: " + ", ".join(group))
    found.extend(linking_breaches(root))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = breaches(os.path.abspath(root))
    for breach in found:
        print(breach)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
