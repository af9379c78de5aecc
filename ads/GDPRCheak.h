#pragma once
// A development check: compares the partners' privacy-policy links of the consent texts with the partner
// list the configuration server publishes, and logs every difference. It changes nothing.
//
// Main thread only.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class GDPRCheak : public platform::Component {
public:
    /// Where the server lists its partners, before the platform name; empty: the configuration server's
    /// consent endpoint.
    std::string URL;
    /// Every server address, concatenated.
    std::string serverLink;
    /// The "data" array of the reply.
    nlohmann::json list = nlohmann::json::array();

    static constexpr std::string_view ConsentPath = "/gdpr/partners?platform=";
    static constexpr std::string_view Platform = "android";

    void OnEnable() override;

    /// Logs the server's addresses the local text lacks, and collects them into serverLink.
    void CheakServerLink(const std::string& text);
    /// Logs the local link addresses the server no longer lists.
    void CheakLocalLink(std::string text) const;

private:
    platform::Routine Check();
    bool started_ = false;
};
