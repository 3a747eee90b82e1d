// The insertion tree, the numbering of reached definitions and ChangeBlockNo.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jww/jww_data.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

class JwwBlockTreeTest : public ::testing::Test {
 protected:
  int32_t Define(const char16_t* name) {
    EXPECT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, name));
    return d_.EntBlockDefN() - 1;
  }
  void Insert(int32_t bn, double x = 0, double y = 0, double sx = 1, double sy = 1, double a = 0) {
    EXPECT_TRUE(d_.AddEntBlock(0, 0, 0, 2, 1, 0, 0, bn, x, y, sx, sy, a));
  }
  void InsertInto(int32_t bdn, int32_t bn, double x = 0, double y = 0, double sx = 1, double sy = 1,
                  double a = 0) {
    EXPECT_TRUE(d_.AddBlkBlock(bdn, 0, 0, 0, 1, 1, 0, 0, bn, x, y, sx, sy, a));
  }

  TJwwData d_ = jwwtest::DefaultDocument();
};

TEST_F(JwwBlockTreeTest, UninsertedDefinitionsAreNotReferenced) {
  const int32_t a = Define(u"A");
  InsertInto(a, Define(u"B"));
  d_.MakeBlockTree();
  EXPECT_EQ(d_.EntBlockTreeN(), 0);
  EXPECT_EQ(d_.EntBlockNum, 0);
  for (const TEntJwwBlockDef& def : d_.EntBlockDef) {
    EXPECT_FALSE(def.ref_flag);
    EXPECT_EQ(def.ref_no, -1);
  }
}

TEST_F(JwwBlockTreeTest, OnlyReachedDefinitionsAreNumberedInDefinitionOrder) {
  const int32_t d0 = Define(u"D0");
  const int32_t d1 = Define(u"D1");
  const int32_t d2 = Define(u"D2");
  Insert(d2);
  InsertInto(d2, d0);
  d_.MakeBlockTree();
  EXPECT_EQ(d_.EntBlockNum, 2);
  EXPECT_EQ(d_.EntBlockDef[d0].ref_no, 0);
  EXPECT_FALSE(d_.EntBlockDef[d1].ref_flag);
  EXPECT_EQ(d_.EntBlockDef[d1].ref_no, -1);
  EXPECT_EQ(d_.EntBlockDef[d2].ref_no, 1);
  EXPECT_EQ(d_.ChangeBlockNo(2), 1u);
  EXPECT_EQ(d_.ChangeBlockNo(0), 0u);
  EXPECT_EQ(d_.ChangeBlockNo(1), 1u);   // not referenced: its own number
  EXPECT_EQ(d_.ChangeBlockNo(99), 0u);  // no such definition
}

TEST_F(JwwBlockTreeTest, NestedPlacementComposesScaleAndRotation) {
  const int32_t a = Define(u"A");
  const int32_t b = Define(u"B");
  d_.EntBlockDef[a].att.nLayer = 9;
  Insert(a, 10, 0);
  InsertInto(a, b, 5, 5, 2, 2, 90);
  d_.MakeBlockTree();
  ASSERT_EQ(d_.EntBlockTreeN(), 2);
  const TEntJwwBlockTree& top = d_.EntBlockTree[0];
  EXPECT_EQ(top.level, 0);
  EXPECT_EQ(top.parent, -1);
  EXPECT_EQ(top.defno, a);
  EXPECT_EQ(top.name, d_.EntBlockDef[a].strName);
  EXPECT_EQ(top.att, d_.EntBlock[0].att);
  const TEntJwwBlockTree& nested = d_.EntBlockTree[1];
  EXPECT_EQ(nested.level, 1);
  EXPECT_EQ(nested.parent, 0);
  EXPECT_EQ(nested.no, static_cast<uint32_t>(b));
  EXPECT_EQ(nested.att.nLayer, 9);  // the containing definition's attribute
  EXPECT_DOUBLE_EQ(nested.x, 15);
  EXPECT_DOUBLE_EQ(nested.y, 5);
  EXPECT_NEAR(nested.r1, 0, 1e-15);
  EXPECT_DOUBLE_EQ(nested.r2, -2);
  EXPECT_DOUBLE_EQ(nested.r3, 2);
  EXPECT_NEAR(nested.r4, 0, 1e-15);
}

