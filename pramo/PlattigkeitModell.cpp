/*
 * Computes the flakiness test from masses held as text. Lade splits the stored field into M0 and
 * the per-row masses Ri and Mi. Berechne normalises each mass and derives the row values FLi, the
 * sums M1 and M2, the overall index, the loss and the verdict. GetDaten joins them back in the
 * same part order. GetDaten and GetStatus only read what Berechne last computed, so Berechne must
 * run first. The two residue masses and the requirement are not set by Lade; they come from
 * outside before Berechne.
 */
#include "PlattigkeitModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "GleisschotterAnteilModell.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

// Coarse to fine, thirteen rows. kSpaltweite is indexed by the same row number, so both tables
// must keep the same order.
const char *const CPlattigkeitModell::kFraktion[kZeilen] = {
    "63/80",   "50/63",   "40/50", "31,5/40", "25/31,5", "20/25", "16/20",
    "12,5/16", "10/12,5", "8/10",  "6,3/8",   "5/6,3",   "4/5"};
const char *const CPlattigkeitModell::kSpaltweite[kZeilen] = {
    "40", "31,5", "25", "20", "16", "12,5", "10", "8", "6,3", "5", "4", "3,15", "2,5"};

bool CPlattigkeitModell::IstEigeneDaten(const std::string &daten)
{
    // An empty text never counts as this dialog's own, so Lade then starts from empty parts.
    return !daten.empty() && !CGleisschotterAnteilModell::IstEigeneDaten(daten);
}

void CPlattigkeitModell::Lade(const std::string &daten)
{
    // Only a text this dialog wrote holds its masses: railway ballast's flakiness keeps its
    // share and requirement where this one keeps M0 and the masses.
    const auto teile = TeileFeld(IstEigeneDaten(daten) ? daten : std::string(), 3);
    m_strM0 = teile[0];
    const CStringTool ri(teile[1]), mi(teile[2]);
    for (int i = 0; i < kZeilen; ++i) {
        // Each mass list is '@'-separated, one item per row in kFraktion order, as GetDaten writes
        // it.
        m_strRi[static_cast<std::size_t>(i)] = ri.GetField('@', i);
        m_strMi[static_cast<std::size_t>(i)] = mi.GetField('@', i);
    }
}

void CPlattigkeitModell::Berechne()
{
    // Every value from the masses as the fields show and store them, each rounded once.
    // A mass that is no number a balance gives makes every value computed from it unknown.
    NormiereZahl(m_strRueckstand80, 1);
    NormiereZahl(m_strDurchgang4, 1);
    bool verworfenRechenbar = IstRechenbar(m_strRueckstand80) && IstRechenbar(m_strDurchgang4);
    m_strVerworfen.clear();
    // The discarded mass is the residue plus the passing mass; when both are empty it stays empty.
    if (verworfenRechenbar && (!m_strRueckstand80.empty() || !m_strDurchgang4.empty())) {
        m_strVerworfen =
            FormatiereErgebnis(LeseDezimal(m_strRueckstand80) + LeseDezimal(m_strDurchgang4), 1);
        // A sum that cannot be formatted also keeps the loss from being computed below.
        verworfenRechenbar = !m_strVerworfen.empty();
    }
    const std::optional<CDezimal> m0 = NormiereDezimalWert(m_strM0, 1);
    // Sums and masses at or below this count as zero, which keeps every division below from
    // dividing by zero.
    const CDezimal klein = LeseDezimal("0.0001");
    CDezimal m1, m2;
    bool summenRechenbar = true;
    for (int i = 0; i < kZeilen; ++i) {
        std::string &ri = m_strRi[static_cast<std::size_t>(i)];
        std::string &mi = m_strMi[static_cast<std::size_t>(i)];
        const std::optional<CDezimal> r = NormiereDezimalWert(ri, 1),
                                      m = NormiereDezimalWert(mi, 1);
        std::string &fli = m_strFLi[static_cast<std::size_t>(i)];
        fli.clear();
        // An unreadable row makes M1, M2 and the index unknown, but the other rows still get their
        // FLi.
        if (!r || !m) {
            summenRechenbar = false;
            continue;
        }
        // For example, r 120.0 and m 18.0 give 18.0 * 100 / 120.0 = 15.0.
        if (!ri.empty() && !mi.empty() && *r > klein)
            fli = FormatiereErgebnis(*m * 100 / *r, 1);
        m1 += *r;
        m2 += *m;
    }
    // M1 and M2 stay empty when any row was unreadable or the total is zero.
    m_strM1 = summenRechenbar && m1 > klein ? FormatiereErgebnis(m1, 1) : std::string();
    m_strM2 = summenRechenbar && m2 > klein ? FormatiereErgebnis(m2, 1) : std::string();
    // The index is rounded to a whole number: M2 45.3 over M1 300.0 is 15.1, shown as "15".
    m_strIndex =
        !m_strM1.empty() && !m_strM2.empty() ? FormatiereErgebnis(m2 * 100 / m1, 0) : std::string();
    m_strVerlust.clear();
    // The loss is the share of M0 found neither in the discarded mass nor in M1. For example, M0
    // 1000.0, discarded 50.0 and M1 940.0 give 100 * 10 / 1000 = 1.0.
    if (!m_strM1.empty() && verworfenRechenbar && m0 && *m0 > klein)
        m_strVerlust =
            FormatiereErgebnis(100 * (*m0 - (LeseDezimal(m_strVerworfen) + m1)) / *m0, 1);
    m_nUrteil = 0;
    // Nothing to judge while there is no index, nor against a requirement that decides nothing.
    if (!m_strIndex.empty())
        m_nUrteil = PruefeAnforderung(m_strAnforderung, m_strIndex);
}

std::string CPlattigkeitModell::GetDaten() const
{
    std::string ri, mi, fli;
    for (int i = 0; i < kZeilen; ++i) {
        ri += m_strRi[static_cast<std::size_t>(i)] + "@";
        mi += m_strMi[static_cast<std::size_t>(i)] + "@";
        fli += m_strFLi[static_cast<std::size_t>(i)] + "@";
    }
    // The part order here is what Lade reads: M0, then Ri, then Mi.
    return VerbindeTeile({m_strM0, ri, mi, fli, m_strM1, m_strM2, m_strIndex, m_strVerlust});
}

std::string CPlattigkeitModell::GetStatus() const
{
    if (Trim(m_strIndex).empty())
        return "0";
    // Any verdict other than 1 or 2, such as a requirement that decides nothing, gives "1".
    return m_nUrteil == 1 ? "8" : m_nUrteil == 2 ? "9" : "1";
}
