// Clothoids flattened ahead of the mapping on a second thread: whatever the
// order of the requests, each answer is the flattening of the record asked for.
#include "converter/clothoid_prefetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sxf/curve_flatten.h"

namespace tesmar {
namespace {

constexpr int kPieces = 300;

std::vector<TSXFDataClothoidField> Clothoids(std::size_t count) {
  std::vector<TSXFDataClothoidField> records(count);
  for (std::size_t i = 0; i < count; ++i) {
    TSXFDataClothoidField& r = records[i];
    r.px = static_cast<double>(i);
    r.py = -2.0 * static_cast<double>(i);
    r.par = 20.0 + static_cast<double>(i % 50);
    r.ang = static_cast<double>(i % 360);
    r.sln = static_cast<double>(i % 7);
    r.eln = 10.0 + static_cast<double>(i % 40);  // some beyond the estimates' reach
    r.dir = static_cast<int32_t>(i % 2);
  }
  return records;
}

struct Flattening {
  int count = 0;
  std::vector<double> x, y;
  bool operator==(const Flattening&) const = default;
};

Flattening Direct(const TSXFDataClothoidField& rec) {
  Flattening f;
  f.count = ExplodeClothoid(kPieces, rec, f.x, f.y);
  return f;
}

Flattening Taken(ClothoidPrefetch& prefetch, const TSXFDataClothoidField& rec) {
  Flattening f;
  f.count = prefetch.Take(rec, f.x, f.y);
  return f;
}

std::vector<const TSXFDataClothoidField*> Pointers(const std::vector<TSXFDataClothoidField>& r) {
  std::vector<const TSXFDataClothoidField*> p;
  for (const auto& rec : r) p.push_back(&rec);
  return p;
}

TEST(ClothoidPrefetch, AnswersEveryRequestOrderWithTheRecordsFlattening) {
  const auto records = Clothoids(2000);
  std::vector<std::size_t> inOrder(records.size());
  std::iota(inOrder.begin(), inOrder.end(), 0);
  std::vector<std::size_t> reversed(inOrder.rbegin(), inOrder.rend());
  std::vector<std::size_t> shuffled = inOrder;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<std::size_t> twice;  // every record asked for two times in a row
  for (std::size_t i = 0; i < 300; ++i) twice.insert(twice.end(), {i, i});
  const struct {
    const char* name;
    const std::vector<std::size_t>& order;
  } cases[] = {{"in order", inOrder}, {"reversed", reversed}, {"shuffled", shuffled},
               {"twice", twice}};
  for (const auto& c : cases) {
    ClothoidPrefetch prefetch(Pointers(records), kPieces);
    for (std::size_t i : c.order) {
      ASSERT_EQ(Taken(prefetch, records[i]), Direct(records[i])) << c.name << " record " << i;
    }
  }
}

TEST(ClothoidPrefetch, RecordsOutsideTheListAndShortListsAreFlattenedDirectly) {
  const auto records = Clothoids(ClothoidPrefetch::kMinRecords + 5);
  const auto others = Clothoids(3);
  {
    ClothoidPrefetch prefetch(Pointers(records), kPieces);
    for (const auto& rec : others) EXPECT_EQ(Taken(prefetch, rec), Direct(rec));
  }
  const std::vector<TSXFDataClothoidField> few(records.begin(), records.begin() + 3);
  ClothoidPrefetch prefetch(Pointers(few), kPieces);
  for (const auto& rec : few) EXPECT_EQ(Taken(prefetch, rec), Direct(rec));
}

// Destroyed with most records never asked for: the worker stops at its window.
TEST(ClothoidPrefetch, StopsWithRequestsOutstanding) {
  const auto records = Clothoids(5000);
  ClothoidPrefetch prefetch(Pointers(records), kPieces);
  EXPECT_EQ(Taken(prefetch, records[10]), Direct(records[10]));
}

// A flattening that runs out of memory on the worker's thread: the mapping
// gets the exception for that record (the process does not end), and every
// other record is still flattened right.
std::atomic<std::thread::id> gMappingThread;
std::atomic<bool> gWorkerFailed{false};

int FailingOffTheMappingThread(int pieces, const TSXFDataClothoidField& rec, std::vector<double>& X,
                               std::vector<double>& Y) {
  if (std::this_thread::get_id() != gMappingThread.load() && rec.px == 1.0) {
    gWorkerFailed = true;
    throw std::bad_alloc();
  }
  return ExplodeClothoid(pieces, rec, X, Y);
}

TEST(ClothoidPrefetch, AnExceptionOnTheWorkerIsRaisedForItsRecord) {
  const auto records = Clothoids(ClothoidPrefetch::kMinRecords * 2);
  gMappingThread = std::this_thread::get_id();
  gWorkerFailed = false;
  ClothoidPrefetch prefetch(Pointers(records), kPieces, &FailingOffTheMappingThread);
  // Record 1 is flattened by the worker before the mapping asks for anything.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!gWorkerFailed && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(gWorkerFailed);
  EXPECT_EQ(Taken(prefetch, records[0]), Direct(records[0]));
  std::vector<double> x, y;
  EXPECT_THROW(prefetch.Take(records[1], x, y), std::bad_alloc);
  for (std::size_t i = 2; i < records.size(); ++i)
    ASSERT_EQ(Taken(prefetch, records[i]), Direct(records[i])) << "record " << i;
}

}  // namespace
}  // namespace tesmar
