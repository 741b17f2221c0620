#include "platform/ads/AdSdk.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string AdRevenue::ToIndentedJson() const {
  // ordered_json keeps the fields in the order a reader expects, not alphabetical.
  nlohmann::ordered_json j;
  j["networkName"] = networkName;
  j["adType"] = adType;
  j["adUnitName"] = adUnitName;
  j["placement"] = placement;
  j["demandSource"] = demandSource;
  j["currency"] = currency;
  j["revenuePrecision"] = revenuePrecision;
  j["revenue"] = revenue;
  return j.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
