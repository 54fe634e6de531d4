#pragma once

#include "SiebSeite.h"
#include "Siebung.h"

#include <array>
#include <string>
#include <vector>

class CVersuch;

namespace grado1 {

class CAuswertung;

// What the dry and the wet sieving page have in common, without a window: the rows from the
// record's sieve list, the fineness number, the alkali check and the mass conversion. The
// window pages show these members and read them back around every computation.
//
// Rows: at most 18 sizes of the sorted sieve list are sieve rows, the next row is the pan (dry)
// or the fines (wet); the row after it shows the sums.
//
// Data flow: entries -> normalised masses (individual when entered cumulatively) -> CSiebung ->
// shown percentages and the result parts of field 3 -> curve -> evaluation (status digit,
// sieves not met). Entering puts the entries, k, the status and the statistics values into
// fields 7, 10, 18, 27 and 29.
class CTrNaLogik : public CSeitenInhalt
{
public:
    static constexpr int kZeilen = CSiebung::kMaxZeilen;
    static constexpr int kMaxSiebe = 18;

    enum class Richtung { ZuEinzelmassen, ZuKumulativ };

    // state: the flags the close reads (active, written, snapshot); the application keeps
    // one per kind of sieving.
    CTrNaLogik(CVersuch &versuch, CSiebSeite &zustand);

    // The evaluation page's logic; without it nothing is evaluated.
    void SetAuswertung(CAuswertung *auswertung) { m_pAuswertung = auswertung; }
    CAuswertung *GetAuswertung() const { return m_pAuswertung; }
    CVersuch &GetVersuch() const { return m_versuch; }

    static std::string WandleMassen(const std::string &liste, Richtung richtung);
    // Retained list (';'), sets the markers, the notes and (7,12); returns k.
    std::string BerechneKoernungsziffer(const std::string &rueckstaende);
    void PruefeAlkali(const CDezimal &masse);

    // The snapshot of the entries for the close, taken after the opening computation: entries
    // the computation only normalised are no change. Results other than the stored ones are,
    // and CSiebSeite compares those with what the record held.
    void MerkeStand();
    // Editing allowed: the page is active and, unless railway ballast, (27,4) reads as 0.
    bool IsBearbeitbar() const;
    bool IsAktiv() const { return m_zustand.m_bAktiv; }
    // Row masses from a column of an entry aid: items from row 0 up to "ENDE", at most 20.
    void UebernimmSpalte(const std::string &spalte);
    const CSiebung &GetSiebung() const { return m_siebung; }
    // The mass the percentages of the last computation refer to: dry the sum of the row
    // masses, wet M1.
    virtual std::string GetBezugsmasse() const = 0;
    // The status digit of the evaluation ("0" without one).
    std::string GetStatus() const;
    std::string GetKennwertAuswahl() const;
    void SetNachkommaDurchgang(int n);

    // Flags of the run; the window pages take them from the application before they compute.
    bool m_bTrocken = true;
    bool m_bKumulativ = false;
    bool m_bStetig = true;
    bool m_bGleisschotter = false;

