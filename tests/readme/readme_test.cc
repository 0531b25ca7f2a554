// README.md's tables against the program's own: the keys against the key help every shell
// lists; the exporter's commands, options and example command lines against its parser and its
// help; the page's link parameters against the exporter's options they stand for and the names
// the page reads. A README that drifts from the program fails here, with the rows that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// What the program says, in one place: the key help and the exporter's command line.
#include "state/arguments.h"
#include "words/keys.h"

namespace ferrodyn {
namespace {

using TRow = std::vector<std::string>;

// --- The program's side ---

// The key help as the README's rows: the keys, what they do, and the shells that have them.
std::vector<TRow> ProgramKeyRows() {
  std::vector<TRow> Rows;
  for (const TKeyHelp& Key : kKeyHelp) {
    Rows.push_back({std::string(Key.Keys), std::string(Key.Does),
                    Key.Shells == kDesktopOnly ? "desktop" : "desktop, page"});
  }
  return Rows;
}

// What "ferrodyn-export ARGS" prints as its help ("" if it prints none).
std::string ExportHelp(const std::vector<std::string_view>& Args) {
  return ParseArguments(Args).Text;
}

// "" when ferrodyn-export takes ARGS as a request to export, else why not.
std::string ExportRefusal(const std::vector<std::string>& Args) {
  const std::vector<std::string_view> Views(Args.begin(), Args.end());
  const TParsedArguments Parsed = ParseArguments(Views);
  if (!Parsed.Error.empty()) return Parsed.Error;
  return Parsed.Request ? "" : "no request to export";
}

// --- Reading the help ---

// The commands the program's help lists under "Commands:", in its order.
std::vector<std::string> HelpCommands() {
  std::istringstream Help(ExportHelp({"--help"}));
  std::vector<std::string> Commands;
  std::string Line;
  while (std::getline(Help, Line) && Line != "Commands:") {
  }
  const std::regex Entry("^  ([a-z-]+)  .*");
  std::smatch Match;
  while (std::getline(Help, Line) && std::regex_match(Line, Match, Entry)) {
    Commands.push_back(Match[1]);
  }
  return Commands;
}

// The options a command's help lists, each at the start of its own line ("  --out DIR  ...").
std::set<std::string> HelpOptions(const std::string& Command) {
  std::istringstream Help(ExportHelp({Command, "--help"}));
  std::set<std::string> Options;
  const std::regex Entry("^  (--[a-z][a-z-]*)( .*)?");
  std::smatch Match;
  for (std::string Line; std::getline(Help, Line);) {
    if (std::regex_match(Line, Match, Entry)) Options.insert(Match[1]);
  }
  return Options;
}

// --- Reading the README ---

std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  EXPECT_TRUE(File) << "cannot read " << Path;
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

std::string Readme() {
  return ReadFile(std::filesystem::path(FERRODYN_SOURCE_DIR) / "README.md");
}

std::string Trim(std::string_view Text) {
  const auto First = Text.find_first_not_of(' ');
  if (First == std::string_view::npos) return "";
  return std::string(Text.substr(First, Text.find_last_not_of(' ') - First + 1));
}

// A table row's cells: split at each "|" outside `code` and not escaped as "\|".
TRow SplitRow(std::string_view Line) {
  TRow Cells;
  std::string Cell;
  bool InCode = false;
  for (std::size_t I = 1; I < Line.size(); ++I) {
    const char C = Line[I];
    if (C == '\\' && I + 1 < Line.size() && Line[I + 1] == '|') {
      Cell += '|';
      ++I;
    } else if (C == '|' && !InCode) {
      Cells.push_back(Trim(Cell));
      Cell.clear();
    } else {
      if (C == '`') InCode = !InCode;
      Cell += C;
    }
  }
  return Cells;
}

// A cell as read: without the backticks of its code.
std::string Plain(std::string_view Cell) {
  std::string Text(Cell);
  std::erase(Text, '`');
  return Trim(Text);
}

struct TTable {
  TRow Header;
  std::vector<TRow> Rows;
};

// The README's one pipe table whose header starts with the cell First.
TTable TableHeaded(const std::string& Text, std::string_view First) {
  std::vector<TTable> Found;
  std::istringstream Lines(Text);
  const std::regex Separator(R"(^\|( *:?-+:? *\|)+ *$)");
  std::string Line, Previous;
  while (std::getline(Lines, Line)) {
    if (std::regex_match(Line, Separator) && Previous.starts_with('|')) {
      TTable Table{SplitRow(Previous), {}};
      while (std::getline(Lines, Line) && Line.starts_with('|')) {
        Table.Rows.push_back(SplitRow(Line));
      }
      if (!Table.Header.empty() && Table.Header[0] == First) Found.push_back(Table);
    }
    Previous = Line;
  }
  EXPECT_EQ(Found.size(), 1u) << "README.md should have one table headed \"" << First << "\"";
  return Found.empty() ? TTable{} : Found[0];
}

// The command lines of ferrodyn-export that the README shows in its code blocks and in the
// commands' table, as "ferrodyn-export ARGS" with what follows a redirection or a comment left
// out.
std::vector<std::string> ExampleCommandLines(const std::string& Text) {
  std::vector<std::string> Lines;
  const auto Take = [&](std::string_view Line) {
    const auto At = Line.find("ferrodyn-export ");
    if (At == std::string_view::npos) return;
    Line = Line.substr(At);
    Line = Line.substr(0, Line.find_first_of("#>|`"));
    Lines.push_back(Trim(Line));
  };
  std::istringstream Input(Text);
  bool InBlock = false;
  for (std::string Line; std::getline(Input, Line);) {
    if (Line.starts_with("```")) {
      InBlock = !InBlock;
    } else if (InBlock) {
      Take(Line);
    }
  }
  for (const TRow& Row : TableHeaded(Text, "Command").Rows) {
    if (Row.size() == 3) Take(Plain(Row[2]));
  }
  return Lines;
}

std::vector<std::string> Words(const std::string& Line) {
  std::istringstream Input(Line);
  std::vector<std::string> Result;
  for (std::string Word; Input >> Word;) Result.push_back(Word);
  return Result;
}

// "a, b, c" as {"a", "b", "c"}.
std::set<std::string> ListItems(const std::string& Cell) {
  std::set<std::string> Items;
  std::istringstream Input(Cell);
  for (std::string Item; std::getline(Input, Item, ',');) Items.insert(Trim(Item));
  return Items;
}

// Each match of Pattern's first group in Text.
std::set<std::string> Matches(const std::string& Text, const std::string& Pattern) {
  std::set<std::string> Found;
  const std::regex Regex(Pattern);
  for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Regex);
       It != std::sregex_iterator(); ++It) {
    Found.insert((*It)[1]);
  }
  return Found;
}

