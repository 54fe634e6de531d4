#include "AlkaliModell.h"

#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace {

bool Da(const std::string &s)
{
    return !s.empty();
}
double Z(const std::string &s)
{
    return LeseZahl(s);
}

// The exact value of a shown text: every computed value comes from the texts as shown, and
// is rounded once.
CDezimal D(const std::string &s)
{
    return LeseDezimal(s);
}

// Masses keep two decimals below 100 and one from there on; empty beyond any balance.
std::string MasseText(const CDezimal &wert)
{
    return FormatiereErgebnis(wert, wert < LeseDezimal("99.995") ? 2 : 1);
}
void NormiereMasse(std::string &text)
{
    text = Trim(text);
    if (!text.empty()) {
        // The digits typed decide, as in every other entry: "2000.05" is 2000.1. A mass that is
        // not computable stays as it stands.
        if (IstRechenbar(text)) {
            const CDezimal wert = LeseDezimal(text);
            text = FormatiereDezimal(wert, wert < LeseDezimal("99.995") ? 2 : 1);
        }
    }
}

// The values of a fraction typed or stored; the others are computed from them. Those of the
// opaline sandstone (with the sample's masses), and those of the reactive flint.
const int kEingabenOpal[] = {1, 3, 5, 13, 14};
const int kEingabenFlint[] = {7, 8, 9};

// A value this small counts as none.
const CDezimal kKlein = LeseDezimal("0.00001");

int Klasse(int zaehler)
{
    if (zaehler >= 100)
        return 1;
    if (zaehler >= 10)
        return 2;
    if (zaehler >= 1)
        return 3;
    return 0;
}

int Soll(const CStringTool &eintrag, int teil)
{
    return std::clamp(ParseLeadingInt(Trim(eintrag.GetField('|', teil))), 0, 3);
}

} // namespace

std::string CAlkaliModell::Schluessel(int k, int ll)
{
    std::string s = "M" + std::to_string(k);
    if (ll < 10)
        s += '0';
    return s + std::to_string(ll);
}

std::string CAlkaliModell::KlassenText(int index, bool mitFlint)
{
    const char *texte[] = {"", "E III-O", "E II-O", "E I-O"};
    if (index < 1 || index > 3)
        return {};
    return std::string(texte[index]) + (mitFlint ? "F" : "");
}

const std::vector<std::pair<int, int>> &CAlkaliModell::Tabellenzellen()
{
    static const std::vector<std::pair<int, int>> zellen = [] {
        std::vector<std::pair<int, int>> z;
        for (int k = 0; k < kFraktionen; ++k)
            for (int ll : k < 2 ? std::vector<int>{0, 10, 11, 13, 14}
                                : std::vector<int>{0, 1, 3, 5, 7, 8, 9, 10, 11, 13, 14})
                z.emplace_back(k, ll);
        return z;
    }();
    return zellen;
}

void CAlkaliModell::Lade(const std::string &daten, const std::string &massen,
                         const std::string &eintrag)
{
    const CStringTool e(eintrag);
    std::map<std::string, std::string> werte;
    for (const std::string &paar : TeileFeld(daten)) {
        const std::size_t p = paar.find(':');
        if (p != std::string::npos)
            werte[paar.substr(0, p)] = paar.substr(p + 1);
    }
    const CStringTool m(massen);
    *this = CAlkaliModell{};
    m_nSollO = Soll(e, 1);
    m_nSollOF = Soll(e, 2);
    for (int i = 1; i <= 7; ++i)
        m_A[static_cast<std::size_t>(i)] = m.GetField(';', i - 1);
    for (int k = 0; k < kFraktionen; ++k)
        for (int ll = 0; ll < kWerte; ++ll)
            M(k, ll) = GetMapWert(werte, Schluessel(k, ll));
    m_strKG1 = GetMapWert(werte, "KG1");
    m_strKG2 = GetMapWert(werte, "KG2");
}

