// A form whose hooks count their calls, for driving the editor in tests.
#pragma once

#include <functional>
#include <vector>

#include "form/entry_form.h"
#include "tests/headless_pc.h"
#include "tests/keys.h"

namespace lmtest {

class ProbeForm : public lm::EntryForm {
 public:
  void Help() override {
    ++help_calls;
    if (on_help) on_help();
  }
  void Idle() override {
    ++idle_calls;
    if (on_idle) on_idle();
  }
  void EditField(uint8_t column, uint8_t row, lm::String255& text, uint8_t maxLength, uint8_t width,
                 lm::Attribute highlightAttr, lm::Attribute normalAttr, uint8_t& exitKey) override {
    entered_rows.push_back(row);
    lm::EntryForm::EditField(column, row, text, maxLength, width, highlightAttr, normalAttr,
                             exitKey);
  }

  int help_calls = 0;
  int idle_calls = 0;
  std::function<void()> on_help;
  std::function<void()> on_idle;
  std::vector<int> entered_rows;
};

// The script's next keys, each as the program will find it in the buffer.
inline void Press(HeadlessPc& pc, const std::vector<pc::KeyCode>& keys) {
  for (const pc::KeyCode& k : keys) pc.display().Key(k.character, k.scan);
}

// A printable key as the US keyboard gives it.
inline pc::KeyCode Char(char c) {
  return pc::UsKeyFor(static_cast<uint8_t>(c));
}

}  // namespace lmtest
