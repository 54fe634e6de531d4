#include "test_liste.h"

#include "GrundBase.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "Kunden.h"
#include "KundenVerwaltungDlg.h"
#include "OrganUrsprungSDMDlg.h"
#include "PruefmethodeDlg.h"
#include "ReinheitGSDlg.h"
#include "UmweltvertraeglichkeitDlg.h"
#include "WasseraufnahmeDlg.h"
#include "Zeichenmeldung.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <set>

// Typed text goes into files of code page 1252. A character the page cannot hold is named
// with its field when OK is given, and the window stays open with nothing stored; what the
// page holds is stored as typed and comes back so.

using namespace listetest;

namespace {

struct Fremd
{
    const char *text;
    const char *zeichen; // the first one the files cannot hold
};
// Letters of other code pages, and one beyond the 16-bit range.
const Fremd kFremd[] = {{"\u03A9-Straße", "\u03A9"},
                        {"\u0141ukasz Nowak", "\u0141"},
                        {"Ba\u010Dka", "\u010D"},
                        {"Sz\u0151l\u0151 \u00E4", "\u0151"},
                        {"Probe \U0001F600 feucht", "\U0001F600"}};

struct Eigen
{
    const char *getippt;
    const char *gespeichert;
};
// What the page holds, and letters typed as a letter and its accent, which it holds composed.
const Eigen kEigen[] = {
    {"M\u00FCller \u00D6\u00DF \u00E4 \u20AC 5", "M\u00FCller \u00D6\u00DF \u00E4 \u20AC 5"},
    {"Cafe\u0301 Ba\u0308r", "Caf\u00E9 B\u00E4r"}};

struct Feld
{
    int id;
    const char *name; // as the message names it: the label the user reads beside it
};

struct Fenster
{
    const char *name;
    const char *key; // the test method that opens it
    bool gleisschotter;
    std::vector<Feld> felder;
    // What the window needs besides the texts to take them without a hint.
    std::function<void(pf::ModalDialog &)> dazu = {};
};

// The same column of fields in every row of a table.
std::vector<Feld> Spalte(int zeilen, int (*id)(int), const char *name)
{
    std::vector<Feld> felder;
    for (int z = 0; z < zeilen; ++z)
        felder.push_back({id(z), name});
    return felder;
}

template <class... Teile> std::vector<Feld> Zusammen(Teile... teile)
{
    std::vector<Feld> felder;
    (felder.insert(felder.end(), teile.begin(), teile.end()), ...);
    return felder;
}

constexpr int kSteine = 15;
constexpr int kBestandteile = 14;

using G = CGrunddatenDlg;
using GS = CGrunddatenGSDlg;
using B = CGrundBase;

const std::vector<Fenster> kFenster = {
    {"base data",
     "VA_GRUND",
     false,
     {{G::IDC_INFO1, "Baustelle"},
      {G::IDC_INFO2, "Schicht"},
      {G::IDC_ENTNAHMESTELLE, "Entnahmestelle"},
      {G::IDC_ENTNAHME_DURCH, "Entnahme durch"},
      {G::IDC_GEPRUEFT_DURCH, "Geprüft durch"},
      {B::IDC_BEMERKUNG_DRUCK, "Bemerkung für den Ausdruck"},
      {B::IDC_BEMERKUNG_INTERN, "Bemerkung intern"},
      {G::IDC_INFO1_NAME, "Info 1"},
      {G::IDC_INFO2_NAME, "Info 2"}}},
    {"base data of railway ballast",
     "VA_GRUND",
     true,
     {{GS::IDC_PROTOKOLL, "Prüfprotokoll-Nr"},
      {GS::IDC_JAHR, "Jahr"},
      {GS::IDC_GEPRUEFT_DURCH, "Geprüft durch"},
      {GS::IDC_ENTNAHME_DURCH, "Entnahme durch"},
      {B::IDC_BEMERKUNG_DRUCK, "Bemerkung für den Ausdruck"},
      {B::IDC_BEMERKUNG_INTERN, "Bemerkung intern"},
      {GS::IDC_ORT_TEXT, "Entnahmestelle"},
      {GS::IDC_LADER_TEXT, "Verladung"},
      {GS::IDC_QUELLE_TEXT, "Entnahme"},
      {GS::IDC_WITTERUNG, "Witterung bei der Probenahme"},
      {GS::IDC_SPRENGHAUFWERK, "Sprenghaufwerk-Nr."}}},
    {"environmental compatibility",
     "VA_GS_UMWELT",
     true,
     {{CUmweltvertraeglichkeitDlg::IDC_PH, "pH-Wert"},
      {CUmweltvertraeglichkeitDlg::IDC_LEITFAEHIGKEIT, "elektrische Leitfähigkeit µS/cm"}}},
    {"organic matter", "VA_ORGAN", false, {{COrganUrsprungSDMDlg::IDC_FARBE, "Farbe"}}},
    {"water absorption", "VA_GS_WASSER", true,
     Zusammen(Spalte(kSteine, CWasseraufnahmeDlg::IdNummer, "Stein-Nr."),
              Spalte(kSteine, CWasseraufnahmeDlg::IdBemerkung, "Bemerkung"))},
    {"purity", "VA_GS_REINHEIT", true,
     Spalte(kBestandteile, CReinheitGSDlg::IdName, "Bestandteile"),
     [](pf::ModalDialog &w) {
         // A named constituent needs its mass.
         for (int k = 0; k < kBestandteile; ++k)
             w.type(CReinheitGSDlg::IdMasse(k), "1");
     }},
};

CVersuch Versuch(bool gleisschotter)
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, gleisschotter ? "GS;;Schotter 31,5/63;;;;;;SDM-DBDBDB-GS-0001"
                               : "SDM;;Splitt 2/8;;;;;;SDM-240101120000-7-12");
    v.SetFeld(25, "{0}{ID|Schotter||||}{||}{||||}{}{[VA_GS_WASSER|0.5_LE]"
                  "[VA_GS_REINHEIT|0.1_LE]}{}");
    v.SetFeldTeil(18, 2, "2500");
    return v;
}

