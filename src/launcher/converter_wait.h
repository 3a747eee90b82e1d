// Running the converter from the window without freezing it.
#pragma once

#include <filesystem>
#include <string>

namespace tesmar::launcher {

// Starts program with the two paths as its arguments through the shared
// process layer, and returns when it has ended or could not start, with what
// it wrote. Events are processed meanwhile, so the window stays responsive.
std::string RunConverterAndWait(const std::filesystem::path& program,
                                const std::filesystem::path& src,
                                const std::filesystem::path& dst);

}  // namespace tesmar::launcher
