/*
 * Builds simulated ad panels as plain UI nodes under one overlay canvas, which is created on first
 * use and kept across scene loads. Each panel is found by its name under that root: showing one
 * first removes the panel of the same name, and hiding one looks the name up again, so hiding
 * something absent does nothing. The two full-screen ads share one frame and displace each other,
 * while the banner and the consent panel live independently. Button taps go straight to the
 * callbacks handed in. The rewarded panel also depends on a stored video length, against which
 * later countdown updates measure progress.
 */
#include "platform/sdk/AdOverlay.h"

#include "platform/device/Device.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

const Color kScrim{0.10f, 0.06f, 0.14f, 0.96f};
const Color kPanel{1, 1, 1, 0.94f};
const Color kBannerColor{0.55f, 0.42f, 1.0f, 1};
const Color kPrimary{1.0f, 0.37f, 0.64f, 1};
const Color kInk{0.35f, 0.16f, 0.29f, 1};
const Color kTrack{1.0f, 0.83f, 0.90f, 1};
const Color kWhite{1, 1, 1, 1};
// Used both by the canvas in Root and by BannerHeightPixels. The two must agree, or the reported
// banner height stops matching the strip on screen.
const Vector2 kReference{720, 1280};

Handle<Node> gRoot;
// Length of the current rewarded video in seconds, the divisor for the progress bar. Zero or less
// makes SetCountdown show a full bar.
double gVideoSeconds = 0;

// Returns the live overlay root or builds a new one. A root already marked for destruction still
// exists until the frame ends, so it is refused here; panels attached to it would vanish with it.
Node* Root() {
    if (Node* root = gRoot.Get(); root && !root->IsPendingDestroy()) return root;
    Node* root = Node::Create("AdOverlay");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SortingOrder = AdOverlay::SortingOrder;
    canvas->ReferenceResolution = kReference;
    canvas->MatchWidthOrHeight = AdOverlay::CanvasMatch;
    SceneManager::DontDestroyOnLoad(root);
    gRoot = root;
    return root;
}

// A child rectangle between two anchors (fractions of the parent) with a margin in canvas units.
RectTransform* Place(Node* node, Vector2 anchorMin, Vector2 anchorMax, Vector2 size = {},
                     Vector2 position = {}) {
    auto* rect = node->GetComponent<RectTransform>();
    // Reuses a RectTransform the node already has, so the same node can be placed again.
    if (!rect) rect = node->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    // The size adds to the span between the anchors. With equal anchors it is the full size; with
    // anchors 0 to 1 across a 600-unit card, -40 gives a width of 560, 20 units free on each side.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Stretches a coloured image over the whole parent: anchors at opposite corners and no extra size.
Node* Panel(Node* parent, const std::string& name, const Color& color) {
    Node* node = Node::Create(name, parent);
    Place(node, {0, 0}, {1, 1});
    node->AddComponent<Image>()->SetColor(color);
    return node;
}

Text* Label(Node* parent, const std::string& name, std::string text, int fontSize, const Color& color,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 size = {}, Vector2 position = {}) {
    Node* node = Node::Create(name, parent);
    Place(node, anchorMin, anchorMax, size, position);
    auto* label = node->AddComponent<Text>();
    label->SetText(std::move(text));
    label->FontSize = fontSize;
    label->Alignment = TextAnchor::MiddleCenter;
    label->SetColor(color);
    // Text takes no pointer events, so a tap on a caption reaches the button behind it.
    label->RaycastTarget = false;
    return label;
}

// Uses one anchor point for both corners, so size is the button's real size and position is the
// offset from that point to its centre.
Node* PillButton(Node* parent, const std::string& name, std::string text, Vector2 anchor, Vector2 size,
                 Vector2 position, std::function<void()> onClick) {
    Node* node = Node::Create(name, parent);
    Place(node, anchor, anchor, size, position);
    node->AddComponent<Image>()->SetColor(kPrimary);
    node->AddComponent<Button>()->OnClick.AddListener(std::move(onClick));
    Label(node, "Text", std::move(text), 40, kWhite, {0, 0}, {1, 1});
    return node;
}

// Destruction waits for the end of the frame: the old panel gives up its name and its place at once.
void Remove(const char* name) {
    // Reads the handle instead of calling Root, so hiding a panel does not create an overlay just
    // to search it.
    Node* root = gRoot.Get();
    Node* node = root ? root->Find(name) : nullptr;
    if (!node) return;
    node->SetName("Closed");
    node->SetActive(false);
    SceneManager::Destroy(node);
}

// A full-screen ad: the scrim over the game, a card with the network's name and what the ad is.
Node* FullScreen(const char* name, std::string_view network, const std::string& title) {
    // Both names are cleared whichever ad is coming, so at most one full-screen ad is up.
    Remove("Interstitial");
    Remove("Rewarded");
    Node* screen = Panel(Root(), name, kScrim);
    Node* card = Node::Create("Card", screen);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 700}, {0, 40});
    card->AddComponent<Image>()->SetColor(kPanel);
    // Both lines hang from the card's top edge. The title is 90 high with its centre 90 below the
    // edge, so it covers 45 to 135; the network line covers 140 to 200, just beneath it.
    Label(card, "Title", title, 56, kInk, {0, 1}, {1, 1}, {-40, 90}, {0, -90});
    Label(card, "Network", "Test ad · " + std::string(network), 32, kInk, {0, 1}, {1, 1}, {-40, 60},
          {0, -170});
    return screen;
}

}  // namespace

