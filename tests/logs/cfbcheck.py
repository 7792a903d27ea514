#!/usr/bin/python3
"""Checks the compound files and workbooks the C++ tests left in their folders with readers
that share no code with ours.

Every manifest (NAME.json) names a container. olefile opens each one and must find no parsing
issue at all, exactly the storages and streams written, and each stream's bytes as the writer
was given them (where the manifest keeps them). A manifest with "sheets" is a workbook: xlrd
opens it as well, with and without formatting_info, must log nothing, and must find every
sheet's name and every cell's value (numbers exactly) as written, and no other cell.

With --libreoffice the workbooks are converted to CSV by LibreOffice instead, all in one
headless run with its own profile, with cell contents as stored rather than as shown, and the
values compared the same way. Without LibreOffice that check is skipped (exit code 77).
"""
import csv
import io
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIPPED = 77

try:
    import olefile
except ImportError:
    sys.exit("cfbcheck: the Python module olefile cannot be imported "
             "(Debian package python3-olefile; scripts/setup.sh installs it)")

xlrd = None


def import_xlrd():
    global xlrd
    if xlrd is None:
        try:
            import xlrd as module
        except ImportError:
            sys.exit("cfbcheck: the Python module xlrd cannot be imported "
                     "(Debian package python3-xlrd; scripts/setup.sh installs it)")
        xlrd = module
    return xlrd


def expected_cells(sheet):
    """The manifest's cells of one sheet as {(row, column): value}."""
    cells = {}
    for row, column, kind, value in sheet["cells"]:
        if kind == "n":
            value = struct.unpack(">d", bytes.fromhex(value))[0]
        cells[(row, column)] = value
    return cells


def same(expected, found):
    if isinstance(expected, float):
        return isinstance(found, float) and (found == expected or
                                             (expected != expected and found != found))
    return expected == found


def compare_cells(where, expected, found, problems, limit=5):
    wrong = []
    for key in sorted(set(expected) | set(found)):
        if key not in found:
            wrong.append("%s missing, expected %r" % (key, expected[key]))
        elif key not in expected:
            wrong.append("%s holds %r, expected nothing" % (key, found[key]))
        elif not same(expected[key], found[key]):
            wrong.append("%s holds %r, expected %r" % (key, found[key], expected[key]))
    for line in wrong[:limit]:
        problems.append("%s: cell %s" % (where, line))
    if len(wrong) > limit:
        problems.append("%s: %d more cells differ" % (where, len(wrong) - limit))


def check_container(folder, manifest):
    container = os.path.join(folder, manifest["container"])
    problems = []
    # DEFECT_INCORRECT makes every violation of the format raise instead of being logged.
    ole = olefile.OleFileIO(container, raise_defects=olefile.DEFECT_INCORRECT)
    try:
        if ole.parsing_issues:
            problems.append("parsing issues: %r" % ole.parsing_issues)
        expected_streams = {tuple(s["path"]): s.get("data") for s in manifest["streams"]}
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
            if path not in found_streams or data_name is None:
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


def check_labelled(where, entries, found, problems):
    """Each entry (column, label, value): the one row whose first cell is the label holds the
    value in that column, as the test itself expects it, whatever the writer's layout."""
    for column, label, value in entries:
        rows = [row for (row, col), text in found.items() if col == 0 and text == label]
        if len(rows) != 1:
            problems.append("%s: label %r stands in %d rows" % (where, label, len(rows)))
            continue
        held = found.get((rows[0], column))
        if not same(float(value), held):
            problems.append("%s: column %d under %r holds %r, expected %r"
                            % (where, column, label, held, value))


def check_workbook(folder, manifest):
    reader = import_xlrd()
    path = os.path.join(folder, manifest["container"])
    problems = []
    for formatting in (False, True):
        mode = "xlrd formatting_info=%s" % formatting
        log = io.StringIO()
        book = reader.open_workbook(path, logfile=log, verbosity=0,
                                    formatting_info=formatting)
        try:
            if log.getvalue():
                problems.append("%s logged: %s" % (mode, log.getvalue().strip()))
            names = book.sheet_names()
            wanted = [s["name"] for s in manifest["sheets"]]
            if names != wanted:
                problems.append("%s: sheets %r, expected %r" % (mode, names, wanted))
                continue
            for index, (sheet, expected) in enumerate(zip(book.sheets(), manifest["sheets"])):
                found = {}
                for row in range(sheet.nrows):
                    for column in range(sheet.ncols):
                        cell = sheet.cell(row, column)
                        if cell.ctype in (reader.XL_CELL_EMPTY, reader.XL_CELL_BLANK):
                            continue
                        if cell.ctype in (reader.XL_CELL_NUMBER, reader.XL_CELL_TEXT):
                            found[(row, column)] = cell.value
                        else:
                            found[(row, column)] = ("cell type", cell.ctype, cell.value)
                compare_cells("%s, sheet %r" % (mode, sheet.name),
                              expected_cells(expected), found, problems)
                check_labelled("%s, sheet %r" % (mode, sheet.name),
                               [e[1:] for e in manifest.get("labelled", []) if e[0] == index],
                               found, problems)
        finally:
            book.release_resources()
    return problems


