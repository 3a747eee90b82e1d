/*
 * Holds the key and reason for each LeftOutKind, along with the per-kind counters. The counters
 * are relaxed atomics: each total comes out exact when threads add at once, but reading several
 * counts gives no consistent snapshot across kinds. Report prints the nonzero ones in kind order.
 */
#include "common/left_out.h"

namespace tesmar {

namespace {

// The table is indexed by the enum's value, so entries must stay in LeftOutKind order; the keys
// appear as they are in report lines.
constexpr std::array<LeftOutInfo, static_cast<std::size_t>(LeftOutKind::kCount)> kKinds = {{
    {"unknown-feature", "statements naming a feature this converter does not know were passed over"},
    {"malformed-statement", "statements that are not of the form #id = feature(...) were passed over"},
    {"after-drawing-sheet", "features after the drawing sheet feature were passed over"},
    {"degenerate-feature",
     "features without extent (a zero-length line, an empty text, an arc of no angle, fewer than "
     "two points) were dropped"},
    {"non-finite-geometry", "pieces of geometry whose coordinates are not finite numbers were dropped"},
    {"externally-defined-symbol", "externally defined symbols are not converted"},
    {"externally-defined-hatch", "externally defined hatches are not converted"},
    {"tile-pattern-fill", "tile pattern fills are not converted"},
    {"unplaced-definition", "block definitions that the drawing never places were not written"},
    {"missing-definition",
     "placements of a block definition that is missing, empty, or an attribute such as the "
     "background colour were left out"},
    {"block-cycle", "placements that would make a block definition contain itself were left out"},
    {"hatch-over-limit", "hatch patterns that would need too many lines were left unhatched"},
    {"hatch-zero-spacing", "hatch patterns with no spacing between their lines were left unhatched"},
    {"image-not-copied",
     "image files were not copied (missing beside the drawing, already at the target, or a name "
     "that is absolute or leaves the folder)"},
    {"unencodable-character", "characters that code page 932 cannot hold were written as \"?\""},
    {"partial-drawing-as-block",
     "partial drawings not drawn in place (beyond the fifteenth, placed with unequal scales, or "
     "not placed on the sheet) stayed blocks"},
    {"partial-drawing-placement",
     "further placements of a partial drawing that is drawn in place at its first one were left out"},
    {"empty-drawing", "the data section holds no feature: the drawing is empty"},
}};

}  // namespace

const LeftOutInfo& LeftOutInfoOf(LeftOutKind kind) {
  // kind must be below kCount, or this indexes past the table.
  return kKinds[static_cast<std::size_t>(kind)];
}

void LeftOut::AddAll(const LeftOut& other) {
  // Adds each of other's counts into this one's, kind by kind; other stays unchanged.
  for (std::size_t i = 0; i < counts_.size(); ++i)
    counts_[i].fetch_add(other.counts_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void LeftOut::Clear() {
  for (auto& count : counts_) count.store(0, std::memory_order_relaxed);
}

bool LeftOut::Empty() const {
  // Any kind with a nonzero count makes it non-empty.
  for (const auto& count : counts_)
    if (count.load(std::memory_order_relaxed) != 0) return false;
  return true;
}

void LeftOut::Report(std::ostream& out, std::string_view program) const {
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    const uint64_t count = counts_[i].load(std::memory_order_relaxed);
    // Kinds never counted print nothing.
    if (count == 0) continue;
    // Two block-cycle placements under program "prog" give "prog: left out: block-cycle 2:
    // placements that would make a block definition contain itself were left out".
    out << program << ": " << kLeftOutMarker << kKinds[i].key << ' ' << count << ": "
        << kKinds[i].reason << '\n';
  }
}

}  // namespace tesmar