void CAlkaliModell::Berechne()
{
    // Shares of the fractions of the grading.
    CDezimal a0;
    bool mitA = false;
    // A value that is no number a balance gives leaves what depends on it unknown. The sieve
    // shares count in the classes only where no fraction was counted; a fraction's own values
    // count in every class.
    bool siebRechenbar = true;
    bool rechenbar = true, flintRechenbar = true;
    for (int i = 1; i <= 7; ++i) {
        std::string &a = m_A[static_cast<std::size_t>(i)];
        NormiereZahl(a, 1);
        if (!IstRechenbar(a))
            siebRechenbar = false;
        else if (Da(a)) {
            a0 += D(a);
            mitA = true;
        }
    }
    m_AP.fill({});
    m_A[0] = mitA && siebRechenbar ? FormatiereErgebnis(a0, 1) : std::string();
    siebRechenbar = siebRechenbar && (!mitA || Da(m_A[0]));
    if (mitA && D(m_A[0]) > kKlein) {
        const CDezimal summe = D(m_A[0]);
        CDezimal sp;
        int groesster = -1;
        for (int i = 0; i <= 7; ++i)
            if (Da(m_A[static_cast<std::size_t>(i)])) {
                m_AP[static_cast<std::size_t>(i)] =
                    FormatiereErgebnis(D(m_A[static_cast<std::size_t>(i)]) * 100 / summe, 1);
                siebRechenbar = siebRechenbar && Da(m_AP[static_cast<std::size_t>(i)]);
                if (i > 0) {
                    sp += D(m_AP[static_cast<std::size_t>(i)]);
                    if (groesster < 0 || D(m_AP[static_cast<std::size_t>(i)]) >
                                             D(m_AP[static_cast<std::size_t>(groesster)]))
                        groesster = i;
                }
            }
        if (groesster > 0 && siebRechenbar) {
            std::string &ap = m_AP[static_cast<std::size_t>(groesster)];
            ap = FormatiereErgebnis(D(ap) - (sp - 100), 1);
            siebRechenbar = Da(ap);
        }
        // A share beyond any a grading has (a negative mass against a small total): none is one.
        if (!siebRechenbar)
            m_AP.fill({});
    }

    for (int k = 0; k < kFraktionen; ++k) {
        for (int ll : {0, 1, 3, 5, 7, 8, 9, 13, 14, 15, 17})
            NormiereMasse(M(k, ll));
        NormiereZahl(M(k, 11), 2);
        if (!Da(M(k, 7)))
            M(k, 7) = M(k, 3);
        if (!Da(M(k, 13)))
            M(k, 13) = M(k, 5);
    }

    for (int k = 0; k < kFraktionen; ++k) {
        auto &b = m_benoetigt[static_cast<std::size_t>(k)];
        b.fill(false);
        for (int ll : {0, 2, 4, 6, 10, 11, 12, 15, 16, 18, 19, 20})
            M(k, ll).clear();
        // The opaline sandstone counts in both classes, the reactive flint in the second only,
        // and the rest in none: a value that is not computable withholds only what needs it.
        const auto gilt = [&](int ll) { return IstRechenbar(M(k, ll)); };
        if (!std::all_of(std::begin(kEingabenOpal), std::end(kEingabenOpal), gilt)) {
            rechenbar = false;
            continue;
        }
        if (!std::all_of(std::begin(kEingabenFlint), std::end(kEingabenFlint), gilt))
            flintRechenbar = false;
        // Read as absent where they are not computable; the texts stay as they stand.
        const auto da = [&](int ll) { return Da(M(k, ll)) && gilt(ll); };
        if (Da(M(k, 1)) && Da(M(k, 3)) && Da(M(k, 5)))
            M(k, 0) = MasseText(D(M(k, 1)) + D(M(k, 3)) + D(M(k, 5)));
        const CDezimal m00 = D(M(k, 0));
        // A value that feeds a class and lies beyond any a sample gives leaves the classes unknown.
        const auto ergebnis = [&](int ll, const CDezimal &wert, int n) {
            M(k, ll) = FormatiereErgebnis(wert, n);
            if (M(k, ll).empty() && (ll == 15 || ll == 16))
                rechenbar = false;
            if (M(k, ll).empty() && k >= 2 && (ll == 4 || (ll >= 10 && ll <= 12)))
                flintRechenbar = false;
        };
        // The sample of a coarse fraction divides its opaline sandstone.
        if (k >= 2 && Da(M(k, 1)) && Da(M(k, 3)) && Da(M(k, 5)) && !Da(M(k, 0)))
            rechenbar = false;
        if (m00 > kKlein) {
            for (int ll : {1, 3, 5})
                if (Da(M(k, ll)))
                    ergebnis(ll + 1, D(M(k, ll)) * 100 / m00, 1);
        } else {
            b[1] = !Da(M(k, 1));
            b[3] = !Da(M(k, 3));
            b[5] = !Da(M(k, 5));
        }
        if (da(8) && da(9)) {
            const CDezimal gross = LeseDezimal("99.995");
            const bool einsNachkomma = D(M(k, 8)) >= gross && D(M(k, 9)) >= gross;
            ergebnis(10, D(M(k, 8)) - D(M(k, 9)), einsNachkomma ? 1 : 2);
        }
        if (D(M(k, 10)) > kKlein) {
            if (da(7))
                ergebnis(11, D(M(k, 7)) / D(M(k, 10)) * 1000, 0);
        } else {
            b[8] = !Da(M(k, 8));
            b[9] = !Da(M(k, 9));
        }
        const CDezimal dichte = D(M(k, 11));
        if (dichte > kKlein) {
            if (Da(M(k, 4))) {
                const CDezimal flint = D(M(k, 4)) * (8670 / dichte - LeseDezimal("3.33"));
                if (flint >= 0)
                    ergebnis(12, flint, 1);
                else
                    b[7] = true;
            }
        } else {
            b[7] = b[8] = b[9] = true;
        }
        b[13] = !Da(M(k, 13));
        b[14] = !Da(M(k, 14));
        if (Da(M(k, 13)) && Da(M(k, 14))) {
            M(k, 15) = MasseText(D(M(k, 13)) - D(M(k, 14)));
            rechenbar = rechenbar && Da(M(k, 15));
        }
        if (k < 2) {
            if (D(M(k, 13)) > kKlein && Da(M(k, 15)))
                ergebnis(16, D(M(k, 15)) * 100 / D(M(k, 13)), 1);
            b[13] = !Da(M(k, 13)) || D(M(k, 13)) <= kKlein;
        } else if (m00 > kKlein && Da(M(k, 15))) {
            ergebnis(16, D(M(k, 15)) * 100 / m00, 1);
        }
        if (m00 > kKlein && da(17))
            ergebnis(18, D(M(k, 17)) * 100 / m00, 1);
        M(k, 19) = M(k, 12);
        if (Da(M(k, 16)) && Da(M(k, 19)))
            ergebnis(20, 5 * D(M(k, 16)) + D(M(k, 19)), 1);
    }

    // Classification.
    for (auto &zeile : m_B)
        zeile.fill({});
    if (!rechenbar) {
        m_nKlasseO = m_nKlasseOF = 0;
        m_strEO.clear();
        m_strEOF.clear();
        m_bErfuellt = false;
        return;
    }
    int h = 0, f = 0;
    for (int k = 0; k < kFraktionen; ++k) {
        if (!Da(M(k, 16)))
            continue;
        auto &b = m_B[static_cast<std::size_t>(k)];
        const double o = Z(M(k, 16));
        const int stufe = o <= 0.500001 ? 0 : o <= 2.000001 ? 1 : 2;
        b[static_cast<std::size_t>(stufe)] = "X";
        h += stufe == 0 ? 1 : stufe == 1 ? 10 : 100;
        int stufeF = -1;
        if (k < 2) {
            stufeF = stufe;
        } else if (Da(M(k, 19))) {
            const double l = Z(M(k, 19));
            const double s = 5 * o + l;
            if (o <= 0.500001 && l <= 3.00001 && s <= 4.00001)
                stufeF = 0;
            else if (o <= 2.00001 && l <= 10.00001 && s <= 15.00001)
                stufeF = 1;
            else
                stufeF = 2;
        }
        if (stufeF >= 0) {
            b[static_cast<std::size_t>(3 + stufeF)] = "X";
            f += stufeF == 0 ? 1 : stufeF == 1 ? 10 : 100;
        }
    }
    // No fraction counted: the rule of the fines needs the sieve shares.
    if (h == 0 && f == 0 && !siebRechenbar) {
        m_nKlasseO = m_nKlasseOF = 0;
        m_strEO.clear();
        m_strEOF.clear();
        m_bErfuellt = false;
        return;
    }
    if (h == 0 && f == 0 && Z(m_AP[1]) > 90.00001) {
        m_B[0][0] = "X";
        m_B[0][3] = "X";
        h = f = 1;
    }
    m_nKlasseO = Klasse(h);
    m_nKlasseOF = Klasse(f);
    if (!flintRechenbar) {
        m_nKlasseOF = 0;
        for (auto &zeile : m_B)
            std::fill(zeile.begin() + 3, zeile.end(), std::string());
    }
    m_strEO = KlassenText(m_nKlasseO, false);
    m_strEOF = KlassenText(m_nKlasseOF, true);
    m_bErfuellt = m_nKlasseO >= m_nSollO && m_nKlasseOF >= m_nSollOF;
}