// How README.md's rows differ from the program's, each row as one line: those it lacks, those
// the program does not have, or else that their order differs; "" when they are the same.
std::string Difference(const std::vector<std::string>& Listed,
                       const std::vector<std::string>& Program) {
  if (Listed == Program) return "";
  std::string Text;
  for (const std::string& Row : Program) {
    if (std::find(Listed.begin(), Listed.end(), Row) == Listed.end()) {
      Text += "\n  README.md lacks: " + Row;
    }
  }
  for (const std::string& Row : Listed) {
    if (std::find(Program.begin(), Program.end(), Row) == Program.end()) {
      Text += "\n  the program has no: " + Row;
    }
  }
  return Text.empty() ? "\n  the same rows in another order" : Text;
}

std::string Joined(const TRow& Cells) {
  std::string Text;
  for (const std::string& Cell : Cells) Text += (Text.empty() ? "" : " | ") + Plain(Cell);
  return Text;
}

// --- The tables ---

TEST(Readme, KeysTableIsTheKeyHelpOfEveryShell) {
  std::vector<std::string> Listed, Program;
  for (const TRow& Row : TableHeaded(Readme(), "Keys").Rows) Listed.push_back(Joined(Row));
  for (const TRow& Row : ProgramKeyRows()) Program.push_back(Joined(Row));
  EXPECT_EQ(Difference(Listed, Program), "")
      << "README.md's keys (keys | what they do | shells) should be the key help, in its order";
}

TEST(Readme, CommandsTableIsTheExportersCommands) {
  const std::vector<std::string> Commands = HelpCommands();
  ASSERT_FALSE(Commands.empty()) << "the exporter's help lists no commands";
  std::vector<std::string> Listed;
  for (const TRow& Row : TableHeaded(Readme(), "Command").Rows) {
    Listed.push_back(Plain(Row.at(0)));
  }
  EXPECT_EQ(Difference(Listed, Commands), "")
      << "README.md's commands should be those of ferrodyn-export --help, in its order";
  for (const std::string& Command : Listed) {
    EXPECT_TRUE(ExportHelp({Command, "--help"}).starts_with("Usage: ferrodyn-export " + Command))
        << "the parser does not know the command " << Command;
  }
}

