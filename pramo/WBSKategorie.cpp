/*
 * Keeps the fixed armourstone category tables as text rows "name|sizes or limits|ranges|..." and
 * loads one named row into a CWBSGrobKategorie or CWBSMassenKategorie, together with the small
 * helpers the size and mass distribution sheets share. SetKategorie clears its fields first and
 * then fills them from the row SucheZeile finds, so an unknown name leaves the cleared state. The
 * helpers read '@'-lists, test a value against a "low-high" range and give the shown
 * length-to-thickness ratio that decides whether a stone is badly shaped.
 */
#include "WBSKategorie.h"

#include "StringTool.h"
#include "Zahlen.h"

namespace {

// Each row holds the name, five sieve sizes, five passing ranges and the largest size; the "CP
// 90/180" row has 0 as its fifth size and no fifth range, which matches the four check rows its
// sheet uses.
const char *const kGrobKategorien[] = {
    "CP 45/125|22.4 45 63 125 180|0-5 0-15 0-50 90-100 98-100|180",
    "CP 63/180|31.5 63 90 180 250|0-5 0-15 0-50 90-100 98-100|250",
    "CP 90/250|45 90 125 250 360|0-5 0-15 0-50 90-100 98-100|360",
    "CP 45/180|22.4 45 63 180 250|0-5 0-15 0-50 90-100 98-100|250",
    "CP 90/180|45 90 180 250 0|0-5 0-20 80-100 98-100 |250",
    "",
};

// The two trailing parts of each row are kept as the table has them; nothing reads them.
const char *const kMassenKategorien[] = {
    "HMB 10000/15000|6500 10000 15000 22500|0-5 0-10 70-100 97-100||",
    "LMA 15/300|3 15 300 450|0-2 0-10 70-100 97-100||",
    "HMB 3000/6000|2000 3000 6000 9000|0-5 0-10 70-100 97-100||",
    "HMB 6000/10000|4000 6000 10000 15000|0-5 0-10 70-100 97-100||",
    "LMB 15/300|3 15 300 450|0-2 0-10 70-100 97-100||",
    "LMB 10/60|2 10 60 120|0-2 0-10 70-100 97-100||",
    "HMA 6000/10000|4000 6000 10000 15000|0-5 0-10 70-100 97-100||",
    "HMA 1000/3000|650 1000 3000 4500|0-5 0-10 70-100 97-100||",
    "HMA 10000/15000|6500 10000 15000 22500|0-5 0-10 70-100 97-100||",
    "LMA 60/300|30 60 300 450|0-2 0-10 70-100 97-100||",
    "LMA 40/200|15 40 200 300|0-2 0-10 70-100 97-100||",
    "LMB 60/300|30 60 300 450|0-2 0-10 70-100 97-100||",
    "LMA 5/40|1.5 5 40 80|0-2 0-10 70-100 97-100||",
    "HMA 300/1000|200 300 1000 1500|0-5 0-10 70-100 97-100||",
    "LMA 10/60|2 10 60 120|0-2 0-10 70-100 97-100||",
    "LMB 40/200|15 40 200 300|0-2 0-10 70-100 97-100||",
    "HMB 1000/3000|650 1000 3000 4500|0-5 0-10 70-100 97-100||",
    "HMA 3000/6000|2000 3000 6000 9000|0-5 0-10 70-100 97-100||",
    "HMB 300/1000|200 300 1000 1500|0-5 0-10 70-100 97-100||",
    "LMB 5/40|1.5 5 40 80|0-2 0-10 70-100 97-100||",
    "",
};

// The row whose first part is the name; empty when none is (an empty row ends the table).
CStringTool SucheZeile(const char *const *tabelle, const std::string &name)
{
    // Stops at the first row whose first character is the terminator, so the empty closing row is
    // never compared and an empty name finds nothing.
    for (; **tabelle; ++tabelle) {
        CStringTool zeile(*tabelle);
        if (zeile.GetField('|', 0) == name)
            return zeile;
    }
    return {};
}

} // namespace

