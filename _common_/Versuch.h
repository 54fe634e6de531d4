#pragma once

#include "Dib.h"
#include "kurve/Punkt.h"

#include <array>
#include <string>

// One laboratory test of one material sample: 33 structured text fields, read and written only
// through the accessors below so that every stored value keeps the store's line formats intact.
class CVersuch
{
public:
    static constexpr int kAnzFelder = 33;

    CVersuch() = default;
    ~CVersuch() = default;

    // Field access. A field holds parts separated by '|', groups in braces, entries in brackets.
    std::string GetFeld(int i) const;
    std::string GetFeldTeil(int i, int m) const;
    std::string GetFeldGruppe(int i, int n) const;
    std::string GetFeldGruppenTeil(int i, int n, int m) const;
    bool SetFeld(int i, const std::string &text);
    bool SetFeldTeil(int i, int m, const std::string &value);
    bool SetFeldInt(int i, int m, int value);
    // Summary value of a test method in field 10, read by the statistics files.
    void SetStatistikWert(int m, const std::string &value);
    // The sand-equivalent data, field 31 whole.
    bool SetSandEqDaten(const std::string &text);
    void SetFeldBeimLaden(int i, const std::string &text);
    std::string GetEntnahmedatum() const;
    std::string GetEntnahmedatumTag() const;

    // Material.
    std::string GetMaterialReferenz() const;
    bool GetKatalogMaterial(std::string &art, int &nummer) const;
    bool IsKatalogMaterial() const;
    bool IsGleisschotter() const;
    bool IsGleisschotterNeu() const;
    bool IsGleisschotterAufbereitet() const;
    bool IsGleisschotterPruefung() const;
    bool IsKorngemisch(int &nummer) const;
    bool IsKorngemischMaterial() const;
    bool IsNachDBS() const;
    bool IsNachEN13450() const;
    std::string GetNebenpruefungen() const;
    std::string GetNebenpruefungEintrag(const std::string &key) const;
    bool SetMaterialDatensatz(const std::string &text);
    void GetSollkurvenPunkte(CPunktArray &points) const;

    // Test methods.
    bool PruefePruefart(const std::string &key) const;
    bool IsPruefartGeplant(const std::string &key) const;
    void InitPruefarten();
    void SetPruefartenListe(const std::string &text);
    void SetPruefartStatus(const std::string &key, const std::string &status);
    void SetPruefartErledigt(const std::string &key, const std::string &status);
    int GetSiebart() const;
    void SetTrockensiebung(bool trocken);
    std::string GetSchluesselwert(int i, int m, const std::string &tokens,
                                  const std::string &key) const;

    // Report.
    bool HatSeite(const std::string &letter) const;
    int GetSeitenAnzahl() const;
    std::string GetUnterschriftDatei() const;
    void LadeUnterschrift();
    std::string GetLeertext(const std::string &number) const;
    std::string GetStandardSollkurven(bool innen) const;

    // Maintenance.
    void AktualisiereAusMaterialDef();
    void NachLaden();

    CDib m_dibUnterschrift;
    // Not stored: set by the test list for the record of its only selected row.
    bool m_bEinzelAusgewaehlt = false;

private:
    std::array<std::string, kAnzFelder> m_aFeld;
};

// Today's local date as "%Y%m%d".
std::string GetHeuteDatum();
// "YYYYMMDD[hhmmss]" -> "YYYY-MM-DD[ hh:mm:ss]"; texts shorter than 8 come back unchanged.
std::string FormatiereIsoDatum(const std::string &text);
