/*
 * Reads one folder from a user-dirs.dirs text line by line, skipping blanks and comments. Every
 * usable assignment to the key overwrites the previous one, so the last one wins; the fallback is
 * used when none is usable.
 */
#include "runs/user_folders.h"

#include <optional>

namespace tesmar::runs {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The value of a quoted shell assignment, or no value.
std::optional<std::string_view> QuotedValue(std::string_view value) {
  // Both ends must be quotes; a lone quote is rejected by the size check.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  return value.substr(1, value.size() - 2);
}

}  // namespace

fs::path XdgUserDir(std::string_view text, std::string_view key, const fs::path& home,
                    const fs::path& fallback) {
  std::optional<fs::path> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is taken whole, after which text is empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != key) continue;
    const std::optional<std::string_view> value = QuotedValue(Trim(line.substr(equals + 1)));
    if (!value) continue;
    constexpr std::string_view kHome = "$HOME";
    // With home /home/u, "$HOME/Desktop" gives /home/u/Desktop and "$HOME" alone gives /home/u. A
    // value starting with neither $HOME nor / is skipped.
    if (value->substr(0, kHome.size()) == kHome) {
      const std::string_view rest = value->substr(kHome.size());
      if (!rest.empty() && rest.front() != '/') continue;  // "$HOMEX" is another variable
      found = rest.empty() ? home : home / fs::path(std::string(rest.substr(1)));
    } else if (!value->empty() && value->front() == '/') {
      found = fs::path(std::string(*value));
    }
  }
  return found.value_or(fallback);
}

}  // namespace tesmar::runs
