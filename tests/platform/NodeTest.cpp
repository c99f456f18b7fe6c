// Nodes and components: transforms, mirroring, lifecycle order, handles and deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Harness.h"

using namespace kelvo;

namespace {
// Builds small node trees inside a Harness and checks transforms, lookup, callback order and
// handles. Lifecycle components append their id and the callback's name to the vector gLog points
// at, or nothing while it is null. Each test that logs points gLog at a local vector and nulls it
// before comparing. That reset matters: the Harness is declared before the vector and so outlives
// it, and a callback during its teardown would otherwise write to a dead vector.
std::vector<std::string>* gLog = nullptr;

struct Lifecycle : Component {
    std::string id;
    void Note(const char* what) {
        if (gLog) gLog->push_back(id + what);
    }
    void Awake() override { Note(".Awake"); }
    void OnEnable() override { Note(".OnEnable"); }
    void Start() override { Note(".Start"); }
    void Update() override { Note(".Update"); }
    void OnDisable() override { Note(".OnDisable"); }
    void OnDestroy() override { Note(".OnDestroy"); }
};

// On an active node the first two entries therefore have an empty id, as ".Awake" and ".OnEnable".
// On an inactive node those callbacks come later and carry the id.
Lifecycle* Add(Node* n, const std::string& id) {
    // Awake runs inside AddComponent, before the id could be set: name it through the node.
    auto* c = n->AddComponent<Lifecycle>();
    c->id = id;
    return c;
}

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Transform, MirroredParentMirrorsChildPositionAndDrawing) {
    Harness h;
    Node* fighter = Node::Create("fighter");
    fighter->transform.localPosition = {5, 1, 0};
    fighter->transform.localScale = {-1, 1, 1};
    Node* hand = Node::Create("hand", fighter);
    hand->transform.localPosition = {2, 0.5f, 0};
    // The parent's scale of -1 turns the hand's x of 2 into 5 - 2 = 3, while y is 1 + 0.5.
    ExpectNear(hand->transform.GetPosition().xy(), {3, 1.5f});
    Mat23 m = hand->transform.WorldMatrix();
    EXPECT_TRUE(m.Mirrored());
    // A point to the right of the hand is drawn to its left.
    ExpectNear(m.Apply({1, 0}), {2, 1.5f});
}

TEST(Transform, WorldRotationIsParentWorldRotationPlusLocal) {
    Harness h;
    Node* a = Node::Create("a");
    a->transform.localRotation = 30;
    a->transform.localScale = {-1, 1, 1};  // scale never flips the stored angle
    Node* b = Node::Create("b", a);
    b->transform.localRotation = 15;
    Node* c = Node::Create("c", b);
    c->transform.localRotation = -5;
    // 30 + 15 - 5 = 40. Setting the world angle to 100 then takes off the parents' 45, which
    // leaves 55 as the local one.
    EXPECT_FLOAT_EQ(c->transform.GetRotation(), 40);
    c->transform.SetRotation(100);
    EXPECT_FLOAT_EQ(c->transform.localRotation, 55);
}

TEST(Transform, SettingWorldPositionStoresTheMatchingLocal) {
    Harness h;
    Node* a = Node::Create("a");
    a->transform.localPosition = {1, 2, 0};
    a->transform.localRotation = 90;
    a->transform.localScale = {2, 2, 1};
    Node* b = Node::Create("b", a);
    // The offset from the parent is (0, 4). Turned back by 90 degrees it is (4, 0), and divided by
    // the scale of 2 it gives the local (2, 0).
    b->transform.SetPosition(Vec2{1, 6});
    ExpectNear(b->transform.GetPosition().xy(), {1, 6});
    ExpectNear(b->transform.localPosition.xy(), {2, 0});
}

