// The JWW drawing in memory: header settings, layer and pen tables, entity
// lists in drawing order, block definitions, the insertion tree and the images
// that a version-700 file may carry.
//
// Content goes in only through the builders (AddEnt..., AddBlk...), which apply
// the document's value rules. The counts of the lists (EntLineN(), ...) are the
// list sizes; Enthd.n1 and Enthd.n2 are kept equal to the sizes of EntNo and
// EntBlockDef. Non-finite numbers passed to a builder are stored as 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jww/jww_block_def_index.h"
#include "jww/jww_builder_args.h"
#include "jww/jww_header.h"
#include "jww/jww_records.h"
#include "jww/jww_tables.h"

namespace tesmar {

// The budget of FileOut in bytes (1 GiB).
inline constexpr std::uint64_t kMaxJwwFileBytes = std::uint64_t{1} << 30;

class TJwwData {
 public:
  TJwwData();  // Create: an empty document (DataInit)
  ~TJwwData();

  TJwwData(const TJwwData&) = default;
  TJwwData& operator=(const TJwwData&) = default;

  // --- Life cycle and defaults ---
  void DataInit();        // empties everything; the image folder and switches survive
  void DataFree();        // releases all lists, then DataInit
  // The entity lists (drawing, definitions, tree), taken out and left empty,
  // for a caller that frees them elsewhere.
  std::vector<std::shared_ptr<void>> TakeEntityLists();
  void DataDefaultSet();  // default header (except n1, n2) and the nine tables

  // --- Images ---
  void BindImageInit();
  void BindImageDeleteGzFile();     // deletes folder + Fname for names ending ".gz"
  void BindImageDeleteNonGzFile();  // deletes folder + Fname without its ".gz"

