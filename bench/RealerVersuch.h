/*
 * Builds test records for the benchmarks. RealerVersuch fills fields 0 to 32 of a new CVersuch
 * with fixed text, pieces derived from k and numbers drawn from the caller's generator. Zahl and
 * Nummer format those pieces. With the same seed and the same order of k, one standard library
 * gives the same records every run.
 */
#pragma once

// Test records as real tests fill them: every one of the 33 fields carries its usual shape (base
// data, sieve results, material copy, display cache ...), shared by the benchmarks.
#include "Versuch.h"
#include "Zahlen.h"

#include <memory>
#include <random>
#include <string>

// One uniform draw in [von, bis), formatted by FormatFixed with stellen decimals. Each call
// advances rnd, so the order of calls decides which value lands in which field.
inline std::string Zahl(std::mt19937 &rnd, double von, double bis, int stellen)
{
    std::uniform_real_distribution<double> d(von, bis);
    return FormatFixed(d(rnd), stellen);
}

// Left-pads with zeros up to stellen digits; longer numbers stay whole: Nummer(7, 2) gives "07",
// Nummer(123, 2) gives "123".
inline std::string Nummer(int n, int stellen)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < std::size_t(stellen) ? stellen - s.size() : 0, '0') + s;
}

inline std::unique_ptr<CVersuch> RealerVersuch(int k, std::mt19937 &rnd)
{
    // Joined with a trailing ';' each into siebText below, one random value per size.
    static const char *const siebe[] = {"0.063", "0.125", "0.25", "0.5",  "1",    "2",  "4",
                                        "8",     "11.2",  "16",   "22.4", "31.5", "45", "63"};
    // Every part cycles with k: k = 100 gives "05", "17", "04", "40", "01", so stamp is
    // "240517044001".
    const std::string stamp = "24" + Nummer(1 + k % 12, 2) + Nummer(1 + k % 28, 2) +
                              Nummer(k % 24, 2) + Nummer(k % 60, 2) + Nummer((k / 60) % 60, 2);
    // The two parts repeat together every 84 tests, the least common multiple of 12 and 28.
    const std::string datum = "2024" + Nummer(1 + k % 12, 2) + Nummer(1 + k % 28, 2);
    // k is padded to six digits; from 1 000 000 on the number simply grows longer.
    const std::string nr = "0815-4711-" + Nummer(k, 6);
    auto v = std::make_unique<CVersuch>();
    auto f = [&](int i, const std::string &t) { v->SetFeld(i, t); };

    // Field 0 joins the stamp and the padded k with '|'.
    f(0, "0815-4711-" + stamp + "|" + Nummer(k, 6));
    f(1, nr + "|0|1||1|" + datum + "|" + datum + "|Lieferung Baustelle Nord|Los " +
             std::to_string(k % 97) + "|" + datum + "1030|Müller|" + datum +
             "0815|Förderband 3|Schäfer|Probe ohne Auffälligkeiten|4711|0815|Kieswerk "
             "Großenhain|Sand & Kies GmbH|K" +
             Nummer(k % 300, 4) +
             "|Straßenbau Meier KG|intern: Rückstellprobe#CRLF#Regal 4||"
             "Baufeld|Schicht|/data/sign/mueller.bmp|||||1|2|3");
    f(2, "Entnahme nach DIN EN 932-1|Haufwerk|20 kg");
    std::string siebText, werte;
    // The same werte string goes three times into field 3 and twice into field 4, so those fields
    // share the 14 drawn values.
    for (const char *s : siebe) {
        siebText += std::string(s) + ";";
        werte += Zahl(rnd, 0, 100, 2) + ";";
    }
    f(3, "5000.0|4985.3|" + siebText + "|" + werte + "|" + werte + "|" + werte + "|0.3|1");
    // The 20 '|' leave 20 empty parts before the closing text.
    f(4, werte + "|" + werte + "|" + Zahl(rnd, 0, 5, 1) + "|" + Zahl(rnd, 0, 5, 1) +
             std::string(20, '|') + "SI 15");
    f(5, "KG;2;KG2 (0/32);;Kiessand;0/32;gewaschen;Typ A;[SDM-DBDBDB-BK-0105]");
    f(6, "0/32|Kies|" + Zahl(rnd, 2.5, 2.8, 3));
    f(7, "1|0|1|" + Zahl(rnd, 4000, 6000, 1) + "|" + Zahl(rnd, 4000, 6000, 1));
    f(8, "Prüfbericht " + nr + "|Seite 1");
    // Empty fields are still set, so all 33 are written in every record.
    f(9, "");
    f(10, Zahl(rnd, 0, 3, 1) + "|" + Zahl(rnd, 0, 20, 1) + "|" + Zahl(rnd, 1, 3, 2) + "|" +
              Zahl(rnd, 0, 1, 2));
    // Fields 11, 25 and 29 are fixed text, identical in every record.
    f(11, "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}{31.5;99;-1}"
          "{45;100;-1}|1|O|{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}"
          "{31.5;90;-1}{45;100;-1}|1|U|");
    f(12, "SI15@@" + Zahl(rnd, 5, 20, 1) + "@SI20_LE@2|" + Zahl(rnd, 100, 900, 1) + "|" +
              Zahl(rnd, 10, 90, 1));
    f(13, "");
    f(14, "");
    f(15, "Rc;" + Zahl(rnd, 50, 90, 1) + ";Ru;" + Zahl(rnd, 0, 30, 1) + ";Rb;" +
              Zahl(rnd, 0, 10, 1) + ";Ra;" + Zahl(rnd, 0, 5, 1) + ";X;" + Zahl(rnd, 0, 1, 1));
    f(16, "");
    f(17, "Wassergehalt@@" + Zahl(rnd, 1, 8, 1) + " %@ @ |" + Zahl(rnd, 1000, 3000, 1));
    f(18, "KG2 (0/32) Kiessand|TL Gestein-StB 04|0|0|0|||0|0|0|0");
    f(19, "");
    f(20, "C90/3@@" + Zahl(rnd, 80, 100, 1) + "@C90/3@2");
    f(21, "Kalkstein;" + Zahl(rnd, 20, 60, 1) + ";Sandstein;" + Zahl(rnd, 10, 40, 1) + ";Quarz;" +
              Zahl(rnd, 5, 30, 1) + "|A: hart, kantig|B: gerundet");
    f(22, "");
    f(23, "FI20@@" + Zahl(rnd, 5, 25, 1) + "@FI20_LE@2");
    f(24, "");
    f(25, "{0}{SDM-DBDBDB-BK-0105|KG2 (0/32)|0.063 0.5 1 2 4 8 16 31.5 45|0.5 10@2 40|2006-08-01|"
          "2024-01-15}{1|0.02|45}{Brechkorn|TL Gestein-StB 04|Werkseigene "
          "Produktionskontrolle|12.50|20240101}{0.063|5_LE||1||1||@0.5|5-35||1||1||@1|9-40||1||"
          "1||@2|16-47||1||1||@4|22-60||1||1||@8|35-68||1||1||@16|55-85||1||1||@31.5|90-99||1||"
          "1||}{[VA_KORNF|SI15_LE][VA_PLATT|FI20_LE][VA_WASSERG|][VA_BRUCH|C90/3]}{}");
    f(26, "WA24@@" + Zahl(rnd, 0, 2, 2) + "@WA24_2@2|" + Zahl(rnd, 2.5, 2.8, 3));
    f(27, "1|" + Zahl(rnd, 0, 1, 3) + "|" + Zahl(rnd, 1, 30, 2) + "|" + Zahl(rnd, 1, 30, 2) + "|1");
    f(28, "");
    f(29, "[VA_GRUND:8][VA_SIEBL:8][VA_KORNF:8][VA_PLATT:9][VA_BRUCH:8][VA_WASSERG:0]");
    f(30, nr +
              "||Werkseigene Produktionskontrolle|Brechkorn|KG2 (0/32) Kiessand|TL Gestein-StB "
              "04|Straßenbau Meier KG|Lieferung Baustelle Nord|Los 3|2024-01-02 10:30:00|"
              "2024-01-02 08:15:00|Förderband 3|Kieswerk Großenhain|Sand & Kies GmbH|" +
              datum + "|" + datum);
    f(31, "");
    f(32, "");
    // The caller takes ownership of the record.
    return v;
}
