"""The comparison reads a workbook's number cells as a spreadsheet shows them: each stored
value through its number format, as the converters' formats and the common built-in ones show
it; a format it does not show (a date, a condition) gives None, and the cell is read as stored."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "regress"))
from number_format import shown  # noqa: E402

CASES = (
    # (stored value, format code, shown)
    ("58.2", "0.00", "58.20"),
    ("1.1", "0.00", "1.10"),
    ("2", "0.0", "2.0"),
    ("0.78", "#.00", ".78"),
    ("0.125", "#.000", ".125"),
    ("14", '"+"0', "+14"),
    ("-3", "0", "-3"),
    ("-3", "0;(0)", "(3)"),
    ("0", '0;-0;"none"', "none"),
    ("1.94078850", "0.00000000", "1.94078850"),
    ("15455", '0" "000', "15 455"),
    ("455", '0" "000', "0 455"),
    ("-2345.5", '0"\u202f"000.00', "-2\u202f345.50"),
    ("1234567", "#,##0", "1,234,567"),
    ("1.5", "0.0#", "1.5"),
    ("1.234", "0.0#", "1.23"),
    ("0.5", "0%", "50%"),
    ("3", "[Red]0.0", "3.0"),
    ("3", '0 "days"', "3 days"),
    ("7", "@", "7"),
    ("44000", "yyyy-mm-dd", None),
    ("3", "[>5]0", None),
    ("12.5", "0.00E+00", None),
)


def main():
    failures = [(value, code, want, shown(value, code)) for value, code, want in CASES
                if shown(value, code) != want]
    for value, code, want, got in failures:
        print(f"FAIL {value!r} with {code!r}: expected {want!r}, got {got!r}")
    print(f"{len(CASES) - len(failures)} of {len(CASES)} shown as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