TEST(Readme, OptionsTableGivesEachOptionTheCommandsThatTakeIt) {
  // Both sides as "--option: command, command": which commands' help lists it.
  std::map<std::string, std::set<std::string>> Program;
  for (const std::string& Command : HelpCommands()) {
    for (const std::string& Option : HelpOptions(Command)) Program[Option].insert(Command);
  }
  std::map<std::string, std::set<std::string>> Listed;
  for (const TRow& Row : TableHeaded(Readme(), "Option").Rows) {
    const std::vector<std::string> Option = Words(Plain(Row.at(0)));
    Listed[Option.empty() ? "" : Option[0]] = ListItems(Plain(Row.at(1)));
  }
  const auto Lines = [](const std::map<std::string, std::set<std::string>>& Map) {
    std::vector<std::string> Result;
    for (const auto& [Option, Commands] : Map) {
      std::string Line = Option + ":";
      for (const std::string& Command : Commands) Line += " " + Command;
      Result.push_back(Line);
    }
    return Result;
  };
  ASSERT_FALSE(Program.empty()) << "the commands' help lists no options";
  EXPECT_EQ(Difference(Lines(Listed), Lines(Program)), "")
      << "README.md's options should be those each command's --help lists, for those commands";
}

TEST(Readme, EveryExampleCommandLineIsAccepted) {
  const std::string Text = Readme();
  const std::vector<std::string> Lines = ExampleCommandLines(Text);
  EXPECT_GE(Lines.size(), 8u) << "README.md should show the exporter's commands at work";
  for (const std::string& Line : Lines) {
    std::vector<std::string> Args = Words(Line);
    Args.erase(Args.begin());  // the program's name
    EXPECT_EQ(ExportRefusal(Args), "") << Line;
  }
  // Each command's row shows that command.
  for (const TRow& Row : TableHeaded(Text, "Command").Rows) {
    const std::vector<std::string> Example = Words(Plain(Row.at(2)));
    ASSERT_GE(Example.size(), 2u) << "no example for " << Row.at(0);
    EXPECT_EQ(Example[1], Plain(Row.at(0)));
  }
}

TEST(Readme, LinkParametersStandForTheExportersOptions) {
  std::set<std::string> AllOptions;
  const std::vector<std::string> Commands = HelpCommands();
  for (const std::string& Command : Commands) {
    const std::set<std::string> Options = HelpOptions(Command);
    AllOptions.insert(Options.begin(), Options.end());
  }
  std::set<std::string> Named;
  for (const TRow& Row : TableHeaded(Readme(), "Parameter").Rows) {
    const std::string Exporter = Row.at(2);
    for (const std::string& Option : Matches(Exporter, "(--[a-z][a-z-]*)")) {
      EXPECT_TRUE(AllOptions.contains(Option)) << Row.at(0) << ": the exporter has no " << Option;
      Named.insert(Option);
    }
    for (const std::string& Word : Matches(Exporter, "`([a-z][a-z-]*)`")) {
      EXPECT_NE(std::find(Commands.begin(), Commands.end(), Word), Commands.end())
          << Row.at(0) << ": the exporter has no command " << Word;
    }
  }
  // What state takes, the machine's settings and the position, every shell takes: the page
  // in its link.
  for (const std::string& Option : HelpOptions("state")) {
    EXPECT_TRUE(Named.contains(Option)) << "README.md's link parameters have none for " << Option;
  }
}

TEST(Readme, LinkParametersAreThoseThePageReads) {
  std::set<std::string> Listed;
  for (const TRow& Row : TableHeaded(Readme(), "Parameter").Rows) {
    const std::string Parameter = Plain(Row.at(0));
    Listed.insert(Parameter.substr(0, Parameter.find('=')));
  }
  // Where the page's link names are written: its script, the program's option tables and the
  // machine's settings.
  std::string Sources = ReadFile(std::filesystem::path(FERRODYN_SOURCE_DIR) / "web/page.js") +
                        ReadFile(std::filesystem::path(FERRODYN_SOURCE_DIR) / "machine/settings.h");
  for (const auto& Entry :
       std::filesystem::directory_iterator(std::filesystem::path(FERRODYN_SOURCE_DIR) / "state")) {
    Sources += ReadFile(Entry.path());
  }
  for (const std::string& Name : Listed) {
    EXPECT_TRUE(Sources.find("'" + Name + "'") != std::string::npos ||
                Sources.find('"' + Name + '"') != std::string::npos)
        << "the page reads no link parameter " << Name;
  }
  // The names the page's script reads from a link by name.
  const std::string Page = ReadFile(std::filesystem::path(FERRODYN_SOURCE_DIR) / "web/page.js");
  std::set<std::string> Read = Matches(Page, R"(params\.(?:has|get)\('([a-z-]+)'\))");
  const std::set<std::string> Settings = Matches(Page, R"(link: '([a-z-]+)')");
  Read.insert(Settings.begin(), Settings.end());
  for (const std::string& Name : Read) {
    EXPECT_TRUE(Listed.contains(Name)) << "README.md's link parameters lack " << Name;
  }
}

}  // namespace
}  // namespace ferrodyn
