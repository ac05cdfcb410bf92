// The --verbose trace on stderr: request and response headers with every secret replaced by "[redacted]".
#ifndef OAUTH_CLIENT_CLI_VERBOSE_LOG_H
#define OAUTH_CLIENT_CLI_VERBOSE_LOG_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "invocation.h"

namespace OAuthClient {
namespace Cli {

// The text that stands in for a secret.
inline constexpr char kRedacted[] = "[redacted]";

// Returns "Name: value" with the secret part redacted: the credentials of "Authorization" and
// "Proxy-Authorization" (the scheme stays, e.g. "Basic [redacted]"), and the whole value of "Cookie" and
// "Set-Cookie". Header names are compared ignoring ASCII case.
std::string RedactedHeaderLine(std::string_view name, std::string_view value);

// Returns a form text (name=value pieces joined by "&") with the values of the secret parameters redacted:
// client_secret, password, refresh_token, access_token, code, code_verifier, assertion, client_assertion,
// subject_token, actor_token, device_code.
std::string RedactedFormText(std::string_view form);

// Returns the URL with its query redacted as a form text and the password of its userinfo redacted
// ("https://user:[redacted]@host/..."). Every URL the program prints passes through here.
std::string RedactedUrl(std::string_view url);

// Splits a CR LF (or LF) separated header text into its "Name: value" fields; lines without ":" are skipped.
std::vector<HeaderField> SplitHeaderText(std::string_view text);

// Writes the trace lines to a stream, each with its direction mark ("> " sent, "< " received, "* " note).
class VerboseLog {
 public:
  // A disabled log writes nothing.
  VerboseLog(bool enabled, std::FILE* stream) : enabled_(enabled), stream_(stream) {}

  bool IsEnabled() const { return enabled_; }
  // Writes "* text".
  void Note(const std::string& text) const;
  // Writes the request line, the headers (redacted) and, when `formBody` is not null, the form body (redacted).
  void Request(const std::string& method, const std::string& url, const std::vector<HeaderField>& headers,
               const std::string* formBody, size_t bodyBytes) const;
  // Writes the received status line and headers (redacted), one "< " line each.
  void ResponseHeaders(const std::string& headersText) const;

 private:
  void Line(char mark, std::string_view text) const;

  bool enabled_;
  std::FILE* stream_;
};

}  // namespace Cli
}  // namespace OAuthClient

#endif  // OAUTH_CLIENT_CLI_VERBOSE_LOG_H
