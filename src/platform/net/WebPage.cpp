#include "platform/net/WebPage.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/net/LoggingWebOpener.h"
#include "platform/net/NetServices.h"
#include "platform/net/XdgWebOpener.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// host[:port] and nothing else: a name of letters, digits, dots and hyphens, or a bracketed
// IPv6 address. No user part: "https://@evil/" or "https://store.test@evil/" would open a
// page other than the one the text seems to name.
bool IsPlainAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : host.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
    host = host.substr(0, close + 1);
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  if (!port.empty()) {
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool WebPage::IsAllowedUrl(std::string_view url) {
  if (url.empty() || url.size() > 8192) return false;
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else
    return false;
  // Printable ASCII only: no control characters, no spaces, no raw bytes a browser or a
  // desktop handler might read differently from us.
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  const std::string_view rest = url.substr(schemeLength);
  return IsPlainAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool WebPage::Open(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    // Not echoed: it failed the checks and may carry control characters into the log.
    Log::Warning("web page refused: only http and https addresses without control characters");
    return false;
  }
  return NetServices::Get().web().Open(url);
}

WebOpener& WebPage::SetOpener(std::unique_ptr<WebOpener> opener) {
  NetServices::Get().SetWeb(std::move(opener));
  return Opener();
}

WebOpener& WebPage::Opener() { return NetServices::Get().web(); }

void WebPage::UseSystemBrowser() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) {
    SetOpener(std::make_unique<XdgWebOpener>());
    Log::Info("web pages open in the system browser (xdg-open)");
  } else {
    SetOpener(std::make_unique<LoggingWebOpener>());
    Log::Info("no display: web pages are only logged");
  }
}

}  // namespace engine
