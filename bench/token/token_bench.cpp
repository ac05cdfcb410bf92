// Token requests per second: RequestToken of the library (client_credentials, one client, the real HTTP
// component) against raw libcurl reusing one easy handle for the same POST, same headers, same body, to the same
// token endpoint: the requests on the wire are byte for byte the same. The two alternate in rounds so that drift
// of the machine touches both alike.
//
//   token_bench --url URL [--rounds N] [--round-ms MS] [--requests N [--only library|raw]]
//
// Prints one line per round and a summary with both rates and the ratio (library / raw). The ratio of each round
// compares two runs made back to back, so their median is the figure least moved by other load on the machine.
// Every answer is checked (status 200 and the expected access token); any failure ends the run with exit status 1.
// --requests N instead makes exactly N requests with each contender, one after the other, and prints their
// times: a fixed amount of work for profilers and system-call counters; --only limits it to one contender.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "oauthclient/oauthclient.h"

namespace {

using Clock = std::chrono::steady_clock;
using OAuthClient::WideChar;
using WideString = std::basic_string<WideChar>;

constexpr char kClientId[] = "demo-client";
constexpr char kClientSecret[] = "demo-secret";
constexpr char kBasicAuthorization[] = "Authorization: Basic ZGVtby1jbGllbnQ6ZGVtby1zZWNyZXQ=";  // of the two above
constexpr char kFormBody[] = "grant_type=client_credentials";  // the library's default body for this grant
constexpr char kExpectedToken[] = "fixture-access-token";
constexpr char kUserAgent[] = "zqhttpclient/1.0";  // what the component sends when the host sets none

WideString Wide(const char* ascii) { return WideString(ascii, ascii + std::strlen(ascii)); }

// Compares a 16-bit text with an ASCII one without building a string, so the check costs the library's contender
// no more than raw libcurl's search of its body costs that one.
bool EqualsAscii(const WideChar* text, const char* ascii) {
  if (text == nullptr) return false;
  for (; *ascii != 0; ++text, ++ascii) {
    if (*text != static_cast<WideChar>(*ascii)) return false;
  }
  return *text == 0;
}

struct Options {
  std::string url;
  int rounds = 20;
  int roundMilliseconds = 500;
  long fixedRequests = 0;
  std::string only;  // with --requests: just this contender ("library" or "raw")
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--url") options.url = argv[i + 1];
    else if (name == "--rounds") options.rounds = std::atoi(argv[i + 1]);
    else if (name == "--round-ms") options.roundMilliseconds = std::atoi(argv[i + 1]);
    else if (name == "--requests") options.fixedRequests = std::atol(argv[i + 1]);
    else if (name == "--only") options.only = argv[i + 1];
    else return false;
  }
  return argc % 2 == 1 && !options.url.empty() && options.rounds > 0 && options.roundMilliseconds > 0 &&
         options.fixedRequests >= 0 && (options.only.empty() || options.only == "library" || options.only == "raw");
}

// One contender: a function that performs one token request and tells whether its answer was right.
class Contender {
 public:
  virtual ~Contender() = default;
  virtual const char* Name() const = 0;
  virtual bool RequestOnce() = 0;
};

template <typename T>
struct Releaser {
  void operator()(T* object) const {
    if (object != nullptr) object->Release();
  }
};

class LibraryContender : public Contender {
 public:
  explicit LibraryContender(const std::string& url)
      : client_(CreateOAuthClient()), request_(CreateTokenRequest()) {
    request_->SetUrl(Wide(url.c_str()).c_str());
    request_->SetMethod(Wide("POST").c_str());
    request_->SetGrantType(Wide("client_credentials").c_str());
    request_->SetClientId(Wide(kClientId).c_str());
    request_->SetClientSecret(Wide(kClientSecret).c_str());
  }

  const char* Name() const override { return "library"; }

  bool RequestOnce() override {
    OAuthClient::ITokenResponse* raw = nullptr;
    const std::int32_t result = client_->RequestToken(request_.get(), &raw);
    std::unique_ptr<OAuthClient::ITokenResponse, Releaser<OAuthClient::ITokenResponse>> response(raw);
    if (result != 1 || !response) {
      if (failures_++ == 0) std::fprintf(stderr, "library: RequestToken gave %d\n", result);
      return false;
    }
    const WideChar* token = nullptr;
    if (response->GetStatusCode() != 200 || response->GetAccessToken(&token) != 1 ||
        !EqualsAscii(token, kExpectedToken)) {
      if (failures_++ == 0) std::fprintf(stderr, "library: unexpected answer %u\n", response->GetStatusCode());
      return false;
    }
    return true;
  }

 private:
  std::unique_ptr<OAuthClient::IOAuthClient, Releaser<OAuthClient::IOAuthClient>> client_;
  std::unique_ptr<OAuthClient::ITokenRequest, Releaser<OAuthClient::ITokenRequest>> request_;
  int failures_ = 0;
};

