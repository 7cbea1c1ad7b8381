/*
 * Builds and draws the news button: a picture sized from its image file, a badge counting unread
 * news, and the navigation controller onto which a press pushes the news page. viewLoad creates
 * the pages, registers the button as the news feed's delegate and places it; newsChanged keeps the
 * badge in step with the feed. On the desktop, Draw and HandlePress act only while the game's root
 * controller is on top of the navigation stack, and map the button's points onto the game's fixed
 * 768 by 1024 canvas.
 */
#include "shell/Tolvane.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>

#include "engine/CFont.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/GameFonts.h"
#include "engine/ImageCache.h"
#include "platform/DeviceFacts.h"
#include "platform/ShellBridge.h"
#include "platform/ui/MainScreen.h"

namespace {

constexpr const char* kImageIPad = "TOLVANE_SIL_iPad.png";
constexpr const char* kImageIPhone = "TOLVANE_SIL.png";
constexpr float kCanvasWidth = 768.0f;
constexpr float kCanvasHeight = 1024.0f;
constexpr int kDiscSegments = 24;
// Small enough for two digits inside the badge's circle.
constexpr int kBadgeFontSize = 9;

// The badge's radius in points, for a text of `characters` characters.
float BadgeRadius(size_t characters) {
  const float base = g_isIPad ? 13.0f : 10.0f;
  // For example, on an iPad two characters give 13 + 4 = 17 points and three give 21; a single
  // character adds nothing.
  return base + 4.0f * static_cast<float>(characters > 1 ? characters - 1 : 0);
}

// The game's canvas stretches over the screen, so points map to it by the screen's size.
struct PointsToWorld {
  float scaleX;
  float scaleY;
  PointsToWorld() {
    const UiRect screen = MainScreenBounds();
    // Each axis scales on its own, so on a 384 by 512 point screen one point is two canvas units
    // each way.
    scaleX = kCanvasWidth / screen.w;
    scaleY = kCanvasHeight / screen.h;
  }
  float X(float points) const { return ToWorld(points * scaleX); }
  // Points grow downward and canvas y grows upward here, so y is taken down from the canvas's
  // height.
  float Y(float points) const { return ToWorld(kCanvasHeight - points * scaleY); }
  float W(float points) const { return ToWorld(points * scaleX); }
  float H(float points) const { return ToWorld(points * scaleY); }
};

void FillDisc(float x, float y, float rx, float ry) {
  // The fan needs the centre plus kDiscSegments + 1 rim points, the last repeating the first to
  // close the disc.
  GLfloat vertices[2 * (kDiscSegments + 2)];
  vertices[0] = x;
  vertices[1] = y;
  for (int i = 0; i <= kDiscSegments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDiscSegments;
    vertices[2 + 2 * i] = x + rx * std::cos(angle);
    vertices[3 + 2 * i] = y + ry * std::sin(angle);
  }
  FillTriangleFan(vertices, kDiscSegments + 2);
}

}  // namespace

Tolvane::Tolvane(ViewController& parent, UiPoint position, int positionBage)
    : m_parent(parent), m_pos(position), m_positionBage(positionBage) {
  // viewLoad runs before the navigation controller exists, so nothing it calls may use
  // m_navigationController.
  viewLoad();
  m_navigationController = std::make_unique<TolvaneNavigationController>(parent);
  m_navigationController->SetNavigationBarHidden(true, false);
  parent.GetView().AddSubview(*this);
}

Tolvane::~Tolvane() {
  // The feed may have gone first.
  NewsTolvane* const news = NewsTolvane::Instance();
  // The delegate is cleared only if it still points here, so a newer button's registration is
  // kept.
  if (news != nullptr && news->delegate == this) {
    news->delegate = nullptr;
  }
}

void Tolvane::viewLoad() {
  std::printf("igs viewLoad\n");
  if (m_tolvaneView == nullptr) {
    m_tolvaneView = std::make_unique<TolvaneView>(*this);
  }
  if (m_subscribeView == nullptr) {
    m_subscribeView = std::make_unique<SubscribeViewController>(*this);
  }
  m_shiftBadge = g_isIPad ? UiPoint{-10.0f, 3.0f} : UiPoint{-5.0f, 5.0f};
  SetImage(g_isIPad ? kImageIPad : kImageIPhone);
  AddSubview(m_imageButton);
  m_badge.hidden = false;
  AddSubview(m_badge);
  NewsTolvane* const news = NewsTolvane::GetNewsTolvane();
  news->delegate = this;
  newsChanged();
  news->UpdateNews();
  PlaceAgain();
}

