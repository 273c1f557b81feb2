#!/usr/bin/python3
"""The engine layer builds against the MuPDF release it was written for and refuses any other
with a clear message.

Usage: check_engine_version_guard.py CXX SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

GUARD = "engine/document/engine_version.h"
MESSAGE = "written for MuPDF 1.21"


def compile_with(cxx, source_dir, defines):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as unit:
        unit.write('#include "%s"\nint main() { return 0; }\n' % GUARD)
    try:
        command = [cxx, "-std=c++17", "-fsyntax-only", "-I", os.path.join(source_dir, "src")]
        command += ["-D%s=%s" % pair for pair in defines]
        return subprocess.run(command + [unit.name], capture_output=True, text=True)
    finally:
        os.unlink(unit.name)


def main():
    cxx, source_dir = sys.argv[1], sys.argv[2]
    installed = compile_with(cxx, source_dir, [])
    if installed.returncode != 0:
        print("FAIL: the installed engine is refused:\n" + installed.stderr)
        return 1
    for major, minor in ((1, 22), (1, 20), (2, 21), (1, 2)):
        version = '"%d.%d.0"' % (major, minor)
        result = compile_with(cxx, source_dir, [("FZ_VERSION", version),
                                                ("FZ_VERSION_MAJOR", major),
                                                ("FZ_VERSION_MINOR", minor),
                                                ("FZ_VERSION_PATCH", 0)])
        if result.returncode == 0 or MESSAGE not in result.stderr:
            print("FAIL: MuPDF %d.%d was not refused with the message:\n%s" %
                  (major, minor, result.stderr))
            return 1
    print("only MuPDF 1.21 is accepted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
