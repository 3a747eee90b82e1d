// A strict reader of JWW files, written from the format description and kept
// apart from the writer so that reading a written file back checks it. It
// accounts for every byte: anything it cannot parse, and anything left over,
// is an error with its byte offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "jww/jww_header.h"
#include "jww/jww_records.h"
#include "jww/jww_tables.h"

namespace tesmar {

using JwwEntityRecord = std::variant<TEntJwwLine, TEntJwwEnko, TEntJwwTen, TEntJwwMoji,
                                     TEntJwwSunpo, TEntJwwSolid, TEntJwwBlock>;

// One object as read. For a block insertion, nNumber is the number in the file.
struct JwwReadEntity {
  std::string className;  // "CDataSen", ...
  size_t offset = 0;      // of its class tag
  JwwEntityRecord record;
};

// One "CDataList" object with its members. nNumber is the number in the file.
struct JwwReadBlockDef {
  size_t offset = 0;
  TEntJwwAttr att;
  uint32_t nNumber = 0;
  uint32_t bRefferd = 0;
  uint32_t dtime = 0;
  std::u16string strName;
  std::vector<JwwReadEntity> entities;
};

struct JwwReadImage {
  std::u16string name;
  int32_t size = 0;
  size_t offset = 0;  // of its bytes
};

struct JwwFileContents {
  int32_t version = 0;
  bool utf16Strings = false;      // the form of the first string (the memo)
  bool mixedStringForms = false;  // strings of both forms occur
  // Fields the file does not carry (jwVer, bSenHaba100, nMaxDrawWidBak, n1,
  // n2) stay at their initial values; from version 600 on nPrtDpi is taken
  // from the tens of the written nPrtDispOnlyNonDraw.
  TEntJwwHeader header;
  std::vector<TEntJwwLayerGroup> EntLgrp;
  std::vector<TEntJwwLayer> EntLay;
  std::vector<TEntJwwColorNo> EntCol;
  std::vector<TEntJwwLineTypeNo> EntLtp1;
  std::vector<TEntJwwRandomLineNo> EntLtp2;
  std::vector<TEntJwwLineTypeNo> EntLtp3;
  std::vector<TEntJwwColorExNo> EntColS;
  std::vector<TEntJwwLineTypeExNo> EntLtpS;
  std::vector<TEntJwwMojiType> EntMoj;
  size_t headerBytes = 0;  // bytes before the entity count
  std::vector<JwwReadEntity> entities;
  std::vector<JwwReadBlockDef> blocks;
  std::vector<JwwReadImage> images;
};

struct JwwReadResult {
  bool ok = false;
  size_t errorOffset = 0;
  std::string error;
  JwwFileContents contents;
};

JwwReadResult ReadJwwFile(std::string_view bytes);

}  // namespace tesmar
