// The default browser of the end-to-end machine and of the sandbox, started by GIO through its
// desktop entry with the address to open: it loads the page without following redirects, then
// loads the address the page sent it to (the program's loopback callback), as a browser does
// after the streamer agrees. Each visit appends "<page status> <callback status>" to
// $PL_E2E_BROWSER_LOG when that is set.
#include <curl/curl.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The status of one GET (0 when unreachable) and where it redirected to.
long get(const std::string& url, std::string* location) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Every address it is given is on loopback.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* redirect = nullptr;
        if (location != nullptr &&
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK &&
            redirect != nullptr) {
            *location = redirect;
        }
    }
    curl_easy_cleanup(curl);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::string location;
    const long page = get(argv[1], &location);
    const long callback = location.empty() ? 0 : get(location, nullptr);
    if (const char* log = std::getenv("PL_E2E_BROWSER_LOG"); log != nullptr && *log != '\0') {
        std::ofstream(log, std::ios::app) << page << " " << callback << "\n";
    }
    curl_global_cleanup();
    return page == 0 ? 1 : 0;
}
