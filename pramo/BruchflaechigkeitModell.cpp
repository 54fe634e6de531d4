#include "BruchflaechigkeitModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "report/DruckText.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::string> TeileListe(const std::string &text, const std::string &trenner)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = text.find(trenner, start);
        out.push_back(text.substr(start, p == std::string::npos ? p : p - start));
        if (p == std::string::npos)
            break;
        start = p + trenner.size();
    }
    return out;
}

// Every value of this method as the decimals entered make it: each share is rounded once, an
// exact half away from zero. Binary fractions would put 79.5 % a hair below the half and show 79.
using Wert = CDezimal;

Wert Dezimal(const std::string &text)
{
    return LeseDezimal(text);
}

// Empty where the value lies beyond what any balance gives.
std::string Text(const Wert &x, int n)
{
    return FormatiereErgebnis(x, n);
}

std::string TextWennNichtNull(const Wert &x, int n)
{
    return sgn(x) == 0 ? std::string() : Text(x, n);
}

// The shares Mtc, Mpc, Mop, Mtr, C 10-100 and C > 50 of the class masses in base, with n
// decimals. A weighing that makes one of them fall below 0, or the classes together weigh more
// than the base they were sorted from, is no result: all stay empty, and nothing is judged.
void Anteile(const Wert &tc, const Wert &pc, const Wert &op, const Wert &tr, const Wert &basis,
             int n, const std::array<std::string *, 6> &out)
{
    const std::array<Wert, 6> massen = {tc, pc, op, tr, tc + pc + op, tc + pc};
    std::array<Wert, 6> anteile;
    bool ergebnis = tc + pc + op + tr <= basis;
    for (std::size_t i = 0; i < massen.size() && ergebnis; ++i) {
        anteile[i] = massen[i] * 100 / basis;
        ergebnis = sgn(anteile[i]) >= 0 && anteile[i] <= 100;
    }
    if (!ergebnis) {
        for (std::string *s : out)
            s->clear();
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        *out[i] = Text(anteile[i], n);
}

bool Da(const std::string &s)
{
    return !Trim(s).empty();
}

// A mass too large to read ("inf"), beyond any balance, or no number ("nan"). Read as 0 it would
// give a sum, MXX and deviation of a weighing never made, so none is computed from it.
bool Unlesbar(const std::string &s)
{
    return Da(s) && !IstRechenbar(s);
}

// An entered mass that no weighing gives: an unreadable one, or one below 0.
bool Unmoeglich(const std::string &s)
{
    return Unlesbar(s) || sgn(Dezimal(s)) < 0;
}

} // namespace

void CBruchflaechigkeitModell::Lade(const std::string &feld20, const std::string &eintrag,
                                    int vorgabeModus)
{
    const CStringTool e(eintrag);
    m_strAnforderung[C50] = e.GetField('|', 1);
    m_strAnforderung[TR] = e.GetField('|', 2);
    m_strFraktionsliste = e.GetField('|', 4);
    m_strAnforderung[TC] = e.GetField('|', 5);
    m_strAnforderung[PC] = e.GetField('|', 6);
    m_strAnforderung[OP] = e.GetField('|', 7);
    m_fraktionen.clear();
    for (std::string &f : TeileListe(m_strFraktionsliste, kFraktionsTrenner))
        if (m_fraktionen.size() < kZeilen)
            m_fraktionen.push_back(Trim(f));

    CVersuch v;
    v.SetFeld(20, feld20);
    SetModus(feld20.empty() ? vorgabeModus : GetFeldInt(v, 20, 19));
    const auto teile = TeileFeld(feld20, 19);
    m_strFraktion = CStringTool(teile[18]).GetField('@', 0);
    const CStringTool tr(teile[12]), op(teile[13]), pc(teile[14]), tc(teile[15]), m1(teile[16]),
        ein(teile[17]);
    for (int r = 0; r < kZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        z = Zeile{};
        if (r >= m_nZeilen)
            continue;
        z.tr = tr.GetField('@', r);
        z.op = op.GetField('@', r);
        z.pc = pc.GetField('@', r);
        z.tc = tc.GetField('@', r);
        z.m1 = m1.GetField('@', r);
        z.einwaage = ein.GetField('@', r);
    }
}

void CBruchflaechigkeitModell::SetModus(int modus)
{
    m_nModus = modus == 1 || modus == 2 ? modus : 0;
    m_nZeilen = m_nModus == 1 ? 1 : static_cast<int>(m_fraktionen.size());
    for (int r = 0; r < kZeilen; ++r) {
        m_strFraktionsname[static_cast<std::size_t>(r)] =
            r < m_nZeilen && r < static_cast<int>(m_fraktionen.size())
                ? m_fraktionen[static_cast<std::size_t>(r)]
                : std::string();
        if (r >= m_nZeilen)
            m_zeilen[static_cast<std::size_t>(r)].mxx.clear();
    }
}

