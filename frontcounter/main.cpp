/*
 * Passes the command line to orl::fc::run and returns its result.
 */
#include "libs/counter_startup.h"

int main(int argc, char** argv) {
    return orl::fc::run(argc, argv);
}
