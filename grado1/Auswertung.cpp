/*
 * Judges a sieving's grading curve against the material's requirements and writes the verdict back
 * into the record. CAuswertung maps millimetres and percent onto two axes of 10000 units, builds
 * the curve through SetKurve, and Durchgang reads a passing from the sieve points, then the curve,
 * then 100 % at or above the curve's top. LadeAnforderungen sets the requirements and the
 * selection of printed values before Auswerten judges every rated requirement and fills the fields
 * that LeereUrteil empties. The free functions format requirements, rows and printed values and
 * draw a category label.
 */
#include "Auswertung.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace grado1 {

namespace {

bool Enthaelt(const std::string &text, std::string_view teil)
{
    return text.find(teil) != std::string::npos;
}

std::string Format0(const std::string &wert)
{
    // The leading number with no decimals; any text behind it is dropped.
    return FormatFixed(ParseLeadingDouble(wert), 0);
}

// A passing found here is a sieving's value with one decimal, 100, or a curve's value at the
// y axis's resolution of 0.01 %: its decimal value, which the double only comes near, is the one
// a found value is rounded from, half up, as by hand.
CDezimal AlsDezimal(double p)
{
    // A NaN or infinite passing counts as 0 instead of reaching the rounding.
    return std::isfinite(p) ? RundeDezimal(CDezimal(p), 2) : CDezimal(0);
}

// The row's status from the check's answer: 2 met, 1 not met, 0 when the check decides
// nothing (a limit nobody can compute).
int Status(int pruefung)
{
    return pruefung == 1 ? 2 : pruefung == 2 ? 1 : 0;
}

// The status of a requirement whose value is missing: not met, unless the limit is one nobody
// can compute, which decides nothing for any value.
int StatusOhneWert(const std::string &anforderung)
{
    // "0" only probes whether the limit decides anything: a limit such as "5_LE", which 0 would
    // meet, still gives 1, since the value is missing.
    return PruefeAnforderung(anforderung, "0") == 0 ? 0 : 1;
}

void Zaehle(CAuswertung::Ergebnis &e, int status)
{
    // Status 0 counts as neither met nor not met.
    if (status == 2)
        ++e.m_nErfuellt;
    else if (status == 1)
        ++e.m_nNichtErfuellt;
}

} // namespace

std::string AnforderungAlsText(const std::string &anforderung)
{
    std::string praefix;
    // The codes are sought anywhere in the text, in the order shown, the first found winning; the
    // text before the first '_' follows: "1.0_LE" gives "<= 1.0", while "0-5" stays "0-5".
    for (const auto &[code, zeichen] :
         {std::pair{"LT", "< "}, std::pair{"LE", "<= "}, std::pair{"GT", "> "},
          std::pair{"GE", ">= "}, std::pair{"EQ", "= "}})
        if (Enthaelt(anforderung, code)) {
            praefix = zeichen;
            break;
        }
    return praefix + anforderung.substr(0, anforderung.find('_'));
}

std::vector<std::string> ZeilenTexte(const CAnforderungsZeile &z, int nachkommaDurchgang)
{
    const std::string sieb =
        z.m_strSieb2.empty() ? z.m_strSieb : z.m_strSieb + " - " + z.m_strSieb2;
    std::string wert = z.m_strWert;
    // The first sieve's size decides: above 0.09 mm and without passing decimals the value loses
    // its decimals; finer sieves keep theirs. The seven texts are the table's columns in order.
    if (ParseLeadingDouble(sieb) > 0.09 && nachkommaDurchgang == 0)
        wert = Format0(wert);
    return {z.m_strBezeichnung, sieb,         wert,
            z.m_strAnforderung, z.m_strMarke, std::to_string(z.m_nStatus),
            z.m_strKategorie};
}

