/*
 * Builds a match player from its command-line name and makes its moves. A player is a sparring UCI
 * engine (m_uci set), the beginner anchor (no search), or a search limited by level or nodes, and
 * Play tests for them in that order. Each turn adds its processor time and count of moves to the
 * public totals, and a search also adds its nodes. A sparring player is marked failed when its
 * engine gives no answer or an illegal one.
 */
#include "MatchPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "stilb/notation.h"
#include "stilb/searchlimits.h"
#include "stilb/skill.h"
#include "stilb/strength.h"
#include "stilb/think.h"

namespace {

// The game's table on a tablet.
constexpr double kTableMegabytes = 32;

constexpr char kSparringProgram[] = "stockfish";
constexpr int kSparringMoveMs = 150;

// The number after prefix in name, or -1 when name does not start with it or no plain
// number follows.
long long NumberAfter(const std::string& name, const std::string& prefix) {
  // A name without the prefix, or with nothing after it such as "level:" alone, gives -1.
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) {
    return -1;
  }
  char* end = nullptr;
  const long long value = std::strtoll(name.c_str() + prefix.size(), &end, 10);
  // The whole rest must be digits, so "level:3x" gives -1; a negative such as "sf-5" also gives
  // -1.
  return *end == '\0' && value >= 0 ? value : -1;
}

std::unique_ptr<Search> NewSearch() {
  auto search = std::make_unique<Search>();
  ResizeHashTable(*search, kTableMegabytes);
  return search;
}

}  // namespace

MatchPlayer::MatchPlayer(std::unique_ptr<Search> search, uint64_t seed)
    : m_search(std::move(search)), m_anchor(seed) {
  // Only a search seeds its skill randomness; the seed also goes to the anchor.
  if (m_search != nullptr) {
    SeedSkill(*m_search, seed);
  }
}

std::unique_ptr<MatchPlayer> MatchPlayer::FromName(const std::string& name, uint64_t seed) {
  if (name == "anchor") {
    return std::unique_ptr<MatchPlayer>(new MatchPlayer(nullptr, seed));
  }
  const long long level = NumberAfter(name, "level:");
  // A level out of range matches none of the later prefixes and ends at the unknown-player
  // message.
  if (level >= 0 && level < kStrengthLevelCount) {
    auto search = NewSearch();
    SetSearchStrength(*search, static_cast<int>(level));
    return std::unique_ptr<MatchPlayer>(new MatchPlayer(std::move(search), seed));
  }
  const long long elo = NumberAfter(name, "sf");
  if (elo >= 0) {
    // The Elo is capped before it is narrowed to int; Sparring then rejects any value outside the
    // engine's own range.
    return Sparring(static_cast<int>(std::min(elo, 100000LL)), seed);
  }
  const long long nodes = NumberAfter(name, "nodes:");
  // nodes:0 is rejected. The time fields are zeroed, as nodes:N in the header describes, leaving
  // m_nodeLimit to end the search.
  if (nodes > 0) {
    auto search = NewSearch();
    search->m_nodeLimit = static_cast<uint64_t>(nodes);
    search->m_hardTime = 0;
    search->m_softTime = 0;
    return std::unique_ptr<MatchPlayer>(new MatchPlayer(std::move(search), seed));
  }
  std::fprintf(stderr, "match: unknown player \"%s\" (level:0..%d, nodes:N, anchor or sfELO)\n",
               name.c_str(), kFullStrengthLevel);
  return nullptr;
}

std::unique_ptr<MatchPlayer> MatchPlayer::Sparring(int elo, uint64_t seed) {
  auto uci = std::make_unique<UciEngine>();
  if (!uci->Start(kSparringProgram)) {
    return nullptr;
  }
  int min = 0;
  int max = 0;
  // A failed query of the range also ends here, and the message then shows min and max as 0.
  if (!uci->OptionRange("UCI_Elo", min, max) || elo < min || elo > max) {
    std::fprintf(stderr, "match: %s plays at UCI_Elo %d to %d only\n", kSparringProgram, min, max);
    return nullptr;
  }
  uci->SetOption("Threads", "1");
  uci->SetOption("Hash", "16");
  uci->SetOption("UCI_LimitStrength", "true");
  uci->SetOption("UCI_Elo", std::to_string(elo));
  // Ready is asked only after every option is sent; if it fails, the engine is dropped.
  if (!uci->Ready()) {
    std::fprintf(stderr, "match: %s does not take its options\n", kSparringProgram);
    return nullptr;
  }
  std::unique_ptr<MatchPlayer> player(new MatchPlayer(nullptr, seed));
  player->m_uci = std::move(uci);
  player->m_uciElo = elo;
  return player;
}

bool MatchPlayer::PlaySparring(Position& pos) {
  // The engine gets the whole game each move, from the start position through every move in pos,
  // which is why pos must hold every move since the start.
  std::string position = "position startpos moves";
  for (int i = 0; i < pos.m_undoCount; ++i) {
    position += " " + MoveToCoordinateText(pos.m_undos[i].move);
  }
  std::string text;
  if (!m_uci->BestMove(position, kSparringMoveMs, text)) {
    std::fprintf(stderr, "match: %s fell silent; the game is not counted\n", kSparringProgram);
    m_failed = true;
    return false;
  }
  const Move move = TextToMove(text, pos);
  // A reply that yields no move or that DoMove refuses marks the player failed, and the game is
  // not counted.
  if (move == 0 || !DoMove(pos, move)) {
    std::fprintf(stderr,
                 "match: %s played %s, which is no legal move here; the game is not counted\n",
                 kSparringProgram, text.c_str());
    m_failed = true;
    return false;
  }
  return true;
}

bool MatchPlayer::Play(Position& pos) {
  const int64_t start = ThreadCpuNanoseconds();
  bool played = false;
  if (m_uci != nullptr) {
    played = PlaySparring(pos);
  } else if (m_search == nullptr) {
    const Move move = m_anchor.Choose(pos);
    // The anchor returns 0 when it has no legal move, and the turn then reports false.
    played = move != 0 && DoMove(pos, move);
  } else {
    std::string moveText;
    std::string san;
    ThinkBestMove(moveText, *m_search, pos, san);
    played = !moveText.empty();
    m_nodes += m_search->m_nodes;
  }
  // Only the calling thread's processor time counts, so work done outside this thread, such as the
  // sparring program's own search, is left out.
  m_cpuMs += static_cast<double>(ThreadCpuNanoseconds() - start) / 1e6;
  // A failed turn still adds its time but no move.
  m_moves += played ? 1 : 0;
  return played;
}
