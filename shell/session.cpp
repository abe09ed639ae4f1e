// shell/session.cpp: the one session of the program.
#include "shell/session.h"

#include <utility>

namespace shell {

Session TheSession;

void PlayAgainst(std::shared_ptr<battle::Opponent> next) {
    if (TheSession.opponent) TheSession.opponent->Dismiss();
    TheSession.opponent = std::move(next);
}

}  // namespace shell
