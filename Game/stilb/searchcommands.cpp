/*
 * Acts on at most one line of standard input per call during a search. The line's first token is
 * matched by prefix against a table of command words. The matching command ends the process,
 * answers "readyok", sets the search's stop flag, or sets MultiPV.
 */
#include "stilb/searchcommands.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "stilb/console.h"
#include "stilb/tokens.h"

namespace {

enum class Command { Quit, IsReady, Stop, SetOption, None };

struct CommandWord {
  const char* word;
  size_t shortest;  // the shortest prefix accepted for the word
  Command command;
};

// Tried in this order.
constexpr CommandWord COMMAND_WORDS[] = {
    {"quit", 1, Command::Quit},
    {"isready", 7, Command::IsReady},
    {"?", 1, Command::Stop},
    {"stop", 4, Command::Stop},
    {"new", 3, Command::Stop},
    {"result", 6, Command::Stop},
    {"setoption", 8, Command::SetOption},
};

Command MatchCommand(const std::string& token) {
  for (const CommandWord& entry : COMMAND_WORDS) {
    const std::string_view word = entry.word;
    // A token matches when it has at least the word's shortest length and is a prefix of the word:
    // "q" means quit, "isrea" matches nothing, and a token longer than the word never matches.
    if (token.size() >= entry.shortest && word.substr(0, token.size()) == token) {
      return entry.command;
    }
  }
  return Command::None;
}

// "setoption name MultiPV value N"; every other option is ignored.
void SetOption(Search& search, TokenReader& reader) {
  reader.Next();  // "name"
  if (reader.Next() != "MultiPV") {
    return;
  }
  reader.Next();  // "value"
  search.MultiPV = LeadingInt(reader.Next());
}

}  // namespace

void HandleInputWhileSearching(Search& search) {
  // While no iteration has finished, the input is left unread for a later call.
  if (search.m_bestLine.length == 0 || PollInput() == 0) {
    return;
  }
  char line[4096];
  TokenReader reader(ReadInputLine(line, sizeof line));
  switch (MatchCommand(reader.Next())) {
    case Command::Quit:
      EndProcessForConsole(0);
    case Command::IsReady:
      std::printf("readyok\n");
      break;
    case Command::Stop:
      search.m_stop = true;
      break;
    case Command::SetOption:
      SetOption(search, reader);
      break;
    case Command::None:
      break;
  }
}
