/*
 * Fills the table of consent-dialog texts, keyed "@1001" to "@1025", the first time the table is
 * looked up. AddRows hands each key and text to a small helper that appends one row, and the
 * registry keeps the rows in the order written. The two blocks of policy links are joined at
 * compile time and stored as ordinary rows, one for Android and one for the other platforms. Both
 * are in every build, so choosing between them is left to whoever reads the table.
 */
#include "core/tables/GDPRTemplate.h"

namespace {

// Each policy address is a link whose id and visible text are the same address, one per line, so the
// link check can compare them with the partner list of the configuration server.
#define POLICY_LINK(address) "<link=" address ">" address "</link>"

// The macro works by joining neighbouring literals, so its argument must itself be a literal, and
// the ten links become one string. A newline stands between links, none after the last.
constexpr const char* AndroidPolicyLinks =
    POLICY_LINK("https://www.applovin.com/privacy/") "\n"
    POLICY_LINK("https://policies.google.com/privacy") "\n"
    POLICY_LINK("https://www.facebook.com/about/privacy/") "\n"
    POLICY_LINK("https://unity.com/legal/privacy-policy") "\n"
    POLICY_LINK("https://www.is.com/privacy-policy/") "\n"
    POLICY_LINK("https://liftoff.io/privacy-policy/") "\n"
    POLICY_LINK("https://www.mintegral.com/en/privacy/") "\n"
    POLICY_LINK("https://www.pangleglobal.com/privacy") "\n"
    POLICY_LINK("https://www.inmobi.com/privacy-policy/") "\n"
    POLICY_LINK("https://www.adjust.com/terms/privacy-policy/");

// Seven links: the Android list without its seventh, eighth and ninth. An address found in both
// lists has to be changed in both.
constexpr const char* OtherPlatformPolicyLinks =
    POLICY_LINK("https://www.applovin.com/privacy/") "\n"
    POLICY_LINK("https://policies.google.com/privacy") "\n"
    POLICY_LINK("https://www.facebook.com/about/privacy/") "\n"
    POLICY_LINK("https://unity.com/legal/privacy-policy") "\n"
    POLICY_LINK("https://www.is.com/privacy-policy/") "\n"
    POLICY_LINK("https://liftoff.io/privacy-policy/") "\n"
    POLICY_LINK("https://www.adjust.com/terms/privacy-policy/");

#undef POLICY_LINK

}  // namespace

void GDPRTemplate::AddRows(TemplateRegistry<GDPRTemplate>& rows) {
    // The leading {} stands for the base class TemplateTable, which aggregate initialisation
    // counts before the row's own fields.
    auto add = [&rows](const char* key, const char* text) { rows.Add({{}, key, text}); };

    add("@1001", "Frondle cares about your privacy");
    // Split literals join with nothing between them, so the space that ends "game is " is needed
    // before "played".
    add("@1002",
        "To keep Frondle free, we work with partners who show ads and help us understand how the game is "
        "played. With your permission, they may use data from your device to show ads that suit you.");
    add("@1003", "Awesome! I support that!");
    add("@1004", "Manage Data Settings");
    add("@1005", "How we use your data");
    add("@1006", "With your consent, Frondle and its partners may:");
    add("@1007", "• Show you ads that match your interests, so the game can stay free.");
    add("@1008", "• Measure how the game is played, to fix problems and make levels more fun.");
    add("@1009", "• Keep your progress and settings working on your device.");
    add("@1010", "Next");
    add("@1011", "You are in control. Switch off anything you do not want us to use.");
    add("@1012", "Analytics & Support");
    add("@1013", "Adjust, Facebook");
    add("@1014", "Advertising");
    add("@1015",
        "AppLovin, Google AdMob, Meta Audience Network, Unity Ads, ironSource, Liftoff, Mintegral, "
        "Pangle, InMobi");
    add("@1016", "Our partners' privacy policies:");
    add("@1017", AndroidPolicyLinks);
    add("@1018", "Accept");
    add("@1019", "Back");
    add("@1020",
        "<color=red>Are you sure?</color> Without your consent you will still see ads, but they will not be "
        "relevant to you, and we will not be able to improve the game from how it is played.");
    add("@1021", "Let me fix my settings");
    add("@1022", "I understand");
    add("@1023", "You can change your choice at any time in the game's settings.");
    add("@1024", OtherPlatformPolicyLinks);
    add("@1025", "");
}
