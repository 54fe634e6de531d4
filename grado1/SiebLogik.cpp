#include "SiebLogik.h"

#include "Anforderung.h"
#include "Auswertung.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace grado1 {

namespace {

constexpr double kStandardSiebe[] = {63.0, 31.5, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25};
constexpr double kAlkaliGrenzen[] = {31.4999, 15.9999, 7.9999, 3.9999, 1.9999, 0.9999};

std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

std::vector<std::string> Felder(const std::string &liste)
{
    return CStringTool(liste).GetAllFields(';');
}

std::string Feld(const std::string &liste, int i)
{
    return CStringTool(liste).GetField(';', i);
}

// (3,10): every full passing of a run but its last shows as '-', so that a coarse top passing
// everything prints once (railway ballast keeps each), and the passing of the last row is no
// point of the curve.
std::string DurchgangFuerBericht(const std::string &liste, bool gleisschotter)
{
    CStringTool t(liste);
    const int n = t.GetFieldCount(';');
    const auto voll = [&](int i) {
        const std::string f = t.GetField(';', i);
        return f == "100" || f == "100.0";
    };
    if (!gleisschotter)
        for (int i = 0; i + 1 < n; ++i)
            if (voll(i) && voll(i + 1))
                t.SetField(';', i, "-");
    if (n > 0)
        t.SetField(';', n - 1, "-");
    return t;
}

// A list of texts of which none is filled counts as no list.
std::string Verbinde(const std::vector<std::string> &texte)
{
    std::string liste;
    bool gefuellt = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        liste += (i ? ";" : "") + texte[i];
        gefuellt = gefuellt || !texte[i].empty();
    }
    return gefuellt ? liste : std::string();
}

} // namespace

CTrNaLogik::CTrNaLogik(CVersuch &versuch, CSiebSeite &zustand)
    : m_versuch(versuch), m_zustand(zustand)
{
}

std::string CTrNaLogik::WandleMassen(const std::string &liste, Richtung richtung)
{
    if (liste.empty())
        return liste;
    const std::vector<std::string> felder = Felder(liste);
    std::string ergebnis = felder[0] + ";";
    // A mass that cannot be computed with stays as it is, and so does nothing computed from it:
    // the difference to it, every sum after it.
    bool vorherBerechenbar = IstBerechenbar(felder[0]);
    bool summeBerechenbar = vorherBerechenbar;
    CDezimal vorher = vorherBerechenbar ? LeseDezimal(felder[0]) : CDezimal(0);
    CDezimal summe = vorher;
    for (std::size_t i = 1; i < felder.size(); ++i) {
        const bool berechenbar = IstBerechenbar(felder[i]);
        const CDezimal wert = berechenbar ? LeseDezimal(felder[i]) : CDezimal(0);
        std::string text = berechenbar ? std::string(kNichtBerechenbar) : felder[i];
        if (richtung == Richtung::ZuEinzelmassen) {
            if (berechenbar && vorherBerechenbar)
                text = FormatiereDezimal(wert - vorher, 1);
            vorher = wert;
            vorherBerechenbar = berechenbar;
        } else {
            summe += wert;
            summeBerechenbar = summeBerechenbar && berechenbar;
            if (summeBerechenbar)
                text = FormatiereDezimal(summe, 1);
        }
        ergebnis += text + ";";
    }
    ergebnis.pop_back();
    return ergebnis;
}

void CTrNaLogik::OeffneZeilen()
{
    const std::vector<std::string> alle =
        CStringTool(SortiereAbsteigend(m_versuch.GetFeldTeil(6, 0))).GetFieldsUntilEmpty(';');
    // Pages, entry aids and the stored sieve list agree on the first 18 sizes.
    m_aSiebe.assign(alle.begin(),
                    alle.begin() + std::min<std::ptrdiff_t>(kMaxSiebe, std::ssize(alle)));
    m_strSiebliste.clear();
    for (std::size_t i = 0; i < m_aSiebe.size(); ++i)
        m_strSiebliste += (i ? ";" : "") + m_aSiebe[i];
    for (auto &t : m_astrSiebText)
        t.clear();
    const int siebe = static_cast<int>(m_aSiebe.size());
    for (int i = 0; i < siebe; ++i)
        m_astrSiebText[U(i)] = m_aSiebe[U(i)];
    m_astrSiebText[U(siebe)] = "< " + (siebe ? m_aSiebe.back() : std::string());
    m_nZeilen = siebe + 1;
}

