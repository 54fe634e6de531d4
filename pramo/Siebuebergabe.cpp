#include "Siebuebergabe.h"

#include "LangFile.h"
#include "PramoDienste.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string_view>
#include <utility>

namespace {

constexpr int kFelderZurueck = 31;
constexpr std::size_t kMaxGroesse = 64u * 1024 * 1024;

} // namespace

std::string SiebTmpDaten(const CVersuch &versuch)
{
    std::string daten;
    char nummer[8];
    for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
        std::snprintf(nummer, sizeof nummer, "%02d~", i);
        daten += nummer + pf::utf8ToCp1252(versuch.GetFeld(i)) + "\r\n";
    }
    return daten + "35~W\r\n";
}

bool SchreibeSiebTmp(const std::filesystem::path &datei, const CVersuch &versuch,
                     std::string *grund)
{
    return pf::SaveFile(datei, SiebTmpDaten(versuch), grund);
}

namespace {

// Fields 0 to 30 from the lines of the file, as the store loads them.
void LeseFelder(const std::vector<std::string> &zeilen, CVersuch &versuch)
{
    for (int k = 0; k < kFelderZurueck; ++k) {
        const std::string &z = zeilen[static_cast<std::size_t>(k)];
        versuch.SetFeldBeimLaden(k, z.size() > 3 ? pf::cp1252ToUtf8(z.substr(3)) : std::string());
    }
}

// The record as grado1 gets it: a character that code page 1252 cannot hold (from an imported
// file) has become '?' on the way, so the record and a file are compared in this form.
CVersuch WieUebergeben(const CVersuch &versuch)
{
    CVersuch kopie = versuch;
    LeseFelder(pf::splitLines(SiebTmpDaten(versuch)), kopie);
    return kopie;
}

} // namespace

SiebTmpLesen LeseSiebTmpDaten(std::string_view bytes, CVersuch &versuch)
{
    const std::vector<std::string> zeilen = pf::splitLines(bytes);
    if (zeilen.size() < static_cast<std::size_t>(kFelderZurueck))
        return SiebTmpLesen::ZuKurz;
    CVersuch kopie = versuch;
    LeseFelder(zeilen, kopie);
    // Whoever can write the data folder must not choose which record this becomes.
    const CVersuch uebergeben = WieUebergeben(versuch);
    for (const auto &[feld, teil] : {std::pair{0, 0}, std::pair{1, 0}})
        if (kopie.GetFeldTeil(feld, teil) != uebergeben.GetFeldTeil(feld, teil))
            return SiebTmpLesen::FremderVersuch;
    kopie.SetFeldTeil(1, 6, GetHeuteDatum());
    versuch = std::move(kopie);
    return SiebTmpLesen::Ok;
}

SiebTmpLesen LeseSiebTmp(const std::filesystem::path &datei, CVersuch &versuch,
                         std::string *gelesen)
{
    std::string bytes;
    if (!pf::readBytes(datei, bytes, kMaxGroesse))
        return SiebTmpLesen::NichtGeoeffnet;
    const SiebTmpLesen ergebnis = LeseSiebTmpDaten(bytes, versuch);
    if (gelesen)
        *gelesen = std::move(bytes);
    return ergebnis;
}

std::string SiebTmpFehlertext(SiebTmpLesen fehler, const std::string &pfad)
{
    if (fehler == SiebTmpLesen::ZuKurz || fehler == SiebTmpLesen::FremderVersuch)
        return "ERROR 4545\n\n[" + pfad + "] " +
               Uebersetzt(5189, "Inhalt konnte nicht gelesen werden.");
    return "ERROR 9812\n\n[" + pfad + "] " + Uebersetzt(5188, "konnte nicht geöffnet werden.");
}

std::string SiebTmpSchreibFehlertext(const std::string &pfad, const std::string &grund)
{
    return pf::withReason("Error 3621\n\n[" + pfad + "] " +
                              Uebersetzt(5172, "konnte nicht zum Schreiben geöffnet werden."),
                          grund);
}

