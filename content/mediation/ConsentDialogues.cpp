/*
 * Registers two prefabs for the privacy consent dialogue, one per screen orientation, both made by
 * the same builder. Dialogue returns a prefab whose function runs when the prefab is instantiated;
 * it adds the ConsentDialogue component, a scaled canvas and a modal box, then connects four
 * buttons to the component. The orientations differ only in reference resolution and box size,
 * from which most positions and widths are worked out.
 */
#include "content/mediation/ConsentDialogues.h"

#include "content/level/LevelWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mediation/ConsentDialogue.h"
#include "mediation/VT_PrivacyConsent.h"

namespace content {
namespace {

namespace w = level::widgets;
using PelkoLabs::Vantor::ConsentDialogue;
using PelkoLabs::Vantor::VT_PrivacyConsent;

constexpr const char* kBody =
    "We and our partners use data from this device to show ads that fit your interests. Accept to allow "
    "personalised ads; close to see ads that are not personalised. You can come back to this choice from "
    "the main menu's privacy button.";

// The sizes are captured by value because the function outlives this call; references to the
// parameters would dangle by the time a dialogue is built.
engine::Prefab Dialogue(const char* name, engine::Vector2 reference, engine::Vector2 box) {
  return {name, [reference, box](engine::GameObject& root) {
            auto* consent = root.AddComponent<ConsentDialogue>();
            auto* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", &root.transform());
            auto* canvas = canvasObj->AddComponent<engine::Canvas>();
            canvas->sortingOrder = 950;  // above the game and its ads, below the scene fades
            auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
            scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution(reference);
            // Halfway between matching width and matching height, so neither side alone decides
            // the scale when the screen's shape differs from the reference.
            scaler->SetMatchWidthOrHeight(0.5f);
            engine::Transform* inner = nullptr;
            // Modal sets inner to the centred box. Everything below is parented to it and so is
            // placed relative to the box, not the screen.
            w::Modal(&canvasObj->transform(), "ConsentBackdrop", box, &inner);
            w::Label(inner, "ConsentTitle", "Your privacy", 34, w::kTop, {0, -45}, {box.x - 60, 50});
            // Spans 50 below to 120 above the box's centre. In the landscape box, 480 high, that
            // lies between the title's lower edge at 170 and the upper buttons' top at -90.
            engine::Text* body = w::Label(inner, "ConsentBody", kBody, 22, w::kCenter, {0, 35}, {box.x - 80, 170});
            body->alignment = engine::TextAnchor::MiddleLeft;
            // Height of the lower button row, 50 above the box's bottom edge and measured from its
            // centre: -190 for the 480 high box, -260 for the 620 high one. The upper row sits 75
            // higher.
            const float row = -box.y * 0.5f + 50;
            // Two columns a quarter of the width either side of the centre. In a 760 wide box the
            // centres are at -190 and 190 and each button is 319.2 wide, which leaves a gap of
            // 60.8 between them.
            w::MakeButton(inner, "ConsentPrivacyButton", "Privacy Policy", w::kCenter, {-box.x * 0.25f, row + 75},
                          {box.x * 0.42f, 50}, {0.25f, 0.25f, 0.32f, 0.95f})
                ->onClick.AddPersistentListener(consent, &ConsentDialogue::OpenPrivacyURL);
            w::MakeButton(inner, "ConsentTermsButton", "Terms of Service", w::kCenter, {box.x * 0.25f, row + 75},
                          {box.x * 0.42f, 50}, {0.25f, 0.25f, 0.32f, 0.95f})
                ->onClick.AddPersistentListener(consent, &ConsentDialogue::OpenTermsofServiceURL);
            w::MakeButton(inner, "ConsentCloseButton", "Close", w::kCenter, {-box.x * 0.25f, row}, {box.x * 0.42f, 56},
                          {0.35f, 0.35f, 0.4f, 0.95f})
                ->onClick.AddPersistentListener(consent, &ConsentDialogue::CloseConsentDialogue);
            w::MakeButton(inner, "ConsentAcceptButton", "Accept", w::kCenter, {box.x * 0.25f, row},
                          {box.x * 0.42f, 56}, {0.16f, 0.6f, 0.3f, 0.95f})
                ->onClick.AddPersistentListener(consent, &ConsentDialogue::AcceptConsentStatus);
          }};
}

}  // namespace

// The keys are VT_PrivacyConsent's own constants, so both sides share the same resource paths. The
// portrait box is narrower and taller, leaving 40 units free on each side of the 720 wide
// reference.
void RegisterConsentDialogues() {
  engine::Resources::RegisterPrefab(VT_PrivacyConsent::kLandscapeDialogue,
                                    Dialogue("Consent-Dialogue (Landscape)", {1280, 720}, {760, 480}));
  engine::Resources::RegisterPrefab(VT_PrivacyConsent::kPortraitDialogue,
                                    Dialogue("Consent-Dialogue (Portrait)", {720, 1280}, {640, 620}));
}

}  // namespace content
