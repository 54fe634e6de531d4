/*
 * Converts between calendar dates and a running day number so that periods, weekdays and week
 * lists count whole days, and selects tests for the statistics run. BaueBedingung writes the
 * dialog's choices as a '|'-separated condition. WaehleStatistikVersuche reads that condition back
 * by position: 0 and 1 are the kind and reference, 2 and 3 the operator and plant numbers, 4 and 5
 * the period, 9 the customer and 10 the sieving kind. SammleStatistikAuswahl presets the period
 * from the selection, and ZeitraumText and FuelleWochen format periods and weeks.
 */
#include "StatistikLauf.h"

#include "LangFile.h"
#include "StatistikSchluessel.h"
#include "StringTool.h"
#include "Versuch.h"

#include <cstdio>

CDatum CDatum::AusTagesNummer(long long n)
{
    // Civil from days (H. Hinnant's algorithm), the inverse of TagesNummer.
    n += 719468;
    // 146097 days make 400 years; subtracting 146096 first turns the truncating division into a
    // floor for negative n.
    const long long era = (n >= 0 ? n : n - 146096) / 146097;
    const long long doe = n - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months run from March, so January and February (m <= 2) belong to the next year. Day 0
    // traces as era 4, doe 135080, yoe 369, doy 306 and mp 10, giving 1970-01-01.
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

CDatum CDatum::AusText(const std::string &text)
{
    if (text.size() < 8)
        return {};
    // Only the first eight characters must be digits, and anything after them is ignored, so stoi
    // cannot fail.
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9')
            return {};
    const CDatum d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                   std::stoi(text.substr(6, 2))};
    return d.Gueltig() ? d : CDatum{};
}

long long CDatum::TagesNummer() const
{
    return ::TagesNummer(jahr, monat, tag);
}

int CDatum::Wochentag() const
{
    return ::Wochentag(jahr, monat, tag);
}

bool CDatum::Gueltig() const
{
    return IstGueltigesDatum(jahr, monat, tag);
}

std::string CDatum::Text() const
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", jahr, monat, tag);
    return puffer;
}

std::string BaueBedingung(const CStatistikBedingung &b)
{
    // Field 0 is "M" followed by the material reference, or "T" followed by 12; fields 6 to 8 are
    // always written as 0.
    std::string text = b.material ? "M|" + b.materialReferenz + "|" : std::string("T|12|");
    text += b.betreiberNr + "|" + b.werkNr + "|" + b.von.Text() + "|" + b.bis.Text() + "|0|0|0|" +
            b.kundeId + "|";
    // Field 10 is "T" for siebungsart 1, "N" for 2, and empty for all.
    text += b.siebungsart == 1 ? "T|" : b.siebungsart == 2 ? "N|" : "|";
    return text;
}

void SammleStatistikAuswahl(const std::vector<const CVersuch *> &ausgewaehlt,
                            const CVersuch *markiert, const CVersuch &befehlsVersuch,
                            std::string &von, std::string &bis)
{
    von.clear();
    bis.clear();
    // With exactly one selected row, or none, the loop is skipped and the day of the marked row,
    // or else of the command test, presets both ends.
    if (ausgewaehlt.size() != 1) {
        for (const CVersuch *v : ausgewaehlt) {
            const std::string tag = v->GetEntnahmedatumTag();
            // Tests without a day only preset nothing; the run itself drops them.
            if (tag.empty())
                continue;
            // Days are compared as text.
            if (von.empty())
                von = bis = tag;
            if (tag < von)
                von = tag;
            if (tag > bis)
                bis = tag;
        }
    }
    if (von.empty())
        von = bis = (markiert ? markiert : &befehlsVersuch)->GetEntnahmedatumTag();
}

namespace {

std::string Materialtoken(const CVersuch &v, int n)
{
    return CStringTool(v.GetFeld(5)).GetField(';', n);
}

} // namespace

