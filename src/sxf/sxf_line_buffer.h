// The decoded lines of an SFC file, kept in one text with line ends, so that
// millions of short lines cost a few bytes each instead of a string object each.
// Each line's kind is worked out as it is added, while its text is still in
// the cache; the data section then needs to read no marker line again.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sxf/sfc_line_keys.h"
#include "sxf/sxf_large_allocator.h"

namespace tesmar {

// The text of all lines, which for a large file is the reader's largest buffer.
using SfcLineText = std::basic_string<char16_t, std::char_traits<char16_t>,
                                      LargeBufferAllocator<char16_t>>;
// A value per line, megabytes of them for a large file.
template <class T>
using SfcLineArray = std::vector<T, LargeBufferAllocator<T>>;

// The lines are kept in up to two parts: a file decoded as two halves on two
// threads keeps each half's text where it was decoded, the later half taken
// over by AppendLines.
class TSXFLineBuffer {
 public:
  std::size_t size() const { return lines_ + (later_ ? later_->size() : 0); }
  bool empty() const { return size() == 0; }

  std::u16string_view operator[](std::size_t i) const {
    if (i >= lines_) return (*later_)[i - lines_];
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::u16string_view(text_.data() + begin, ends_[i] - begin);
  }

  // ClassifySfcLine of line i.
  SfcLineKind kind(std::size_t i) const {
    return i < lines_ ? kinds_[i] : later_->kind(i - lines_);
  }

  void push_back(std::u16string_view line) {
    emplace_line([&](SfcLineText& text) { text.append(line); });
  }

  // Appends a line that fill(text) writes at the end of the shared text.
  template <class Fill>
  void emplace_line(Fill&& fill) {
    if (later_) return later_->emplace_line(std::forward<Fill>(fill));
    fill(text_);
    EndLine();
  }

  // Takes over the lines of `later`, text and all, as the lines that follow.
  void AppendLines(TSXFLineBuffer&& later) {
    if (later_) return later_->AppendLines(std::move(later));
    later_ = std::make_unique<TSXFLineBuffer>(std::move(later));
  }

  // Room for `units` code units of line text, so that reading a file of known
  // size never copies the text while it grows; and room for the lines of a
  // typical drawing of that size (markers of a few units, statements of a
  // hundred and more), which spares the line ends most of their regrowth.
  void reserve_text(std::size_t units) {
    text_.reserve(units);
    ends_.reserve(units / kTypicalUnitsPerLine);
    kinds_.reserve(units / kTypicalUnitsPerLine);
  }

  void clear() {
    text_.clear();
    ends_.clear();
    kinds_.clear();
    lines_ = 0;
    later_.reset();
  }

  // Empties the buffer and gives all its memory back.
  void release() {
    SfcLineText().swap(text_);
    ReleaseLineIndex();
    lines_ = 0;
    later_.reset();
  }

  // Gives back the ends and kinds of the lines once they have been walked
  // for the last time, while the text stays for the views taken of it; size()
  // still counts the lines, but no line can be looked up any more.
  void ReleaseLineIndex() {
    SfcLineArray<std::size_t>().swap(ends_);
    SfcLineArray<SfcLineKind>().swap(kinds_);
    if (later_) later_->ReleaseLineIndex();
  }

  // Whether a view lies in the text of the lines.
  bool HoldsText(std::u16string_view view) const {
    return !view.empty() && (Holds(view.data(), view.data() + view.size()) ||
                             (later_ && later_->HoldsText(view)));
  }

  // Gives back the memory of the text in [from, to), which nobody reads
  // again, in whole pages, where both lie in the text; from a part's text to
  // the next part's, the rest of the first part. Returns where the next call
  // for what follows should begin (see LargeBufferAllocator::DiscardPages).
  const char16_t* DiscardText(const char16_t* from, const char16_t* to) {
    if (!Holds(from, from)) return later_ ? later_->DiscardText(from, to) : from;
    if (Holds(to, to)) return LargeBufferAllocator<char16_t>::DiscardPages(from, to);
    if (!later_ || !later_->Holds(to, to)) return from;
    LargeBufferAllocator<char16_t>::DiscardPages(from, text_.data() + text_.size());
    return to;
  }

  // Gives back unused room; each array is copied only when much of it is unused.
  void shrink_to_fit() {
    ShrinkIfMostlyUnused(text_);
    ShrinkIfMostlyUnused(ends_);
    ShrinkIfMostlyUnused(kinds_);
    if (later_) later_->shrink_to_fit();
  }

 private:
  static constexpr std::size_t kTypicalUnitsPerLine = 64;

  template <class Array>
  static void ShrinkIfMostlyUnused(Array& array) {
    if (array.capacity() - array.size() > array.size() / 4) array.shrink_to_fit();
  }

  // Whether [begin, end] lies in this part's text.
  bool Holds(const char16_t* begin, const char16_t* end) const {
    return std::less_equal<>()(text_.data(), begin) &&
           std::less_equal<>()(end, text_.data() + text_.size());
  }

  void EndLine() {
    const std::size_t begin = ends_.empty() ? 0 : ends_.back();
    kinds_.push_back(ClassifySfcLine(std::u16string_view(text_.data() + begin, text_.size() - begin)));
    ends_.push_back(text_.size());
    ++lines_;
  }

  SfcLineText text_;
  SfcLineArray<std::size_t> ends_;  // end offset of each line in text_
  SfcLineArray<SfcLineKind> kinds_;
  std::size_t lines_ = 0;  // of this part
  std::unique_ptr<TSXFLineBuffer> later_;
};

}  // namespace tesmar
