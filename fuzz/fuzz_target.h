// One libFuzzer target around one entry point: a finding aborts with its text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define TESMAR_FUZZ_TARGET(check)                                                       \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {            \
    const std::string finding =                                                         \
        check(std::string_view(reinterpret_cast<const char*>(data), size));             \
    if (!finding.empty()) {                                                             \
      std::fprintf(stderr, "finding: %s\n", finding.c_str());                           \
      std::abort();                                                                     \
    }                                                                                   \
    return 0;                                                                           \
  }
