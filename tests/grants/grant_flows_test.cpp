// The client credentials, password and extension grant flows: the exact calls each makes on the HTTP client
// object, the bodies it sends, when it sends nothing and when it lets the object go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "oauth/oauth_client.h"
#include "oauth/text/boundary_text.h"
#include "tests/grants/grant_test_support.h"

namespace OAuthClient {
namespace {

using Calls = std::vector<std::string>;
using Step = std::function<void(ITokenRequest&)>;

template <typename... More>
Calls Join(Calls calls, const More&... more) {
  (calls.insert(calls.end(), more.begin(), more.end()), ...);
  return calls;
}

// The calls up to the send with default transport settings: `authorization` right after the creation, `early`
// where the client credentials and password flows choose the proxy setting (and the extension flow passes its
// own), `late` where the extension flow chooses.
Calls Settings(const Calls& authorization, const Calls& early, const Calls& late) {
  return Join(Calls{"CreateHttpClient()"}, authorization, Calls{"SetOptionFlagB(0)", "SetOptionFlagA(0)"}, early,
              Calls{"SetOptionValueA(0)", "SetOptionValueB(0)", "SetSecureProtocol(0)", "SetOptionValueC(0)"}, late);
}
const Calls kBasic = Settings({"AddRequestHeader(Content-Type,application/x-www-form-urlencoded,0)",
                               "AddRequestHeader(Authorization,Basic Y2xpZW50OnNlY3JldA==,0)"},
                              {"SetStringNone()"}, {});
const Calls kBeforeProtocol(kBasic.begin(), kBasic.begin() + 8);
const Calls kExtension = Settings({}, {}, {"SetStringNone()"});

// `settings`, the `sent` calls, then what CTokenResponse reads after a send that returned 1 and the release.
Calls Flow(const Calls& settings, const Calls& sent) {
  return Join(settings, sent,
              Calls{"GetResponseText()", "GetResponseValue()", "GetStatusCode()", "GetStatusText()",
                    "GetResponseHeadersText()", "GetResponseText()", "Release()"});
}
std::string Post(const std::string& body) { return "SendText(POST,https://as.example/token," + body + ",-1)"; }
const std::string kClientCredentials = "grant_type=client_credentials";
const char16_t kUrl[] = u"https://as.example/token";

using TextSetter = std::int32_t (ITokenRequest::*)(const WideChar*);
Step Set(TextSetter setter, const char16_t* text) {
  return [=](ITokenRequest& r) { (r.*setter)(AsWide(text)); };
}
Step Method(const char16_t* method) { return Set(&ITokenRequest::SetMethod, method); }
Step Url(const char16_t* url) { return Set(&ITokenRequest::SetUrl, url); }
Step Scope(const char16_t* scope) { return Set(&ITokenRequest::SetScope, scope); }
const Step kId = Set(&ITokenRequest::SetClientId, u"client");
const Step kSecret = Set(&ITokenRequest::SetClientSecret, u"secret");
const Step kAlice = Set(&ITokenRequest::SetUserName, u"alice");
const Step kPassword = Set(&ITokenRequest::SetPassword, u"p&ss=w rd");
const std::string kAliceBody = "grant_type=password&username=alice&password=p&ss=w rd";
Step Param(const char16_t* name, const char16_t* value) {
  return [=](ITokenRequest& r) { r.AddParameter(W(name), W(value)); };
}
Step Protocol(std::uint32_t choice) { return [=](ITokenRequest& r) { r.SetSecureProtocol(choice); }; }
Step Script(const char* operation, std::int64_t result) {
  return [=](ITokenRequest&) { HttpClientDouble::ScriptResult(operation, result); };
}
const Step kRefuse = [](ITokenRequest&) { ZqshrSetRefused(W(u"zqhttpclient.dll"), 1); };  // until the grant is made
// A proxy pair with `bypass` (incomplete when null), then a complete triple.
Step Proxies(const char16_t* bypass) {
  return [=](ITokenRequest& r) {
    r.SetStringPair(W(u"http://proxy"), W(bypass));
    r.SetStringTriple(W(u"http://proxy"), W(u"user"), W(u"secret"));
  };
}

struct FlowCase {
  const char* name;
  const char16_t* grantType;
  std::vector<Step> setup;  // on MakeTokenRequest's request; scripts the double too
  std::int32_t result;
  Calls calls;        // the whole log while the grant lives
  bool bare = false;  // `setup` starts from an empty request
};

class GrantFlowTest : public testing::TestWithParam<FlowCase> {
 protected:
  HttpClientDouble::Hold hold_;
};

TEST_P(GrantFlowTest, CallsOnTheHttpClientObject) {
  const FlowCase& c = GetParam();
  HttpClientDouble::Reset();
  HttpClientDouble::ScriptText("GetResponseText", "{\"access_token\":\"at\",\"token_type\":\"Bearer\"}");
  auto request = Testing::MakeTokenRequest(c.grantType);
  if (c.bare) request.reset(new CTokenRequest());
  for (const Step& step : c.setup) step(*request);
  {
    GrantHandle grant = CreateGrantFor(AsWide(c.grantType));
    ZqshrSetRefused(nullptr, 0);
    auto run = Testing::RunTokenRequest(*grant, *request);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.untouched, c.result != 1);  // only a send that gave 1 writes the response
    const WideChar* token = W(u"");
    if (run.response != nullptr) run.response->GetAccessToken(&token);
    EXPECT_EQ(Text(token), c.result == 1 ? u"at" : u"");
    EXPECT_EQ(HttpClientDouble::Calls(), c.calls);
  }
  EXPECT_EQ(HttpClientDouble::LiveObjects(), 0);  // the grant's end releases a held object
}

const Step kTransport = [](ITokenRequest& r) {
  r.SetMethod(W(u"GET"));
  r.SetOptionFlagA(7);
  r.SetOptionFlagB(2);
  r.SetOptionValueA(1000);
  r.SetOptionValueB(2000);
  r.SetOptionValueC(3000);
  r.SetSecureProtocol(3);
  r.SetStringTriple(W(u"http://proxy:3128"), W(u"puser"), nullptr);  // incomplete triple
  r.SetStringPair(W(u"http://proxy:3128"), W(u"localhost"));
  r.AddHeader(W(u"X-Trace"), W(u"t1"));
};
const Calls kFlagsOnly(kExtension.begin(), kExtension.begin() + 3);

INSTANTIATE_TEST_SUITE_P(
    Flows, GrantFlowTest,
    testing::Values(
      FlowCase{"ClientCredentialsDefaultBodyWithBasic", u"client_credentials", {}, 1, Flow(kBasic, {Post(kClientCredentials)})},
      // GET puts the default body into the query.
      FlowCase{"TransportSettingsCopiedInOrder", u"client_credentials", {kTransport}, 1,
       Flow({"CreateHttpClient()", kBasic[1], kBasic[2], "SetOptionFlagB(1)", "SetOptionFlagA(1)",
             "SetStringPair(http://proxy:3128,localhost)", "SetOptionValueA(1000)", "SetOptionValueB(2000)",
             "SetSecureProtocol(5)", "SetOptionValueC(3000)"},
            {"SetRequestHeadersText(X-Trace:t1)",
             "Send(GET,https://as.example/token?grant_type=client_credentials)"})},
      // A protocol above 4 ends before it is set; the object stays held until the grant ends.
      FlowCase{"SecureProtocol5SendsNothing", u"client_credentials", {Protocol(5)}, -1, kBeforeProtocol},
      FlowCase{"SecureProtocolMaxSendsNothing", u"client_credentials", {Protocol(0xFFFFFFFFu)}, -1, kBeforeProtocol},
      FlowCase{"FactoryWithoutObject", u"client_credentials", {Script("CreateHttpClient", 0)}, -1, {"CreateHttpClient()"}},
      FlowCase{"RefusedComponent", u"client_credentials", {kRefuse}, -1, {}},
      FlowCase{"RefusedComponentExtension", u"urn:x:grant", {kRefuse}, -1, {}},
      FlowCase{"OwnAuthorizationReplacesBasicAndParametersGoUnencoded", u"client_credentials",
       {Scope(u"read"), Param(u"resource", u"a&b c"), Set(&ITokenRequest::AddHeadersText, u"authorization: b3du")}, 1,
       Flow(Settings({}, {"SetStringNone()"}, {}),
            {"SetRequestHeadersText(authorization: b3du)", Post(kClientCredentials + "&resource=a&b c&scope=read")})},
      FlowCase{"GetEncodesParametersAndKeepsExistingQuery", u"client_credentials",
       {Method(u"GET"), Url(u"https://as.example/token?tenant=1"), Param(u"resource", u"api one")}, 1,
       Flow(kBasic, {"Send(GET,https://as.example/token?tenant=1?grant_type=client_credentials&resource=api+one)"})},
      FlowCase{"LowerCaseGetIsAnotherMethodAndScopeGoesUnencoded", u"client_credentials", {Method(u"get"), Scope(u"a b")}, 1,
       Flow(kBasic, {"SendText(get,https://as.example/token,grant_type=client_credentials&scope=a b,-1)"})},
      FlowCase{"NoClientSecret", u"client_credentials", {kId, Method(u"POST"), Url(kUrl)}, -1, {"CreateHttpClient()"}, true},
      FlowCase{"NoMethod", u"client_credentials", {kId, kSecret, Url(kUrl)}, -1, kBasic, true},
      FlowCase{"NoUrl", u"client_credentials", {kId, kSecret, Method(u"POST")}, -1, kBasic, true},
      FlowCase{"PasswordDefaultBody", u"password", {kAlice, kPassword}, 1, Flow(kBasic, {Post(kAliceBody)})},
      FlowCase{"PasswordDefaultBodyWithScope", u"password", {kAlice, kPassword, Scope(u"read")}, 1,
       Flow(kBasic, {Post(kAliceBody + "&scope=read")})},
      FlowCase{"PasswordGetSendsParametersUnencoded", u"password", {kAlice, kPassword, Method(u"GET"), Param(u"x", u"a b")}, 1,
       Flow(kBasic, {"Send(GET,https://as.example/token?grant_type=password&password=p&ss=w rd&username=alice"
                     "&x=a b)"})},
      FlowCase{"PasswordWithoutPassword", u"password", {kAlice}, -1, kBasic},
      FlowCase{"ExtensionWithoutParametersSendsNoBodyAndNoHeadersOfItsOwn", u"urn:ietf:params:oauth:grant-type:jwt-bearer", {},
       1, Flow(kExtension, {"Send(POST,https://as.example/token)"})},
      FlowCase{"ExtensionPostSendsParametersUnencoded", u"urn:x:grant", {Param(u"assertion", u"a b+c")}, 1,
       Flow(kExtension, {Post("assertion=a b+c&grant_type=urn:x:grant")})},
      FlowCase{"ExtensionGetSendsParametersUnencoded", u"urn:x:grant", {Method(u"GET"), Param(u"assertion", u"a b+c")}, 1,
       Flow(kExtension, {"Send(GET,https://as.example/token?assertion=a b+c&grant_type=urn:x:grant)"})},
      // An incomplete pair is passed on early but not chosen; the complete triple is chosen late.
      FlowCase{"ExtensionPassesProxySettingsEarlyAsGivenAndChoosesLate", u"urn:x:grant", {Proxies(nullptr)}, 1,
       Flow(Settings({}, {"SetStringPair(http://proxy,<null>)", "SetStringTriple(http://proxy,user,secret)"},
                     {"SetStringTriple(http://proxy,user,secret)"}),
            {"Send(POST,https://as.example/token)"})},
      // A refused proxy setting is returned and the object released at once, not when the grant ends.
      FlowCase{"ExtensionRefusedPair", u"urn:x:grant", {Script("SetStringPair", -22), Proxies(u"localhost")}, -22,
       Join(kFlagsOnly, Calls{"SetStringPair(http://proxy,localhost)", "Release()"})},
      FlowCase{"ExtensionRefusedTriple", u"urn:x:grant", {Script("SetStringTriple", -22), Proxies(u"localhost")}, -22,
       Join(kFlagsOnly, Calls{"SetStringPair(http://proxy,localhost)", "SetStringTriple(http://proxy,user,secret)",
                             "Release()"})}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace OAuthClient
