// What a window shows beside its own texts while a run goes on: which file of
// how many, and what a close during a run will do.
#pragma once

#include <cstddef>
#include <string>

#include "runs/conversion_runs.h"

namespace tesmar::runs {

// "変換中 2/5：plan.sfc", with "（ほか 3 件待ち）" when runs are kept for later.
std::u16string RunProgressText(const RunProgress& progress);

// Said when the window is closed during a run: it waits for the file being
// converted, and the files it leaves unconverted are counted.
std::u16string ClosingText(std::size_t filesDropped);

}  // namespace tesmar::runs
