// Memory running out at any allocation of the mapping and the writing: the
// conversion fails with std::bad_alloc, or it gives the very bytes of a
// conversion that never ran short. A document with an entity missing, or with
// one definition's members in another, is never written as if it were whole.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/settings_file.h"
#include "converter/mapping.h"
#include "jww/byte_sink.h"
#include "jww/jww_file_writer.h"
#include "sxf/sxf_model.h"

namespace {

// The allocations left before the one that fails; negative while no failure
// is wanted. Only the test below sets it.
std::atomic<long> gAllocationsBeforeFailure{-1};

}  // namespace

void* operator new(std::size_t size) {
  if (gAllocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 &&
      gAllocationsBeforeFailure.fetch_sub(1) == 0)
    throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// The pair of the operator new above. GCC sees free() meet a pointer from a
// new-expression it inlined and warns, not knowing that new is this one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace tesmar {
namespace {

const std::filesystem::path kData = std::filesystem::path(TESMAR_TEST_DATA) / "sxf";

// The document of the model, written to memory; std::bad_alloc when memory
// ran out on the way.
std::string Convert(const SettingsFields& settings, TSXFmodel& sxf) {
  TJwwData jww;
  std::vector<TExpBlockField> expBlk;
  int32_t expBlkNum = 0;
  int32_t expBlkIdx = 0;
  TMapping mapping(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx);
  if (settings.ch4)
    mapping.BuildDocument2();
  else
    mapping.BuildDocument1();
  const int32_t version = mapping.PrepareDocumentForWriting();
  MemoryByteSink sink;
  if (!WriteJwwDocument(jww, version, sink)) return "not written";
  return sink.bytes();
}

// The allocations `step` makes.
template <class Step>
long AllocationsOf(Step&& step) {
  constexpr long kPlenty = 1L << 40;
  gAllocationsBeforeFailure = kPlenty;
  step();
  return kPlenty - gAllocationsBeforeFailure.exchange(-1);
}

// Runs `stage` with allocation n failing, for every n it makes, and `check`
// after each stage that did not fail (with nothing failing any more). A stage
// fails by returning false or raising std::bad_alloc.
template <class Stage, class Check>
void FailEachAllocation(Stage&& stage, Check&& check) {
  const long allocations = AllocationsOf(stage);
  EXPECT_GT(allocations, 50);
  long failed = 0;
  for (long n = 0; n < allocations && !::testing::Test::HasFailure(); ++n) {
    gAllocationsBeforeFailure = n;
    bool completed = false;
    try {
      completed = stage();
    } catch (const std::bad_alloc&) {
    }
    gAllocationsBeforeFailure = -1;
    if (completed)
      check(n);
    else
      ++failed;
  }
  // Nearly every allocation matters; a few only trim lists.
  EXPECT_GT(failed, allocations / 2);
}

struct Drawing {
  const char* file;
  bool explodePartialDrawings;
};
const Drawing kDrawings[] = {
    {"drawing_sjis_crlf.sfc", false},
    {"drawing_sjis_crlf.sfc", true},
};

TEST(AllocationFailure, AMappingIsCompleteOrFails) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(std::string(d.file) + (d.explodePartialDrawings ? " exploded" : ""));
    SettingsFields settings;
    settings.ch4 = d.explodePartialDrawings;
    TSXFmodel sxf;
    ASSERT_TRUE(sxf.LoadSFC(kData / d.file, "x.jww", kSfcShiftJis));
    const std::string whole = Convert(settings, sxf);
    std::string bytes;
    FailEachAllocation(
        [&] {
          bytes = Convert(settings, sxf);
          return true;
        },
        [&](long n) {
          EXPECT_TRUE(bytes == whole)
              << "allocation " << n << " failed and the mapping went on without it";
        });
  }
}

TEST(AllocationFailure, AReadingIsCompleteOrFails) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(std::string(d.file) + (d.explodePartialDrawings ? " exploded" : ""));
    SettingsFields settings;
    settings.ch4 = d.explodePartialDrawings;
    TSXFmodel reference;
    ASSERT_TRUE(reference.LoadSFC(kData / d.file, "x.jww", kSfcShiftJis));
    const std::string whole = Convert(settings, reference);
    std::unique_ptr<TSXFmodel> sxf;
    FailEachAllocation(
        [&] {
          sxf = std::make_unique<TSXFmodel>();
          return sxf->LoadSFC(kData / d.file, "x.jww", kSfcShiftJis);
        },
        [&](long n) {
          EXPECT_TRUE(Convert(settings, *sxf) == whole)
              << "allocation " << n << " failed and the reading went on without it";
        });
  }
}

}  // namespace
}  // namespace tesmar
