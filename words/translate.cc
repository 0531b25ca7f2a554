/*
 * Looks up texts in the message catalogues built into the program and switches between their
 * languages. The first call that needs a catalogue parses them all into tables sorted by English
 * text; SetLanguage then points Current at one table, and Tr searches it. Texts are not copied out
 * of the catalogues, so views handed out earlier survive a change of language. Current is shared
 * without a lock, so SetLanguage must not run while another thread translates.
 */
#include "words/translate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "po/catalogues.h"

namespace ferrodyn {

namespace {

constexpr std::uint32_t kMoMagic = 0x950412DE;

// Reverses the byte order: 0x950412DE becomes 0xDE120495.
std::uint32_t Swapped(std::uint32_t X) {
  return (X >> 24) | ((X >> 8) & 0xFF00) | ((X << 8) & 0xFF0000) | (X << 24);
}

struct TCatalogue {
  std::string_view Language;
  TMessages Messages;
};

// "en", which needs no catalogue, then every built-in one, read once.
const std::vector<TCatalogue>& Catalogues() {
  // Must not change once built, since Current points into it. Languages is noexcept and may be the
  // first caller, so a built-in catalogue that fails to parse ends the program.
  static const std::vector<TCatalogue> All = [] {
    std::vector<TCatalogue> Read{{"en", {}}};
    for (const TBuiltInCatalogue& Built : BuiltInCatalogues())
      Read.push_back({Built.Language, ReadMessageCatalogue(Built.Mo)});
    return Read;
  }();
  return All;
}

const TCatalogue* Current = nullptr;  // null: English

}  // namespace

TMessages ReadMessageCatalogue(std::span<const unsigned char> Mo) {
  const auto Word = [&Mo](std::size_t Offset, bool Swap) {
    // Subtracting after the first test cannot wrap round, as Offset + 4 could.
    if (Offset > Mo.size() || Mo.size() - Offset < 4)
      throw std::invalid_argument("message catalogue: a table lies outside the file");
    std::uint32_t X;
    // Copied because the bytes need not be aligned for a 32-bit read.
    std::memcpy(&X, Mo.data() + Offset, 4);
    return Swap ? Swapped(X) : X;
  };
  const std::uint32_t Magic = Word(0, false);
  if (Magic != kMoMagic && Magic != Swapped(kMoMagic))
    throw std::invalid_argument("message catalogue: not a .mo file");
  const bool Swap = Magic != kMoMagic;
  if (Word(4, Swap) >> 16 != 0)
    throw std::invalid_argument("message catalogue: an unknown major revision");
  const std::uint32_t Count = Word(8, Swap);
  const std::uint32_t Originals = Word(12, Swap);
  const std::uint32_t Translations = Word(16, Swap);
  // The string at table entry I: its length and offset, and a NUL after it.
  const auto String = [&](std::uint32_t Table, std::uint32_t I) {
    const std::size_t Entry = Table + std::size_t{8} * I;
    const std::uint32_t Length = Word(Entry, Swap);
    const std::uint32_t Offset = Word(Entry + 4, Swap);
    // Equality is refused too, to leave room for the NUL: with 10 bytes left, a string may have at
    // most 9.
    if (Offset > Mo.size() || Mo.size() - Offset <= Length || Mo[Offset + Length] != 0)
      throw std::invalid_argument("message catalogue: a string lies outside the file");
    return std::string_view(reinterpret_cast<const char*>(Mo.data()) + Offset, Length);
  };
  // Each table entry takes 8 bytes, so 800 bytes hold at most 100. Checked before reserve, so that
  // a corrupt count cannot demand huge memory.
  if (Count > Mo.size() / 8) throw std::invalid_argument("message catalogue: too many entries");
  TMessages Messages;
  Messages.reserve(Count);
  for (std::uint32_t I = 0; I < Count; ++I) {
    const std::string_view English = String(Originals, I);
    const std::string_view Translation = String(Translations, I);
    // The header, and what this reader does not look up: contexts (before a 0x04) and plural
    // forms (after a NUL).
    if (English.empty() || English.find_first_of(std::string_view("\0\x04", 2)) != English.npos)
      continue;
    Messages.emplace_back(English, Translation);
  }
  // Tr's binary search relies on this order.
  std::sort(Messages.begin(), Messages.end());
  return Messages;
}

std::span<const std::string_view> Languages() noexcept {
  static const std::vector<std::string_view> All = [] {
    std::vector<std::string_view> Codes;
    for (const TCatalogue& C : Catalogues()) Codes.push_back(C.Language);
    return Codes;
  }();
  return All;
}

std::string_view MatchLanguage(std::string_view Tag) noexcept {
  const std::string_view Code = Tag.substr(0, Tag.find_first_of("_-.@"));
  for (const std::string_view Language : Languages()) {
    if (Language.size() == Code.size() &&
        std::equal(Code.begin(), Code.end(), Language.begin(), [](char A, char B) {
          // Only the tag's letters are lowered, so catalogue codes must be lower case for "DE" to
          // find "de".
          return (A >= 'A' && A <= 'Z' ? static_cast<char>(A - 'A' + 'a') : A) == B;
        }))
      return Language;
  }
  return Languages().front();
}

void SetLanguage(std::string_view Tag) {
  const std::string_view Code = MatchLanguage(Tag);
  // Stays null for "en", whose table is empty, so Tr returns its argument without a search.
  Current = nullptr;
  for (const TCatalogue& C : Catalogues())
    if (C.Language == Code && !C.Messages.empty()) Current = &C;
}

std::string_view Language() noexcept {
  return Current != nullptr ? Current->Language : Languages().front();
}

std::string_view Tr(std::string_view English) noexcept {
  if (Current == nullptr) return English;
  const TMessages& M = Current->Messages;
  // Finds the first key not less than English, which may be a different text, hence the comparison
  // below.
  const auto Found = std::lower_bound(M.begin(), M.end(), English,
                                      [](const std::pair<std::string_view, std::string_view>& E,
                                         std::string_view Key) { return E.first < Key; });
  return Found != M.end() && Found->first == English ? Found->second : English;
}

std::string Format(std::string_view Pattern, std::initializer_list<std::string_view> Args) {
  std::string Text;
  Text.reserve(Pattern.size());
  for (std::size_t I = 0; I < Pattern.size(); ++I) {
    const char C = Pattern[I];
    // Only one digit is read: "%12" is argument 1 followed by a "2". Inserted text is not scanned
    // again, so a "%2" inside an argument stays.
    if (C == '%' && I + 1 < Pattern.size() && Pattern[I + 1] >= '1' && Pattern[I + 1] <= '9') {
      const auto Index = static_cast<std::size_t>(Pattern[I + 1] - '1');
      if (Index < Args.size()) {
        Text += Args.begin()[Index];
        ++I;
        continue;
      }
    }
    Text += C;
  }
  return Text;
}

// A further language that writes a decimal comma must be added here.
char DecimalSeparator() noexcept {
  return Language() == "de" ? ',' : '.';
}

}  // namespace ferrodyn
