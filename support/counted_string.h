// Counted strings: a length and up to Max characters (code page 437 bytes),
// the maximum fixed by the type, as every text variable of the program has.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

template <std::size_t Max>
class CountedString {
  static_assert(Max >= 1 && Max <= 255, "a counted string holds 1 to 255 characters");

 public:
  static constexpr std::size_t kMax = Max;

  constexpr CountedString() = default;
  // Assignment from a longer text cuts it at this string's maximum.
  constexpr CountedString(std::string_view text) { Assign(text); }
  constexpr CountedString(const char* text) : CountedString(std::string_view(text)) {}
  template <std::size_t M>
  constexpr CountedString(const CountedString<M>& other) {
    Assign(other.View());
  }

  constexpr int Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  // Characters are numbered from 1.
  constexpr uint8_t At(int index) const { return chars_[static_cast<std::size_t>(index - 1)]; }
  constexpr void SetAt(int index, uint8_t c) { chars_[static_cast<std::size_t>(index - 1)] = c; }
  // Shortens to n characters (n within 0 and the current length).
  constexpr void Truncate(int n) { length_ = static_cast<uint8_t>(std::clamp(n, 0, Length())); }
  // Appends one character; nothing when full.
  constexpr void Push(uint8_t c) {
    if (length_ < Max) chars_[length_++] = c;
  }

  constexpr std::string_view View() const {
    return std::string_view(reinterpret_cast<const char*>(chars_.data()), length_);
  }
  std::string Str() const { return std::string(View()); }
  const uint8_t* Bytes() const { return chars_.data(); }

 private:
  constexpr void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), Max);
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), chars_.begin(),
                   [](char c) { return static_cast<uint8_t>(c); });
    length_ = static_cast<uint8_t>(n);
  }

  uint8_t length_ = 0;
  std::array<uint8_t, Max> chars_{};
};

using String255 = CountedString<255>;

// By character codes over the shorter length; the shorter is smaller when
// those agree; equal means the same length and the same characters.
template <std::size_t A, std::size_t B>
constexpr std::strong_ordering operator<=>(const CountedString<A>& a, const CountedString<B>& b) {
  const std::size_t n = std::min<std::size_t>(a.Length(), b.Length());
  for (std::size_t i = 1; i <= n; ++i) {
    const int ia = static_cast<int>(i);
    if (a.At(ia) != b.At(ia)) return a.At(ia) <=> b.At(ia);
  }
  return a.Length() <=> b.Length();
}
template <std::size_t A, std::size_t B>
constexpr bool operator==(const CountedString<A>& a, const CountedString<B>& b) {
  // NOLINTNEXTLINE(modernize-use-nullptr): an ordering compares with the literal 0
  return (a <=> b) == 0;
}

// Joining cuts the result at 255 characters.
String255 operator+(const String255& a, const String255& b);

// Count characters from index (from 1): an index below 1 counts as 1, an
// index beyond the end or a count of 0 or less gives the empty text, and
// only the characters that exist are taken.
String255 Copy(const String255& s, int index, int count);

// Inserts source before character index of dest; an index beyond the end
// appends, one below 1 inserts in front; the result is cut at dest's maximum.
template <std::size_t N>
void Insert(const String255& source, CountedString<N>& dest, int index) {
  const int len = dest.Length();
  index = std::clamp(index, 1, len + 1);
  CountedString<N> out;
  for (int i = 1; i < index; ++i) out.Push(dest.At(i));
  for (int i = 1; i <= source.Length(); ++i) out.Push(source.At(i));
  for (int i = index; i <= len; ++i) out.Push(dest.At(i));
  dest = out;
}

// Removes count characters from index, those that exist; nothing for a count
// or index of 0 or less or an index beyond the end.
template <std::size_t N>
void Delete(CountedString<N>& s, int index, int count) {
  const int len = s.Length();
  if (count <= 0 || index <= 0 || index > len) return;
  const int removed = std::min(count, len - index + 1);
  for (int i = index; i + removed <= len; ++i) s.SetAt(i, s.At(i + removed));
  s.Truncate(len - removed);
}

}  // namespace lm
