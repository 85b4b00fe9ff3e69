#pragma once
// The back office from start to end: environment, data folder, run-wide values, menu and sign-on.

namespace orl::office {

int run(int argc, char** argv);

} // namespace orl::office
