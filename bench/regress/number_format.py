"""A number cell's text as a spreadsheet shows it: its stored value through the number format
of its style ("58.2" with 0.00 shows 58.20, 0.78 with #.00 shows .78, 15455 with 0" "000 shows
15 455). Codes of digit placeholders, a decimal point, grouping commas, percent and literals
are shown; any other code (dates, exponents, fractions, conditions) gives None."""

import decimal
import re

# The built-in formats a writer may name by id alone.
BUILT_IN = {0: "General", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 9: "0%", 10: "0.00%",
            49: "@"}
PLACEHOLDERS = "0#?"
COLOUR = re.compile(r"\[(?:black|blue|cyan|green|magenta|red|white|yellow|color\d+)\]", re.I)
# Dates, times, exponents, fractions, conditions and locales.
UNSHOWN = re.compile(r"[EeYyMmDdHhSs/\[]")


def tokens(section):
    """(kind, text) pieces of one section: "digit", "point", "comma", "percent" or "literal"."""
    out, k = [], 0
    while k < len(section):
        ch = section[k]
        if ch == '"':
            end = section.find('"', k + 1)
            end = len(section) if end < 0 else end
            out.append(("literal", section[k + 1:end]))
            k = end + 1
            continue
        if ch in "\\_*" and k + 1 < len(section):
            out.append(("literal", section[k + 1] if ch == "\\" else " " if ch == "_" else ""))
            k += 2
            continue
        if ch == "[":
            end = section.find("]", k)
            k = len(section) if end < 0 else end + 1
            continue
        kind = {"0": "digit", "#": "digit", "?": "digit", ".": "point", ",": "comma",
                "%": "percent"}.get(ch, "literal")
        out.append((kind, ch))
        k += 1
    return out


def sections(code):
    """The code's sections, split at semicolons outside quotes."""
    parts, current, quoted = [], "", False
    for ch in code:
        if ch == '"':
            quoted = not quoted
        if ch == ";" and not quoted:
            parts.append(current)
            current = ""
        else:
            current += ch
    return parts + [current]


def _unquoted(code):
    return COLOUR.sub("", re.sub(r'"[^"]*"|\\.', "", code))


def fill_integer(pieces, digits):
    """The integer placeholders and literals filled from the right; the digits left over go
    before the leftmost placeholder."""
    out, rest = [], digits
    for kind, text in reversed(pieces):
        if kind != "digit":
            out.append(text)
            continue
        if rest:
            out.append(rest[-1])
            rest = rest[:-1]
        elif text == "0":
            out.append("0")
        elif text == "?":
            out.append(" ")
    if rest:
        first = next((i for i, (kind, _) in enumerate(pieces) if kind == "digit"), 0)
        out.insert(len(pieces) - first, rest)
    return "".join(reversed(out))


def fill_fraction(pieces, digits):
    out, k = [], 0
    for kind, text in pieces:
        if kind != "digit":
            out.append(text)
        elif k < len(digits):
            out.append(digits[k])
            k += 1
    return "".join(out)


def shown(value_text, code):
    """The cell's text, or None when the code is not one of those shown here."""
    if code == "@":
        return value_text
    parts = sections(code)
    if len(parts) > 4 or any(UNSHOWN.search(_unquoted(p)) for p in parts[:3]):
        return None
    try:
        value = decimal.Decimal(value_text)
    except decimal.InvalidOperation:
        return None
    if not value.is_finite():
        return None
    section, sign = parts[0], "-" if value < 0 else ""
    if value < 0 and len(parts) > 1:
        section, sign = parts[1], ""
    elif value == 0 and len(parts) > 2:
        section = parts[2]
    pieces = tokens(section)
    if not any(kind == "digit" for kind, _ in pieces):
        return sign + "".join(text for _, text in pieces) if section else None
    value = abs(value) * (100 ** sum(kind == "percent" for kind, _ in pieces))
    point = next((i for i, (kind, _) in enumerate(pieces) if kind == "point"), len(pieces))
    last_digit = max(i for i, (kind, _) in enumerate(pieces) if kind == "digit")
    grouped = any(kind == "comma" for kind, _ in pieces[:min(point, last_digit)])
    integer = [p for p in pieces[:point] if p[0] != "comma"]
    fraction = [p for p in pieces[point + 1:] if p[0] != "comma"]
    places = [text for kind, text in fraction if kind == "digit"]
    try:
        rounded = value.quantize(decimal.Decimal(1).scaleb(-len(places)), decimal.ROUND_HALF_UP)
    except decimal.InvalidOperation:  # more digits than the context holds
        return None
    whole, _, decimals = f"{rounded:f}".partition(".")
    shortest = len(places) - places[::-1].index("0") if "0" in places else 0
    while len(decimals) > shortest and decimals.endswith("0"):
        decimals = decimals[:-1]
    whole = whole.lstrip("0")
    if grouped:
        whole = f"{int(whole or 0):,}" if whole else ""
    text = fill_integer(integer, whole)
    if point < len(pieces):
        text += "." + fill_fraction(fraction, decimals)
    return sign + text
