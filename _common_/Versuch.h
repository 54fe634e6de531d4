#pragma once

#include "Dib.h"
#include "kurve/Punkt.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

// One laboratory test of one material sample: 33 structured text fields, read and written only
// through the accessors below so that every stored value keeps the store's line formats intact.
class CVersuch final
{
public:
    static constexpr int kAnzFelder = 33;

    // Records come from a pool in large pages: 50 000 small allocations in fresh memory cost a
    // trap per small page on a paravirtualised machine, a fifth of a large store's load.
    static void *operator new(std::size_t n);
    static void operator delete(void *p) noexcept;

    CVersuch() = default;
    ~CVersuch();
    CVersuch(const CVersuch &other);
    CVersuch &operator=(const CVersuch &other);
    // A move takes the text along, also from a shared block, so lists of records grow and sort
    // without copying it.
    CVersuch(CVersuch &&other) noexcept;
    CVersuch &operator=(CVersuch &&other) noexcept;

    // Change stamps tell whether a record changed since a moment (a save): every real change of
    // the text, a copy (a record no store holds yet) and a move over a record take the next
    // value of one counter of the process; a record moved elsewhere keeps its stamp.
    std::uint64_t GetStand() const { return m_nStand; }
    // The value the latest stamp took; records with a larger stamp changed after this call.
    static std::uint64_t AktuellerStand();

    // Field access. A field holds parts separated by '|', groups in braces, entries in brackets.
    std::string GetFeld(int i) const;
    // The field in place, for the store writer; empty for an index out of range. Valid until
    // the record changes.
    std::string_view FeldText(int i) const
    {
        if (i < 0 || i >= kAnzFelder)
            return {};
        const std::uint32_t anfang = i == 0 ? 0 : m_ende[std::size_t(i) - 1];
        return Text().substr(anfang, m_ende[std::size_t(i)] - anfang);
    }
    // Asks the processor to fetch the first bytes of the record's text now, for runs that read
    // many records one after another: their bytes then arrive while the one before is read.
    void Vorholen(std::size_t bytes) const
    {
        const std::string_view t = Text().substr(0, bytes);
        for (std::size_t i = 0; i < t.size(); i += 64)
            __builtin_prefetch(t.data() + i);
    }
    std::string GetFeldTeil(int i, int m) const;
    // Part m in place, for look-ups and sort keys; valid until the record changes.
    std::string_view FeldTeilText(int i, int m) const;
    std::string GetFeldGruppe(int i, int n) const;
    std::string GetFeldGruppenTeil(int i, int n, int m) const;
    bool SetFeld(int i, const std::string &text);
    bool SetFeldTeil(int i, int m, const std::string &value);
    bool SetFeldInt(int i, int m, int value);
    // Summary value of a test method in field 10, read by the statistics files.
    void SetStatistikWert(int m, const std::string &value);
    // Part m of the crushed-particles data, field 20.
    void SetBruchFeld(int m, const std::string &value);
    // The sand-equivalent data, field 31 whole.
    bool SetSandEqDaten(const std::string &text);
    // Takes the text over: the store reader builds each value once.
    void SetFeldBeimLaden(int i, std::string text);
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
    friend class CVersuchAufbau;
    std::string_view Text() const
    {
        return m_pBlock ? std::string_view(m_pFremd, m_ende.back()) : std::string_view(m_text);
    }
    // Before the first change the text leaves the shared block for a text of its own.
    void Eigen();
    void GibBlockFrei();

    // The 33 fields one after another in one text, field i ending at m_ende[i]: a store of
    // 50 000 records then costs one allocation per record instead of 33, and about its size on
    // disk in memory. A record read from a store keeps its text in a large block shared with
    // the records read after it (m_pFremd in m_pBlock) until it changes, so that the load
    // touches fresh memory in large pages rather than one small page at a time.
    std::string m_text;
    const char *m_pFremd = nullptr;
    struct Block;
    Block *m_pBlock = nullptr;
    std::array<std::uint32_t, kAnzFelder> m_ende{};
    std::uint64_t m_nStand = 0;
};

// Builds records from stored values given in field order, with the rules of
// CVersuch::SetFeldBeimLaden, straight into the record's one text: the readers of large files
// convert each value into Wert() and never hold it as a text of its own.
class CVersuchAufbau
{
public:
    // The text the current value is appended to, in UTF-8.
    std::string &Wert() { return m_text; }
    // The value appended since the last call is complete; values beyond field 32 are dropped.
    void WertEnde();
    int Anzahl() const { return m_anzahl; }
    // The values go to the record, whose fields were all empty; the next record starts.
    void Uebergib(CVersuch &v);
    // About how many bytes the texts of the records still to come will take (a reader may give
    // the size of its file). The blocks are then made ready on another processor while the
    // records are read, never more of them than that.
    void Erwarte(std::size_t bytes) { m_erwartet = bytes; }

    CVersuchAufbau() = default;
    ~CVersuchAufbau();
    CVersuchAufbau(const CVersuchAufbau &) = delete;
    CVersuchAufbau &operator=(const CVersuchAufbau &) = delete;

private:
    std::string m_text;
    std::array<std::uint32_t, CVersuch::kAnzFelder> m_ende{};
    int m_anzahl = 0;
    // The block the records' texts are placed in, while it has room.
    CVersuch::Block *m_pBlock = nullptr;
    void NeuerBlock();
    std::size_t m_erwartet = 0;
    std::thread m_vorbereitung;
};

// Today's local date as "%Y%m%d".
std::string GetHeuteDatum();
// "YYYYMMDD[hhmmss]" -> "YYYY-MM-DD[ hh:mm:ss]"; texts shorter than 8 come back unchanged.
std::string FormatiereIsoDatum(const std::string &text);
