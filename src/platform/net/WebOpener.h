#pragma once
// Something that shows a web page to the player. WebPage checks the address before any opener
// sees it.
#include <string>

namespace engine {

class WebOpener {
 public:
  virtual ~WebOpener() = default;
  // False when the page could not be handed over.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