def manifests_in(folders):
    found = []
    for folder in folders:
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith(".json"):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        found.append((folder, name[:-len(".json")], json.load(f)))
    return found


def report(results):
    failed = 0
    for name, problems in results:
        print("%s   : %s" % ("FAIL" if problems else "PASS", name))
        for problem in problems:
            print("         " + problem)
        failed += bool(problems)
    print("%d checked, %d failed" % (len(results), failed))
    return 1 if failed else 0


def check_with_readers(folders):
    manifests = manifests_in(folders)
    if not manifests:
        sys.exit("cfbcheck: no containers in %s (run the tests that write them first)"
                 % ", ".join(folders))
    results = []
    for folder, name, manifest in manifests:
        try:
            problems = check_container(folder, manifest)
            if "sheets" in manifest:
                problems += check_workbook(folder, manifest)
        except Exception as error:  # a reader raises on the first defect it meets
            problems = ["%s: %s" % (type(error).__name__, error)]
        results.append((name, problems))
    return report(results)


def number_or_text(text):
    try:
        return float(text)
    except ValueError:
        return text


class CsvNumber(float):
    """A number read back from LibreOffice's CSV, which writes at most 15 significant digits
    even of contents as stored (rounding the last one its own way): it equals a written double
    that it matches to within one unit of the 15th digit."""

    def __eq__(self, other):
        if not isinstance(other, float):
            return False
        if float(self) == other:
            return True
        if other == 0 or other != other or abs(other) == float("inf"):
            return False
        unit = 10.0 ** (math.floor(math.log10(abs(other))) - 14)
        return abs(float(self) - other) <= unit

    __hash__ = float.__hash__


def check_with_libreoffice(folders):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("SKIP: LibreOffice is not installed (Debian package libreoffice-calc-nogui)")
        return SKIPPED
    workbooks = [m for m in manifests_in(folders) if "sheets" in m[2]]
    if not workbooks:
        sys.exit("cfbcheck: no workbooks in %s (run the tests that write them first)"
                 % ", ".join(folders))
    with tempfile.TemporaryDirectory(prefix="cfbcheck-") as work:
        inputs = os.path.join(work, "in")
        outputs = os.path.join(work, "out")
        os.mkdir(inputs)
        files = []
        for n, (folder, name, manifest) in enumerate(workbooks):
            copy = os.path.join(inputs, "w%03d.xls" % n)
            shutil.copyfile(os.path.join(folder, manifest["container"]), copy)
            files.append(copy)
        # Comma, double quote, UTF-8, from line 1, no column formats, default language, quoted
        # fields not forced to text, special numbers detected, contents as stored (not as
        # shown), no formulas, spaces kept, every sheet into a file of its own.
        target = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
        command = [soffice, "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                   "--headless", "--norestore", "--convert-to", target, "--outdir", outputs]
        run = subprocess.run(command + files, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             universal_newlines=True, timeout=1800)
        results = []
        for n, (folder, name, manifest) in enumerate(workbooks):
            problems = []
            for sheet in manifest["sheets"]:
                csv_name = os.path.join(outputs, "w%03d-%s.csv" % (n, sheet["name"]))
                if not os.path.exists(csv_name):
                    problems.append("LibreOffice wrote no %s: %s"
                                    % (os.path.basename(csv_name), run.stdout.strip()))
                    continue
                found = {}
                with open(csv_name, encoding="utf-8", newline="") as f:
                    for row, fields in enumerate(csv.reader(f)):
                        for column, field in enumerate(fields):
                            if field != "":
                                found[(row, column)] = field
                expected = expected_cells(sheet)
                # The CSV has no types: a field is compared as a number where a number was
                # written, else as text.
                found = {key: CsvNumber(number_or_text(value))
                         if isinstance(expected.get(key), float) and
                         isinstance(number_or_text(value), float) else value
                         for key, value in found.items()}
                compare_cells("LibreOffice, sheet %r" % sheet["name"], expected, found, problems)
            results.append((name, problems))
        return report(results)


def main():
    arguments = sys.argv[1:]
    libreoffice = bool(arguments) and arguments[0] == "--libreoffice"
    folders = arguments[1:] if libreoffice else arguments
    if not folders:
        sys.exit("usage: cfbcheck.py [--libreoffice] FOLDER...")
    return check_with_libreoffice(folders) if libreoffice else check_with_readers(folders)


if __name__ == "__main__":
    sys.exit(main())
