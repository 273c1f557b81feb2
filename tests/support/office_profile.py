"""LibreOffice user profiles for the checks that render outputs."""

import functools
import os
import re
import shutil
import subprocess

_SEEN_VERSION = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" \
xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" \
oor:op="fuse"><value>%s</value></prop></item>
</oor:items>
"""


def _packaged_version():
    """The version of Debian's LibreOffice when the `soffice` on the path is that one: asking
    the package system takes milliseconds, `soffice --version` over a second of processor time
    for every check."""
    found = shutil.which("soffice")
    if not found or not os.path.realpath(found).startswith("/usr/lib/libreoffice/"):
        return ""
    try:
        return subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libreoffice-common"],
                              capture_output=True, text=True, timeout=120).stdout
    except (OSError, subprocess.TimeoutExpired):
        return ""


@functools.lru_cache(maxsize=None)
def _office_version():
    """LibreOffice's "major.minor", or None when it does not say."""
    said = _packaged_version()  # "4:7.4.7-1+deb12u14"
    found = re.match(r"(?:\d+:)?(\d+)\.(\d+)", said)
    if found:
        return "%s.%s" % found.groups()
    try:
        said = subprocess.run(["soffice", "--version"], capture_output=True, text=True,
                              timeout=120).stdout
    except (OSError, subprocess.TimeoutExpired):
        return None
    found = re.search(r"(\d+)\.(\d+)", said)
    return "%s.%s" % found.groups() if found else None


def office_profile(folder):
    """soffice's argument for a profile of its own in `folder` (made when missing). A new
    profile is told this LibreOffice has started in it before: the first start of a version
    runs its graphics self-tests, four seconds of processor time that would otherwise come
    with every conversion in a fresh profile. Documents are laid out and rendered the same."""
    user = os.path.join(folder, "user")
    os.makedirs(user, exist_ok=True)
    settings = os.path.join(user, "registrymodifications.xcu")
    version = _office_version()
    if version and not os.path.exists(settings):
        with open(settings, "w", encoding="utf-8") as out:
            out.write(_SEEN_VERSION % version)
    return "-env:UserInstallation=file://" + os.path.abspath(folder)