TEST(Node, FindByNameAndPath) {
    Harness h;
    Node* root = Node::Create("root");
    Node* body = Node::Create("body", root);
    Node* head = Node::Create("head", body);
    EXPECT_EQ(root->Find("body/head"), head);
    // Find follows a path from the node's direct children, so a grandchild's bare name finds
    // nothing; FindDeep searches further down.
    EXPECT_EQ(root->Find("head"), nullptr);
    EXPECT_EQ(root->FindDeep("head"), head);
    EXPECT_EQ(head->Path(), "root/body/head");
    EXPECT_EQ(h.engine().ActiveScene()->FindPath("root/body/head"), head);
}

TEST(Component, LifecycleRunsInCreationOrderWithStartBeforeFirstUpdate) {
    Harness h;
    std::vector<std::string> log;
    gLog = &log;
    Node* n = Node::Create("n");
    Add(n, "a");
    Add(n, "b");
    h.Step();
    gLog = nullptr;
    // Awake and OnEnable run as a pair when each component is added, but both Starts come before
    // either Update.
    std::vector<std::string> want = {".Awake",  ".OnEnable", ".Awake",   ".OnEnable",
                                     "a.Start", "b.Start",   "a.Update", "b.Update"};
    EXPECT_EQ(log, want);
}

TEST(Component, InactiveNodeDefersAwakeUntilShown) {
    Harness h;
    std::vector<std::string> log;
    gLog = &log;
    Node* n = Node::Create("n");
    // This must come before Add, or Awake would already run inside AddComponent.
    n->SetActive(false);
    Add(n, "x");
    h.Step();
    EXPECT_TRUE(log.empty());
    n->SetActive(true);
    h.Step();
    // OnDisable runs inside this call: no Step follows before the log is compared.
    n->SetActive(false);
    gLog = nullptr;
    std::vector<std::string> want = {"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.OnDisable"};
    EXPECT_EQ(log, want);
}

TEST(Component, DestroyIsDeferredAndHandlesGoEmpty) {
    Harness h;
    std::vector<std::string> log;
    gLog = &log;
    Node* n = Node::Create("n");
    Node* child = Node::Create("child", n);
    Handle<Lifecycle> hc = Add(child, "c");
    Handle<Node> hn = n;
    h.Step();
    // The child goes with its parent, so the handle to the child's component must empty as well.
    Destroy(n);
    Destroy(n);  // twice is harmless
    EXPECT_TRUE(hn.IsValid()) << "destroy waits for the end of the frame";
    h.Step();
    gLog = nullptr;
    EXPECT_FALSE(hn.IsValid());
    EXPECT_FALSE(hc.IsValid());
    ASSERT_GE(log.size(), 2u);
    // Only the tail is compared, so the number of Updates before it does not matter; OnDisable
    // must come just before OnDestroy.
    EXPECT_EQ(log[log.size() - 2], "c.OnDisable");
    EXPECT_EQ(log.back(), "c.OnDestroy");
}

TEST(Handle, ReusedSlotDoesNotRevive) {
    Harness h;
    Handle<Node> old = Node::Create("old");
    Destroy(old.Get());
    h.Step();
    // The new node may take the place the old one left, and the old handle must not reach it.
    Node* fresh = Node::Create("fresh");
    EXPECT_FALSE(old.IsValid());
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_TRUE(Handle<Node>(fresh).IsValid());
}

TEST(Node, SetParentKeepsWorldPoseWhenAsked) {
    Harness h;
    Node* a = Node::Create("a");
    a->transform.localPosition = {3, 0, 0};
    a->transform.localScale = {-1, 1, 1};
    Node* b = Node::Create("b");
    b->transform.localPosition = {1, 1, 0};
    // Keeping the world x of 1 under a mirrored parent at 3 needs a local x of (1 - 3) / -1 = 2.
    b->SetParent(a, true);
    ExpectNear(b->transform.GetPosition().xy(), {1, 1});
    EXPECT_EQ(b->Parent(), a);
    // A null parent makes the node a root of the scene again, where FindRoot looks it up.
    b->SetParent(nullptr, true);
    ExpectNear(b->transform.GetPosition().xy(), {1, 1});
    EXPECT_EQ(h.engine().ActiveScene()->FindRoot("b"), b);
}