  // --- Drawing builders. Common parameters: curve number cn, group lg, layer ly,
  // pen colour co, pen style tp, width wd, flags fl. Angles in degrees. ---
  bool AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                  int32_t fl, double px1, double py1, double px2, double py2);
  bool AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd, int32_t fl,
                 double px, double py, double pr, double ph, double psa, double pda, double pka);
  // tp is the marker code.
  bool AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd, int32_t fl,
                 double px, double py, double pa, double pb);
  bool AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                  int32_t fl, int32_t ms, double px1, double py1, double px2, double py2, double pw,
                  double ph, double pd, double pa, const std::u16string& pf,
                  const std::u16string& ps);
  // A dimension: its line and its text, by name (jww_builder_args.h).
  bool AddEntSunpo(const TJwwSunpoArgs& a);
  // bn is the index of the inserted definition.
  bool AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, int32_t bn, double px, double py, double pbx, double pby, double pa);

  // --- Block definitions. The new definition's index is EntBlockDefN() - 1. ---
  bool AddBlkDef(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd, int32_t fl,
                 int32_t bf, const std::u16string& ps);
  void AddBlkDefPost(int32_t bdn);

  // --- Member builders: the drawing builders' parameters after the definition index bdn. ---
  bool AddBlkLine(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                  int32_t wd, int32_t fl, double px1, double py1, double px2, double py2);
  bool AddBlkArc(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                 int32_t wd, int32_t fl, double px, double py, double pr, double ph, double psa,
                 double pda, double pka);
  bool AddBlkTen(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                 int32_t wd, int32_t fl, double px, double py, double pa, double pb);
  bool AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                  int32_t wd, int32_t fl, int32_t ms, double px1, double py1, double px2,
                  double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                  const std::u16string& ps);
  bool AddBlkSunpo(int32_t bdn, const TJwwSunpoArgs& a);
  bool AddBlkBlock(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                   int32_t wd, int32_t fl, int32_t bn, double px, double py, double pbx, double pby,
                   double pa);

  // --- Look-ups by block name (the part before an "@@SFIG" suffix is the base) ---
  // The look-ups read an index that AddBlkDef keeps: while no definition is
  // added, threads may look up at once.
  int32_t GetBlkNo(const std::u16string& ps) const;  // -1 when no definition has that base
  int32_t GetBlkNumber(int32_t bdn) const;           // -1 for an invalid index
  // A name no definition uses; notes how far the numbered names of its base
  // are taken, so that the next search starts there.
  std::u16string GetBlkName(const std::u16string& ps);

  // --- Block tree and numbering ---
  // Removes from the definitions every insertion that closes a cycle (a
  // definition that inserts itself, directly or through others), so that a
  // reader of the file never expands without end. Returns how many it removed;
  // a document without cycles is left unchanged.
  int32_t BreakBlockCycles();
  void MakeBlockTree();
  uint32_t ChangeBlockNo(uint32_t n) const;
  // Moves the curve numbers of definition bdn's members, built with the
  // numbers started at 1 and -1, on as if they had started at next1 and next2
  // (jww_curve_numbers.h); 0 stays 0. Touches only that definition, so
  // threads may continue different definitions at once.
  void ContinueBlockCurveNumbers(int32_t bdn, int32_t next1, int32_t next2);

  // --- Writer ---
  void SetFileOutOption(int32_t n);  // 0 <= n < 64, else 0
  // Writes version Ver (600 or 700 in a conversion) as the new file FName
  // (new_file.h): it appears only complete, never in place of another file,
  // and a failure leaves nothing of ours behind.
  bool FileOut(const std::filesystem::path& FName, int32_t Ver);
  // Why the last FileOut failed, in plain words; empty after a success.
  std::string FileOutError;
  // The largest file FileOut writes: far above real drawings, below what
  // fills a disk. A larger document fails with its size.
  std::uint64_t FileOutByteBudget = kMaxJwwFileBytes;

  // --- Counts ---
  int32_t EntLineN() const { return static_cast<int32_t>(EntLine.size()); }
  int32_t EntEnkoN() const { return static_cast<int32_t>(EntEnko.size()); }
  int32_t EntTenN() const { return static_cast<int32_t>(EntTen.size()); }
  int32_t EntMojiN() const { return static_cast<int32_t>(EntMoji.size()); }
  int32_t EntSunpoN() const { return static_cast<int32_t>(EntSunpo.size()); }
  int32_t EntSolidN() const { return static_cast<int32_t>(EntSolid.size()); }
  int32_t EntBlockN() const { return static_cast<int32_t>(EntBlock.size()); }
  int32_t EntBlockDefN() const { return static_cast<int32_t>(EntBlockDef.size()); }
  int32_t EntBlockTreeN() const { return static_cast<int32_t>(EntBlockTree.size()); }
  int32_t BindImageN() const { return static_cast<int32_t>(BindImage.size()); }

  // --- Data ---
  TEntJwwHeader Enthd;
  std::vector<TEntJwwLayerGroup> EntLgrp;  // 16 groups
  std::vector<TEntJwwLayer> EntLay;        // 256 layers, layer l of group g at g*16+l
  std::vector<TEntJwwColorNo> EntCol;      // 0 background, 1..9 pens
  std::vector<TEntJwwLineTypeNo> EntLtp1;  // pen styles 2..9
  std::vector<TEntJwwRandomLineNo> EntLtp2;
  std::vector<TEntJwwLineTypeNo> EntLtp3;
  std::vector<TEntJwwColorExNo> EntColS;     // SXF colours 0..256
  std::vector<TEntJwwLineTypeExNo> EntLtpS;  // SXF line types 0..32
  std::vector<TEntJwwMojiType> EntMoj;       // text types 1..10 at 0..9

  std::vector<TEntJwwNo> EntNo;  // drawing order
  std::vector<TEntJwwLine> EntLine;
  std::vector<TEntJwwEnko> EntEnko;
  std::vector<TEntJwwTen> EntTen;
  std::vector<TEntJwwMoji> EntMoji;
  std::vector<TEntJwwSunpo> EntSunpo;
  std::vector<TEntJwwSolid> EntSolid;
  std::vector<TEntJwwBlock> EntBlock;
  std::vector<TEntJwwBlockDef> EntBlockDef;
  std::vector<TEntJwwBlockTree> EntBlockTree;
  int32_t EntBlockNum = 0;  // definitions reached by an insertion

  std::filesystem::path BindImageFolder;  // Fname is appended to it directly
  std::vector<TBindImageType> BindImage;
  bool BindImageExp = false;
  bool BindImageExr = false;

  int32_t FileOutOpt = 0;

 private:
  // Names and numbers of EntBlockDef for the look-ups, kept by AddBlkDef.
  BlockDefIndex blockIndex_;
};

}  // namespace tesmar
