// The client credentials, password and extension grant flows: the exact calls each makes on the HTTP client
// object, the bodies it sends and when it sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oauth/grants/client_credentials_grant.h"
#include "oauth/grants/extension_grants.h"
#include "oauth/grants/password_grant.h"
#include "tests/grants/grant_test_support.h"

namespace OAuthClient {
namespace {

using Testing::MakeTokenRequest;
using Testing::RunGrant;
using Testing::ThenResponse;
using Calls = std::vector<std::string>;

const char kBasicClientSecret[] = "AddRequestHeader(Authorization,Basic Y2xpZW50OnNlY3JldA==,0)";
const char kFormContentType[] = "AddRequestHeader(Content-Type,application/x-www-form-urlencoded,0)";

// The calls of a Basic-authorized flow with default transport settings, up to the send.
Calls BasicFlowSettings() {
  return {"CreateHttpClient()",   kFormContentType,       kBasicClientSecret,       "SetOptionFlagB(0)",
          "SetOptionFlagA(0)",    "SetStringNone()",      "SetOptionValueA(0)",     "SetOptionValueB(0)",
          "SetSecureProtocol(0)", "SetOptionValueC(0)"};
}

Calls With(Calls calls, std::initializer_list<std::string> more) {
  calls.insert(calls.end(), more);
  return calls;
}

class GrantFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpClientDouble::Reset();
    HttpClientDouble::ScriptText("GetResponseText", "{\"access_token\":\"at\",\"token_type\":\"Bearer\"}");
  }
  HttpClientDouble::Hold hold_;
};

// --- client credentials -------------------------------------------------------------------------------------

TEST_F(GrantFlowTest, ClientCredentialsSendsDefaultBodyWithBasicAuthorization) {
  auto request = MakeTokenRequest(u"client_credentials");
  CClientCredentialsGrant grant;
  auto run = RunGrant(grant, *request);
  ASSERT_EQ(run.result, 1);
  ASSERT_NE(run.response, nullptr);
  const WideChar* token = nullptr;
  EXPECT_EQ(run.response->GetAccessToken(&token), 1);
  EXPECT_EQ(std::u16string(token), u"at");
  EXPECT_EQ(HttpClientDouble::Calls(),
            ThenResponse(With(BasicFlowSettings(),
                              {"SendText(POST,https://as.example/token,grant_type=client_credentials,-1)"})));
}

TEST_F(GrantFlowTest, TransportSettingsAreCopiedInOrder) {
  auto request = MakeTokenRequest(u"client_credentials");
  request->SetOptionFlagA(7);
  request->SetOptionFlagB(2);
  request->SetOptionValueA(1000);
  request->SetOptionValueB(2000);
  request->SetOptionValueC(3000);
  request->SetSecureProtocol(3);
  request->SetStringTriple(u"http://proxy:3128", u"puser", nullptr);  // incomplete triple
  request->SetStringPair(u"http://proxy:3128", u"localhost");
  request->AddHeader(u"X-Trace", u"t1");
  CClientCredentialsGrant grant;
  EXPECT_EQ(RunGrant(grant, *request).result, 1);
  EXPECT_EQ(HttpClientDouble::Calls(),
            ThenResponse({"CreateHttpClient()", kFormContentType, kBasicClientSecret, "SetOptionFlagB(1)",
                          "SetOptionFlagA(1)", "SetStringPair(http://proxy:3128,localhost)",
                          "SetOptionValueA(1000)", "SetOptionValueB(2000)", "SetSecureProtocol(5)",
                          "SetOptionValueC(3000)", "SetRequestHeadersText(X-Trace:t1)",
                          "SendText(POST,https://as.example/token,grant_type=client_credentials,-1)"}));
}

TEST_F(GrantFlowTest, SecureProtocolAboveFourSendsNothing) {
  for (std::uint32_t choice : {5u, 6u, 0xFFFFFFFFu}) {
    HttpClientDouble::Reset();
    auto request = MakeTokenRequest(u"client_credentials");
    request->SetSecureProtocol(choice);
    {
      CClientCredentialsGrant grant;
      auto run = RunGrant(grant, *request);
      EXPECT_EQ(run.result, -1);
      EXPECT_TRUE(run.untouched);
      // Ended before the protocol was set; the object is still held by the grant.
      const Calls settings = BasicFlowSettings();
      EXPECT_EQ(HttpClientDouble::Calls(), Calls(settings.begin(), settings.begin() + 8));
    }
    EXPECT_EQ(HttpClientDouble::Calls().back(), "Release()");
  }
}

