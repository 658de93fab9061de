#!/usr/bin/env python3
"""Checks the project's include rules; with --fix, rewrites includes to their rooted form.

Rules:
  rooted   every #include "..." names its header from the project root
           (updater/UpdaterFacade.h, platform/framework/Wnd.h, tests/ui/UiTest.h).
           mk4.h, the storage library's compatibility header, is named as it is.
  private  a library's internal headers are included only by the library and its tests.
  layers   a folder of DEPENDS (one library, one layer) includes only from itself
           and the folders it depends on there, directly or through others.
  tests    a test folder includes the helpers of its own folder, tests/support and
           tests/ui, never those of another test folder.

The storage side (storage/ and the code that tests, fuzzes or measures it from
inside) keeps storage's own rules and style and is not checked here.
Usage: scripts/check-includes.py [--fix] [--root DIR] [files...]   (no files: the whole tree)
  --fix     rewrite unrooted includes to their rooted form
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE_DIRS = ["casefile", "appraisal", "dialogs", "workspace", "data_management", "platform", "program", "updater", "regression", "reports", "tests", "bench", "fuzz"]
EXTENSIONS = (".cpp", ".h")
INCLUDE = re.compile(r'^(\s*#\s*include\s+)"([^"]+)"(.*)$')
MK4 = "storage/include/mk4.h"
STORAGE_SIDE = ("storage/", "tests/storage/", "fuzz/StorageFuzz.cpp", "bench/StorageBench.cpp", "bench/Workloads.",
                "bench/WorkloadMain.cpp")

# What every test folder may include besides its own helpers.
SHARED_TEST_HELPERS = ("tests/support/", "tests/ui/")

# Headers that other folders may include; every other header of these folders is private.
PUBLIC = {
    "updater": {"updater/UpdaterFacade.h"},
}
# Folders allowed to see a library's private headers: the library itself and its tests.
PRIVATE_FRIENDS = {
    "updater": ["updater/", "tests/updater/"],
}

# The folders of the program and the folders each one builds on. A file may
# include from its own folder and from every folder it reaches here; regression
# and reports are siblings and never see each other. Folders not listed here
# (tests, bench, fuzz) may include anything.
DEPENDS = {
    "storage": [],
    "platform/framework": [],
    "platform/grid": ["platform/framework"],
    "platform/textview": ["platform/framework"],
    "platform/olsq": [],
    "resources": [],
    "updater": ["storage", "platform/framework"],
    "dialogs": ["platform/framework", "resources"],
    "casefile": ["storage"],
    "appraisal": ["casefile", "platform/framework"],
    "workspace": ["dialogs", "updater", "casefile"],
    "data_management": ["workspace", "platform/grid"],
    "regression": ["data_management", "platform/olsq"],
    "reports": ["data_management", "appraisal", "platform/textview"],
    "program": ["regression", "reports"],
}


def reachable(folder):
    """Every folder that `folder` builds on, directly or through others."""
    seen, todo = set(), list(DEPENDS[folder])
    while todo:
        below = todo.pop()
        if below not in seen:
            seen.add(below)
            todo += DEPENDS[below]
    return seen


def folder_of(path):
    """The folder of DEPENDS that holds `path`, or None."""
    return next((folder for folder in DEPENDS if path.startswith(folder + "/")), None)


def storage_side(path):
    return path.startswith(STORAGE_SIDE)


_by_suffix = None


def project_file_ending_in(name):
    """The one project file whose path ends in /name (what --fix roots an old
    name to); None when there is none or several."""
    global _by_suffix
    if _by_suffix is None:
        _by_suffix = {}
        for path in source_files():
            parts = path.split("/")
            for i in range(1, len(parts)):
                _by_suffix.setdefault("/".join(parts[i:]), []).append(path)
    found = _by_suffix.get(name, [])
    return found[0] if len(found) == 1 else None


def exists(path):
    return os.path.isfile(os.path.join(ROOT, path))


def resolve(including, name):
    """The project-relative path an include names, or None."""
    if name == "mk4.h":
        return MK4
    if exists(name):
        return os.path.normpath(name)
    if storage_side(including):  # storage's own rules: beside the file, or one of storage's headers
        for base in [os.path.dirname(including), "storage"]:
            candidate = os.path.normpath(os.path.join(base, name))
            if exists(candidate):
                return candidate
    return None


def source_files():
    for top in SOURCE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dirpath, f), ROOT)


def check_file(path, fix):
    problems = []
    with open(os.path.join(ROOT, path), encoding="latin-1") as f:
        lines = f.read().split("\n")
    changed = False
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        name = m.group(2)
        where = "%s:%d" % (path, number)
        target = resolve(path, name)
        if target is None:
            rooted = project_file_ending_in(name)
            if rooted is None:
                problems.append('%s: "%s" is not a file of the project (use <...> for other headers)' % (where, name))
                continue
            if fix:
                lines[number - 1] = '%s"%s"%s' % (m.group(1), rooted, m.group(3))
                changed = True
            else:
                problems.append('%s: include "%s" as "%s"' % (where, name, rooted))
            target = rooted
        folder = target.split("/")[0]
        if folder in PUBLIC and target not in PUBLIC[folder]:
            if not any(path.startswith(p) for p in PRIVATE_FRIENDS[folder]):
                problems.append('%s: "%s" is private to %s/ (public: %s; a header meant for other folders '
                                'is added to PUBLIC in scripts/check-includes.py)'
                                % (where, target, folder, ", ".join(sorted(PUBLIC[folder]))))
        if path.startswith("tests/") and target.startswith("tests/"):
            own = os.path.dirname(path)
            if os.path.dirname(target) != own and not target.startswith(SHARED_TEST_HELPERS):
                problems.append('%s: %s is a helper of another test folder; what test folders share goes '
                                'into tests/support' % (where, target))
        mine = folder_of(path)
        theirs = folder_of(target)
        if mine is not None and theirs is not None and theirs != mine and theirs not in reachable(mine):
            problems.append('%s: %s/ includes %s, but %s/ does not build on %s/ (DEPENDS in '
                            'scripts/check-includes.py)' % (where, mine, target, mine, theirs))
    if changed:
        with open(os.path.join(ROOT, path), "w", encoding="latin-1", newline="") as f:
            f.write("\n".join(lines))
    return problems


def main(argv):
    global ROOT
    if "--root" in argv:  # another tree, for the check's own tests
        at = argv.index("--root")
        ROOT = os.path.abspath(argv[at + 1])
        argv = argv[:at] + argv[at + 2:]
    fix = "--fix" in argv
    files = [os.path.relpath(os.path.abspath(a), ROOT) for a in argv if not a.startswith("--")] or list(source_files())
    problems = []
    for path in files:
        if storage_side(path) or not path.endswith(EXTENSIONS):
            continue
        problems += check_file(path, fix)
    for p in problems:
        print(p)
    if problems:
        print("%d include problem(s); scripts/check-includes.py --fix rewrites the unrooted ones" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
