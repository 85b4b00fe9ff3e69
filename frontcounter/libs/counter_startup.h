#pragma once
// The front counter's start-up, action loop and quit.

namespace orl::fc {

struct Counter;

int run(int argc, char** argv);
// The action loop from the sign-on to the end: "INVOICE" opens the sales screen, anything else ends it.
void actionLoop(Counter& c);
// The quit: templates written back, then the backup offered.
void quit(Counter& c);

} // namespace orl::fc
