/*
 * Checks typed event channels with listener components in a real Scene: a raise on a channel
 * reaches the listeners registered there, and a listener hands the payload to the callbacks in its
 * EventResponse. One typed test repeats the same enable, raise, disable sequence for twenty
 * listener types, taking payloads from Sample and comparing them with SameValue. The plain tests
 * cover payload constructors, changes to the listener list during a raise, registration that
 * follows enabling, activation and destruction, and responses whose targets are gone. Destruction
 * in these tests takes two calls, Destroy and then FlushDestroyed, before the results are checked.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "support/GameEventKinds.h"

using namespace Game::Events;
using Platform::GameObject;
using Platform::Scene;

namespace {

// ---- every kind delivers its payload -------------------------------------------------------

template <class T>
T Sample();
// The primary template has no body, so a payload type added to AllListeners without a
// specialization here breaks the build instead of being tested with a default value.
template <>
Void Sample<Void>() {
  return {};
}
template <>
bool Sample<bool>() {
  return true;
}
template <>
std::int32_t Sample<std::int32_t>() {
  return -42;
}
template <>
float Sample<float>() {
  return 2.5f;
}
template <>
double Sample<double>() {
  // Far below the smallest float, so a double payload narrowed to float on its way would arrive as
  // zero and fail the comparison.
  return 1e-300;
}
template <>
std::string Sample<std::string>() {
  return "multi-hint";
}
// Not the address of a real object. The typed test passes the pointer along and compares it, so
// nothing on that path may dereference it.
GameObject* g_someObject = reinterpret_cast<GameObject*>(0x10);
template <>
GameObject* Sample<GameObject*>() {
  return g_someObject;
}
template <>
Platform::Color Sample<Platform::Color>() {
  return {0.1f, 0.2f, 0.3f, 0.4f};
}
template <>
Platform::Vec3 Sample<Platform::Vec3>() {
  return {1, -2, 3};
}
// Two bytes give the sprite and the collider pointer different non-null addresses without creating
// either object. The results are compared as pointers and must not be read through.
const char g_opaque[2] = {};
template <>
const Sprite* Sample<const Sprite*>() {
  return reinterpret_cast<const Sprite*>(&g_opaque[0]);
}
template <>
const Collider2D* Sample<const Collider2D*>() {
  return reinterpret_cast<const Collider2D*>(&g_opaque[1]);
}
// The two fields differ, as they do in the other pair samples, so fields exchanged on the way
// through the channel would show up in SameValue.
template <>
BoolBool Sample<BoolBool>() {
  return {true, false};
}
template <>
IntInt Sample<IntInt>() {
  return {3, -4};
}
template <>
IntDouble Sample<IntDouble>() {
  return {5, 0.25};
}
template <>
DoubleDouble Sample<DoubleDouble>() {
  return {0.5, -0.75};
}
template <>
StringVector3 Sample<StringVector3>() {
  return {"coin", {1, 2, 3}};
}
template <>
StringVector3Int Sample<StringVector3Int>() {
  return {"sparkle", {4, 5, 6}, 12};
}
template <>
PlayParticlesAdv Sample<PlayParticlesAdv>() {
  return {"multi-hint", {7, 8, 9}, 5.0f, {1, 1, 1, 1}, nullptr, {0.5f, 0.5f, 1}};
}
template <>
Progress Sample<Progress>() {
  return {100, 1, 2, 3, 4};
}
template <>
UtilityUsage Sample<UtilityUsage>() {
  return {UtilityType::MultiPick, PurchaseType::Stored};
}

// Needs operator== on the payload type. For Color and PlayParticlesAdv the overloads below are
// chosen instead, because a non-template function wins over a template when both match equally
// well.
template <class T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
// Exact float comparison is fine here, since the components are passed along and not recomputed.
bool SameValue(const Platform::Color& a, const Platform::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// The colour field d goes through the overload above, which must stay declared before this
// function to be picked. The weak field e is compared by its Raw() values, not by the object it
// may refer to.
bool SameValue(const PlayParticlesAdv& x, const PlayParticlesAdv& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && SameValue(x.d, y.d) && x.e.Raw() == y.e.Raw() && x.f == y.f;
}

template <class Listener>
class EventsEveryKind : public ::testing::Test {};
using AllListeners =
    ::testing::Types<VoidListener, BoolListener, IntListener, FloatListener, DoubleListener, StringListener,
                     ObjectListener, ColorListener, Vector3Listener, SpriteListener, Collider2DListener,
                     BoolBoolListener, IntIntListener, IntDoubleListener, DoubleDoubleListener, StringVector3Listener,
                     StringVector3IntListener, PlayParticlesAdvListener, ProgressListener, UtilityUsageListener>;
TYPED_TEST_SUITE(EventsEveryKind, AllListeners);

// Adding the component already registers it, so the first raise delivers. After SetEnabled(false)
// the channel counts 0 listeners, and the second raise must leave received at the one item it had.
TYPED_TEST(EventsEveryKind, ListenerForwardsPayloadsOnlyWhileEnabled) {
  using Listener = TypeParam;
  using T = typename Listener::PayloadType;
  using Channel = typename Listener::ChannelType;
  // Compile-time checks that a listener's channel and payload belong together. A listener declared
  // with the wrong channel stops the build before any test runs.
  static_assert(std::is_base_of_v<BaseGameEvent<T>, Channel>);
  static_assert(std::is_base_of_v<BaseGameEventListener<T, Channel, EventResponse<T>>, Listener>);

  Scene scene;
  auto channel = std::make_shared<Channel>();
  std::deque<T> received;  // not vector: vector<bool> hands out proxies
  EventResponse<T> response;
  // The callback is added before the response goes to AddComponent, so the test works whether or
  // not the component keeps its own copy of the response.
  response.AddListener([&](const T& item) { received.push_back(item); });
  auto* listener = scene.CreateObject("listener")->AddComponent<Listener>(channel, response);
  EXPECT_EQ(channel->ListenerCount(), 1u);

  channel->Raise(Sample<T>());
  // An ASSERT, because the next line reads received[0], which must not happen on an empty deque.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(SameValue(received[0], Sample<T>()));

  listener->SetEnabled(false);
  EXPECT_EQ(channel->ListenerCount(), 0u);
  channel->Raise(Sample<T>());
  EXPECT_EQ(received.size(), 1u);
}

// Sample can't reveal a constructor that fills fields in the wrong order, because both sides of
// that comparison are built the same way. Here the arguments are checked field by field, and
// fields of one type get different values, such as b at (1, 2, 3) and f at (2, 3, 4).
TEST(EventsPayloads, ConstructorsTakeFieldsInOrder) {
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  PlayParticlesAdv adv("multi-hint", {1, 2, 3}, 5.0f, {1, 0.5f, 0.25f, 0.75f}, parent->GetWeak(), {2, 3, 4});
  EXPECT_EQ(adv.a, "multi-hint");
  EXPECT_EQ(adv.b, Platform::Vec3(1, 2, 3));
  EXPECT_EQ(adv.c, 5.0f);
  EXPECT_TRUE(SameValue(adv.d, Platform::Color(1, 0.5f, 0.25f, 0.75f)));
  EXPECT_EQ(adv.e.Get(), parent);
  EXPECT_EQ(adv.f, Platform::Vec3(2, 3, 4));

  Progress p(10, 1, 2, 3, 4);
  // The extra parentheses keep the commas inside the braces from being taken as separate macro
  // arguments.
  EXPECT_EQ((std::vector<int>{p.coins, p.storedHintsAvailable, p.storedPicksAvailable, p.storedMultiHintsAvailable,
                              p.storedMultiPicksAvailable}),
            (std::vector<int>{10, 1, 2, 3, 4}));
  UtilityUsage u(UtilityType::Shuffle, PurchaseType::Coins);
  EXPECT_EQ(u.utilityType, UtilityType::Shuffle);
  EXPECT_EQ(u.purchaseType, PurchaseType::Coins);
  StringVector3Int burst("coin", {1, 1, 1}, 7);
  EXPECT_EQ(burst.c, 7);
  IntDouble id(3, 0.5);
  EXPECT_EQ(id.a, 3);
  EXPECT_EQ(id.b, 0.5);

  // Stored and reported as numbers.
  static_assert(int(UtilityType::Hint) == 0 && int(UtilityType::Pick) == 1 && int(UtilityType::MultiHint) == 2 &&
                int(UtilityType::MultiPick) == 3 && int(UtilityType::Shuffle) == 4 && int(UtilityType::Ads) == 5);
  static_assert(int(PurchaseType::None) == 0 && int(PurchaseType::Coins) == 1 && int(PurchaseType::Stored) == 2);
  // The size is fixed as well as the values, so giving either enum a smaller underlying type stops
  // the build.
  static_assert(sizeof(UtilityType) == 4 && sizeof(PurchaseType) == 4);
}

// ---- raise order and changes during a raise ------------------------------------------------

// Listeners tagged by name that log each call and may act on the scene while being called.
struct TaggedListeners {
  // Puts a StringListener on a new object named after the tag. Its callback logs the tag before it
  // runs an action, so the log shows the call even when the action disables that same listener.
  // The callback keeps a pointer to this struct, which therefore must not be copied or moved once
  // a listener has been added.
  StringListener* Add(const std::string& tag) {
    EventResponse<std::string> response;
    response.AddListener([this, tag](const std::string&) {
      calls += tag;
      // Looked up at the time of the call, so a test can set or clear actions after the listeners
      // are registered.
      if (auto it = actions.find(tag); it != actions.end()) it->second();
    });
    auto* l = scene.CreateObject(tag)->AddComponent<StringListener>(channel, response);
    listeners[tag] = l;
    return l;
  }
  // Clears the log first, so the result holds the tags of one raise in call order.
  std::string RaiseAndCollect() {
    calls.clear();
    channel->Raise("payload");
    return calls;
  }

  // Members are destroyed in reverse order, so this struct lets go of the channel before the scene
  // and its listeners go. Listeners therefore have to cope with a channel that disappears first.
  Scene scene;
  std::shared_ptr<StringEvent> channel = std::make_shared<StringEvent>();
  std::map<std::string, StringListener*> listeners;
  std::map<std::string, std::function<void()>> actions;
  std::string calls;
};

// Every case registers A, B and C and raises twice: firstRaise shows what a change does to the
// raise under way, secondRaise what list it leaves. When B disables C, the first raise still gives
// CBA because C has already been called, and the second gives BA.
TEST(EventsRaiseOrder, ChangesDuringARaise) {
  struct Case {
    const char* what;
    const char* actor;
    std::function<void(TaggedListeners&)> act;
    std::string firstRaise, secondRaise;
  };
  const Case cases[] = {
      {"no change: last registered first", "", nullptr, "CBA", "CBA"},
      {"B unregisters itself", "B", [](TaggedListeners& f) { f.listeners["B"]->SetEnabled(false); }, "CBA", "CA"},
      {"B unregisters C, registered after it", "B", [](TaggedListeners& f) { f.listeners["C"]->SetEnabled(false); },
       "CBA", "BA"},
      {"C unregisters itself", "C", [](TaggedListeners& f) { f.listeners["C"]->SetEnabled(false); }, "CBA", "BA"},
      {"B registers D, which waits for the next raise", "B",
       [](TaggedListeners& f) {
         // Keeps the action to a single D, however often B is called.
         if (!f.listeners.count("D")) f.Add("D");
       },
       "CBA", "DCBA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedListeners fixture;
    fixture.Add("A");
    fixture.Add("B");
    fixture.Add("C");
    // The first case has no act, and calling an empty std::function would throw, so no action is
    // stored for it.
    if (c.act) fixture.actions[c.actor] = [&fixture, &c] { c.act(fixture); };
    EXPECT_EQ(fixture.RaiseAndCollect(), c.firstRaise);
    // The second raise runs without actions, so its result depends just on the list left by the
    // first.
    fixture.actions.clear();
    EXPECT_EQ(fixture.RaiseAndCollect(), c.secondRaise);
  }
}

// C is called first and removes both listeners whose turn is still to come, shrinking the list
// from three to one in the middle of the raise. A and B must not be called after that, and the
// next raise must call C exactly once.
TEST(EventsRaiseOrder, RemovingEarlierListenersMidRaiseDoesNotRunOffTheList) {
  TaggedListeners f;
  f.Add("A");
  f.Add("B");
  f.Add("C");
  f.actions["C"] = [&f] {
    f.listeners["A"]->SetEnabled(false);
    f.listeners["B"]->SetEnabled(false);
  };
  std::string first = f.RaiseAndCollect();
  EXPECT_EQ(first.find('A'), std::string::npos);
  EXPECT_EQ(first.find('B'), std::string::npos);
  f.actions.clear();
  EXPECT_EQ(f.RaiseAndCollect(), "C");
}

// ---- registration rules -------------------------------------------------------------------

struct PlainListener : IGameEventListener<std::int32_t> {
  // This listener is no component, so the test registers and unregisters it by hand instead of
  // through enabling.
  int calls = 0;
  void OnEventRaised(const std::int32_t&) override { ++calls; }
};

TEST(EventsRegistration, EachListenerIsHeldOnceAndUnknownRemovalsAreIgnored) {
  IntEvent channel;
  PlainListener a, b;
  // Registering a twice and then a null pointer leaves one entry, so the raise below calls a once,
  // not twice.
  channel.RegisterListener(&a);
  channel.RegisterListener(&a);
  channel.RegisterListener(nullptr);
  EXPECT_EQ(channel.ListenerCount(), 1u);
  channel.Raise(1);
  EXPECT_EQ(a.calls, 1);

  // b was not registered, so removing it must leave a in place. The second removal of a further
  // down must likewise do nothing.
  channel.UnregisterListener(&b);
  EXPECT_EQ(channel.ListenerCount(), 1u);
  channel.UnregisterListener(&a);
  channel.UnregisterListener(&a);
  EXPECT_EQ(channel.ListenerCount(), 0u);
  channel.Raise(2);  // nobody listening: nothing happens
  EXPECT_EQ(a.calls, 1);

  VoidEvent silent;
  silent.Raise();
}

// Both ways of raising have to reach a callback that takes a Void, so the two raises bring calls
// to 2.
TEST(EventsRegistration, VoidEventRaisesWithoutAPayload) {
  Scene scene;
  auto channel = std::make_shared<VoidEvent>();
  int calls = 0;
  EventResponse<Void> response;
  response.AddListener([&](const Void&) { ++calls; });
  scene.CreateObject("l")->AddComponent<VoidListener>(channel, response);
  channel->Raise();
  channel->Raise(Void{});
  EXPECT_EQ(calls, 2);
}

TEST(EventsRegistration, ListenersWithoutResponseOrChannelAreHarmless) {
  Scene scene;
  auto channel = std::make_shared<IntEvent>();
  GameObject* object = scene.CreateObject("l");
  // silent has a channel but no response, while detached has neither. The channel therefore counts
  // one listener.
  auto* silent = object->AddComponent<IntListener>(channel);
  auto* detached = object->AddComponent<IntListener>();
  EXPECT_EQ(channel->ListenerCount(), 1u);
  EXPECT_TRUE(channel->Contains(silent));
  channel->Raise(5);  // received, nothing configured to happen
  // Switching the object off and on takes both components through disable and enable. detached has
  // no channel to leave or join, and silent must end up registered once, not twice.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(detached->GameEvent(), nullptr);
  EXPECT_EQ(channel->ListenerCount(), 1u);
}

TEST(EventsRegistration, RegistrationFollowsTheObjectsLife) {
  Scene scene;
  auto channel = std::make_shared<IntEvent>();
  GameObject* parent = scene.CreateObject("parent");
  auto* listener = scene.CreateObject("child", parent)->AddComponent<IntListener>(channel);

  // Deactivating the parent is enough to unregister the child's listener, although the child
  // itself was not touched.
  parent->SetActive(false);
  EXPECT_EQ(channel->ListenerCount(), 0u);
  parent->SetActive(true);
  EXPECT_TRUE(channel->Contains(listener));

  scene.Destroy(listener->gameObject());
  scene.FlushDestroyed();
  EXPECT_EQ(channel->ListenerCount(), 0u);
  channel->Raise(1);  // must not reach the destroyed listener
}

TEST(EventsRegistration, ChannelGoneBeforeTheListenerIsHarmless) {
  Scene scene;
  auto channel = std::make_shared<IntEvent>();
  auto* listener = scene.CreateObject("l")->AddComponent<IntListener>(channel);
  // The listener must not keep its channel alive: once the test drops its shared_ptr, GameEvent()
  // returns null. Disabling and enabling then have to work with no channel to leave or join.
  channel.reset();
  EXPECT_EQ(listener->GameEvent(), nullptr);
  listener->SetEnabled(false);
  listener->SetEnabled(true);
}

TEST(EventsRegistration, ChangingTheChannelWhileEnabledMovesNothingUntilTheNextEnable) {
  Scene scene;
  auto first = std::make_shared<IntEvent>();
  auto second = std::make_shared<IntEvent>();
  std::vector<int> received;
  EventResponse<std::int32_t> response;
  response.AddListener([&](const std::int32_t& v) { received.push_back(v); });
  auto* listener = scene.CreateObject("l")->AddComponent<IntListener>(first, response);

  // This changes the channel the listener will join next, not the one it is registered with. The
  // raise of 1 on first is received, and the raise of 2 on second is not.
  listener->SetGameEvent(second);
  first->Raise(1);
  second->Raise(2);
  EXPECT_EQ(received, std::vector<int>{1});

  // Disabling leaves the channel actually joined, so the first channel is not left holding a
  // listener that may be destroyed.
  listener->SetEnabled(false);
  EXPECT_EQ(first->ListenerCount(), 0u);
  // Enabling joins the channel that was set last, so the listener moves to second here.
  listener->SetEnabled(true);
  EXPECT_EQ(first->ListenerCount(), 0u);
  EXPECT_TRUE(second->Contains(listener));

  // Set channel and joined channel differ again: first is set, second is joined. Destroying the
  // object has to remove the listener from second, so neither the raise of 3 nor that of 4 adds to
  // received.
  listener->SetGameEvent(first);
  scene.Destroy(listener->gameObject());
  scene.FlushDestroyed();
  EXPECT_EQ(second->ListenerCount(), 0u);
  first->Raise(3);
  second->Raise(4);
  EXPECT_EQ(received, std::vector<int>{1});
}

// ---- responses ----------------------------------------------------------------------------

class Receiver : public Platform::Component {
 public:
  std::vector<std::string> seen;
  // Takes the item by value, while a response hands out const references, so AddListener must
  // accept member functions with this signature as well.
  void PlayParticles(StringVector3 item) { seen.push_back(item.a); }
};

// The two lambdas placed around the component callbacks show that callbacks run in the order they
// were added. A channel calls its listeners the other way round, last registered first.
TEST(EventsResponse, CallsInOrderAndSkipsDestroyedTargets) {
  Scene scene;
  auto* first = scene.CreateObject("first")->AddComponent<Receiver>();
  auto* second = scene.CreateObject("second")->AddComponent<Receiver>();
  std::vector<std::string> order;
  EventResponse<StringVector3> response;
  response.AddListener([&](const StringVector3&) { order.push_back("lambda"); });
  response.AddListener(first, &Receiver::PlayParticles);
  response.AddListener(second, &Receiver::PlayParticles);
  response.AddListener([&](const StringVector3&) { order.push_back("last"); });

  response.Invoke({"coin", {}});
  EXPECT_EQ(order, (std::vector<std::string>{"lambda", "last"}));
  EXPECT_EQ(first->seen, std::vector<std::string>{"coin"});

  // The response still has its entry for second. After the destruction Invoke has to skip that
  // entry and go on calling first.
  scene.Destroy(second->gameObject());
  scene.FlushDestroyed();
  response.Invoke({"star", {}});
  EXPECT_EQ(first->seen, (std::vector<std::string>{"coin", "star"}));
}

}  // namespace