void CWBSGrobKategorie::SetKategorie(const std::string &name)
{
    m_strName = name;
    // Cleared before the lookup so that switching to an unknown name does not keep the previous
    // category's sizes.
    for (int i = 0; i < 5; ++i) {
        m_dGroesse[i] = 0;
        m_strBereich[i].clear();
    }
    m_dGroessteGroesse = 0;
    const CStringTool zeile = SucheZeile(kGrobKategorien, name);
    if (zeile.empty())
        return;
    const CStringTool groessen(zeile.GetField('|', 1)), bereiche(zeile.GetField('|', 2));
    for (int i = 0; i < 5; ++i) {
        m_dGroesse[i] = LeseZahl(groessen.GetField(' ', i));
        m_strBereich[i] = bereiche.GetField(' ', i);
    }
    m_dGroessteGroesse = LeseZahl(zeile.GetField('|', 3));
}

std::string CWBSGrobKategorie::GetBereichZuGroesse(double groesse) const
{
    // Compares with == and no tolerance; for an unknown category every size is 0, so asking for 0
    // returns an empty range.
    for (int i = 0; i < 5; ++i)
        if (m_dGroesse[i] == groesse)
            return m_strBereich[i];
    return {};
}

void CWBSMassenKategorie::SetKategorie(const std::string &name)
{
    // Holds no name: callers tell a found category by a fourth limit above 0, since every table
    // row has one.
    for (int i = 0; i < 4; ++i) {
        m_dGrenze[i] = 0;
        m_strBereich[i].clear();
    }
    const CStringTool zeile = SucheZeile(kMassenKategorien, name);
    if (zeile.empty())
        return;
    const CStringTool grenzen(zeile.GetField('|', 1)), bereiche(zeile.GetField('|', 2));
    for (int i = 0; i < 4; ++i) {
        m_dGrenze[i] = LeseZahl(grenzen.GetField(' ', i));
        m_strBereich[i] = bereiche.GetField(' ', i);
    }
}

int CWBSMassenKategorie::GetKlasse(double masse) const
{
    // Limits ascend, so the first one the mass stays under gives the class, and the 0.001 margin
    // puts a mass lying on a limit into the class below it. With LMA 5/40's limits 1.5 5 40 80, a
    // mass of 5 is class 1 and 80.5 is class 4; with all limits 0, any mass above 0.001 is class
    // 4.
    for (int i = 0; i < 4; ++i)
        if (masse < m_dGrenze[i] + 0.001)
            return i;
    return 4;
}

void WBSLeseListe(const std::string &liste, std::string *ziel, int n)
{
    const CStringTool l(liste);
    for (int k = 0; k < n; ++k)
        ziel[k] = l.GetField('@', k);
}

bool WBSImBereich(const CDezimal &wert, const std::string &bereich, bool offen)
{
    const CStringTool b(bereich);
    const CDezimal toleranz(1, 10000);
    const CDezimal unten = LeseDezimal(b.GetField('-', 0)) - toleranz;
    // Open and closed differ only for a value exactly 0.0001 beyond an end: 100.0 against "90-100"
    // is inside either way.
    const CDezimal oben = LeseDezimal(b.GetField('-', 1)) + toleranz;
    return offen ? unten < wert && wert < oben : unten <= wert && wert <= oben;
}

CDezimal WBSSeitenverhaeltnis(const CDezimal &laenge, const CDezimal &dicke)
{
    // Rounds once to one decimal, so 6.08 / 2 = 3.04 shows as 3.0 and is not badly shaped, while
    // 6.2 / 2 = 3.1 is.
    return RundeDezimal(laenge / dicke, 1);
}

bool WBSSchlechtGeformt(const CDezimal &laenge, const CDezimal &dicke)
{
    return WBSSeitenverhaeltnis(laenge, dicke) > 3;
}
