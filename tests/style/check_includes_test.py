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
    "workspace/FileTools.h": "#pragma once\n",
    "data_management/GridDlg.h": '#pragma once\n#include "workspace/FileTools.h"\n',
    "platform/framework/Wnd.h": "#pragma once\n",
    "regression/RegressionFits.h": "#pragma once\n",
    "reports/ReportDlg.h": "#pragma once\n",
    "tests/support/CaseFiles.h": "#pragma once\n",
    "tests/reports/ReportCases.h": "#pragma once\n",
}

CASES = [
    # (file, its text, should it fail)
    ("workspace/FileTools.cpp", '#include "updater/UpdaterFacade.h"\n#include "platform/framework/Wnd.h"\n', False),
    ("workspace/FileTools.cpp", '#include "updater/CruiseDatabase.h"\n', True),        # private header
    ("tests/updater/T.cpp", '#include "updater/CruiseDatabase.h"\n', False),           # its own tests may
    ("platform/framework/Wnd.cpp", '#include "workspace/FileTools.h"\n', True),        # upward
    ("workspace/FileTools.cpp", '#include "data_management/GridDlg.h"\n', True),       # upward, one floor
    ("casefile/X.cpp", '#include "mk4.h"\n', False),                                   # storage/include is storage's
    ("platform/framework/X.cpp", '#include "mk4.h"\n', True),
    ("reports/X.cpp", '#include "regression/RegressionFits.h"\n', True),               # a sibling
    ("regression/X.cpp", '#include "reports/ReportDlg.h"\n', True),                    # the other sibling
    ("reports/X.cpp", '#include "workspace/FileTools.h"\n#include "platform/framework/Wnd.h"\n', False),  # floors down
    ("program/X.cpp", '#include "regression/RegressionFits.h"\n#include "reports/ReportDlg.h"\n', False),
    ("data_management/X.cpp", '#include "GridDlg.h"\n', True),                         # unrooted
    ("data_management/X.cpp", '#include "framework/Wnd.h"\n', True),                   # rooted at another folder
    ("data_management/X.cpp", '#include "data_management/GridDlg.h"\n#include "mk4.h"\n', False),
    ("data_management/X.cpp", '#include "Missing.h"\n', True),                         # not a project file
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
        for name, content in list(FILES.items()) + [("data_management/X.cpp", '#include "GridDlg.h"\n')]:
            full = os.path.join(root, name)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(content)
        run(root, ["--fix"])
        with open(os.path.join(root, "data_management/X.cpp")) as f:
            fixed = f.read()
        if fixed != '#include "data_management/GridDlg.h"\n' or run(root, []).returncode != 0:
            failures += 1
            print("FAIL: --fix gave %r" % fixed)
    print("%d of %d cases failed" % (failures, len(CASES) + 1))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
