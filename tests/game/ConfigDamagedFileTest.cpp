/*
 * Feeds LoadConfig damaged config files and checks what it keeps. NeverTrustedNeverLost writes a
 * file, restarts the program, seeds g_undoList with one move and loads. It then expects a console
 * line naming the file, the text kept byte for byte at the bad path, the seeded move untouched,
 * and scores and clocks left unread. The case's Outcome decides whether the settings stay at their
 * defaults or come from the file. A second suite runs hostile XML texts up to kMaxConfigBytes
 * through the same test, and ConfigClocks checks that each player clock is read or rejected on its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../platform/HostileXml.h"
#include "ConfigTestSupport.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// What LoadConfig makes of a damaged "config.cfg".
enum class Outcome {
  kUnreadable,   // nothing read, the file set aside as "config.cfg.bad", nothing written
  kGameDropped,  // settings read, the game dropped, the file set aside and saved anew
};

struct DamagedCase {
  const char* title;
  std::string text;
  Outcome outcome;
  std::string message;  // part of the console message
};

// Prints only the title in failure output, since a case's text can be huge or hold raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.title;
}

// The settings in every case's file differ from the ones the test starts with.
std::string Pack(const std::string& undo) {
  // The first undo is whole, so the undo a case passes in becomes move 2, which is why most
  // messages name move 2.
  return "<ConfigPack SoundFX=\"0\" Music=\"0\" TwoPlayer=\"1\" PlayerW=\"0\" Strength=\"20\" "
         "Player1Score=\"4\" Player2Score=\"5\" Player1Time=\"1.5\" Player2Time=\"2.5\">"
         "<undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />" +
         undo + "</ConfigPack>";
}

class ConfigDamagedFiles : public ConfigFileTest,
                           public testing::WithParamInterface<DamagedCase> {};

TEST_P(ConfigDamagedFiles, NeverTrustedNeverLost) {
  const DamagedCase& c = GetParam();
  WriteConfig(c.text);
  RestartProgram();
  // Seeded after RestartProgram, so the checks can tell whether a failed load replaced or cleared
  // moves that were already held.
  g_undoList = {{"g1f3", -1, 0}};
  testing::internal::CaptureStdout();
  LoadConfig();
  const std::string output = testing::internal::GetCapturedStdout();

  // Each message must name the file it is about, as well as the case's own words.
  EXPECT_NE(output.find(ConfigPath()), std::string::npos) << output;
  EXPECT_NE(output.find(c.message), std::string::npos) << output;
  // The damaged file is kept for whoever wants to look at it.
  EXPECT_EQ(Read(BadPath()), c.text);
  // No move of the file is taken, and the moves already there stay.
  ASSERT_EQ(g_undoList.size(), 1u);
  EXPECT_EQ(g_undoList[0].hod, "g1f3");
  // Scores and clocks go with the game: not read.
  EXPECT_EQ(g_player1Score, 0);
  EXPECT_EQ(g_player2Time, 0.0f);

  // When unreadable, the settings keep the values RestartProgram left, such as strength 172, and
  // no config.cfg remains at its path.
  if (c.outcome == Outcome::kUnreadable) {
    EXPECT_TRUE(g_soundFX);
    EXPECT_FALSE(g_twoPlayer);
    EXPECT_EQ(g_strength, 172);
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
  } else {
    // When the game is dropped, the file's own settings are taken: sound off, two players and
    // strength 20.
    EXPECT_FALSE(g_soundFX);
    EXPECT_TRUE(g_twoPlayer);
    EXPECT_EQ(g_strength, 20);
    // The settings are saved again straight away.
    g_undoList.clear();
    RestartProgram();
    LoadConfig();
    EXPECT_TRUE(g_twoPlayer);
    EXPECT_EQ(g_strength, 20);
  }
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

// A whole, valid file with two moves; the truncation cases cut it at places found by searching its
// text.
const std::string kWholeFile = Pack("<undo hod=\"e7e5\" kill=\"-1\" queen=\"0\" />");

// Each case's title becomes its test name. For MoreMovesThanASavedGameKeeps, the kMaxSavedMoves
// repeated undos plus Pack's own first undo make kMaxSavedMoves + 1 moves. For
// LargerThanTheWriterMakes, each ` a="1"` is 6 bytes, so kMaxConfigBytes / 6 + 1 copies already
// pass kMaxConfigBytes before the tag is closed. FirstMoveDamagedLaterOnesFine shows that one bad
// move drops the whole game even when later moves are whole.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigDamagedFiles,
    testing::Values(
        DamagedCase{"TruncatedInsideAMove", kWholeFile.substr(0, kWholeFile.find("e7e5")),
                    Outcome::kUnreadable, "cannot be read"},
        DamagedCase{"TruncatedBeforeTheEndTag",
                    kWholeFile.substr(0, kWholeFile.find("</ConfigPack>")), Outcome::kUnreadable,
                    "cannot be read"},
        DamagedCase{"TruncatedInsideTheSettings", kWholeFile.substr(0, 40), Outcome::kUnreadable,
                    "cannot be read"},
        DamagedCase{"Empty", "", Outcome::kUnreadable, "cannot be read"},
        DamagedCase{"NotXml", "SoundFX=0\nMusic=0\n", Outcome::kUnreadable, "cannot be read"},
        DamagedCase{"NestedDeeperThanTheParserCanFollow",
                    "<ConfigPack>" + Repeat("<a>", 200000) + "</ConfigPack>", Outcome::kUnreadable,
                    "cannot be read"},
        DamagedCase{"NoConfigPack", "<Settings SoundFX=\"0\" TwoPlayer=\"1\" />",
                    Outcome::kUnreadable, "holds no ConfigPack"},
        DamagedCase{"HodOffTheBoard", Pack("<undo hod=\"e2e9\" kill=\"-1\" queen=\"0\" />"),
                    Outcome::kGameDropped, "move 2 is damaged"},
        DamagedCase{"HodTooShort", Pack("<undo hod=\"e2\" kill=\"-1\" queen=\"0\" />"),
                    Outcome::kGameDropped, "move 2 is damaged"},
        DamagedCase{"HodMissing", Pack("<undo kill=\"-1\" queen=\"0\" />"), Outcome::kGameDropped,
                    "move 2 is damaged"},
        DamagedCase{"HodLongerThanAnyMove",
                    Pack("<undo hod=\"" + std::string(200, 'a') + "\" kill=\"-1\" queen=\"0\" />"),
                    Outcome::kGameDropped, "move 2 is damaged"},
        DamagedCase{"HodBadPromotionLetter", Pack("<undo hod=\"e7e8k\" kill=\"-1\" queen=\"2\" />"),
                    Outcome::kGameDropped, "move 2 is damaged"},
        DamagedCase{"HodBrokenCastling", Pack("<undo hod=\"e1g1h1\" kill=\"-1\" queen=\"0\" />"),
                    Outcome::kGameDropped, "move 2 is damaged"},
        DamagedCase{"QueenNoPiece", Pack("<undo hod=\"e7e8q\" kill=\"-1\" queen=\"9\" />"),
                    Outcome::kGameDropped, "queen 9"},
        DamagedCase{"QueenKing", Pack("<undo hod=\"e7e8q\" kill=\"-1\" queen=\"1\" />"),
                    Outcome::kGameDropped, "queen 1"},
        DamagedCase{"KillNoPiece", Pack("<undo hod=\"e4d5\" kill=\"6\" queen=\"0\" />"),
                    Outcome::kGameDropped, "kill 6"},
        DamagedCase{"KillNegative", Pack("<undo hod=\"e4d5\" kill=\"-7\" queen=\"0\" />"),
                    Outcome::kGameDropped, "kill -7"},
        DamagedCase{"KillMissing", Pack("<undo hod=\"e4d5\" queen=\"0\" />"), Outcome::kGameDropped,
                    "kill missing"},
        DamagedCase{"QueenMissing", Pack("<undo hod=\"e7e8q\" kill=\"-1\" />"),
                    Outcome::kGameDropped, "queen missing"},
        DamagedCase{"KillBeyondInt", Pack("<undo hod=\"e4d5\" kill=\"4294967295\" queen=\"0\" />"),
                    Outcome::kGameDropped, "kill \"4294967295\""},
        DamagedCase{"QueenBeyondInt",
                    Pack("<undo hod=\"e7e8q\" kill=\"-1\" queen=\"-4294967294\" />"),
                    Outcome::kGameDropped, "queen \"-4294967294\""},
        DamagedCase{"KillNoNumber", Pack("<undo hod=\"e4d5\" kill=\"\" queen=\"0x2\" />"),
                    Outcome::kGameDropped, "kill \"\", queen \"0x2\""},
        DamagedCase{"MoreMovesThanASavedGameKeeps",
                    Pack(Repeat("<undo hod=\"g1f3\" kill=\"-1\" queen=\"0\" />",
                                static_cast<int>(kMaxSavedMoves))),
                    Outcome::kGameDropped, "more than " + std::to_string(kMaxSavedMoves) + " moves"},
        DamagedCase{
            "CutInsideAUtf8Sequence",
            "<?xml version=\"1.0\"?>" + kWholeFile.substr(0, kWholeFile.find("e7e5")) + "\xE5",
            Outcome::kUnreadable, "cannot be read (malformed UTF-8 at byte offset"},
        DamagedCase{"WholeButNoUtf8Text", kWholeFile + "<!-- \xC0\xAF -->", Outcome::kUnreadable,
                    "cannot be read (malformed UTF-8 at byte offset"},
        DamagedCase{"RandomBytes", std::string("\x8f<\x03\xe1\x00\x7f<<\x1b\xff\x10>\x02", 13),
                    Outcome::kUnreadable, "cannot be read (malformed UTF-8"},
        DamagedCase{"LargerThanTheWriterMakes",
                    "<ConfigPack" + Repeat(" a=\"1\"", static_cast<int>(kMaxConfigBytes / 6 + 1)) +
                        " />",
                    Outcome::kUnreadable,
                    "more than the " + std::to_string(kMaxConfigBytes) + " the game writes"},
        DamagedCase{"FirstMoveDamagedLaterOnesFine",
                    "<ConfigPack TwoPlayer=\"1\" Strength=\"20\"><undo hod=\"x\" />"
                    "<undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" /></ConfigPack>",
                    Outcome::kGameDropped, "move 1 is damaged"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.title; });

// Each as large as a saved game may be: refused with a line, set aside, the game starts.
std::vector<DamagedCase> HostileFiles() {
  std::vector<DamagedCase> cases;
  // Only the common message prefix is expected, since each hostile text may be refused for its own
  // reason.
  for (HostileXml& hostile : HostileXmlTexts("ConfigPack", kMaxConfigBytes)) {
    cases.push_back(
        {hostile.title, std::move(hostile.text), Outcome::kUnreadable, "cannot be read ("});
  }
  return cases;
}

// Runs the same test a second time over the hostile texts, each named by its title.
INSTANTIATE_TEST_SUITE_P(Hostile, ConfigDamagedFiles, testing::ValuesIn(HostileFiles()),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           return info.param.title;
                         });

struct ClockCase {
  const char* title;
  const char* player1Time;  // the attribute as written, or null for none
  const char* player2Time;
  // The clock values expected after loading, where a missing or rejected clock reads as 0.
  float expected1, expected2;
};

void PrintTo(const ClockCase& c, std::ostream* out) {
  *out << c.title;
}

class ConfigClocks : public ConfigFileTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ConfigClocks, EachClockIsReadOnItsOwn) {
  const ClockCase& c = GetParam();
  // Scores are always written, so the test can see the rest of the file was read even when a clock
  // is rejected.
  std::string text = "<ConfigPack Player1Score=\"1\" Player2Score=\"2\"";
  if (c.player1Time != nullptr) {
    text += std::string(" Player1Time=\"") + c.player1Time + "\"";
  }
  if (c.player2Time != nullptr) {
    text += std::string(" Player2Time=\"") + c.player2Time + "\"";
  }
  WriteConfig(text + "><undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" /></ConfigPack>");
  RestartProgram();
  // Both clocks start at 77, so a clock that LoadConfig fails to set or zero would show up instead
  // of passing as 0.
  g_player1Time = 77.0f;
  g_player2Time = 77.0f;
  LoadConfig();
  EXPECT_EQ(g_undoList.size(), 1u);
  EXPECT_EQ(g_player1Score, 1);
  EXPECT_EQ(g_player2Score, 2);
  EXPECT_FLOAT_EQ(g_player1Time, c.expected1);
  EXPECT_FLOAT_EQ(g_player2Time, c.expected2);
  // A rejected clock does not count as damage, so the file is not set aside.
  EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

// Non-numbers, infinities, negative times, empty text and values beyond the float range all read
// as 0. Both 1e300 and 1e39 exceed the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigClocks,
    testing::Values(ClockCase{"Both", "12.5", "30", 12.5f, 30.0f},
                    ClockCase{"Player2TimeMissing", "12.5", nullptr, 12.5f, 0.0f},
                    ClockCase{"Player1TimeMissing", nullptr, "30", 0.0f, 30.0f},
                    ClockCase{"NotANumber", "abc", "nan", 0.0f, 0.0f},
                    ClockCase{"Infinite", "inf", "-inf", 0.0f, 0.0f},
                    ClockCase{"Negative", "-3", "-0.5", 0.0f, 0.0f},
                    ClockCase{"TooLargeForAClock", "1e300", "1e39", 0.0f, 0.0f},
                    ClockCase{"Empty", "", "", 0.0f, 0.0f}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.title; });

}  // namespace
