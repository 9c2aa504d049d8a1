// A new player's first visit, played through the player's own inputs only: walk to the purchase
// point, buy and name the club, walk in, furnish it, take a machine out again; then a second run of
// the scene finds everything where it was left.
#include <cmath>

#include "club/building/GamingClub.h"
#include "club/camera/PlayerCamera.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/machines/Machine.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "engine/ui/Text.h"
#include "tests/club/GamePlaySceneTest.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Results are checked in three places: the objects of the scene, the record in memory through
// Save() and the file on disk through SaveFile(). A step that changes only one of them is thereby
// noticed.
class ClubPlaythroughTest : public gc_test::GamePlaySceneTest {
 protected:
  bool Visible(const char* name) const {
    engine::GameObject* obj = engine::GameObject::Find(name);
    // Active together with all its parents; an object that Find does not return counts as not
    // visible.
    return obj && obj->activeInHierarchy();
  }

  // Turns the camera by dragging over the touch field until its pitch is near `pitch`.
  void PitchTo(float pitch) {
    auto* camera = engine::FindObjectOfType<PlayerCamera>();
    ASSERT_NE(camera, nullptr);
    // The drag is the missing angle divided by the degrees turned per pixel: from 10 to 35 at 0.5
    // a pixel, say, it takes 50 pixels. Starting from the current pitch lets calls follow one
    // another in any order.
    const float pixels = (pitch - camera->vertical) / camera->sensivity;
    ASSERT_TRUE(player.Drag("TouchField", {0, pixels}, 20));
    EXPECT_NEAR(camera->vertical, pitch, 0.5f);
    world.RunFor(1.0);  // the aiming offset settles and the preview follows
  }

  // The placed objects of the scene, by the id of their save entry.
  PlaceableBase* Placed(int id) const {
    // The id alone does not settle it: the name must also carry "(Clone)", the mark of an
    // instantiated copy. Null means that no such object stands in the scene.
    for (auto* p : engine::FindObjectsOfType<PlaceableBase>())
      if (p->id == id && p->gameObject().name().find("(Clone)") != std::string::npos) return p;
    return nullptr;
  }

  void ExpectEntry(const nlohmann::ordered_json& entry, const PlaceableBase& object, int categoryIndex, int objectIndex,
                   int remainingLife) {
    EXPECT_EQ(entry["id"], object.id);
    EXPECT_EQ(entry["categoryIndex"], categoryIndex);
    EXPECT_EQ(entry["objectIndex"], objectIndex);
    EXPECT_EQ(entry["remainingLife"], remainingLife);
    const Vector3 p = object.transform().position();
    const Quaternion q = object.transform().rotation();
    EXPECT_FLOAT_EQ(entry["position"]["x"].get<float>(), p.x);
    EXPECT_FLOAT_EQ(entry["position"]["y"].get<float>(), p.y);
    EXPECT_FLOAT_EQ(entry["position"]["z"].get<float>(), p.z);
    // Placed objects turn only about the vertical axis, so y and w hold the whole rotation: a yaw
    // of -45 degrees gives about -0.383 and 0.924.
    EXPECT_FLOAT_EQ(entry["rotation"]["y"].get<float>(), q.y);
    EXPECT_FLOAT_EQ(entry["rotation"]["w"].get<float>(), q.w);
  }
};

