/*
 * Hands the process arguments to run and returns its exit code.
 */
#include "libs/startup.h"

int main(int argc, char** argv) {
    return orl::office::run(argc, argv);
}
