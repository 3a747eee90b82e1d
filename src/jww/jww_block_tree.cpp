// The insertion tree: which block definitions the drawing reaches, directly or
// through other definitions, their numbering in the file, and one node per
// reached insertion with its placement in drawing coordinates.
#include <cmath>
#include <unordered_map>

#include "jww/jww_data.h"

namespace tesmar {

namespace {

// A bound on the nodes: definitions that insert each other several times grow
// the tree exponentially with the nesting depth.
constexpr size_t kMaxBlockTreeNodes = 1'000'000;

// Index of the first definition with each number.
std::unordered_map<uint32_t, int32_t> FirstDefinitionByNumber(
    const std::vector<TEntJwwBlockDef>& defs) {
  std::unordered_map<uint32_t, int32_t> index;
  for (size_t i = 0; i < defs.size(); ++i) index.emplace(defs[i].nNumber, static_cast<int32_t>(i));
  return index;
}

// A node for an insertion placed by (x, y, r1..r4) of its parent, or at the
// top level when parent is null.
TEntJwwBlockTree MakeNode(const TEntJwwBlock& insert, const TEntJwwAttr& att,
                          const TEntJwwBlockTree* parent, int32_t parentIndex) {
  const double c = std::cos(insert.radKaitenKaku);
  const double s = std::sin(insert.radKaitenKaku);
  const double m1 = c * insert.dBairitsuX, m2 = -s * insert.dBairitsuY;
  const double m3 = s * insert.dBairitsuX, m4 = c * insert.dBairitsuY;
  const double bx = insert.DPKijunTen_x, by = insert.DPKijunTen_y;
  TEntJwwBlockTree node;
  node.att = att;
  node.no = insert.nNumber;
  if (parent == nullptr) {
    node.level = 0;
    node.parent = -1;
    node.x = bx;
    node.y = by;
    node.r1 = m1, node.r2 = m2, node.r3 = m3, node.r4 = m4;
    return node;
  }
  const TEntJwwBlockTree& p = *parent;
  node.level = p.level + 1;
  node.parent = parentIndex;
  node.x = p.x + p.r1 * bx + p.r2 * by;
  node.y = p.y + p.r3 * bx + p.r4 * by;
  node.r1 = p.r1 * m1 + p.r2 * m3;
  node.r2 = p.r1 * m2 + p.r2 * m4;
  node.r3 = p.r3 * m1 + p.r4 * m3;
  node.r4 = p.r3 * m2 + p.r4 * m4;
  return node;
}

// True when node `index` inserts a definition that one of its ancestors inserts:
// expanding it would repeat that ancestor's expansion without end.
bool RepeatsAnAncestor(const std::vector<TEntJwwBlockTree>& tree, int32_t index) {
  const int32_t defno = tree[index].defno;
  for (int32_t up = tree[index].parent; up >= 0; up = tree[up].parent)
    if (tree[up].defno == defno) return true;
  return false;
}

// Insertions of kind 7 in an order list whose index is valid.
template <class Visit>
void ForEachInsertion(const std::vector<TEntJwwNo>& order, const std::vector<TEntJwwBlock>& list,
                      Visit visit) {
  for (const TEntJwwNo& entry : order)
    if (entry.EntType == kJwwBlockInsert && entry.EntNo >= 0 &&
        static_cast<size_t>(entry.EntNo) < list.size())
      visit(list[entry.EntNo]);
}

class TreeBuilder {
 public:
  explicit TreeBuilder(TJwwData& d) : d_(d), byNumber_(FirstDefinitionByNumber(d.EntBlockDef)) {}

  void AddTopLevel() {
    ForEachInsertion(d_.EntNo, d_.EntBlock, [&](const TEntJwwBlock& insert) {
      Add(MakeNode(insert, insert.att, nullptr, -1));
    });
  }

  void Expand() {
    for (size_t l = 0; l < d_.EntBlockTree.size(); ++l) {
      const int32_t defno = d_.EntBlockTree[l].defno;
      if (defno < 0 || RepeatsAnAncestor(d_.EntBlockTree, static_cast<int32_t>(l))) continue;
      const TEntJwwBlockDef& def = d_.EntBlockDef[defno];
      // A copy: appending nodes may move the parent.
      const TEntJwwBlockTree parent = d_.EntBlockTree[l];
      ForEachInsertion(def.mNo, def.mBlock, [&](const TEntJwwBlock& insert) {
        Add(MakeNode(insert, def.att, &parent, static_cast<int32_t>(l)));
      });
      if (d_.EntBlockTree.size() >= kMaxBlockTreeNodes) return;
    }
  }

 private:
  // Appends a node and marks its definition; nothing once the tree is full.
  void Add(TEntJwwBlockTree node) {
    if (d_.EntBlockTree.size() >= kMaxBlockTreeNodes) return;
    const auto found = byNumber_.find(node.no);
    if (found != byNumber_.end()) {
      TEntJwwBlockDef& def = d_.EntBlockDef[found->second];
      node.defno = found->second;
      node.name = def.strName;
      def.ref_flag = true;
    }
    d_.EntBlockTree.push_back(std::move(node));
  }

  TJwwData& d_;
  std::unordered_map<uint32_t, int32_t> byNumber_;
};

// Marks every definition the drawing reaches, without building nodes. The
// tree marks the same definitions; this is needed only when it was cut short.
void MarkReachable(TJwwData& d) {
  const auto byNumber = FirstDefinitionByNumber(d.EntBlockDef);
  std::vector<int32_t> pending;
  auto reach = [&](const TEntJwwBlock& insert) {
    const auto found = byNumber.find(insert.nNumber);
    if (found == byNumber.end() || d.EntBlockDef[found->second].ref_flag) return;
    d.EntBlockDef[found->second].ref_flag = true;
    pending.push_back(found->second);
  };
  ForEachInsertion(d.EntNo, d.EntBlock, reach);
  // Definitions the partial tree marked still need their own insertions followed.
  pending.clear();
  for (size_t i = 0; i < d.EntBlockDef.size(); ++i)
    if (d.EntBlockDef[i].ref_flag) pending.push_back(static_cast<int32_t>(i));
  while (!pending.empty()) {
    const int32_t defno = pending.back();
    pending.pop_back();
    ForEachInsertion(d.EntBlockDef[defno].mNo, d.EntBlockDef[defno].mBlock, reach);
  }
}

}  // namespace

void TJwwData::MakeBlockTree() {
  EntBlockTree.clear();
  for (TEntJwwBlockDef& def : EntBlockDef) {
    def.ref_flag = false;
    def.ref_no = -1;
  }
  EntBlockNum = 0;
  if (EntBlock.empty()) return;

  TreeBuilder builder(*this);
  builder.AddTopLevel();
  builder.Expand();
  if (EntBlockTree.size() >= kMaxBlockTreeNodes) MarkReachable(*this);

  for (TEntJwwBlockDef& def : EntBlockDef)
    if (def.ref_flag) def.ref_no = EntBlockNum++;
}

uint32_t TJwwData::ChangeBlockNo(uint32_t n) const {
  for (const TEntJwwBlockDef& def : EntBlockDef)
    if (def.nNumber == n) return def.ref_flag ? static_cast<uint32_t>(def.ref_no) : n;
  return 0;
}

}  // namespace tesmar
