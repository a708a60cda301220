// Asks the terminal what it can draw and waits for the answers: until the
// device attributes come (every terminal that answers anything answers
// them, last), or a short time for a terminal that answers nothing. Keys
// typed meanwhile are kept for the program, answers never are.
#pragma once

#include <string>

#include "platform/terminal/terminal_query.h"

namespace pc {

inline constexpr int kReplyTimeoutMs = 500;

// typed: what came that was no answer, in order, for the key parser.
// parser: left holding any answer still unfinished, for answers that come
// after the wait (see LateReplies).
TerminalReplies AskTerminal(int tty_fd, int timeout_ms, ReplyParser* parser, std::string* typed);

}  // namespace pc