void CTrNaLogik::LeseEingaben()
{
    const std::vector<std::string> massen = Felder(m_versuch.GetFeldTeil(7, 0));
    for (int i = 0; i < kZeilen; ++i)
        m_astrEingabe[U(i)] = i < m_nZeilen && U(i) < massen.size() ? massen[U(i)] : "";
}

void CTrNaLogik::BeginneSiebung()
{
    m_siebung.Init(m_nZeilen, 1, 1, NachkommaDurchgang());
    const std::string token = m_versuch.GetFeldTeil(29, 0);
    const std::size_t p = token.find("VA_SIEBL:");
    if (m_pAuswertung && p != std::string::npos && p > 0 && p + 9 < token.size())
        m_pAuswertung->m_strStatus = token.substr(p + 9, 1);
}

void CTrNaLogik::SetNachkommaDurchgang(int n)
{
    m_siebung.SetNachkommaDurchgang(n);
}

std::string CTrNaLogik::EingabeListe() const
{
    std::string massen;
    for (int i = 0; i < m_nZeilen; ++i)
        massen += (i ? ";" : "") + m_astrEingabe[U(i)];
    return massen;
}

void CTrNaLogik::NormiereEingaben()
{
    for (int i = 0; i < m_nZeilen; ++i) {
        std::string &e = m_astrEingabe[U(i)];
        // A running total left empty stays so: written in, it would stand as typed when a row
        // above it is typed later.
        if (Trim(e).empty())
            e = m_bKumulativ ? std::string() : std::string("0.0");
        NormiereMasse(e);
    }
}

std::string CTrNaLogik::Einzelmassen() const
{
    if (!m_bKumulativ)
        return EingabeListe();
    std::string liste;
    std::string oben = "0.0";
    for (int i = 0; i < m_nZeilen; ++i) {
        const std::string &e = m_astrEingabe[U(i)];
        // A running total of 0 is one left empty: older versions stored a row left empty so,
        // and no total falls back to 0 once something was retained.
        const bool leer = Trim(e).empty() || (IstBerechenbar(e) && LeseDezimal(e) == 0);
        if (!leer)
            oben = e;
        liste += (i ? ";" : "") + oben;
    }
    return WandleMassen(liste, Richtung::ZuEinzelmassen);
}

bool CTrNaLogik::HatNegativeMasse(const std::string &einzelmassen)
{
    for (const std::string &m : Felder(einzelmassen))
        if (IstBerechenbar(m) && LeseDezimal(m) < 0)
            return true;
    return false;
}

std::string CTrNaLogik::Schale() const
{
    // A slip in the last running total leaves the pan a negative mass, which no balance gave.
    const std::string schale = m_siebung.GetSchale();
    return HatNegativeMasse(schale) ? std::string(kNichtBerechenbar) : schale;
}

int CTrNaLogik::NachkommaDurchgang() const
{
    if (m_bGleisschotter)
        return 1;
    return m_versuch.GetFeldTeil(7, 6) == "1" ? 1 : 0;
}

std::string CTrNaLogik::SiebeMitSchale() const
{
    if (m_aSiebe.empty())
        return {};
    return m_strSiebliste + ";< " + m_aSiebe.back();
}

void CTrNaLogik::MerkeStand()
{
    m_zustand.m_strStand = GetStand();
}

bool CTrNaLogik::IsBearbeitbar() const
{
    if (!m_zustand.m_bAktiv)
        return false;
    return m_bGleisschotter || ParseLeadingInt(m_versuch.GetFeldTeil(27, 4)) == 0;
}

void CTrNaLogik::UebernimmSpalte(const std::string &spalte)
{
    const std::vector<std::string> felder = Felder(spalte);
    for (std::size_t i = 0; i < felder.size() && i < m_astrEingabe.size(); ++i) {
        if (felder[i] == "ENDE")
            break;
        m_astrEingabe[i] = felder[i];
    }
}

std::string CTrNaLogik::GetStatus() const
{
    return m_pAuswertung ? m_pAuswertung->m_strStatus : std::string(1, '0');
}

std::string CTrNaLogik::GetKennwertAuswahl() const
{
    return m_pAuswertung ? m_pAuswertung->m_strKennwertAuswahl : std::string();
}