namespace {

// What the sieve analysis writes into its record: its own fields whole, its parts of the fields
// that other methods share, and its token. A sieving found in the file brings these alone: the
// test may have been worked on since the hand-over.
constexpr int kSiebFelder[] = {3, 7, 27};
constexpr std::pair<int, int> kSiebTeile[] = {{4, 0},  {4, 1},  {10, 0}, {10, 1}, {18, 2},
                                              {18, 5}, {18, 6}, {18, 9}, {18, 10}};
constexpr std::string_view kSiebToken = "[VA_SIEBL:";
// What a sieving is judged against: the material, its definition with the requirements, the
// sieve tower and the limit curves. A material assignment rewrites them all.
constexpr int kMaterialFelder[] = {5, 6, 11, 25};

// The sieve analysis's status digit, empty without its token.
std::string SiebStatus(const CVersuch &v)
{
    const std::string liste = v.GetFeldTeil(29, 0);
    const std::size_t p = liste.find(kSiebToken);
    if (p == std::string::npos || p + kSiebToken.size() >= liste.size())
        return {};
    return liste.substr(p + kSiebToken.size(), 1);
}

// The status counts: a sieving judged again is a new verdict, and one judged against another
// material is never offered.
bool GleicheSiebung(const CVersuch &a, const CVersuch &b)
{
    if (SiebStatus(a) != SiebStatus(b))
        return false;
    for (int feld : kSiebFelder)
        if (a.GetFeld(feld) != b.GetFeld(feld))
            return false;
    for (const auto &[feld, teil] : kSiebTeile)
        if (a.GetFeldTeil(feld, teil) != b.GetFeldTeil(feld, teil))
            return false;
    return true;
}

bool GleichesMaterial(CVersuch a, CVersuch b)
{
    // As the store reads its tests: a catalogue's newer designation is no other material.
    a.NachLaden();
    b.NachLaden();
    for (int feld : kMaterialFelder)
        if (a.GetFeld(feld) != b.GetFeld(feld))
            return false;
    return true;
}

// The test with the sieving of the file, stamped with today's change date.
CVersuch MitSiebung(const CVersuch &test, const CVersuch &datei)
{
    CVersuch neu = test;
    for (int feld : kSiebFelder)
        neu.SetFeld(feld, datei.GetFeld(feld));
    for (const auto &[feld, teil] : kSiebTeile)
        if (neu.GetFeldTeil(feld, teil) != datei.GetFeldTeil(feld, teil))
            neu.SetFeldTeil(feld, teil, datei.GetFeldTeil(feld, teil));
    if (const std::string status = SiebStatus(datei); !status.empty())
        neu.SetPruefartStatus("VA_SIEBL", status);
    neu.SetFeldTeil(1, 6, GetHeuteDatum());
    return neu;
}

} // namespace

std::optional<CSiebAngebot> FindeSiebAngebot(std::string_view bytes,
                                             const std::vector<const CVersuch *> &versuche)
{
    const std::vector<std::string> zeilen = pf::splitLines(bytes);
    // pramo's own file goes on with fields 31 and 32 and the mode line.
    if (zeilen.size() != static_cast<std::size_t>(kFelderZurueck))
        return std::nullopt;
    CVersuch datei;
    datei.SetFeldBeimLaden(0, zeilen[0].size() > 3 ? pf::cp1252ToUtf8(zeilen[0].substr(3))
                                                   : std::string());
    const std::string id = datei.GetFeldTeil(0, 0);
    if (id.empty())
        return std::nullopt;
    // Several tests may hold the id as the file does: the one whose number it holds too. When
    // more than one holds both as the file writes them, the file may be either's: none is offered.
    const CVersuch *gefunden = nullptr;
    CVersuch gelesen;
    for (const CVersuch *v : versuche) {
        if (!v || pf::cp1252ToUtf8(pf::utf8ToCp1252(v->GetFeldTeil(0, 0))) != id)
            continue;
        CVersuch kandidat = *v;
        if (LeseSiebTmpDaten(bytes, kandidat) != SiebTmpLesen::Ok)
            continue;
        if (gefunden)
            return std::nullopt;
        gefunden = v;
        gelesen = std::move(kandidat);
    }
    if (!gefunden)
        return std::nullopt;
    // A verdict of another material would join the test's as it stands, taken or not.
    const CVersuch test = WieUebergeben(*gefunden);
    if (!GleichesMaterial(gelesen, test) || GleicheSiebung(gelesen, test))
        return std::nullopt;
    return CSiebAngebot{gefunden, MitSiebung(*gefunden, gelesen), std::string(bytes)};
}

