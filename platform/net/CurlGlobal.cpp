#include "platform/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

void CurlGlobal::Init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlGlobal::ApplyCommonOptions(void* handle, const std::string& url) {
    CURL* easy = static_cast<CURL*>(handle);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A loop of redirects must end; five is what browsers' fetchers and curl's users commonly allow.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Local files may be read by URL; a redirect may only lead to another web address.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

}  // namespace platform