std::string CTrNaLogik::BerechneKoernungsziffer(const std::string &rueckstaende)
{
    bool vorhanden[std::size(kStandardSiebe)] = {};
    // From the retained values as shown, rounded once, half up.
    CDezimal rest = 0;
    CDezimal summe = 0;
    int anzahl = 0;
    const int zeilen = std::min(m_nZeilen, kZeilen - 1);
    for (int i = 0; i < zeilen; ++i) {
        rest += LeseDezimal(Feld(rueckstaende, i));
        m_astrKzi[U(i)].clear();
        // Sieves compare as numbers: "16" is the 16.0 mm sieve; the pan row has no size.
        if (i >= std::ssize(m_aSiebe))
            continue;
        const double sieb = LeseZahl(m_aSiebe[U(i)]);
        for (std::size_t s = 0; s < std::size(kStandardSiebe); ++s)
            if (!vorhanden[s] && std::abs(sieb - kStandardSiebe[s]) < 1e-9) {
                vorhanden[s] = true;
                ++anzahl;
                summe += rest;
                m_astrKzi[U(i)] = "*";
                break;
            }
    }
    for (int i = zeilen; i < kZeilen; ++i)
        m_astrKzi[U(i)].clear();
    m_bFehlendeSiebe = 0;
    m_bKNichtBerechnet = 0;
    m_strKziffer = FormatiereDezimal(summe / 100, 2);
    if (anzahl < static_cast<int>(std::size(kStandardSiebe))) {
        bool gesehen = false;
        bool luecke = false;
        for (bool v : vorhanden) {
            gesehen = gesehen || v;
            luecke = luecke || (gesehen && !v);
        }
        if (luecke) {
            m_bKNichtBerechnet = 1;
            m_strKziffer.clear();
        } else {
            m_bFehlendeSiebe = 1;
        }
    }
    m_versuch.SetFeldTeil(7, 12, m_strKziffer);
    return m_strKziffer;
}

void CTrNaLogik::PruefeAlkali(const CDezimal &masse)
{
    const std::string liste = Einzelmassen();
    CDezimal fraktion[std::size(kAlkaliGrenzen)] = {};
    for (std::size_t i = 0; i < m_aSiebe.size() && i < U(kZeilen); ++i) {
        const double sieb = LeseZahl(m_aSiebe[i]);
        for (std::size_t f = 0; f < std::size(kAlkaliGrenzen); ++f)
            if (sieb > kAlkaliGrenzen[f]) {
                fraktion[f] += LeseDezimal(Feld(liste, static_cast<int>(i)));
                break;
            }
    }
    m_bAlkaliHinweis = false;
    CDezimal rest = masse;
    for (const CDezimal &f : fraktion) {
        rest -= f;
        if (masse > 0 && f * 100 / masse >= 10)
            m_bAlkaliHinweis = true;
    }
    // The mass below 1 mm is what the sample mass leaves: from one that cannot hold the coarser
    // fractions (M2 not weighed) it is no mass.
    m_strAlkaliFraktionen =
        (rest < 0 ? std::string(kNichtBerechenbar) : FormatiereDezimal(rest, 1)) + ";";
    for (std::size_t f = std::size(kAlkaliGrenzen); f-- > 0;)
        m_strAlkaliFraktionen += FormatiereDezimal(fraktion[f], 1) + ";";
}

bool CTrNaLogik::SetzeKurve(const std::string &durchgaenge)
{
    if (!m_pAuswertung)
        return false;
    CPunktArray punkte;
    std::vector<double> groessen;
    m_pAuswertung->m_bUntenUnbekannt = false;
    m_pAuswertung->m_aSiebpunkte.clear();
    m_pAuswertung->m_astrSiebGezeigt.clear();
    for (std::size_t i = 0; i < m_aSiebe.size(); ++i) {
        const std::string &text = m_aSiebe[i];
        const std::string durchgang = Feld(durchgaenge, static_cast<int>(i));
        // A sieve whose passing nobody knows is no point of the curve, and what lies below the
        // curve is then unknown too, not 0.
        if (Trim(durchgang).empty()) {
            m_pAuswertung->m_bUntenUnbekannt = true;
            continue;
        }
        const double mm = LeseZahl(text);
        // A size that is not a positive number has no place on the logarithmic axis.
        if (!(mm > 0) || text.find_first_of("0123456789") == std::string::npos)
            continue;
        if (std::find(groessen.begin(), groessen.end(), mm) != groessen.end())
            return false;
        groessen.push_back(mm);
        // Only a sieve without passing below the curve leaves the curve's lower end unknown.
        m_pAuswertung->m_bUntenUnbekannt = false;
        // Both pages judge a sieve by the passing they hand on, whatever decimals they show.
        m_pAuswertung->m_aSiebpunkte.emplace_back(mm, LeseZahl(durchgang));
        m_pAuswertung->m_astrSiebGezeigt.push_back(m_siebung.m_astrDurchgang[i]);
        punkte.emplace_back(m_pAuswertung->m_xAchse.Skaliere(mm),
                            m_pAuswertung->m_yAchse.Skaliere(LeseZahl(durchgang)));
    }
    if (punkte.size() < 2)
        return false;
    punkte.front().x += 0.01;
    punkte.back().x -= 0.01;
    return m_pAuswertung->SetKurveEinheiten(punkte, m_bStetig);
}

