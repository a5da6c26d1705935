#pragma once

#include <optional>
#include <string>

#include "common/fw_error.h"
#include "ports/sign_in_start.h"

namespace fw::test {

// A sign-in start that is only a flag; `refusal` makes Set fail with it.
class FakeSignInStart : public SignInStart {
 public:
  bool IsOn() const override { return on; }
  void Set(bool value) override {
    ++sets;
    if (refusal) throw FwError(*refusal);
    on = value;
  }
  bool on = false;
  int sets = 0;
  std::optional<std::string> refusal;
};

}  // namespace fw::test