// One long story in which each part starts from the coins, ids and position that the part before
// it left, so steps cannot be moved or dropped alone. Expected coins are worked out from the
// configured prices, not written as fixed sums.
TEST_F(ClubPlaythroughTest, BuyNameFurnishAndComeBack) {
  const int startCoins = 25000;
  const int clubPrice = config.building.clubPrice;
  const auto& machines = config.categories.at(0).objectsList;
  const auto& wallObjects = config.categories.at(1).objectsList;

  StartScene();
  EXPECT_TRUE(log.Contains("Purchase Club"));
  EXPECT_EQ(SaveFile()["Coins"], startCoins) << "a new data folder gets a new save file";
  auto* ui = CustomGameplayUI::Instance();
  auto* club = GamingClub::Instance();
  ASSERT_TRUE(ui && club);
  EXPECT_EQ(ui->coinsText->text, "25000");
  EXPECT_FALSE(Visible("PurchaseClubButton"));
  EXPECT_FALSE(Visible("ClubOpenCloseTrigger"));

  // --- buy and name the club at the purchase point
  const Vector3 purchasePoint = config.building.purchaseTrigger.center;
  // Only x and z are taken from the trigger's centre; the walk stays at ground height.
  ASSERT_TRUE(player.WalkTo({purchasePoint.x, 0, purchasePoint.z}));
  ASSERT_TRUE(Visible("PurchaseClubButton"));
  ASSERT_TRUE(player.Press("PurchaseClubButton"));
  ASSERT_TRUE(Visible("ClubNameInputPanel"));
  ASSERT_TRUE(player.Type("ClubNameInputField", "Pixel Palace"));
  ASSERT_TRUE(player.Press("SaveClubNameButton"));

  EXPECT_EQ(Save().Coins, startCoins - clubPrice);
  EXPECT_EQ(ui->coinsText->text, std::to_string(startCoins - clubPrice));
  EXPECT_TRUE(club->owned);
  EXPECT_TRUE(club->opened) << "a new club opens at once";
  EXPECT_EQ(club->clubNameText->text, "Pixel Palace");
  EXPECT_FALSE(Visible("ClubNameInputPanel"));
  EXPECT_TRUE(log.Contains("Get inside your club"));
  // A snapshot of the file: it has to be read again after every step that saves.
  auto file = SaveFile();
  EXPECT_EQ(file["OwnedClub"], true);
  EXPECT_EQ(file["ClubName"], "Pixel Palace");
  EXPECT_EQ(file["Coins"], startCoins - clubPrice);
  EXPECT_TRUE(file["PlaceablesList"].empty());
  // Holds the next id to give out, not the last one given, so it starts at 0.
  EXPECT_EQ(file["LastObjectId"], 0);
  // The purchase trigger is given a second to go away.
  world.RunFor(1.0);
  EXPECT_EQ(engine::GameObject::Find("ClubPurchaseTrigger"), nullptr);

  // --- walk in through the open door
  const Vector3 inside{-6, 0, 0};
  // First to a point in front of the door, then straight in along z = 0, so that the walls are not
  // in the way.
  ASSERT_TRUE(player.WalkTo({0.5f, 0, 0}));
  ASSERT_TRUE(player.WalkTo(inside));
  EXPECT_TRUE(club->playerInside);
  ASSERT_TRUE(Visible("ObjectPlacementModeButton"));

  // --- place a machine on the floor, turned once clockwise
  ASSERT_TRUE(player.Press("ObjectPlacementModeButton"));
  ASSERT_TRUE(Visible("ObjectSelectionPanel"));
  // No category is pressed here, as the panel opens with the machines the first time.
  ASSERT_TRUE(player.PressLabelled(machines[0].name));
  EXPECT_FALSE(Visible("ObjectSelectionPanel"));
  PitchTo(35.0f);
  ASSERT_TRUE(Visible("ClockwiseRotationButton"));
  ASSERT_TRUE(player.Press("ClockwiseRotationButton"));
  // Gives the preview time to turn and to be tested for a free place before the button is looked
  // for.
  world.RunFor(0.5);
  ASSERT_TRUE(Visible("PlaceObjectButton")) << "the preview should stand free on the floor";
  ASSERT_TRUE(player.Press("PlaceObjectButton"));

  PlaceableBase* machine = Placed(0);
  ASSERT_NE(machine, nullptr);
  // Placed returns the base type; the cast shows that the first category yields a real machine.
  EXPECT_NE(dynamic_cast<Machine*>(machine), nullptr);
  EXPECT_EQ(machine->remainingLife, machines[0].life);
  // A single clockwise press ends at a yaw of -45 degrees.
  EXPECT_EQ(machine->transform().rotation(), Quaternion::Euler(0, -45, 0));
  EXPECT_NEAR(machine->transform().position().y, 0.0f, 1e-4f);
  EXPECT_EQ(Save().Coins, startCoins - clubPrice - machines[0].price);
  EXPECT_EQ(ui->coinsText->text, std::to_string(Save().Coins));
  EXPECT_FALSE(Visible("PlaceObjectButton"));
  EXPECT_TRUE(Visible("ObjectPlacementModeButton"));
  file = SaveFile();
  EXPECT_EQ(file["Coins"], Save().Coins);
  // Id 0 is now taken, so the counter stands at 1.
  EXPECT_EQ(file["LastObjectId"], 1);
  ASSERT_EQ(file["PlaceablesList"].size(), 1u);
  ExpectEntry(file["PlaceablesList"][0], *machine, 0, 0, machines[0].life);

  // --- hang a wall object on the back wall
  ASSERT_TRUE(player.Press("ObjectPlacementModeButton"));
  // The wall objects are in the second category, which has to be chosen by its label.
  ASSERT_TRUE(player.PressLabelled(config.categories[1].categoryName));
  ASSERT_TRUE(player.PressLabelled(wallObjects[0].name));
  // Nearly level, so that the aim meets the wall instead of the floor.
  PitchTo(4.0f);
  ASSERT_TRUE(Visible("PlaceObjectButton")) << "the preview should hang free on the wall";
  EXPECT_FALSE(Visible("ClockwiseRotationButton")) << "wall objects do not turn";
  ASSERT_TRUE(player.Press("PlaceObjectButton"));
  PlaceableBase* poster = Placed(1);
  ASSERT_NE(poster, nullptr);
  // The back wall faces +x: the poster's front points along +x.
  EXPECT_EQ(poster->transform().forward(), Vector3::right());
  const int coinsAfterPoster = startCoins - clubPrice - machines[0].price - wallObjects[0].price;
  EXPECT_EQ(Save().Coins, coinsAfterPoster);
  file = SaveFile();
  EXPECT_EQ(file["LastObjectId"], 2);
  ASSERT_EQ(file["PlaceablesList"].size(), 2u);
  ExpectEntry(file["PlaceablesList"][1], *poster, 1, 0, wallObjects[0].life);

  // --- take the machine out again: full refund, its entry gone, its id not given back
  PitchTo(12.0f);
  // The remove button depends on standing at the machine's trigger, so its place is read while the
  // machine still exists.
  const Vector3 machineFront = machine->transform().Find("ActionsTrigger")->position();
  // The reference turns empty when the machine is destroyed, whereas the plain pointer would
  // dangle; after the removal only the reference may be used.
  engine::Ref<PlaceableBase> machineRef = machine;
  ASSERT_TRUE(player.WalkTo({machineFront.x, 0, machineFront.z}, 0.2f));
  ASSERT_TRUE(Visible("RemoveObjectButton"));
  ASSERT_TRUE(player.Press("RemoveObjectButton"));
  // Lets the frame end, so that the destruction has taken effect before the reference is tested.
  world.Step();
  EXPECT_FALSE(machineRef);
  EXPECT_EQ(Save().Coins, coinsAfterPoster + machines[0].price);
  EXPECT_FALSE(Visible("RemoveObjectButton"));
  file = SaveFile();
  EXPECT_EQ(file["Coins"], coinsAfterPoster + machines[0].price);
  // Stays at 2 although one object is left: removal never lowers the counter.
  EXPECT_EQ(file["LastObjectId"], 2);
  ASSERT_EQ(file["PlaceablesList"].size(), 1u);
  EXPECT_EQ(file["PlaceablesList"][0]["id"], 1);

  // --- one more machine, then wear recorded on it as the machines record it
  ASSERT_TRUE(player.WalkTo(inside));
  ASSERT_TRUE(player.Press("ObjectPlacementModeButton"));
  // The last choice was a wall object, so the machines' category is now chosen explicitly.
  ASSERT_TRUE(player.PressLabelled(config.categories[0].categoryName));
  ASSERT_TRUE(player.PressLabelled(machines[2].name));
  PitchTo(35.0f);
  ASSERT_TRUE(Visible("PlaceObjectButton"));
  ASSERT_TRUE(player.Press("PlaceObjectButton"));
  PlaceableBase* desk = Placed(2);
  ASSERT_NE(desk, nullptr) << "ids are never reused: the next one is 2";
  ASSERT_EQ(Save().PlaceablesList.size(), 2u);
  // The index is a position in the list, not an id: with the first machine gone, the poster (id 1)
  // is at 0 and the desk (id 2) at 1.
  Save().PlaceablesList[1].remainingLife = 4;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
  // Copied as values, because the scene about to start has objects of its own and the pointers to
  // the old ones must not be used after that.
  const Vector3 deskPosition = desk->transform().position();
  const Quaternion deskRotation = desk->transform().rotation();
  const Vector3 posterPosition = poster->transform().position();
  const Quaternion posterRotation = poster->transform().rotation();
  const int coinsAtEnd = Save().Coins;

  // --- the next run of the game
  StartScene();
  EXPECT_TRUE(log.Contains("Get inside your club"));
  EXPECT_EQ(Save().Coins, coinsAtEnd);
  EXPECT_FALSE(GamingClub::Instance()->opened) << "every session starts closed";
  EXPECT_EQ(GamingClub::Instance()->clubNameText->text, "Pixel Palace");
  PlaceableBase* desk2 = Placed(2);
  PlaceableBase* poster2 = Placed(1);
  ASSERT_TRUE(desk2 && poster2);
  // The machine that was taken out must not return with the saved ones.
  EXPECT_EQ(Placed(0), nullptr);
  // Compared without a stated tolerance: saving and loading must not shift an object.
  EXPECT_EQ(desk2->transform().position(), deskPosition);
  EXPECT_EQ(desk2->transform().rotation(), deskRotation);
  // The wear written above, not the full life from the catalogue, has to come back.
  EXPECT_EQ(desk2->remainingLife, 4);
  EXPECT_EQ(poster2->transform().position(), posterPosition);
  EXPECT_EQ(poster2->transform().rotation(), posterRotation);
  EXPECT_EQ(poster2->remainingLife, wallObjects[0].life);
}

}  // namespace
