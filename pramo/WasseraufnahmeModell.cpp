/*
 * Holds water absorption for fifteen stone rows and their mean. Lade reads the requirement and,
 * for each stone, its number, dry mass, wet mass and remark from parts 10 onward. Berechne derives
 * each stone's water mass, water share and verdict, then the mean and the status. GetDaten writes
 * ten header parts followed by one '@'-list per stone. Berechne has to run after Lade and before
 * GetDaten, since only it fills the derived strings and the status.
 */
#include "WasseraufnahmeModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

void CWasseraufnahmeModell::Lade(const std::string &daten, const std::string &anforderung)
{
    m_strAnforderung = anforderung;
    m_strSollAnzeige = AnforderungsAnzeige(anforderung, 1);
    const std::vector<std::string> t = TeileFeld(daten, 10 + kSteine);
    for (int s = 0; s < kSteine; ++s) {
        // A stone part is number@dry@wet@water g@water %@verdict@remark, as GetDaten writes it;
        // fields 3 to 5 are not read because Berechne derives them.
        const CStringTool teil(t[static_cast<std::size_t>(10 + s)]);
        Stein &st = m_aStein[s];
        st.nummer = teil.GetField('@', 0);
        st.trocken = teil.GetField('@', 1);
        st.feucht = teil.GetField('@', 2);
        st.bemerkung = teil.GetField('@', 6);
    }
}

void CWasseraufnahmeModell::Berechne()
{
    bool erfuellt = false;
    bool verfehlt = false;
    // Each stone from its masses as shown and stored, each share and the mean rounded once
    // from the exact value: 0.54 and 0.59 give the mean 0.565, shown 0.57.
    CDezimal summe = 0;
    int anzahl = 0;
    // A mass that is no number a balance gives leaves its stone and the mean unknown.
    bool rechenbar = true;
    for (Stein &st : m_aStein) {
        const std::optional<CDezimal> wertTrocken = NormiereDezimalWert(st.trocken, 2);
        const std::optional<CDezimal> wertFeucht = NormiereDezimalWert(st.feucht, 2);
        st.zustand = 0;
        st.wasserG.clear();
        st.wasserP.clear();
        if (!wertTrocken || !wertFeucht) {
            rechenbar = false;
            continue;
        }
        const CDezimal trocken = *wertTrocken, feucht = *wertFeucht;
        // A zero mass marks a row that was not weighed, so it is skipped without making the test
        // uncomputable.
        if (trocken == 0 || feucht == 0)
            continue;
        st.wasserG = FormatiereErgebnis(feucht - trocken, 2);
        // The share of the dry mass comes from the rounded water mass: dry 500.00 and wet 502.70
        // give 2.70 g, and 2.70 × 100 / 500 = 0.54 %.
        st.wasserP = st.wasserG.empty()
                         ? std::string()
                         : FormatiereErgebnis(LeseDezimal(st.wasserG) * 100 / trocken, 2);
        // A share that cannot be formatted clears the stone's water mass too and leaves the whole
        // test uncomputable.
        if (st.wasserP.empty()) {
            st.wasserG.clear();
            rechenbar = false;
            continue;
        }
        summe += LeseDezimal(st.wasserP);
        ++anzahl;
        // A requirement that decides nothing leaves the stone not judged (grey).
        st.zustand = PruefeAnforderung(m_strAnforderung, st.wasserP);
        erfuellt = erfuellt || st.zustand == 1;
        verfehlt = verfehlt || st.zustand == 2;
    }
    // A failed stone outweighs any met ones; "1" means values exist but none was judged.
    m_strStatus = anzahl == 0 || !rechenbar ? "0" : verfehlt ? "9" : erfuellt ? "8" : "1";
    m_strMittelwert.clear();
    m_nMittelZustand = 0;
    if (anzahl == 0 || !rechenbar)
        return;
    m_strMittelwert = FormatiereErgebnis(summe / anzahl, 2);
    m_nMittelZustand = PruefeAnforderung(m_strAnforderung, m_strMittelwert);
}

std::string CWasseraufnahmeModell::GetDaten() const
{
    std::vector<std::string> t = {"",
                                  m_strAnforderung,
                                  m_strSollAnzeige,
                                  m_strStatus == "9" ? "1" : "",
                                  m_strMittelwert,
                                  std::to_string(m_nMittelZustand),
                                  "",
                                  "",
                                  "",
                                  ""};
    for (const Stein &st : m_aStein) {
        std::string teil;
        for (const std::string *s : {&st.nummer, &st.trocken, &st.feucht, &st.wasserG, &st.wasserP})
            teil += BereinigeFreitext(*s, '@') + "@";
        teil += std::to_string(st.zustand) + "@" + BereinigeFreitext(st.bemerkung, '@');
        t.push_back(teil);
    }
    return VerbindeTeile(t);
}