std::vector<const CVersuch *> WaehleStatistikVersuche(const std::vector<const CVersuch *> &zeilen,
                                                      const std::vector<bool> &ausgewaehlt,
                                                      const std::string &bedingung,
                                                      const CVersuch &befehlsVersuch,
                                                      std::string &warnung)
{
    warnung.clear();
    const CStringTool b(bedingung);
    std::size_t anzahlAusgewaehlt = 0;
    for (bool a : ausgewaehlt)
        anzahlAusgewaehlt += a;
    // A single selected row widens the candidates to every row of the list.
    const bool einzeln = anzahlAusgewaehlt == 1;
    const bool katalog = befehlsVersuch.IsKatalogMaterial();

    std::vector<const CVersuch *> kandidaten;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i]->IsKatalogMaterial() == katalog && (einzeln || ausgewaehlt[i]))
            kandidaten.push_back(zeilen[i]);

    const std::string von = b.GetField('|', 4);
    const std::string bis = b.GetField('|', 5);
    const auto imZeitraum = [&](const CVersuch &v) {
        const std::string tag = v.GetEntnahmedatumTag();
        // The comparison is textual, so a day outside the range, or an empty day against a
        // non-empty von, is dropped.
        return !(tag < von || tag > bis);
    };
    std::vector<const CVersuch *> bleiben;
    std::string liste;
    // From the last to the first, as the warning list is built.
    for (auto it = kandidaten.rbegin(); it != kandidaten.rend(); ++it) {
        const CVersuch &v = **it;
        if (!imZeitraum(v))
            continue;
        if (b.GetField('|', 0) != "T") {
            // A single selection matches on token 8 of field 5 and lists tests whose material
            // field differs from the command test's. A multiple selection requires the same part
            // (6,0).
            if (einzeln) {
                if (Materialtoken(v, 8) != b.GetField('|', 1))
                    continue;
                if (v.GetFeld(5) != befehlsVersuch.GetFeld(5))
                    liste += v.GetFeldTeil(1, 0) + " : \"" + Materialtoken(v, 2) + "\"\n";
            } else if (v.GetFeldTeil(6, 0) != befehlsVersuch.GetFeldTeil(6, 0)) {
                continue;
            }
        } else if (b.GetField('|', 1) == "12" && Materialtoken(v, 0) != "SDM") {
            continue;
        }
        const std::string methoden = v.GetFeldTeil(29, 0);
        // Tests without a method list, or with sieve status 0, are dropped.
        if (methoden.empty() || methoden.find("[VA_SIEBL:0]") != std::string::npos)
            continue;
        // The test number must begin with "operator-plant-".
        if (!v.GetFeldTeil(1, 0).starts_with(b.GetField('|', 2) + "-" + b.GetField('|', 3) + "-"))
            continue;
        const std::string kunde = b.GetField('|', 9);
        if (!kunde.empty() && v.GetFeldTeil(1, 19) != kunde)
            continue;
        if (v.GetFeldTeil(1, 4) != "1")
            continue;
        const std::string art = b.GetField('|', 10);
        if ((art == "T" && v.GetSiebart() != 2) || (art == "N" && v.GetSiebart() != 1))
            continue;
        bleiben.push_back(&v);
    }
    if (!liste.empty())
        warnung = "Achtung!\nMaterial \"" + Materialtoken(befehlsVersuch, 2) + "\" geändert in:\n" +
                  liste;
    // Reversed back into list order.
    return {bleiben.rbegin(), bleiben.rend()};
}

std::string ZeitraumText(const CDatum &von, const CDatum &bis)
{
    // Inclusive, so von equal to bis gives 1 day.
    const long long n = bis.TagesNummer() - von.TagesNummer() + 1;
    char puffer[128];
    if (n == 7 && von.Wochentag() == 1 && bis.Wochentag() == 7) {
        std::snprintf(puffer, sizeof puffer, "%d. %s",
                      BerechneKalenderwoche(von.jahr, von.monat, von.tag).woche,
                      Uebersetzt(5344, "KW").c_str());
        return puffer;
    }
    std::snprintf(puffer, sizeof puffer, "%s %lld %s",
                  Uebersetzt(5341, "Der Zeitraum umfasst").c_str(), n,
                  (n == 1 ? Uebersetzt(5342, "Tag") : Uebersetzt(5343, "Tage")).c_str());
    return puffer;
}

std::vector<CWoche> FuelleWochen(int jahr, const CDatum &heute)
{
    std::vector<CWoche> wochen;
    const CDatum neujahr{jahr, 1, 1};
    const int w = neujahr.Wochentag();
    // Week 1 starts on the Monday of the week that holds 1 January, or on the next Monday when 1
    // January falls on Friday to Sunday. A Wednesday (w = 3) starts on 30 December of the year
    // before.
    CDatum start = neujahr.PlusTage(-(w - 1) + (w >= 5 ? 7 : 0));
    for (int k = 1; start.jahr <= jahr; ++k) {
        const CDatum ende = start.PlusTage(6);
        // A week whose Sunday falls on 4 January or later of the next year is that year's week 1,
        // so listing stops there or at a week starting after heute.
        if ((ende.jahr > jahr && ende.tag >= 4) || start > heute)
            break;
        char puffer[64];
        std::snprintf(puffer, sizeof puffer, "%d. KW (%d.%d. - %d.%d.)", k, start.tag, start.monat,
                      ende.tag, ende.monat);
        wochen.push_back({puffer, start});
        start = start.PlusTage(7);
    }
    return wochen;
}
