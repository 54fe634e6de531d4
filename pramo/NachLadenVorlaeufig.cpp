#include "Versuch.h"

// Stands in until the record's load migration is linked in; the real one replaces it.
__attribute__((weak)) void CVersuch::NachLaden() {}