size_t AppendTo(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct CurlHeaders {
  curl_slist* list = nullptr;
  ~CurlHeaders() { curl_slist_free_all(list); }
};

// The same exchange by hand: one easy handle kept for the whole run, so its connection is reused, and the answer
// collected as the component collects it (headers and body into buffers).
class RawCurlContender : public Contender {
 public:
  explicit RawCurlContender(const std::string& url) : easy_(curl_easy_init(), &curl_easy_cleanup) {
    headers_.list = curl_slist_append(headers_.list, "Content-Type: application/x-www-form-urlencoded");
    headers_.list = curl_slist_append(headers_.list, kBasicAuthorization);
    CURL* easy = easy_.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kFormBody);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(std::strlen(kFormBody)));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.list);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendTo);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body_);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &AppendTo);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &head_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  }

  const char* Name() const override { return "raw libcurl"; }

  bool RequestOnce() override {
    body_.clear();
    head_.clear();
    const CURLcode code = curl_easy_perform(easy_.get());
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK || status != 200 || body_.find(kExpectedToken) == std::string::npos) {
      if (failures_++ == 0) std::fprintf(stderr, "raw libcurl: %s, status %ld\n", curl_easy_strerror(code), status);
      return false;
    }
    return true;
  }

 private:
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_;
  CurlHeaders headers_;
  std::string body_;
  std::string head_;
  int failures_ = 0;
};

struct Tally {
  long requests = 0;
  double seconds = 0;
  double Rate() const { return seconds > 0 ? requests / seconds : 0; }
};

// Runs requests for about `milliseconds`; false on the first wrong answer.
bool RunRound(Contender& contender, int milliseconds, Tally& tally) {
  const auto start = Clock::now();
  const auto end = start + std::chrono::milliseconds(milliseconds);
  long requests = 0;
  auto now = start;
  do {
    if (!contender.RequestOnce()) return false;
    ++requests;
    now = Clock::now();
  } while (now < end);
  tally.requests += requests;
  tally.seconds += std::chrono::duration<double>(now - start).count();
  return true;
}

// Makes exactly `count` requests with each contender in turn and prints the time each took.
bool RunFixedCount(Contender* const* contenders, int n, long count) {
  for (int i = 0; i < n; ++i) {
    const auto start = Clock::now();
    for (long k = 0; k < count; ++k) {
      if (!contenders[i]->RequestOnce()) return false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%s: %ld requests in %.3f s, %.1f/s\n", contenders[i]->Name(), count, seconds, count / seconds);
  }
  return true;
}

// Runs the contenders in alternating rounds, prints each round and the summary; false on a wrong answer.
bool RunAlternatingRounds(Contender& library, Contender& raw, const Options& options) {
  Contender* const contenders[] = {&library, &raw};
  // Warm-up: first loads, first connections, caches.
  Tally ignored;
  for (Contender* c : contenders) {
    if (!RunRound(*c, std::max(100, options.roundMilliseconds / 5), ignored)) return false;
  }
  Tally totals[2];
  std::vector<double> roundRatios;
  for (int round = 0; round < options.rounds; ++round) {
    Tally thisRound[2];
    // Alternate which contender goes first, so neither always runs on a freshly idle machine.
    for (int k = 0; k < 2; ++k) {
      const int index = (round + k) % 2;
      if (!RunRound(*contenders[index], options.roundMilliseconds, thisRound[index])) return false;
    }
    for (int i = 0; i < 2; ++i) {
      totals[i].requests += thisRound[i].requests;
      totals[i].seconds += thisRound[i].seconds;
    }
    roundRatios.push_back(thisRound[0].Rate() / thisRound[1].Rate());
    std::printf("round %2d: library %9.1f/s  raw libcurl %9.1f/s  ratio %.3f\n", round + 1, thisRound[0].Rate(),
                thisRound[1].Rate(), roundRatios.back());
  }
  std::sort(roundRatios.begin(), roundRatios.end());
  const double median = roundRatios[roundRatios.size() / 2];
  std::printf("token requests: library %.1f/s (%ld in %.2f s), raw libcurl %.1f/s (%ld in %.2f s)\n",
              totals[0].Rate(), totals[0].requests, totals[0].seconds, totals[1].Rate(), totals[1].requests,
              totals[1].seconds);
  std::printf("ratio library/raw: %.3f overall, %.3f median of rounds (target >= 0.95)\n",
              totals[0].Rate() / totals[1].Rate(), median);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s --url URL [--rounds N] [--round-ms MS] [--requests N [--only library|raw]]\n", argv[0]);
    return 2;
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  bool ok = false;
  {
    LibraryContender library(options.url);
    RawCurlContender raw(options.url);
    if (options.fixedRequests > 0) {
      Contender* const both[] = {&library, &raw};
      Contender* const* first = options.only == "raw" ? both + 1 : both;
      ok = RunFixedCount(first, options.only.empty() ? 2 : 1, options.fixedRequests);
    } else {
      ok = RunAlternatingRounds(library, raw, options);
    }
  }
  curl_global_cleanup();
  if (!ok) std::fprintf(stderr, "token_bench: a request failed; no rates reported\n");
  return ok ? 0 : 1;
}
