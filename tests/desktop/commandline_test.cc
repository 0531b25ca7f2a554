// The desktop program's command line: what each asks for, and the one-line problem when it is
// refused. Qt's own options never reach it; the built program's test checks they still work.
#include "desktop/commandline.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace ferrodyn {
namespace {

QStringList Line(std::initializer_list<const char*> Args) {
  QStringList List{QStringLiteral("ferrodyn")};
  for (const char* A : Args) List << QString::fromUtf8(A);
  return List;
}

TEST(ParseStartArguments, WhatEachCommandLineAsksFor) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    TStartAction Action;
    const char* Text;  // the whole text, or for help its opening
  };
  QCoreApplication::setApplicationName(QStringLiteral("ferrodyn"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
  const Case Cases[] = {
      {"nothing", Line({}), TStartAction::OpenWindow, ""},
      {"help", Line({"--help"}), TStartAction::PrintHelp, "Usage: "},
      {"short help", Line({"-h"}), TStartAction::PrintHelp, "Usage: "},
      {"help wins", Line({"--version", "--help"}), TStartAction::PrintHelp, "Usage: "},
      {"version", Line({"--version"}), TStartAction::PrintVersion, "ferrodyn 1.2.3\n"
       "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n"},
      {"short version", Line({"-v"}), TStartAction::PrintVersion, "ferrodyn 1.2.3\n"
       "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n"},
      {"unknown long", Line({"--slip", "0.2"}), TStartAction::Refuse,
       "unknown option '--slip'; ferrodyn takes --pixels, --help and --version only"},
      {"unknown short", Line({"-x"}), TStartAction::Refuse,
       "unknown option '-x'; ferrodyn takes --pixels, --help and --version only"},
      {"unknown after help", Line({"--help", "--bogus"}), TStartAction::Refuse,
       "unknown option '--bogus'; ferrodyn takes --pixels, --help and --version only"},
      {"argument", Line({"machine.json"}), TStartAction::Refuse,
       "unexpected argument 'machine.json'; ferrodyn takes --pixels, --help and --version only"},
      {"argument after --", Line({"--", "-h"}), TStartAction::Refuse,
       "unexpected argument '-h'; ferrodyn takes --pixels, --help and --version only"},
      {"version with a value", Line({"--version=2"}), TStartAction::Refuse,
       "Unexpected value after '--version'."},
      {"pixels not a way", Line({"--pixels", "crisp"}), TStartAction::Refuse,
       "--pixels 'crisp' is not a way to draw the pictures; give sharp or exact"},
      {"pixels empty", Line({"--pixels="}), TStartAction::Refuse,
       "--pixels '' is not a way to draw the pictures; give sharp or exact"},
      {"pixels without a value", Line({"--pixels"}), TStartAction::Refuse,
       "Missing value after '--pixels'."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TStartRequest Request = ParseStartArguments(C.Arguments);
    EXPECT_EQ(Request.Action, C.Action);
    if (C.Action == TStartAction::PrintHelp)
      EXPECT_TRUE(Request.Text.startsWith(QString::fromUtf8(C.Text))) << Request.Text.toStdString();
    else
      EXPECT_EQ(Request.Text.toStdString(), C.Text);
  }
}

TEST(ParseStartArguments, HelpSaysWhatTheWindowShowsAndListsTheOptions) {
  const QString Help = ParseStartArguments(Line({"--help"})).Text;
  for (const char* Part : {"cross-section", "phasor diagram", "torque-slip curve", "-h, --help",
                           "-v, --version", "--pixels <M>", "-platform NAME", "ferrodyn-export"})
    EXPECT_TRUE(Help.contains(QString::fromUtf8(Part))) << Part;
}

// Sharp unless exact is asked for; the last --pixels given counts, as in a link.
TEST(ParseStartArguments, PixelsChoosesExactOrSharp) {
  struct Case {
    QStringList Arguments;
    bool Exact;
  };
  const Case Cases[] = {{Line({}), false},
                        {Line({"--pixels", "exact"}), true},
                        {Line({"--pixels=exact"}), true},
                        {Line({"--pixels", "sharp"}), false},
                        {Line({"--pixels", "sharp", "--pixels", "exact"}), true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Arguments.join(QLatin1Char(' ')).toStdString());
    const TStartRequest Request = ParseStartArguments(C.Arguments);
    EXPECT_EQ(Request.Action, TStartAction::OpenWindow) << Request.Text.toStdString();
    EXPECT_EQ(Request.ExactPixels, C.Exact);
  }
}

}  // namespace
}  // namespace ferrodyn