TEST_F(JwwBlockTreeTest, RepeatedInsertionsGiveNodesButOneNumber) {
  const int32_t a = Define(u"A");
  for (int i = 0; i < 3; ++i) Insert(a, i);
  d_.MakeBlockTree();
  EXPECT_EQ(d_.EntBlockTreeN(), 3);
  EXPECT_EQ(d_.EntBlockNum, 1);
  EXPECT_EQ(d_.EntBlockTree[2].x, 2.0);
}

TEST_F(JwwBlockTreeTest, BreadthFirstOrderOfNodes) {
  const int32_t a = Define(u"A");
  const int32_t b = Define(u"B");
  const int32_t c = Define(u"C");
  InsertInto(a, c);
  Insert(a);
  Insert(b);
  d_.MakeBlockTree();
  ASSERT_EQ(d_.EntBlockTreeN(), 3);
  EXPECT_EQ(d_.EntBlockTree[0].defno, a);
  EXPECT_EQ(d_.EntBlockTree[1].defno, b);
  EXPECT_EQ(d_.EntBlockTree[2].defno, c);
  EXPECT_EQ(d_.EntBlockTree[2].parent, 0);
}

TEST_F(JwwBlockTreeTest, CyclesEndAndStillMarkEveryReachedDefinition) {
  const int32_t self = Define(u"SELF");
  const int32_t a = Define(u"A");
  const int32_t b = Define(u"B");
  InsertInto(self, self);
  InsertInto(a, b);
  InsertInto(b, a);
  Insert(self);
  Insert(a);
  d_.MakeBlockTree();
  // SELF, its copy inside it (not expanded); A, B inside A, A inside B (not expanded).
  EXPECT_EQ(d_.EntBlockTreeN(), 5);
  EXPECT_EQ(d_.EntBlockNum, 3);
  EXPECT_EQ(d_.EntBlockDef[b].ref_no, 2);
}

TEST_F(JwwBlockTreeTest, CycleBelowAnAcyclicPrefixEndsAtTheRepeat) {
  // P -> A -> B -> A (cycle), and B -> Q -> P: P repeats only through Q.
  const int32_t p = Define(u"P");
  const int32_t a = Define(u"A");
  const int32_t b = Define(u"B");
  const int32_t q = Define(u"Q");
  InsertInto(p, a);
  InsertInto(a, b);
  InsertInto(b, a);
  InsertInto(b, q);
  InsertInto(q, p);
  Insert(p);
  d_.MakeBlockTree();
  // P; A; B; A (repeat), Q; P (repeat).
  ASSERT_EQ(d_.EntBlockTreeN(), 6);
  const int32_t defs[] = {p, a, b, a, q, p};
  const int32_t parents[] = {-1, 0, 1, 2, 2, 4};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d_.EntBlockTree[i].defno, defs[i]) << "node " << i;
    EXPECT_EQ(d_.EntBlockTree[i].parent, parents[i]) << "node " << i;
  }
  EXPECT_EQ(d_.EntBlockNum, 4);
}

TEST_F(JwwBlockTreeTest, DeepChainIsExpandedWhole) {
  // Each definition inserts the next one at (1, 0): the last node sits at the
  // depth of the chain. Checking every node against all its ancestors made
  // this quadratic in the depth.
  constexpr int kDepth = 50000;
  for (int i = 0; i < kDepth; ++i) Define(u"C");
  for (int i = 0; i + 1 < kDepth; ++i) InsertInto(i, i + 1, 1, 0);
  Insert(0);
  d_.MakeBlockTree();
  ASSERT_EQ(d_.EntBlockTreeN(), kDepth);
  EXPECT_EQ(d_.EntBlockTree.back().level, kDepth - 1);
  EXPECT_EQ(d_.EntBlockTree.back().x, kDepth - 1.0);
  EXPECT_EQ(d_.EntBlockNum, kDepth);
}