TEST_F(GrantFlowTest, ClientCredentialsBodies) {
  const struct {
    const char* name;
    const char16_t* method;
    const char16_t* url;
    const char16_t* scope;
    std::vector<std::pair<const char16_t*, const char16_t*>> parameters;
    std::string send;
  } cases[] = {
      {"ScopeWithBlanksUnencoded", u"POST", u"https://as.example/token", u"read write", {},
       "SendText(POST,https://as.example/token,grant_type=client_credentials&scope=read write,-1)"},
      {"ParametersUnencodedInBody", u"POST", u"https://as.example/token", u"read", {{u"resource", u"a&b c"}},
       "SendText(POST,https://as.example/token,grant_type=client_credentials&resource=a&b c&scope=read,-1)"},
      {"GetPutsDefaultBodyIntoQuery", u"GET", u"https://as.example/token", nullptr, {},
       "Send(GET,https://as.example/token?grant_type=client_credentials)"},
      {"GetEncodesParametersAndKeepsExistingQuery", u"GET", u"https://as.example/token?tenant=1", nullptr,
       {{u"resource", u"api one"}},
       "Send(GET,https://as.example/token?tenant=1?grant_type=client_credentials&resource=api+one)"},
      {"LowerCaseGetIsAnotherMethod", u"get", u"https://as.example/token", nullptr, {},
       "SendText(get,https://as.example/token,grant_type=client_credentials,-1)"},
  };
  for (const auto& c : cases) {
    HttpClientDouble::Reset();
    auto request = MakeTokenRequest(u"client_credentials");
    request->SetMethod(c.method);
    request->SetUrl(c.url);
    if (c.scope != nullptr) request->SetScope(c.scope);
    for (const auto& [name, value] : c.parameters) request->AddParameter(name, value);
    CClientCredentialsGrant grant;
    EXPECT_EQ(RunGrant(grant, *request).result, 1) << c.name;
    EXPECT_EQ(HttpClientDouble::Calls().at(10), c.send) << c.name;
  }
}

TEST_F(GrantFlowTest, OwnAuthorizationHeaderReplacesBasicAndContentType) {
  Testing::TokenRequestHandle request(new CTokenRequest());
  request->SetMethod(u"POST");
  request->SetUrl(u"https://as.example/token");
  request->AddHeader(u"authorization", u"Basic b3du");
  CClientCredentialsGrant grant;
  EXPECT_EQ(RunGrant(grant, *request).result, 1);
  EXPECT_EQ(HttpClientDouble::Calls(),
            ThenResponse({"CreateHttpClient()", "SetOptionFlagB(0)", "SetOptionFlagA(0)", "SetStringNone()",
                          "SetOptionValueA(0)", "SetOptionValueB(0)", "SetSecureProtocol(0)",
                          "SetOptionValueC(0)", "SetRequestHeadersText(authorization:Basic b3du)",
                          "SendText(POST,https://as.example/token,grant_type=client_credentials,-1)"}));
}

TEST_F(GrantFlowTest, MissingPartsSendNothing) {
  const struct {
    const char* name;
    bool secret, method, url;
    std::size_t callsBeforeEnd;  // the HTTP client object stays held: no Release() yet
  } cases[] = {
      {"NoClientSecret", false, true, true, 1},
      {"NoMethod", true, false, true, 10},
      {"NoUrl", true, true, false, 10},
  };
  for (const auto& c : cases) {
    HttpClientDouble::Reset();
    Testing::TokenRequestHandle request(new CTokenRequest());
    request->SetClientId(u"client");
    if (c.secret) request->SetClientSecret(u"secret");
    if (c.method) request->SetMethod(u"POST");
    if (c.url) request->SetUrl(u"https://as.example/token");
    CClientCredentialsGrant grant;
    auto run = RunGrant(grant, *request);
    EXPECT_EQ(run.result, -1) << c.name;
    EXPECT_TRUE(run.untouched) << c.name;
    EXPECT_EQ(HttpClientDouble::Calls().size(), c.callsBeforeEnd) << c.name;
  }
}

// --- password -----------------------------------------------------------------------------------------------

TEST_F(GrantFlowTest, PasswordBodies) {
  const struct {
    const char* name;
    const char16_t* method;
    const char16_t* scope;
    const char16_t* parameter;
    std::string send;
  } cases[] = {
      {"DefaultBodyWithoutScope", u"POST", nullptr, nullptr,
       "SendText(POST,https://as.example/token,grant_type=password&username=alice&password=p&ss=w rd,-1)"},
      {"DefaultBodyWithScope", u"POST", u"read", nullptr,
       "SendText(POST,https://as.example/token,grant_type=password&username=alice&password=p&ss=w rd"
       "&scope=read,-1)"},
      {"GetSendsParametersUnencoded", u"GET", nullptr, u"a b",
       "Send(GET,https://as.example/token?extra=a b&grant_type=password&password=p&ss=w rd&username=alice)"},
  };
  for (const auto& c : cases) {
    HttpClientDouble::Reset();
    auto request = MakeTokenRequest(u"password");
    request->SetMethod(c.method);
    request->SetUserName(u"alice");
    request->SetPassword(u"p&ss=w rd");
    if (c.scope != nullptr) request->SetScope(c.scope);
    if (c.parameter != nullptr) request->AddParameter(u"extra", c.parameter);
    CPasswordGrant grant;
    EXPECT_EQ(RunGrant(grant, *request).result, 1) << c.name;
    EXPECT_EQ(HttpClientDouble::Calls(), ThenResponse(With(BasicFlowSettings(), {c.send}))) << c.name;
  }
}

