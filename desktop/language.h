// The desktop speaks the system's language: the first of the locale's user-interface languages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt reads them) that the catalogue has, else English;
// or the one its command line names.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

namespace ferrodyn {

// The language to speak for a list of language tags in order of preference ("de-DE", "en-US",
// "C"): the first the program speaks, "en" for none.
[[nodiscard]] std::string_view PreferredLanguage(const QStringList& Tags);

// SetLanguage with Language (one of Languages()), and Qt's own translations for it (its dialogs'
// and standard buttons' texts) where installed; after the application, before the window is made.
void UseLanguage(std::string_view Language);

// UseLanguage with the system's PreferredLanguage.
void UseSystemLanguage();

// UTF-8 text, such as Tr's, as Qt's.
[[nodiscard]] QString ToQString(std::string_view Text);

}  // namespace ferrodyn
