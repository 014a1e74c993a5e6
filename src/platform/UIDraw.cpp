#include "platform/UIDraw.h"

#include "platform/DrawContext.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"

namespace Platform {

Affine2D DrawContext::CanvasFromLocal() const {
  // Canvas space is y up with its origin bottom-left; the draw list is y down from the top.
  Affine2D flip{1, 0, 0, -1, 0, list.canvasHeight};
  return flip * world;
}

DrawCommand& DrawContext::Add(DrawCommand::Kind kind) {
  if (used == list.commands.size()) list.commands.emplace_back();
  DrawCommand& c = list.commands[used++];
  // Reset every field but keep the storage of strings and vectors for the next frames.
  c.kind = kind;
  c.width = c.height = 0;
  c.transform = {};
  c.color = {};
  c.alpha = 1;
  c.shape = ShapeKind::Solid;
  c.radius = c.thickness = 0;
  c.color2 = {};
  c.sprite.clear();
  if (kind != DrawCommand::Kind::Text) c.lines.clear();  // text commands overwrite their lines
  c.font.clear();
  c.align = TextAlign::Center;
  c.valign = TextVAlign::Middle;
  c.lineSpacing = 1;
  c.bold = false;
  c.vertices.clear();
  c.indices.clear();
  return c;
}

DrawCommand& DrawContext::AddBox(DrawCommand::Kind kind, const Rect& r, Color color) {
  DrawCommand& c = Add(kind);
  // The command's box has its origin at the top-left corner with y down.
  Affine2D boxToLocal{1, 0, 0, -1, r.x, r.y + r.height};
  c.transform = CanvasFromLocal() * boxToLocal;
  c.width = r.width;
  c.height = r.height;
  c.color = color;
  c.alpha = alpha;
  return c;
}

void DrawContext::Finish() { list.commands.resize(used); }

namespace {

float GroupAlpha(const GameObject& o, float inherited) {
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const FadeGroup*>(c.get());
    if (!g || g->IsDestroyed() || !g->Enabled()) continue;
    inherited = g->ignoreParentGroups ? g->alpha : inherited * g->alpha;
  }
  return inherited;
}

void Visit(GameObject& o, const Affine2D& parentWorld, float parentAlpha, DrawContext& ctx) {
  if (!o.activeInHierarchy()) return;
  Affine2D world = parentWorld * o.rect().LocalMatrix();
  float alpha = GroupAlpha(o, parentAlpha);

  const Mask* mask = nullptr;
  const ScrollView* scroll = nullptr;
  for (const auto& c : o.components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* m = dynamic_cast<const Mask*>(c.get())) mask = m;
    if (auto* s = dynamic_cast<const ScrollView*>(c.get())) scroll = s;
  }

  ctx.world = world;
  ctx.alpha = alpha;
  if (alpha > 0 && !(mask && !mask->showMaskGraphic)) {
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && !g->IsDestroyed() && g->Enabled()) g->Draw(ctx);
    }
  }

  int clips = 0;
  auto pushClip = [&](const GameObject& clipObject, const Affine2D& clipWorld) {
    ctx.world = clipWorld;
    ctx.AddBox(DrawCommand::Kind::PushClip, clipObject.rect().LocalRect(), {});
    ++clips;
  };
  if (mask) pushClip(o, world);
  if (scroll) {
    // The viewport is the scroll view itself or an object below it.
    GameObject* viewport = scroll->ViewportObject();
    if (viewport != &o)
      pushClip(*viewport, viewport->rect().WorldMatrix());
    else if (!mask)
      pushClip(o, world);
  }
  for (GameObject* child : o.children()) Visit(*child, world, alpha, ctx);
  for (; clips > 0; --clips) ctx.Add(DrawCommand::Kind::PopClip);
}

}  // namespace

void BuildDrawList(Scene& scene, DrawList& out) {
  DrawContext ctx(out);
  if (GameObject* canvas = scene.Canvas()) Visit(*canvas, Affine2D{}, 1.0f, ctx);
  ctx.Finish();
}

}  // namespace Platform