void CTrNaLogik::LeereErgebnisse()
{
    for (int p = 1; p <= 32; ++p)
        m_versuch.SetFeldTeil(3, p, "");
}

void CTrNaLogik::VergissKoernungsziffer()
{
    m_strKziffer.clear();
    for (auto &k : m_astrKzi)
        k.clear();
    m_bFehlendeSiebe = 0;
    m_bKNichtBerechnet = 0;
}

void CTrNaLogik::SetzeGleisschotterMassen(bool genug)
{
    // A sieving that gives no result hands none on: the masses of an earlier one would be
    // weighed as the crystallisation's samples.
    m_versuch.SetFeldTeil(27, 1, "");
    m_versuch.SetFeldTeil(27, 2, "");
    if (!genug)
        return;
    const std::string massen = Einzelmassen();
    for (int i = 0; i < std::ssize(m_aSiebe); ++i) {
        // Sizes compare as numbers: a tower may write "40" or "40.0".
        const double sieb = LeseZahl(m_aSiebe[U(i)]);
        if (sieb == 31.5)
            m_versuch.SetFeldTeil(27, 1, Feld(massen, i));
        if (sieb == 40.0)
            m_versuch.SetFeldTeil(27, 2, Feld(massen, i));
    }
}

void CTrNaLogik::Auswerten()
{
    if (m_pAuswertung)
        m_pAuswertung->Auswerten();
}

void CTrNaLogik::SetzeAuswertungZurueck()
{
    if (m_pAuswertung)
        m_pAuswertung->Zuruecksetzen();
}

void CTrNaLogik::SetzeStatistikWerte()
{
    std::string liste;
    if (m_pAuswertung && m_pAuswertung->m_strStatus != "0")
        for (const std::string &sieb : m_pAuswertung->m_astrNichtErfuellt)
            liste += sieb + ";";
    std::replace(liste.begin(), liste.end(), '-', ';');
    m_versuch.SetStatistikWert(1, liste);
    std::vector<std::string> durchgaenge;
    for (int i = m_nZeilen - 2; i >= 0; --i)
        durchgaenge.push_back(m_siebung.m_astrDurchgang[U(i)]);
    m_versuch.SetStatistikWert(0, Verbinde(durchgaenge));
}

void CTrNaLogik::Werte(bool genug, const std::string &durchgaenge, const CDezimal &alkaliMasse)
{
    SetzeAuswertungZurueck();
    m_strAlkaliFraktionen.clear();
    m_bAlkaliHinweis = false;
    // Duplicate or unusable sizes give no curve, and without one nothing is judged.
    if (genug && SetzeKurve(durchgaenge)) {
        if (m_pAuswertung)
            m_pAuswertung->m_strStatus = "1";
        Auswerten();
    } else if (m_pAuswertung) {
        m_pAuswertung->LeereUrteil();
    }
    if (genug && m_versuch.IsPruefartGeplant("VA_ALKALI"))
        PruefeAlkali(alkaliMasse);
}

// ---- dry ----

void CTrockenLogik::Oeffne()
{
    OeffneZeilen();
    if (m_nZeilen < kZeilen)
        m_astrSiebText[U(m_nZeilen)] = Uebersetzt(7240, "Summe M2:");
    LeseEingaben();
    m_strProbemenge = m_versuch.GetFeldTeil(7, 1);
    m_strProbemengeNachSiebung = m_versuch.GetFeldTeil(18, 2);
    m_strKziffer = m_versuch.GetFeldTeil(7, 12);
    m_strAlkaliFraktionen = m_versuch.GetFeldTeil(27, 0);
    BeginneSiebung();
}

