#pragma once

#include "Dezimal.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace grado1 {

// What grado1 shows where a value cannot be computed.
inline constexpr const char *kNichtBerechenbar = "--";

// False for a mass no balance gives: a text that reads as no finite number below 10^15 g ("inf",
// "nan", "1e999", 16 digits and more before the point), and "--", the mark of a value that could
// not be computed. Such a text is kept as it stands; nothing is computed or judged from it, and
// it never counts as 0. Other texts count as they read (an empty one or one without a number 0).
bool IstBerechenbar(std::string_view text);
// The same for a computed mass: a total of such masses may reach 10^15 g.
bool IstBerechenbar(const CDezimal &masse);

// The mass normalised to one decimal as a field shows it, and its exact value; none, the text
// only trimmed, for a mass that cannot be computed with.
std::optional<CDezimal> NormiereMasse(std::string &text);

// One sieving as texts: the masses retained per row become retained and passing percentages,
// sums and the sieve loss. Rows run from the coarsest sieve down; the last row is the pan (dry)
// or the fines below the smallest sieve (wet). Texts use '.' as the decimal point.
class CSiebung
{
public:
    static constexpr int kMaxZeilen = 20;

    void Init(int zeilen, int nachkommaMasse, int nachkommaRueckstand, int nachkommaDurchgang);
    void SetNachkommaDurchgang(int n);
    void RechneTrocken(const std::string &siebe, const std::string &massen,
                       const std::string &anfangsmasse);
    // feinanteilGenau: the fines content before it was written with one decimal; the smallest
    // sieve passes it, rounded once to its decimals. Without it the fines text counts.
    void RechneNass(const std::string &siebe, const std::string &massen, const std::string &m1,
                    const std::string &verlust, const std::string &feinanteil,
                    const std::optional<CDezimal> &feinanteilGenau = std::nullopt);
    // Masses, retained percentages, passings ("%.1f"), sum, sum of retained, total, and the
    // masses with the loss added to the last row.
    void GetSiebListen(std::string &massen, std::string &rueckstaende, std::string &durchgaenge,
                       std::string &summe, std::string &summeRueckstand, std::string &gesamt,
                       std::string &massenMitVerlust);
    // art 0 masses, 1 retained, 2 passing.
    std::string GetWert(int art, int zeile) const;
    const std::string &GetSummeSiebe() const { return m_strSummeSiebe; }
    const std::string &GetSchale() const { return m_strSchale; }
    // More than 3 masses, all of which can be computed with.
    bool HatGenugWerte() const { return m_nAnzahlWerte > 3 && m_bBerechenbar; }
    // Drops every result, for a sieving whose page holds a mass that cannot be computed with.
    void Verwirf();

    std::string m_strDurchgangListe;
    std::string m_strSummeNass;
    std::string m_strFeinanteil;
    std::string m_strRueckstand2Liste;
    int m_nNachkommaMasse = 1;
    int m_nNachkommaRueckstand = 1;
    int m_nNachkommaDurchgang = 0;
    std::string m_strSumme;
    std::string m_strVerlust;
    std::string m_strGesamt;
    std::string m_strAnfangsmasse;
    std::string m_strSchale;
    std::string m_strSummeSiebe;
    std::string m_strSummeRueckstand;
    std::array<std::string, kMaxZeilen> m_astrMasse;
    std::array<std::string, kMaxZeilen> m_astrRueckstand;
    std::array<std::string, kMaxZeilen> m_astrDurchgang;
    std::array<std::string, kMaxZeilen> m_astrRueckstand2;
    std::array<double, kMaxZeilen> m_adDurchgang{};
    // The passing each row hands on, as computed: the decimals shown do not change it.
    std::array<CDezimal, kMaxZeilen> m_aDurchgangWert{};
    // Rows whose passing nobody can know (the smallest sieve of a washed sieving without a fines
    // content): no text, no curve point and no number in the passing list.
    std::array<bool, kMaxZeilen> m_abOhneDurchgang{};
    std::array<std::string, kMaxZeilen> m_astrSieb;
    std::string m_strSiebe;
    std::string m_strMassen;
    int m_nAnzahl = 0;
    int m_nAnzahlWerte = 0;
    // Every mass and the reference mass of the last computation can be computed with.
    bool m_bBerechenbar = true;

private:
    void BerechneTrocken();
    void BerechneNass(const std::optional<CDezimal> &feinanteilGenau);
    void TeileSiebe(const std::string &siebe);
    // Splits m_strMassen into the rows and rewrites each non-empty mass; the sum of all rows.
    CDezimal TeileMassen();
    void LeereErgebnisse();
    int DurchgangNachkomma(int zeile) const;
    std::string Durchgangstext(int zeile, const CDezimal &wert) const;
    std::string Masse(const CDezimal &v) const;
    std::string Rueckstand(const CDezimal &v) const;
};

} // namespace grado1
