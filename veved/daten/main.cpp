// Build tool: turns a text file of records (one a line) into a scrambled catalogue file of the
// program folder, with the built-in key.
#include "SollkurvenDaten.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s records.txt out.dll\n", argv[0]);
        return 2;
    }
    std::vector<std::string> zeilen;
    if (!pf::readLines(argv[1], zeilen)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::string text;
    for (const std::string &z : zeilen)
        if (!z.empty())
            text += "{{{" + z + "}}}\r\n";
    std::string bytes = pf::utf8ToCp1252(text);
    EntschluesseleDaten(bytes, kSollkurvenSchluessel);
    std::string grund;
    if (!pf::SaveFile(argv[2], bytes, &grund)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], grund.c_str());
        return 1;
    }
    return 0;
}
