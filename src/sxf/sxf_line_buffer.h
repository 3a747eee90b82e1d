// The decoded lines of an SFC file, kept in one text with line ends, so that
// millions of short lines cost a few bytes each instead of a string object each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

class TSXFLineBuffer {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

  std::u16string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::u16string_view(text_).substr(begin, ends_[i] - begin);
  }

  void push_back(std::u16string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }

  void clear() {
    text_.clear();
    ends_.clear();
  }

  void shrink_to_fit() {
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
  }

 private:
  std::u16string text_;
  std::vector<std::size_t> ends_;  // end offset of each line in text_
};

}  // namespace tesmar