void Tolvane::SetImage(const std::string& name) {
  m_imageName = name;
  // The picture's header gives its size; nothing is loaded before the first draw.
  const CImage probe(name);
  m_sizeButton =
      UiPoint{static_cast<float>(probe.GetWidth()), static_cast<float>(probe.GetHeight())};
}

void Tolvane::PlaceAgain() {
  setPosButton(UiPoint{m_pos.x, m_pos.y - m_sizeButton.y * 0.5f});
}

void Tolvane::setPosButton(UiPoint p) {
  const float w = m_sizeButton.x;
  const float h = m_sizeButton.y;
  m_pos = p;
  frame = UiRect{p.x - w / 2, p.y - h / 2, w, h};
  m_imageButton.frame = UiRect{0.0f, 0.0f, w, h};
  const UiPoint c{w / 2, h / 2};
  // The badge's centre is in the button's own points: with positionBage 1 it sits at x = w +
  // shift.x, y = h; otherwise at y = shift.y. For example, a 40 by 30 iPhone picture puts it at
  // (35, 30) or at (35, 5).
  m_badge.center = m_positionBage == 1
                       ? UiPoint{c.x + w / 2 + m_shiftBadge.x, c.y + h / 2}
                       : UiPoint{c.x + w / 2 + m_shiftBadge.x, c.y - h / 2 + m_shiftBadge.y};
}

void Tolvane::setNewImage(const std::string& imageIPad, const std::string& imageIPhone) {
  SetImage(g_isIPad ? imageIPad : imageIPhone);
  PlaceAgain();
}

void Tolvane::changePositionBadge(int positionBage) {
  m_positionBage = positionBage;
  PlaceAgain();
}

void Tolvane::ButtonPressed() {
  // Searching the whole stack, not only its top, also ignores taps once the subscribe page lies
  // above the news page.
  for (const ViewController* shown : m_navigationController->Stack()) {
    if (shown == m_tolvaneView.get()) {
      return;  // a second tap of a double tap: the page is on its way already
    }
  }
  m_navigationController->Push(*m_tolvaneView, true);
  // The banner is placed at the bottom only in portrait; in landscape none is made here.
  const int orientation = m_tolvaneView->InterfaceOrientation();
  if (IsPortrait(orientation)) {
    Shell().createBanner(kBannerBottomCenter);
  }
}

void Tolvane::newsChanged() {
  const NewsTolvane* const news = NewsTolvane::Instance();
  const int count = news != nullptr ? news->NewNews() : 0;
  m_badge.hidden = count == 0;
  m_iconBadgeNumber = count;
  if (count != 0) {
    m_badge.text = std::to_string(count);
  }
}

bool Tolvane::HandlePress(UiPoint point) {
  // Presses count only while the game's own controller is on top, so taps meant for a pushed page
  // never reach the button.
  if (IsHiddenOnScreen() || &m_navigationController->Top() != &m_parent || !frame.Contains(point)) {
    return false;
  }
  ButtonPressed();
  return true;
}

void Tolvane::Draw() {
  if (IsHiddenOnScreen() || &m_navigationController->Top() != &m_parent) {
    return;
  }
  const PointsToWorld to;
  GetImage(m_imageName)
      ->DrawInRect(to.X(frame.x), to.Y(frame.y + frame.h), to.W(frame.w), to.H(frame.h));
  if (m_badge.hidden) {
    return;
  }
  const float r = BadgeRadius(m_badge.text.size());
  const float cx = to.X(frame.x + m_badge.center.x);
  const float cy = to.Y(frame.y + m_badge.center.y);
  // A white disc, then a red one 2 points smaller, leaves a white ring 2 points wide around the
  // red.
  SetDrawColor(1.0f, 1.0f, 1.0f, 1.0f);
  FillDisc(cx, cy, to.W(r), to.H(r));
  SetDrawColor(0.85f, 0.05f, 0.05f, 1.0f);
  FillDisc(cx, cy, to.W(r - 2.0f), to.H(r - 2.0f));
  if (m_badgeFont == nullptr) {
    m_badgeFont = std::make_unique<CFont>(kFontTerminator14.file, kBadgeFontSize);
  }
  SetDrawColor(1.0f, 1.0f, 1.0f, 1.0f);
  m_badgeFont->DrawText(m_badge.text.c_str(), CFont::kEncoding8Bit, cx, cy,
                        CFont::kAlignCenterX | CFont::kAlignCenterY);
  ResetDrawColor();
}
