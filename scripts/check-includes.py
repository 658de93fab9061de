#!/usr/bin/env python3
"""Checks the project's include rules; with --fix, rewrites includes to their rooted form.

Rules:
  rooted   every #include "..." names its header from an include root: the project
           (updater/UpdaterFacade.h, app/FileTools.h, tests/ui/UiTest.h), platform/
           (framework/Wnd.h, grid/GridCtrl.h) or app/ (data/GridDlg.h, dialogs/QuestionDlg.h).
           mk4.h, the storage library's compatibility header, is named as it is.
  private  a library's internal headers are included only by the library and its tests.
  layers   a folder includes only from the folders below it.

storage/ keeps its own rules and style and is not checked here.
Usage: scripts/check-includes.py [--rooted] [--fix] [--root DIR] [files...]   (no files: the whole tree)
  --rooted  also check the rooted rule (the private and layer rules are always checked)
  --fix     rewrite unrooted includes to their rooted form
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE_DIRS = ["app", "platform", "updater", "regression", "reports", "tests", "bench", "fuzz"]
EXTENSIONS = (".cpp", ".h")
INCLUDE = re.compile(r'^(\s*#\s*include\s+)"([^"]+)"(.*)$')

# Where a header may still be found today when it is named the old way; --fix
# resolves such names to the rooted form.
LEGACY_DIRS = ["", "platform", "app", "app/dialogs", "updater", "resources", "tests/ui", "tests/print",
               "tests/storage", "storage"]

# Headers that other folders may include; every other header of these folders is private.
PUBLIC = {
    "updater": {"updater/UpdaterFacade.h"},
}
# Folders allowed to see a library's private headers: the library itself and its tests.
PRIVATE_FRIENDS = {
    "updater": ["updater/", "tests/updater/"],
}

# Bottom to top. A file may include from its own layer and every layer listed before it.
# Files not matched here (tests, bench, fuzz) may include anything.
LAYERS = [
    ("storage", ["storage/"]),
    ("framework", ["platform/framework/"]),
    ("grid", ["platform/grid/"]),
    ("olsq", ["platform/olsq/"]),
    ("resources", ["resources/"]),
    ("updater", ["updater/"]),
    ("dialogs", ["app/dialogs/"]),
    ("workspace", ["app/FileTools", "app/NewCaseDlg", "app/CaseViews", "app/FileToolsStructure", "app/DecimalText"]),
    ("data", ["app/data/"]),
    ("regression", ["regression/"]),
    ("reports", ["reports/"]),
    ("main", ["app/"]),
]


def layer_of(path):
    for index, (_, prefixes) in enumerate(LAYERS):
        if any(path.startswith(p) for p in prefixes):
            return index
    return None


def rooted_name(path):
    """The spelling of an include of the project file at `path` (relative to the project)."""
    if path.startswith("platform/"):
        return path[len("platform/"):]
    if path.startswith("app/data/") or path.startswith("app/dialogs/"):
        return path[len("app/"):]
    return path


_by_suffix = None


def project_file_ending_in(name):
    """The one project file whose path ends in /name, for folders a build adds
    to the include path of a single target; None when there is none or several."""
    global _by_suffix
    if _by_suffix is None:
        _by_suffix = {}
        for path in source_files():
            parts = path.split("/")
            for i in range(1, len(parts)):
                _by_suffix.setdefault("/".join(parts[i:]), []).append(path)
    found = _by_suffix.get(name, [])
    return found[0] if len(found) == 1 else None


def resolve(including, name):
    """The project-relative path an include names, or None."""
    here = os.path.dirname(including)
    for base in [here] + LEGACY_DIRS:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return project_file_ending_in(name)


def source_files():
    for top in SOURCE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dirpath, f), ROOT)


def check_file(path, fix, rooted):
    problems = []
    with open(os.path.join(ROOT, path), encoding="latin-1") as f:
        lines = f.read().split("\n")
    changed = False
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        name = m.group(2)
        if name == "mk4.h":
            continue
        target = resolve(path, name)
        where = "%s:%d" % (path, number)
        if target is None:
            problems.append('%s: "%s" is not a file of the project (use <...> for other headers)' % (where, name))
            continue
        if target.startswith("storage/") and not target == "storage/mk4.h":
            # storage's internal headers are named by storage's own rules.
            pass
        else:
            wanted = rooted_name(target)
            if target == "storage/mk4.h":
                wanted = "mk4.h"
            if name != wanted and (fix or rooted):
                if fix:
                    lines[number - 1] = '%s"%s"%s' % (m.group(1), wanted, m.group(3))
                    changed = True
                else:
                    problems.append('%s: include "%s" as "%s"' % (where, name, wanted))
        folder = target.split("/")[0]
        if folder in PUBLIC and target not in PUBLIC[folder]:
            if not any(path.startswith(p) for p in PRIVATE_FRIENDS[folder]):
                problems.append('%s: "%s" is private to %s/ (public: %s; a header meant for other folders '
                                'is added to PUBLIC in scripts/check-includes.py)'
                                % (where, target, folder, ", ".join(sorted(PUBLIC[folder]))))
        mine, theirs = layer_of(path), layer_of(target)
        if mine is not None and theirs is not None and theirs > mine:
            problems.append('%s: %s (layer %s) includes %s from the layer above it (%s)'
                            % (where, path, LAYERS[mine][0], target, LAYERS[theirs][0]))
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
    rooted = "--rooted" in argv
    files = [os.path.relpath(os.path.abspath(a), ROOT) for a in argv if not a.startswith("--")] or list(source_files())
    problems = []
    for path in files:
        if path.startswith("storage/") or not path.endswith(EXTENSIONS):
            continue
        problems += check_file(path, fix, rooted)
    for p in problems:
        print(p)
    if problems:
        print("%d include problem(s); scripts/check-includes.py --fix rewrites the unrooted ones" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