TEST_F(JwwBlockTreeTest, ExponentialNestingIsBoundedButMarksEverything) {
  // Each level inserts the next one twice: 2^25 nodes if expanded in full.
  int32_t previous = Define(u"L0");
  for (int level = 1; level <= 25; ++level) {
    const int32_t next = Define(u"L");
    InsertInto(next, previous);
    InsertInto(next, previous);
    previous = next;
  }
  Insert(previous);
  d_.MakeBlockTree();
  EXPECT_LE(d_.EntBlockTreeN(), 1'000'000);
  EXPECT_EQ(d_.EntBlockNum, 26);
}

TEST_F(JwwBlockTreeTest, RebuildsFromScratch) {
  const int32_t a = Define(u"A");
  Insert(a);
  d_.MakeBlockTree();
  d_.EntBlockDef[a].ref_no = 7;
  d_.MakeBlockTree();
  EXPECT_EQ(d_.EntBlockTreeN(), 1);
  EXPECT_EQ(d_.EntBlockDef[a].ref_no, 0);
}

// Kinds of the member entries of a definition, in order.
std::vector<int32_t> MemberKinds(const TEntJwwBlockDef& def) {
  std::vector<int32_t> kinds;
  for (const TEntJwwNo& e : def.mNo) kinds.push_back(e.EntType);
  return kinds;
}

TEST_F(JwwBlockTreeTest, BreakingCyclesDropsOnlyTheInsertionsThatCloseThem) {
  const int32_t a = Define(u"A");
  const int32_t b = Define(u"B");
  const int32_t c = Define(u"C");
  const int32_t self = Define(u"SELF");
  EXPECT_TRUE(d_.AddBlkLine(a, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  InsertInto(a, b);
  InsertInto(a, c);
  InsertInto(b, c);
  InsertInto(c, a);  // closes A -> B -> C -> A
  InsertInto(self, self);
  InsertInto(self, c);
  Insert(a);
  Insert(self);
  EXPECT_EQ(d_.BreakBlockCycles(), 2);
  EXPECT_EQ(MemberKinds(d_.EntBlockDef[a]),
            (std::vector<int32_t>{kJwwLine, kJwwBlockInsert, kJwwBlockInsert}));
  EXPECT_EQ(MemberKinds(d_.EntBlockDef[b]), std::vector<int32_t>{kJwwBlockInsert});
  EXPECT_TRUE(d_.EntBlockDef[c].mNo.empty());
  ASSERT_EQ(d_.EntBlockDef[self].mNo.size(), 1u);
  EXPECT_EQ(d_.EntBlockDef[self].mBlock[d_.EntBlockDef[self].mNo[0].EntNo].nNumber,
            d_.EntBlockDef[c].nNumber);
  EXPECT_EQ(d_.EntNo.size(), 2u);  // the drawing's insertions stay
  EXPECT_EQ(d_.BreakBlockCycles(), 0);  // nothing left to break

  // The written file holds what is left and reads back whole.
  d_.MakeBlockTree();
  const JwwFileContents file = jwwtest::ReadBack(jwwtest::WriteBytes(d_, 600));
  size_t members = 0;
  for (const auto& def : file.blocks) members += def.entities.size();
  EXPECT_EQ(members, 1u + 2u + 1u + 1u);
}

TEST_F(JwwBlockTreeTest, BreakingCyclesLeavesAnAcyclicDocumentAlone) {
  const int32_t leaf = Define(u"LEAF");
  const int32_t mid = Define(u"MID");
  const int32_t top = Define(u"TOP");
  InsertInto(mid, leaf);
  InsertInto(mid, leaf);
  InsertInto(top, mid);
  InsertInto(top, leaf);
  InsertInto(leaf, Define(u"LATER"));  // a forward reference is no cycle
  EXPECT_EQ(d_.BreakBlockCycles(), 0);
  EXPECT_EQ(d_.EntBlockDef[mid].mNo.size(), 2u);
  EXPECT_EQ(d_.EntBlockDef[top].mNo.size(), 2u);
  EXPECT_EQ(d_.EntBlockDef[leaf].mNo.size(), 1u);
}

}  // namespace
}  // namespace tesmar
