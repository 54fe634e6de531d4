#include "ZusammRecycModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>

CZusammRecycModell::CZusammRecycModell(bool korngemisch) : m_bKorngemisch(korngemisch)
{
    const std::size_t n = korngemisch ? kZeilenKorngemisch : kZeilenAllgemein;
    m_strName.resize(n);
    m_strSoll.resize(n);
    m_strMasse.resize(n);
    m_strAnteil.resize(n);
    m_nUrteil.assign(n, 0);
}

bool CZusammRecycModell::IstKorngemischDaten(const std::string &daten)
{
    return TeileFeld(daten).size() > 7;
}

void CZusammRecycModell::LadeAllgemein(const std::string &daten, const std::string &namen,
                                       const std::string &sollwerte)
{
    // The mixture variant keeps a share where this one keeps its list of masses.
    const CStringTool n(namen), s(sollwerte),
        m(TeileFeld(IstKorngemischDaten(daten) ? std::string() : daten, 5)[4]);
    for (int r = 0; r < Zeilen(); ++r) {
        m_strName[static_cast<std::size_t>(r)] = n.GetField('@', r);
        m_strSoll[static_cast<std::size_t>(r)] = s.GetField('@', r);
        m_strMasse[static_cast<std::size_t>(r)] = m.GetField('@', r);
    }
}

void CZusammRecycModell::LadeKorngemisch(const std::string &daten)
{
    m_strName[0] = "Altschotter";
    m_strName[1] = "Neuschotter";
    // The general variant's lists are no names, masses and shares of this one.
    if (!IstKorngemischDaten(daten))
        return;
    const auto teile = TeileFeld(daten, 2 + 3 * kZeilenKorngemisch);
    for (int r = 0; r < Zeilen(); ++r) {
        m_strName[static_cast<std::size_t>(r)] = teile[static_cast<std::size_t>(2 + 3 * r)];
        m_strMasse[static_cast<std::size_t>(r)] = teile[static_cast<std::size_t>(3 + 3 * r)];
        m_strAnteil[static_cast<std::size_t>(r)] = teile[static_cast<std::size_t>(4 + 3 * r)];
    }
}