std::string CAlkaliModell::GetDaten() const
{
    std::string out;
    const auto paar = [&](const std::string &key, const std::string &wert) {
        if (!wert.empty())
            out += key + ":" + BereinigeFreitext(wert) + "|";
    };
    for (int i = 0; i <= 7; ++i)
        paar("A" + std::to_string(i), m_A[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 7; ++i)
        paar("AP" + std::to_string(i), m_AP[static_cast<std::size_t>(i)]);
    for (int k = 0; k < kFraktionen; ++k)
        for (int ll = 0; ll < kWerte; ++ll)
            paar(Schluessel(k, ll), m_M[static_cast<std::size_t>(k)][static_cast<std::size_t>(ll)]);
    for (int k = 0; k < kFraktionen; ++k)
        for (int a = 0; a < kKlassen; ++a)
            paar("B" + std::to_string(k) + std::to_string(a),
                 m_B[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)]);
    paar("E_O", m_strEO);
    paar("E_OF", m_strEOF);
    paar("KG1", Trim(m_strKG1));
    paar("KG2", Trim(m_strKG2));
    return out;
}

std::string CAlkaliModell::GetStatus() const
{
    if (Trim(m_strKG1).empty() || Trim(m_strKG2).empty() || m_strEO.empty() || m_strEOF.empty())
        return "0";
    if (m_nSollO == 0 && m_nSollOF == 0)
        return "1";
    return m_bErfuellt ? "8" : "9";
}
