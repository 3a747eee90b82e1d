#!/usr/bin/env python3
"""Whole conversions timed beside iconv on the same large drawings.

Usage: bench/end_to_end.py [BIN_DIR] [BYTES] [SAMPLE]
Builds three Shift-JIS drawings of about BYTES bytes each:
  real      the features of the real drawing SAMPLE (default
            ../shared/samples/D0LS004Z.SFC beside the repository) repeated,
  real+clo  the same with one clothoid after every 23 features,
  generated the reader benchmark's generator (every feature kind, a clothoid
            in about every 21 features),
  gen-noclo the same without its clothoids.
Then, in alternated runs, `iconv -f CP932 -t UTF-8` and `TesmarSub` convert
each drawing; every run's time ratio to the iconv run just before it, and the
converter's peak resident memory as a multiple of the file size, are printed,
with their medians. A drawing whose sample is missing is left out.
"""
import multiprocessing
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
CLOTHOID_EVERY = 23

# Statements of the attribute tables and of the sheet: kept once when the
# features are repeated, so that the tables stay within their limits.
TABLE_FEATURES = (b"layer_feature", b"pre_defined_colour_feature", b"user_defined_colour_feature",
                  b"pre_defined_font_feature", b"user_defined_font_feature", b"width_feature",
                  b"text_font_feature")
SHEET_FEATURES = (b"drawing_attribute_feature", b"drawing_sheet_feature")
# Block definitions and their placements are renamed in each repeat, so that
# every repeat is defined, placed and written on its own.
NAMED_BLOCK = re.compile(rb"^(sfig_org_feature\(|sfig_locate_feature\('[^']*',)\\'([^\\]*)\\'")
STATEMENT = re.compile(rb"^#\d+\s*=\s*", re.S)
CLOTHOID = (b"clothoid_feature('1','2','1','3','%.6f','%.6f','60.000000','%d','%.6f',"
            b"'0.000000','45.000000')")


def statements(path):
    """The (version-3 flag, statement without its #id) of every /*SXF block."""
    text = open(path, "rb").read().replace(b"\r\n", b"\n")
    data = text[text.index(b"DATA;"):]
    out = []
    for block in re.finditer(rb"/\*SXF(3?)\n(.*?)\nSXF\d?\*/", data, re.S):
        body = STATEMENT.sub(b"", block.group(2).replace(b"\n", b" ").strip())
        out.append((block.group(1) == b"3", body))
    return out


def rename_block(body, copy):
    # The background-colour definition keeps its name: its markers are read.
    def suffix(m):
        name = m.group(2)
        if copy == 0 or name.startswith(b"$$"):
            return m.group(0)
        return m.group(1) + b"\\'" + name + b"-" + str(copy + 1).encode() + b"\\'"
    return NAMED_BLOCK.sub(suffix, body)


