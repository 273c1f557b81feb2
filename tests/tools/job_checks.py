"""Helpers shared by the pgconvert job checks."""

import glob
import os
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def outputs(folder):
    """Every file under `folder`, sorted."""
    found = sorted(glob.glob(os.path.join(folder, "**", "*"), recursive=True))
    return [f for f in found if os.path.isfile(f)]
