/*
 * Checks when component hooks run, what look-ups can see, and how objects go away. Most tests
 * build a few objects, run some frames and compare a shared journal of hook names with the
 * expected order. Small components defined inside the tests misbehave on purpose, by throwing,
 * destroying or building from within a hook, so that the engine is exercised while it is walking
 * its own lists. Destruction comes in two forms: Destroy marks an object for the end of the frame,
 * while DestroyImmediate acts inside the call.
 */
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Testing::EngineRun;

// Lives at namespace scope so that components defined inside a test body can write to it, since a
// local struct cannot capture the test's variables.
std::vector<std::string> journal;

/// Writes each hook it gets into the journal, under its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "R") : label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string label;

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlasts a single test, so it is emptied here. The body runs after the engine
    // run is built, so whatever was written up to then goes too.
    Lifecycle() { journal.clear(); }
    EngineRun run;
};

TEST_F(Lifecycle, AddingRunsCreationHooksInsideTheCallAndStartBeforeTheFirstUpdate) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    // Start falls in the first frame together with the first Update, so two frames give one Start
    // and two Updates.
    run.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.Update"}));
}

TEST_F(Lifecycle, HooksUnderAnInactiveParentWaitForItsActivation) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    // The child itself is never switched off; its parent alone makes it inactive in the hierarchy
    // and holds its hooks back.
    GameObject& child = GameObject::Create("Child", &parent);
    child.AddComponent<Recorder>();
    run.Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "R.OnDisable");
}

TEST_F(Lifecycle, TemplateHooksRunOnceTheWholeObjectIsBuilt) {
    // The template adds this component before it creates the label. If Awake ran inside
    // AddComponent, as it does outside a template, the journal would say "label missing".
    struct Reader : Component {
        void Awake() override { journal.push_back(Object().FindChild("Label") ? "label found" : "label missing"); }
    };
    const ObjectTemplate card{"Card", [](GameObject& root) {
                                  root.AddComponent<Reader>();
                                  GameObject::Create("Label", &root);
                              }};
    Instantiate(card);
    EXPECT_EQ(journal, (std::vector<std::string>{"label found"}));
}

TEST_F(Lifecycle, AComponentMayDeactivateItsOwnObjectInAnyHook) {
    struct Hider : Component {
        // This runs inside AddComponent, so the object is already inactive when the recorder is
        // added and the recorder's hooks have to wait.
        void Awake() override { Object().SetActive(false); }
    };
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Hider>();
    object.AddComponent<Recorder>("Later");
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_TRUE(journal.empty()) << "the hidden object's other component waits for activation";
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Later.Awake", "Later.OnEnable"}));
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrameAndHandlesReadNull) {
    GameObject& object = GameObject::Create("A");
    Handle<Recorder> recorder = object.AddComponent<Recorder>();
    // Handles are kept beside the plain reference because they can still be tested after the
    // object is freed, and the reference cannot.
    Handle<GameObject> handle = object;
    Destroy(&object);
    EXPECT_TRUE(object.IsMarkedForDestruction());
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    run.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(journal.back(), "R.OnDestroy");
    // Going through a null handle throws, so a stale use shows up as an exception instead of a
    // read of freed memory.
    EXPECT_THROW(recorder->label, std::logic_error);
}

TEST_F(Lifecycle, DestroyingItsOwnObjectInsideAHookIsSafe) {
    struct SelfDestroyer : Component {
        // The object goes while its own Update is on the stack, so the component has to last until
        // the hook returns. The frames after that check that it is no longer updated.
        void Update() override { DestroyImmediate(&Object()); }
    };
    GameObject::Create("A").AddComponent<SelfDestroyer>();
    run.Frames(3);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(Lifecycle, LookUpsFollowCreationOrderAndCanIncludeInactiveObjects) {
    struct Base : Component {};
    struct Derived : Base {};
    GameObject& first = GameObject::Create("First");
    first.AddComponent<Derived>();
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Base>();
    first.SetActive(false);

    // First is the older match, since a Derived counts as a Base, but it is inactive and skipped.
    // Passing true brings it back in, and creation order then puts it ahead of Second.
    EXPECT_EQ(&FindObjectOfType<Base>()->Object(), &second);
    EXPECT_EQ(&FindObjectOfType<Base>(true)->Object(), &first);
    EXPECT_EQ(FindObjectsOfType<Base>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(GameObject::Find("First"), nullptr) << "by name, active objects only";
    second.SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), &second);
}

