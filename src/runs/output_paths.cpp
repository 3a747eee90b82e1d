/*
 * Decides the output folder of a run from the chosen radio button and names each output file.
 * PlanOutputFolder checks that a desktop, documents or fixed folder exists before anything is
 * converted. WantedOutputPath gives the .jww name, and GetBranchFileName appends "~i" until the
 * taken test reports a free path.
 */
#include "runs/output_paths.h"

#include <system_error>

#include "common/conversions.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

// An unknown folder (empty) is missing too: with a delimiter appended it
// would name the root folder.
OutputFolderPlan FolderIfItExists(const fs::path& folder) {
  using Kind = OutputFolderPlan::Kind;
  const fs::path withDelimiter = AddPathDelimiter(folder);
  const bool usable = !folder.empty() && FolderExistsSafe(withDelimiter);
  // The delimited path is returned even when it is missing, so the report can name it.
  return {usable ? Kind::Folder : Kind::FolderMissing, withDelimiter};
}

}  // namespace

OutputFolderPlan PlanOutputFolder(OutputChoice choice, const std::u16string& fixedFolderText,
                                  const UserFolders& folders) {
  using Kind = OutputFolderPlan::Kind;
  switch (choice) {
    case OutputChoice::Desktop:
      return FolderIfItExists(folders.desktop);
    case OutputChoice::Documents:
      return FolderIfItExists(folders.documents);
    case OutputChoice::SourceFolder:
      return {Kind::SourceFolder, {}};
    case OutputChoice::FixedFolder:
      if (StrNoBlank(fixedFolderText).empty())
        return {Kind::FolderMissing, AddPathDelimiter(PathFromText(fixedFolderText))};
      return FolderIfItExists(PathFromText(fixedFolderText));
    case OutputChoice::AskEveryTime:
    // With no checked button the run asks, just as with "ask every time".
    case OutputChoice::None:
      break;
  }
  return {Kind::Ask, {}};
}

fs::path WantedOutputPath(const OutputFolderPlan& plan, const fs::path& src) {
  const fs::path wanted =
      plan.kind == OutputFolderPlan::Kind::SourceFolder ? src : plan.folder / FileNameOf(src);
  return ChangeExt(wanted, u".jww");
}

bool AnythingAt(const fs::path& path) {
  // Only a path known to be free counts as free; one that cannot be looked at is taken.
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

std::optional<fs::path> GetBranchFileName(const fs::path& path, const PathTaken& taken) {
  if (!taken(path)) return path;
  // With out.jww and out~1.jww taken, out~2.jww is returned; the branch number goes before the
  // extension.
  const fs::path stem = ChangeExt(path, u"");
  const fs::path ext = PathFromText(ExtOf(path));
  for (int i = 1; i <= kMaxBranchNumber; ++i) {
    fs::path candidate = stem;
    candidate += PathFromText(u"~" + IntToText(i));
    candidate += ext;
    if (!taken(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tesmar::runs