def write_repeated(sample, path, size, with_clothoids):
    """The sample's block definitions repeated, then the main drawings of all
    repeats, so that the one main drawing places every repeat's definitions."""
    features = statements(sample)
    tables = [f for f in features if f[1].startswith(TABLE_FEATURES)]
    sheet = [f for f in features if f[1].startswith(SHEET_FEATURES)]
    body = [f for f in features if f not in tables and f not in sheet]
    last_definition = max(i for i, f in enumerate(body) if f[1].startswith(b"sfig_org_feature("))
    definitions, main_drawing = body[:last_definition + 1], body[last_definition + 1:]
    header = open(sample, "rb").read().split(b"DATA;")[0] + b"DATA;\r\n"
    blocks = []
    since_clothoid = 0

    def add(version3, statement):
        mark = b"3" if version3 else b""
        blocks.append(b"/*SXF%s\r\n#%d = %s\r\nSXF%s*/\r\n" % (mark, 10 * (len(blocks) + 1),
                                                               statement, mark))

    def add_repeat(part, copy):
        nonlocal since_clothoid
        for version3, statement in part:
            add(version3, rename_block(statement, copy))
            since_clothoid += 1
            if with_clothoids and since_clothoid == CLOTHOID_EVERY:
                since_clothoid = 0
                k = len(blocks)
                add(True, CLOTHOID % (100.0 + k % 500, 100.0 + k % 300, k % 2, k % 360))

    for version3, statement in tables:
        add(version3, statement)
    add_repeat(body, 0)
    copies = max(1, -(-size // sum(map(len, blocks))))
    del blocks[len(tables):]
    since_clothoid = 0
    for copy in range(copies):
        add_repeat(definitions, copy)
    for copy in range(copies):
        add_repeat(main_drawing, copy)
    for version3, statement in sheet:
        add(version3, statement)
    with open(path, "wb") as out:
        out.write(header)
        out.writelines(blocks)
        out.write(b"ENDSEC;\r\nEND-ISO-10303-21;\r\n")


def without_clothoids(source, path):
    """The drawing at source with its clothoid statements left out."""
    text = open(source, "rb").read()
    with open(path, "wb") as out:
        out.write(re.sub(rb"/\*SXF3?\r?\n#\d+ = clothoid_feature\([^\n]*\nSXF3?\*/\r?\n", b"", text))


def make_drawings(paths, bin_dir, size, sample):
    if "real" in paths:
        write_repeated(sample, paths["real"], size, False)
        write_repeated(sample, paths["real+clo"], size, True)
    subprocess.run([os.path.join(bin_dir, "sfc_reader_bench"), f"--sfc_bytes={size}",
                    f"--write_sfc={paths['generated']}"], check=True, stdout=subprocess.DEVNULL)
    without_clothoids(paths["generated"], paths["gen-noclo"])


def run(command, stdout):
    """Wall time and peak resident bytes of one child."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=stdout)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{command[0]} failed with status {child.returncode}")
    return elapsed, usage.ru_maxrss * 1024


def measure(work, name, drawing):
    file_bytes = os.path.getsize(drawing)
    ratios, memories, iconv_times, convert_times = [], [], [], []
    for r in range(RUNS):
        with open(os.devnull, "wb") as sink:
            iconv, _ = run(["iconv", "-f", "CP932", "-t", "UTF-8", drawing], sink)
        output = os.path.join(work, f"{name}{r}.jww")
        with open(os.devnull, "wb") as sink:
            convert, peak = run([os.path.join(work, "TesmarSub"), drawing, output], sink)
        if not os.path.exists(output):
            sys.exit(f"the converter wrote no output for {name}")
        jww_bytes = os.path.getsize(output)
        os.remove(output)
        iconv_times.append(iconv)
        convert_times.append(convert)
        ratios.append(convert / iconv)
        memories.append(peak / file_bytes)
    print(f"{name:9} {file_bytes / 1e6:6.1f} MB -> {jww_bytes / 1e6:6.1f} MB  "
          f"iconv {statistics.median(iconv_times):.3f} s  "
          f"TesmarSub {statistics.median(convert_times):.3f} s  "
          f"ratio {statistics.median(ratios):6.2f} x iconv "
          f"(runs {' '.join(f'{x:.2f}' for x in ratios)})  "
          f"memory {statistics.median(memories):.2f} x file")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 50_000_000
    sample = sys.argv[3] if len(sys.argv) > 3 else os.path.join(
        here, "..", "..", "shared", "samples", "D0LS004Z.SFC")
    with tempfile.TemporaryDirectory() as work:
        for name in ("TesmarSub", "Tesmar.dat"):
            shutil.copy2(os.path.join(bin_dir, name), work)
        drawings = []
        if os.path.exists(sample):
            drawings += [("real", os.path.join(work, "real.sfc")),
                         ("real+clo", os.path.join(work, "real+clo.sfc"))]
        else:
            print(f"no sample drawing at {sample}: the repeated drawings are left out")
        drawings += [("generated", os.path.join(work, "generated.sfc")),
                     ("gen-noclo", os.path.join(work, "gen-noclo.sfc"))]
        # Made in a process of their own: a child's peak memory as the kernel
        # reports it counts what this process held when it started the child.
        maker = multiprocessing.get_context("fork").Process(
            target=make_drawings, args=(dict(drawings), bin_dir, size, sample))
        maker.start()
        maker.join()
        if maker.exitcode != 0:
            sys.exit("the drawings could not be made")
        print(f"medians of {RUNS} alternated runs (iconv, then TesmarSub); ratio = TesmarSub / iconv")
        for name, drawing in drawings:
            measure(work, name, drawing)


if __name__ == "__main__":
    main()
