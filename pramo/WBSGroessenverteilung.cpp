#include "WBSGroessenverteilung.h"

#include "Dezimal.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <map>

const double CWBSGroessenverteilung::kSieb[9] = {360, 250, 180, 125, 90, 63, 45, 31.5, 22.4};
const char *const CWBSGroessenverteilung::kSiebText[9] = {"360", "250", "180",  "125", "90",
                                                          "63",  "45",  "31.5", "22.4"};
const char *const CWBSSteinform::kLTText[3] = {"LT A", "LT NR", "LT angegeben"};

namespace {

constexpr int kAnzeige[CWBSGroessenverteilung::kZeilen] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

std::string OhneNullen(double wert)
{
    std::string s = FormatFixed(wert, 1);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

int CWBSGroessenverteilung::GetPruefZeilen() const
{
    return m_kategorie.GetName() == "CP 90/180" ? 4 : 5;
}

void CWBSGroessenverteilung::Lade(const std::string &daten)
{
    const CStringTool d(daten);
    WBSLeseListe(d.GetField('|', 1), m_strMasse, kZeilen);
    m_strKategorie = "CP 45/125";
    for (const char *name : {"CP 45/125", "CP 63/180", "CP 90/250", "CP 45/180", "CP 90/180"})
        if (d.GetField('|', 2) == name)
            m_strKategorie = name;
    Berechne();
}

void CWBSGroessenverteilung::Berechne()
{
    m_kategorie.SetKategorie(m_strKategorie);
    m_strGesamt.clear();
    // Every share from the masses as normalised and shown, exactly; each text rounds once.
    CDezimal gesamt = 0;
    // A mass that is no number a balance gives leaves the total and every share unknown.
    bool rechenbar = true;
    for (int r = 0; r < kZeilen; ++r) {
        m_strRi[r].clear();
        m_strSummeRi[r].clear();
        m_strPi[r].clear();
        if (const std::optional<CDezimal> masse = NormiereDezimalWert(m_strMasse[r], 1))
            gesamt += *masse;
        else
            rechenbar = false;
        m_strBereich[r] = m_kategorie.GetBereichZuGroesse(r < 9 ? kSieb[r] : 0);
    }

    std::map<std::string, std::string> piZuSieb;
    // A total beyond any balance is no sample to share out.
    if (rechenbar && gesamt > 1 && !FormatiereErgebnis(gesamt, 1).empty()) {
        m_strGesamt = FormatiereErgebnis(gesamt, 1);
        CDezimal summe = 0, groesster = 0;
        int groessteZeile = -1;
        // A stone above the category's largest sieve lies above each of its sieves too: its
        // row comes first in this walk and takes from every passing below it.
        for (int r : kAnzeige) {
            if (m_strMasse[r].empty())
                continue;
            const CDezimal anteil = LeseDezimal(m_strMasse[r]) * 100 / gesamt;
            m_strRi[r] = FormatiereErgebnis(anteil, 1);
            summe += anteil;
            m_strSummeRi[r] = FormatiereErgebnis(summe, 1);
            m_strPi[r] = FormatiereErgebnis(abs(100 - summe), 0);
            // A negative mass against a small total gives shares no sample has: none is one.
            if (m_strRi[r].empty() || m_strSummeRi[r].empty() || m_strPi[r].empty()) {
                for (int z = 0; z < kZeilen; ++z) {
                    m_strRi[z].clear();
                    m_strSummeRi[z].clear();
                    m_strPi[z].clear();
                }
                m_strGesamt.clear();
                piZuSieb.clear();
                groessteZeile = -1;
                break;
            }
            if (groessteZeile < 0 || anteil > groesster) {
                groesster = anteil;
                groessteZeile = r;
            }
            if (r < 9)
                piZuSieb[kSiebText[r]] = m_strPi[r];
        }
        // The written ri must add up to 100.0: the largest share takes the rounding rest.
        if (groessteZeile >= 0) {
            CDezimal rest = 100;
            for (int r = 0; r < kZeilen; ++r)
                if (r != groessteZeile)
                    rest -= LeseDezimal(m_strRi[r]);
            m_strRi[groessteZeile] = FormatiereErgebnis(rest, 1);
        }
    }

    for (auto &zeile : m_strPruefung)
        for (auto &spalte : zeile)
            spalte.clear();
    for (int i = 0; i < GetPruefZeilen(); ++i) {
        std::string *z = m_strPruefung[i];
        z[0] = OhneNullen(m_kategorie.GetGroesse(i));
        if (const auto it = piZuSieb.find(z[0]); it != piZuSieb.end())
            z[1] = it->second;
        z[2] = m_kategorie.GetBereich(i);
        if (!z[1].empty())
            z[3] = WBSImBereich(LeseDezimal(z[1]), z[2], false) ? Uebersetzt(6000, "ja")
                                                                : Uebersetzt(6001, "nein");
    }

    m_strUnten.clear();
    for (int r = 1; r <= 8; ++r)
        if (!m_strMasse[r].empty())
            m_strUnten = std::string("< ") + kSiebText[r];
    // A row above the category is greyed, but the mass it holds still counts, so the oversize
    // row above it is larger than that row's sieve.
    m_strOben.clear();
    for (int r = 0; r <= 8; ++r) {
        m_bAktiv[r] = m_kategorie.m_dGroessteGroesse >= kSieb[r];
        if (m_strOben.empty() && !m_strMasse[r].empty())
            m_strOben = std::string("> ") + kSiebText[r];
    }
}

void CWBSGroessenverteilung::Speichere(std::string &daten)
{
    // What the sheet shows is stored: a mass on a greyed row is kept and counted.
    Berechne();

    CStringTool d(daten);
    const auto liste = [](const std::string *werte, bool letztesTrenner) {
        std::string s;
        for (int i = 0; i < kZeilen; ++i) {
            s += werte[kAnzeige[i]];
            if (letztesTrenner || i + 1 < kZeilen)
                s += '@';
        }
        return s;
    };
    std::string massen;
    for (const auto &m : m_strMasse)
        massen += m + '@';
    std::string labels[kZeilen];
    for (int r = 0; r < 9; ++r)
        labels[r] = kSiebText[r];
    labels[9] = m_strUnten;
    labels[10] = m_strOben;

    d.SetField('|', 0, "1");
    d.SetField('|', 1, massen);
    d.SetField('|', 2, m_kategorie.GetName());
    d.SetField('|', 4, "");
    d.SetField('|', 8, "");
    d.SetField('|', 9, liste(m_strBereich, true));
    d.SetField('|', 10, liste(labels, false));
    d.SetField('|', 11, liste(m_strMasse, false));
    d.SetField('|', 12, liste(m_strRi, false));
    d.SetField('|', 13, liste(m_strPi, false));
    d.SetField('|', 14, m_strGesamt);
    bool vollstaendig = !m_strGesamt.empty();
    for (int spalte = 0; spalte < 4; ++spalte) {
        std::string s;
        for (int i = 0; i < GetPruefZeilen(); ++i) {
            s += m_strPruefung[i][spalte] + ' ';
            if (spalte == 1 && m_strPruefung[i][1].empty())
                vollstaendig = false;
        }
        d.SetField('|', 15 + spalte, s);
    }
    if (!vollstaendig)
        m_strStatus = "0";
    else if (CStringTool(d.GetField('|', 18)).Find(Uebersetzt(6001, "nein")) >= 0)
        m_strStatus = "9";
    else
        m_strStatus = "8";
    daten = d;
}

void CWBSSteinform::Lade(const std::string &daten)
{
    const CStringTool d(daten);
    const CStringTool teil3(d.GetField('|', 3));
    WBSLeseListe(d.GetField('|', 5), m_strLaenge, kSteine);
    WBSLeseListe(d.GetField('|', 6), m_strDicke, kSteine);
    m_strAnforderung = GetNormierteZahl(teil3.GetField('@', 0), 0);
    m_nLT = teil3.empty() ? 0 : ParseLeadingInt(teil3.GetField('@', 1));
    if (m_nLT < 0 || m_nLT > 2)
        m_nLT = 0;
    Berechne();
}

void CWBSSteinform::Berechne()
{
    if (m_nLT == 0)
        m_strAnforderung = "20";
    else if (m_nLT == 1)
        m_strAnforderung.clear();
    else if (NormiereZahl(m_strAnforderung, 0) > 100)
        m_strAnforderung = "100";

    m_nGueltig = m_nSchlecht = 0;
    // A size that is no number a rule gives: that stone, and so the share, are unknown.
    bool rechenbar = true;
    for (int k = 0; k < kSteine; ++k) {
        m_strLD[k].clear();
        m_strSchlecht[k].clear();
        if (!IstRechenbar(m_strLaenge[k]) || !IstRechenbar(m_strDicke[k])) {
            rechenbar = false;
            continue;
        }
        // Exactly as typed: 6.3 / 2.1 is 3, not a hair above it.
        const CDezimal l = LeseDezimal(m_strLaenge[k]), dicke = LeseDezimal(m_strDicke[k]);
        if (l > 0 && dicke > 0) {
            m_strLD[k] = FormatiereErgebnis(WBSSeitenverhaeltnis(l, dicke), 1);
            // A ratio beyond any a stone has leaves that stone unknown as well.
            if (m_strLD[k].empty()) {
                rechenbar = false;
                continue;
            }
            ++m_nGueltig;
            if (WBSSchlechtGeformt(l, dicke)) {
                ++m_nSchlecht;
                m_strSchlecht[k] = Uebersetzt(6000, "ja");
            } else {
                m_strSchlecht[k] = Uebersetzt(6001, "nein");
            }
        }
    }
    // No valid stone leaves the share and the verdict open instead of dividing by zero.
    m_strProzent.clear();
    m_strErfuellt.clear();
    if (m_nGueltig == 0 || !rechenbar)
        return;
    m_strProzent = FormatiereDezimal(CDezimal(m_nSchlecht) * 100 / m_nGueltig, 1);
    // A requirement that is not computable (a raw-record edit) stays as it stands and judges
    // nothing.
    if (!m_strAnforderung.empty() && IstRechenbar(m_strAnforderung))
        m_strErfuellt = LeseDezimal(m_strAnforderung) >= LeseDezimal(m_strProzent)
                            ? Uebersetzt(6000, "ja")
                            : Uebersetzt(6001, "nein");
}

void CWBSSteinform::Speichere(std::string &daten)
{
    Berechne();
    CStringTool d(daten);
    std::string l, dicke, ld, schlecht;
    for (int k = 0; k < kSteine; ++k) {
        l += m_strLaenge[k] + '@';
        dicke += m_strDicke[k] + '@';
        ld += m_strLD[k] + '@';
        schlecht += m_strSchlecht[k] + '@';
    }
    const std::string lt = kLTText[m_nLT];
    d.SetField('|', 3, m_strAnforderung + '@' + std::to_string(m_nLT) + '@' + lt + '@');
    d.SetField('|', 5, l);
    d.SetField('|', 6, dicke);
    std::string summe = lt + '@' + std::to_string(m_nGueltig) + '@' + std::to_string(m_nSchlecht) +
                        '@' + m_strProzent + '@' + m_strAnforderung + '@';
    if (m_strErfuellt.empty())
        summe += '@';
    else
        summe += m_strErfuellt == Uebersetzt(6000, "ja") ? "1@" : "0@";
    d.SetField('|', 7, summe);
    d.SetField('|', 19, ld);
    d.SetField('|', 20, schlecht);
    daten = d;
}
