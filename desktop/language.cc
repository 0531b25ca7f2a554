#include "desktop/language.h"

#include <QLocale>

#include "window/translate.h"

namespace ferrodyn {

std::string_view PreferredLanguage(const QStringList& Tags) {
  for (const QString& Tag : Tags) {
    const std::string Text = Tag.toStdString();
    const std::string_view Language = MatchLanguage(Text);
    // MatchLanguage says "en" for what it does not know: only an English tag chooses English.
    if (Language != "en" || QLocale(Tag).language() == QLocale::English) return Language;
  }
  return "en";
}

void UseSystemLanguage() {
  SetLanguage(PreferredLanguage(QLocale::system().uiLanguages()));
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace ferrodyn
