#include "stilb/fen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "stilb/console.h"
#include "stilb/notation.h"
#include "stilb/tokens.h"

namespace {

constexpr int MAX_COUNTER = 10000;
constexpr Bitboard RANK_8 = 0xFF00000000000000ULL;
constexpr Bitboard RANK_1 = 0x00000000000000FFULL;

void Clear(Position& pos) {
  std::memset(&pos, 0, sizeof(Position));
  pos.m_ep = NF;
  pos.m_side = WHITE;
}

int PieceFromLetter(char letter) {
  const char* found = std::strchr(PIECE_LETTERS + 2, letter);
  return found != nullptr && letter != '\0' ? static_cast<int>(found - PIECE_LETTERS) : NOPIECE;
}

// One line of why a text is refused.
std::string Reason(const char* format, int a, int b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Why the placement is refused, or nothing. Ranks run from 8 down to 1, each from file a to
// h, and each must describe exactly eight squares: an overlong rank would otherwise run on
// into the next one and put its pieces on the wrong squares. Ranks left out at the end stay
// empty.
std::string ReadPlacement(Position& pos, const std::string& field) {
  int row = 0;  // 0 for rank 8
  int file = 0;
  for (const char c : field) {
    if (c == '/') {
      if (file != 8) {
        return Reason("rank %d describes %d squares, not 8", 8 - row, file);
      }
      if (++row == 8) {
        return "more than eight ranks";
      }
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
    } else {
      const int piece = PieceFromLetter(c);
      if (piece == NOPIECE) {
        return Reason("character %d is no piece letter, digit 1 to 8 or slash",
                      static_cast<unsigned char>(c));
      }
      if (file < 8) {
        const int square = row * 8 + file;
        Put(pos, square, piece);
        if (piece == KW || piece == KB) {
          pos.m_king[PieceColor(piece)] = static_cast<uint8_t>(square);
        }
      }
      ++file;
    }
    if (file > 8) {
      return Reason("rank %d describes more than 8 squares", 8 - row);
    }
  }
  if (!field.empty() && file != 8) {
    return Reason("rank %d describes %d squares, not 8", 8 - row, file);
  }
  return {};
}

bool ReadCastlings(Position& pos, const std::string& field) {
  for (const char c : field) {
    switch (c) {
      case 'K':
        pos.m_castlings |= CASTLE_WHITE_SHORT;
        break;
      case 'Q':
        pos.m_castlings |= CASTLE_WHITE_LONG;
        break;
      case 'k':
        pos.m_castlings |= CASTLE_BLACK_SHORT;
        break;
      case 'q':
        pos.m_castlings |= CASTLE_BLACK_LONG;
        break;
      case '-':
        break;
      default:
        return false;
    }
  }
  return true;
}

// The leading decimal number of a field (optional sign, digits), 0 when there is none,
// held within 0..MAX_COUNTER.
int ReadCounter(const std::string& field) {
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = std::min<long>(value * 10 + (field[i] - '0'), MAX_COUNTER);
  }
  return negative ? 0 : static_cast<int>(value);
}

// Reads the fields in order; any empty field ends the reading with success. Why the text
// is malformed, or nothing.
std::string ReadFields(Position& pos, const std::string& text) {
  TokenReader reader(text);
  if (std::string fault = ReadPlacement(pos, reader.Next()); !fault.empty()) {
    return fault;
  }
  const std::string side = reader.Next();
  if (side.empty()) {
    return {};
  }
  if (side[0] != 'w' && side[0] != 'b') {
    return "the side to move is neither w nor b";
  }
  pos.m_side = side[0] == 'w' ? WHITE : BLACK;
  pos.m_hash ^= g_sideKeys[pos.m_side];
  const std::string castlings = reader.Next();
  if (castlings.empty()) {
    return {};
  }
  if (!ReadCastlings(pos, castlings)) {
    return "the castling rights hold a character other than K, Q, k, q or -";
  }
  const std::string ep = reader.Next();
  if (ep.empty()) {
    return {};
  }
  if (ep != "-") {
    pos.m_ep = static_cast<uint8_t>(TextToSquare(ep));
  }
  const std::string fifty = reader.Next();
  if (fifty.empty()) {
    return {};
  }
  pos.m_fifty = ReadCounter(fifty);
  const std::string moveNumber = reader.Next();
  if (moveNumber.empty()) {
    return {};
  }
  pos.m_ply = std::max(0, 2 * ReadCounter(moveNumber) - (pos.m_side == WHITE ? 2 : 1));
  return {};
}

// At most as many pieces as a game can give a side: every queen beyond the first, and every
// rook, bishop or knight beyond the second, stands for one of its eight pawns promoted. More
// would let the move lists overflow.
bool HasReachableMaterial(const Position& pos, int colour) {
  const int promoted =
      std::max(0, pos.m_count[QW + colour] - 1) + std::max(0, pos.m_count[RW + colour] - 2) +
      std::max(0, pos.m_count[BW + colour] - 2) + std::max(0, pos.m_count[NW + colour] - 2);
  return pos.m_count[PW + colour] + promoted <= 8;
}

// Why the engine cannot play from the position, or nothing: its move making relies on
// exactly one king of each colour and on pawns that always have a square ahead, its move
// lists on material a game can reach, and the side to move must not be able to take the
// enemy king.
std::string UnplayableReason(const Position& pos) {
  if (pos.m_count[KW] != 1 || pos.m_count[KB] != 1) {
    return Reason("White has %d kings and Black %d, not one each", pos.m_count[KW],
                  pos.m_count[KB]);
  }
  if (!HasReachableMaterial(pos, WHITE) || !HasReachableMaterial(pos, BLACK)) {
    return "a side has more pieces than eight promotions can give";
  }
  if ((pos.m_bits[PW] | pos.m_bits[PB]) & (RANK_8 | RANK_1)) {
    return "a pawn stands on rank 1 or 8";
  }
  const int waiting = pos.m_side ^ 1;
  if (IsSquareAttackedBy(pos, pos.m_king[waiting], pos.m_side)) {
    return "the side not to move is in check";
  }
  return {};
}

struct CastlingHome {
  int right;
  int king;
  int kingSquare;
  int rook;
  int rookSquare;
};

constexpr CastlingHome CASTLING_HOMES[4] = {{CASTLE_WHITE_SHORT, KW, E1, RW, H1},
                                            {CASTLE_WHITE_LONG, KW, E1, RW, A1},
                                            {CASTLE_BLACK_SHORT, KB, E8, RB, H8},
                                            {CASTLE_BLACK_LONG, KB, E8, RB, A8}};

// A right whose king or rook is not at home could never be used, and castling with it
// would move a rook that is not there.
void DropImpossibleCastlings(Position& pos) {
  for (const CastlingHome& home : CASTLING_HOMES) {
    if (pos.m_board[home.kingSquare] != home.king || pos.m_board[home.rookSquare] != home.rook) {
      pos.m_castlings &= static_cast<uint8_t>(~home.right);
    }
  }
}

// Keeps an en-passant square only where the opponent's last move could have been a double
// step over it: behind that pawn, with the square and the pawn's start square empty.
void DropImpossibleEnPassant(Position& pos) {
  if (pos.m_ep == NF) {
    return;
  }
  const int ep = pos.m_ep;
  const int mover = pos.m_side ^ 1;
  const int row = mover == WHITE ? 5 : 2;
  const int pawnSquare = mover == WHITE ? ep - 8 : ep + 8;
  const int startSquare = mover == WHITE ? ep + 8 : ep - 8;
  const bool possible = Row(ep) == row && pos.m_board[pawnSquare] == PW + mover &&
                        pos.m_board[ep] == NOPIECE && pos.m_board[startSquare] == NOPIECE;
  if (!possible) {
    pos.m_ep = NF;
  }
}

void WriteCastlings(std::string& text, int castlings) {
  if ((castlings & 0xF) == 0) {
    text += " -";
    return;
  }
  text += ' ';
  if (castlings & CASTLE_WHITE_SHORT)
    text += 'K';
  if (castlings & CASTLE_WHITE_LONG)
    text += 'Q';
  if (castlings & CASTLE_BLACK_SHORT)
    text += 'k';
  if (castlings & CASTLE_BLACK_LONG)
    text += 'q';
}

}  // namespace