bool CBruchflaechigkeitModell::HatEingabenAusserhalbModus1() const
{
    for (int r = 0; r < kZeilen; ++r) {
        const Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        if (Da(z.einwaage))
            return true;
        if (r > 0 && (Da(z.m1) || Da(z.tc) || Da(z.pc) || Da(z.op) || Da(z.tr)))
            return true;
    }
    return false;
}

void CBruchflaechigkeitModell::LeereEingabenAusserhalbModus1()
{
    for (int r = 0; r < kZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        z.einwaage.clear();
        if (r > 0)
            z = Zeile{};
    }
}

void CBruchflaechigkeitModell::Berechne()
{
    for (int r = 0; r < kZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        if (r < m_nZeilen)
            for (std::string *s : {&z.m1, &z.tc, &z.pc, &z.op, &z.tr})
                RundeZahlText(*s, 1);
        RundeZahlText(z.einwaage, 0);
        z.anteilTc.clear();
        z.anteilPc.clear();
        z.anteilOp.clear();
        z.anteilTr.clear();
        z.c10.clear();
        z.c50.clear();
        z.abweichung.clear();
        z.abweichungRot = false;
        if (r >= m_nZeilen)
            z.mxx.clear();
    }
    for (std::string *s : {&m_strTc, &m_strPc, &m_strOp, &m_strTr, &m_strC10, &m_strC50})
        s->clear();

    // One impossible weighing in a used row: no share of the sample is a result.
    bool unmoeglich = false;
    for (int r = 0; r < m_nZeilen; ++r) {
        const Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        for (const std::string *s : {&z.tc, &z.pc, &z.op, &z.tr})
            unmoeglich = unmoeglich || Unmoeglich(*s);
        // Classes that together weigh more than any balance gives are no weighing either.
        unmoeglich = unmoeglich ||
                     Text(Dezimal(z.tc) + Dezimal(z.pc) + Dezimal(z.op) + Dezimal(z.tr), 1).empty();
        // Mode 0 weighs no M1.
        unmoeglich = unmoeglich || (m_nModus != 0 && Unmoeglich(z.m1));
    }

    // Shares per row; in mode 0 also the overall shares.
    Wert sM, sTc, sPc, sOp, sTr;
    bool zeileDa = false;
    for (int r = 0; r < m_nZeilen && !unmoeglich; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        if (!Da(z.tc) || !Da(z.pc) || !Da(z.op) || !Da(z.tr))
            continue;
        const Wert tc = Dezimal(z.tc), pc = Dezimal(z.pc), op = Dezimal(z.op), tr = Dezimal(z.tr);
        const Wert m = tc + pc + op + tr;
        if (m < 1)
            continue;
        z.mxx = Text(m, 1);
        const Wert teiler = m_nModus == 1 ? Dezimal(z.m1) : m;
        // The combined shares from the masses too: a sum of rounded shares is off by their
        // rounding, enough to show 100.1 % or to pass a limit the material misses.
        if (sgn(teiler) > 0)
            Anteile(tc, pc, op, tr, teiler, 1,
                    {&z.anteilTc, &z.anteilPc, &z.anteilOp, &z.anteilTr, &z.c10, &z.c50});
        zeileDa = true;
        sM += m;
        sTc += tc;
        sPc += pc;
        sOp += op;
        sTr += tr;
    }
    if (zeileDa) {
        // Each share from its own mass, as the weighted modes round it: a remainder would carry
        // the others' rounding into the judged totally rounded share.
        Anteile(sTc, sPc, sOp, sTr, sM, 0,
                {&m_strTc, &m_strPc, &m_strOp, &m_strTr, &m_strC10, &m_strC50});
    }

    // Weighted masses, deviations and sums over the used rows.
    Wert s1, sMxx, sEin, gTc, gPc, gOp, gTr;
    sTc = sPc = sOp = sTr = 0;
    // The classes entered in a row that has both a weight and a class mass.
    std::array<bool, 4> klasseGewogen{};
    m_bAbweichung = false;
    for (int r = 0; r < m_nZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        const Wert m1 = Dezimal(z.m1), tc = Dezimal(z.tc), pc = Dezimal(z.pc), op = Dezimal(z.op),
                   tr = Dezimal(z.tr);
        s1 += m1;
        sTc += tc;
        sPc += pc;
        sOp += op;
        sTr += tr;
        sEin += Dezimal(z.einwaage);
        const Wert mx = tc + pc + op + tr;
        const bool unlesbar = Unlesbar(z.tc) || Unlesbar(z.pc) || Unlesbar(z.op) || Unlesbar(z.tr);
        z.mxx = unlesbar ? std::string() : TextWennNichtNull(mx, 1);
        sMxx += mx;
        const Wert d = m_nModus == 1 ? m1 : mx;
        if (sgn(d) > 0) {
            gTc += tc * m1 / d;
            gPc += pc * m1 / d;
            gOp += op * m1 / d;
            gTr += tr * m1 / d;
            if (sgn(mx) > 0 && sgn(m1) > 0) {
                const std::array<const std::string *, 4> klassen = {&z.tc, &z.pc, &z.op, &z.tr};
                for (std::size_t k = 0; k < 4; ++k)
                    klasseGewogen[k] = klasseGewogen[k] || Da(*klassen[k]);
            }
        }
        const std::string &basisText = m_nModus == 1 ? z.m1 : z.einwaage;
        const Wert basis = Dezimal(basisText);
        const bool lesbar = !unlesbar && !Unlesbar(basisText);
        if (lesbar && !z.mxx.empty() && sgn(basis) > 0) {
            z.abweichung = Text((basis - mx) * 100 / basis, m_nModus == 1 ? 1 : 2);
            // A loss judged as shown ("1.0" is none above 1 %); a gain by any amount, even one
            // shown "-0.0": classes heavier than what was sorted ask for a repeat.
            z.abweichungRot = mx > basis || Dezimal(z.abweichung) > 1;
        } else if (lesbar && z.mxx.empty() && Da(basisText) && !Da(z.tc) && !Da(z.pc) &&
                   !Da(z.op) && !Da(z.tr)) {
            // Weighed but not sorted: as good as nothing found.
            z.abweichungRot = true;
        }
        m_bAbweichung = m_bAbweichung || z.abweichungRot;
    }
    const auto unlesbar = [&](std::string Zeile::*feld) {
        return std::any_of(m_zeilen.begin(), m_zeilen.begin() + m_nZeilen,
                           [&](const Zeile &z) { return Unlesbar(z.*feld); });
    };
    const auto summe = [](const Wert &wert, bool leer) {
        return leer ? std::string() : TextWennNichtNull(wert, 1);
    };
    const bool tcUnlesbar = unlesbar(&Zeile::tc), pcUnlesbar = unlesbar(&Zeile::pc),
               opUnlesbar = unlesbar(&Zeile::op), trUnlesbar = unlesbar(&Zeile::tr);
    m_strSummeM1 = summe(s1, unlesbar(&Zeile::m1));
    m_strSummeTc = summe(sTc, tcUnlesbar);
    m_strSummePc = summe(sPc, pcUnlesbar);
    m_strSummeOp = summe(sOp, opUnlesbar);
    m_strSummeTr = summe(sTr, trUnlesbar);
    m_strSummeMxx = summe(sMxx, tcUnlesbar || pcUnlesbar || opUnlesbar || trUnlesbar);
    m_strSummeEinwaage = summe(sEin, unlesbar(&Zeile::einwaage));

    if (m_nModus != 0) {
        for (std::string *s : {&m_strTc, &m_strPc, &m_strOp, &m_strTr, &m_strC10, &m_strC50})
            s->clear();
        // A sample without a grain of a class is a result of 0 %, judged like any other.
        const bool gewogen = std::ranges::any_of(klasseGewogen, [](bool k) { return k; });
        if (sgn(s1) > 0 && !m_strSummeM1.empty() && gewogen && !unmoeglich) {
            Anteile(gTc, gPc, gOp, gTr, s1, 0,
                    {&m_strTc, &m_strPc, &m_strOp, &m_strTr, &m_strC10, &m_strC50});
            // A class never entered is not weighed at 0 %.
            const std::array<std::string *, 4> klassen = {&m_strTc, &m_strPc, &m_strOp, &m_strTr};
            for (std::size_t k = 0; k < 4; ++k)
                if (!klasseGewogen[k])
                    klassen[k]->clear();
            // Nor is a combined share of such a class: C > 50 of Mtc and Mpc, C 10-100 of
            // these and Mop.
            if (!klasseGewogen[0] || !klasseGewogen[1])
                m_strC50.clear();
            if (!klasseGewogen[0] || !klasseGewogen[1] || !klasseGewogen[2])
                m_strC10.clear();
        }
    }

    const std::array<const std::string *, kUrteile> werte = {&m_strC50, &m_strTc, &m_strPc,
                                                             &m_strOp, &m_strTr};
    for (int i = 0; i < kUrteile; ++i) {
        const std::string &wert = *werte[static_cast<std::size_t>(i)];
        const std::string &anf = m_strAnforderung[static_cast<std::size_t>(i)];
        m_aUrteil[static_cast<std::size_t>(i)] = wert.empty() ? 0 : PruefeAnforderung(anf, wert);
    }
}

