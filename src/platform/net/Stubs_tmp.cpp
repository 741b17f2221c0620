// Temporary definitions until the real sources land.
#include "platform/core/Core.h"
#include "platform/net/Application.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/net/LoggingWebOpener.h"
#include "platform/net/NetServices.h"
#include "platform/net/WebPage.h"
#include "platform/net/XdgWebOpener.h"

namespace engine {
CurlHttpClient::CurlHttpClient(HttpLimits l) : limits_(l) {}
CurlHttpClient::~CurlHttpClient() = default;
// Discards the callback and starts nothing, which is why pending() can return a constant 0 and
// Poll has nothing to deliver.
void CurlHttpClient::Get(const std::string&, Callback) {}
void CurlHttpClient::Poll() {}
int CurlHttpClient::pending() const { return 0; }
void CurlHttpClient::Run() {}
HttpResponse CurlHttpClient::Perform(const std::string&) { return {}; }
// Keyed by the address string, so a second call for the same u replaces the first answer.
void FakeHttpClient::SetAnswer(const std::string& u, HttpResponse r) { answers_[u] = r; }
void FakeHttpClient::Get(const std::string&, Callback) {}
void FakeHttpClient::Poll() {}
HttpResponse FakeHttpClient::AnswerFor(const std::string&) const { return {}; }
// The request is returned without Complete being called, so done() is false and response() is a
// default one with ok false and status 0.
std::shared_ptr<HttpRequest> Http::Get(const std::string&) {
  return std::make_shared<HttpRequest>();
}
void Http::Get(const std::string&, HttpClient::Callback) {}
// Stores the client, then reads it back through Client() rather than returning *c, which is empty
// after the move. A null client therefore yields the FakeHttpClient that http() makes on demand.
HttpClient& Http::SetClient(std::unique_ptr<HttpClient> c) {
  NetServices::Get().SetHttp(std::move(c));
  return Client();
}
HttpClient& Http::Client() { return NetServices::Get().http(); }
std::string Http::WithQuery(std::string b, const std::vector<std::pair<std::string, std::string>>&) {
  return b;
}
std::string Http::PercentEncode(std::string_view t) { return std::string(t); }
bool Http::IsAllowedUrl(std::string_view) { return false; }
// These Read overloads leave the output untouched and note nothing, so missing() and wrongType()
// stay empty and a record keeps its defaults.
bool JsonFields::Read(std::string_view, int&) { return false; }
bool JsonFields::Read(std::string_view, std::int64_t&) { return false; }
bool JsonFields::Read(std::string_view, float&) { return false; }
bool JsonFields::Read(std::string_view, double&) { return false; }
bool JsonFields::Read(std::string_view, bool&) { return false; }
bool JsonFields::Read(std::string_view, std::string&) { return false; }
bool JsonFields::Read(std::string_view, std::vector<int>&) { return false; }
bool JsonFields::Read(std::string_view, std::vector<float>&) { return false; }
bool JsonFields::Read(std::string_view, std::vector<std::string>&) { return false; }
const nlohmann::json* JsonFields::Member(std::string_view) { return nullptr; }
// No text parses here, and both Fill methods return false without running the reader or logging.
std::optional<nlohmann::json> Json::Parse(std::string_view) { return std::nullopt; }
bool Json::Fill(const nlohmann::json&, std::string_view, const FieldReader&) { return false; }
bool Json::FillFromText(std::string_view, std::string_view, const FieldReader&) { return false; }
bool XdgWebOpener::Open(const std::string&) { return false; }
bool WebPage::Open(const std::string&) { return false; }
bool WebPage::IsAllowedUrl(std::string_view) { return false; }
// Same pattern as Http::SetClient: a null opener comes back as the LoggingWebOpener that web()
// creates.
WebOpener& WebPage::SetOpener(std::unique_ptr<WebOpener> o) {
  NetServices::Get().SetWeb(std::move(o));
  return Opener();
}
WebOpener& WebPage::Opener() { return NetServices::Get().web(); }
void WebPage::UseSystemBrowser() {}
void Application::Quit() { Engine::Get().Quit(); }
bool Application::quitRequested() { return Engine::Get().quitRequested(); }
// With no version set, the fallback is returned but not stored, so the optional stays unset.
std::string Application::Version() { return NetServices::Get().version.value_or(""); }
void Application::SetSettingsFile(std::string p) { NetServices::Get().settingsFile = p; }
// Refers to the string inside NetServices, so a held reference sees later SetSettingsFile calls
// and must not outlive that system.
const std::string& Application::settingsFile() { return NetServices::Get().settingsFile; }
void Application::SetVersion(std::string v) { NetServices::Get().version = v; }
NetServices& NetServices::Get() { return Engine::Get().System<NetServices>(); }
NetServices::~NetServices() = default;
void NetServices::BeginFrame() {}
HttpClient& NetServices::http() {
  // Created once and kept, so later calls return the same client until SetHttp replaces it.
  if (!http_) http_ = std::make_unique<FakeHttpClient>();
  return *http_;
}
void NetServices::SetHttp(std::unique_ptr<HttpClient> c) { http_ = std::move(c); }
WebOpener& NetServices::web() {
  if (!web_) web_ = std::make_unique<LoggingWebOpener>();
  return *web_;
}
void NetServices::SetWeb(std::unique_ptr<WebOpener> o) { web_ = std::move(o); }
}  // namespace engine