void CTrockenLogik::Berechne()
{
    if (!m_bTrocken)
        return;
    NormiereEingaben();
    NormiereMasse(m_strProbemengeNachSiebung);
    NormiereMasse(m_strProbemenge);
    std::string massen = Einzelmassen();
    m_siebung.RechneTrocken(m_strSiebliste, massen, m_strProbemenge);
    if (HatNegativeMasse(massen))
        m_siebung.Verwirf();
    m_strSiebverlust = m_siebung.m_strVerlust;

    // A sum below 1 or a '-' in the pan row gives no percentages: no better than too few.
    const bool genug = m_siebung.HatGenugWerte() && !m_siebung.m_astrRueckstand[0].empty();
    std::string durchgaenge;
    if (genug) {
        std::string rueckstaende, summe, summeRueckstand, gesamt, mitVerlust;
        m_siebung.GetSiebListen(massen, rueckstaende, durchgaenge, summe, summeRueckstand, gesamt,
                                mitVerlust);
        m_versuch.SetFeldTeil(3, 2, SiebeMitSchale());
        m_versuch.SetFeldTeil(3, 0, "0");
        m_versuch.SetFeldTeil(3, 8, mitVerlust);
        m_versuch.SetFeldTeil(3, 9, rueckstaende);
        m_versuch.SetFeldTeil(3, 1, durchgaenge);
        m_versuch.SetFeldTeil(
            3, 10, DurchgangFuerBericht(m_siebung.m_strDurchgangListe, m_bGleisschotter));
        m_versuch.SetFeldTeil(3, 11, summe);
        m_versuch.SetFeldTeil(3, 12, summeRueckstand);
        const std::string bezug = gesamt.empty() ? summe : gesamt;
        m_versuch.SetFeldTeil(3, 17, bezug);
        BerechneKoernungsziffer(rueckstaende);

        const int zeilen = std::min(m_nZeilen, kZeilen - 1);
        for (int i = 0; i < zeilen; ++i) {
            // Running totals stay as typed.
            if (!m_bKumulativ)
                m_astrEingabe[U(i)] = Feld(massen, i);
            m_astrRueckstandAnzeige[U(i)] = m_siebung.m_astrRueckstand[U(i)];
            m_astrDurchgangAnzeige[U(i)] = m_siebung.m_astrDurchgang[U(i)];
        }
        m_astrDurchgangAnzeige[U(zeilen - 1)] = "--";
        if (m_nZeilen < kZeilen) {
            m_astrEingabe[U(m_nZeilen)] = bezug;
            m_astrRueckstandAnzeige[U(m_nZeilen)] = summeRueckstand;
            m_astrDurchgangAnzeige[U(m_nZeilen)].clear();
        }
        m_strProbemengeNachSiebung = summe;
        m_strSiebverlust = "--";
        const CDezimal anfang = LeseDezimal(m_strProbemenge);
        const CDezimal summeWert = LeseDezimal(summe);
        if (!m_strProbemenge.empty() && anfang >= summeWert) {
            m_strSiebverlust = FormatiereDezimal(anfang - summeWert, 1);
            m_versuch.SetFeldTeil(3, 13, m_strProbemenge);
            m_versuch.SetFeldTeil(3, 14, m_strSiebverlust);
        } else {
            // No loss to report: the old one must not be printed with the new sieving.
            m_versuch.SetFeldTeil(3, 13, "");
            m_versuch.SetFeldTeil(3, 14, "");
        }
    } else {
        for (int i = 0; i < std::min(m_nZeilen, kZeilen); ++i) {
            m_astrRueckstandAnzeige[U(i)] = "--";
            m_astrDurchgangAnzeige[U(i)] = "--";
        }
        if (m_nZeilen < kZeilen) {
            m_astrEingabe[U(m_nZeilen)].clear();
            m_astrRueckstandAnzeige[U(m_nZeilen)].clear();
        }
        // Still the sum of the masses, so that cleared masses do not leave the old one.
        m_strProbemengeNachSiebung = m_siebung.m_strSumme;
        LeereErgebnisse();
        VergissKoernungsziffer();
        m_versuch.SetFeldTeil(7, 12, "");
    }
    m_versuch.SetFeldTeil(3, 15, m_siebung.GetSummeSiebe());
    m_versuch.SetFeldTeil(3, 16, Schale());

    const CDezimal alkaliMasse =
        LeseDezimal(m_strProbemenge.empty() ? m_strProbemengeNachSiebung : m_strProbemenge);
    Werte(genug, durchgaenge, alkaliMasse);

    if (m_bGleisschotter)
        SetzeGleisschotterMassen(genug);
    m_strVerlustZusatz =
        m_strSiebverlust.find('.') != std::string::npos ? "+  " + m_strSiebverlust : "";
}

