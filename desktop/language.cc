#include "desktop/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "words/translate.h"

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
  UseLanguage(PreferredLanguage(QLocale::system().uiLanguages()));
}

void UseLanguage(std::string_view Chosen) {
  SetLanguage(Chosen);
  // Qt's own texts (a file dialog, a message box's buttons) in the same language, from Qt's
  // translations where they are installed; without them those stay English.
  static QTranslator* QtTexts = nullptr;
  if (QtTexts != nullptr) {
    QCoreApplication::removeTranslator(QtTexts);
    delete QtTexts;
    QtTexts = nullptr;
  }
  if (Language() == "en" || QCoreApplication::instance() == nullptr) return;
  auto* Texts = new QTranslator;
  if (Texts->load(
          QLocale(QString::fromUtf8(Language().data(), static_cast<qsizetype>(Language().size()))),
          QStringLiteral("qtbase"), QStringLiteral("_"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(Texts)) {
    QtTexts = Texts;
  } else {
    delete Texts;
  }
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace ferrodyn
