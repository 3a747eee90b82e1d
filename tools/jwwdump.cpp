// jwwdump: reads a JWW file strictly and prints it as JSON (or, with
// --summary, as a short text; with --svg, as an SVG picture of the drawing). Exits 1 with the byte offset when any part of
// the file does not parse or bytes are left over, 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/command_line.h"
#include "common/files.h"
#include "jww/jww_json.h"
#include "jww/jww_reader.h"
#include "jww/jww_svg.h"

namespace {

int Usage() {
  std::fputs("usage: jwwdump [--summary | --svg] FILE.jww\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool summary = false;
  bool svg = false;
  std::filesystem::path path;
  for (const std::string& arg : tesmar::ProgramArguments(argc, argv)) {
    if (arg == "--summary")
      summary = true;
    else if (arg == "--svg")
      svg = true;
    else if (arg.starts_with("--") || !path.empty())
      return Usage();
    else
      path = tesmar::PathFromUtf8(arg);
  }
  if (path.empty() || (summary && svg)) return Usage();
  const std::string name = tesmar::Utf8FromPath(path);

  std::string bytes;
  std::string why;
  if (!tesmar::ReadFileBytes(path, bytes, why)) {
    std::fprintf(stderr, "jwwdump: cannot read %s: %s\n", name.c_str(), why.c_str());
    return 1;
  }
  const tesmar::JwwReadResult result = tesmar::ReadJwwFile(bytes);
  if (!result.ok) {
    std::fprintf(stderr, "jwwdump: %s: at byte offset %zu: %s\n", name.c_str(), result.errorOffset,
                 result.error.c_str());
    return 1;
  }
  const std::string out = svg       ? tesmar::JwwContentsToSvg(result.contents)
                          : summary ? tesmar::JwwContentsSummary(result.contents)
                                    : tesmar::JwwContentsToJson(result.contents);
  return tesmar::WriteStandardOutput("jwwdump", out) ? 0 : 1;
}
