// The rest of what the batch program needs from the system: the command
// line as UTF-8, the terminal, Ctrl-C and a private folder for the
// converters' logs. platform_linux.cpp on Linux, platform_windows.cpp on
// Windows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmar::batch {

namespace fs = std::filesystem;

// The arguments after the program name, as UTF-8; and one of them as a path.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
fs::path PathFromArgument(const std::string& utf8);

// Prepares the console for UTF-8 text; whether standard output is a terminal.
void PrepareConsole();
bool StandardOutputIsTerminal();
// The width of the terminal standard output shows in, in columns; no value
// when it is not a terminal or does not say. Cheap enough to ask per redraw.
std::optional<std::size_t> TerminalColumns();

// From now on Ctrl-C is counted instead of ending the program; a request to
// end the program from elsewhere (SIGTERM, SIGHUP, closing the console)
// counts as two at once.
void InstallStopHandler();
int StopRequests();

// A new empty folder only this program uses; no value (why says why) on failure.
std::optional<fs::path> MakePrivateFolder(std::string& why);

void SleepMilliseconds(int milliseconds);

}  // namespace tesmar::batch