void AdOverlay::ShowBanner(bool atBottom) {
    Remove("Banner");
    const float edge = atBottom ? 0.0f : 1.0f;
    Node* banner = Node::Create("Banner", Root());
    // The strip spans the parent's width, and its centre is moved inwards by half its height. At
    // the bottom that is +50, covering 0 to 100 units above the edge; at the top it is -50.
    Place(banner, {0, edge}, {1, edge}, {0, BannerHeight}, {0, (atBottom ? 0.5f : -0.5f) * BannerHeight});
    auto* image = banner->AddComponent<Image>();
    image->SetColor(kBannerColor);
    Label(banner, "Text", "Test ad · banner", 36, kWhite, {0, 0}, {1, 1});
}

// Works from the screen size alone, so the height is available even when no banner is shown.
float AdOverlay::BannerHeightPixels() {
    const Vector2 screen(static_cast<float>(Device::ScreenWidth()),
                         static_cast<float>(Device::ScreenHeight()));
    return BannerHeight * Canvas::ScaleFactorFor(screen, kReference, CanvasMatch);
}

void AdOverlay::HideBanner() {
    Remove("Banner");
}

void AdOverlay::ShowInterstitial(std::string_view network, std::function<void()> onClose) {
    Node* screen = FullScreen("Interstitial", network, "Interstitial ad");
    Node* card = screen->Find("Card");
    Label(card, "Body", "Tap Close to return to the game", 36, kInk, {0, 0.5f}, {1, 0.5f}, {-40, 120});
    // The button hangs from the screen, not the card. On a 1280-unit-high canvas it covers 125 to
    // 235 while the card starts at 330, so they do not overlap. A tap only runs onClose; the panel
    // itself is taken down by HideFullScreen.
    PillButton(screen, "Close", "Close", {0.5f, 0}, {320, 110}, {0, 180}, std::move(onClose));
}

void AdOverlay::ShowRewarded(std::string_view network, double seconds, std::function<void()> onClose) {
    Node* screen = FullScreen("Rewarded", network, "Rewarded video");
    Node* card = screen->Find("Card");
    // Countdown and hint start empty because the SetCountdown call at the end fills them. It finds
    // them by node path, so these names must match the ones used there.
    Label(card, "Countdown", "", 120, kPrimary, {0, 0.5f}, {1, 0.5f}, {-40, 160}, {0, -20});
    Label(card, "Hint", "", 32, kInk, {0, 0}, {1, 0}, {-40, 80}, {0, 90});
    // The video's progress, so the player sees it play even when a second passes slowly.
    Node* track = Node::Create("Track", card);
    Place(track, {0.5f, 0}, {0.5f, 0}, {480, 24}, {0, 170});
    track->AddComponent<Image>()->SetColor(kTrack);
    Node* progress = Node::Create("Progress", track);
    Place(progress, {0, 0}, {1, 1});
    auto* fill = progress->AddComponent<Image>();
    fill->SetColor(kPrimary);
    // The image keeps the full size of the track and the fill amount decides how much of it is
    // drawn, so progress needs no layout change.
    fill->Type = Image::ImageType::Filled;
    fill->FillMethod = Image::FillMethodKind::Horizontal;
    PillButton(screen, "Close", "Close", {0.5f, 0}, {320, 110}, {0, 180}, std::move(onClose));
    // Must be set before SetCountdown, which would otherwise measure this video against the
    // previous one's length.
    gVideoSeconds = seconds;
    SetCountdown(seconds);
}

void AdOverlay::SetCountdown(double secondsLeft) {
    Node* root = gRoot.Get();
    Node* screen = root ? root->Find("Rewarded") : nullptr;
    if (!screen) return;
    if (Node* node = screen->Find("Card/Countdown"))
        if (auto* text = node->GetComponent<Text>())
            text->SetText(secondsLeft > 0 ? std::to_string(static_cast<int>(std::ceil(secondsLeft)))
                                          : "Done");
    if (Node* node = screen->Find("Card/Track/Progress"))
        if (auto* fill = node->GetComponent<Image>())
            fill->SetFillAmount(gVideoSeconds > 0 ? static_cast<float>(1 - secondsLeft / gVideoSeconds) : 1);
    if (Node* node = screen->Find("Card/Hint"))
        if (auto* text = node->GetComponent<Text>())
            text->SetText(secondsLeft > 0 ? "Closing now gives no reward" : "Reward earned! Close the ad");
}

// Callers need not know which kind of ad is up. The banner and the consent panel stay.
void AdOverlay::HideFullScreen() {
    Remove("Interstitial");
    Remove("Rewarded");
}

void AdOverlay::ShowConsent(std::function<void()> onAccept) {
    Remove("Consent");
    Node* screen = Panel(Root(), "Consent", kScrim);
    Node* card = Node::Create("Card", screen);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {620, 760});
    card->AddComponent<Image>()->SetColor(kPanel);
    Label(card, "Title", "Your privacy", 56, kInk, {0, 1}, {1, 1}, {-40, 90}, {0, -90});
    // The text box is 360 high with its centre 20 above the card's middle, covering 220 to 580 of
    // the card's 760 units. The button below it ends at 165.
    Label(card, "Body",
          "We and our partners use data to show ads and to understand how the game is played. You can "
          "change your choice at any time in the settings.",
          34, kInk, {0, 0.5f}, {1, 0.5f}, {-80, 360}, {0, 20});
    PillButton(card, "Accept", "Accept", {0.5f, 0}, {360, 110}, {0, 110}, std::move(onAccept));
}

void AdOverlay::HideConsent() {
    Remove("Consent");
}

void AdOverlay::Clear() {
    if (Node* root = gRoot.Get()) SceneManager::Destroy(root);
    // Destruction is deferred, so the handle is dropped at once; otherwise Remove and SetCountdown
    // could still reach the old panels during this frame.
    gRoot.Reset();
}

}  // namespace platform
