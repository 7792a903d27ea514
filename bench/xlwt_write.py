#!/usr/bin/python3
"""Writes the cells of a scan log export with xlwt, for the export benchmark to compare with.

    xlwt_write.py OUTPUT.xls INFO.csv DISTANCE.csv INTENSITY.csv

The three CSV files hold the "Info", "Echo Distance1" and "Echo Intensity1" sheets; a field that
reads as a number is written as one. Prints the seconds the workbook took to build and save,
reading the CSV files not included.
"""
import csv
import sys
import time

import xlwt


def read_grid(path):
    with open(path, encoding="utf-8", newline="") as f:
        grid = []
        for fields in csv.reader(f):
            row = []
            for field in fields:
                try:
                    row.append(float(field))
                except ValueError:
                    row.append(field)
            grid.append(row)
        return grid


def main():
    output, *sheets = sys.argv[1:]
    grids = [read_grid(path) for path in sheets]
    names = ["Info", "Echo Distance1", "Echo Intensity1"]
    start = time.perf_counter()
    book = xlwt.Workbook()
    for name, grid in zip(names, grids):
        sheet = book.add_sheet(name)
        for r, row in enumerate(grid):
            for c, value in enumerate(row):
                if value != "":
                    sheet.write(r, c, value)
    book.save(output)
    print("%.6f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main()
