/*
 * Opens libcurl at run time, looks up its functions by exported name and keeps the table for the
 * life of the process. Get runs Load and then the global set-up once; later callers share that
 * table or the remembered failure. ApplyCommonOptions works through the same pointers on a handle
 * the caller has made.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/engine/SharedLibrary.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

constexpr const char* kLibraryFile = "libcurl.so.4";

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Load(const std::string& file, std::string& outError) {
    std::optional<SharedLibrary> library = SharedLibrary::Open(file, outError);
    if (!library) return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    // The chain stops at the first name not found. A function added to the struct needs its lookup
    // here too, or its pointer stays null while Load still succeeds.
    const bool complete = library->Find(curl->GlobalInit, "curl_global_init", outError) &&
                          library->Find(curl->EasyInit, "curl_easy_init", outError) &&
                          library->Find(curl->EasySetopt, "curl_easy_setopt", outError) &&
                          library->Find(curl->EasyGetinfo, "curl_easy_getinfo", outError) &&
                          library->Find(curl->EasyPerform, "curl_easy_perform", outError) &&
                          library->Find(curl->EasyCleanup, "curl_easy_cleanup", outError) &&
                          library->Find(curl->EasyStrerror, "curl_easy_strerror", outError) &&
                          library->Find(curl->SlistAppend, "curl_slist_append", outError) &&
                          library->Find(curl->SlistFreeAll, "curl_slist_free_all", outError) &&
                          library->Find(curl->MultiInit, "curl_multi_init", outError) &&
                          library->Find(curl->MultiAddHandle, "curl_multi_add_handle", outError) &&
                          library->Find(curl->MultiRemoveHandle, "curl_multi_remove_handle", outError) &&
                          library->Find(curl->MultiPerform, "curl_multi_perform", outError) &&
                          library->Find(curl->MultiInfoRead, "curl_multi_info_read", outError) &&
                          library->Find(curl->GetDate, "curl_getdate", outError);
    if (!complete) return nullptr;
    return curl;
}

const CurlLibrary* CurlLibrary::Get() {
    // The static's initialiser runs once even when threads race for it. A null result is kept as
    // well, so a failed load is not tried again before the next start.
    static const CurlLibrary* const library = []() -> const CurlLibrary* {
        std::string error;
        std::unique_ptr<CurlLibrary> loaded = Load(kLibraryFile, error);
        if (!loaded) {
            Log::Error("No network: {} ({}); web requests and downloads fail", Missing, error);
            return nullptr;
        }
        if (CURLcode code = loaded->GlobalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            Log::Error("No network: libcurl could not be set up: {}", loaded->EasyStrerror(code));
            return nullptr;
        }
        return loaded.release();  // lives as long as the process, as the library does
    }();
    return library;
}

void CurlLibrary::ApplyCommonOptions(CURL* easy, const std::string& url) const {
    // curl copies string options, so url need not outlive this call.
    EasySetopt(easy, CURLOPT_URL, url.c_str());
    // Transfers also run on worker threads, where curl's signal-based timeouts for name lookup
    // must not be used.
    EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A loop of redirects must end; five is what browsers' fetchers and curl's users commonly allow.
    EasySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Local files may be read by URL; a redirect may only lead to another web address.
    EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The two checks complement each other: this one verifies the certificate chain, the next that
    // the certificate was issued for the host asked for.
    EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

}  // namespace platform
