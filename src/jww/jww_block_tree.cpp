// The insertion tree: which block definitions the drawing reaches, directly or
// through other definitions, their numbering in the file, and one node per
// reached insertion with its placement in drawing coordinates.
#include <algorithm>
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

// Insertions of kind 7 in an order list whose index is valid.
template <class Visit>
void ForEachInsertion(const std::vector<TEntJwwNo>& order, const std::vector<TEntJwwBlock>& list,
                      Visit visit) {
  if (list.empty()) return;  // most definitions insert nothing: no need to scan their order
  for (const TEntJwwNo& entry : order)
    if (entry.EntType == kJwwBlockInsert && entry.EntNo >= 0 &&
        static_cast<size_t>(entry.EntNo) < list.size())
      visit(list[entry.EntNo]);
}

// Which definitions can meet themselves again further down the tree: the
// strongly connected components of the graph "definition inserts definition",
// and whether each has a cycle. Only such a definition can repeat on a path,
// and only among ancestors of its own component, so the check for a repeat
// walks no further than that (acyclic documents need no walk at all).
class DefinitionCycles {
 public:
  DefinitionCycles(const std::vector<TEntJwwBlockDef>& defs,
                   const std::unordered_map<uint32_t, int32_t>& byNumber) {
    const size_t n = defs.size();
    edges_.resize(n);
    for (size_t i = 0; i < n; ++i)
      ForEachInsertion(defs[i].mNo, defs[i].mBlock, [&](const TEntJwwBlock& insert) {
        const auto found = byNumber.find(insert.nNumber);
        if (found != byNumber.end()) edges_[i].push_back(found->second);
      });
    FindComponents();
  }

  // True when node `index` inserts a definition that one of its ancestors
  // inserts: expanding it would repeat that ancestor's expansion without end.
  bool RepeatsAnAncestor(const std::vector<TEntJwwBlockTree>& tree, int32_t index) const {
    const int32_t defno = tree[index].defno;
    const int32_t component = component_[defno];
    if (!cyclic_[component]) return false;
    for (int32_t up = tree[index].parent; up >= 0; up = tree[up].parent) {
      const int32_t upDef = tree[up].defno;
      if (upDef < 0 || component_[upDef] != component) return false;
      if (upDef == defno) return true;
    }
    return false;
  }

 private:
  // Tarjan's algorithm without recursion: nesting can be as deep as the
  // number of definitions.
  void FindComponents() {
    const int32_t n = static_cast<int32_t>(edges_.size());
    std::vector<int32_t> order(n, -1), low(n, 0), stack;
    std::vector<bool> onStack(n, false);
    component_.assign(n, -1);
    struct Frame {
      int32_t def;
      size_t edge;
    };
    std::vector<Frame> frames;
    int32_t visited = 0;
    for (int32_t root = 0; root < n; ++root) {
      if (order[root] >= 0) continue;
      frames.push_back({root, 0});
      order[root] = low[root] = visited++;
      stack.push_back(root);
      onStack[root] = true;
      while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.edge < edges_[f.def].size()) {
          const int32_t next = edges_[f.def][f.edge++];
          if (order[next] < 0) {
            order[next] = low[next] = visited++;
            stack.push_back(next);
            onStack[next] = true;
            frames.push_back({next, 0});
          } else if (onStack[next]) {
            low[f.def] = std::min(low[f.def], order[next]);
          }
          continue;
        }
        const int32_t def = f.def;
        frames.pop_back();
        if (!frames.empty()) low[frames.back().def] = std::min(low[frames.back().def], low[def]);
        if (low[def] == order[def]) CloseComponent(def, stack, onStack);
      }
    }
  }

  void CloseComponent(int32_t root, std::vector<int32_t>& stack, std::vector<bool>& onStack) {
    const int32_t id = static_cast<int32_t>(cyclic_.size());
    size_t members = 0;
    int32_t member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack[member] = false;
      component_[member] = id;
      ++members;
    } while (member != root);
    bool insertsItself = false;
    for (int32_t next : edges_[root]) insertsItself = insertsItself || next == root;
    cyclic_.push_back(members > 1 || insertsItself);
  }

  std::vector<std::vector<int32_t>> edges_;
  std::vector<int32_t> component_;  // per definition
  std::vector<bool> cyclic_;        // per component
};

class TreeBuilder {
 public:
  explicit TreeBuilder(TJwwData& d)
      : d_(d),
        byNumber_(FirstDefinitionByNumber(d.EntBlockDef)),
        cycles_(d.EntBlockDef, byNumber_) {}

  void AddTopLevel() {
    ForEachInsertion(d_.EntNo, d_.EntBlock, [&](const TEntJwwBlock& insert) {
      Add(MakeNode(insert, insert.att, nullptr, -1));
    });
  }

  void Expand() {
    for (size_t l = 0; l < d_.EntBlockTree.size(); ++l) {
      const int32_t defno = d_.EntBlockTree[l].defno;
      if (defno < 0 || cycles_.RepeatsAnAncestor(d_.EntBlockTree, static_cast<int32_t>(l)))
        continue;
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
  DefinitionCycles cycles_;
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