bool PositionFromFen(Position& pos, const std::string& text) {
  if (text.size() < 5) {
    std::printf("position text refused (shorter than 5 characters)\n");
    return false;
  }
  const Position backup = pos;
  Clear(pos);
  std::string fault = ReadFields(pos, text);
  if (fault.empty()) {
    fault = UnplayableReason(pos);
  }
  if (!fault.empty()) {
    std::printf("position text refused (%s)\n", fault.c_str());
    pos = backup;
    return false;
  }
  DropImpossibleCastlings(pos);
  DropImpossibleEnPassant(pos);
  return true;
}

std::string PositionToFen(const Position& pos) {
  std::string text;
  int empty = 0;
  for (int square = A8; square <= H1; ++square) {
    const int piece = pos.m_board[square];
    if (piece == NOPIECE) {
      ++empty;
    } else {
      if (empty > 0) {
        text += static_cast<char>('0' + empty);
        empty = 0;
      }
      text += PIECE_LETTERS[piece];
    }
    if (File(square) == 7) {
      if (empty > 0) {
        text += static_cast<char>('0' + empty);
        empty = 0;
      }
      if (square != H1) {
        text += '/';
      }
    }
  }
  text += pos.m_side == WHITE ? " w" : " b";
  WriteCastlings(text, pos.m_castlings);
  text += ' ';
  text += pos.m_ep == NF ? std::string("-") : SquareToText(pos.m_ep);
  return text;
}

void PrintBoard(const Position& pos) {
  std::printf("\n");
  for (int square = A8; square <= H1; ++square) {
    const int piece = pos.m_board[square];
    HighlightConsole(piece != NOPIECE && PieceColor(piece) == WHITE ? 1 : 0);
    std::printf(" %c", PIECE_LETTERS[piece]);
    HighlightConsole(0);
    if (File(square) == 7) {
      std::printf("\n");
    }
  }
  if (pos.m_undoCount > 0) {
    std::printf("\n ");
    for (int i = 0; i < pos.m_undoCount; ++i) {
      std::printf("%s ", MoveToCoordinateText(pos.m_undos[i].move).c_str());
    }
    std::printf("\n ");
  }
  std::printf("\n");
}

void SetStartPosition(Position& pos) {
  PositionFromFen(pos, START_POSITION_TEXT);
}
