/*
 * Proleptic Gregorian calendar arithmetic: day numbers counted from the Unix epoch, weekdays taken
 * from them, and ISO weeks found through the Thursday of a day's week.
 */
#include "StatistikSchluessel.h"

namespace {

bool schaltjahr(int jahr)
{
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

int tageImMonat(int jahr, int monat)
{
    static constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat == 2 && schaltjahr(jahr))
        return 29;
    // The table is indexed by month, so monat must be 1 to 12; IstGueltigesDatum checks the month
    // before it calls this.
    return tage[monat - 1];
}

} // namespace

bool IstGueltigesDatum(int jahr, int monat, int tag)
{
    return jahr >= 1 && jahr <= 9999 && monat >= 1 && monat <= 12 && tag >= 1 &&
           tag <= tageImMonat(jahr, monat);
}

long long TagesNummer(int jahr, int monat, int tag)
{
    // Days from civil (H. Hinnant's algorithm).
    const long long y = static_cast<long long>(jahr) - (monat <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Months count from March (0) to February (11), so a leap day ends the shifted year; (1970, 3,
    // 1) gives 59.
    const long long mp = (monat + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + tag - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int Wochentag(int jahr, int monat, int tag)
{
    // 1 January 1970 was a Thursday (4).
    const long long n = TagesNummer(jahr, monat, tag);
    // The remainder keeps the sign of n, so adding 7 brings negative day numbers into range; day 0
    // gives 3, that is Thursday 4.
    const long long w = ((n % 7) + 7 + 3) % 7; // 0 = Monday
    return static_cast<int>(w) + 1;
}

CKalenderwoche BerechneKalenderwoche(int jahr, int monat, int tag)
{
    // The week of a day is the week of its Thursday, counted in the Thursday's year.
    const long long n = TagesNummer(jahr, monat, tag);
    const long long donnerstag = n - (Wochentag(jahr, monat, tag) - 1) + 3;
    int wochenjahr = jahr;
    // When 1 January is a Friday, its Thursday lies in the December before, so the week counts in
    // the year before.
    if (donnerstag < TagesNummer(jahr, 1, 1))
        wochenjahr = jahr - 1;
    else if (donnerstag >= TagesNummer(jahr + 1, 1, 1))
        wochenjahr = jahr + 1;
    const long long tagImJahr = donnerstag - TagesNummer(wochenjahr, 1, 1);
    return {static_cast<int>(tagImJahr / 7) + 1, wochenjahr};
}
