/*
 * Checks and builds web addresses and passes requests to the client held by NetServices. Both
 * forms of Get go through the same address check and the same guard round the callback, so a
 * refused address reaches the listener as a failed response, just like a failed transfer. The form
 * without a callback fills a shared request object instead.
 */
#include "platform/net/Http.h"

#include <cctype>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/NetServices.h"

namespace engine {

namespace {

// Answers arrive from the frame loop; one failing listener is logged and the frame goes on.
HttpClient::Callback Guarded(HttpClient::Callback onDone) {
  return [onDone = std::move(onDone)](const HttpResponse& r) {
    if (!onDone) return;
    try {
      onDone(r);
    } catch (const MissingReference& e) {
      Log::Error(std::string("HTTP answer handler: missing reference '") + e.field() + "'");
    } catch (const std::exception& e) {
      Log::Error(std::string("HTTP answer handler failed: ") + e.what());
    }
  };
}

}  // namespace

bool Http::IsAllowedUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The address must hold something after the scheme, which also keeps the indexing below in
  // range.
  if (url.size() <= kScheme.size() || url.size() > 8192) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7f) return false;  // controls, spaces and raw non-ASCII bytes
  }
  const std::string_view rest = url.substr(kScheme.size());
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  return !authority.empty() && authority.front() != ':' && authority.front() != '@';
}

std::string Http::PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // Each byte becomes two hex digits: a space, 0x20, gives %20, and a two-byte UTF-8 letter
      // gives two such groups.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string Http::WithQuery(std::string base,
                            const std::vector<std::pair<std::string, std::string>>& query) {
  // A base that already has a query is extended: "a?x=1" with y=2 becomes "a?x=1&y=2".
  bool first = base.find('?') == std::string::npos;
  for (const auto& [key, value] : query) {
    base += first ? '?' : '&';
    first = false;
    base += PercentEncode(key);
    base += '=';
    base += PercentEncode(value);
  }
  return base;
}

void Http::Get(const std::string& url, HttpClient::Callback onDone) {
  NetServices& net = NetServices::Get();
  if (!IsAllowedUrl(url)) {
    // The address is not logged: it failed the checks and may hold anything.
    Log::Warning("HTTP: refused a request to an address that is not plain https");
    net.DeliverNextFrame(Guarded(std::move(onDone)),
                         HttpResponse::Failure("refused: only https addresses"));
    return;
  }
  net.http().Get(url, Guarded(std::move(onDone)));
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  // The callback shares ownership, so the request object outlives a caller that drops its own
  // pointer before the answer comes.
  Get(url, [request](const HttpResponse& r) { request->Complete(r); });
  return request;
}

HttpClient& Http::SetClient(std::unique_ptr<HttpClient> client) {
  NetServices::Get().SetHttp(std::move(client));
  return Client();
}

HttpClient& Http::Client() { return NetServices::Get().http(); }

FakeHttpClient& Http::InstallFake() {
  auto fake = std::make_unique<FakeHttpClient>();
  // Moving the unique_ptr does not move the object, so this reference holds for as long as the
  // fake stays installed.
  FakeHttpClient& ref = *fake;
  SetClient(std::move(fake));
  return ref;
}

}  // namespace engine
