/*
 * Holds the single shared Rand15, built with seed 1 on first use.
 */
#include "imaging/rand15.h"

Rand15& SharedRand15() {
    static Rand15 generator;
    return generator;
}
