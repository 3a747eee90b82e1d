// A converter that takes its time: waits the milliseconds of the environment
// variable SLOW_CONVERTER_MS (400 when unset), then writes "x" to its second
// argument. The window tests use it to act while a conversion runs.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const char* ms = std::getenv("SLOW_CONVERTER_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 400));
  std::ofstream(argv[2], std::ios::binary) << "x";
  return 0;
}
