// One converter run for a window: the converter started through the process
// layer with its standard output and error caught in a private file, waited
// for the way the window waits (its event loop running), and what it wrote.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "runs/process.h"

namespace tesmar::runs {

namespace fs = std::filesystem;

// Returns when the process has ended.
using ProcessWait = std::function<void(Process&)>;

// What the converter wrote to standard output and error (the end of it, at
// most a few tens of kilobytes); empty when it could not be started.
std::string RunConverterCapturing(const fs::path& converter, const fs::path& src,
                                  const fs::path& dst, const ProcessWait& wait);

}  // namespace tesmar::runs
