#include "Siebung.h"

#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace grado1 {

namespace {

double Zahl(const std::string &text)
{
    return ParseLeadingDouble(text);
}

std::string Liste(const std::array<std::string, CSiebung::kMaxZeilen> &texte, int anzahl)
{
    std::string liste;
    for (int i = 0; i < anzahl; ++i)
        liste += (i ? ";" : "") + texte[static_cast<std::size_t>(i)];
    return liste;
}

std::string PunktStattKomma(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

bool IstBerechenbar(std::string_view text)
{
    const std::string t = Trim(text);
    return t != kNichtBerechenbar && IstRechenbar(t);
}

bool IstBerechenbar(const CDezimal &masse)
{
    static const CDezimal grenze(mpz_class("1000000000000000", 10));
    return abs(masse) < grenze;
}

std::optional<CDezimal> NormiereMasse(std::string &text)
{
    if (!IstBerechenbar(text)) {
        text = Trim(text);
        return std::nullopt;
    }
    return NormiereDezimal(text, 1);
}

void CSiebung::Init(int zeilen, int nachkommaMasse, int nachkommaRueckstand, int nachkommaDurchgang)
{
    m_nAnzahl = std::clamp(zeilen, 0, kMaxZeilen);
    m_nNachkommaMasse = nachkommaMasse;
    m_nNachkommaRueckstand = nachkommaRueckstand;
    m_nNachkommaDurchgang = nachkommaDurchgang;
    m_strMassen.clear();
    m_strSumme.clear();
    for (int i = 0; i < kMaxZeilen; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_astrMasse[n].clear();
        m_astrRueckstand[n].clear();
        m_astrDurchgang[n].clear();
    }
}

void CSiebung::SetNachkommaDurchgang(int n)
{
    m_nNachkommaDurchgang = n;
}

std::string CSiebung::Masse(const CDezimal &v) const
{
    return FormatiereDezimal(v, m_nNachkommaMasse);
}

std::string CSiebung::Rueckstand(const CDezimal &v) const
{
    return FormatiereDezimal(v, m_nNachkommaRueckstand);
}

void CSiebung::TeileSiebe(const std::string &siebe)
{
    // Rows beyond the new list keep their sizes; more than 20 sizes are not stored.
    const CStringTool liste(siebe);
    for (int i = 0; i < kMaxZeilen; ++i) {
        const std::string sieb = liste.GetField(';', i);
        if (sieb.empty())
            break;
        m_astrSieb[static_cast<std::size_t>(i)] = sieb;
    }
}

CDezimal CSiebung::TeileMassen()
{
    const CStringTool liste(m_strMassen);
    CDezimal summe = 0;
    m_nAnzahlWerte = 0;
    m_bBerechenbar = true;
    for (int i = 0; i < m_nAnzahl; ++i) {
        std::string &masse = m_astrMasse[static_cast<std::size_t>(i)];
        masse = liste.GetField(';', i);
        if (masse.empty())
            continue;
        ++m_nAnzahlWerte;
        if (!IstBerechenbar(masse)) {
            m_bBerechenbar = false;
            continue;
        }
        // A text with '-' stays as typed: it stops the computation below.
        if (masse.find('-') == std::string::npos)
            masse = Masse(LeseDezimal(masse));
        summe += LeseDezimal(masse);
    }
    return summe;
}

void CSiebung::LeereErgebnisse()
{
    for (int i = 0; i < kMaxZeilen; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_astrRueckstand[n].clear();
        m_astrDurchgang[n].clear();
        m_astrRueckstand2[n].clear();
        m_adDurchgang[n] = 0;
        m_aDurchgangWert[n] = 0;
        m_abOhneDurchgang[n] = false;
    }
}

void CSiebung::Verwirf()
{
    m_bBerechenbar = false;
    LeereErgebnisse();
    m_strSumme = m_strVerlust = m_strGesamt = m_strSummeSiebe = m_strSummeNass = kNichtBerechenbar;
    m_strSummeRueckstand.clear();
}

int CSiebung::DurchgangNachkomma(int zeile) const
{
    // Fines sieves always show one decimal.
    const bool fein = Zahl(m_astrSieb[static_cast<std::size_t>(zeile)]) < 0.09;
    return fein ? 1 : m_nNachkommaDurchgang;
}

std::string CSiebung::Durchgangstext(int zeile, const CDezimal &wert) const
{
    return FormatiereDezimal(wert, DurchgangNachkomma(zeile));
}

void CSiebung::RechneTrocken(const std::string &siebe, const std::string &massen,
                             const std::string &anfangsmasse)
{
    m_strSiebe = siebe;
    m_strMassen = PunktStattKomma(massen);
    m_strAnfangsmasse = anfangsmasse;
    TeileSiebe(siebe);
    BerechneTrocken();
}

void CSiebung::BerechneTrocken()
{
    const CDezimal summe = TeileMassen();
    m_bBerechenbar = m_bBerechenbar && IstBerechenbar(summe);
    if (!m_bBerechenbar || !IstBerechenbar(m_strAnfangsmasse)) {
        Verwirf();
        m_strSchale =
            m_nAnzahl > 0 ? m_astrMasse[static_cast<std::size_t>(m_nAnzahl - 1)] : std::string();
        return;
    }
    m_strSumme = Masse(summe);
    m_strVerlust = "0.0";
    const CDezimal anfang = LeseDezimal(m_strAnfangsmasse);
    if (anfang >= summe)
        m_strVerlust = FormatiereDezimal(anfang - summe, 1);
    const CDezimal verlust = LeseDezimal(m_strVerlust);
    const CDezimal gesamt = summe + verlust;
    m_strGesamt = Masse(gesamt);
    const int letzte = m_nAnzahl - 1;
    m_strSchale = letzte >= 0 ? m_astrMasse[static_cast<std::size_t>(letzte)] : std::string();
    m_strSummeSiebe = Masse(summe - LeseDezimal(m_strSchale));
    LeereErgebnisse();
    if (letzte < 0 || m_strSchale.find('-') != std::string::npos || summe < 1 || gesamt <= 0)
        return;

    // Shares of the total as the tenths of a gram make them, so that a share on a half is
    // rounded up, as by hand.
    for (int i = 0; i < m_nAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (m_astrMasse[n].empty())
            continue;
        const CDezimal masse = LeseDezimal(m_astrMasse[n]) + (i == letzte ? verlust : 0);
        const CDezimal anteil = masse * 100 / gesamt;
        m_astrRueckstand[n] = Rueckstand(anteil);
        m_astrRueckstand2[n] = FormatiereDezimal(anteil, 2);
    }

    // The rounding remainder goes to the largest retained value, the upper row on ties.
    CDezimal summeTexte = 0;
    int groesste = 0;
    CDezimal groessterWert = 0;
    for (int i = 0; i < m_nAnzahl; ++i) {
        const CDezimal w = LeseDezimal(m_astrRueckstand[static_cast<std::size_t>(i)]);
        summeTexte += w;
        if (w > groessterWert) {
            groessterWert = w;
            groesste = i;
        }
    }
    std::string &text = m_astrRueckstand[static_cast<std::size_t>(groesste)];
    text = Rueckstand(LeseDezimal(text) + (100 - summeTexte));

    CDezimal summeRueckstand = 0;
    for (int i = 0; i < m_nAnzahl; ++i)
        summeRueckstand += LeseDezimal(m_astrRueckstand[static_cast<std::size_t>(i)]);
    m_strSummeRueckstand = Rueckstand(summeRueckstand);

    // A sieve passes what the retained values as shown leave of 100, each exact half rounded
    // up as by hand.
    CDezimal laufend = 100;
    for (int i = 0; i < m_nAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        laufend -= LeseDezimal(m_astrRueckstand[n]);
        const CDezimal durchgang = abs(laufend);
        m_aDurchgangWert[n] = durchgang;
        m_adDurchgang[n] = DezimalAlsZahl(durchgang);
        if (!m_astrMasse[n].empty())
            m_astrDurchgang[n] = Durchgangstext(i, durchgang);
    }
}

void CSiebung::RechneNass(const std::string &siebe, const std::string &massen,
                          const std::string &m1, const std::string &verlust,
                          const std::string &feinanteil,
                          const std::optional<CDezimal> &feinanteilGenau)
{
    m_strSiebe = siebe;
    m_strMassen = PunktStattKomma(massen);
    m_strSumme = PunktStattKomma(m1);
    m_strVerlust = verlust;
    m_strFeinanteil = feinanteil;
    TeileSiebe(siebe);
    BerechneNass(feinanteilGenau);
}

void CSiebung::BerechneNass(const std::optional<CDezimal> &feinanteilGenau)
{
    const CDezimal summeNass = TeileMassen();
    m_bBerechenbar = m_bBerechenbar && IstBerechenbar(summeNass);
    const int letzte = m_nAnzahl - 1;
    m_strSchale = letzte >= 0 ? m_astrMasse[static_cast<std::size_t>(letzte)] : std::string();
    if (!m_bBerechenbar || !IstBerechenbar(m_strSumme)) {
        Verwirf();
        return;
    }
    m_strSummeNass = Masse(summeNass);
    const CDezimal m1 = LeseDezimal(m_strSumme);
    m_strSummeSiebe = Masse(m1 - LeseDezimal(m_strSchale));
    LeereErgebnisse();
    if (letzte < 0 || m_strSchale.find('-') != std::string::npos || m1 < 1)
        return;

    // Shares of M1 as the typed tenths of a gram make them, so that a share on a half is
    // rounded up, as by hand.
    std::array<CDezimal, kMaxZeilen> anteile{};
    CDezimal summe = 0;
    for (int i = 0; i < m_nAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (i == letzte && !m_strFeinanteil.empty()) {
            m_astrRueckstand[n] = m_strFeinanteil;
            m_astrRueckstand2[n] = m_strFeinanteil;
            anteile[n] = LeseDezimal(m_strFeinanteil);
            summe += anteile[n];
        } else if (!m_astrMasse[n].empty()) {
            anteile[n] = LeseDezimal(m_astrMasse[n]) * 100 / m1;
            m_astrRueckstand[n] = FormatiereDezimal(anteile[n], m_nNachkommaRueckstand);
            m_astrRueckstand2[n] = FormatiereDezimal(anteile[n], 2);
            // The share rounded to two decimals: truncate share * 100 + 0.5.
            const CDezimal hundertstel = anteile[n] * 100 + CDezimal(1, 2);
            summe += CDezimal(mpz_class(hundertstel.get_num() / hundertstel.get_den())) / 100;
        }
    }
    // Sieves holding 10^13 times M1 give shares of 10^15 % and more, which no balance gives.
    if (!IstBerechenbar(summe) ||
        !std::all_of(anteile.begin(), anteile.begin() + m_nAnzahl,
                     [](const CDezimal &a) { return IstBerechenbar(a); })) {
        Verwirf();
        return;
    }
    m_strSummeRueckstand = FormatiereDezimal(summe, m_nNachkommaRueckstand);

    // Without a fines content (the old method: the fines row holds M1 less the sieves, so
    // nothing is lost) the finer rows add up to the passing, as they always did.
    if (m_strFeinanteil.empty()) {
        // Summed exactly and rounded once, so that a passing on a half rounds up.
        CDezimal laufend = 0;
        for (int i = letzte; i >= 0; --i) {
            const auto n = static_cast<std::size_t>(i);
            std::string &text = m_astrDurchgang[n];
            text = m_astrMasse[n].empty() ? std::string() : Durchgangstext(i, abs(laufend));
            m_aDurchgangWert[n] = text.empty() ? CDezimal(0) : CDezimal(abs(laufend));
            m_adDurchgang[n] = DezimalAlsZahl(m_aDurchgangWert[n]);
            if (Zahl(text) > 100)
                text.clear();
            laufend = std::min(CDezimal(100), CDezimal(laufend + anteile[n]));
        }
        return;
    }

    // A sieve passes all of M1 that neither it nor a coarser sieve retained, so the sieve loss,
    // which lies on no sieve, is part of every passing. The smallest sieve passes the fines,
    // rounded once from their value; fines that cannot be computed ("--") leave it no passing.
    const bool feinBekannt =
        feinanteilGenau || m_strFeinanteil.find_first_of("0123456789") != std::string::npos;
    CDezimal fein = feinanteilGenau ? *feinanteilGenau : anteile[static_cast<std::size_t>(letzte)];
    fein = abs(std::min(CDezimal(100), fein));
    CDezimal zurueckgehalten = 0;
    for (int i = 0; i < m_nAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        zurueckgehalten += anteile[n];
        CDezimal durchgang = 0;
        if (i < letzte - 1)
            durchgang = 100 - zurueckgehalten;
        else if (i == letzte - 1)
            durchgang = fein;
        std::string &text = m_astrDurchgang[n];
        text.clear();
        m_abOhneDurchgang[n] = i == letzte - 1 && !feinBekannt;
        // Sieves holding more than M1 leave no passing to show.
        if (!m_astrMasse[n].empty() && !m_abOhneDurchgang[n] && durchgang >= 0)
            text = Durchgangstext(i, durchgang);
        // A negative mass above makes more than 100 % pass: shown as nothing, and the curve,
        // the record and the mix files get no more than all of it.
        m_aDurchgangWert[n] = text.empty() ? CDezimal(0) : std::min(CDezimal(100), durchgang);
        m_adDurchgang[n] = DezimalAlsZahl(m_aDurchgangWert[n]);
        if (Zahl(text) > 100)
            text.clear();
    }
}

void CSiebung::GetSiebListen(std::string &massen, std::string &rueckstaende,
                             std::string &durchgaenge, std::string &summe,
                             std::string &summeRueckstand, std::string &gesamt,
                             std::string &massenMitVerlust)
{
    massenMitVerlust.clear();
    m_strMassen = Liste(m_astrMasse, m_nAnzahl);
    massen = m_strMassen;
    rueckstaende = Liste(m_astrRueckstand, m_nAnzahl);
    std::array<std::string, kMaxZeilen> d;
    for (int i = 0; i < m_nAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        d[n] = m_abOhneDurchgang[n] ? std::string() : FormatiereDezimal(m_aDurchgangWert[n], 1);
    }
    durchgaenge = Liste(d, m_nAnzahl);
    m_strDurchgangListe = Liste(m_astrDurchgang, m_nAnzahl);
    m_strRueckstand2Liste = Liste(m_astrRueckstand2, m_nAnzahl);
    summe = m_strSumme;
    summeRueckstand = m_strSummeRueckstand;
    gesamt = m_strGesamt;
    std::array<std::string, kMaxZeilen> mitVerlust = m_astrMasse;
    if (!m_strVerlust.empty() && m_nAnzahl > 0) {
        std::string &letzte = mitVerlust[static_cast<std::size_t>(m_nAnzahl - 1)];
        if (IstBerechenbar(letzte) && IstBerechenbar(m_strVerlust))
            letzte = Masse(LeseDezimal(letzte) + LeseDezimal(m_strVerlust));
    }
    massenMitVerlust = Liste(mitVerlust, m_nAnzahl);
}

std::string CSiebung::GetWert(int art, int zeile) const
{
    if (zeile < 0 || zeile >= kMaxZeilen)
        return {};
    const auto n = static_cast<std::size_t>(zeile);
    switch (art) {
    case 0:
        return m_astrMasse[n];
    case 1:
        return m_astrRueckstand[n];
    case 2:
        return m_astrDurchgang[n];
    default:
        return {};
    }
}

} // namespace grado1