void CZusammRecycModell::Berechne()
{
    for (std::string &m : m_strMasse)
        NormiereZahl(m, 1);
    // From the masses as shown, each share rounded once.
    const int n = AnteilZeilen();
    CDezimal s;
    for (int r = 0; r < n; ++r)
        s += LeseDezimal(m_strMasse[static_cast<std::size_t>(r)]);
    // A mass that is no number a balance gives leaves the sum and every share unknown.
    bool rechenbar = std::all_of(m_strMasse.begin(), m_strMasse.end(),
                                 [](const std::string &m) { return IstRechenbar(m); });
    // A sum beyond any balance is none either.
    rechenbar = rechenbar && !FormatiereErgebnis(s, 1).empty();
    m_strSummeMasse =
        rechenbar && s > LeseDezimal("0.001") ? FormatiereErgebnis(s, 1) : std::string();
    // Masses that add up to nothing give no shares.
    bool mitSumme = rechenbar && s > LeseDezimal("0.0001");
    CDezimal summe;
    for (int r = 0; r < n; ++r) {
        std::string &anteil = m_strAnteil[static_cast<std::size_t>(r)];
        anteil.clear();
        if (mitSumme && !m_strMasse[static_cast<std::size_t>(r)].empty()) {
            const CDezimal a = LeseDezimal(m_strMasse[static_cast<std::size_t>(r)]) * 100 / s;
            anteil = FormatiereErgebnis(a, 1);
            rechenbar = rechenbar && !anteil.empty();
            summe += a;
        }
    }
    std::string kg;
    if (!m_bKorngemisch && mitSumme && !m_strMasse[kZeilenAllgemein - 1].empty()) {
        kg = FormatiereErgebnis(LeseDezimal(m_strMasse[kZeilenAllgemein - 1]) * 1000 / s, 1);
        rechenbar = rechenbar && !kg.empty();
    }
    // One share beyond any a sample has (a negative mass against a small sum): none is a result.
    if (!rechenbar) {
        for (int r = 0; r < n; ++r)
            m_strAnteil[static_cast<std::size_t>(r)].clear();
        m_strSummeMasse.clear();
        mitSumme = false;
        kg.clear();
    }
    m_strSummeAnteil = mitSumme ? FormatiereErgebnis(summe, 1) : std::string();
    if (!m_bKorngemisch)
        m_strAnteil[kZeilenAllgemein - 1] = kg;
    // The largest share takes up the rounding, so that the written shares add up to 100.0.
    int groesster = -1;
    CDezimal geschrieben;
    for (int r = 0; r < n; ++r) {
        const std::string &anteil = m_strAnteil[static_cast<std::size_t>(r)];
        if (m_strMasse[static_cast<std::size_t>(r)].empty() || anteil.empty())
            continue;
        const CDezimal a = LeseDezimal(anteil);
        geschrieben += a;
        if (a > LeseDezimal("0.0001") &&
            (groesster < 0 || a > LeseDezimal(m_strAnteil[static_cast<std::size_t>(groesster)])))
            groesster = r;
    }
    if (groesster >= 0) {
        std::string &a = m_strAnteil[static_cast<std::size_t>(groesster)];
        a = FormatiereErgebnis(LeseDezimal(a) + 100 - geschrieben, 1);
    }
    if (m_bKorngemisch)
        return;
    const bool nichtsGewogen = std::all_of(m_strMasse.begin(), m_strMasse.end(),
                                           [](const std::string &m) { return m.empty(); });
    for (int r = 0; r < Zeilen(); ++r) {
        int &urteil = m_nUrteil[static_cast<std::size_t>(r)];
        const std::string &soll = m_strSoll[static_cast<std::size_t>(r)];
        const std::string &anteil = m_strAnteil[static_cast<std::size_t>(r)];
        // Shares left unknown by a mass that is not computable, a test with nothing weighed yet
        // and a limit that decides nothing are judged neither way; a limit without a share is
        // not met.
        if (!rechenbar || nichtsGewogen || !IstAnforderungEntscheidbar(soll))
            urteil = 0;
        else
            urteil = anteil.empty() ? 2 : PruefeAnforderung(soll, anteil);
    }
}

std::string CZusammRecycModell::GetDaten() const
{
    if (m_bKorngemisch) {
        std::string out = m_strSummeMasse + "|" + m_strSummeAnteil + "|";
        for (int r = 0; r < Zeilen(); ++r)
            out += BereinigeFreitext(m_strName[static_cast<std::size_t>(r)]) + "|" +
                   m_strMasse[static_cast<std::size_t>(r)] + "|" +
                   m_strAnteil[static_cast<std::size_t>(r)] + "|";
        return out;
    }
    const auto liste = [](const auto &werte) {
        std::string out;
        for (const auto &w : werte) {
            if constexpr (std::is_same_v<std::decay_t<decltype(w)>, int>)
                out += std::to_string(w);
            else
                out += w;
            out += "@";
        }
        return out;
    };
    return VerbindeTeile({m_strSummeMasse, m_strSummeAnteil, liste(m_strName), liste(m_strSoll),
                          liste(m_strMasse), liste(m_strAnteil), liste(m_nUrteil)});
}

std::string CZusammRecycModell::GetStatus() const
{
    if (m_bKorngemisch)
        return m_strSummeAnteil.empty() ? "0" : "1";
    bool erfuellt = false;
    for (int u : m_nUrteil) {
        if (u == 2)
            return "9";
        erfuellt = erfuellt || u == 1;
    }
    if (erfuellt)
        return "8";
    return m_strSummeMasse.empty() ? "0" : "1";
}

std::string CZusammRecycModell::GetStatistik() const
{
    std::string out;
    for (int r = 0; r < Zeilen(); ++r)
        if (!m_strName[static_cast<std::size_t>(r)].empty())
            out += m_strName[static_cast<std::size_t>(r)] + "\u00BF" +
                   m_strAnteil[static_cast<std::size_t>(r)] + "@";
    return out;
}
