/*
 * Adds entities to a total shared through an atomic counter and, once the limit is passed, throws
 * with the figures grouped by thousands.
 */
#include "converter/entity_budget.h"

#include <string>

namespace tesmar {

namespace {

// 7500000 as "7,500,000".
std::string WithThousands(std::int64_t n) {
  std::string digits = std::to_string(n);
  // Commas go in from the right, so earlier positions stay valid: for "7500000" the loop inserts
  // at 4, then at 1, giving "7,500,000".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace

void EntityBudget::Charge(std::int64_t count) {
  // fetch_add returns the old total, so adding count gives the total that includes this call's own
  // entities.
  const std::int64_t made = made_.fetch_add(count, std::memory_order_relaxed) + count;
  if (made <= limit_) return;
  throw ConversionBudgetExceeded("the drawing makes more entities than one conversion may: " +
                                 WithThousands(made) + " so far, " + WithThousands(made - limit_) +
                                 " past the budget of " + WithThousands(limit_) + " entities");
}

}  // namespace tesmar
