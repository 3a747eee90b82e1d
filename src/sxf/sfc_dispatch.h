// Dispatch of data-section statements to the readers of their features, for
// the reading of a whole data section: the keyword search for both passes is
// done once, in the first.
#pragma once

#include <cstddef>
#include <string_view>

namespace tesmar {

class TSXFmodel;

// Which table feature and which entity feature a statement names: indexes
// into the dispatch tables, a table's size when it names none of its features.
struct SfcFeatureKeys {
  std::size_t table;
  std::size_t entity;
};

SfcFeatureKeys FindFeatureKeys(std::u16string_view statement);

// The numbers of table and entity features: a key below one names a feature.
inline constexpr std::size_t kSfcTableFeatureCount = 7;
inline constexpr std::size_t kSfcEntityFeatureCount = 26;

// LoadSFC_SetDataSub1 and LoadSFC_SetDataSub2 with the keys already found.
void ReadTableFeature(TSXFmodel& model, int id, std::u16string_view statement, std::size_t table);
void ReadEntityFeature(TSXFmodel& model, int id, std::u16string_view statement,
                       std::size_t entity);

}  // namespace tesmar
