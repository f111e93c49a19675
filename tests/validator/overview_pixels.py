"""Reads the pixels of a browser's rendering of overview.html, as a binary
PPM (P6), and holds every test's picture against the test's own text: each
picture's matrix is found by its grey frame, in the page's order (rows of
pictures from the top, each row from the left; the tests in their names'
natural order, which the page's sections must follow), and in every cell
one pixel is read: the blue ink of its level where the test has the pair,
the red of its level for a pair (i, i), white where it has none, on the
diagonal too.  The pixel read is inside the cell and off the diagonal's
line, which crosses the diagonal cells' centres.  Prints a line per failed check and
"N passed, M failed"; the status is 1 when any failed.
    python3 overview_pixels.py SHOT.ppm TESTSET_DIR
"""
import os
import re
import sys

FRAME = (0x80, 0x80, 0x80)
WHITE = (0xFF, 0xFF, 0xFF)
INK = [(0x91, 0xEB, 0xFA), (0x54, 0xBB, 0xD5), (0x24, 0x9F, 0xC4), (0x00, 0x84, 0xB3),
       (0x00, 0x69, 0xA1), (0x00, 0x4F, 0x8D), (0x00, 0x36, 0x78), (0x00, 0x1F, 0x64)]
SELF_INK = [(0xFF, 0xB4, 0xD8), (0xF2, 0x8C, 0xB0), (0xE8, 0x6E, 0x91), (0xDF, 0x52, 0x72),
            (0xD6, 0x36, 0x54), (0xCA, 0x0E, 0x35), (0xBE, 0x00, 0x15), (0x96, 0x00, 0x00)]
MAX_SIDE, MATRIX_SPAN, MAX_CELL = 512, 512, 32
TOLERANCE = 2  # per channel: what a renderer's rounding may move a flat fill

passed = failed = 0


def check(what, good):
    global passed, failed
    if good:
        passed += 1
    else:
        failed += 1
        print("FAIL: " + what)
    return good


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, maxval, each after blanks
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("overview_pixels.py: %s is not an 8-bit binary PPM" % path)
    return int(fields[1]), int(fields[2]), data[at + 1:]


def close_to(pixel, colour):
    return all(abs(p - c) <= TOLERANCE for p, c in zip(pixel, colour))


def frames(width, height, pixels):
    """The grey squares round the matrices: (left, top, side) each, in
    page order."""
    grey = bytes(FRAME) * 4
    row_bytes = 3 * width
    found = []
    for y in range(1, height):
        row = pixels[y * row_bytes:(y + 1) * row_bytes]
        above = pixels[(y - 1) * row_bytes:y * row_bytes]
        at = row.find(grey)
        while at >= 0:
            if at % 3:
                at = row.find(grey, at + 1)
                continue
            x = at // 3
            end = x
            while end < width and row[3 * end:3 * end + 3] == bytes(FRAME):
                end += 1
            side = end - x
            if above[3 * x:3 * x + 3] != bytes(FRAME) and y + side <= height:
                column = all(pixels[(y + k) * row_bytes + 3 * x:(y + k) * row_bytes + 3 * x + 3] == bytes(FRAME)
                             for k in range(side))
                bottom = pixels[(y + side - 1) * row_bytes + 3 * x:(y + side - 1) * row_bytes + 3 * end]
                if column and bottom == bytes(FRAME) * side:
                    found.append((y, x, side))
            at = row.find(grey, 3 * end)
    return [(x, y, side) for y, x, side in sorted(found)]


def test_lines(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    n = int(lines[0].split()[0])
    counts = {}
    for line in lines[3:]:
        if line:
            i, j = map(int, line.split())
            counts[(i, j)] = counts.get((i, j), 0) + 1
    return n, counts


def level_of(count):
    return min(count.bit_length(), len(INK))


def natural(name):
    """A name's sort key with each run of digits as its number."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def main():
    shot, testset = sys.argv[1], sys.argv[2]
    width, height, pixels = read_ppm(shot)
    with open(os.path.join(testset, "SHA256SUMS")) as f:
        names = sorted((line.split()[1] for line in f if line.strip()), key=natural)
    with open(os.path.join(testset, "overview.html")) as f:
        sections = re.findall(r'<section id="([^"]*)">', f.read())
    check("the page's sections in the names' natural order: %s" % " ".join(sections),
          sections == [os.path.splitext(name)[0] for name in names])
    squares = frames(width, height, pixels)
    check("%d pictures found for %d tests in %d x %d pixels" % (len(squares), len(names), width, height),
          len(squares) == len(names))
    for name, (left, top, outer) in zip(names, squares):
        n, counts = test_lines(os.path.join(testset, name))
        side = min(n, MAX_SIDE)
        if side < n:
            continue  # a binned picture: none in the test set
        cell = min(MATRIX_SPAN // side, MAX_CELL)
        if not check("%s: its frame of %d pixels, for %d cells of %d" % (name, outer, side, cell),
                     outer == side * cell + 2):
            continue
        x0, y0 = left + 1, top + 1
        wrong = []
        inked = 0
        for i in range(1, n + 1):
            for j in range(1, n + 1):
                # One pixel in, one above the bottom: never on the line x = y.
                x = x0 + (j - 1) * cell + 1
                y = y0 + (i - 1) * cell + cell - 2
                at = 3 * (y * width + x)
                pixel = tuple(pixels[at:at + 3])
                count = counts.get((i, j), 0)
                want = (SELF_INK if i == j else INK)[level_of(count) - 1] if count else WHITE
                inked += count > 0
                if not close_to(pixel, want):
                    wrong.append("(%d, %d) is #%02x%02x%02x, not #%02x%02x%02x" % ((i, j) + pixel + want))
        check("%s: %d cells, %d with ink, as the test has them: %s" % (name, n * n, inked, "; ".join(wrong[:5])),
              not wrong)
    known = {os.path.splitext(name)[0] for name in names}
    check("band1_alternating and stair100_ones are among the pictures",
          {"band1_alternating", "stair100_ones"} <= known)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
