/*
 * Downloads the partner list and compares its links with the consent texts in both directions,
 * with the log as its only result. OnEnable completes the address and starts Check, which
 * validates the reply in steps and stops at the first failure. CheakServerLink must run before
 * CheakLocalLink, because it gathers the addresses in serverLink that the second one searches.
 */
#include "ads/GDPRCheak.h"

#include "content/ContentSettings.h"
#include "core/tables/GDPRTemplate.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Wait.h"
#include "platform/scene/SceneManager.h"

using platform::Log;

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text that is empty or all whitespace has no first character to keep, and gives "".
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string TextOf(const char* key) {
    // A missing row counts as empty text, so the other text is still checked.
    const GDPRTemplate* row = GDPRTemplate::Tem(key);
    return row ? row->text : "";
}

// The reply's field as text (a number is written out, anything else is empty).
std::string FieldText(const nlohmann::json& reply, const char* name) {
    auto found = reply.find(name);
    if (found == reply.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return "";
}

}  // namespace

void GDPRCheak::OnEnable() {
    if (started_) return;
    // Also keeps the platform name from being appended to URL again on a later enable.
    started_ = true;
    if (URL.empty()) URL = ContentSettings::ConfigServerUrl() + std::string(ConsentPath);
    // Added to a configured URL as well, so that must end where the name belongs, for example in
    // "platform=".
    URL += Platform;
    // The request may outlast the scene it was started in.
    platform::SceneManager::DontDestroyOnLoad(GetNode());
    StartCoroutine(Check());
}

platform::Routine GDPRCheak::Check() {
    platform::HttpRequestDef request;
    request.Url = URL;
    request.TimeoutMs = 15000;
    std::shared_ptr<platform::HttpRequest> answer = platform::HttpRequest::Send(std::move(request));
    co_await platform::Wait::For(answer);
    if (!answer->Error().empty()) {
        Log::Error("url : " + URL + " ------------Post error is :" + answer->Error());
        co_return;
    }
    const std::string body = answer->Text();
    Log::Info("GDPRCheak: {}", body);
    std::string error = "not an object";
    const std::optional<nlohmann::json> parsed = platform::JsonParser::Parse(body, &error);
    if (!parsed || !parsed->is_object()) {
        Log::Error("GDPRCheak: the reply of {} is not a JSON object ({}); nothing was checked", URL, error);
        co_return;
    }
    const nlohmann::json& reply = *parsed;
    const std::string code = FieldText(reply, "code");
    const std::string message = FieldText(reply, "message");
    if (code != "200" || message != "SUCCESS") {
        Log::Error("code : " + code + ",message : " + message);
        co_return;
    }
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) {
        Log::Error("GDPRCheak: the reply of {} has no \"data\" list; nothing was checked", URL);
        co_return;
    }
    list = *data;
    // The two texts are searched as one, so a partner's link may stand in either.
    const std::string text = TextOf("@1017") + TextOf("@1025");
    if (!text.empty()) {
        CheakServerLink(text);
        CheakLocalLink(text);
    }
    Log::Info("<color=red>GDPR链接检测完毕!</color>");
}

void GDPRCheak::CheakServerLink(const std::string& text) {
    for (const nlohmann::json& entry : list) {
        // For an entry that is not an object, end() is only a placeholder; the test below rejects
        // the entry before url is looked at.
        auto url = entry.is_object() ? entry.find("url") : entry.end();
        if (!entry.is_object() || url == entry.end() || !url->is_string()) {
            Log::Error("GDPRCheak: a partner entry has no \"url\" text: {}", entry.dump());
            continue;
        }
        const std::string address = Trim(url->get<std::string>());
        serverLink += address;
        // A substring search: "x/privacy" also counts as present when the text has "x/privacy/".
        if (text.find(address) == std::string::npos)
            Log::Error("<color=red>GDPR缺少链接:" + address + "</color>");
    }
}

// Takes its own copy of the text, because each pass cuts the markers it has handled. The loop ends
// when either marker is missing, so an unpaired one is ignored.
void GDPRCheak::CheakLocalLink(std::string text) const {
    constexpr std::string_view kOpen = "link=";
    constexpr std::string_view kClose = "</link>";
    while (true) {
        const auto open = text.find(kOpen);
        const auto close = text.find(kClose);
        if (open == std::string::npos || close == std::string::npos) return;
        const auto start = open + kOpen.size();
        // From "link=x/p/>N</link>" this takes "x/p/>N"; the steps below cut it at '>' and drop
        // the final slash, leaving "x/p". If the closing marker comes first, the address is empty,
        // which find matches at once, so nothing is logged.
        std::string address = start <= close ? text.substr(start, close - start) : std::string();
        if (auto end = address.find('>'); end != std::string::npos) address.resize(end);
        address = Trim(address);
        if (!address.empty() && address.back() == '/') address.pop_back();
        // Both markers go, so the next search finds the next pair.
        if (close > open) {
            // The later marker is cut first, so the position of the earlier one stays valid.
            // Removing four characters, "</li", is enough to stop the closing marker from matching
            // again.
            text.erase(close, 4);
            text.erase(open, kOpen.size());
        } else {
            text.erase(open, kOpen.size());
            text.erase(close, 4);
        }
        if (serverLink.find(address) == std::string::npos)
            Log::Error("<color=red>GDPR本地未删除链接:" + address + "</color>");
    }
}
