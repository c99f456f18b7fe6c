// Outfits fitted onto a fighter and onto a menu figure, read from content as the game's outfit
// catalogue is.
#include "FighterRig.h"
#include "combat/AddOutfitStickMan.h"
#include "combat/Helmet.h"
#include "combat/OufitController.h"
#include "platform/Log.h"
#include "platform/render/ShapeRenderer.h"

namespace kelvo::test {
namespace {

// Fits one outfit, built from this JSON, onto a fighter and checks where the pieces hang, what
// colour the body takes and what remains after release or destruction. MakeDressableFighter builds
// the wearer, Dress instantiates the outfit under it, and SetOutfit or SetOutfitUI then moves the
// pieces from the outfit's node to the body parts. Helmet, health, release and destruction are
// tried on an outfit already fitted. The tests pick pieces by their index in outfitParts, so
// reordering that list changes what they check.
constexpr const char* kKnight = R"({
  "name": "Knight",
  "components": [{
    "type": "OufitController", "nameOutfit": "Knight", "idAnim": "set3",
    "skin": [0.5, 0.4, 0.3, 1], "hpAdded": 3, "hpUpgraded": 0.5, "costUpgrade": 200,
    "outfitParts": [
      {"bodyPart_StickMan": "Torso", "bodyPart": "Mail", "sprite": "Mail"},
      {"bodyPart_StickMan": "Head", "bodyPart": "Hood", "sprite": "Hood"},
      {"bodyPart_StickMan": 0, "bodyPart": "Helm", "sprite": "Helm"},
      {"bodyPart_StickMan": "Head", "bodyPart": "Plume"},
      {"bodyPart_StickMan": "L_Foot", "bodyPart": "Boot", "sprite": "Boot"}
    ]}],
  "children": [
    {"name": "Mail", "position": [0, 0.1], "components": [{"type": "TestShape"}]},
    {"name": "Hood", "components": [{"type": "TestShape"}]},
    {"name": "Helm", "position": [0, 0.3],
     "components": [{"type": "TestShape"}, {"type": "TestBody", "gravityScale": 0},
                    {"type": "Helmet", "countBlockArrow": 2}]},
    {"name": "Plume", "components": [{"type": "TestBody", "gravityScale": 0}]},
    {"name": "Boot", "components": [{"type": "TestShape"}]}
  ]
})";

class OutfitTest : public FighterTest {
protected:
    AddOutfitStickMan* look = nullptr;

    // A fighter whose body parts each carry a sprite that takes the skin colour.
    TestFighter* MakeDressableFighter() {
        TestFighter* f = MakeFighter({.at = {-6, 0}, .dirFire = DirectionFire::Right});
        look = f->node->AddComponent<AddOutfitStickMan>();
        for (const Handle<Rigidbody2D>& part : f->bodyPart) {
            look->body.push_back(part->node);
            auto* sprite = part->node->AddComponent<ShapeRenderer>();
            // The torso's sprite has a field of its own, so tinting only spriteBody would leave
            // the torso in its old colour.
            if (part->node->name == "Torso")
                look->torsoSprite = sprite;
            else
                look->spriteBody.push_back(sprite);
        }
        return f;
    }

    OufitController* Dress(Node* wearer) {
        TemplatePtr t = Template::FromJson(nlohmann::json::parse(kKnight));
        // EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        auto* outfit = t->Instantiate(wearer)->GetComponent<OufitController>();
        // Linked here so that the wearer is known before a test calls a fitting method.
        outfit->stickMan = wearer;
        return outfit;
    }
};

TEST_F(OutfitTest, FittingHangsEachPieceOnItsBodyPartAndTintsTheBody) {
    TestFighter* f = MakeDressableFighter();
    OufitController* outfit = Dress(f->node);
    EXPECT_EQ(outfit->nameOutfit, "Knight");
    EXPECT_EQ(outfit->idAnim, "set3");
    EXPECT_EQ(outfit->costUpgrade, 200);
    EXPECT_FLOAT_EQ(outfit->hpUpgraded, 0.5f);
    // ASSERT, since the indexing below would run past a shorter list.
    ASSERT_EQ(outfit->outfitParts.size(), 5u);
    outfit->SetOutfit();

    Node* body = f->FirstChild();
    Node* mail = outfit->outfitParts[0].bodyPart.Get();
    EXPECT_EQ(mail->Parent(), body->Find("Torso"));
    // The 0.1 from the content is now measured from the torso. Reparenting that kept the world
    // position would have rewritten this local value.
    EXPECT_EQ(mail->transform.localPosition, Vec3(0, 0.1f, 0))
        << "pieces keep their pose on the part";
    // This entry gives its body part as the number 0 instead of a name, so landing on the head
    // shows that both forms are read.
    EXPECT_EQ(outfit->outfitParts[2].bodyPart->Parent(), body->Find("Head"));
    EXPECT_EQ(outfit->outfitParts[4].bodyPart->Parent(), body->Find("L_Foot"));
    const Color skin{0.5f, 0.4f, 0.3f, 1};
    EXPECT_EQ(look->torsoSprite->color, skin);
    for (const Handle<ShapeRenderer>& sprite : look->spriteBody) EXPECT_EQ(sprite->color, skin);

    // A piece on the part follows it.
    body->Find("Torso")->transform.localPosition.y += 1;
    EXPECT_NEAR(mail->transform.GetPosition().y,
                body->Find("Torso")->transform.GetPosition().y + 0.1f, 1e-5);
}

