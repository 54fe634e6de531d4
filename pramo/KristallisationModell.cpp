/*
 * Computes the crystallisation loss per class and overall. Lade takes the salt, its name and the
 * two classes' initial and final masses from the field's parts. Berechne normalises those masses,
 * forms row 2 from the sums of both classes, and then computes each row's loss and loss share,
 * judged against kGrenzwert. GetStatus looks only at the overall row's verdict.
 */
#include "KristallisationModell.h"

#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "Zahlen.h"

void CKristallisationModell::Lade(const std::string &daten)
{
    // The parts follow GetDaten's layout: 3–7 for row 0, 8–12 for row 1 and 13–17 for the sums.
    // Only the masses are read back; the rest is recomputed.
    const std::vector<std::string> t = TeileFeld(daten, 18);
    // An empty salt part gives -1.
    m_nSalz = t[1].empty() ? -1 : ParseLeadingInt(t[1]);
    m_strSalz = t[2];
    m_strEinwaage[0] = t[3];
    m_strRueckwaage[0] = t[4];
    m_strEinwaage[1] = t[8];
    m_strRueckwaage[1] = t[9];
}

void CKristallisationModell::Berechne()
{
    for (int z = 0; z < kZeilen; ++z) {
        m_strVerlust[z].clear();
        m_strAnteil[z].clear();
        m_strUrteil[z].clear();
    }
    m_strEinwaage[2].clear();
    m_strRueckwaage[2].clear();
    // Every value from the masses as the fields show them: an Einwaage shown as "0.0" is none.
    for (int z = 0; z < 2; ++z) {
        NormiereZahl(m_strEinwaage[z], 1);
        NormiereZahl(m_strRueckwaage[z], 1);
        // After normalising, any positive mass is at least 0.1, so this removes only zero and
        // negative initial masses.
        if (!m_strEinwaage[z].empty() && IstRechenbar(m_strEinwaage[z]) &&
            LeseDezimal(m_strEinwaage[z]) <= LeseDezimal("0.0001"))
            m_strEinwaage[z].clear();
    }
    // A mass that is no number a balance gives leaves its sum and its row unknown.
    const auto rechenbar = [](const std::string &a, const std::string &b) {
        return !a.empty() && !b.empty() && IstRechenbar(a) && IstRechenbar(b);
    };
    if (rechenbar(m_strEinwaage[0], m_strEinwaage[1]))
        m_strEinwaage[2] =
            FormatiereErgebnis(LeseDezimal(m_strEinwaage[0]) + LeseDezimal(m_strEinwaage[1]), 1);
    if (rechenbar(m_strRueckwaage[0], m_strRueckwaage[1]))
        m_strRueckwaage[2] = FormatiereErgebnis(
            LeseDezimal(m_strRueckwaage[0]) + LeseDezimal(m_strRueckwaage[1]), 1);
    // Row 2 comes out only when both classes' masses gave sums.
    for (int z = 0; z < kZeilen; ++z) {
        if (!rechenbar(m_strEinwaage[z], m_strRueckwaage[z]))
            continue;
        const CDezimal ein = LeseDezimal(m_strEinwaage[z]);
        const CDezimal verlust = ein - LeseDezimal(m_strRueckwaage[z]);
        m_strVerlust[z] = FormatiereErgebnis(verlust, 1);
        // Example: an initial mass of 1000.0 and a final mass of 975.0 give a loss of 25.0 and a
        // share of 2.5, which is judged "1".
        m_strAnteil[z] = FormatiereErgebnis(verlust * 100 / ein, 1);
        // A result too large to format blanks both the loss and the share, so no verdict is given.
        if (m_strVerlust[z].empty() || m_strAnteil[z].empty()) {
            m_strVerlust[z].clear();
            m_strAnteil[z].clear();
            continue;
        }
        // The share as written decides, so "3.0" shown is met.
        m_strUrteil[z] = LeseZahl(m_strAnteil[z]) > kGrenzwert ? "0" : "1";
    }
}

std::string CKristallisationModell::GetStatus() const
{
    if (m_strUrteil[2] == "1")
        return "8";
    if (m_strUrteil[2] == "0")
        return "9";
    return "0";
}

std::string CKristallisationModell::GetDaten() const
{
    // Part 0 is empty, then the salt, then five values per row, followed by a closing empty part.
    std::vector<std::string> t = {"", std::to_string(m_nSalz), m_strSalz};
    for (int z = 0; z < kZeilen; ++z)
        for (const std::string *s : {&m_strEinwaage[z], &m_strRueckwaage[z], &m_strVerlust[z],
                                     &m_strAnteil[z], &m_strUrteil[z]})
            t.push_back(*s);
    t.emplace_back();
    return VerbindeTeile(t);
}