void CTrockenLogik::UebertrageInVersuch()
{
    m_versuch.SetFeldTeil(7, 0, EingabeListe());
    m_versuch.SetFeldTeil(7, 1, m_strProbemenge);
    m_versuch.SetFeldTeil(7, 12, m_strKziffer);
    // The calculation method is the washed sieving's: a dry save keeps an old-method test so.
    m_versuch.SetFeldTeil(7, 13, m_versuch.GetFeldTeil(7, 13) == "1" ? "1" : "0");
    m_versuch.SetPruefartStatus("VA_SIEBL", GetStatus());
    m_versuch.SetFeldTeil(18, 2, m_strProbemengeNachSiebung);
    m_versuch.SetFeldTeil(27, 0, m_strAlkaliFraktionen);
    SetzeStatistikWerte();
}

std::string CTrockenLogik::GetStand()
{
    std::string stand;
    for (int i = 0; i < m_nZeilen; ++i)
        stand += m_astrEingabe[U(i)] + " ";
    stand += m_strProbemenge + " " + GetKennwertAuswahl();
    stand += " " + m_strProbemengeNachSiebung + " " + m_strAlkaliFraktionen + " " + GetStatus() +
             " " + m_strKziffer;
    return stand;
}

void CTrockenLogik::UebernimmZweiStufen(const std::string &spalte, const std::string &masseG)
{
    UebernimmSpalte(spalte);
    m_strProbemenge = masseG;
}

void CTrockenLogik::UebernimmDreiSiebungen(const std::string &spalte, const std::string &m1)
{
    UebernimmSpalte(spalte);
    m_strProbemenge = m1;
}

// ---- wet ----

void CNassLogik::Oeffne()
{
    OeffneZeilen();
    LeseEingaben();
    m_strM1 = m_versuch.GetFeldTeil(7, 7);
    m_strM2 = m_versuch.GetFeldTeil(7, 8);
    m_strSiebverlustProzent = m_versuch.GetFeldTeil(7, 9);
    m_strFeinanteilProzent = m_versuch.GetFeldTeil(7, 10);
    m_strKziffer = m_versuch.GetFeldTeil(7, 12);
    const std::string methode = m_versuch.GetFeldTeil(7, 13);
    m_bAlteMethode = methode == "1" ? 1 : 0;
    if (methode.empty() && m_strM1.empty() && m_strM2.empty()) {
        m_strM1 = m_versuch.GetFeldTeil(18, 2);
        m_strM2 = m_versuch.GetFeldTeil(3, 15);
        if (m_strKziffer.empty() && !m_strM1.empty())
            m_bAlteMethode = 1;
    }
    BeginneSiebung();
}

