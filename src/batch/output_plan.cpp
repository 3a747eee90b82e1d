#include "batch/output_plan.h"

#include "common/files.h"
#include "common/text_codec.h"

#ifdef _WIN32
#include <cwctype>
#endif

namespace tesmar::batch {

namespace {

using Kind = runs::OutputFolderPlan::Kind;

std::string Utf8(const fs::path& path) { return EncodeUtf8(TextFromPath(path)); }

// The key under which a name counts as given; Windows file names ignore letter case.
fs::path NameKey(const fs::path& path) {
#ifdef _WIN32
  std::wstring key = path.native();
  for (wchar_t& c : key) c = static_cast<wchar_t>(towupper(c));
  return key;
#else
  return path;
#endif
}

}  // namespace

BatchOutput ChooseBatchOutput(const std::optional<fs::path>& outputOption,
                              const runs::LauncherSettings& settings,
                              const runs::UserFolders& folders) {
  if (outputOption) return {{Kind::Folder, AddPathDelimiter(*outputOption)}, {}};
  runs::OutputFolderPlan plan =
      runs::PlanOutputFolder(settings.outputChoice, settings.ed1, folders);
  switch (plan.kind) {
    case Kind::Ask:
      return {{Kind::SourceFolder, {}}, {}};
    case Kind::SourceFolder:
      return {plan, {}};
    case Kind::FolderMissing:
      return {plan, "the output folder of the settings file does not exist: \"" +
                        Utf8(plan.folder) + "\" (choose one with -o DIR)"};
    case Kind::Folder:
      break;
  }
  return {plan, {}};
}

OutputNames::OutputNames(runs::OutputFolderPlan plan, runs::PathTaken taken)
    : plan_(std::move(plan)), taken_(std::move(taken)) {}

std::optional<fs::path> OutputNames::Next(const fs::path& src) {
  const fs::path wanted = runs::WantedOutputPath(plan_, src);
  auto taken = [this](const fs::path& path) {
    return given_.count(NameKey(path)) > 0 || taken_(path);
  };
  std::optional<fs::path> output = runs::GetBranchFileName(wanted, taken);
  if (output) given_.insert(NameKey(*output));
  return output;
}

}  // namespace tesmar::batch