std::string DruckKennwerte(const std::vector<std::string> &zeilen, const std::string &auswahl)
{
    // Stripping the outer '@' keeps the first and last key from being empty; an empty selection
    // has no key and selects nothing.
    std::string a = auswahl;
    while (!a.empty() && a.front() == '@')
        a.erase(0, 1);
    while (!a.empty() && a.back() == '@')
        a.pop_back();
    const CStringTool schluessel(a);
    const int anzahl = a.empty() ? 0 : schluessel.GetFieldCount('@');
    std::string ergebnis;
    for (const std::string &zeile : zeilen) {
        std::string vergleich = zeile;
        // "Cc" rows compare as "C " and the Körnungsziffer row as "Kziffer", so those keys select
        // them; the key "C " also selects the "C [-]" row.
        if (zeile.rfind("Cc", 0) == 0)
            vergleich = "C ";
        else if (Enthaelt(zeile, "Körnungsziffer"))
            vergleich = "Kziffer";
        for (int i = 0; i < anzahl; ++i) {
            const std::string s = schluessel.GetField('@', i);
            // Keys match as prefixes and empty ones are skipped, since they would match every row;
            // each row is taken once, in the rows' order, not the keys'.
            if (!s.empty() && vergleich.rfind(s, 0) == 0) {
                ergebnis += zeile + "|";
                break;
            }
        }
    }
    // The '|' inside rows and between them both become '@', the last dropped: the single row "U
    // [-]:|2.5" gives "U [-]:@2.5".
    std::replace(ergebnis.begin(), ergebnis.end(), '|', '@');
    if (!ergebnis.empty())
        ergebnis.pop_back();
    return ergebnis;
}

std::vector<std::string> KennwertPlatzhalter()
{
    // The rows shown before anything is computed; the Kziffer row already carries the key that
    // selects it.
    static constexpr const char *kVorBodengruppe[] = {"U [-]:|-",
                                                      "C [-]:|-",
                                                      "T/U/S [M.-%]:|-/-/-",
                                                      "G/X [M.-%]:|-/-",
                                                      "K (Korvald) [m/s]:|-",
                                                      "K (Hazen) [m/s]:|-",
                                                      "d10 [mm]:|-",
                                                      "d15 [mm]:|-",
                                                      "d30 [mm]:|-",
                                                      "d50 [mm]:|-",
                                                      "d60 [mm]:|-",
                                                      "d85 [mm]:|-"};
    std::vector<std::string> zeilen(std::begin(kVorBodengruppe), std::end(kVorBodengruppe));
    zeilen.push_back(Uebersetzt(7244, "Bodengruppe"));
    zeilen.back().append(":|-");
    zeilen.emplace_back("Kziffer|-");
    return zeilen;
}

CAuswertung::CAuswertung(CVersuch &versuch, CMaterialAnforderungen &anforderungen)
    : m_versuch(versuch), m_anforderungen(anforderungen)
{
    // One y unit is 0.01 %, the resolution AlsDezimal rounds to; x spans 0.001 to 100 mm
    // logarithmically.
    m_xAchse.Init(10000, 0.001, 100, CDiaAchse::kLogarithmisch);
    m_yAchse.Init(10000, 0, 100, CDiaAchse::kLinear);
    Ruecksetzen();
}

void CAuswertung::LadeAnforderungen(const std::string &profilAuswahl)
{
    // The requirements load in any case; a selection already stored in (7,5) is kept and nothing
    // else happens.
    m_strKennwertAuswahl = m_versuch.GetFeldTeil(7, 5);
    m_anforderungen.SetDaten(m_versuch.GetFeld(5), m_versuch.GetFeld(25));
    m_anforderungen.SetKennung(m_versuch.GetFeldTeil(1, 1) == "2");
    if (!m_strKennwertAuswahl.empty())
        return;
    // With (7,0) set, the standard selection gains the K keys flagged in (18,5) and (18,6), which
    // are then cleared. Otherwise the profile's selection is used, with "@U " in front when the
    // requirements carry a U check and the selection lacks it.
    if (!m_versuch.GetFeldTeil(7, 0).empty()) {
        m_strKennwertAuswahl = kStandardAuswahl;
        if (m_versuch.GetFeldTeil(18, 5) == "1")
            m_strKennwertAuswahl += std::string(kSchluesselK) + "@";
        if (m_versuch.GetFeldTeil(18, 6) == "1")
            m_strKennwertAuswahl += "K (Hazen) @";
        m_versuch.SetFeldTeil(18, 5, "");
        m_versuch.SetFeldTeil(18, 6, "");
    } else {
        m_strKennwertAuswahl = profilAuswahl;
        if (!Enthaelt(m_strKennwertAuswahl, "@U ") &&
            !m_anforderungen.GetNebenpruefung("VA_UWERT").empty())
            m_strKennwertAuswahl = "@U " + m_strKennwertAuswahl;
    }
}