TEST_F(GrantFlowTest, PasswordWithoutPasswordOrClientSendsNothing) {
  auto request = MakeTokenRequest(u"password");
  request->SetUserName(u"alice");
  {
    CPasswordGrant grant;
    auto run = RunGrant(grant, *request);
    EXPECT_EQ(run.result, -1);
    EXPECT_TRUE(run.untouched);
    EXPECT_EQ(HttpClientDouble::Calls(), BasicFlowSettings());
  }
  HttpClientDouble::Reset();
  Testing::TokenRequestHandle noClient(new CTokenRequest());
  noClient->SetMethod(u"POST");
  noClient->SetUrl(u"https://as.example/token");
  noClient->SetUserName(u"alice");
  noClient->SetPassword(u"pw");
  CPasswordGrant grant;
  EXPECT_EQ(RunGrant(grant, *noClient).result, -1);
  EXPECT_EQ(HttpClientDouble::Calls(), Calls{"CreateHttpClient()"});
}

// --- extension grants ---------------------------------------------------------------------------------------

Calls ExtensionSettings(std::initializer_list<std::string> early, std::string late) {
  Calls calls{"CreateHttpClient()", "SetOptionFlagB(0)", "SetOptionFlagA(0)"};
  calls.insert(calls.end(), early);
  calls.insert(calls.end(), {"SetOptionValueA(0)", "SetOptionValueB(0)", "SetSecureProtocol(0)",
                             "SetOptionValueC(0)", late});
  return calls;
}

TEST_F(GrantFlowTest, ExtensionWithoutParametersSendsNoBodyAndNoHeadersOfItsOwn) {
  auto request = MakeTokenRequest(u"urn:ietf:params:oauth:grant-type:jwt-bearer");
  CExtensionGrants grant;
  EXPECT_EQ(RunGrant(grant, *request).result, 1);
  EXPECT_EQ(HttpClientDouble::Calls(),
            ThenResponse(With(ExtensionSettings({}, "SetStringNone()"), {"Send(POST,https://as.example/token)"})));
}

TEST_F(GrantFlowTest, ExtensionSendsParametersUnencoded) {
  for (const char16_t* method : {u"POST", u"GET"}) {
    HttpClientDouble::Reset();
    auto request = MakeTokenRequest(u"urn:x:grant");
    request->SetMethod(method);
    request->AddParameter(u"assertion", u"a b+c");
    request->AddHeader(u"Content-Type", u"application/x-www-form-urlencoded");
    CExtensionGrants grant;
    EXPECT_EQ(RunGrant(grant, *request).result, 1);
    const std::string send =
        method == std::u16string(u"GET")
            ? "Send(GET,https://as.example/token?assertion=a b+c&grant_type=urn:x:grant)"
            : "SendText(POST,https://as.example/token,assertion=a b+c&grant_type=urn:x:grant,-1)";
    EXPECT_EQ(HttpClientDouble::Calls(),
              ThenResponse(With(ExtensionSettings({}, "SetStringNone()"),
                                {"SetRequestHeadersText(Content-Type:application/x-www-form-urlencoded)", send})));
  }
}

TEST_F(GrantFlowTest, ExtensionPassesProxySettingsEarlyAsGivenAndChoosesLate) {
  auto request = MakeTokenRequest(u"urn:x:grant");
  request->SetStringPair(u"http://proxy", nullptr);               // incomplete pair: passed early, not chosen
  request->SetStringTriple(u"http://proxy", u"user", u"secret");  // complete triple
  CExtensionGrants grant;
  EXPECT_EQ(RunGrant(grant, *request).result, 1);
  EXPECT_EQ(HttpClientDouble::Calls(),
            ThenResponse(With(ExtensionSettings({"SetStringPair(http://proxy,<null>)",
                                                 "SetStringTriple(http://proxy,user,secret)"},
                                                "SetStringTriple(http://proxy,user,secret)"),
                              {"Send(POST,https://as.example/token)"})));
}

TEST_F(GrantFlowTest, ExtensionReturnsARefusedProxySettingAndSendsNothing) {
  for (const char* refused : {"SetStringPair", "SetStringTriple"}) {
    HttpClientDouble::Reset();
    HttpClientDouble::ScriptResult(refused, -22);
    auto request = MakeTokenRequest(u"urn:x:grant");
    request->SetStringPair(u"http://proxy", u"localhost");
    request->SetStringTriple(u"http://proxy", u"user", u"secret");
    CExtensionGrants grant;
    auto run = RunGrant(grant, *request);
    EXPECT_EQ(run.result, -22) << refused;
    EXPECT_TRUE(run.untouched);
    Calls expected{"CreateHttpClient()", "SetOptionFlagB(0)", "SetOptionFlagA(0)",
                   "SetStringPair(http://proxy,localhost)"};
    if (std::string(refused) == "SetStringTriple") expected.push_back("SetStringTriple(http://proxy,user,secret)");
    expected.push_back("Release()");  // released at once, not when the grant ends
    EXPECT_EQ(HttpClientDouble::Calls(), expected) << refused;
  }
}

}  // namespace
}  // namespace OAuthClient
