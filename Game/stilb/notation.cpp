#include "stilb/notation.h"

#include "stilb/movegen.h"

namespace {

char FileLetter(int square) {
  return static_cast<char>('a' + File(square));
}
char RankDigit(int square) {
  return static_cast<char>('8' - Row(square));
}

// Upper-case letter of a piece type (either colour): N, B, R, Q, K; P for a pawn.
char PieceTypeLetter(int piece) {
  return PIECE_LETTERS[piece & 0xE];
}

// The origin a SAN needs so that no legal rival move of the same piece kind to the same
// square reads the same; empty when no rival counts. list holds at least every move of pos
// onto m's destination.
std::string DisambiguatingOrigin(Move m, Position& pos, const MoveList& list) {
  const int from = MoveFrom(m);
  bool anyRival = false;
  bool sameFile = false;
  bool sameRank = false;
  for (int i = 0; i < list.count; ++i) {
    const Move rival = list.moves[i].move;
    if (MoveTo(rival) != MoveTo(m) || MovePiece(rival) != MovePiece(m) || MoveFrom(rival) == from) {
      continue;
    }
    if (!DoMove(pos, rival)) {
      continue;
    }
    UndoMove(pos);
    anyRival = true;
    sameFile = sameFile || File(MoveFrom(rival)) == File(from);
    sameRank = sameRank || Row(MoveFrom(rival)) == Row(from);
  }
  if (!anyRival) {
    return std::string();
  }
  if (!sameFile) {
    return std::string(1, FileLetter(from));
  }
  if (!sameRank) {
    return std::string(1, RankDigit(from));
  }
  return SquareToText(from);
}

}  // namespace

std::string SquareToText(int square) {
  if (square < 0 || square >= NF) {
    return "-";
  }
  return std::string{FileLetter(square), RankDigit(square)};
}

int TextToSquare(const std::string& text) {
  if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') {
    return NF;
  }
  return ('8' - text[1]) * 8 + (text[0] - 'a');
}

std::string MoveToCoordinateText(Move m) {
  std::string text = SquareToText(MoveFrom(m)) + SquareToText(MoveTo(m));
  if (MovePromotion(m) != 0) {
    text += static_cast<char>(PieceTypeLetter(MovePromotion(m)) - 'A' + 'a');
  }
  return text;
}

namespace {

// The SAN of m, with list holding at least every move of pos onto m's destination.
std::string SanText(Move m, Position& pos, const MoveList& list) {
  if (IsCastling(m)) {
    return MoveTo(m) == G1 || MoveTo(m) == G8 ? "O-O" : "O-O-O";
  }
  const int piece = MovePiece(m);
  std::string text;
  std::string origin;
  if (IsPawn(piece)) {
    if (MoveCaptured(m) != 0) {
      origin = std::string(1, FileLetter(MoveFrom(m)));
    }
  } else {
    text += PieceTypeLetter(piece);
  }
  const std::string disambiguation = DisambiguatingOrigin(m, pos, list);
  text += disambiguation.empty() ? origin : disambiguation;
  if (MoveCaptured(m) != 0) {
    text += 'x';
  }
  text += SquareToText(MoveTo(m));
  if (MovePromotion(m) != 0) {
    text += '=';
    text += PieceTypeLetter(MovePromotion(m));
  }
  return text;
}

// The squares a move's text names, so that only the moves that could match are generated and
// given a text: both dominate the reading of a large book. Coordinate text begins with the
// move's two squares; SAN is a castling ("O-O", "O-O-O"), or ends with the destination
// square and any promotion ("=Q"). NF where the text names no such square.
struct NamedSquares {
  int from = NF;
  int to = NF;
  int destination = NF;
  bool castling = false;

  Bitboard Targets() const {
    Bitboard targets = castling ? BB_SINGLE[G1] | BB_SINGLE[C1] | BB_SINGLE[G8] | BB_SINGLE[C8] : 0;
    for (const int square : {to, destination}) {
      targets |= square != NF ? BB_SINGLE[square] : 0;
    }
    return targets;
  }
};

NamedSquares SquaresNamedBy(const std::string& text) {
  NamedSquares named;
  if (text.size() >= 4) {
    named.from = TextToSquare(text.substr(0, 2));
    named.to = TextToSquare(text.substr(2, 2));
  }
  named.castling = text.starts_with("O-O");
  const size_t promotion = text.size() >= 4 && text[text.size() - 2] == '=' ? 2 : 0;
  if (text.size() >= promotion + 2) {
    named.destination = TextToSquare(text.substr(text.size() - promotion - 2, 2));
  }
  return named;
}

}  // namespace

std::string MoveToSanText(Move m, Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  return SanText(m, pos, list);
}

Move TextToMove(const std::string& text, Position& pos) {
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || c == 'O') {
      break;
    }
    if (c == ' ' || c == '\0') {
      return 0;
    }
  }
  const NamedSquares named = SquaresNamedBy(text);
  MoveList list;
  GenerateMovesOnto(list, pos, named.Targets());
  for (int i = 0; named.from != NF && named.to != NF && i < list.count; ++i) {
    const Move m = list.moves[i].move;
    if (MoveFrom(m) == named.from && MoveTo(m) == named.to && MoveToCoordinateText(m) == text) {
      return m;
    }
  }
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i].move;
    const bool possible = IsCastling(m) ? named.castling : MoveTo(m) == named.destination;
    if (possible && SanText(m, pos, list) == text) {
      return m;
    }
  }
  return 0;
}
