"""Runs one build's pgconvert over a document, one job per output, with its time and peak
memory. Outputs are kept under the cache by the build's own bytes, so that a build compared
again (the base of every change) converts nothing twice."""

import fcntl
import hashlib
import json
import os
import shutil
import subprocess
import time

# (name, pgconvert arguments): the fast pass, then the office pass's own.
FAST_JOBS = (("txt", ["--format", "txt"]), ("epub", ["--format", "epub"]),
             ("docx", ["--format", "docx"]),
             ("csv1", ["--format", "csv", "--table-method", "1"]),
             ("csv2", ["--format", "csv", "--table-method", "2"]),
             ("xlsx1", ["--format", "xlsx", "--table-method", "1"]),
             ("xlsx2", ["--format", "xlsx", "--table-method", "2"]))
OFFICE_JOBS = (("rtf", ["--format", "rtf"]), ("pptx", ["--format", "pptx"]))
# A job stopped past this is a hang, reported as failed.
JOB_LIMIT = 900


def build_key(tools):
    """A digest of the build's program, its engine module and its writers' templates."""
    digest = hashlib.sha256()
    names = ["pgconvert", "libpaginor_ocr_engine.so"]
    resource = os.path.join(tools, "Resource")
    for top, _, files in sorted(os.walk(resource)):
        names += sorted(os.path.relpath(os.path.join(top, f), tools) for f in files)
    for name in names:
        path = os.path.join(tools, name)
        if os.path.isfile(path):
            digest.update(name.encode())
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def file_key(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:12]


def run_job(tools, pdf, folder, args, pages=None):
    """Converts into `folder` (made anew) unless its record is there; returns the record.
    A lock beside the folder keeps two runs that share the cache from converting it at once."""
    record_path = folder + ".json"
    os.makedirs(os.path.dirname(folder), exist_ok=True)
    with open(folder + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(record_path):
            with open(record_path) as f:
                return json.load(f)
        return _convert(tools, pdf, folder, args, pages, record_path)


def _convert(tools, pdf, folder, args, pages, record_path):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    command = [os.path.join(tools, "pgconvert")] + args
    if pages:
        command += ["--pages", pages]
    start = time.monotonic()
    proc = Runner(command + [pdf, folder], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, start_new_session=True)
    try:
        _, err = proc.communicate(timeout=JOB_LIMIT)
    except subprocess.TimeoutExpired:
        proc.kill()
        _, err = proc.communicate()
    wall = time.monotonic() - start
    usage = _usage_of(proc)
    record = {"rc": proc.returncode, "wall": round(wall, 3), "cpu": usage[0],
              "rss_mb": usage[1], "stderr": err.decode("utf-8", "replace")[-400:]}
    with open(record_path + ".part", "w") as f:
        json.dump(record, f)
    os.replace(record_path + ".part", record_path)
    return record


def _usage_of(proc):
    """CPU seconds and peak memory (MB) of the finished job and the processes it waited for."""
    return getattr(proc, "paginor_usage", (None, None))


class Runner(subprocess.Popen):
    """Popen that reaps its process by wait4, keeping the process's own resource usage (the
    totals of all children would mix the jobs that run side by side)."""

    def _try_wait(self, wait_flags):
        try:
            pid, status, usage = os.wait4(self.pid, wait_flags)
        except ChildProcessError:
            pid, status = self.pid, 0
            usage = None
        if pid == self.pid and usage is not None:
            self.paginor_usage = (round(usage.ru_utime + usage.ru_stime, 3),
                                   round(usage.ru_maxrss / 1024, 1))
        return pid, status

