#pragma once
// A check of the text on screen: no visible label is cut off, and no label's
// ink runs into another label or into an icon beside it. Only the front layer is looked at:
// the topmost open popup when there is one, else the whole screen.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace QuillTest {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Overlap(const Box& o, float slack) const {
    float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
    return w > slack && h > slack ? w * h : 0;
  }
  bool Covers(const Box& o) const { return x0 <= o.x0 + 1 && y0 <= o.y0 + 1 && x1 >= o.x1 - 1 && y1 >= o.y1 - 1; }
};

inline Box WorldBox(const Platform::GameObject* o) {
  Platform::Vec2 c[4];
  o->rect().WorldCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// Where the glyphs of a label fall, from its laid-out lines and its alignment. Line heights hold
// the font's gap above and below the letters; a fifth of the size is taken off for it.
inline Box InkBox(const Platform::Text& t) {
  Box box = WorldBox(t.gameObject());
  const auto& lines = t.Lines();
  Platform::Vec2 local = t.rectTransform().Size();
  float sx = local.x > 0 ? (box.x1 - box.x0) / local.x : 1, sy = local.y > 0 ? (box.y1 - box.y0) / local.y : 1;
  float w = Platform::Text::LinesWidth(lines, t.font, t.bold) * sx;
  float h =
      std::max(0.0f, Platform::Text::LinesHeight(lines, t.lineSpacing, t.font) - 0.2f * t.ResolvedFontSize()) * sy;
  float x0 = t.alignment == Platform::TextAlign::Left    ? box.x0
             : t.alignment == Platform::TextAlign::Right ? box.x1 - w
                                                         : (box.x0 + box.x1 - w) / 2;
  float top = t.verticalAlignment == Platform::TextVAlign::Top      ? box.y1
              : t.verticalAlignment == Platform::TextVAlign::Bottom ? box.y0 + h
                                                                    : (box.y0 + box.y1 + h) / 2;
  return {x0, top - h, x0 + w, top};
}

inline bool Shown(const Platform::GameObject* o) {
  return o->activeInHierarchy() && Platform::FadeGroup::EffectiveAlpha(o) > 0.5f;
}

inline bool IsAncestor(const Platform::GameObject* a, const Platform::GameObject* b) {
  for (auto* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

// The problems found, one line each; empty when the layout is clean.
inline std::vector<std::string> TextLayoutProblems(Platform::Scene& scene, const Platform::GameObject* front) {
  std::vector<const Platform::Text*> labels;
  for (auto* t : scene.FindComponents<Platform::Text>(false))
    if (!t->text().empty() && t->color().a > 0.5f && Shown(t->gameObject()) &&
        (!front || t->gameObject() == front || IsAncestor(front, t->gameObject())))
      labels.push_back(t);
  std::vector<std::string> problems;
  auto name = [](const Platform::Text* t) { return "\"" + t->text() + "\" (" + t->gameObject()->name() + ")"; };
  for (size_t i = 0; i < labels.size(); ++i) {
    const Platform::Text* t = labels[i];
    Box box = WorldBox(t->gameObject()), ink = InkBox(*t);
    // Labels are not cut at their own rectangle, so a label that spills past it is only cut off
    // when it also leaves what holds it (its card, button or row).
    const Platform::GameObject* holder = t->gameObject()->parent();
    Box room = holder ? WorldBox(holder) : box;
    auto inside = [&ink](const Box& b) {
      return b.x0 - 2 <= ink.x0 && ink.x1 <= b.x1 + 2 && b.y0 - 2 <= ink.y0 && ink.y1 <= b.y1 + 2;
    };
    if (!inside(box) && !inside(room))
      problems.push_back(name(t) + " is cut off: it spills out of its rectangle and its holder");
    for (size_t j = i + 1; j < labels.size(); ++j)
      if (ink.Overlap(InkBox(*labels[j]), 2) > 0) problems.push_back(name(t) + " runs into " + name(labels[j]));
    // Icons beside the label: the other shown pictures under the label's parent that do not
    // stand behind it (a background covers the label's whole rectangle).
    const Platform::GameObject* parent = t->gameObject()->parent();
    if (!parent) continue;
    std::vector<Platform::Image*> images;
    parent->GetComponentsInChildren<Platform::Image>(images);
    for (auto* image : images) {
      const Platform::GameObject* o = image->gameObject();
      if (o == t->gameObject() || IsAncestor(o, t->gameObject()) || !Shown(o) || image->color().a < 0.5f) continue;
      Box pic = WorldBox(o);
      if (pic.Covers(box) || pic.Covers(ink)) continue;
      // Round and pointed shapes leave their rectangle's corners empty.
      float insetX = (pic.x1 - pic.x0) * 0.15f, insetY = (pic.y1 - pic.y0) * 0.15f;
      pic = {pic.x0 + insetX, pic.y0 + insetY, pic.x1 - insetX, pic.y1 - insetY};
      if (ink.Overlap(pic, 3) > 0) problems.push_back(name(t) + " runs into the picture " + o->name());
    }
  }
  return problems;
}

}  // namespace QuillTest
