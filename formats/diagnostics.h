#pragma once
// Readers report every problem through a sink; the program shows it in the given wording.
#include <functional>
#include <string>

namespace formats {

struct Diagnostic {
  std::string message;  // the exact text to show
  bool wait_key = false;  // the message waits for a key
  bool fatal = false;     // loading cannot go on; the program ends
};

using DiagnosticSink = std::function<void(const Diagnostic&)>;

}  // namespace formats
