#include "desktop/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>
#include <string>

#include "state/about.h"
#include "state/message.h"
#include "state/options.h"

namespace ferrodyn {

namespace {

constexpr const char* kDescription =
    "Shows how an induction machine works. Drag the slip slider: the window shows the\n"
    "machine's cross-section with its currents and magnetic field lines, the phasor diagram\n"
    "of the stator and rotor currents, and the torque-slip curve with the operating point.\n"
    "\"Start Rotation\" animates the rotating field; beneath the readouts it can be paused\n"
    "(Space), stepped a tick back or forward (, and .), slowed, and seen from the rotor.\n"
    "F1 lists every key. The pictures are drawn sharp at the screen's resolution; the menu's\n"
    "\"Exact pixels\" (or --pixels exact) shows the window's exact pixels instead.\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are accepted as well.\n"
    "ferrodyn-export writes the same pictures, animation and state without a display.";

QString QuotedArgument(const QString& Text) {
  return QString::fromStdString(ferrodyn::Quoted(Text.toStdString()));
}

QString FromView(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// An option of the table as Qt's parser takes it: its names without their dashes, its value's
// name, and its help line as a sentence.
QCommandLineOption QtOption(std::string_view Name) {
  const TOption& Option = *FindOption(Name, kInDesktop);
  QStringList Names;
  for (const std::string_view N : {Option.Short, Option.Name})
    if (!N.empty()) Names << FromView(N.substr(N.find_first_not_of('-')));
  QString Help = QString::fromStdString(HelpLine(Option));
  Help[0] = Help[0].toUpper();
  return {Names, Help + QLatin1Char('.'), FromView(Option.ValueName)};
}

// "a, b and c".
QString Listed(const QStringList& Items) {
  if (Items.size() < 2) return Items.join(QString());
  return Items.mid(0, Items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         Items.last();
}

}  // namespace

TStartRequest ParseStartArguments(const QStringList& Arguments) {
  QCommandLineParser Parser;
  Parser.setApplicationDescription(QString::fromUtf8(kDescription));
  const QCommandLineOption Help = QtOption("--help");
  const QCommandLineOption Version = QtOption("--version");
  const QCommandLineOption Pixels = QtOption("--pixels");
  Parser.addOption(Pixels);
  Parser.addOption(Help);
  Parser.addOption(Version);
  QStringList Names;
  for (const TOption& Option : Options())
    if (Option.Optional & kInDesktop) Names << FromView(Option.Name);
  const QString Takes =
      QStringLiteral("; ferrodyn takes ") + Listed(Names) + QStringLiteral(" only");
  if (!Parser.parse(Arguments)) {
    // Qt names an unknown option without its dashes; name the argument as it was typed.
    const QStringList Known = Help.names() + Version.names() + Pixels.names();
    for (const QString& Argument : Arguments.mid(1)) {
      if (Argument == QStringLiteral("--")) break;
      const qsizetype Dashes = Argument.startsWith(QStringLiteral("--")) ? 2 : 1;
      const QString Name = Argument.mid(Dashes).section(QLatin1Char('='), 0, 0);
      if (Argument.startsWith(QLatin1Char('-')) && !Known.contains(Name))
        return {TStartAction::Refuse,
                QStringLiteral("unknown option ") + QuotedArgument(Argument) + Takes};
    }
    return {TStartAction::Refuse, Parser.errorText()};
  }
  if (!Parser.positionalArguments().isEmpty())
    return {TStartAction::Refuse, QStringLiteral("unexpected argument ") +
                                      QuotedArgument(Parser.positionalArguments().first()) + Takes};
  if (Parser.isSet(Help)) return {TStartAction::PrintHelp, Parser.helpText()};
  if (Parser.isSet(Version))
    return {TStartAction::PrintVersion, QCoreApplication::applicationName() + QLatin1Char(' ') +
                                            QCoreApplication::applicationVersion() +
                                            QLatin1Char('\n') + QLatin1String(kCopyrightLine) +
                                            QLatin1Char('\n')};
  TStartRequest Request;
  if (Parser.isSet(Pixels)) {
    const TOption& Option = *FindOption("--pixels", kInDesktop);
    const std::string Value = Parser.value(Pixels).toStdString();
    const std::optional<long long> Choice = ReadValue(Option, Value);
    if (!Choice)
      return {
          TStartAction::Refuse,
          QString::fromStdString(std::string(Option.Name) + " " + Quoted(Value) + " is not " +
                                 std::string(Option.What) + "; give " + AcceptedValues(Option))};
    Request.ExactPixels = Option.Words[static_cast<std::size_t>(*Choice)] == "exact";
  }
  return Request;
}

}  // namespace ferrodyn
