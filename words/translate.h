// The program's texts in the user's language, from one message catalogue that every shell
// shares: GNU gettext's po/LINGUAS and po/<language>.po, compiled by msgfmt into the standard
// .mo form and built into the program (the page has no files to read). The English texts are
// the catalogue's keys, so English needs no catalogue and a text without an entry shows as is.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a literal for extraction by xgettext (--keyword=N_ --keyword=Tr) where it is stored in
// English and translated where it is shown.
#define N_(Text) Text

namespace ferrodyn {

// The languages the program speaks, "en" first; each other one has a built-in catalogue.
[[nodiscard]] std::span<const std::string_view> Languages() noexcept;

// The language of a locale or language tag: "de" for "de", "de_DE.UTF-8", "de-AT" or
// "de@euro"; "en" for everything the program does not speak ("", "C", "POSIX", "fr_FR").
[[nodiscard]] std::string_view MatchLanguage(std::string_view Tag) noexcept;

// Makes Tag's language (as MatchLanguage reads it) the one Tr translates into; English at start,
// and in the exporter, which never calls it. Language() is its code, NUL-terminated.
void SetLanguage(std::string_view Tag);
[[nodiscard]] std::string_view Language() noexcept;

// English's translation in the current language, or English itself where the catalogue has
// none. The view stays valid for the program's life.
[[nodiscard]] std::string_view Tr(std::string_view English) noexcept;

// The entries of a catalogue in GNU gettext's .mo form (either byte order), English and its
// translation, sorted by English; the header entry (English "") and entries with a context or
// plural forms are left out. Throws std::invalid_argument for bytes that are not a .mo file or
// whose tables point outside it. The views point into Mo.
using TMessages = std::vector<std::pair<std::string_view, std::string_view>>;
[[nodiscard]] TMessages ReadMessageCatalogue(std::span<const unsigned char> Mo);

// Pattern with its placeholders %1 ... %9 replaced by Args in order, as Qt's QString::arg reads
// them (xgettext --qt marks such texts, and msgfmt --check keeps their placeholders in every
// translation), so a translation can put them where its word order needs them. A placeholder
// without an argument, and a % before anything but 1 ... 9, stay as they are.
[[nodiscard]] std::string Format(std::string_view Pattern,
                                 std::initializer_list<std::string_view> Args);

// The decimal separator of the current language: '.' in English, ',' in German.
[[nodiscard]] char DecimalSeparator() noexcept;

}  // namespace ferrodyn