int CBruchflaechigkeitModell::GetZustand() const
{
    if (std::find(m_aUrteil.begin(), m_aUrteil.end(), 2) != m_aUrteil.end())
        return 2;
    if (std::find(m_aUrteil.begin(), m_aUrteil.end(), 1) != m_aUrteil.end())
        return 1;
    return -1;
}

std::string CBruchflaechigkeitModell::GetStatus() const
{
    const int zustand = GetZustand();
    return zustand == 2 ? "9" : zustand == 1 ? "8" : "0";
}

std::string CBruchflaechigkeitModell::GetStatistikWert() const
{
    const std::pair<const std::string *, int> folge[] = {
        {&m_strC50, C50}, {&m_strTr, TR}, {&m_strTc, TC}, {&m_strPc, PC}, {&m_strOp, OP}};
    std::string out;
    for (std::size_t i = 0; i < std::size(folge); ++i) {
        if (i)
            out += '@';
        out += *folge[i].first;
        if (m_aUrteil[static_cast<std::size_t>(folge[i].second)] == 2)
            out += "_*";
    }
    return out;
}

void CBruchflaechigkeitModell::Schreibe(CVersuch &v) const
{
    const auto spalte = [&](std::string Zeile::*feld, const std::string *summe) {
        std::string out;
        for (const Zeile &z : m_zeilen)
            out += z.*feld + "@";
        if (summe)
            out += *summe;
        return out;
    };
    const auto urteil = [&](int i) { return std::to_string(GetUrteil(i)); };
    v.SetBruchFeld(1, "");
    v.SetBruchFeld(2, "");
    v.SetBruchFeld(3, urteil(TR));
    v.SetBruchFeld(4, urteil(OP));
    v.SetBruchFeld(5, urteil(PC));
    v.SetBruchFeld(6, urteil(TC));
    v.SetBruchFeld(7, urteil(C50));
    if (m_nModus == 0)
        v.SetBruchFeld(8, m_strFraktionsliste);
    v.SetBruchFeld(9, urteil(TC));
    v.SetBruchFeld(10, urteil(PC));
    v.SetBruchFeld(11, urteil(OP));
    v.SetBruchFeld(12, spalte(&Zeile::tr, &m_strSummeTr));
    v.SetBruchFeld(13, spalte(&Zeile::op, &m_strSummeOp));
    v.SetBruchFeld(14, spalte(&Zeile::pc, &m_strSummePc));
    v.SetBruchFeld(15, spalte(&Zeile::tc, &m_strSummeTc));
    v.SetBruchFeld(16, spalte(&Zeile::m1, &m_strSummeM1));
    v.SetBruchFeld(17, spalte(&Zeile::einwaage, nullptr));
    if (m_nModus == 1) {
        v.SetBruchFeld(18, m_strFraktion);
    } else {
        std::string namen;
        for (const std::string &n : m_strFraktionsname)
            namen += n + "@";
        v.SetBruchFeld(18, namen);
    }
    v.SetFeldInt(20, 19, m_nModus);
    for (int r = 0; r < kZeilen; ++r) {
        const Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        std::string out;
        for (const std::string *s :
             {&z.mxx, &z.tr, &z.anteilTr, &z.op, &z.anteilOp, &z.pc, &z.anteilPc, &z.tc,
              &z.anteilTc, &z.c10, &z.c50, &z.einwaage, &z.abweichung, &z.m1})
            out += *s + "@";
        v.SetBruchFeld(20 + r, out);
    }
    const std::string *gesamt[] = {&m_strTr, &m_strPc, &m_strTc, &m_strC50, &m_strOp, &m_strC10};
    for (int i = 0; i < 6; ++i)
        v.SetBruchFeld(31 + i, *gesamt[i]);
    const std::string *summen[] = {&m_strSummeMxx, &m_strSummeTc, &m_strSummePc,      &m_strSummeOp,
                                   &m_strSummeTr,  &m_strSummeM1, &m_strSummeEinwaage};
    for (int i = 0; i < 7; ++i)
        v.SetBruchFeld(37 + i, *summen[i]);
    v.SetStatistikWert(13, GetStatistikWert());
}
