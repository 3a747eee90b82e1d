#!/usr/bin/env python3
"""Whole conversions timed beside iconv on the same generated drawing.

Usage: bench/end_to_end.py [BIN_DIR] [BYTES]
Generates a Shift-JIS drawing of about BYTES bytes with the reader benchmark's
generator, then runs `iconv -f CP932 -t UTF-8` and `TesmarSub` on it in turns
and prints each run's time, the ratio of the two and the converter's peak
resident memory as a multiple of the file size.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

RUNS = 3


def timed(command, stdout):
    start = time.perf_counter()
    subprocess.run(command, stdout=stdout, check=True)
    return time.perf_counter() - start


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 50_000_000
    with tempfile.TemporaryDirectory() as work:
        for name in ("TesmarSub", "Tesmar.dat"):
            shutil.copy2(os.path.join(bin_dir, name), work)
        drawing = os.path.join(work, "large.sfc")
        subprocess.run([os.path.join(bin_dir, "sfc_reader_bench"), f"--sfc_bytes={size}",
                        f"--write_sfc={drawing}"], check=True)
        file_bytes = os.path.getsize(drawing)
        iconv_times, convert_times = [], []
        for run in range(RUNS):
            with open(os.devnull, "wb") as sink:
                iconv_times.append(timed(["iconv", "-f", "CP932", "-t", "UTF-8", drawing], sink))
            output = os.path.join(work, f"large{run}.jww")
            with open(os.devnull, "wb") as sink:
                convert_times.append(timed([os.path.join(work, "TesmarSub"), drawing, output], sink))
            if not os.path.exists(output):
                sys.exit("the converter wrote no output")
            jww_bytes = os.path.getsize(output)
            os.remove(output)
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024  # largest child
        iconv, convert = min(iconv_times), min(convert_times)
        print(f"drawing: {file_bytes} bytes; JWW written: {jww_bytes} bytes")
        print(f"iconv     best of {RUNS}: {iconv:.3f} s")
        print(f"TesmarSub best of {RUNS}: {convert:.3f} s  = {convert / iconv:.2f} x iconv")
        print(f"peak resident memory of the runs: {peak / file_bytes:.2f} x the file size")


if __name__ == "__main__":
    main()
