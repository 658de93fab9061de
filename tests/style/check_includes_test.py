#!/usr/bin/env python3
"""The include check itself: each rule, on a small tree of its own, finds the
fault it is for and passes the tree without it."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes.py")

FILES = {
    "updater/UpdaterFacade.h": "#pragma once\n",
    "updater/CruiseDatabase.h": "#pragma once\n",
    "updater/CruiseDatabase.cpp": '#include "updater/CruiseDatabase.h"\n',
    "app/FileTools.h": "#pragma once\n",
    "app/data/GridDlg.h": '#pragma once\n#include "app/FileTools.h"\n',
    "platform/framework/Wnd.h": "#pragma once\n",
    "regression/RegressionFits.h": "#pragma once\n",
    "reports/ReportDlg.h": "#pragma once\n",
    "tests/support/CaseFiles.h": "#pragma once\n",
    "tests/reports/ReportCases.h": "#pragma once\n",
}

CASES = [
    # (file, its text, should it fail)
    ("app/FileTools.cpp", '#include "updater/UpdaterFacade.h"\n#include "platform/framework/Wnd.h"\n', False),
    ("app/FileTools.cpp", '#include "updater/CruiseDatabase.h"\n', True),              # private header
    ("tests/updater/T.cpp", '#include "updater/CruiseDatabase.h"\n', False),           # its own tests may
    ("platform/framework/Wnd.cpp", '#include "app/FileTools.h"\n', True),              # upward
    ("app/FileTools.cpp", '#include "app/data/GridDlg.h"\n', True),                    # upward, from a parent folder
    ("reports/X.cpp", '#include "regression/RegressionFits.h"\n', True),               # a sibling
    ("regression/X.cpp", '#include "reports/ReportDlg.h"\n', True),                    # the other sibling
    ("reports/X.cpp", '#include "app/FileTools.h"\n#include "platform/framework/Wnd.h"\n', False),  # two floors down
    ("program/X.cpp", '#include "regression/RegressionFits.h"\n#include "reports/ReportDlg.h"\n', False),
    ("app/data/X.cpp", '#include "GridDlg.h"\n', True),                                # unrooted
    ("app/data/X.cpp", '#include "data/GridDlg.h"\n', True),                           # rooted at another folder
    ("app/data/X.cpp", '#include "app/data/GridDlg.h"\n#include "mk4.h"\n', False),
    ("app/data/X.cpp", '#include "Missing.h"\n', True),                                # not a project file
    ("tests/reports/T.cpp", '#include "tests/reports/ReportCases.h"\n#include "tests/support/CaseFiles.h"\n', False),
    ("tests/program/T.cpp", '#include "tests/reports/ReportCases.h"\n', True),         # another test folder's helper
]


def run(root, args):
    return subprocess.run([sys.executable, CHECK, "--root", root] + args, capture_output=True, text=True)


def main():
    failures = 0
    for path, text, should_fail in CASES:
        with tempfile.TemporaryDirectory() as root:
            for name, content in list(FILES.items()) + [(path, text)]:
                full = os.path.join(root, name)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write(content)
            result = run(root, [])
            if (result.returncode != 0) != should_fail:
                failures += 1
                print("FAIL: %s %r: exit %d\n%s" % (path, text, result.returncode, result.stdout))
    # --fix roots an unrooted include, after which the check passes.
    with tempfile.TemporaryDirectory() as root:
        for name, content in list(FILES.items()) + [("app/data/X.cpp", '#include "GridDlg.h"\n')]:
            full = os.path.join(root, name)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(content)
        run(root, ["--fix"])
        with open(os.path.join(root, "app/data/X.cpp")) as f:
            fixed = f.read()
        if fixed != '#include "app/data/GridDlg.h"\n' or run(root, []).returncode != 0:
            failures += 1
            print("FAIL: --fix gave %r" % fixed)
    print("%d of %d cases failed" % (failures, len(CASES) + 1))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