std::optional<CSiebAngebot> LeseSiebAngebot(const std::filesystem::path &datei,
                                            const std::vector<const CVersuch *> &versuche)
{
    std::string bytes;
    if (!pf::readBytes(datei, bytes, kMaxGroesse))
        return std::nullopt;
    return FindeSiebAngebot(bytes, versuche);
}

std::string SiebAngebotFrage(const CSiebAngebot &angebot, const std::string &pfad,
                             bool vorUebergabe)
{
    const std::string nr = angebot.m_pVersuch->GetFeldTeil(1, 0);
    return "Im Kornsummenlinienprogramm wurde eine Siebung der Prüfung " + nr +
           " gespeichert, die pramo nicht übernommen hat:\n\n[" + pfad +
           "]\n\nSoll die Siebung in die Prüfung " + nr +
           " übernommen werden?\n\nBei \"Nein\" bleibt die Prüfung, wie sie ist, und die Datei "
           "wird " +
           (vorUebergabe ? "mit dieser Übergabe" : "mit der nächsten Übergabe") + " überschrieben.";
}

void EntferneSiebTmp(const std::filesystem::path &datei, std::string_view daten)
{
    std::string bytes;
    std::error_code ec;
    if (pf::readBytes(datei, bytes, kMaxGroesse) && bytes == daten)
        std::filesystem::remove(datei, ec);
}

std::string CSiebuebergabe::NeuesToken()
{
    std::random_device zufall;
    std::string token;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        const unsigned wert = zufall();
        for (int n = 0; n < 4; ++n)
            token += kHex[(wert >> (n * 4)) & 0xf];
    }
    return token;
}

bool CSiebuebergabe::Starte(const std::string &programm, const std::vector<std::string> &argumente,
                            Ende ende)
{
    if (IsAktiv())
        return false;
    const std::string token = NeuesToken();
    // The answer may come before the start returns: listen first. Without a channel the answer
    // would be lost and with it the sieving, so nothing starts.
    std::string grund;
    if (!m_kanal.listen(
            kTitel,
            [this](const std::string &t, const std::string &text) { return NimmAntwort(t, text); },
            &grund)) {
        pf::MessageBox("Das Kornsummenlinienprogramm kann nicht gestartet werden, weil seine "
                       "Antwort nicht empfangen werden könnte:\n\n" +
                           grund,
                       {}, pf::MbOk | pf::MbIconError);
        return false;
    }
    m_strToken = token;
    m_ende = std::move(ende);
    m_programm = std::make_unique<pf::ChildProcess>();
    const bool gestartet = StarteKindprozess(*m_programm, programm, argumente,
                                             {{kTokenVariable, token}}, [this, token](int, bool) {
                                                 // Ended without an accepted answer: a crash, or a
                                                 // second instance that refused.
                                                 if (m_strToken == token)
                                                     Beende(kNichtGespeichert);
                                             });
    if (!gestartet) {
        m_kanal.close();
        m_strToken.clear();
        m_ende = {};
    }
    return gestartet;
}

bool CSiebuebergabe::NimmAntwort(const std::string &token, const std::string &text)
{
    if (m_strToken.empty() || token != m_strToken)
        return false;
    // Refused, the program says that its answer was not taken, and its end closes the wait.
    const Ende ende = m_ende;
    if (ende && !ende(text))
        return false;
    if (m_strToken == token)
        Schliesse();
    return true;
}

void CSiebuebergabe::Beende(const std::string &antwort)
{
    Ende ende = std::move(m_ende);
    Schliesse();
    if (ende)
        ende(antwort);
}

void CSiebuebergabe::Schliesse()
{
    m_strToken.clear();
    m_kanal.close();
    m_ende = {};
}
