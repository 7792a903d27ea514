#!/usr/bin/python3
"""Opens every compound file that tst_cfbcontainer left in a folder with olefile, an
independent reader, and checks it against the manifest beside it: no parsing issue at all,
exactly the storages and streams written, and each stream's bytes as the writer was given them.
"""
import json
import os
import sys

try:
    import olefile
except ImportError:
    sys.exit("cfbcheck: the Python module olefile cannot be imported "
             "(Debian package python3-olefile; scripts/setup.sh installs it)")


def check(folder, manifest_name):
    with open(os.path.join(folder, manifest_name), encoding="utf-8") as f:
        manifest = json.load(f)
    container = os.path.join(folder, manifest["container"])
    problems = []
    # DEFECT_INCORRECT makes every violation of the format raise instead of being logged.
    ole = olefile.OleFileIO(container, raise_defects=olefile.DEFECT_INCORRECT)
    try:
        if ole.parsing_issues:
            problems.append("parsing issues: %r" % ole.parsing_issues)
        expected_streams = {tuple(s["path"]): s["data"] for s in manifest["streams"]}
        found_streams = {tuple(p) for p in ole.listdir(streams=True, storages=False)}
        if found_streams != set(expected_streams):
            problems.append("streams %r, expected %r"
                            % (sorted(found_streams), sorted(expected_streams)))
        expected_storages = {tuple(p) for p in manifest["storages"]}
        found_storages = {tuple(p) for p in ole.listdir(streams=False, storages=True)}
        if found_storages != expected_storages:
            problems.append("storages %r, expected %r"
                            % (sorted(found_storages), sorted(expected_storages)))
        for path, data_name in sorted(expected_streams.items()):
            if path not in found_streams:
                continue
            with open(os.path.join(folder, data_name), "rb") as f:
                expected = f.read()
            actual = ole.openstream(list(path)).read()
            if actual != expected:
                problems.append("stream %s: %d bytes differ from the %d written"
                                % ("/".join(path), len(actual), len(expected)))
    finally:
        ole.close()
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: cfbcheck.py FOLDER")
    folder = sys.argv[1]
    manifests = sorted(n for n in os.listdir(folder) if n.endswith(".json")) \
        if os.path.isdir(folder) else []
    if not manifests:
        sys.exit("cfbcheck: no containers in %s (run tst_cfbcontainer first)" % folder)
    failed = 0
    for name in manifests:
        try:
            problems = check(folder, name)
        except Exception as error:  # olefile raises on the first defect it meets
            problems = ["olefile: %s: %s" % (type(error).__name__, error)]
        status = "FAIL" if problems else "PASS"
        print("%s   : %s" % (status, name[:-len(".json")]))
        for problem in problems:
            print("         " + problem)
        failed += bool(problems)
    print("%d containers checked, %d failed" % (len(manifests), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
