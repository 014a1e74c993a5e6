// Handing a free object out of a pool and taking it back, with 50 and with 5,000 objects out, for
// both pools. Baselines: the scene's own part of a cycle (deactivating the object and putting it
// back under its container, which reorders the container's children and so grows with them), and
// the plain pool, a vector searched for the first inactive object. The target: a pool adds no
// search, so its cycle stays within 1.5x of the scene's own part however many objects are out.
#include <chrono>
#include <cstdio>
#include <vector>

#include "board/ObjectPool.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "shell/ObjectPool.h"

namespace {

using Platform::GameObject;

constexpr int kCycles = 20000;
constexpr int kFew = 50, kMany = 5000;

template <class Work>
double NanosPerCycle(Work&& work) {
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  return best / kCycles;
}

struct PoolScene {
  Platform::Scene scene;
  GameObject* holder = nullptr;
  GameObject* container = nullptr;
  Platform::Prefab item{"item", [this](GameObject* parent) { return scene.CreateObject("item", parent); }};
  PoolScene() {
    scene.MakeCurrent();
    holder = scene.CreateObject("holder");
    container = Tessary::ObjectPool::CreatePoolContainer(scene.Canvas(), "pool");
  }
};

template <class Pool>
double PoolCycle(int out) {
  PoolScene s;
  Pool pool(s.item, 0, s.container);
  GameObject* cycled = nullptr;
  for (int i = 0; i < out; ++i) cycled = pool.GetObject();
  return NanosPerCycle([&] {
    for (int i = 0; i < kCycles; ++i) {
      pool.ReturnObjectToPool(cycled);
      cycled = pool.GetObject();
    }
  });
}

// The naive pool: every object in one vector, the first inactive one handed out.
double Naive(int out) {
  PoolScene s;
  std::vector<GameObject*> objects;
  auto get = [&]() -> GameObject* {
    for (GameObject* o : objects)
      if (!o->activeSelf()) {
        o->SetActive(true);
        return o;
      }
    objects.push_back(s.scene.CreateObject("item", s.container));
    return objects.back();
  };
  GameObject* cycled = nullptr;
  for (int i = 0; i < out; ++i) cycled = get();
  return NanosPerCycle([&] {
    for (int i = 0; i < kCycles; ++i) {
      cycled->SetActive(false);
      cycled->SetParent(s.container, false);
      cycled = get();
    }
  });
}

// Only what the scene does in a cycle: no pool, the same object every time.
double SceneOnly(int out) {
  PoolScene s;
  GameObject* cycled = nullptr;
  for (int i = 0; i < out; ++i) cycled = s.scene.CreateObject("item", s.container);
  return NanosPerCycle([&] {
    for (int i = 0; i < kCycles; ++i) {
      cycled->SetActive(false);
      cycled->SetParent(s.container, false);
      cycled->SetActive(true);
    }
  });
}

}  // namespace

int main() {
  Platform::Log::SetEcho(false);
  struct Row {
    const char* name;
    double (*run)(int);
  } rows[] = {{"scene's own part (baseline)", SceneOnly},
              {"naive vector scan", Naive},
              {"Tessary::ObjectPool", PoolCycle<Tessary::ObjectPool>},
              {"Fernwick::ObjectPool", PoolCycle<Fernwick::ObjectPool>}};
  std::printf("%-28s %12s %12s %16s %16s\n", "per cycle", "50 out (ns)", "5000 out", "vs scene, 50", "vs scene, 5000");
  double floorFew = 0, floorMany = 0;
  for (const auto& row : rows) {
    const double few = row.run(kFew), many = row.run(kMany);
    if (row.run == SceneOnly) floorFew = few, floorMany = many;
    std::printf("%-28s %12.1f %12.1f %15.2fx %15.2fx\n", row.name, few, many, few / floorFew, many / floorMany);
  }
  std::printf(
      "target: each pool within 1.5x of the scene's own part at 5000 out (no search that grows with the pool)\n");
  return 0;
}