int CAuswertung::GetNachkommaDurchgang() const
{
    // One decimal for ballast or when (7,6) is "1", none otherwise.
    return m_bGleisschotter || m_versuch.GetFeldTeil(7, 6) == "1" ? 1 : 0;
}

bool CAuswertung::SetKurve(const CPunktArray &punkte, bool stetig)
{
    CPunktArray einheiten;
    einheiten.reserve(punkte.size());
    for (const CPunkt &p : punkte)
        einheiten.emplace_back(m_xAchse.Skaliere(p.x), m_yAchse.Skaliere(p.y));
    return SetKurveEinheiten(einheiten, stetig);
}

bool CAuswertung::SetKurveEinheiten(const CPunktArray &einheiten, bool stetig)
{
    // m_pKurve points to the chosen curve even when Erzeugen fails.
    CKurve &kurve = stetig ? static_cast<CKurve &>(m_kurveStetig) : m_kurvePolygon;
    m_pKurve = &kurve;
    return kurve.Erzeugen(20, einheiten);
}

bool CAuswertung::Durchgang(double mm, double oben, double &p, std::string *gezeigt) const
{
    // Sieve points match by exact equality of the size and alone hand back a shown text.
    for (std::size_t i = 0; i < m_aSiebpunkte.size(); ++i)
        if (m_aSiebpunkte[i].x == mm) {
            p = m_aSiebpunkte[i].y;
            if (gezeigt && i < m_astrSiebGezeigt.size())
                *gezeigt = m_astrSiebGezeigt[i];
            return true;
        }
    double y = 0;
    if (m_pKurve && m_pKurve->GetY(m_xAchse.Skaliere(mm), y)) {
        // The curve's y is cut to a whole unit, that is to 0.01 %, before going back to percent.
        p = m_yAchse.Rueckskaliere(TruncToInt(y));
        return true;
    }
    if (mm >= oben) {
        p = 100;
        return true;
    }
    return false;
}