// The fields the user can type a text into: reachable edits and editable combo boxes that take
// a letter (a number field refuses it).
std::set<int> Textfelder(pf::ControlHost &w)
{
    std::set<int> felder;
    for (int id : w.controlIds()) {
        if (w.kind(id) != pf::ControlKind::Edit && w.kind(id) != pf::ControlKind::Combo)
            continue;
        if (!w.controlEnabled(id) || !w.controlShown(id) || w.readOnly(id))
            continue;
        const std::string vorher = w.text(id);
        w.type(id, "x");
        if (w.text(id) == "x")
            felder.insert(id);
        w.setText(id, vorher);
    }
    return felder;
}

// OK as the button gives it, or as Return gives it.
void Ok(pf::ModalDialog &w, bool taste)
{
    if (taste)
        static_cast<QDialog &>(w).accept();
    else
        w.press(pf::IdOk);
}

class Zeichen : public ListeTest
{
protected:
    // Runs the method's handler on a copy of v, with the steps inside its window, and copies
    // the record back.
    void Oeffne(CVersuch &v, const std::string &key,
                const std::function<void(pf::ModalDialog &)> &schritte)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                if (dynamic_cast<CPruefmethodeDlg *>(&w) || dynamic_cast<CGrundBase *>(&w))
                    schritte(w);
                else
                    w.press(pf::IdCancel);
            });
            ansicht->FuehreTestmethodeAus(key);
        }
        v = Zeile(*ansicht, 0);
    }

    bool Gespeichert() const { return fs::exists(daten() / "data.db"); }
};

} // namespace

TEST_F(Zeichen, ACharacterTheFilesCannotHoldIsNamedWithItsFieldAndNothingIsStored)
{
    for (const Fenster &f : kFenster) {
        SCOPED_TRACE(f.name);
        CVersuch v = Versuch(f.gleisschotter);
        const auto vorher = Felder(v);
        pf::MessageScript boxen;
        Oeffne(v, f.key, [&](pf::ModalDialog &w) {
            std::set<int> erwartet;
            for (const Feld &feld : f.felder)
                erwartet.insert(feld.id);
            // Every text field of the window is in the table.
            EXPECT_EQ(Textfelder(w), erwartet);
            bool taste = false;
            for (const Feld &feld : f.felder) {
                const std::string gefuellt = w.text(feld.id);
                for (const Fremd &z : kFremd) {
                    SCOPED_TRACE(std::to_string(feld.id) + " " + z.text);
                    boxen.clear();
                    ASSERT_TRUE(w.type(feld.id, z.text));
                    Ok(w, taste = !taste);
                    EXPECT_FALSE(w.hasEnded());
                    ASSERT_EQ(boxen.boxes().size(), 1u);
                    EXPECT_EQ(boxen.boxes()[0].text, Zeichenmeldung(feld.id, feld.name, z.zeichen));
                    EXPECT_EQ(w.focusedControl(), feld.id);
                    if (w.hasEnded())
                        return;
                }
                w.setText(feld.id, gefuellt);
            }
            w.press(pf::IdCancel);
        });
        EXPECT_EQ(Felder(v), vorher);
        EXPECT_FALSE(Gespeichert());
        // No list of recent entries was written.
        EXPECT_EQ(Ini().find("comboeintraege"), std::string::npos);
    }
}

