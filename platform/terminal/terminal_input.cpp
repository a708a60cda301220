#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <string>

namespace pc {

TerminalInput::TerminalInput(const TerminalInputSetup& setup)
    : setup_(setup), parser_(setup.keys), last_byte_us_(setup.questions_sent_us) {}

void TerminalInput::DecodeKeys(std::string_view bytes, std::vector<HostKey>* keys) {
  std::vector<KeyCode> decoded;
  for (const char byte : bytes) {
    // A key a paste's byte completes is pasted; the end mark completes none.
    const KeyOrigin origin = parser_.InPaste() ? KeyOrigin::kPasted : KeyOrigin::kTyped;
    decoded.clear();
    parser_.Feed(std::string_view(&byte, 1), &decoded);
    for (const KeyCode& key : decoded) keys->push_back({key, origin});
  }
}

bool TerminalInput::Feed(std::string_view bytes, int64_t now_us, std::vector<HostKey>* keys) {
  last_byte_us_ = now_us;
  if (!answers_due_) {
    DecodeKeys(bytes, keys);
    return false;
  }
  // Until the device attributes come, answers are taken out of the keys;
  // the bytes after them are keys alone, wherever the read ends.
  std::string typed;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    replies_.Feed(bytes.substr(at, 1), &typed);
    if (replies_.replies().answered) {
      answers_due_ = false;
      replies_.Finish(&typed);
      typed.append(bytes.substr(at + 1));
      break;
    }
  }
  DecodeKeys(typed, keys);
  return !answers_due_;
}

void TerminalInput::Expire(int64_t now_us, std::vector<HostKey>* keys) {
  const int64_t quiet = now_us - last_byte_us_;
  if (answers_due_ && replies_.Holding()) {
    // A lone ESC held as the possible start of an answer waits as long as
    // the key parser would wait for an Alt key: what follows it in that time
    // is the answer's, never Alt with a key. Then it is the Esc key.
    std::string typed;
    if (replies_.HoldingLoneEsc()) {
      if (quiet >= kLoneEscWaitUs) replies_.ReleaseLoneEsc(&typed);
    } else if (quiet >= kAnswerSilenceUs) {
      replies_.Finish(&typed);  // an answer fallen silent is broken: dropped
    }
    DecodeKeys(typed, keys);
  }
  const std::optional<int64_t> wait = parser_.PendingTimeout();
  if (!wait || quiet < *wait) return;
  std::vector<KeyCode> settled;
  parser_.Timeout(&settled);
  for (const KeyCode& key : settled) keys->push_back({key, KeyOrigin::kTyped});
}

std::optional<int64_t> TerminalInput::Deadline() const {
  std::optional<int64_t> deadline;
  if (answers_due_ && replies_.Holding()) {
    deadline = last_byte_us_ + (replies_.HoldingLoneEsc() ? kLoneEscWaitUs : kAnswerSilenceUs);
  }
  if (const std::optional<int64_t> wait = parser_.PendingTimeout()) {
    deadline = std::min(deadline.value_or(last_byte_us_ + *wait), last_byte_us_ + *wait);
  }
  return deadline;
}

std::optional<int64_t> TerminalInput::AnswerWaitEnd() const {
  if (!answers_due_) return std::nullopt;
  return setup_.questions_sent_us + kAnswerDeadlineUs;
}

TerminalCapabilities TerminalInput::Capabilities(int window_cell_width,
                                                 int window_cell_height) const {
  TerminalEnvironment environment = setup_.environment;
  environment.window_cell_width = window_cell_width;
  environment.window_cell_height = window_cell_height;
  return DecideCapabilities(replies(), environment, setup_.graphics, setup_.colors);
}

}  // namespace pc
