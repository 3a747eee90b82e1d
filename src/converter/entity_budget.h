// The budget of one conversion in JWW entities: a small drawing whose
// hatchings each stay within their own limits can still make millions of
// lines, and a few more statements make a file that fills a disk. The budget
// lies far above real drawings (the largest known makes 2.5 million entities).
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace tesmar {

inline constexpr std::int64_t kMaxEntitiesPerConversion = 7'500'000;

class ConversionBudgetExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entities made so far, shared by the mappings of one conversion (the two
// threads that fill block definitions charge it both).
class EntityBudget {
 public:
  explicit EntityBudget(std::int64_t limit = kMaxEntitiesPerConversion) : limit_(limit) {}

  // Adds `count`; throws ConversionBudgetExceeded, saying by how much, once
  // the total passes the limit.
  void Charge(std::int64_t count);

 private:
  const std::int64_t limit_;
  std::atomic<std::int64_t> made_{0};
};

}  // namespace tesmar
