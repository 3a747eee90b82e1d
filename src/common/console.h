// The console of a command-line program: UTF-8 output, whether standard
// output is a terminal, Ctrl-C counted instead of ending the program, and
// waiting between polls (console_linux.cpp, console_windows.cpp). The batch
// program uses it.
#pragma once

#include <cstddef>
#include <optional>

namespace tesmar {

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

void SleepMilliseconds(int milliseconds);

}  // namespace tesmar