CAuswertung::Ergebnis CAuswertung::Auswerten()
{
    Ergebnis e;
    m_astrNichtErfuellt.clear();
    m_aZeilen.clear();
    const int nachkomma = GetNachkommaDurchgang();
    // The curve's highest point in millimetres; at or above it Durchgang reports 100 %.
    const double oben =
        m_pKurve ? m_xAchse.Rueckskaliere(TruncToInt(m_pKurve->GetHoechsterPunkt().x)) : 0;
    bool nicht50 = false, nicht63 = false, alt50 = false, alt63 = false;
    const bool katalog = m_versuch.IsKatalogMaterial();
    const bool trocken = m_versuch.GetFeldTeil(7, 2) == "1";
    const bool kornscheide = m_versuch.GetFeldTeil(1, 1) == "1";
    std::string gruppen;

    const int anzahl = m_anforderungen.GetAnzSiebAnforderungen();
    for (int i = 0; i < anzahl; ++i) {
        CAnforderungsZeile z;
        std::string anforderung;
        bool rest = false, bewertet = false;
        int linie = 0;
        m_anforderungen.GetSiebAnforderung(i, z.m_strSieb, z.m_strSieb2, anforderung,
                                           z.m_strBezeichnung, rest, bewertet, z.m_strKategorie,
                                           linie);
        // An unrated requirement leaves no row, no group and no count.
        if (!bewertet)
            continue;
        // With (1,1) "1" the grain-sheath requirement 0-5 narrows to 0-3.
        if (Enthaelt(z.m_strBezeichnung, "Kornscheide (GS)") && anforderung == "0-5" && kornscheide)
            anforderung = "0-3";
        z.m_strAnforderung = AnforderungAlsText(anforderung);

        const double x = LeseZahl(z.m_strSieb);
        double v = 0;
        bool gefunden = false;
        // The value is judged with one decimal, as the sieving hands its passings on: the
        // decimals shown do not change a verdict.
        std::string geprueft;
        if (z.m_strSieb2.empty()) {
            double p = 0;
            std::string gezeigt;
            if (Durchgang(x, oben, p, &gezeigt)) {
                gefunden = true;
                // A rest requirement judges the retained share: a passing of 97.5 gives 2.5.
                const CDezimal wert = rest ? CDezimal(100 - AlsDezimal(p)) : AlsDezimal(p);
                v = DezimalAlsZahl(wert);
                // Fines sieves with one decimal, as the sieving shows their passing.
                z.m_strWert =
                    FormatiereDezimal(wert, ParseLeadingDouble(z.m_strSieb) < 0.09 ? 1 : nachkomma);
                // When LeseGanzeZahl accepts the sieve point's shown text, that text is shown; the
                // checked value stays the one-decimal text.
                if (!rest && LeseGanzeZahl(gezeigt))
                    z.m_strWert = Trim(gezeigt);
                geprueft = FormatiereDezimal(wert, 1);
            }
        } else {
            // The share between two sieves is the upper passing minus the lower. A missing passing
            // counts as 0 and the value still counts as found unless m_bUntenUnbekannt is set: 80
            // at the upper sieve and none at the lower give 80.
            double p1 = 0, p2 = 0;
            gefunden = true;
            if (!Durchgang(x, oben, p1)) {
                p1 = 0;
                gefunden = !m_bUntenUnbekannt;
            }
            if (!Durchgang(LeseZahl(z.m_strSieb2), oben, p2)) {
                p2 = 0;
                gefunden = gefunden && !m_bUntenUnbekannt;
            }
            const CDezimal wert = AlsDezimal(p2) - AlsDezimal(p1);
            v = DezimalAlsZahl(wert);
            if (gefunden) {
                z.m_strWert = FormatiereDezimal(wert, nachkomma);
                geprueft = FormatiereDezimal(wert, 1);
            }
        }
        // Without a found value the shown value stays empty and StatusOhneWert decides.
        z.m_nStatus = gefunden ? Status(PruefeAnforderung(anforderung, geprueft))
                               : StatusOhneWert(anforderung);

        if (katalog) {
            const double sieb = ParseLeadingDouble(z.m_strSieb);
            if (sieb == 0.5) {
                // The undersize mark needs exactly "1.0_LE", a found value from 0.5 to 1.0 and a
                // dry sieving; every 0.5 mm row rewrites (18,10).
                const bool unterkorn =
                    anforderung == "1.0_LE" && gefunden && v >= 0.5 && v <= 1.00001 && trocken;
                if (unterkorn)
                    z.m_strMarke = "**";
                m_versuch.SetFeldTeil(18, 10, unterkorn ? "1" : "0");
            } else if (sieb == 50 || sieb == 63) {
                // Only a requirement that is not met is tolerated; one nobody can decide stays
                // undecided.
                const bool nicht = z.m_nStatus == 1;
                // A 50 or 63 mm row failing its own requirement but meeting the older 65-100 or
                // 97-100 counts as met with "*"; both outcomes feed the tolerance below.
                const bool alt =
                    PruefeAnforderung(sieb == 50 ? "65-100_D" : "97-100_D", geprueft) == 1;
                (sieb == 50 ? nicht50 : nicht63) = nicht;
                (sieb == 50 ? alt50 : alt63) = alt;
                if (nicht && alt) {
                    z.m_nStatus = 2;
                    z.m_strMarke = "*";
                }
            }
        }
        Zaehle(e, z.m_nStatus);

        char status[4];
        std::snprintf(status, sizeof status, "%d", z.m_nStatus);
        // Two sieves join with "-" without blanks here, the form SiebErgebnis splits again; ": "
        // follows only a non-empty label.
        gruppen += "{" + (z.m_strBezeichnung.empty() ? "" : z.m_strBezeichnung + ": ") + "@" +
                   (z.m_strSieb2.empty() ? z.m_strSieb : z.m_strSieb + "-" + z.m_strSieb2) + "@" +
                   z.m_strWert + "@" + z.m_strAnforderung + "@" + status + "@" + z.m_strKategorie +
                   "}";
        if (z.m_nStatus == 1) {
            // A failed range lists both of its sieves.
            m_astrNichtErfuellt.push_back(z.m_strSieb);
            if (!z.m_strSieb2.empty())
                m_astrNichtErfuellt.push_back(z.m_strSieb2);
        }
        m_aZeilen.push_back(std::move(z));
    }

    m_bDBSToleranz = false;
    std::string toleranz = "0";
    // Both older limits must be met, so both the 50 and the 63 mm sieve need rows; no other row
    // may fail.
    if (m_bNachEN13450 && (nicht50 || nicht63) && e.m_nNichtErfuellt == 0 && alt50 && alt63) {
        toleranz = "1";
        m_bDBSToleranz = true;
    }
    m_versuch.SetFeldTeil(18, 9, toleranz);

    std::vector<std::string> zeilen;
    BerechneKennwerte(zeilen);
    m_versuch.SetFeldTeil(3, 32, DruckKennwerte(zeilen, m_strKennwertAuswahl));

    const std::string uwert = m_anforderungen.GetNebenpruefung("VA_UWERT");
    if (!uwert.empty()) {
        CAnforderungsZeile z;
        // The limit is the second '|' part of the U check. The U row is counted but gets no group
        // in (4,0) and puts no sieve on the failed list.
        const std::string anforderung = CStringTool(uwert).GetField('|', 1);
        z.m_strBezeichnung = Uebersetzt(7245, "U-Wert");
        z.m_strAnforderung = AnforderungAlsText(anforderung);
        // A U nobody could compute shows as the values list shows it and is not met; a limit
        // nobody can compute judges nothing.
        z.m_strWert = m_strU;
        // A negative m_dU marks a U nobody could compute.
        z.m_nStatus = m_dU >= 0 ? Status(PruefeAnforderung(anforderung, z.m_strWert))
                                : StatusOhneWert(anforderung);
        Zaehle(e, z.m_nStatus);
        // Status 0 ends the sentence after the requirement; otherwise "erfüllt" follows, with
        // "nicht " before it for status 1.
        m_versuch.SetFeldTeil(
            3, 33,
            Uebersetzt(7246, "Soll ") + z.m_strAnforderung +
                (z.m_nStatus == 0 ? ""
                                  : " " + (z.m_nStatus != 2 ? Uebersetzt(7247, "nicht ") : "") +
                                        Uebersetzt(7248, "erfüllt")));
        m_aZeilen.push_back(std::move(z));
    }

    m_versuch.SetFeldTeil(4, 0, gruppen);
    m_versuch.SetFeldTeil(4, 1, "");

    e.m_bSchneidet = false;
    m_aSchnittpunkte.clear();
    // Limit curves are checked only when (11,0) is set and the material is not ballast; otherwise
    // no crossing is reported and the old points are gone.
    if (!m_versuch.GetFeldTeil(11, 0).empty() && !m_bGleisschotter)
        e.m_bSchneidet = SchneidetGrenzsieblinien(m_versuch.GetStandardSollkurven(false), m_pKurve);

    // With nothing counted the status keeps its previous value.
    if (e.m_nNichtErfuellt > 0)
        m_strStatus = "9";
    else if (e.m_nErfuellt > 0)
        m_strStatus = "8";
    return e;
}