void CNassLogik::Berechne()
{
    if (m_bTrocken)
        return;
    m_bVerlustWarnung = false;
    m_bSchwererAlsM2 = false;
    // Every value is computed from the entries as they are shown and stored (one decimal), so
    // that the record gives the same results when it is opened again.
    // A mass that cannot be computed with leaves the whole sieving so: nothing is computed,
    // shown or judged from it; nor from a negative mass, a running total typed too small.
    const int letzte = m_nZeilen - 1;
    const std::optional<CDezimal> m1Wert = NormiereMasse(m_strM1);
    bool berechenbar = m1Wert.has_value();
    const CDezimal m1 = m1Wert.value_or(0);
    NormiereEingaben();
    std::vector<std::string> massen = Felder(Einzelmassen());
    massen.resize(U(std::max(m_nZeilen, 0)));
    CDezimal sigma = 0;
    CDezimal p = 0;
    for (int i = 0; i < m_nZeilen; ++i) {
        // The old method writes its fines row anew from M1 and the sieves.
        if (m_bAlteMethode && i == letzte)
            continue;
        const std::string &m = massen[U(i)];
        if (!IstBerechenbar(m)) {
            berechenbar = false;
            continue;
        }
        const CDezimal v = LeseDezimal(m);
        berechenbar = berechenbar && v >= 0;
        (i < letzte ? sigma : p) += v;
    }
    berechenbar = berechenbar && IstBerechenbar(CDezimal(sigma + p));

    std::optional<CDezimal> m2Wert;
    if (m_bAlteMethode) {
        // Nothing is weighed after washing: M2 is the sieves' sum and the fines row M1 less it,
        // both from what is typed now.
        const CDezimal d = m1 - sigma;
        const bool fein = berechenbar && d > 0;
        m_strM2 = berechenbar ? FormatiereDezimal(sigma, 1) : kNichtBerechenbar;
        massen[U(letzte)] = fein ? FormatiereDezimal(d, 1) : kNichtBerechenbar;
        // Typed as running totals, the fines row's total is M1.
        m_astrEingabe[U(letzte)] =
            fein && m_bKumulativ ? FormatiereDezimal(sigma + d, 1) : massen[U(letzte)];
        p = d;
        m2Wert = sigma;
    } else {
        m2Wert = NormiereMasse(m_strM2);
        berechenbar = berechenbar && m2Wert;
    }
    const CDezimal m2 = m2Wert.value_or(0);

    // The old method weighs no M2: it has no loss to judge.
    if (!m_bAlteMethode && berechenbar && m2 > 0) {
        const CDezimal verlust = m2 - (p + sigma);
        // Loss and gain in % of M2 as the loss is shown: rounded once, half up.
        const auto prozent = [&](const CDezimal &masse) {
            return RundeDezimal(masse * 100 / m2, 1);
        };
        if (verlust < 0) {
            // Sieves and fines heavier than M2 are no loss; weighed 1 % too heavy, they ask
            // for a repeat as a loss of 1 % does.
            m_strSiebverlustProzent = "--";
            m_bSchwererAlsM2 = prozent(-verlust) >= 1;
            m_bVerlustWarnung = m_bSchwererAlsM2;
        } else if (const CDezimal anteil = prozent(verlust); anteil <= 100) {
            m_strSiebverlustProzent = FormatiereDezimal(anteil, 1);
            m_bVerlustWarnung = anteil >= 1;
        } else {
            m_strSiebverlustProzent = "--";
        }
        m_strSiebverlustMasse = FormatiereDezimal(verlust, 1);
    } else {
        m_strSiebverlustProzent = "--";
        m_strSiebverlustMasse.clear();
    }
    std::optional<CDezimal> feinanteil;
    if (m_bAlteMethode) {
        m_strFeinanteilProzent.clear();
    } else {
        m_strFeinanteilProzent = "--";
        // Without M1 there is nothing to divide by.
        if (berechenbar && m2 > 0 && m1 > 0) {
            const CDezimal f = (m1 - m2 + p) * 100 / m1;
            if (f >= 0 && f <= 100) {
                m_strFeinanteilProzent = FormatiereDezimal(f, 1);
                feinanteil = f;
            }
        }
    }
    std::string liste;
    for (std::size_t i = 0; i < massen.size(); ++i)
        liste += (i ? ";" : "") + massen[i];
    m_siebung.RechneNass(m_strSiebliste, liste, m_strM1, m_strSiebverlustProzent,
                         m_strFeinanteilProzent, feinanteil);
    if (!berechenbar)
        m_siebung.Verwirf();

    // M1 below 1 or a '-' in the fines row gives no percentages: no better than too few.
    const bool genug = m_siebung.HatGenugWerte() && !m_siebung.m_astrRueckstand[0].empty();
    std::string durchgaenge;
    if (genug) {
        std::string rueckstaende, summe, summeRueckstand, gesamt, mitVerlust;
        std::string aufSieben;
        m_siebung.GetSiebListen(aufSieben, rueckstaende, durchgaenge, summe, summeRueckstand,
                                gesamt, mitVerlust);
        m_versuch.SetFeldTeil(3, 2, SiebeMitSchale());
        m_versuch.SetFeldTeil(3, 0, "0");
        m_versuch.SetFeldTeil(3, 8, aufSieben);
        m_versuch.SetFeldTeil(3, 9, rueckstaende);
        if (m_bAlteMethode)
            m_strFeinanteilProzent = m_siebung.m_astrRueckstand[U(letzte)];
        m_versuch.SetFeldTeil(
            3, 10, DurchgangFuerBericht(m_siebung.m_strDurchgangListe, m_bGleisschotter));
        m_versuch.SetFeldTeil(3, 1, durchgaenge);
        m_versuch.SetFeldTeil(3, 11, m_strM1);
        m_versuch.SetFeldTeil(3, 12, summeRueckstand);
        m_versuch.SetFeldTeil(3, 17, m_siebung.m_strSummeNass);
        BerechneKoernungsziffer(rueckstaende);

        const int zeilen = std::min(m_nZeilen, kZeilen - 1);
        for (int i = 0; i < zeilen; ++i) {
            m_astrRueckstandAnzeige[U(i)] = m_siebung.m_astrRueckstand[U(i)];
            m_astrRueckstand2Anzeige[U(i)] = m_siebung.m_astrRueckstand2[U(i)];
            m_astrDurchgangAnzeige[U(i)] =
                m_siebung.m_abOhneDurchgang[U(i)] ? "--" : m_siebung.m_astrDurchgang[U(i)];
        }
        m_astrDurchgangAnzeige[U(zeilen - 1)] = "--";
        if (m_nZeilen < kZeilen) {
            const auto z = U(m_nZeilen);
            m_astrRueckstandAnzeige[z].clear();
            m_astrRueckstand2Anzeige[z] = summeRueckstand;
            m_astrDurchgangAnzeige[z].clear();
            m_astrSiebText[z] = Uebersetzt(6314, "Summe:");
            m_astrEingabe[z] = m_siebung.m_strSummeNass;
        }
        m_versuch.SetFeldTeil(3, 13, m_strM2);
        m_versuch.SetFeldTeil(3, 14, m_strSiebverlustMasse);
    } else {
        for (int i = 0; i < std::min(m_nZeilen, kZeilen); ++i) {
            m_astrRueckstandAnzeige[U(i)] = "--";
            m_astrDurchgangAnzeige[U(i)] = "--";
            m_astrRueckstand2Anzeige[U(i)].clear();
        }
        if (m_nZeilen < kZeilen) {
            m_astrEingabe[U(m_nZeilen)].clear();
            m_astrRueckstand2Anzeige[U(m_nZeilen)].clear();
        }
        LeereErgebnisse();
        VergissKoernungsziffer();
    }
    m_versuch.SetFeldTeil(3, 16, Schale());
    Werte(genug, durchgaenge, m2);

    if (m_bGleisschotter)
        SetzeGleisschotterMassen(genug);
}

