/*
 * Keeps four screen texts under one root node: three left-aligned lines stacked from the safe
 * area's top-left corner and a centred message. Update places them all and writes the figures,
 * while the message's words come from SetMessage alone. ShowCompletedCombo only stores a text, a
 * colour and a time, which Update shows while no combo is running.
 */
#include "app/common/RunCornerHud.h"

#include "core/device/Device.h"
#include "core/graphics/ScreenText.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "run/scoring/PointCombo.h"

namespace gv {

namespace {

// Reference pixels of a 1170-pixel-high screen (ScreenText scales them to the real height).
constexpr float kMargin = 28.0f;
constexpr float kScoreSize = 64.0f;
constexpr float kSmallSize = 42.0f;
constexpr float kMessageSize = 54.0f;
constexpr float kLineGap = 10.0f;

const Color kScoreColor = Color::White();
const Color kCoinColor = Color::FromHex(0xffd84a);
const Color kComboColor = Color::FromHex(0x8ff0ff);

NodeRef MakeText(Scene& scene, Node& parent, const char* name, float size, TextAlignment alignment, Color color) {
  Node& node = scene.CreateNode(name, &parent);
  ScreenText& text = node.AddComponent<ScreenText>();
  text.fontSize = size;
  text.alignment = alignment;
  text.color = color;
  text.shadowColor = {0.08f, 0.04f, 0.12f, 0.7f};
  return NodeRef(&node);
}

}  // namespace

RunCornerHud::RunCornerHud(Scene& scene, Node* parent) : scene_(scene) {
  Node& root = scene.CreateNode("RunHud", parent);
  root_ = NodeRef(&root);
  score_ = MakeText(scene, root, "Score", kScoreSize, TextAlignment::Left, kScoreColor);
  coins_ = MakeText(scene, root, "Coins", kSmallSize, TextAlignment::Left, kCoinColor);
  combo_ = MakeText(scene, root, "Combo", kSmallSize, TextAlignment::Left, kComboColor);
  message_ = MakeText(scene, root, "Message", kMessageSize, TextAlignment::Center, Color::White());
}

RunCornerHud::~RunCornerHud() {
  // The root may have gone already; the texts' nodes are its children, so only the root is
  // destroyed here.
  if (Node* root = root_.Get()) scene_.Destroy(*root);
}

ScreenText* RunCornerHud::Text(const NodeRef& node) const {
  Node* n = node.Get();
  return n != nullptr ? n->GetComponent<ScreenText>() : nullptr;
}

const ScreenText* RunCornerHud::ScoreText() const { return Text(score_); }
const ScreenText* RunCornerHud::CoinText() const { return Text(coins_); }
const ScreenText* RunCornerHud::ComboText() const { return Text(combo_); }
const ScreenText* RunCornerHud::MessageText() const { return Text(message_); }

void RunCornerHud::Place(ScreenText& text, const Device& device, float top) const {
  // Anchored at the safe area's top-left corner; `top` is the line's top below it, in reference
  // pixels. The renderer centres a line on its anchor's height.
  const float width = static_cast<float>(device.ScreenWidth() > 0 ? device.ScreenWidth() : 1);
  // A size that is not above zero counts as 1, which keeps the divisions below defined.
  const float height = static_cast<float>(device.ScreenHeight() > 0 ? device.ScreenHeight() : 1);
  const PixelRect safe = device.SafeArea();
  // The anchor is a fraction of the screen with y growing upward, so the top edge is y + height: a
  // safe area from 60 with height 1000 on a 1170-pixel screen gives 1060 / 1170, about 0.906.
  text.anchor = {safe.x / width, (safe.y + safe.height) / height};
  // The offset goes to the line's middle: the score, with top 28 and size 64, lies at -(28 + 32) =
  // -60.
  text.offset = {kMargin, -(top + text.fontSize * 0.5f)};
}

void RunCornerHud::Update(const RunHudFigures& figures, const Device& device, float frameTime) {
  ScreenText* score = Text(score_);
  ScreenText* coins = Text(coins_);
  ScreenText* combo = Text(combo_);
  ScreenText* message = Text(message_);
  // One missing text skips the whole update, the banked combo's countdown included.
  if (score == nullptr || coins == nullptr || combo == nullptr || message == nullptr) return;

  // The tops work out as 28 for the score, 28 + 64 + 10 = 102 for the coins and 102 + 42 + 10 =
  // 154 for the combo.
  float top = kMargin;
  Place(*score, device, top);
  top += kScoreSize + kLineGap;
  Place(*coins, device, top);
  top += kSmallSize + kLineGap;
  Place(*combo, device, top);

  score->text = std::to_string(figures.score);
  coins->text = "Coins " + std::to_string(figures.coins);
  // The time runs down even while a new combo hides the banked value, so that value returns only
  // if the new combo ends without replacing it before the time is up.
  bankedTimeLeft_ -= frameTime;
  if (figures.comboTricks > 0) {
    combo->text = std::to_string(figures.comboPoints) + " x " + std::to_string(figures.comboTricks);
    combo->color = kComboColor;
  } else if (bankedTimeLeft_ > 0.0f) {
    combo->text = bankedText_;
    combo->color = bankedColor_;
  } else {
    combo->text.clear();
  }

  // The message sits in the middle of the safe area, a little above the centre of the screen
  // where the skater is.
  const PixelRect safe = device.SafeArea();
  const float width = static_cast<float>(device.ScreenWidth() > 0 ? device.ScreenWidth() : 1);
  const float height = static_cast<float>(device.ScreenHeight() > 0 ? device.ScreenHeight() : 1);
  message->anchor = {(safe.x + safe.width * 0.5f) / width, (safe.y + safe.height * 0.62f) / height};
  message->offset = {};
}

void RunCornerHud::ShowCompletedCombo(const PointCombo& combo) {
  // A combo without tricks leaves an earlier banked value on show.
  if (combo.Size() == 0) return;
  bankedText_ = "+ " + std::to_string(combo.GetPointsWithMultiplier());
  // The stumble is tested first, so a combo marked both ways takes the stumble colour.
  bankedColor_ = combo.isStumble ? kStumbleColor : combo.isLost ? kLostColor : kComboColor;
  bankedTimeLeft_ = kBankedComboSeconds;
}

void RunCornerHud::SetMessage(std::string text) {
  if (ScreenText* message = Text(message_)) message->text = std::move(text);
}

}  // namespace gv