void CAuswertung::LeereUrteil()
{
    // m_strStatus is left as it is.
    m_aZeilen.clear();
    m_astrNichtErfuellt.clear();
    m_aSchnittpunkte.clear();
    m_bDBSToleranz = false;
    for (const auto &[feld, teil] :
         {std::pair{4, 0}, std::pair{18, 9}, std::pair{18, 10}, std::pair{3, 32}, std::pair{3, 33}})
        m_versuch.SetFeldTeil(feld, teil, "");
}

void CAuswertung::BerechneKennwerte(std::vector<std::string> &zeilen)
{
    zeilen.clear();
    ErzeugeKennwertTabelle(zeilen, GetNachkommaDurchgang());
    // A selection counts the key only with its leading '@'; without it the row gets a third part
    // "|0".
    std::string ziffer = "Körnungsziffer [M.-%]:|" + m_versuch.GetFeldTeil(7, 12);
    if (!Enthaelt(m_strKennwertAuswahl, "@Kziffer"))
        ziffer += "|0";
    zeilen.push_back(std::move(ziffer));
    m_astrKennwerte = zeilen;
}

void CAuswertung::Zuruecksetzen()
{
    // Not = "0": GCC 12 warns falsely about that assignment in Release.
    m_strStatus.assign(1, '0');
    // These rows stand until BerechneKennwerte runs.
    m_astrKennwerte = KennwertPlatzhalter();
}

