/*
 * Builds and caches the pawns' score and passed-pawn sets, one entry per pawn hash, in a
 * direct-mapped table indexed by the hash's low bits. A build resets the file slots and records
 * each file's rearmost pawn of either colour. Only then does it score each colour, because the
 * passed, doubled, isolated and backward tests read both colours' slots. A miss overwrites its
 * slot, so a returned reference holds only until the next lookup that maps to the same slot.
 */
#include "stilb/pawnstructure.h"

#include "stilb/evaltables.h"

PawnEntry g_pawnEntries[PAWN_CACHE_SIZE];

namespace {

PawnEntry& SlotOf(uint32_t pawnHash) {
  // PAWN_CACHE_SIZE is a power of two, so the mask keeps the low 13 bits: hash 0x12345 lands in
  // slot 0x345.
  return g_pawnEntries[pawnHash & (PAWN_CACHE_SIZE - 1)];
}

void RecordRearmostPawns(PawnEntry& entry, const Position& pos) {
  for (Bitboard pawns = pos.m_bits[PW]; pawns != 0;) {
    const int s = PopLSB(pawns);
    PawnFile& file = entry.files[PawnFileSlot(s)];
    // A larger row is nearer rank 1, so White keeps its largest row and Black its smallest. Pawns
    // never stand on rows 0 or 7, so the starting 0 and 7 can only mean a file without pawns.
    if (Row(s) > file.white) {
      file.white = Row(s);
    }
  }
  for (Bitboard pawns = pos.m_bits[PB]; pawns != 0;) {
    const int s = PopLSB(pawns);
    PawnFile& file = entry.files[PawnFileSlot(s)];
    if (Row(s) < file.black) {
      file.black = Row(s);
    }
  }
}

void ScoreWhitePawns(PawnEntry& entry, const Position& pos) {
  const EvalParams& p = g_evalParams;
  for (Bitboard pawns = pos.m_bits[PW]; pawns != 0;) {
    const int s = PopLSB(pawns);
    const int r = Row(s);
    const PawnFile& left = entry.files[PawnFileSlot(s) - 1];
    const PawnFile& centre = entry.files[PawnFileSlot(s)];
    const PawnFile& right = entry.files[PawnFileSlot(s) + 1];
    entry.score += PST_PAWN[s];
    // A pawn is passed when its own file holds no black pawn and every black pawn on the
    // neighbouring files stands level with it or behind it.
    if (centre.black == 7 && left.black >= r && right.black >= r) {
      entry.passed[WHITE] |= BB_SINGLE[s];
    }
    // Only the rearmost pawn of a file escapes this penalty: with two pawns on a file, the one
    // ahead pays PawnDoubled once.
    if (r != centre.white) {
      entry.score += p.PawnDoubled;
    }
    if (left.white == 0 && right.white == 0) {
      entry.score += p.PawnIsolated;
    } else if (left.white < r && right.white < r) {
      entry.score += p.PawnBackwards;
    }
  }
}

void ScoreBlackPawns(PawnEntry& entry, const Position& pos) {
  const EvalParams& p = g_evalParams;
  for (Bitboard pawns = pos.m_bits[PB]; pawns != 0;) {
    const int s = PopLSB(pawns);
    const int r = Row(s);
    const PawnFile& left = entry.files[PawnFileSlot(s) - 1];
    const PawnFile& centre = entry.files[PawnFileSlot(s)];
    const PawnFile& right = entry.files[PawnFileSlot(s) + 1];
    entry.score -= PST_PAWN[FLIP[s]];
    if (centre.white == 0 && left.white <= r && right.white <= r) {
      entry.passed[BLACK] |= BB_SINGLE[s];
    }
    if (r != centre.black) {
      entry.score -= p.PawnDoubled;
    }
    if (left.black == 7 && right.black == 7) {
      entry.score -= p.PawnIsolated;
    } else if (left.black > r && right.black > r) {
      entry.score -= p.PawnBackwards;
    }
  }
}

}  // namespace

void BuildPawnEntry(PawnEntry& entry, const Position& pos) {
  entry.key = pos.m_pawnHash;
  entry.score = 0;
  entry.passed[WHITE] = 0;
  entry.passed[BLACK] = 0;
  for (PawnFile& file : entry.files) {
    file.white = 0;
    file.black = 7;
  }
  RecordRearmostPawns(entry, pos);
  ScoreWhitePawns(entry, pos);
  ScoreBlackPawns(entry, pos);
  entry.built = true;
}

const PawnEntry& PawnEntryFor(const Position& pos) {
  PawnEntry& entry = SlotOf(pos.m_pawnHash);
  if (!entry.built || entry.key != pos.m_pawnHash) {
    BuildPawnEntry(entry, pos);
  }
  return entry;
}

bool PawnCacheHolds(uint32_t pawnHash) {
  const PawnEntry& entry = SlotOf(pawnHash);
  return entry.built && entry.key == pawnHash;
}
