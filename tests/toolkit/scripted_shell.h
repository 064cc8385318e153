#pragma once
// A program shell on a headless platform fed by a script, with its mouse initialised.
#include <algorithm>
#include <string>

#include "platform/headless/headless_platform.h"
#include "toolkit/mouse.h"
#include "toolkit/shell.h"

namespace tktest {

struct ScriptedShell {
  plat::HeadlessPlatform p;
  tk::Shell sh;
  tk::Ui& ui;
  explicit ScriptedShell(const std::string& script) : p(config(script)), sh(p), ui(sh.ui) { tk::initialize_mouse(ui); }
  static plat::HeadlessConfig config(const std::string& script) {
    plat::HeadlessConfig c;
    c.script_text = script;
    return c;
  }
  bool logged(const std::string& line) const {
    return std::find(p.log().begin(), p.log().end(), line) != p.log().end();
  }
};

}  // namespace tktest