bool CAuswertung::SchneidetGrenzsieblinien(const std::string &grenzkurven, const CKurve *kurve)
{
    m_aSchnittpunkte.clear();
    if (!kurve)
        return false;
    bool schneidet = false;
    const CStringTool felder(grenzkurven);
    // The text holds triples of '|' parts: the points as "{x;y}" groups, "1" for a continuous
    // limit, and a part not read here; the first empty point part ends the scan.
    for (int k = 0;; ++k) {
        const std::string gruppen = felder.GetField('|', 3 * k);
        if (gruppen.empty())
            break;
        CPunktArray punkte;
        const CStringTool g(gruppen);
        for (int n = 0;; ++n) {
            const std::string gruppe = g.GetDelimitedField("{", "}", n);
            if (gruppe.empty())
                break;
            const CStringTool teile(gruppe);
            punkte.emplace_back(m_xAchse.Skaliere(LeseZahl(teile.GetField(';', 0))),
                                m_yAchse.Skaliere(LeseZahl(teile.GetField(';', 1))));
        }
        CKurve &grenze = felder.GetField('|', 3 * k + 1) == "1"
                             ? static_cast<CKurve &>(m_kurveGrenzStetig)
                             : m_kurveGrenzPolygon;
        // A limit that cannot be built is skipped; the two member curves are rebuilt for every
        // limit.
        if (!grenze.Erzeugen(10, punkte))
            continue;
        CPunktArray schnitte;
        if (grenze.GetSchnittpunkte(kurve, schnitte))
            for (const CPunkt &p : schnitte) {
                m_aSchnittpunkte.emplace_back(m_xAchse.Rueckskaliere(TruncToInt(p.x)),
                                              m_yAchse.Rueckskaliere(TruncToInt(p.y)));
                schneidet = true;
            }
    }
    return schneidet;
}

void ZeichneKategorie(pf::Dc &dc, const std::string &kategorie, int links, int oben, int, int)
{
    CStringTool t(kategorie);
    // Codes become signs and the markers are wrapped in '~' to form segments of their own; '|' is
    // replaced after that, so its own <n> is not wrapped twice. "LE_10|x" gives "<=10   ", "<n>"
    // and "x".
    for (const auto &[alt, neu] :
         {std::pair{"LE_", "<="}, std::pair{"GE_", ">="}, std::pair{"LT_", "<"},
          std::pair{"GT_", ">"}, std::pair{"EQ_", "="}, std::pair{"<t>", "~<t>~"},
          std::pair{"<h>", "~<h>~"}, std::pair{"<n>", "~<n>~"}, std::pair{"|", "   ~<n>~"},
          std::pair{"~~", "~"}, std::pair{"<k>", ","}})
        t.FindReplace(alt, neu, true);
    pf::Alignment folgen = dc.alignment();
    folgen.followPosition = true;
    // followPosition lets each text continue where the previous one ended; the old alignment
    // returns at the end.
    const pf::Alignment vorher = dc.setAlignment(folgen);
    dc.moveTo({links + 1, oben});
    int versatz = 0;
    const int anzahl = t.GetFieldCount('~');
    for (int i = 0; i < anzahl; ++i) {
        const std::string segment = t.GetField('~', i);
        // <h> sets the following text at oben - 2, <t> at oben + 2, <n> back at oben.
        if (segment == "<n>")
            versatz = 0;
        else if (segment == "<h>")
            versatz = -2;
        else if (segment == "<t>")
            versatz = 2;
        else if (!segment.empty()) {
            dc.moveTo({dc.currentPosition().x, oben + versatz});
            dc.textAt(dc.currentPosition(), segment);
        }
    }
    dc.setAlignment(vorher);
}

} // namespace grado1
