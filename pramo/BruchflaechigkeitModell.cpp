#include "BruchflaechigkeitModell.h"

#include "Anforderung.h"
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

std::string Text1(double x)
{
    return FormatiereZahl(x, 1);
}
std::string Text1WennNichtNull(double x)
{
    return std::fabs(x) < 1e-9 ? std::string() : Text1(x);
}
bool Da(const std::string &s)
{
    return !Trim(s).empty();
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

    // Shares per row; in mode 0 also the overall shares.
    double sM = 0, sTc = 0, sPc = 0, sOp = 0, sTr = 0;
    bool zeileDa = false;
    for (int r = 0; r < m_nZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        if (!Da(z.tc) || !Da(z.pc) || !Da(z.op) || !Da(z.tr))
            continue;
        const double tc = LeseZahl(z.tc), pc = LeseZahl(z.pc), op = LeseZahl(z.op),
                     tr = LeseZahl(z.tr);
        const double m = tc + pc + op + tr;
        if (m < 1)
            continue;
        z.mxx = Text1(m);
        const double teiler = m_nModus == 1 ? LeseZahl(z.m1) : m;
        if (teiler > 0.00001) {
            z.anteilTc = Text1(tc * 100 / teiler);
            z.anteilPc = Text1(pc * 100 / teiler);
            z.anteilOp = Text1(op * 100 / teiler);
            z.anteilTr = Text1(tr * 100 / teiler);
            z.c10 = Text1(100 - LeseZahl(z.anteilTr));
            z.c50 = Text1(LeseZahl(z.anteilTc) + LeseZahl(z.anteilPc));
        }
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
        const auto anteil = [sM](double masse) {
            return static_cast<int>(std::floor(masse * 100 / sM + 0.5));
        };
        m_strTc = std::to_string(anteil(sTc));
        m_strPc = std::to_string(anteil(sPc));
        m_strOp = std::to_string(anteil(sOp));
        m_strTr = std::to_string(anteil(sTr));
        // The combined shares from the masses too: a sum of rounded shares is off by their
        // rounding, enough to pass a limit the material misses.
        m_strC10 = std::to_string(anteil(sTc + sPc + sOp));
        m_strC50 = std::to_string(anteil(sTc + sPc));
    }

    // Weighted masses, deviations and sums over the used rows.
    double s1 = 0, sMxx = 0, sEin = 0, gTc = 0, gPc = 0, gOp = 0, gTr = 0;
    sTc = sPc = sOp = sTr = 0;
    m_bAbweichung = false;
    for (int r = 0; r < m_nZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        const double m1 = LeseZahl(z.m1), tc = LeseZahl(z.tc), pc = LeseZahl(z.pc),
                     op = LeseZahl(z.op), tr = LeseZahl(z.tr);
        s1 += m1;
        sTc += tc;
        sPc += pc;
        sOp += op;
        sTr += tr;
        sEin += LeseZahl(z.einwaage);
        const double mx = tc + pc + op + tr;
        z.mxx = Text1WennNichtNull(mx);
        sMxx += mx;
        const double d = m_nModus == 1 ? m1 : mx;
        if (d > 0.00001) {
            gTc += tc * m1 / d;
            gPc += pc * m1 / d;
            gOp += op * m1 / d;
            gTr += tr * m1 / d;
        }
        const std::string &basisText = m_nModus == 1 ? z.m1 : z.einwaage;
        const double basis = LeseZahl(basisText);
        if (!z.mxx.empty() && basis > 0.00001) {
            const double abw = (1 - mx / basis) * 100;
            z.abweichung = FormatiereZahl(abw, m_nModus == 1 ? 1 : 2);
            z.abweichungRot = abw < -0.001 || abw > 1;
        } else if (z.mxx.empty() && Da(basisText) && !Da(z.tc) && !Da(z.pc) && !Da(z.op) &&
                   !Da(z.tr)) {
            // Weighed but not sorted: as good as nothing found.
            z.abweichungRot = true;
        }
        m_bAbweichung = m_bAbweichung || z.abweichungRot;
    }
    m_strSummeM1 = Text1WennNichtNull(s1);
    m_strSummeTc = Text1WennNichtNull(sTc);
    m_strSummePc = Text1WennNichtNull(sPc);
    m_strSummeOp = Text1WennNichtNull(sOp);
    m_strSummeTr = Text1WennNichtNull(sTr);
    m_strSummeMxx = Text1WennNichtNull(sMxx);
    m_strSummeEinwaage = Text1WennNichtNull(sEin);

    if (m_nModus != 0) {
        for (std::string *s : {&m_strTc, &m_strPc, &m_strOp, &m_strTr, &m_strC10, &m_strC50})
            s->clear();
        if (s1 > 0.00001) {
            std::string tc, pc, op, tr;
            SetZahlWennPositiv(gTc * 100 / s1, 0, tc);
            SetZahlWennPositiv(gPc * 100 / s1, 0, pc);
            SetZahlWennPositiv(gOp * 100 / s1, 0, op);
            SetZahlWennPositiv(gTr * 100 / s1, 0, tr);
            m_strTc = tc;
            m_strPc = pc;
            m_strOp = op;
            m_strTr = tr;
            if (!tc.empty() || !pc.empty() || !op.empty()) {
                m_strC10 = FormatiereZahl((gTc + gPc + gOp) * 100 / s1, 0);
                m_strC50 = FormatiereZahl((gTc + gPc) * 100 / s1, 0);
            }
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