TEST_F(OutfitTest, TheFirstHeadPieceWithABodyIsTheHelmetAndTheOutfitAddsHealth) {
    TestFighter* f = MakeDressableFighter();
    OufitController* outfit = Dress(f->node);
    outfit->SetOutfit();
    outfit->AddHelmet();
    outfit->AddHp();
    Node* helm = outfit->outfitParts[2].bodyPart.Get();
    // Going through the list in order, index 0 belongs to the torso, index 1 is on the head
    // without a rigidbody, and index 2 is the first to meet both conditions.
    EXPECT_EQ(f->helmet.Get(), helm) << "the hood has no body, the plume comes later";
    auto* helmet = helm->GetComponent<Helmet>();
    EXPECT_EQ(helmet->stickMan.Get(), f);
    EXPECT_EQ(helmet->countBlockArrow, 2);
    // The 13 includes the outfit's hpAdded of 3 and no fraction from hpUpgraded, which is 0.5.
    EXPECT_FLOAT_EQ(f->hp, 13);
}

TEST_F(OutfitTest, ReleasedPiecesStayWhereTheyAreAndNoLongerFollowTheBody) {
    TestFighter* f = MakeDressableFighter();
    OufitController* outfit = Dress(f->node);
    outfit->SetOutfit();
    Node* helm = outfit->outfitParts[2].bodyPart.Get();
    const Vec3 before = helm->transform.GetPosition();
    outfit->ReleaseOutfit();
    // Released pieces hang under the fighter's root, not under the outfit's node where they began.
    // Fitting keeps the local pose; release keeps the world position.
    EXPECT_EQ(helm->Parent(), f->node);
    EXPECT_NEAR(helm->transform.GetPosition().x, before.x, 1e-5);
    EXPECT_NEAR(helm->transform.GetPosition().y, before.y, 1e-5);
    f->FirstChild()->Find("Head")->transform.localPosition.y += 2;
    EXPECT_NEAR(helm->transform.GetPosition().y, before.y, 1e-5);
}

TEST_F(OutfitTest, MenuFigureDrawsThePiecesOnTheUiLayerAndCanHideAndDropThem) {
    TestFighter* figure = MakeDressableFighter();
    OufitController* outfit = Dress(figure->node);
    // SetOutfitUI adds its argument to the order a piece already has: 10 + 2 = 12 for this one,
    // while the hood stays at 10. The pieces thus keep their stacking among themselves.
    outfit->outfitParts[0].sprite->orderInLayer = 2;
    outfit->SetOutfitUI(10);
    // The plume's entry names no sprite, so its handle is empty and the loop must skip it.
    for (const OutfitPart& part : outfit->outfitParts)
        if (Drawable* sprite = part.sprite.Get()) {
            EXPECT_EQ(sprite->sortingLayer, "UI");
        }
    EXPECT_EQ(outfit->outfitParts[0].sprite->orderInLayer, 12);
    EXPECT_EQ(outfit->outfitParts[1].sprite->orderInLayer, 10);

    outfit->DeactiveOutfitUI();
    // The pieces now hang on the body, so each has to be switched off itself; hiding the outfit's
    // node would not reach them.
    for (const OutfitPart& part : outfit->outfitParts) EXPECT_FALSE(part.bodyPart->ActiveSelf());

    // Handles are taken before the destruction because the raw outfit pointer must not be used
    // after it, while a handle to a destroyed node tests false.
    Handle<Node> outfitNode = outfit->node;
    Handle<Node> mail = outfit->outfitParts[0].bodyPart;
    outfit->DestroyOutfit();
    harness.Step();
    EXPECT_FALSE(outfitNode);
    EXPECT_FALSE(mail) << "pieces hung on the figure go with the outfit";
    EXPECT_TRUE(figure->FirstChild()->Find("Torso"));
}

TEST_F(OutfitTest, ContentNamingNoBodyPartFailsToLoad) {
    // The cases are an unknown name, the number 12, which is one past the last of twelve parts
    // counted from 0, an entry with the key "piece" in place of "bodyPart", and an object where a
    // list is expected.
    for (const char* parts :
         {R"([{"bodyPart_StickMan": "Hat", "bodyPart": ""}])", R"([{"bodyPart_StickMan": 12}])",
          R"([{"bodyPart_StickMan": "Head", "piece": ""}])", R"({"bodyPart_StickMan": "Head"})"}) {
        // The nested braces make components an array holding one object, which the [0] below
        // relies on.
        nlohmann::json desc = {{"components", {{{"type", "OufitController"}}}}};
        desc["components"][0]["outfitParts"] = nlohmann::json::parse(parts);
        TemplatePtr t = Template::FromJson(desc);
        EXPECT_FALSE(t->Ok()) << parts;
        ASSERT_FALSE(t->Errors().empty());
        // The message has to name the field, so that whoever edits the content can find the bad
        // entry.
        EXPECT_NE(t->Errors().front().find("outfitParts"), std::string::npos)
            << t->Errors().front();
    }
}

TEST_F(OutfitTest, AFigureWithoutBodyNodesWearsNothing) {
    // Unlike MakeDressableFighter, this adds no AddOutfitStickMan, so there is no list of body
    // nodes to hang pieces on. SetOutfit then logs the outfit's name and leaves the pieces under
    // the outfit's node.
    TestFighter* f = MakeFighter();
    OufitController* outfit = Dress(f->node);
    Log::StartCapture();
    outfit->SetOutfit();
    EXPECT_TRUE(Log::CapturedContains("Knight"));
    Log::StopCapture();
    EXPECT_EQ(outfit->outfitParts[0].bodyPart->Parent(), outfit->node);
}

}  // namespace
}  // namespace kelvo::test