    std::string m_strSiebliste;
    CSiebung m_siebung;
    std::vector<std::string> m_aSiebe;
    std::string m_strAlkaliFraktionen;
    std::array<std::string, kZeilen> m_astrEingabe;
    std::array<std::string, kZeilen> m_astrSiebText;
    std::array<std::string, kZeilen> m_astrKzi;
    std::string m_strKziffer;
    int m_bFehlendeSiebe = 0;
    int m_bKNichtBerechnet = 0;
    int m_nZeilen = 0;
    // Notes: 1092 alkali, shown by the check.
    bool m_bAlkaliHinweis = false;

protected:
    // Rows and labels from (6,0): sieve rows, then the last row labelled "< " and the last size.
    void OeffneZeilen();
    // The row masses from (7,0), then the sieving of the rows with the status from (29,0).
    void LeseEingaben();
    void BeginneSiebung();
    int NachkommaDurchgang() const;
    // The row masses as stored in (7,0): as typed, running totals in cumulative entry.
    std::string EingabeListe() const;
    // The entries as the fields show them. A row left empty holds nothing on its sieve: "0.0"
    // row by row; in cumulative entry it stays empty and carries the total above it.
    void NormiereEingaben();
    // The mass on each sieve, from the entries in the page's entry mode: the one form every
    // result is computed from, whichever way the lab typed.
    std::string Einzelmassen() const;
    // A running total typed below the one above it is a slip: it leaves a negative mass.
    static bool HatNegativeMasse(const std::string &einzelmassen);
    // (3,16): the last row's mass, "--" where it is none.
    std::string Schale() const;
    // Curve of the evaluation from the sizes and passings; false when the points make none.
    bool SetzeKurve(const std::string &durchgaenge);
    // The record parts of a sieving with too few values or no percentages.
    void LeereErgebnisse();
    // A fineness number of masses that are gone would be stored with the empty sieving.
    void VergissKoernungsziffer();
    // Railway ballast: the masses on the 31.5 and the 40 mm sieve into (27,1) and (27,2), both
    // emptied when the sieving gives no result (genug false).
    void SetzeGleisschotterMassen(bool genug);
    // (3,2): the sieve rows' sizes and "< " with the last one.
    std::string SiebeMitSchale() const;
    // Reset, curve, evaluation and the record's result parts after a computation.
    void Werte(bool genug, const std::string &durchgaenge, const CDezimal &alkaliMasse);
    // (10,0) the passings from the smallest sieve up, (10,1) the sieves not met.
    void SetzeStatistikWerte();

    // The window pages show the evaluation's results on themselves.
    virtual void Auswerten();
    virtual void SetzeAuswertungZurueck();

    CVersuch &m_versuch;
    CSiebSeite &m_zustand;
    CAuswertung *m_pAuswertung = nullptr;
};

// The dry-sieving page without its window.
class CTrockenLogik : public CTrNaLogik
{
public:
    using CTrNaLogik::CTrNaLogik;

    // Rows and entries from the record; the caller computes and takes the snapshot.
    void Oeffne();
    void Berechne() override;
    void UebertrageInVersuch() override;
    std::string GetStand() override;
    std::string GetBezugsmasse() const override { return m_siebung.m_strSumme; }

    // What the entry aids give back (besides their state text, which the page stores).
    void UebernimmZweiStufen(const std::string &spalte, const std::string &masseG);
    void UebernimmDreiSiebungen(const std::string &spalte, const std::string &m1);

    std::string m_strProbemenge;
    std::string m_strProbemengeNachSiebung;
    std::string m_strSiebverlust;
    std::array<std::string, kZeilen> m_astrRueckstandAnzeige;
    std::array<std::string, kZeilen> m_astrDurchgangAnzeige;
    // The text beside the last row: "+  " and the loss.
    std::string m_strVerlustZusatz;
};

// The wet-sieving page without its window.
class CNassLogik : public CTrNaLogik
{
public:
    using CTrNaLogik::CTrNaLogik;

    void Oeffne();
    void Berechne() override;
    void UebertrageInVersuch() override;
    std::string GetStand() override;
    std::string GetBezugsmasse() const override { return m_strM1; }

    void UebernimmZweiStufen(const std::string &spalte, const std::string &m1,
                             const std::string &masseG);
    void UebernimmDreiSiebungen(const std::string &spalte, const std::string &m1,
                                const std::string &m2);

    std::array<std::string, kZeilen> m_astrRueckstandAnzeige;
    std::array<std::string, kZeilen> m_astrRueckstand2Anzeige;
    std::array<std::string, kZeilen> m_astrDurchgangAnzeige;
    std::string m_strM1;
    std::string m_strM2;
    std::string m_strSiebverlustProzent;
    std::string m_strSiebverlustMasse;
    std::string m_strFeinanteilProzent;
    int m_bAlteMethode = 0;
    // Warning 1065: the loss reaches 1 %, or the masses weigh 1 % more than M2
    // (m_bSchwererAlsM2, which the warning then says).
    bool m_bVerlustWarnung = false;
    bool m_bSchwererAlsM2 = false;
};

} // namespace grado1
