#pragma once
// libcurl, loaded at run time when the first request is made rather than with the program: it brings some
// thirty libraries of its own (TLS, Kerberos, LDAP, SSH, HTTP/2 …) that every start would otherwise pay to
// load and search, network or not. Holds the functions we call and the options every transfer shares.
// Only the net facility's sources include this header.
#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform {

struct CurlLibrary {
    decltype(&::curl_global_init) GlobalInit = nullptr;
    decltype(&::curl_easy_init) EasyInit = nullptr;
    decltype(&::curl_easy_setopt) EasySetopt = nullptr;
    decltype(&::curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&::curl_easy_perform) EasyPerform = nullptr;
    decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&::curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&::curl_slist_append) SlistAppend = nullptr;
    decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&::curl_multi_init) MultiInit = nullptr;
    decltype(&::curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) MultiPerform = nullptr;
    decltype(&::curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&::curl_getdate) GetDate = nullptr;

    /// The process's libcurl, loaded and globally initialised on the first call (thread-safe); nothing
    /// when it cannot be loaded, which is logged once as an error.
    static const CurlLibrary* Get();
    /// What a request reports when there is no libcurl.
    static constexpr const char* Missing = "the network library libcurl.so.4 could not be loaded";

    /// Loads the library file (a name for the dynamic loader or a path) and finds every function; nothing,
    /// with the reason, when the file is missing or is not libcurl. Never unloaded.
    static std::unique_ptr<CurlLibrary> Load(const std::string& file, std::string& outError);

    /// Sets the URL and our fixed policy on an easy handle: certificates always verified, redirects
    /// followed to web addresses only, no signals.
    void ApplyCommonOptions(CURL* easy, const std::string& url) const;
};

}  // namespace platform
