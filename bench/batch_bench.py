#!/usr/bin/env python3
"""TesmarBatch with one job against two and the core count, side by side.

Usage: bench/batch_bench.py [BIN_DIR] [FILES] [BYTES]
Generates FILES Shift-JIS drawings of about BYTES bytes each with the reader
benchmark's generator, then runs `TesmarBatch -j N` over the folder for each
N in turns (a fresh output folder each time), and prints the best time of
each N and its speed-up over one job.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROUNDS = 3


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 16
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 3_000_000
    cores = os.cpu_count() or 1
    job_counts = sorted({1, 2, cores})
    with tempfile.TemporaryDirectory() as work:
        for name in ("TesmarBatch", "TesmarSub", "Tesmar.dat"):
            shutil.copy2(os.path.join(bin_dir, name), work)
        drawings = os.path.join(work, "drawings")
        os.mkdir(drawings)
        first = os.path.join(drawings, "drawing00.sfc")
        subprocess.run([os.path.join(bin_dir, "sfc_reader_bench"), f"--sfc_bytes={size}",
                        f"--write_sfc={first}"], check=True, stdout=subprocess.DEVNULL)
        for i in range(1, files):
            shutil.copyfile(first, os.path.join(drawings, f"drawing{i:02}.sfc"))
        total = sum(os.path.getsize(os.path.join(drawings, f)) for f in os.listdir(drawings))

        times = {n: [] for n in job_counts}
        for run in range(ROUNDS):
            for n in job_counts:
                out = os.path.join(work, f"out-{n}-{run}")
                start = time.perf_counter()
                result = subprocess.run([os.path.join(work, "TesmarBatch"), "-j", str(n), "-o", out,
                                         drawings], stdout=subprocess.DEVNULL)
                times[n].append(time.perf_counter() - start)
                if result.returncode != 0 or len(os.listdir(out)) != files:
                    sys.exit(f"-j {n}: exit status {result.returncode}, not every file converted")
                shutil.rmtree(out)

        print(f"{files} drawings of {size / 1e6:.1f} MB ({total / 1e6:.1f} MB), {cores} cores, "
              f"best of {ROUNDS}")
        one = min(times[1])
        for n in job_counts:
            best = min(times[n])
            print(f"-j {n:<3} {best:7.3f} s  {total / 1e6 / best:6.1f} MB/s  "
                  f"= {one / best:.2f} x the speed of -j 1")


if __name__ == "__main__":
    main()