TEST_F(Lifecycle, ObjectsOutliveASceneLoadOnlyWhenKept) {
    SceneManager::Register("Next", [] { GameObject::Create("Fresh").AddComponent<Recorder>("Fresh"); });
    GameObject& kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // Held by handle, since a reference could not be asked whether the object went away with the
    // old scene.
    Handle<GameObject> dropped = GameObject::Create("Dropped");
    SceneManager::Load("Next");
    run.Frames(1);
    EXPECT_FALSE(dropped);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST_F(Lifecycle, AnExceptionLeavingAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        // Without a catch around the hook, this would leave run.Frames and fail the test before
        // the journal is checked.
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("A").AddComponent<Thrower>();
    GameObject::Create("B").AddComponent<Recorder>();
    run.Frames(2);
    EXPECT_EQ(journal.back(), "R.Update");
}

TEST_F(Lifecycle, ActivationHooksSeeEverythingThatComesUpWithThem) {
    struct Marker : Component {};
    struct Seeker : Component {
        // The three look-ups search active objects by default, so one that came up later than this
        // hook would be reported as missing.
        void Awake() override {
            journal.push_back(GetComponentInChildren<Marker>() ? "child found" : "child missing");
            journal.push_back(FindObjectOfType<Marker>() ? "type found" : "type missing");
            journal.push_back(GameObject::Find("Later") ? "name found" : "name missing");
        }
    };
    const std::vector<std::string> allFound{"child found", "type found", "name found"};

    // Activating a parent: the children are active before the parent's hooks run.
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject::Create("Later", &parent).AddComponent<Marker>();
    // Added while the parent is inactive, so Awake waits for SetActive below. By then the child
    // exists, but it must also count as active.
    parent.AddComponent<Seeker>();
    parent.SetActive(true);
    EXPECT_EQ(journal, allFound);

    // Loading a scene: an earlier root's hooks see a later root.
    journal.clear();
    // The seeker is added before the child and the later root exist. Its hooks must therefore wait
    // until this function has built the whole scene, or the journal would hold three "missing"
    // entries.
    SceneManager::Register("Pair", [] {
        GameObject& first = GameObject::Create("First");
        first.AddComponent<Seeker>();
        GameObject::Create("Child", &first).AddComponent<Marker>();
        GameObject::Create("Later").AddComponent<Marker>();
    });
    SceneManager::Load("Pair");
    run.Frames(1);
    EXPECT_EQ(journal, allFound);
}

TEST_F(Lifecycle, LookUpsByNameAndTagAlsoComeInAnIncludeInactiveForm) {
    GameObject& first = GameObject::Create("Same");
    GameObject& second = GameObject::Create("Same");
    first.SetTag("Card");
    second.SetTag("Card");
    first.SetActive(false);

    // Both objects share a name, so the result shows the rule: the oldest active one, or the
    // oldest of all when inactive ones are included.
    EXPECT_EQ(GameObject::Find("Same"), &second);
    EXPECT_EQ(GameObject::Find("Same", true), &first);
    EXPECT_EQ(GameObject::FindWithTag("Card"), &second);
    EXPECT_EQ(GameObject::FindWithTag("Card", true), &first);
    EXPECT_EQ(GameObject::FindAllWithTag("Card"), (std::vector<GameObject*>{&second}));
    EXPECT_EQ(GameObject::FindAllWithTag("Card", true), (std::vector<GameObject*>{&first, &second}));
}

TEST_F(Lifecycle, DestroyHooksThatBuildOnOrDestroyTheirDyingObjectsLeaveNothingBehind) {
    struct Marker : Component {};
    struct Builder : Component {
        // Whatever is added here belongs to an object that is already being destroyed, so it has
        // to be freed along with it, and the new child too.
        void OnDestroy() override {
            Object().AddComponent<Marker>();
            GameObject::Create("Late", &Object()).AddComponent<Marker>();
            // Eight additions make the set of components grow while the object is being taken
            // down, so destruction cannot rely on the set it started with.
            for (int index = 0; index < 8; ++index)
                Object().AddComponent<Recorder>("Extra");
        }
    };
    struct SiblingKiller : Component {
        GameObject* sibling = nullptr;
        // The sibling hangs under the same root, so it can be reached twice: from this hook and
        // from the destruction of the root. It must still go just once.
        void OnDestroy() override { DestroyImmediate(sibling); }
    };
    // Taken before the root is made, so the comparison at the end shows whether anything from this
    // test stayed behind.
    const int before = SceneObjects::ObjectCount();
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Builder>();
    GameObject& killer = GameObject::Create("Killer", &root);
    GameObject& victim = GameObject::Create("Victim", &root);
    killer.AddComponent<SiblingKiller>().sibling = &victim;
    victim.AddComponent<Builder>();

    Destroy(&root);
    run.Frames(1);
    EXPECT_TRUE(FindObjectsOfType<Marker>(true).empty());
    EXPECT_EQ(GameObject::Find("Late", true), nullptr);
    EXPECT_EQ(SceneObjects::ObjectCount(), before);
    run.Frames(2);  // The update lists must not reach what was freed.
}

TEST_F(Lifecycle, WhatIsMadeOnAnObjectDestroyedAtOnceGoesWithIt) {
    struct Marker : Component {};
    struct Mourner : Component {
        void Update() override {
            // Object() is still used after this call, which works because the memory stays until
            // the end of the frame. The orphan and the marker are made on an object that is
            // already destroyed and must not outlast it.
            DestroyImmediate(&Object());
            GameObject::Create("Orphan", &Object()).AddComponent<Marker>();
            Object().AddComponent<Marker>();
        }
    };
    GameObject::Create("Doomed").AddComponent<Mourner>();
    run.Frames(1);
    EXPECT_TRUE(FindObjectsOfType<Marker>(true).empty());
    EXPECT_EQ(GameObject::Find("Orphan", true), nullptr);
    EXPECT_EQ(SceneObjects::ObjectCount(), 0);
    run.Frames(2);  // The update lists must not reach what was freed.
}

TEST_F(Lifecycle, QuitComesBeforeDestructionAndTeardownLeavesNothing) {
    struct Manager : Component {
        void OnApplicationQuit() override { journal.push_back("quit"); }
        // A careless manager that makes itself again as it goes.
        void OnDestroy() override {
            journal.push_back("destroy");
            // Each replacement would make another as it is destroyed, so a teardown that merely
            // repeated until nothing was left would not end.
            GameObject::Create("Manager").AddComponent<Manager>();
        }
    };
    GameObject::Create("Manager").AddComponent<Manager>();
    Application::TearDown();
    // A lower bound, because replacements may write further entries. It is an ASSERT so that the
    // indexing below is not reached with too few entries.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "quit");
    EXPECT_EQ(journal[1], "destroy");
    EXPECT_TRUE(SceneObjects::Roots().empty());
    EXPECT_EQ(SceneObjects::ObjectCount(), 0);
}

TEST_F(Lifecycle, RectanglesFollowAnchorsPivotsRotationAndScale) {
    SetScreenSize(1000, 500);
    GameObject& panel = GameObject::Create("Panel");
    panel.Transform().Stretch();
    GameObject& button = GameObject::Create("Button", &panel);
    RectTransform& rect = button.Transform();
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({1, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({-10, 10});
    // The anchor is the panel's lower right corner, (1000, 0), and the offset puts the pivot at
    // (990, 10). The pivot is the button's own lower right corner, so it spans x 790 to 990 and y
    // 10 to 110, with its centre at (890, 60).
    EXPECT_EQ(rect.ScreenCenter(), Vector2(890, 60));
    EXPECT_TRUE(rect.ContainsScreenPoint({800, 20}));

    // A quarter turn about (990, 10) swaps the sides: the button now spans x 890 to 990 and y -190
    // to 10. That leaves out (800, 20) and takes in (950, -100).
    rect.SetRotation(90);
    EXPECT_FALSE(rect.ContainsScreenPoint({800, 20})) << "turned about its pivot, it now stands upright";
    EXPECT_TRUE(rect.ContainsScreenPoint({950, -100}));
    panel.Transform().SetLocalScale({0.5f, 0.5f});
    // The first corner was at x 990 after the turn. Halving the panel about its centre, x 500,
    // halves the distance of 490 to 245, which gives 745.
    EXPECT_NEAR(rect.ScreenCorners()[0].x, 745, 1e-3);
}

}  // namespace
}  // namespace Reelplot