void CNassLogik::UebertrageInVersuch()
{
    m_versuch.SetFeldTeil(7, 0, EingabeListe());
    m_versuch.SetFeldTeil(7, 5, GetKennwertAuswahl());
    m_versuch.SetFeldTeil(7, 7, m_strM1);
    m_versuch.SetFeldTeil(7, 8, m_strM2);
    m_versuch.SetFeldTeil(7, 9, m_strSiebverlustProzent);
    m_versuch.SetFeldTeil(7, 10, m_strFeinanteilProzent);
    m_versuch.SetFeldTeil(7, 12, m_strKziffer);
    m_versuch.SetFeldTeil(7, 13, std::to_string(m_bAlteMethode));
    m_versuch.SetPruefartStatus("VA_SIEBL", GetStatus());
    m_versuch.SetFeldTeil(18, 2, m_strM2);
    m_versuch.SetFeldTeil(27, 0, m_strAlkaliFraktionen);
    SetzeStatistikWerte();
}

std::string CNassLogik::GetStand()
{
    std::string stand;
    for (int i = 0; i < m_nZeilen; ++i)
        stand += m_astrEingabe[U(i)] + " ";
    stand += m_strM1 + " " + m_strM2 + " " + GetKennwertAuswahl() + std::to_string(m_bAlteMethode);
    stand += " " + m_strSiebverlustProzent + " " + m_strFeinanteilProzent + " " + m_strKziffer +
             " " + GetStatus() + " " + m_versuch.GetFeldTeil(3, 17);
    return stand;
}

void CNassLogik::UebernimmZweiStufen(const std::string &spalte, const std::string &m1,
                                     const std::string &masseG)
{
    UebernimmSpalte(spalte);
    m_strM1 = m1;
    m_strM2 = masseG;
}

void CNassLogik::UebernimmDreiSiebungen(const std::string &spalte, const std::string &m1,
                                        const std::string &m2)
{
    UebernimmSpalte(spalte);
    m_strM1 = m1;
    m_strM2 = m2;
}

} // namespace grado1
