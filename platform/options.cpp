// The start-up options every program takes before its own arguments.
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace plat {

// Reads options until the first argument it does not know; that one and all after it go to rest
// unchanged. A bad or missing value throws std::invalid_argument.
Options parse_options(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](std::string_view opt) -> std::string {
    if (i + 1 >= argc) throw std::invalid_argument(std::string(opt) + " needs a value");
    // Moves the shared index onto the value, so the loop's own step then passes it. The value is
    // taken as it stands, even if it looks like an option.
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string_view a = argv[i] ? argv[i] : "";
    std::string inline_value;
    bool has_inline = false;
    if (a.starts_with("--") && a.find('=') != std::string_view::npos) {
      // Split at the first '=', so "--log=a=b" names the file "a=b".
      inline_value = std::string(a.substr(a.find('=') + 1));
      a = a.substr(0, a.find('='));
      has_inline = true;
    }
    auto take = [&](std::string_view opt) { return has_inline ? inline_value : value(opt); };
    // A switch given a value, such as "--headless=1", matches no branch and starts the program's
    // own arguments.
    if (a == "--headless" && !has_inline) {
      o.headless = true;
    } else if (a == "--fullscreen" && !has_inline) {
      o.fullscreen = true;
    } else if (a == "--pixel-perfect" && !has_inline) {
      o.pixel_perfect = true;
    } else if (a == "--script") {
      o.script = take(a);
      if (o.script.empty()) throw std::invalid_argument("--script needs a file name (or - for standard input)");
    } else if (a == "--log") {
      o.log = take(a);
      if (o.log.empty()) throw std::invalid_argument("--log needs a file name");
    } else if (a == "--scale") {
      const std::string v = take(a);
      int n = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole text must be a number: "3x" fails on the end pointer, an empty value on the
      // error code, "9" on the range.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > 8)
        throw std::invalid_argument("--scale takes a whole number from 1 to 8, not '" + v + "'");
      o.scale = n;
    } else if (a == "--") {
      // The "--" itself is dropped, and what follows goes to rest even if it looks like an option.
      ++i;
      break;
    } else {
      break;  // the program's own arguments start here
    }
  }
  for (; i < argc; ++i) o.rest.emplace_back(argv[i] ? argv[i] : "");
  return o;
}

}  // namespace plat
