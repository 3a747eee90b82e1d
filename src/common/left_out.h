// What a conversion leaves out of a drawing: a count per kind, each kind with
// a stable key and a reason, reported by the converter after a successful run
// ("TesmarSub: left out: KEY COUNT: REASON" on standard error) so that nothing
// goes missing in silence. Counting is thread-safe: the reading and the
// mapping count on two threads.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace tesmar {

enum class LeftOutKind : uint8_t {
  kUnknownFeature,
  kMalformedStatement,
  kAfterDrawingSheet,
  kDegenerateFeature,
  kNonFiniteGeometry,
  kExternallyDefinedSymbol,
  kExternallyDefinedHatch,
  kTilePatternFill,
  kUnplacedDefinition,
  kMissingDefinition,
  kBlockCycle,
  kHatchOverLimit,
  kHatchZeroSpacing,
  kImageNotCopied,
  kUnencodableCharacter,
  kPartialDrawingAsBlock,
  kPartialDrawingPlacement,
  kEmptyDrawing,
  kCount
};

struct LeftOutInfo {
  std::string_view key;
  std::string_view reason;
};

// The key and reason of a kind.
const LeftOutInfo& LeftOutInfoOf(LeftOutKind kind);

// The prefix of every report line after the program's name.
inline constexpr std::string_view kLeftOutMarker = "left out: ";

class LeftOut {
 public:
  void Add(LeftOutKind kind, uint64_t count = 1) {
    counts_[static_cast<std::size_t>(kind)].fetch_add(count, std::memory_order_relaxed);
  }
  uint64_t Count(LeftOutKind kind) const {
    return counts_[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
  }
  void AddAll(const LeftOut& other);
  void Clear();
  bool Empty() const;
  // One line per kind counted, in the order of the kinds:
  // "<program>: left out: <key> <count>: <reason>".
  void Report(std::ostream& out, std::string_view program) const;

 private:
  std::array<std::atomic<uint64_t>, static_cast<std::size_t>(LeftOutKind::kCount)> counts_{};
};

}  // namespace tesmar
