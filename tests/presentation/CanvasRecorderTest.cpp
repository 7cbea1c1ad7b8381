/*
 * Checks how the canvas recorder decides, call by call, whether a frame must be drawn. Every case
 * first records a frame of three draws, then a second frame that differs from it in one way. Frame
 * wraps the recorder: it calls Begin on construction, Record or TexturesChanged for each step and
 * Finish at the end, and spells each returned Step as a letter. Each case expects silence up to
 * the first difference, R there, then T for each later draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/CanvasRecorder.h"

namespace {

using Step = CanvasRecorder::Step;

// The target every case uses unless it tests another size.
const CanvasTarget kScreen{0, 0, 768, 1024};

CanvasDraw Quad(unsigned texture, float x) {
  CanvasDraw draw;
  draw.shape = CanvasDraw::kTexturedQuad;
  draw.part.texture = texture;
  draw.x = x;
  draw.w = 1;
  draw.h = 1;
  draw.color[0] = draw.color[1] = draw.color[2] = draw.color[3] = 1.0f;
  // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so this sets the identity.
  draw.modelView[0] = draw.modelView[5] = draw.modelView[10] = draw.modelView[15] = 1.0f;
  return draw;
}

CanvasDraw Fan(int points) {
  // Built from a quad with texture 0, so a fan differs from a quad only in its shape and its
  // points.
  CanvasDraw draw = Quad(0, 0);
  draw.shape = CanvasDraw::kFilledFan;
  draw.fanPoints = points;
  return draw;
}

const float kTriangle[6] = {0, 0, 1, 0, 0, 1};
// Differs from kTriangle only in its last value, so a fan drawn through it differs only in its
// points.
const float kOtherTriangle[6] = {0, 0, 1, 0, 0, 2};

// A frame as the canvas records it, with what the recorder tells the canvas at each call, one
// letter a call: "-" nothing, "R" clear and draw the record so far, "T" draw this draw.
class Frame {
 public:
  Frame(CanvasRecorder& recorder, const CanvasTarget& target) : m_recorder(recorder) {
    Note(recorder.Begin(target));
  }
  Frame& Draw(const CanvasDraw& draw, const float* fanPoints = nullptr) {
    Note(m_recorder.Record(draw, fanPoints));
    return *this;
  }
  Frame& TexturesChanged() {
    Note(m_recorder.TexturesChanged());
    return *this;
  }
  // The letters, Begin's first and Finish's last.
  std::string Finish() {
    Note(m_recorder.Finish());
    return m_steps;
  }

 private:
  void Note(Step step) { m_steps += step == Step::kNothing ? "-" : step == Step::kDrawRecord ? "R" : "T"; }

  CanvasRecorder& m_recorder;
  std::string m_steps;
};

// Every case's first frame, recorded before the case's own: a background, a piece, a fan.
Frame& FirstFrame(Frame& frame) {
  return frame.Draw(Quad(1, 0)).Draw(Quad(2, 5)).Draw(Fan(3), kTriangle);
}

CanvasDraw Faded(CanvasDraw draw) {
  draw.color[3] = 0.5f;
  return draw;
}

CanvasDraw Moved(CanvasDraw draw) {
  // In a column-major OpenGL matrix, index 13 is the y translation.
  draw.modelView[13] = 0.25f;
  return draw;
}

CanvasDraw Added(CanvasDraw draw) {
  draw.blendDestination = 1;
  return draw;
}

struct SkipCase {
  const char* name;
  std::function<void(Frame&)> secondFrame;
  CanvasTarget target;
  const char* expectedSteps;  // of the second frame
  bool drawn;
};

// The letters are Begin, then each draw or texture call, then Finish. R at a draw redraws the
// record from the first difference on. R at Finish means the frame drew less than before. R at
// Begin, for a new target, leads to drawing everything, as in a first frame.
const SkipCase kCases[] = {
    {"the same draws skip the frame", [](Frame& f) { FirstFrame(f); }, kScreen, "-----", false},
    {"a piece that moved draws from it on",
     [](Frame& f) { f.Draw(Quad(1, 0)).Draw(Quad(2, 6)).Draw(Fan(3), kTriangle); }, kScreen,
     "--RT-", true},
    {"another texture at the same place",
     [](Frame& f) { f.Draw(Quad(7, 0)).Draw(Quad(2, 5)).Draw(Fan(3), kTriangle); }, kScreen,
     "-RTT-", true},
    {"another colour",
     [](Frame& f) { f.Draw(Quad(1, 0)).Draw(Faded(Quad(2, 5))).Draw(Fan(3), kTriangle); },
     kScreen, "--RT-", true},
    {"another matrix",
     [](Frame& f) { f.Draw(Moved(Quad(1, 0))).Draw(Quad(2, 5)).Draw(Fan(3), kTriangle); },
     kScreen, "-RTT-", true},
    {"another blend",
     [](Frame& f) { f.Draw(Added(Quad(1, 0))).Draw(Quad(2, 5)).Draw(Fan(3), kTriangle); },
     kScreen, "-RTT-", true},
    {"a fan through other points",
     [](Frame& f) { f.Draw(Quad(1, 0)).Draw(Quad(2, 5)).Draw(Fan(3), kOtherTriangle); }, kScreen,
     "---R-", true},
    {"a draw fewer at the end", [](Frame& f) { f.Draw(Quad(1, 0)).Draw(Quad(2, 5)); }, kScreen,
     "---R", true},
    {"a draw more at the end", [](Frame& f) { FirstFrame(f).Draw(Quad(4, 9)); }, kScreen,
     "----R-", true},
    {"a texture uploaded or freed in the frame",
     [](Frame& f) {
       // The first texture change marks the frame for drawing; the second adds nothing, and the
       // draws after it are drawn directly.
       f.Draw(Quad(1, 0)).TexturesChanged().TexturesChanged().Draw(Quad(2, 5)).Draw(Fan(3),
                                                                                    kTriangle);
     },
     kScreen, "--R-TT-", true},
    {"another target (the window was resized)", [](Frame& f) { FirstFrame(f); },
     CanvasTarget{0, 0, 384, 512}, "RTTT-", true},
};

std::string WholeFirstFrame(CanvasRecorder& recorder) {
  Frame frame(recorder, kScreen);
  return FirstFrame(frame).Finish();
}

class CanvasRecorderTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(CanvasRecorderTest, ASecondFrameIsDrawnFromItsFirstDifference) {
  const SkipCase& c = GetParam();
  CanvasRecorder recorder;
  // A first frame is answered with R at Begin and T for each draw.
  EXPECT_EQ("RTTT-", WholeFirstFrame(recorder)) << "a first frame is drawn whole";
  EXPECT_TRUE(recorder.Drawn());
  Frame second(recorder, c.target);
  c.secondFrame(second);
  EXPECT_EQ(c.expectedSteps, second.Finish());
  EXPECT_EQ(c.drawn, recorder.Drawn());
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasRecorderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                           std::string name;
                           // Keeps only letters and digits, since gtest accepts test names made of
                           // those and underscores.
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                               name += *c;
                             }
                           }
                           return name;
                         });

TEST(CanvasRecorderTest, ChangesBetweenFramesDrawTheNextOneWhole) {
  for (const auto& spoil : std::vector<std::function<void(CanvasRecorder&)>>{
           [](CanvasRecorder& r) { r.TexturesChanged(); },
           [](CanvasRecorder& r) { r.ForceWholeFrame(); }}) {
    CanvasRecorder recorder;
    WholeFirstFrame(recorder);
    // Spoils the recorder between frames, once with a texture change and once with a forced whole
    // frame.
    spoil(recorder);
    EXPECT_EQ("RTTT-", WholeFirstFrame(recorder));
    // Only the next one: the frame after it is compared again.
    EXPECT_EQ("-----", WholeFirstFrame(recorder));
    EXPECT_FALSE(recorder.Drawn());
  }
}

}  // namespace
