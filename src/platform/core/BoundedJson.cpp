#include "platform/core/BoundedJson.h"

#include "platform/core/BoundedFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

// The library's own tree builder, with a count of open objects and arrays: the parse stops at
// the first one past the bound, before anything deeper is read.
class DepthBoundedBuilder {
 public:
  DepthBoundedBuilder(json& root, int maxDepth) : dom_(root, /*allow_exceptions=*/false),
                                                  maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return Open() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Open() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = std::string("is not valid JSON: ") + e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool Open() {
    if (++depth_ <= maxDepth_) return true;
    error_ = "nests deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int maxDepth_;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

JsonRead ParseJsonBounded(std::string_view text, int maxDepth) {
  JsonRead out;
  DepthBoundedBuilder builder(out.value, maxDepth);
  const bool parsed = json::sax_parse(text.begin(), text.end(), &builder,
                                      nlohmann::detail::input_format_t::json,
                                      /*strict=*/true, /*ignore_comments=*/false);
  if (!parsed) {
    out.error = builder.error().empty() ? "is not valid JSON" : builder.error();
    out.value = nullptr;
  }
  return out;
}

JsonRead ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes, int maxDepth) {
  const FileRead file = ReadRegularFile(path, maxBytes);
  if (!file.ok()) {
    JsonRead out;
    out.error = file.error;
    return out;
  }
  return ParseJsonBounded(file.bytes, maxDepth);
}

std::string ShortJson(const json& value, std::size_t mostChars) {
  // A short flat list or object is written out as the file has it; a larger or nested one is
  // named by kind and size, so the line costs the same whatever the value holds.
  bool flat = !value.is_structured() || value.size() <= 8;
  if (value.is_structured() && flat)
    for (const json& item : value) flat = flat && !item.is_structured();
  std::string text = flat                ? value.dump()
                     : value.is_object() ? "an object of " + std::to_string(value.size()) + " fields"
                                         : "a list of " + std::to_string(value.size()) + " values";
  if (text.size() > mostChars) text = text.substr(0, mostChars - 3) + "...";
  return text;
}

}  // namespace engine
