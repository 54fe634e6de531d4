#pragma once

#include "platform/Controls.h"

#include <string>

// The message OK gives for a character the stored files cannot hold, in German.
inline std::string Zeichenmeldung(int id, const std::string &name, const char *zeichen)
{
    pf::EntryFault f;
    f.kind = pf::EntryFault::Kind::Character;
    f.id = id;
    f.field = name;
    f.character = zeichen;
    return pf::entryFaultText(f);
}