TEST_F(Zeichen, WhatTheFilesHoldIsStoredAsTypedAndComesBack)
{
    for (const Fenster &f : kFenster)
        for (const Eigen &e : kEigen) {
            SCOPED_TRACE(std::string(f.name) + " " + e.getippt);
            CVersuch v = Versuch(f.gleisschotter);
            pf::MessageScript boxen;
            bool beendet = false;
            Oeffne(v, f.key, [&](pf::ModalDialog &w) {
                for (const Feld &feld : f.felder)
                    EXPECT_TRUE(w.type(feld.id, e.getippt)) << feld.id;
                if (f.dazu)
                    f.dazu(w);
                w.press(pf::IdOk);
                beendet = w.hasEnded();
                if (!beendet)
                    w.press(pf::IdCancel);
            });
            EXPECT_TRUE(beendet);
            EXPECT_TRUE(boxen.boxes().empty()) << boxen.boxes().front().text;
            // The store holds the text in code page 1252, byte for byte.
            ASSERT_TRUE(Gespeichert());
            EXPECT_NE(pmtest::readBytes(daten() / "data.db").find(pf::utf8ToCp1252(e.gespeichert)),
                      std::string::npos);
            Oeffne(v, f.key, [&](pf::ModalDialog &w) {
                for (const Feld &feld : f.felder)
                    // The printed remark shows its empty lines after the text.
                    EXPECT_EQ(w.text(feld.id).substr(0, std::string(e.gespeichert).size()),
                              e.gespeichert)
                        << feld.id;
                w.press(pf::IdCancel);
            });
        }
}

// The lists of recent entries in pramo.ini keep what was typed in code page 1252.
TEST_F(Zeichen, RecentEntriesKeepTheTypedText)
{
    CVersuch v = Versuch(false);
    Oeffne(v, "VA_GRUND", [&](pf::ModalDialog &w) {
        w.type(G::IDC_ENTNAHME_DURCH, "\u0141ukasz");
        w.press(pf::IdOk);
        EXPECT_FALSE(w.hasEnded());
        w.type(G::IDC_ENTNAHME_DURCH, "Lo\u0308we");
        w.type(G::IDC_GEPRUEFT_DURCH, "J\u00FCrgen \u20AC");
        w.press(pf::IdOk);
    });
    const std::string ini = Ini();
    EXPECT_NE(ini.find("entnahmedurch=L\xF6we\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("geprueftdurch=J\xFCrgen \x80\r\n"), std::string::npos) << ini;
    Oeffne(v, "VA_GRUND", [&](pf::ModalDialog &w) {
        EXPECT_EQ(w.itemText(G::IDC_ENTNAHME_DURCH, 0), "L\u00F6we");
        EXPECT_EQ(w.itemText(G::IDC_GEPRUEFT_DURCH, 0), "J\u00FCrgen \u20AC");
        w.press(pf::IdCancel);
    });
}

TEST_F(Zeichen, ACustomerNameIsCheckedBeforeTheListIsWritten)
{
    LegeAn({"0001"});
    auto ansicht = Ansicht();
    pf::MessageScript boxen;
    std::vector<std::string> meldungen;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        if (w.templateId() == CKundeNeuAendernDlg::kVorlage) {
            for (const Fremd &z : kFremd) {
                boxen.clear();
                w.type(8001, z.text);
                w.press(pf::IdOk);
                EXPECT_FALSE(w.hasEnded());
                ASSERT_EQ(boxen.boxes().size(), 1u);
                EXPECT_EQ(boxen.boxes()[0].text,
                          Zeichenmeldung(8001, "Kundenbezeichnung (Name, ggf. Ort)", z.zeichen));
            }
            w.type(8001, "Mu\u0308ller & S\u00F6hne \u20AC");
            w.press(pf::IdOk);
            EXPECT_TRUE(w.hasEnded());
            return;
        }
        w.press(1174);
        w.press(1179);
        w.press(pf::IdOk);
    });
    EXPECT_TRUE(ansicht->OnBefehl(9002));
    EXPECT_NE(pmtest::readBytes(KundenDatei(daten())).find("~M\xFCller & S\xF6hne \x80$\r\n"),
              std::string::npos);
}
