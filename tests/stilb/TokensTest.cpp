/*
 * Checks that TokenReader splits only on single spaces. Each extra space yields an empty token,
 * tabs and carriage returns stay inside tokens, and once the text runs out Next keeps returning
 * empty tokens.
 */
#include "stilb/tokens.h"

#include <gtest/gtest.h>

namespace {

TEST(TokenReaderTest, DoubleBlankGivesAnEmptyTokenAndTheEndGivesEmptyForEver) {
  TokenReader reader("a  b");
  EXPECT_EQ(reader.Next(), "a");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "b");
  // After the last token, the position becomes -1, which marks the end.
  EXPECT_EQ(reader.m_position, -1);
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "");
}

TEST(TokenReaderTest, LeadingBlankGivesAnEmptyFirstToken) {
  TokenReader reader(" quit");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "quit");
}

TEST(TokenReaderTest, TrailingBlankGivesAnEmptyLastToken) {
  TokenReader reader("w ");
  EXPECT_EQ(reader.Next(), "w");
  // Position 2 equals the text's length, just past the space, so an empty last token still starts
  // there.
  EXPECT_EQ(reader.m_position, 2);
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.m_position, -1);
}

TEST(TokenReaderTest, EmptyTextGivesEmptyTokens) {
  TokenReader reader("");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "");
}

TEST(TokenReaderTest, OnlySpacesSeparate) {
  TokenReader reader("a\tb\rc d");
  EXPECT_EQ(reader.Next(), "a\tb\rc");
  EXPECT_EQ(reader.Next(), "d");
}

}  // namespace
