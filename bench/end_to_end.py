#!/usr/bin/env python3
"""Whole conversions timed beside iconv on the same large drawings.

Usage: bench/end_to_end.py [BIN_DIR] [BYTES] [SAMPLE]
                           [--drawings DIR] [--vs OTHER_BIN_DIR [--vs-env NAME=VALUE]] [--runs N]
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

--drawings DIR keeps the drawings in DIR and reuses those found there.
--vs OTHER_BIN_DIR times a second build against the first instead of iconv:
in pairs of runs, the first build then the other, so that what else loads the
machine weighs on both alike; for every drawing it prints the medians, least
and greatest of the per-pair ratios other/first of time and of peak resident
memory, and whether every output of the other build has the same bytes as
the first's; the ratio of processor time (user and system) is printed too.
--vs-env NAME=VALUE (repeatable) adds to the other build's
environment, so one build can be timed against itself with a setting changed.
"""
import argparse
import hashlib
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


def run(command, stdout, env=None, cpu=None):
    """Wall time and peak resident bytes of one child; its processor time
    (user and system) is appended to cpu when given."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=stdout, stderr=stdout, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{command[0]} failed with status {child.returncode}")
    if cpu is not None:
        cpu.append(usage.ru_utime + usage.ru_stime)
    return elapsed, usage.ru_maxrss * 1024


def measure(work, name, drawing, runs):
    file_bytes = os.path.getsize(drawing)
    ratios, memories, iconv_times, convert_times = [], [], [], []
    for r in range(runs):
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


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            digest.update(chunk)
    return digest.hexdigest()


def convert(converter, drawing, output, env=None, cpu=None):
    with open(os.devnull, "wb") as sink:
        elapsed, peak = run([converter, drawing, output], sink, env, cpu)
    if not os.path.exists(output):
        sys.exit(f"{converter} wrote no output for {drawing}")
    digest = sha256(output)
    os.remove(output)
    return elapsed, peak, digest


def spread(values):
    return (f"{statistics.median(values):.3f} "
            f"[{min(values):.3f}..{max(values):.3f}]")


def measure_vs(work, name, drawing, runs, other_env):
    """Pairs of runs, the first build then the other; ratios other/first."""
    times, memories, cpus, same = [], [], [], True
    first_output = os.path.join(work, f"{name}.first.jww")
    other_output = os.path.join(work, f"{name}.other.jww")
    for _ in range(runs):
        cpu = []
        t1, m1, d1 = convert(os.path.join(work, "first", "TesmarSub"), drawing, first_output,
                             cpu=cpu)
        t2, m2, d2 = convert(os.path.join(work, "other", "TesmarSub"), drawing, other_output,
                             other_env, cpu)
        times.append(t2 / t1)
        cpus.append(cpu[1] / cpu[0])
        memories.append(m2 / m1)
        same = same and d1 == d2
    print(f"{name:9} time {spread(times)}  processor time {spread(cpus)}  "
          f"memory {spread(memories)}  "
          f"outputs {'identical' if same else 'DIFFERENT'}", flush=True)
    return same


def copy_build(bin_dir, folder):
    os.makedirs(folder, exist_ok=True)
    for name in ("TesmarSub", "Tesmar.dat"):
        shutil.copy2(os.path.join(bin_dir, name), folder)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Whole conversions timed on large drawings.")
    parser.add_argument("bin_dir", nargs="?", default="build/bin")
    parser.add_argument("size", nargs="?", type=int, default=50_000_000)
    parser.add_argument("sample", nargs="?", default=os.path.join(
        here, "..", "..", "shared", "samples", "D0LS004Z.SFC"))
    parser.add_argument("--drawings", help="folder to keep the drawings in and reuse them from")
    parser.add_argument("--vs", metavar="OTHER_BIN_DIR", help="a second build timed against the first")
    parser.add_argument("--vs-env", action="append", default=[], metavar="NAME=VALUE",
                        help="added to the second build's environment")
    parser.add_argument("--runs", type=int, default=RUNS)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        folder = args.drawings or work
        os.makedirs(folder, exist_ok=True)
        drawings = []
        if os.path.exists(args.sample):
            drawings += [("real", os.path.join(folder, "real.sfc")),
                         ("real+clo", os.path.join(folder, "real+clo.sfc"))]
        else:
            print(f"no sample drawing at {args.sample}: the repeated drawings are left out")
        drawings += [("generated", os.path.join(folder, "generated.sfc")),
                     ("gen-noclo", os.path.join(folder, "gen-noclo.sfc"))]
        if not all(os.path.exists(path) for _, path in drawings):
            # Made in a process of their own: a child's peak memory as the kernel
            # reports it counts what this process held when it started the child.
            maker = multiprocessing.get_context("fork").Process(
                target=make_drawings, args=(dict(drawings), args.bin_dir, args.size, args.sample))
            maker.start()
            maker.join()
            if maker.exitcode != 0:
                sys.exit("the drawings could not be made")
        if args.vs:
            copy_build(args.bin_dir, os.path.join(work, "first"))
            copy_build(args.vs, os.path.join(work, "other"))
            env = dict(os.environ)
            for setting in args.vs_env:
                key, _, value = setting.partition("=")
                env[key] = value
            print(f"{args.runs} pairs of runs ({args.bin_dir}, then {args.vs} {' '.join(args.vs_env)}); "
                  "ratios other/first: median [least..greatest]")
            same = [measure_vs(work, name, drawing, args.runs, env) for name, drawing in drawings]
            sys.exit(0 if all(same) else 1)
        for name in ("TesmarSub", "Tesmar.dat"):
            shutil.copy2(os.path.join(args.bin_dir, name), work)
        print(f"medians of {args.runs} alternated runs (iconv, then TesmarSub); ratio = TesmarSub / iconv")
        for name, drawing in drawings:
            measure(work, name, drawing, args.runs)


if __name__ == "__main__":
    main()
