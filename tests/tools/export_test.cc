// ferrodyn-export as a user runs it: the built program in a subprocess, its output checked
// against a window driven here in the test, and every kind of bad input refused with exit
// status 2, one line on stderr and nothing written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/gifreading.h"
#include "ui/ferrodyna.h"

namespace ferrodyn {
namespace {

struct TRun {
  int Status = -1;
  bool Crashed = true;
  QByteArray Out;
  QByteArray Err;
};

TRun RunExport(const QStringList& Args) {
  QProcess Process;
  Process.start(QStringLiteral(FERRODYN_EXPORT_PROGRAM), Args);
  TRun Run;
  if (!Process.waitForFinished(300000)) return Run;
  Run.Status = Process.exitCode();
  Run.Crashed = Process.exitStatus() != QProcess::NormalExit;
  Run.Out = Process.readAllStandardOutput();
  Run.Err = Process.readAllStandardError();
  return Run;
}

QStringList PositionArgs(std::optional<int> Position) {
  return {"--position", Position ? QString::number(*Position) : QStringLiteral("startup")};
}

std::string Name(std::optional<int> Position) {
  return Position ? std::to_string(*Position) : "startup";
}

// The window as the user leaves it: start-up, then the slider moved to Position.
std::unique_ptr<TForm1> WindowAt(std::optional<int> Position) {
  auto Form = std::make_unique<TForm1>();
  if (Position) {
    Form->TrackBar1->SetPosition(*Position);
    Form->TrackBar1Change();
  }
  return Form;
}

// Every file below Folder with its content, hidden ones included.
std::map<QString, QByteArray> Contents(const QString& Folder) {
  std::map<QString, QByteArray> Files;
  QDirIterator It(Folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                  QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    QFile File(Path);
    Files[Path] = It.fileInfo().isDir() ? QByteArray("<folder>")
                                        : (File.open(QIODevice::ReadOnly) ? File.readAll() : "?");
  }
  return Files;
}

QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// --- state ---

// Numbers is a JSON array holding exactly Expected, compared in extended precision.
void ExpectNumbers(const QJsonValue& Numbers, const std::vector<long double>& Expected,
                   const char* What) {
  ASSERT_TRUE(Numbers.isArray()) << What;
  const QJsonArray Array = Numbers.toArray();
  ASSERT_EQ(Array.size(), static_cast<qsizetype>(Expected.size())) << What;
  for (std::size_t I = 0; I < Expected.size(); ++I)
    EXPECT_EQ(static_cast<long double>(Array[static_cast<qsizetype>(I)].toDouble()), Expected[I])
        << What << "[" << I << "]";
}

std::vector<long double> Coefficients(const TRadialCoefficients& C) {
  return {C.D2, C.D3, C.D4, C.C1, C.C2, C.C3};
}

std::vector<long double> Points(const std::array<float, kFieldLinePoints>& Values, int Count) {
  return {Values.begin(), Values.begin() + Count};
}

TEST(ExportState, ReadsBackToTheWindowsFieldsExactly) {
  for (const std::optional<int> Position :
       {std::optional<int>{}, std::optional<int>{-200}, std::optional<int>{-20},
        std::optional<int>{0}, std::optional<int>{-137}, std::optional<int>{100}}) {
    SCOPED_TRACE(Name(Position));
    const TRun Run = RunExport(QStringList{"state"} + PositionArgs(Position));
    ASSERT_EQ(Run.Status, 0) << Run.Err.toStdString();
    QJsonParseError Error;
    const QJsonDocument Document = QJsonDocument::fromJson(Run.Out, &Error);
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << Error.errorString().toStdString();
    const QJsonObject State = Document.object();
    EXPECT_EQ(State.keys(),
              (QStringList{"chart_dot", "field", "lines", "phasor", "position", "rotor_current",
                           "rotor_vector", "sheets", "slip", "stator_current", "stator_vector"}));

    const std::unique_ptr<TForm1> Form = WindowAt(Position);
    if (Position)
      EXPECT_EQ(State["position"].toInt(9999), *Position);
    else
      EXPECT_EQ(State["position"].toString(), QStringLiteral("startup"));
    ExpectNumbers(QJsonArray{State["slip"]}, {Form->FSlip}, "slip");
    ExpectNumbers(State["stator_current"],
                  {Form->FStatorCurrent.Re.Value(), Form->FStatorCurrent.Im.Value()}, "stator");
    ExpectNumbers(State["rotor_current"],
                  {Form->FRotorCurrent.Re.Value(), Form->FRotorCurrent.Im.Value()}, "rotor");
    ExpectNumbers(State["stator_vector"], {Form->FStatorVector.X, Form->FStatorVector.Y}, "sv");
    ExpectNumbers(State["rotor_vector"], {Form->FRotorVector.X, Form->FRotorVector.Y}, "rv");
    const QJsonObject Sheets = State["sheets"].toObject();
    ExpectNumbers(Sheets["rotor"], Coefficients(Form->FSheets.Rotor), "sheets.rotor");
    ExpectNumbers(Sheets["stator"], Coefficients(Form->FSheets.Stator), "sheets.stator");
    const QJsonObject Field = State["field"].toObject();
    ExpectNumbers(Field["sin"], Coefficients(Form->FField.SinTerms), "field.sin");
    ExpectNumbers(Field["cos"], Coefficients(Form->FField.CosTerms), "field.cos");
    ExpectNumbers(Field["radii"], {Form->FField.R1, Form->FField.R2, Form->FField.R3}, "radii");

    const QJsonArray Lines = State["lines"].toArray();
    ASSERT_EQ(Lines.size(), Form->FLines.Count);
    ASSERT_GT(Lines.size(), 0);
    for (int L = 0; L < Form->FLines.Count; ++L) {
      const TFieldLine& Line = Form->FLines.Lines[static_cast<std::size_t>(L)];
      const QJsonObject Json = Lines[L].toObject();
      EXPECT_EQ(Json.keys(), (QStringList{"angle1", "angle2", "radius"}));
      ExpectNumbers(Json["radius"], Points(Line.Radius, Line.Count), "radius");
      ExpectNumbers(Json["angle1"], Points(Line.Angle1, Line.Count), "angle1");
      ExpectNumbers(Json["angle2"], Points(Line.Angle2, Line.Count), "angle2");
    }

    const QJsonObject Phasor = State["phasor"].toObject();
    const TArrowTip Stator = Form->PhasorTipOf(Form->FStatorCurrent);
    ExpectNumbers(Phasor["stator_tip"], {Stator.X, Stator.Y}, "stator_tip");
    if (Position) {
      const TArrowTip Rotor = Form->PhasorTipOf(Form->FRotorCurrent);
      ExpectNumbers(Phasor["rotor_tip"], {Rotor.X, Rotor.Y}, "rotor_tip");
    } else {
      EXPECT_TRUE(Phasor["rotor_tip"].isNull());
    }
    const TPoint Dot = Form->ChartDot();
    ExpectNumbers(State["chart_dot"],
                  {static_cast<long double>(Dot.X), static_cast<long double>(Dot.Y)}, "chart_dot");
  }
}

// Numbers a reader can check by hand: slip 0.2 gives I1 = 5 - 6j, I2 = -5 + 5j, the dot at
// (140, 2); start-up has slip exactly 0 and I1 = -j.
TEST(ExportState, HandCheckedOperatingPoints) {
  const TRun At20 = RunExport({"state", "--position", "-20"});
  ASSERT_EQ(At20.Status, 0);
  const QJsonObject S = QJsonDocument::fromJson(At20.Out).object();
  EXPECT_EQ(S["stator_vector"].toArray(), (QJsonArray{5, -6}));
  EXPECT_EQ(S["rotor_vector"].toArray(), (QJsonArray{-5, 5}));
  EXPECT_EQ(S["chart_dot"].toArray(), (QJsonArray{140, 2}));
  EXPECT_EQ(S["phasor"].toObject()["stator_tip"].toArray(), (QJsonArray{190, 228}));
  const TRun StartUp = RunExport({"state", "--position", "startup"});
  ASSERT_EQ(StartUp.Status, 0);
  const QJsonObject T = QJsonDocument::fromJson(StartUp.Out).object();
  EXPECT_EQ(T["slip"].toDouble(-1), 0.0);
  EXPECT_EQ(T["stator_current"].toArray(), (QJsonArray{0, -1}));
  EXPECT_EQ(T["rotor_current"].toArray(), (QJsonArray{0, 0}));
  EXPECT_EQ(T["chart_dot"].toArray(), (QJsonArray{150, 50}));
}

// --- png ---

QImage Loaded(const QString& Path) {
  return QImage(Path).convertToFormat(QImage::Format_RGB32);
}

TEST(ExportPng, PicturesAreTheWindowsPixelForPixel) {
  for (const std::optional<int> Position : {std::optional<int>{}, std::optional<int>{-20},
                                            std::optional<int>{0}, std::optional<int>{100}}) {
    SCOPED_TRACE(Name(Position));
    QTemporaryDir Dir;
    const TRun Run = RunExport(QStringList{"png", "--out", Dir.path()} + PositionArgs(Position));
    ASSERT_EQ(Run.Status, 0) << Run.Err.toStdString();
    EXPECT_TRUE(Run.Out.isEmpty());
    EXPECT_EQ(Entries(Dir.path()),
              (QStringList{"chart.png", "phasor.png", "section.png", "window.png"}));

    const std::unique_ptr<TForm1> Form = WindowAt(Position);
    const QImage Section = Form->Image1->Picture().Image().convertToFormat(QImage::Format_RGB32);
    const QImage Phasor = Form->Image2->Picture().Image().convertToFormat(QImage::Format_RGB32);
    const QImage Chart = Form->Image3->Picture().Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Loaded(Dir.filePath("section.png")), Section);
    EXPECT_EQ(Loaded(Dir.filePath("phasor.png")), Phasor);
    EXPECT_EQ(Loaded(Dir.filePath("chart.png")), Chart);
    // The window: white, with the three views at (24, 0), (352, 0) and (352, 304).
    const QImage Window = Loaded(Dir.filePath("window.png"));
    ASSERT_EQ(Window.size(), QSize(620, 406));
    EXPECT_EQ(Window.copy(24, 0, 300, 300), Section);
    EXPECT_EQ(Window.copy(352, 0, 250, 300), Phasor);
    EXPECT_EQ(Window.copy(352, 304, 250, 100), Chart);
    int NotWhite = 0;
    for (int Y = 0; Y < 406; ++Y)
      for (int X = 0; X < 620; ++X) {
        const bool InView = (X >= 24 && X < 324 && Y < 300) || (X >= 352 && X < 602 && Y < 300) ||
                            (X >= 352 && X < 602 && Y >= 304 && Y < 404);
        NotWhite += !InView && Window.pixel(X, Y) != qRgb(255, 255, 255);
      }
    EXPECT_EQ(NotWhite, 0);
  }
}

// --- animation ---

TEST(ExportAnimation, EverySecondTickAtTwoCentisecondsLooping) {
  struct Case {
    std::optional<int> Position;
    int Ticks;
    int Frames;
  };
  for (const Case C : {Case{std::nullopt, 1, 1}, Case{-20, 7, 4}, Case{-20, 8, 4}}) {
    SCOPED_TRACE(Name(C.Position) + " " + std::to_string(C.Ticks));
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("rotation.gif");
    const TRun Run =
        RunExport(QStringList{"animation", "--ticks", QString::number(C.Ticks), "--out", Path} +
                  PositionArgs(C.Position));
    ASSERT_EQ(Run.Status, 0) << Run.Err.toStdString();
    EXPECT_EQ(Entries(Dir.path()), QStringList{"rotation.gif"});
    const TDecodedGif Gif = DecodeGifFile(Path.toStdString());
    ASSERT_TRUE(Gif.Ok);
    EXPECT_TRUE(Gif.LoopsForever);
    EXPECT_EQ(QSize(Gif.Width, Gif.Height), QSize(300, 300));
    ASSERT_EQ(static_cast<int>(Gif.Frames.size()), C.Frames);
    EXPECT_EQ(Gif.Delays, std::vector<int>(static_cast<std::size_t>(C.Frames), 2));

    // Frame k is what the view shows after tick 2k of the window's own animation.
    const std::unique_ptr<TForm1> Form = WindowAt(C.Position);
    Form->StartRotationClick();
    Form->Timer1->SetEnabled(false);
    for (int Tick = 0; Tick < C.Ticks; ++Tick) {
      Form->Timer1Timer();
      if (Tick % 2 == 0) {
        EXPECT_EQ(Gif.Frames[static_cast<std::size_t>(Tick / 2)],
                  Form->Image1->Picture().Image().convertToFormat(QImage::Format_RGB32))
            << "tick " << Tick;
      }
    }
  }
}

// Killed while it writes, the exporter leaves the old file as it was and no temporary.
TEST(ExportAnimation, InterruptedExportLeavesTheOldFile) {
  QTemporaryDir Dir;
  const QString Path = Dir.filePath("rotation.gif");
  {
    QFile Old(Path);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("a good file");
  }
  QProcess Process;
  Process.start(QStringLiteral(FERRODYN_EXPORT_PROGRAM),
                {"animation", "--position", "-20", "--ticks", "100000", "--out", Path});
  ASSERT_TRUE(Process.waitForStarted());
  // Wait for the temporary to appear and grow: the ticks are running.
  bool Writing = false;
  for (int I = 0; I < 6000 && !Writing; ++I) {
    for (const QFileInfo& Info : QDir(Dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
      Writing = Writing || (Info.fileName().startsWith('.') && Info.size() > 10000);
    if (!Writing) QThread::msleep(10);
  }
  ASSERT_TRUE(Writing);
  Process.terminate();
  ASSERT_TRUE(Process.waitForFinished(60000));
  EXPECT_EQ(Process.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(Contents(Dir.path()), (std::map<QString, QByteArray>{{Path, "a good file"}}));
}

// --- bad input ---

struct TBadInput {
  const char* Name;
  QStringList Args;  // {dir} stands for a folder holding a few files
  const char* Message;
  bool NeedsUnprivilegedUser = false;
};

void PrintTo(const TBadInput& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ExportBadInput : public testing::TestWithParam<TBadInput> {};

TEST_P(ExportBadInput, RefusedWithStatusTwoAndNothingWritten) {
  const TBadInput& Case = GetParam();
  if (Case.NeedsUnprivilegedUser && ::geteuid() == 0)
    GTEST_SKIP() << "root may write to any folder";
  QTemporaryDir Dir;
  const QString Folder = Dir.path();
  {
    QFile Good(Folder + "/section.png");
    ASSERT_TRUE(Good.open(QIODevice::WriteOnly));
    Good.write("a good picture");
    QFile Plain(Folder + "/plain");
    ASSERT_TRUE(Plain.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(Folder).mkdir("sub"));
  ASSERT_TRUE(QDir(Folder).mkpath("taken/window.png"));
  ASSERT_TRUE(QDir(Folder).mkdir("locked"));
  QFile::setPermissions(Folder + "/locked", QFile::ReadOwner | QFile::ExeOwner);
  const std::map<QString, QByteArray> Before = Contents(Folder);

  QStringList Args = Case.Args;
  Args.replaceInStrings("{dir}", Folder);
  const TRun Run = RunExport(Args);
  EXPECT_FALSE(Run.Crashed);
  EXPECT_EQ(Run.Status, 2);
  EXPECT_TRUE(Run.Out.isEmpty());
  const std::string Err = QString::fromUtf8(Run.Err).replace(Folder, "{dir}").toStdString();
  EXPECT_TRUE(Err.starts_with("error: ")) << Err;
  EXPECT_TRUE(Err.ends_with("\n") && Err.find('\n') == Err.size() - 1) << Err;
  EXPECT_NE(Err.find(Case.Message), std::string::npos) << Err;
  EXPECT_EQ(Contents(Folder), Before);
  QFile::setPermissions(Folder + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const char* const kPositionAccepted = "give an integer from -200 to 100, or startup";
const char* const kTicksAccepted = "give an integer from 1 to 100000";

INSTANTIATE_TEST_SUITE_P(
    Table, ExportBadInput,
    testing::Values(
        TBadInput{"NoCommand", {}, "error: no command given; give state, png or animation"},
        TBadInput{"UnknownCommand", {"pdf"}, "unknown command 'pdf'; give a command first"},
        TBadInput{"OptionBeforeCommand", {"--position", "3"}, "unknown option '--position'"},
        TBadInput{"UnknownOption",
                  {"png", "--position", "0", "--out", "{dir}", "--colour", "red"},
                  "unknown option '--colour' for png; it takes --position and --out"},
        TBadInput{"StrayArgument",
                  {"state", "--position", "-20", "again"},
                  "unexpected argument 'again' for state; it takes --position"},
        TBadInput{"PositionAboveRange", {"state", "--position", "101"}, kPositionAccepted},
        TBadInput{"PositionBelowRange",
                  {"png", "--position", "-201", "--out", "{dir}"},
                  "--position '-201' is not a slider position"},
        TBadInput{"PositionFraction", {"state", "--position", "1.5"}, kPositionAccepted},
        TBadInput{"PositionWord", {"state", "--position", "start"}, kPositionAccepted},
        TBadInput{"PositionEmpty", {"state", "--position="}, kPositionAccepted},
        TBadInput{
            "PositionOverflow", {"state", "--position", "99999999999999999999"}, kPositionAccepted},
        TBadInput{"PositionMissing", {"state"}, "state needs --position"},
        TBadInput{"ValueMissing", {"state", "--position"}, "--position needs a value"},
        TBadInput{"OptionTwice",
                  {"state", "--position", "1", "--position", "2"},
                  "--position is given twice"},
        TBadInput{"TicksZero",
                  {"animation", "--position", "0", "--ticks", "0", "--out", "{dir}/r.gif"},
                  kTicksAccepted},
        TBadInput{"TicksAboveRange",
                  {"animation", "--position", "0", "--ticks", "100001", "--out", "{dir}/r.gif"},
                  "--ticks '100001' is not a tick count"},
        TBadInput{"TicksWord",
                  {"animation", "--position", "0", "--ticks", "ten", "--out", "{dir}/r.gif"},
                  kTicksAccepted},
        TBadInput{"TicksMissing",
                  {"animation", "--position", "0", "--out", "{dir}/r.gif"},
                  "animation needs --ticks"},
        TBadInput{"OutMissing", {"png", "--position", "0"}, "png needs --out"},
        TBadInput{"OutEmpty", {"png", "--position", "0", "--out="}, "--out is empty"},
        TBadInput{"FolderMissing",
                  {"png", "--position", "0", "--out", "{dir}/nowhere"},
                  "folder '{dir}/nowhere' does not exist; give an existing folder"},
        TBadInput{"FolderIsAFile",
                  {"png", "--position", "0", "--out", "{dir}/plain"},
                  "'{dir}/plain' is not a folder"},
        TBadInput{"PictureNameIsAFolder",
                  {"png", "--position", "0", "--out", "{dir}/taken"},
                  "'{dir}/taken/window.png' is a folder and cannot be replaced by a picture"},
        TBadInput{"GifFolderMissing",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/nowhere/r.gif"},
                  "folder '{dir}/nowhere' does not exist"},
        TBadInput{"GifIsAFolder",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/sub"},
                  "'{dir}/sub' is a folder; give the name of the GIF file to write"},
        TBadInput{"FolderNotWritable",
                  {"png", "--position", "0", "--out", "{dir}/locked"},
                  "folder '{dir}/locked' is not writable",
                  /*NeedsUnprivilegedUser=*/true}),
    [](const testing::TestParamInfo<TBadInput>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace ferrodyn
